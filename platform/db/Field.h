#pragma once

#include "platform/db/DataType.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace platform {

class Query;

// A column of a query, read and written on the query's current record (its edit buffer
// while editing). Numbers are double; a query without a current record reads as null,
// empty text and zero. Settings (display format, label, width, visibility) survive a
// reopen of the query when the column keeps its name.
class Field {
public:
    Field(Query &query, int index, const QString &name, DataType type, int size);

    Query &dataSet() const { return *m_query; }
    int index() const { return m_index; }
    const QString &fieldName() const { return m_name; }   // as the server reported it
    DataType dataType() const { return m_type; }
    int size() const { return m_size; }                   // declared length of bounded text
    bool isBlob() const { return m_type == DataType::Memo || m_type == DataType::Blob; }
    bool isNumeric() const { return m_type == DataType::Float; }

    // Display settings that forms and reports apply; the text is a mask such as "###,##0.00".
    const QString &displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString &mask) { m_displayFormat = mask; }
    QString displayLabel() const { return m_displayLabel.isEmpty() ? m_name : m_displayLabel; }
    void setDisplayLabel(const QString &label) { m_displayLabel = label; }
    int displayWidth() const { return m_displayWidth; }
    void setDisplayWidth(int chars) { m_displayWidth = chars; }
    bool visible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    // Current value (the new value while editing).
    bool isNull() const;
    QVariant value() const;           // double, QString, QDate, QDateTime, bool, QByteArray or null
    QString asString() const;         // numbers and dates in the regional format (platform/core/Format.h)
    QString displayText() const;      // the value under the display format
    QString valueText(const QVariant &value) const;   // any value of this field, as asString writes it
    double asFloat() const;
    int asInteger() const;            // rounded
    QDateTime asDateTime() const;
    QDate asDate() const;
    bool asBoolean() const;
    QByteArray asBytes() const;
    QVariant newValue() const { return value(); }
    // Stored value: as read from the server or last committed; null for an inserted row.
    QVariant oldValue() const;

    // Writes go to the edit buffer; the query must be in edit or insert state.
    void setValue(const QVariant &value);
    void setAsString(const QString &value);   // empty text is null; converted to the field's type
    void setAsFloat(double value) { setValue(value); }
    void setAsInteger(int value) { setValue(double(value)); }
    void setAsDateTime(const QDateTime &value);
    void setAsDate(QDate value);
    void setAsBoolean(bool value) { setValue(value); }
    void setAsBytes(const QByteArray &value);
    void clear() { setValue(QVariant()); }

    // Memo/blob fields: set when written since the record was last posted or cancelled.
    bool modified() const;

private:
    friend class Query;
    void rebind(int index, DataType type, int size);

    Query *m_query;
    int m_index;
    QString m_name;
    DataType m_type;
    int m_size;
    QString m_displayFormat;
    QString m_displayLabel;
    int m_displayWidth = 0;
    bool m_visible = true;
};

} // namespace platform
