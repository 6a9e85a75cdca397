#pragma once

namespace platform {
class CellPrint;
}

namespace bulletin {

struct SelecaoImpressao;

// Rows of the pre-printed demonstrative: the year, the first line, the least row of
// the total and the last row a line may reach so that the total and the company block
// below it stay on the sheet (the block ends 9 rows under the total, on row 50 at most).
constexpr int LinhaAnoDemonstrativo = 3;
constexpr int PrimeiraLinhaDemonstrativo = 5;
constexpr int LinhaTotalDemonstrativo = 37;
constexpr int UltimaLinhaDemonstrativo = 40;

// Prints the selection's ICMS credit demonstrative as values only, at the rows and
// columns of the pre-printed form, on `RDprint2` (50 rows of 215 columns at 17 cpi),
// and closes the job. Lines that would pass row 40 go on a new sheet: the sheet
// being left gets the running total as "TOTAL OU TRANSPORTE" and its company block.
// A selection without a bulletin is refused before anything is written; a failing
// statement raises its error and leaves the job unclosed.
void ImprimeDemonstrativoTexto(const SelecaoImpressao &selecao, platform::CellPrint &RDprint2);

} // namespace bulletin
