#pragma once

// DataSource.h reads its QPointer<Query> inline: it needs the full Query.
#include "platform/db/Query.h"
#include "platform/db/DataSource.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <vector>

namespace platform {

class Field;
class Query;

// What a data-aware control knows of its data source: the dataset behind it and the
// changes to hear about. Follows the source when it is given another dataset.
class DataLink : public QObject {
    Q_OBJECT
public:
    explicit DataLink(QObject *control);

    void setDataSource(DataSource *source);
    DataSource *dataSource() const { return m_source; }
    Query *dataSet() const;
    bool active() const;       // the dataset is open
    bool editing() const;      // in edit or insert state
    bool canModify() const;    // open and writable

    // Puts the dataset into edit state (insert state stays); false when it cannot be.
    bool edit();

signals:
    void activeChanged();          // always followed by dataChanged
    void stateChanged();
    void dataChanged();            // rows replaced, added or removed; opened or closed
    void recordChanged(int field); // values of the current record; -1 for all
    void scrolled();

private:
    QPointer<DataSource> m_source;
    std::vector<QMetaObject::Connection> m_connections;
    bool m_active = false;
};

// A data link with one field of the dataset, found by name (no case distinction).
class FieldLink : public DataLink {
    Q_OBJECT
public:
    explicit FieldLink(QObject *control);

    void setFieldName(const QString &name);
    const QString &fieldName() const { return m_fieldName; }
    // The field on the open dataset, or null.
    Field *field() const;
    bool canModify() const;

    // A control of a repeating panel shows one row of the dataset, not the current
    // record; -1 (the default) follows the current record.
    void setRow(int row);
    int row() const { return m_row; }
    // The row shown: the pinned row or the current record.
    int shownRow() const;
    bool showsCurrentRecord() const;

    QVariant value() const;        // null without a field or row
    QString displayText() const;   // as shown: the field's display format applied
    QString editText() const;      // as typed: the field's plain text
    // Writes into the field of the current record, putting the dataset into edit state
    // first; a pinned row becomes the current record.
    void writeText(const QString &text);
    void writeValue(const QVariant &value);
    // Puts the dataset into edit state on the row shown; false when it cannot be.
    bool startEdit();

    // The control's own read-only choice; typing and writing need it off.
    void setReadOnly(bool on) { m_readOnly = on; }
    bool readOnly() const { return m_readOnly; }
    bool writable() const { return !m_readOnly && canModify(); }

    // Text typed into the control, waiting to be written into the field. The first
    // keystroke marks it and puts the record into edit state (marked first, so that
    // the state change does not put the old value back); false when the record cannot
    // take it: the control then shows the field's value again.
    bool beginTyping();
    bool typing() const { return m_typing; }
    // Whether the control shows the field's value again after a notice of the dataset:
    // not while its typed text waits for the record it put into edit state.
    bool showsFieldValue() const { return !m_typing || !editing(); }
    // Writes the typed text into the field (what leaving the control does). The mark
    // stays when the field refuses the text, so that nothing typed is lost; false when
    // the field cannot be written (the text is dropped).
    bool writeTyped(const QString &text);
    // The control shows the field's value: nothing typed is pending.
    void dropTyped() { m_typing = false; }

    // The link of a control (its child), or null.
    static FieldLink *of(QObject *control);

private:
    QString m_fieldName;
    int m_row = -1;
    bool m_readOnly = false;
    bool m_typing = false;

signals:
    // The value shown must be read again (another record, a new value, open, close).
    void valueChanged();
};

} // namespace platform
