#pragma once

#include <QString>

namespace bulletin {

// A text cut where its field on a pre-printed form ends: before the column of the next
// field, leaving one blank (or, for the last field of a row, the first column past the
// sheet), so a long value never writes over its neighbour or off the sheet.
QString CampoPreImpresso(const QString &texto, int coluna, int proximaColuna);

} // namespace bulletin
