/*
 * A line edit whose masked text is the only store of its date: reading parses the text, and
 * writing formats the date into it.
 */
#include "platform/ui/DateEdit.h"

namespace platform {

namespace {
const QString formato = QStringLiteral("dd/MM/yyyy");
}

DateEdit::DateEdit(QWidget *parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99/99/9999;_"));
    connect(this, &QLineEdit::textChanged, this, &DateEdit::dateChanged);
}

QDate DateEdit::date() const
{
    // Text with blanks left in the mask does not parse and gives a null date.
    return QDate::fromString(text(), formato);
}

void DateEdit::setDate(QDate date)
{
    setText(date.isValid() ? date.toString(formato) : QString());
}

} // namespace platform
