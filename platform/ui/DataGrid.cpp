/*
 * Keeps a table view and a dataset on the same record, in both directions. Signals of the DataLink
 * reload the model or repaint the current row, and followCurrentRecord moves the view to the
 * dataset's record; a move made in the view goes through currentChanged into setRecNo. Two flags
 * break the loops: m_following marks the grid's own moves, m_startingEdit the state change that
 * opening an editor causes.
 */
#include "platform/ui/DataGrid.h"

#include "platform/db/Query.h"
#include "platform/ui/DataGridDelegate.h"
#include "platform/ui/DataGridModel.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScopeGuard>

#include <algorithm>
#include <utility>

namespace platform {

DataGrid::DataGrid(QWidget *parent)
    : QTableView(parent), m_link(new DataLink(this)), m_model(new DataGridModel(*this, *m_link))
{
    setModel(m_model);
    setItemDelegate(new DataGridDelegate(*this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSortingEnabled(false);
    setTabKeyNavigation(true);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::DoubleClicked);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(14);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { emit titleClicked(column); });
    connect(m_link, &DataLink::dataChanged, this, &DataGrid::refreshColumns);
    connect(m_link, &DataLink::recordChanged, this, [this] { m_model->currentRecordChanged(); });
    connect(m_link, &DataLink::stateChanged, this, [this] {
        // Entering edit state from a cell editor changes no value; refreshing the cell
        // would put the old text back into the editor under the user's fingers.
        if (m_startingEdit)
            verticalHeader()->viewport()->update();
        else
            m_model->currentRecordChanged();
    });
    connect(m_link, &DataLink::scrolled, this, [this] {
        followCurrentRecord();
        viewport()->update();
        verticalHeader()->viewport()->update();
    });
}

DataGrid::~DataGrid() = default;

void DataGrid::setDataSource(DataSource *source)
{
    m_link->setDataSource(source);
}

DataSource *DataGrid::dataSource() const
{
    return m_link->dataSource();
}

Query *DataGrid::dataSet() const
{
    return m_link->dataSet();
}

int DataGrid::addColumn(const DataGridColumn &column)
{
    m_defined.push_back(column);
    refreshColumns();
    return int(m_defined.size()) - 1;
}

void DataGrid::clearColumns()
{
    m_defined.clear();
    m_model->reload();
    applyColumnLayout();
}

void DataGrid::setColumnTitle(int definedIndex, const QString &title)
{
    // An equal title returns early because refreshColumns resets the whole model.
    if (definedIndex < 0 || definedIndex >= int(m_defined.size()) || m_defined[size_t(definedIndex)].title == title)
        return;
    m_defined[size_t(definedIndex)].title = title;
    refreshColumns();
}

int DataGrid::columnCountShown() const
{
    return int(m_model->columns().size());
}

const DataGridColumn &DataGrid::columnShown(int index) const
{
    return m_model->columns().at(size_t(index));
}

Field *DataGrid::columnField(int index) const
{
    return m_model->fieldOf(index);
}

QString DataGrid::columnTitle(int index) const
{
    return m_model->headerData(index, Qt::Horizontal, Qt::DisplayRole).toString();
}

void DataGrid::refreshColumns()
{
    // The order matters: the reset makes the view forget its current cell, the layout then brings
    // m_selected back into range, and only then can the current record's cell be found again.
    m_model->reload();
    applyColumnLayout();
    followCurrentRecord();
}

void DataGrid::setSelectedIndex(int column)
{
    const int count = columnCountShown();
    // With 5 columns, 9 becomes 4 and -2 becomes 0. Without columns the index is 0, since clamp
    // needs an upper bound no lower than the lower one.
    m_selected = count == 0 ? 0 : std::clamp(column, 0, count - 1);
    followCurrentRecord();
}

void DataGrid::commitEditor()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    QWidget *editor = indexWidget(currentIndex());
    // The focused widget stands in when the current cell has no editor of its own; the ancestor
    // test below keeps a widget outside this grid from being committed and closed.
    if (!editor)
        editor = QApplication::focusWidget();
    if (editor && isAncestorOf(editor)) {
        // Commit before close: closing gives the editor up, and its text with it.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void DataGrid::setRowBackground(RowBackground background)
{
    m_rowBackground = std::move(background);
    viewport()->update();
}

void DataGrid::setReadOnly(bool on)
{
    // Runs before the flag turns on, so that an editor opened while writing was allowed is written
    // and closed first.
    if (on)
        commitEditor();
    m_readOnly = on;
    viewport()->update();
}

void DataGrid::setSortMark(int column, Qt::SortOrder order)
{
    m_sortColumn = column;
    m_sortOrder = order;
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(column, order);
}

void DataGrid::clearSortMark()
{
    m_sortColumn = -1;
    horizontalHeader()->setSortIndicatorShown(false);
}

void DataGrid::applyColumnLayout()
{
    const auto &columns = m_model->columns();
    for (int i = 0; i < int(columns.size()); ++i) {
        setColumnWidth(i, columns[size_t(i)].width);
        setColumnHidden(i, !columns[size_t(i)].visible);
    }
    // Fewer columns than before pull the selection back to the last one: with 3 columns left, a
    // selection of 5 becomes 2.
    if (m_selected >= int(columns.size()))
        m_selected = columns.empty() ? 0 : int(columns.size()) - 1;
}

void DataGrid::followCurrentRecord()
{
    Query *q = dataSet();
    // Without an open dataset the row is -1, which makes the target index invalid, and the view
    // stays where it is.
    const int row = q && q->isActive() ? q->recNo() : -1;
    const QModelIndex target = m_model->index(row, m_selected);
    if (!target.isValid() || target == currentIndex())
        return;
    // setCurrentIndex calls currentChanged before it returns; the flag tells that method not to
    // move the dataset in answer.
    m_following = true;
    setCurrentIndex(target);
    m_following = false;
    scrollTo(target);
}

void DataGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (!current.isValid())
        return;
    // Taken over before the m_following test, so the selected column is right whoever moved the
    // cell.
    m_selected = current.column();
    if (m_following)
        return;
    Query *q = dataSet();
    // A move to another column of the same record ends here and leaves the dataset alone.
    if (!q || !q->isActive() || current.row() == q->recNo())
        return;
    // Leaving a record posts its changes; a refusal keeps the grid on that record.
    if (!runGuarded(this, [&] { q->setRecNo(current.row()); }))
        followCurrentRecord();
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    // A double-click on the empty area below the rows or beside the columns reports no record.
    if (indexAt(event->position().toPoint()).isValid())
        emit recordDoubleClicked();
}

} // namespace platform

namespace platform {

bool DataGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // The view decides first: when it opens no editor, the dataset is not touched.
    if (!QTableView::edit(index, trigger, event))
        return false;
    // Opening a cell editor is the first keystroke into the record: edit state now.
    Query *q = dataSet();
    if (q && q->isActive())
        runGuarded(this, [&] {
            // The edit state belongs to the dataset's current record, so the dataset has to stand
            // on the edited row before edit() is called.
            if (q->recNo() != index.row())
                q->setRecNo(index.row());
            m_startingEdit = true;
            // Clears the flag even if edit() throws; left on, it would keep later state changes
            // from refreshing the current row.
            const auto done = qScopeGuard([this] { m_startingEdit = false; });
            m_link->edit();
        });
    return true;
}

} // namespace platform
