/*
 * Binds a line edit to one field through a FieldLink, which holds the state of pending typing. A
 * keystroke asks the link to begin typing, and a refusal puts the field's text back. Leaving the
 * box writes the text, shows the field again and then runs the exit handler, in that order. What
 * showValue shows depends on the focus: the edit text with it, the display text without it.
 */
#include "platform/ui/DataEdit.h"

#include "platform/db/Field.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/Guard.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QValidator>

namespace platform {

namespace {

// Never blocks a keystroke: it rewrites the input in place, and the line edit takes the changed
// string over.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace

DataEdit::DataEdit(QWidget *parent) : QLineEdit(parent), m_link(new FieldLink(this))
{
    connect(m_link, &FieldLink::valueChanged, this, [this] {
        if (m_link->showsFieldValue())
            showValue();
        // Stands outside the test above: whether the field can be written may change even while
        // typed text is being kept.
        refreshReadOnly();
    });
    connect(this, &QLineEdit::textEdited, this, guarded(this, [this](const QString &) {
        if (!m_link->beginTyping())
            showValue();
    }));
    showValue();
}

void DataEdit::setDataSource(DataSource *source)
{
    m_link->setDataSource(source);
}

DataSource *DataEdit::dataSource() const
{
    return m_link->dataSource();
}

void DataEdit::setDataField(const QString &fieldName)
{
    m_link->setFieldName(fieldName);
}

QString DataEdit::dataField() const
{
    return m_link->fieldName();
}

void DataEdit::setDataReadOnly(bool on)
{
    m_link->setReadOnly(on);
    refreshReadOnly();
}

bool DataEdit::dataReadOnly() const
{
    return m_link->readOnly();
}

bool DataEdit::modified() const
{
    return m_link->typing();
}

void DataEdit::refreshReadOnly()
{
    setReadOnly(!m_link->writable());
    // A String field of size 20 takes 20 characters; a String of size 0 or a field of another type
    // gets 32767.
    if (const Field *f = m_link->field())
        setMaxLength(f->dataType() == DataType::String && f->size() > 0 ? f->size() : 32767);
}

void DataEdit::showValue()
{
    m_link->dropTyped();
    // setText does not emit textEdited, so showing a value is never taken for typing.
    setText(hasFocus() ? m_link->editText() : m_link->displayText());
}

void DataEdit::setUpperCase(bool on)
{
    m_upperCase = on;
    setValidator(on ? new UpperCaseValidator(this) : nullptr);
}

void DataEdit::updateRecord()
{
    m_link->writeTyped(text());
}

void DataEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (!m_link->typing())
        showValue();
    if (m_onEnter)
        runGuarded(this, [this] { m_onEnter(this); });
}

void DataEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A popup (context menu) taking the focus, or another window becoming active,
    // is not leaving the box.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    const bool written = runGuarded(this, [this] { updateRecord(); });
    // Text still pending after the write stays in the box to be corrected, and the exit handler
    // runs only when the guarded write went through.
    if (!m_link->typing())
        showValue();
    if (written && m_onExit)
        runGuarded(this, [this] { m_onExit(this); });
}


void DataEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    // A press released outside the box is no click.
    if (m_onClick && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        runGuarded(this, [this] { m_onClick(this); });
}

void DataEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    if (m_onDoubleClick)
        runGuarded(this, [this] { m_onDoubleClick(this); });
}

} // namespace platform
