#pragma once

#include "platform/cellprint/CellPage.h"

#include <QByteArray>
#include <QPageLayout>
#include <QPageSize>

#include <vector>

namespace platform {

// A character job as JSON: first what it counts in, taken from its first page (the
// printouts keep one format through a job), then one array per page and one object
// per write in the order the job made them:
//   {"pitch": 10, "rows": 72, "columns": 80, "lines_per_inch": 6,
//    "paper": {"size": "A4", "orientation": "portrait", "width_mm": 210, "height_mm": 297},
//    "pages": [[{"row": 3, "col": 70, "pitch": 10, "text": "001"}, ...], ...]}
// The top `pitch` is the default pitch, the unit of `col`; `rows` and `columns` are the
// page's size in rows and default-pitch columns; `paper` is what the PDF and the
// preview print on. `col` is the 1-based default-pitch column where a write starts
// (fractional for a narrower pitch that does not start on a column); a write's `pitch`
// is its characters per inch (17 for the printer's 17.14).
QByteArray cellJobJson(const std::vector<CellPage> &pages, const QPageSize &paper,
                       QPageLayout::Orientation orientation);

} // namespace platform
