/*
 * Shows a field's plain text in an editor and holds typed text back until the focus leaves. The
 * first change by the user marks the text as typed through the link, notices then leave it alone
 * while the dataset is editing, and updateRecord() writes it.
 */
#include "platform/ui/DataMemo.h"

#include "platform/ui/DataLink.h"
#include "platform/ui/Guard.h"

#include <QFocusEvent>

namespace platform {

DataMemo::DataMemo(QWidget *parent) : QPlainTextEdit(parent), m_link(new FieldLink(this))
{
    connect(m_link, &FieldLink::valueChanged, this, [this] {
        if (m_link->showsFieldValue())
            showValue();
        setReadOnly(!m_link->writable());
    });
    connect(this, &QPlainTextEdit::textChanged, this, guarded(this, [this] {
        // setPlainText() also emits textChanged; m_showing keeps that from counting as typing.
        if (!m_showing && !m_link->beginTyping())
            showValue();
    }));
    showValue();
}

void DataMemo::setDataSource(DataSource *source)
{
    m_link->setDataSource(source);
}

void DataMemo::setDataField(const QString &fieldName)
{
    m_link->setFieldName(fieldName);
}

QString DataMemo::dataField() const
{
    return m_link->fieldName();
}

void DataMemo::setDataReadOnly(bool on)
{
    m_link->setReadOnly(on);
    setReadOnly(!m_link->writable());
}

void DataMemo::showValue()
{
    m_showing = true;
    m_link->dropTyped();
    setPlainText(m_link->editText());
    m_showing = false;
}

void DataMemo::updateRecord()
{
    m_link->writeTyped(toPlainText());
}

bool DataMemo::modified() const
{
    return m_link->typing();
}

void DataMemo::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    // Another window becoming active is not leaving the box.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    const bool written = runGuarded(this, [this] { updateRecord(); });
    // The exit handler runs only after a write that went through, so it does not act on a refused
    // text.
    if (written && m_onExit)
        runGuarded(this, [this] { m_onExit(this); });
}

} // namespace platform
