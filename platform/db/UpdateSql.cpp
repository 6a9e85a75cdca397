/*
 * Writes one edited row with the insert, update or delete statement that fits its status. Text,
 * parsed form and parameters lie in three parallel arrays indexed by UpdateKind, and each SqlLines
 * holds a callback that reparses its own slot. applyRecord() binds values from the query's fields
 * and then checks the row count.
 */
#include "platform/db/UpdateSql.h"

#include "platform/core/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/SqlParameters.h"

namespace platform {

// The numbers follow the order of UpdateKind. m_params and m_parsed are constructed after m_sql,
// so a callback must not run while m_sql is being built.
UpdateSql::UpdateSql(QObject *parent)
    : QObject(parent),
      m_sql{SqlLines([this] { reparse(0); }), SqlLines([this] { reparse(1); }), SqlLines([this] { reparse(2); })}
{
}

void UpdateSql::reparse(int kind)
{
    const ParsedStatement parsed = parseParameters(m_sql[kind].text());
    m_parsed[kind] = parsed.sql;
    // $n in the parsed text belongs to parameter n - 1 here, the order in which applyRecord()
    // binds.
    m_params[kind].reset(parsed.names);
}

void UpdateSql::setTableStatements(const QString &table, const QString &key, const QStringList &columns)
{
    QStringList modify{QStringLiteral("update ") + table, QStringLiteral("set")};
    QStringList insert{QStringLiteral("insert into ") + table,
                       QStringLiteral("  (") + columns.join(QStringLiteral(", ")) + QStringLiteral(")"),
                       QStringLiteral("values"), QStringLiteral("  (")};
    // Table t, key id and columns id, name give: update t set id = :id, name = :name where id =
    // :OLD_id. Matching on the stored value lets the key itself change.
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QString end = i + 1 == columns.size() ? QString() : QStringLiteral(",");
        modify << QStringLiteral("  %1 = :%1%2").arg(columns[i], end);
        insert << QStringLiteral("  :%1%2").arg(columns[i], end);
    }
    const QString byKey = QStringLiteral("  %1 = :OLD_%1").arg(key);
    modify << QStringLiteral("where") << byKey;
    insert << QStringLiteral("  )");
    modifySql().setLines(modify);
    insertSql().setLines(insert);
    deleteSql().setLines({QStringLiteral("delete from ") + table, QStringLiteral("where"), byKey});
}

void UpdateSql::applyRecord(Database &db, UpdateStatus status, const Query &query,
                            const std::vector<QVariant> &current, const std::vector<QVariant> &stored)
{
    const UpdateKind kind = status == UpdateStatus::Inserted ? UpdateKind::Insert
                            : status == UpdateStatus::Deleted ? UpdateKind::Delete
                                                              : UpdateKind::Modify;
    const int k = int(kind);
    if (m_sql[k].isEmpty())
        throw Error(QStringLiteral("No SQL statement available"));
    const Params &params = m_params[k];
    BoundParams bound;
    for (int i = 0; i < params.count(); ++i) {
        const Param &p = params[i];
        // The whole name is tried first, so a field really named OLD_X wins over the stored value
        // of X.
        const Field *f = query.findField(p.name());
        if (f) {
            bound.add(f->dataType(), size_t(f->index()) < current.size() ? current[size_t(f->index())] : QVariant());
            continue;
        }
        if (p.name().startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive)) {
            f = query.findField(p.name().mid(4));
            if (f) {
                bound.add(f->dataType(), size_t(f->index()) < stored.size() ? stored[size_t(f->index())] : QVariant());
                continue;
            }
        }
        bound.add(p.dataType(), p.value());
    }
    PgResultPtr result = db.execute(m_parsed[k], bound);
    // The count is empty for a command that reports none, which passes; "0" and "2" throw. The
    // statement has run by then, so undoing its rows is up to the caller's transaction.
    const char *tuples = PQcmdTuples(result.get());
    if (tuples && *tuples && qstrcmp(tuples, "1") != 0)
        throw Error(QStringLiteral("Update failed"));
}

} // namespace platform
