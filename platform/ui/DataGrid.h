#pragma once

#include "platform/ui/DataGridColumn.h"

#include <QColor>
#include <QTableView>

#include <functional>
#include <vector>

namespace platform {

class DataGridModel;
class DataLink;
class DataSource;
class Field;
class Query;

// Grid of the records of a dataset on a QTableView. The grid's row follows the
// dataset's current record and moving in the grid moves the dataset; typing in a
// cell puts the dataset into edit state. A selected column exists even without rows.
class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget *parent = nullptr);
    ~DataGrid() override;

    void setDataSource(DataSource *source);
    DataSource *dataSource() const;
    Query *dataSet() const;

    // Columns chosen by the form; without any, every visible field shows.
    int addColumn(const DataGridColumn &column);
    void clearColumns();
    // Renames a column the form defined (its index in definedColumns()).
    void setColumnTitle(int definedIndex, const QString &title);
    const std::vector<DataGridColumn> &definedColumns() const { return m_defined; }
    // The columns shown now and their fields on the open dataset (null when missing).
    int columnCountShown() const;
    const DataGridColumn &columnShown(int index) const;
    Field *columnField(int index) const;
    // The caption shown in a column's title (its own, else the field's label).
    QString columnTitle(int index) const;
    // Builds the shown columns again (after a change of the fields' visibility).
    void refreshColumns();

    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int column);

    // Writes an open cell editor's text into the record and closes the editor.
    void commitEditor();

    // Background of a whole row by its record number; an invalid colour keeps the
    // view's own. Lets a form mark the records that need attention.
    using RowBackground = std::function<QColor(int row)>;
    void setRowBackground(RowBackground background);
    const RowBackground &rowBackground() const { return m_rowBackground; }

    void setReadOnly(bool on);
    bool isReadOnly() const { return m_readOnly; }

    // Sort mark shown in a column title (by the forms that sort on title clicks).
    void setSortMark(int column, Qt::SortOrder order);
    void clearSortMark();
    int sortMarkColumn() const { return m_sortColumn; }
    Qt::SortOrder sortMarkOrder() const { return m_sortOrder; }

signals:
    void titleClicked(int column);
    void recordDoubleClicked();

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;

private:
    friend class DataGridModel;
    void followCurrentRecord();
    void applyColumnLayout();

    DataLink *m_link;
    DataGridModel *m_model;
    std::vector<DataGridColumn> m_defined;
    RowBackground m_rowBackground;
    int m_selected = 0;
    bool m_readOnly = false;
    bool m_following = false;
    bool m_startingEdit = false;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

} // namespace platform
