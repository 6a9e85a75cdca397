#pragma once

#include "bulletin/model/SelecaoImpressao.h"
#include "platform/cellprint/CellPrint.h"

#include <QString>

#include <vector>

// The pages of a character printout of the selection, run to its end without a
// preview; the job must be closed when the printout returns.
std::vector<platform::CellPage> PaginasTexto(void (*imprime)(const bulletin::SelecaoImpressao &, platform::CellPrint &),
                                             const bulletin::SelecaoImpressao &selecao);

// The text of the write that starts at a column (Imp, ImpF), or that a right-aligned
// write (ImpD) ends at; "" when there is none.
QString inicio(const platform::CellPage &p, int row, double col);
QString fim(const platform::CellPage &p, int row, double col);
