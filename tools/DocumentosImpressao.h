#pragma once

#include "bulletin/model/SelecaoImpressao.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace platform {
class CellPrint;
class PageDocument;
} // namespace platform

// A printout the tool offers (--documento): its units for both modes, the same ones
// the browser's print commands run.
struct DocumentoImpressao {
    QString nome;
    QString titulo; // title of the job and the PDF
    // The form layouts of the bulletins, one document each: the banded engine's
    // finished pages. `progresso` is told each bulletin's index as its form is made.
    std::function<std::vector<std::shared_ptr<const platform::PageDocument>>(
        const std::vector<bulletin::SelecaoImpressao> &, const std::function<void(size_t)> &progresso)>
        formularios;
    // The text mode of one bulletin, written and closed on the job.
    std::function<void(const bulletin::SelecaoImpressao &, platform::CellPrint &)> texto;
};

const std::vector<DocumentoImpressao> &DocumentosImpressao();
