#pragma once

#include <QAnyStringView>
#include <QString>

class QObject;

namespace platform {

class DataSource;
class Query;
class UpdateSql;

// A query with the update object that writes its cached updates and the data source its
// controls bind to, all owned by one owner. A part whose name was not given is null.
struct QueryComponents {
    Query *query = nullptr;
    UpdateSql *update = nullptr;
    DataSource *source = nullptr;
};

struct QueryComponentNames {
    QAnyStringView query = {};
    QAnyStringView update = {}; // empty: no update object, no cached updates
    QAnyStringView source = {}; // empty: no data source
    QString databaseName = {};  // empty: the query's connection is set later
};

// Creates the named parts together: the query on the database, with cached updates
// written by its update object, shown through its data source.
QueryComponents createQueryComponents(QObject *owner, const QueryComponentNames &names);

} // namespace platform
