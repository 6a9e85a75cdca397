/*
 * Shows a window of consecutive dataset rows on a fixed set of panels, each filled by a builder
 * callback. m_top is the row on the first panel; showRows() pins the field links inside panel i to
 * row m_top + i, and their controls then reread. Data and scroll notices go through refresh(),
 * which first brings the current record into the window, while the scroll bar only shifts the
 * window. Focus entering a panel's control makes that panel's row current.
 */
#include "platform/ui/DataPanelGrid.h"

#include "platform/db/Query.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/Guard.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace platform {

DataPanelGrid::DataPanelGrid(QWidget *parent)
    : QFrame(parent), m_link(new DataLink(this)), m_panelArea(new QWidget(this)),
      m_rows(new QVBoxLayout(m_panelArea)), m_scroll(new QScrollBar(Qt::Vertical, this))
{
    setFrameShape(QFrame::StyledPanel);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(0);
    row->addWidget(m_panelArea, 1);
    row->addWidget(m_scroll);
    connect(m_link, &DataLink::dataChanged, this, [this] { refresh(); });
    connect(m_link, &DataLink::scrolled, this, [this] { refresh(); });
    connect(m_link, &DataLink::stateChanged, this, [this] { showRows(); });
    // Scrolling leaves the current record where it is, so it may go out of view until the next
    // refresh() brings it back.
    connect(m_scroll, &QScrollBar::valueChanged, this, [this](int top) {
        m_top = top;
        showRows();
    });
}

void DataPanelGrid::setDataSource(DataSource *source)
{
    m_link->setDataSource(source);
}

DataSource *DataPanelGrid::dataSource() const
{
    return m_link->dataSource();
}

void DataPanelGrid::setPanelBuilder(PanelBuilder builder)
{
    // Deleting a panel also deletes its child controls and their links, and takes it out of the
    // layout.
    for (QFrame *p : m_panels)
        delete p;
    m_panels.clear();
    for (int i = 0; i < m_panelCount; ++i) {
        auto *panel = new QFrame(m_panelArea);
        panel->setFixedHeight(m_panelHeight);
        panel->setFrameShape(QFrame::Box);
        panel->setLineWidth(0);
        m_rows->addWidget(panel);
        m_panels.push_back(panel);
        builder(panel, i);
        // Only widgets present when the builder returns are watched; a control added later does
        // not select its row on focus.
        for (QWidget *control : panel->findChildren<QWidget *>())
            control->installEventFilter(this);
    }
    m_rows->addStretch(1);
    refresh();
}

int DataPanelGrid::rowOfPanel(int index) const
{
    const Query *q = m_link->active() ? m_link->dataSet() : nullptr;
    if (index < 0)
        return -1;
    // With m_top 5, panel 2 stands for row 7; if the dataset has just 7 records, the last row is 6
    // and the result is -1.
    const int row = m_top + index;
    return q && row < q->recordCount() ? row : -1;
}

QWidget *DataPanelGrid::currentPanel() const
{
    const Query *q = m_link->active() ? m_link->dataSet() : nullptr;
    if (!q || q->recNo() < 0)
        return nullptr;
    const int index = q->recNo() - m_top;
    // Null when the current record is scrolled out of the window.
    return index >= 0 && index < panelCount() ? m_panels[size_t(index)] : nullptr;
}

void DataPanelGrid::refresh()
{
    const Query *q = m_link->active() ? m_link->dataSet() : nullptr;
    const int count = q ? q->recordCount() : 0;
    const int current = q ? q->recNo() : -1;
    // At least 1, so that the window arithmetic also holds before panels are built.
    const int visible = std::max(1, panelCount());
    // Keep the current record on a panel.
    if (current >= 0 && current < m_top)
        m_top = current;
    else if (current >= m_top + visible)
        m_top = current - visible + 1;
    // With 3 panels, 10 records and current row 7, a top of 0 became 7 - 3 + 1 = 5 above, within
    // the limit of 7. After deletions the clamp pulls the window back: 4 records allow a top of at
    // most 1.
    m_top = std::clamp(m_top, 0, std::max(0, count - visible));
    // Changing the range can change the bar's value; unblocked, its valueChanged would overwrite
    // m_top and run showRows() an extra time.
    const QSignalBlocker block(m_scroll);
    m_scroll->setRange(0, std::max(0, count - visible));
    m_scroll->setPageStep(visible);
    m_scroll->setValue(m_top);
    showRows();
}

void DataPanelGrid::showRows()
{
    const Query *q = m_link->active() ? m_link->dataSet() : nullptr;
    const int count = q ? q->recordCount() : 0;
    const int current = q ? q->recNo() : -1;
    for (int i = 0; i < panelCount(); ++i) {
        QFrame *panel = m_panels[size_t(i)];
        const int row = m_top + i;
        const bool used = row < count;
        // A past-the-end row reads as empty: its controls show nothing.
        for (FieldLink *link : panel->findChildren<FieldLink *>())
            link->setRow(used ? row : count);
        panel->setEnabled(used);
        // Only the current record's panel gets an outline; without a dataset, current is -1 and
        // matches no row.
        panel->setLineWidth(row == current ? 1 : 0);
    }
}

// Gives -1 for an object outside the panels or one that is not a widget; rowOfPanel() passes that
// on as -1.
int DataPanelGrid::panelOf(QObject *object) const
{
    for (int i = 0; i < panelCount(); ++i)
        if (m_panels[size_t(i)]->isAncestorOf(qobject_cast<QWidget *>(object)))
            return i;
    return -1;
}

bool DataPanelGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        const int row = rowOfPanel(panelOf(watched));
        Query *q = m_link->dataSet();
        // Focus within the current row's panel moves nothing. The event is passed on in every
        // case, so the control still gets its focus.
        if (row >= 0 && q && row != q->recNo())
            runGuarded(this, [&] { q->setRecNo(row); });
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace platform
