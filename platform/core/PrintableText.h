#pragma once

#include <QString>

namespace platform {

// True for the characters that move a printer's head or a terminal's cursor instead of
// printing: C0 and C1 controls, DEL, and the Unicode line and paragraph separators.
bool isControlCharacter(QChar c);

// The text with every control character replaced by a space, one for one, so columns
// counted on the text stay where they were. Text from data passes through this before it
// reaches a printer job, a text file or a terminal.
QString printableText(const QString &text);

} // namespace platform
