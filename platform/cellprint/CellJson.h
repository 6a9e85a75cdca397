#pragma once

#include "platform/cellprint/CellPage.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace platform {

// A character job as JSON, one array per page and one object per write in the order
// the job made them:
//   {"pages": [[{"row": 3, "col": 70, "pitch": 10, "text": "001"}, ...], ...]}
// `col` is the 1-based default-pitch column where the write starts (fractional for a
// narrower pitch that does not start on a column); `pitch` is its characters per inch
// (17 for the printer's 17.14).
QByteArray cellJobJson(const std::vector<CellPage> &pages);

// Writes cellJobJson to a file; throws platform::Error when it cannot.
void saveCellJobJson(const std::vector<CellPage> &pages, const QString &fileName);

} // namespace platform
