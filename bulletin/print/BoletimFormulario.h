#pragma once

#include "bulletin/model/SelecaoImpressao.h"
#include "platform/db/Query.h"
#include "platform/report/BandedReport.h"

#include <QStringList>

#include <memory>

namespace bulletin {

struct MovimentacaoGado;

// The two form layouts of the bulletin, chosen per company.
enum class LayoutBoletim { Completo = 1, Resumido = 2 };

// The official bulletin form on plain paper: the company, bulletin and own-state lines
// (Q_For_Empresa), the other-state lines (Q_For_OutraUF) and the herd movement, drawn by
// the banded engine in the company's layout. Building it prepares everything the form
// reads (the report lines through the server when the bulletin has none); gera() yields
// the pages. Statements run on Data_Base; a failing one raises its error.
class BoletimFormulario {
public:
    explicit BoletimFormulario(SelecaoImpressao selecao);
    ~BoletimFormulario();
    BoletimFormulario(const BoletimFormulario &) = delete;
    BoletimFormulario &operator=(const BoletimFormulario &) = delete;

    LayoutBoletim layout() const { return m_layout; }
    platform::BandedReport &relatorio() { return *m_relatorio; }
    std::shared_ptr<platform::RenderedReport> gera();

    platform::Query Q_For_Empresa;
    platform::Query Q_For_OutraUF;

private:
    void MarcaLocalAbate();
    void ppTitleBand2BeforePrint();
    void ppDetailBand7BeforePrint();
    void MostraMovimentacao(const QStringList &variaveis);

    SelecaoImpressao m_selecao;
    LayoutBoletim m_layout = LayoutBoletim::Completo;
    double m_abatidos = 0;
    std::unique_ptr<platform::BandedReport> m_relatorio;
};

// Makes sure the bulletin has report lines: when it has none, the server fills them
// (and commits); lines that exist, corrected or not, are left as they are.
void PreparaLinhasRelatorio(const SelecaoImpressao &selecao);

// The layout a company prints: PARAMETROS.PORTARIA_BOLETIM_ABATE null, 0 or absent
// gives the complete form, any other value the short one.
LayoutBoletim LayoutDaEmpresa(double codigoEmpresa);

// Parameter ID_BOLETIM_ABATE. With `certificados` each list ends with the
// certificates of its credit section (kind 1 under the own-state lines, kind 0 under
// the other-state ones: NUMERO_CERTIFICADO, UF_CERTIFICADO, VALOR_CREDITO), counted
// in TOTAL_VALOR_CREDITO.
QStringList SqlForEmpresa(bool certificados);
QStringList SqlForOutraUF(bool certificados);

} // namespace bulletin
