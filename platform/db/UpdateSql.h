#pragma once

#include "platform/db/DataSetEvents.h"
#include "platform/db/Params.h"
#include "platform/db/SqlLines.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace platform {

class Database;
class Query;

enum class UpdateKind { Modify, Insert, Delete };

// The statements that write a query's edited rows. A parameter named after a field
// takes the field's new value; OLD_ followed by a field name takes its stored value.
// Other parameters keep what the caller set in params(kind). Each statement must touch
// exactly one row when it reports a row count ("Update failed" otherwise), so a row
// changed by someone else since it was read is not overwritten silently.
class UpdateSql : public QObject {
    Q_OBJECT
public:
    explicit UpdateSql(QObject *parent = nullptr);

    SqlLines &modifySql() { return m_sql[0]; }
    SqlLines &insertSql() { return m_sql[1]; }
    SqlLines &deleteSql() { return m_sql[2]; }
    SqlLines &sql(UpdateKind kind) { return m_sql[int(kind)]; }
    Params &params(UpdateKind kind) { return m_params[int(kind)]; }

    // The three statements of a table whose rows are written whole: every column from
    // the field of its name, the row found by its key's stored value.
    void setTableStatements(const QString &table, const QString &key, const QStringList &columns);

    // Writes one record: current values are the new ones, stored the old ones.
    void applyRecord(Database &db, UpdateStatus status, const Query &query,
                     const std::vector<QVariant> &current, const std::vector<QVariant> &stored);

private:
    void reparse(int kind);

    SqlLines m_sql[3];
    Params m_params[3];
    QByteArray m_parsed[3];
};

} // namespace platform
