#pragma once

#include "platform/cellprint/CellPage.h"

#include <QByteArray>

#include <vector>

namespace platform {

// ESC/P byte stream of a job: ESC @, ESC 2 (1/6 inch lines); on every row its writes
// left to right, each placed with ESC $ (1/60 inch) in its pitch and style; CR LF after
// every row up to the page's last used row; a form feed after every page.
QByteArray encodeEscp(const std::vector<CellPage> &pages, CellAccents accents);

// A text as a matrix printer in its default character table receives it.
QByteArray escpText(const QString &text, CellAccents accents);

} // namespace platform
