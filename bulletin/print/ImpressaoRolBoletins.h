#pragma once

#include "bulletin/model/RolBoletins.h"
#include "platform/db/Query.h"
#include "platform/report/BandedReport.h"

#include <memory>

namespace bulletin {

// The register of a period on the banded engine: landscape, one line per
// bulletin with its herd movement, flagged lines shaded, the period's totals at
// the end. Building it opens the register (Q_Rol) on Data_Base; a failing
// statement raises its error.
class ImpressaoRolBoletins {
public:
    ImpressaoRolBoletins(const FiltroRol &filtro, const QString &razaoEmpresa);
    ImpressaoRolBoletins(const ImpressaoRolBoletins &) = delete;
    ImpressaoRolBoletins &operator=(const ImpressaoRolBoletins &) = delete;

    platform::BandedReport &relatorio() { return *m_relatorio; }
    std::shared_ptr<platform::RenderedReport> gera() { return m_relatorio->generate(); }

    platform::Query Q_Rol;

private:
    void ppDetailBand1BeforePrint();

    std::unique_ptr<platform::BandedReport> m_relatorio;
};

} // namespace bulletin
