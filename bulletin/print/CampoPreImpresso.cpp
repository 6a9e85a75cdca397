/*
 * Turns two column numbers into a length, floored at zero because QString::left returns the whole
 * text for a negative one.
 */
#include "bulletin/print/CampoPreImpresso.h"

#include <algorithm>

namespace bulletin {

QString CampoPreImpresso(const QString &texto, int coluna, int proximaColuna)
{
    // Columns 8 and 61 leave 52 characters, 8 to 59, with 60 blank.
    return texto.left(std::max(0, proximaColuna - coluna - 1));
}

} // namespace bulletin
