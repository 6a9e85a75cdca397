#pragma once

#include "bulletin/model/SelecaoImpressao.h"
#include "platform/page/DocumentInfo.h"

#include <QString>

namespace bulletin {

// A bulletin as archives and outlines name it: "003/2026 — 01/12/2026 — BOVINOS".
QString IdentificacaoBoletim(const SelecaoImpressao &selecao);

// What the file of a bulletin's printout says of itself: the company as its author and
// the printout (documento, e.g. "Boletim de Abate") of that bulletin as its subject.
platform::DocumentInfo DescricaoArquivo(const SelecaoImpressao &selecao, const QString &documento);

} // namespace bulletin
