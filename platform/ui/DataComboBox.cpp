/*
 * Joins a combo box to one field through a FieldLink. The link's valueChanged refills the box, a
 * list choice goes into the field at once, and typed text stays pending until the focus leaves.
 * When the link returns false for a step, showValue drops the pending text and puts the field's
 * own text back.
 */
#include "platform/ui/DataComboBox.h"

#include "platform/ui/DataLink.h"
#include "platform/ui/Guard.h"

#include <QFocusEvent>
#include <QLineEdit>

#include <algorithm>

namespace platform {

DataComboBox::DataComboBox(QWidget *parent, Style style)
    : QComboBox(parent), m_link(new FieldLink(this)), m_style(style)
{
    // Must come before lineEdit() is asked for below: a combo has a line edit only while editable,
    // so a DropDownList box connects no typing handler.
    setEditable(style == Style::DropDown);
    connect(m_link, &FieldLink::valueChanged, this, [this] {
        if (m_link->showsFieldValue())
            showValue();
    });
    connect(this, &QComboBox::activated, this, guarded(this, [this](int) {
        // A choice is written at once.
        if (!m_link->beginTyping() || !m_link->writeTyped(currentText())) {
            showValue();
            return;
        }
        if (m_onChange)
            m_onChange(this);
    }));
    if (QLineEdit *line = lineEdit())
        connect(line, &QLineEdit::textEdited, this, guarded(this, [this](const QString &) {
            if (!m_link->beginTyping()) {
                showValue();
                return;
            }
            if (m_onChange)
                m_onChange(this);
        }));
    showValue();
}

void DataComboBox::setDataSource(DataSource *source)
{
    m_link->setDataSource(source);
}

void DataComboBox::setDataField(const QString &fieldName)
{
    m_link->setFieldName(fieldName);
}

QString DataComboBox::dataField() const
{
    return m_link->fieldName();
}

void DataComboBox::setSortedItems(const QStringList &items)
{
    QStringList sorted = items;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString &a, const QString &b) { return a.localeAwareCompare(b) < 0; });
    // Filling an empty combo can make its first item current, so showValue has to run last to
    // bring back the field's text.
    clear();
    addItems(sorted);
    showValue();
}

void DataComboBox::setDataReadOnly(bool on)
{
    m_link->setReadOnly(on);
    if (QLineEdit *line = lineEdit())
        line->setReadOnly(on);
}

void DataComboBox::showValue()
{
    m_link->dropTyped();
    const QString text = m_link->editText();
    // The match is whole and case-sensitive: with an item "Yes", a field holding "yes" gives -1,
    // which clears the choice in a DropDownList box.
    const int index = findText(text, Qt::MatchExactly);
    if (m_style == Style::DropDownList)
        setCurrentIndex(index); // a value outside the list shows as no choice
    else
        setEditText(text);
}

void DataComboBox::updateRecord()
{
    if (!m_link->writeTyped(currentText()))
        showValue();
}

void DataComboBox::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    // Another window becoming active is not leaving the box.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    runGuarded(this, [this] { updateRecord(); });
}

} // namespace platform
