/*
 * Passes a query's signals on to bound controls while enabled; while disabled it reports the
 * Inactive state and drops the relayed signals, which setEnabled makes up for with its own
 * dataChanged and stateChanged. setDataSet swaps the connections, and edit moves a browsing query
 * into edit state when autoEdit and the query allow it.
 */
#include "platform/db/DataSource.h"

#include "platform/db/Query.h"

namespace platform {

DataSource::DataSource(QObject *parent) : QObject(parent)
{
}

void DataSource::setDataSet(Query *query)
{
    if (query == m_query)
        return;
    if (m_query)
        disconnect(m_query, nullptr, this, nullptr);
    m_query = query;
    if (query) {
        connect(query, &Query::dataChanged, this, [this] {
            if (m_enabled)
                emit dataChanged();
        });
        connect(query, &Query::recordChanged, this, [this](int field) {
            if (m_enabled)
                emit recordChanged(field);
        });
        connect(query, &Query::stateChanged, this, [this] {
            if (m_enabled)
                emit stateChanged(state());
        });
        connect(query, &Query::scrolled, this, [this] {
            if (m_enabled)
                emit scrolled();
        });
        // The QPointer is already null when destroyed is emitted, so a listener calling dataSet()
        // sees none.
        connect(query, &QObject::destroyed, this, [this] {
            emit dataSetChanged();
        });
    }
    emit dataSetChanged();
}

DataSetState DataSource::state() const
{
    return m_query && m_enabled ? m_query->state() : DataSetState::Inactive;
}

void DataSource::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit dataChanged();
    emit stateChanged(state());
}

bool DataSource::edit()
{
    if (!m_query || !m_enabled)
        return false;
    const DataSetState st = m_query->state();
    // A query already in Edit or Insert is accepted even with autoEdit off.
    if (st == DataSetState::Edit || st == DataSetState::Insert)
        return true;
    if (!m_autoEdit || st != DataSetState::Browse || !m_query->canModify())
        return false;
    m_query->edit();
    return true;
}

} // namespace platform
