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
    // The form layout of one bulletin: the banded engine's finished pages.
    std::function<std::shared_ptr<const platform::PageDocument>(const bulletin::SelecaoImpressao &)> formulario;
    // The text mode of one bulletin, written and closed on the job.
    std::function<void(const bulletin::SelecaoImpressao &, platform::CellPrint &)> texto;
};

const std::vector<DocumentoImpressao> &DocumentosImpressao();
