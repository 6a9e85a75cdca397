/*
 * Gives a column with a pick list a combo box as its cell editor and leaves the others to
 * QStyledItemDelegate. The three overrides ask pickListOf the same question, so that the editor
 * created for a cell is also filled and read back as a combo. The chosen text goes through the
 * model's setData, where it is checked.
 */
#include "platform/ui/DataGridDelegate.h"

#include "platform/ui/DataGrid.h"

#include <QComboBox>

namespace platform {

DataGridDelegate::DataGridDelegate(DataGrid &grid) : QStyledItemDelegate(&grid), m_grid(grid)
{
}

const QStringList *DataGridDelegate::pickListOf(const QModelIndex &index) const
{
    if (index.column() < 0 || index.column() >= m_grid.columnCountShown())
        return nullptr;
    const QStringList &choices = m_grid.columnShown(index.column()).pickList;
    // Points into the shown column itself: use it at once, as rebuilding the columns replaces
    // them.
    return choices.isEmpty() ? nullptr : &choices;
}

QWidget *DataGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    const QStringList *choices = pickListOf(index);
    if (!choices)
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("pickList"));
    combo->addItems(*choices);
    return combo;
}

void DataGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<QComboBox *>(editor); combo && pickListOf(index)) {
        // A value outside the list gives -1, and the combo opens with no choice.
        combo->setCurrentIndex(combo->findText(index.data(Qt::EditRole).toString()));
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void DataGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<QComboBox *>(editor); combo && pickListOf(index)) {
        model->setData(index, combo->currentText(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

} // namespace platform
