/*
 * Tests UTF-16 units one at a time and blanks the control ones in a copy, leaving the caller's
 * text untouched.
 */
#include "platform/core/PrintableText.h"

namespace platform {

bool isControlCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7f && u <= 0x9f) || u == 0x2028 || u == 0x2029;
}

QString printableText(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (isControlCharacter(c))
            c = u' ';
    return out;
}

} // namespace platform
