#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

namespace platform {

// One column of a data grid. An alignment of 0 takes the field's own (numbers right).
struct DataGridColumn {
    DataGridColumn() = default;
    DataGridColumn(const QString &field, const QString &caption, int columnWidth,
                   Qt::Alignment align = {})
        : fieldName(field), title(caption), width(columnWidth), alignment(align)
    {
    }

    QString fieldName;
    QString title;           // empty: the field's display label
    int width = 64;
    Qt::Alignment alignment = {};
    Qt::Alignment titleAlignment = Qt::AlignLeft;
    QString displayFormat;   // empty: the field's display format
    bool readOnly = false;
    // Choices offered by the cell's drop-down list; a value outside them is refused.
    QStringList pickList;
    bool visible = true;
};

} // namespace platform
