/*
 * Creates a query and, where names are given, an update object and a data source under the same
 * owner, and links each of them to the query.
 */
#include "platform/db/QueryComponents.h"

#include "platform/core/Component.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"

namespace platform {

QueryComponents createQueryComponents(QObject *owner, const QueryComponentNames &names)
{
    QueryComponents parts;
    parts.query = createNamed<Query>(owner, names.query);
    if (!names.databaseName.isEmpty())
        parts.query->setDatabaseName(names.databaseName);
    // Caching is switched on only along with an update object, because applyUpdates writes through
    // it.
    if (!names.update.isEmpty()) {
        parts.update = createNamed<UpdateSql>(owner, names.update);
        parts.query->setCachedUpdates(true);
        parts.query->setUpdateObject(parts.update);
    }
    if (!names.source.isEmpty()) {
        parts.source = createNamed<DataSource>(owner, names.source);
        parts.source->setDataSet(parts.query);
    }
    return parts;
}

} // namespace platform
