#pragma once

#include "platform/ui/DataGridColumn.h"

#include <QAbstractTableModel>

#include <vector>

namespace platform {

class DataLink;
class DataGrid;
class Field;
class Query;

// The rows of a data grid's dataset as a table model: one row per record, one column
// per grid column (every visible field when the grid defines none).
class DataGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    DataGridModel(DataGrid &grid, DataLink &link);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The columns shown: the grid's own, or one per visible field.
    const std::vector<DataGridColumn> &columns() const { return m_columns; }
    Field *fieldOf(int column) const;

    void reload();            // rows or columns changed
    void currentRecordChanged();

private:
    Query *dataSet() const;
    void buildColumns();
    // Throws when a typed text does not fit the column (pick list, declared length).
    void checkCellText(int column, const Field &f, const QString &text) const;

    DataGrid &m_grid;
    DataLink &m_link;
    std::vector<DataGridColumn> m_columns;
    std::vector<int> m_fieldIndex; // per column, -1 when the field is missing
    int m_rows = 0;
};

} // namespace platform
