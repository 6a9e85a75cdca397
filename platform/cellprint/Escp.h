#pragma once

#include "platform/cellprint/CellPage.h"

#include <QByteArray>

#include <vector>

namespace platform {

// ESC/P byte stream of a job: escpJobStart; on every row its writes left to right, each
// placed with ESC $ (1/60 inch) and preceded by its own pitch command and style; CR LF
// after every row up to the page's last used row; a form feed after every page; ESC C
// again before a page whose row count differs from the page before.
QByteArray encodeEscp(const std::vector<CellPage> &pages, CellAccents accents);

// What a job sets before its first write, whatever the printer's panel says: ESC @,
// the USA character set (ESC R 0), 1/6 inch lines (ESC 2), the page length of the
// first page in lines (ESC C) and its default pitch.
QByteArray escpJobStart(const CellPage &firstPage);

// A text as a matrix printer in its USA character set receives it; a control
// character becomes a space.
QByteArray escpText(const QString &text, CellAccents accents);

} // namespace platform
