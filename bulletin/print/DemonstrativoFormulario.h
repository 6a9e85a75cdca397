#pragma once

#include "bulletin/model/SelecaoImpressao.h"
#include "platform/db/Query.h"
#include "platform/report/BandedReport.h"

#include <QStringList>

#include <memory>

namespace bulletin {

// The ICMS credit demonstrative on plain paper (legal, landscape), drawn by the banded
// engine from the bulletin's stored lines (Q_For_DemonstrativoCreditoICMS). Building
// it makes sure the lines exist (the server fills them when the bulletin has none);
// lines that do not fit the table go on on a continuation page under the same
// heading, and the annex block follows the last of them. Statements run on
// Data_Base; a failing one raises its error.
class DemonstrativoFormulario {
public:
    explicit DemonstrativoFormulario(SelecaoImpressao selecao);
    ~DemonstrativoFormulario();
    DemonstrativoFormulario(const DemonstrativoFormulario &) = delete;
    DemonstrativoFormulario &operator=(const DemonstrativoFormulario &) = delete;

    platform::BandedReport &relatorio() { return *ppReport2; }
    std::shared_ptr<platform::RenderedReport> gera();

    platform::Query Q_For_DemonstrativoCreditoICMS;

private:
    void ppSummaryBand4BeforePrint();

    SelecaoImpressao m_selecao;
    std::unique_ptr<platform::BandedReport> ppReport2;
};

// Makes sure the bulletin has demonstrative lines: when it has none, the server fills
// them (and commits); lines that exist, corrected or not, are left as they are.
void PreparaLinhasDemonstrativo(const SelecaoImpressao &selecao);

QStringList SqlForDemonstrativoCreditoICMS();   // parameter ID_BOLETIM_ABATE

} // namespace bulletin
