#pragma once

#include "bulletin/model/SelecaoImpressao.h"
#include "bulletin/print/LeituraFormularios.h"
#include "platform/report/BandedReport.h"

#include <QStringList>

#include <memory>

namespace bulletin {

// The official bulletin form on plain paper: the company, bulletin and own-state lines
// (Q_For_Empresa), the other-state lines (Q_For_OutraUF) and the herd movement, drawn by
// the banded engine in the company's layout. gera() yields the pages.
class BoletimFormulario {
public:
    // Reads what the form shows (see LeituraFormularios) for this bulletin alone.
    explicit BoletimFormulario(SelecaoImpressao selecao);
    // The form of bulletin `indice` of a reading made for several; it must outlive the form.
    BoletimFormulario(LeituraFormularios &lidos, size_t indice);
    ~BoletimFormulario();
    BoletimFormulario(const BoletimFormulario &) = delete;
    BoletimFormulario &operator=(const BoletimFormulario &) = delete;

    LayoutBoletim layout() const { return m_layout; }
    platform::BandedReport &relatorio() { return *m_relatorio; }
    std::shared_ptr<platform::RenderedReport> gera();

private:
    void monta();
    void MarcaLocalAbate();
    void ppTitleBand2BeforePrint();
    void ppDetailBand7BeforePrint();
    void MostraMovimentacao(const QStringList &variaveis);

    std::unique_ptr<LeituraFormularios> m_propria;
    LeituraFormularios &m_lidos;
    size_t m_indice = 0;
    LayoutBoletim m_layout = LayoutBoletim::Completo;
    double m_abatidos = 0;
    std::unique_ptr<platform::BandedReport> m_relatorio;
};

} // namespace bulletin
