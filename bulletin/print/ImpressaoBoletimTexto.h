#pragma once

#include <QString>

namespace platform {
class CellPrint;
}

namespace bulletin {

struct SelecaoImpressao;

// Lines a block of a pre-printed sheet holds: rows 29-45 above, 53-69 below.
constexpr int LinhasPorBloco = 17;

// The letter after the bulletin number on sheet `folha` (from 1) of a printout that
// needs several: "A" ... "Z", then "AA", "AB", ...
QString LetraContinuacao(int folha);

// Prints the selection's bulletin as values only, at the rows and columns of the
// pre-printed form, on `RDprint1` (72 rows of 80 columns at 10 cpi): as many lettered
// sheets as the fuller block needs, then the herd-movement page; closes the job. A
// selection without a bulletin is refused before anything is written. A failing
// statement raises its error and leaves the job unclosed.
void ImprimeBoletimTexto(const SelecaoImpressao &selecao, platform::CellPrint &RDprint1);

} // namespace bulletin
