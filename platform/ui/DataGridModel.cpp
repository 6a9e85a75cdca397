/*
 * Presents the dataset's records as a table for the grid, reading values from the query on demand
 * and holding only the columns, their field indexes and the row count last told to the view. The
 * grid calls reload when the data changes and currentRecordChanged when one record does. Edited
 * text comes back through setData, which moves to the record, checks the text, enters edit state
 * and writes the field, inside the guard.
 */
#include "platform/ui/DataGridModel.h"

#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/Guard.h"

#include <algorithm>

namespace platform {

namespace {

int defaultWidth(const Field &f)
{
    switch (f.dataType()) {
    // About 7 pixels a character plus 8: size 10 gives 78, size 2 gives 22 and is raised to 40,
    // size 100 gives 708 and is cut to 300.
    case DataType::String: return std::clamp(f.size() * 7 + 8, 40, 300);
    case DataType::Memo: return 200;
    case DataType::Date: return 80;
    case DataType::DateTime: return 130;
    default: return 80;
    }
}

} // namespace

DataGridModel::DataGridModel(DataGrid &grid, DataLink &link)
    : QAbstractTableModel(&grid), m_grid(grid), m_link(link)
{
}

Query *DataGridModel::dataSet() const
{
    // An inactive link counts as no dataset, so callers need only test for null.
    return m_link.active() ? m_link.dataSet() : nullptr;
}

void DataGridModel::buildColumns()
{
    m_columns.clear();
    m_fieldIndex.clear();
    Query *q = dataSet();
    // Columns defined by the form win, and they stay even without an open dataset, so their titles
    // show before it opens.
    if (!m_grid.definedColumns().empty()) {
        m_columns = m_grid.definedColumns();
    } else if (q) {
        for (int i = 0; i < q->fieldCount(); ++i) {
            const Field &f = q->field(i);
            if (!f.visible())
                continue;
            DataGridColumn c;
            c.fieldName = f.fieldName();
            c.width = f.displayWidth() > 0 ? f.displayWidth() * 7 + 8 : defaultWidth(f);
            m_columns.push_back(c);
        }
    }
    // Keeps m_fieldIndex in step with m_columns, one entry for each. A column whose field is not
    // found gets -1: it still shows its title, but its cells are empty and cannot be edited.
    for (const DataGridColumn &c : m_columns) {
        const Field *f = q ? q->findField(c.fieldName) : nullptr;
        m_fieldIndex.push_back(f ? f->index() : -1);
    }
}

Field *DataGridModel::fieldOf(int column) const
{
    Query *q = dataSet();
    if (!q || column < 0 || column >= int(m_fieldIndex.size()) || m_fieldIndex[size_t(column)] < 0)
        return nullptr;
    return &q->field(m_fieldIndex[size_t(column)]);
}

void DataGridModel::reload()
{
    // Columns and row count change only between begin and end, since the view must not see one
    // without the other.
    beginResetModel();
    buildColumns();
    Query *q = dataSet();
    m_rows = q ? q->recordCount() : 0;
    endResetModel();
}

void DataGridModel::currentRecordChanged()
{
    Query *q = dataSet();
    if (!q || q->recNo() < 0 || m_columns.empty())
        return;
    // A record added or removed cannot be told as a changed row, so a different count resets the
    // model.
    if (q->recordCount() != m_rows)
        return reload();
    emit dataChanged(index(q->recNo(), 0), index(q->recNo(), int(m_columns.size()) - 1));
    // The whole row header is announced, because the mark must also vanish from the record that
    // had it before.
    emit headerDataChanged(Qt::Vertical, 0, std::max(0, m_rows - 1));
}

int DataGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int DataGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DataGridModel::data(const QModelIndex &index, int role) const
{
    Query *q = dataSet();
    const Field *f = fieldOf(index.column());
    // Tested against the live count: m_rows may be behind until the next reload.
    if (!q || !f || index.row() >= q->recordCount())
        return QVariant();
    const DataGridColumn &c = m_columns[size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole: {
        // The column's own format comes before the field's.
        const QString mask = c.displayFormat.isEmpty() ? f->displayFormat() : c.displayFormat;
        return format::formatValue(q->valueAt(index.row(), f->index()), mask);
    }
    case Qt::EditRole:
        // The current record is read from the field, the same text that setData compares with what
        // was typed. Other rows are formatted without a mask.
        if (index.row() == q->recNo())
            return f->asString();
        return format::formatValue(q->valueAt(index.row(), f->index()));
    case Qt::TextAlignmentRole:
        if (c.alignment)
            return int(c.alignment | Qt::AlignVCenter);
        return int((f->isNumeric() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        if (m_grid.rowBackground()) {
            const QColor cor = m_grid.rowBackground()(index.row());
            if (cor.isValid())
                return cor;
        }
        return QVariant();
    default:
        return QVariant();
    }
}

bool DataGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    Query *q = dataSet();
    if (role != Qt::EditRole || !q || !fieldOf(index.column()))
        return false;
    // Called from Qt's item view machinery: a refused value must not escape into it.
    bool written = false;
    runGuarded(&m_grid, [&] {
        // Move first: the field reads and writes the current record, so comparing before the move
        // would use another row's text.
        if (q->recNo() != index.row())
            q->setRecNo(index.row());
        Field *f = fieldOf(index.column());
        const QString text = value.toString();
        // Opening a cell and leaving it unchanged starts no edit on a record that is only being
        // browsed; the result is then false, as nothing was written.
        if (f->asString() == text && q->state() == DataSetState::Browse)
            return;
        // Unchanged text is not checked, so a value stored earlier that is not in the pick list
        // does not block the user.
        if (f->asString() != text)
            checkCellText(index.column(), *f, text);
        q->edit();
        f->setAsString(text);
        written = true;
    });
    return written;
}

// Refused before the record changes, so the rest of what was typed stays as it is.
void DataGridModel::checkCellText(int column, const Field &f, const QString &text) const
{
    // Empty text passes even with a pick list, so a cell can be cleared.
    if (text.isEmpty())
        return;
    const DataGridColumn &c = m_columns[size_t(column)];
    const QString title = headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    // The comparison is case-sensitive: with "A" in the list, "a" is refused.
    if (!c.pickList.isEmpty() && !c.pickList.contains(text))
        throw Error(QStringLiteral("'%1' não é um valor da lista de %2").arg(text, title));
    // A field of size 10 takes 10 characters and refuses 11; size 0 sets no limit.
    if (f.dataType() == DataType::String && f.size() > 0 && text.size() > f.size())
        throw Error(QStringLiteral("%1 aceita no máximo %2 caracteres").arg(title).arg(f.size()));
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    Query *q = dataSet();
    // Each condition alone can make the cell read-only: the dataset, the grid, a missing field or
    // the column.
    if (q && q->canModify() && !m_grid.isReadOnly() && fieldOf(index.column())
        && !m_columns[size_t(index.column())].readOnly)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= int(m_columns.size()))
            return QVariant();
        const DataGridColumn &c = m_columns[size_t(section)];
        if (role == Qt::DisplayRole) {
            if (!c.title.isEmpty())
                return c.title;
            // The title falls back in steps: the column's own, then the field's label, then the
            // bare field name when there is no field to ask.
            const Field *f = fieldOf(section);
            return f ? f->displayLabel() : c.fieldName;
        }
        if (role == Qt::TextAlignmentRole)
            return int(c.titleAlignment | Qt::AlignVCenter);
        return QVariant();
    }
    // The indicator column: the current record, and how it is being changed.
    if (role != Qt::DisplayRole)
        return QVariant();
    Query *q = dataSet();
    if (!q || section != q->recNo())
        return QString();
    switch (q->state()) {
    case DataSetState::Edit: return QStringLiteral("I");
    case DataSetState::Insert: return QStringLiteral("*");
    default: return QStringLiteral("\u25B6");
    }
}

} // namespace platform
