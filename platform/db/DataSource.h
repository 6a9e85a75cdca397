#pragma once

#include "platform/db/DataSetEvents.h"

#include <QObject>
#include <QPointer>

namespace platform {

class Query;

// What data-aware controls bind to: relays the query's notices, and can be switched
// off so its controls ignore the query for a while.
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject *parent = nullptr);

    void setDataSet(Query *query);
    Query *dataSet() const { return m_query; }
    DataSetState state() const;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Typing into a control puts the query into edit state when set.
    bool autoEdit() const { return m_autoEdit; }
    void setAutoEdit(bool on) { m_autoEdit = on; }
    // Edit state on the control's behalf (honours autoEdit); false when not possible.
    bool edit();

signals:
    void dataSetChanged();                // another query, or none
    void dataChanged();                   // rows replaced, added or removed; or opened/closed
    void recordChanged(int fieldIndex);   // values of the current record; -1 for all
    void stateChanged(platform::DataSetState state);
    void scrolled();                      // another record became current

private:
    QPointer<Query> m_query;
    bool m_enabled = true;
    bool m_autoEdit = true;
};

} // namespace platform
