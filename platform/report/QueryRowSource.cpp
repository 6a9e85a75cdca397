/*
 * Passes a report's reads and cursor moves straight on to the query, which holds the only
 * position, so moving this source moves the query for its other users too.
 */
#include "platform/report/QueryRowSource.h"

#include "platform/db/Query.h"

namespace platform {

int QueryRowSource::fieldCount() const
{
    return m_query.fieldCount();
}

QString QueryRowSource::fieldName(int index) const
{
    return m_query.field(index).fieldName();
}

QVariant QueryRowSource::value(const QString &fieldName) const
{
    return m_query.fieldByName(fieldName).value();
}

int QueryRowSource::columnOf(const QString &fieldName) const
{
    return m_query.fieldByName(fieldName).index();
}

QVariant QueryRowSource::valueAt(int column) const
{
    return m_query.field(column).value();
}

void QueryRowSource::first()
{
    m_query.first();
}

void QueryRowSource::next()
{
    m_query.next();
}

bool QueryRowSource::eof() const
{
    // A query that is not active counts as being at its end, so a loop over the rows stops before
    // reading.
    return !m_query.isActive() || m_query.eof();
}

bool QueryRowSource::isEmpty() const
{
    return !m_query.isActive() || m_query.isEmpty();
}

} // namespace platform
