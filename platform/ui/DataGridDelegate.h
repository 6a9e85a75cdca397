#pragma once

#include <QStyledItemDelegate>

namespace platform {

class DataGrid;

// Cell editors of a data grid: a drop-down list for a column with a pick list, the
// usual line editor otherwise.
class DataGridDelegate : public QStyledItemDelegate {
public:
    explicit DataGridDelegate(DataGrid &grid);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    const QStringList *pickListOf(const QModelIndex &index) const;

    DataGrid &m_grid;
};

} // namespace platform
