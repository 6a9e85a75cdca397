#pragma once

#include "bulletin/model/MovimentacaoGado.h"
#include "bulletin/model/SelecaoImpressao.h"
#include "platform/report/RowSource.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace bulletin {

// The two form layouts of the bulletin, chosen per company.
enum class LayoutBoletim { Completo = 1, Resumido = 2 };

// What the bulletin forms of a list of bulletins read from the server, read for all of
// them at once, so printing a month costs a few statements and not a few per bulletin:
// the report lines (filled through the server for a bulletin that has none), each
// company's layout, the own-state lines (Q_For_Empresa), the other-state lines
// (Q_For_OutraUF) and the herd movement. Statements run on Data_Base; a failing one
// raises its error.
class LeituraFormularios {
public:
    explicit LeituraFormularios(std::vector<SelecaoImpressao> selecoes);
    ~LeituraFormularios();
    LeituraFormularios(const LeituraFormularios &) = delete;
    LeituraFormularios &operator=(const LeituraFormularios &) = delete;

    size_t size() const { return m_boletins.size(); }
    const SelecaoImpressao &selecao(size_t i) const { return m_boletins.at(i).selecao; }
    LayoutBoletim layout(size_t i) const { return m_boletins.at(i).layout; }
    // The rows of Q_For_Empresa and Q_For_OutraUF of bulletin i.
    platform::RowSource &linhasEmpresa(size_t i) { return *m_boletins.at(i).empresa; }
    platform::RowSource &linhasOutraUF(size_t i) { return *m_boletins.at(i).outraUF; }
    // Its movement with nothing slaughtered yet (MovimentacaoGado::defineAbatidos).
    const MovimentacaoGado &movimentacao(size_t i) const { return m_boletins.at(i).movimentacao; }

private:
    struct Boletim {
        SelecaoImpressao selecao;
        LayoutBoletim layout = LayoutBoletim::Completo;
        std::unique_ptr<platform::TableRowSource> empresa;
        std::unique_ptr<platform::TableRowSource> outraUF;
        MovimentacaoGado movimentacao;
    };
    void leLinhas(const QStringList &sql, const std::vector<size_t> &quais,
                  std::unique_ptr<platform::TableRowSource> Boletim::*destino);

    std::vector<Boletim> m_boletins;
};

// Makes sure each bulletin has report lines: the server fills them (and commits) for
// one that has none; lines that exist, corrected or not, are left as they are.
void PreparaLinhasRelatorio(const std::vector<SelecaoImpressao> &selecoes);

// The layout a company prints: PARAMETROS.PORTARIA_BOLETIM_ABATE null, 0 or absent
// gives the complete form, any other value the short one.
LayoutBoletim LayoutDaEmpresa(double codigoEmpresa);

// The lines of the listed bulletins (parameter IDS), in bulletin order; the totals
// (TOTAL_*) are each bulletin's own. With `certificados` each bulletin's list ends
// with the certificates of its credit section (kind 1 under the own-state lines, kind
// 0 under the other-state ones: NUMERO_CERTIFICADO, UF_CERTIFICADO, VALOR_CREDITO),
// counted in TOTAL_VALOR_CREDITO.
QStringList SqlForEmpresa(bool certificados);
QStringList SqlForOutraUF(bool certificados);

} // namespace bulletin
