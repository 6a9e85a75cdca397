/*
 * Decides what Enter does from the widget that has the focus. moveOnEnter asks for a grid before
 * it asks for a memo, so a memo used as a cell editor counts as part of its grid. Only the move to
 * the next control returns true; a grid or memo still receives the key.
 */
#include "platform/ui/EnterKey.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>

namespace platform {

namespace {

// The grid the focused widget belongs to (an open cell editor counts as its grid).
QTableView *gridOf(QWidget *w)
{
    // The climb stops at the first window, so a dialog owned by a grid is not taken for a part of
    // it.
    for (; w; w = w->parentWidget()) {
        if (auto *grid = qobject_cast<QTableView *>(w))
            return grid;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

bool isMemo(QWidget *w)
{
    return qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w);
}

void selectNextColumn(QTableView &grid)
{
    if (auto *dataGrid = qobject_cast<DataGrid *>(&grid)) {
        // With 3 columns shown, index 1 moves to 2, and index 2 gives 3, which wraps to 0.
        const int next = dataGrid->selectedIndex() + 1;
        dataGrid->setSelectedIndex(next >= dataGrid->columnCountShown() ? 0 : next);
        return;
    }
    QAbstractItemModel *model = grid.model();
    if (!model || model->columnCount() == 0)
        return;
    const QModelIndex current = grid.currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    // Without a current cell the move starts as if from row 0, column 0.
    int column = current.isValid() ? current.column() + 1 : 1;
    if (column >= model->columnCount())
        column = 0;
    const QModelIndex next = model->index(row, column);
    if (next.isValid())
        grid.setCurrentIndex(next);
}

} // namespace

bool isEnterKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

bool moveOnEnter(Form &form, QKeyEvent *event)
{
    if (!isEnterKey(event))
        return false;
    QWidget *focused = QApplication::focusWidget();
    if (QTableView *grid = gridOf(focused)) {
        selectNextColumn(*grid);
        return false;
    }
    if (focused && isMemo(focused))
        return false;
    form.moveFocusToNextControl();
    return true;
}

} // namespace platform
