#pragma once

#include <QString>
#include <QStringList>

// One line of the tool's tab-separated listings. A field's tab, line feed, carriage
// return and backslash are written "\t", "\n", "\r" and "\\", so a line is always one
// row and a tab always ends a field; any other control character becomes a space, as
// in every text from data that reaches a terminal.
QString LinhaTsv(const QStringList &campos);
