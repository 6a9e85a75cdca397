/*
 * Prints a bulletin's ICMS credit lines from a stored table, having the server fill that table
 * first if it holds none for the bulletin. The constructor does the work in a fixed order: fill,
 * open the query, load the layout, connect the two. gera() then draws the pages, and the summary
 * band's hook adds the bulletin's number and date, which come from the selection and not from the
 * query.
 */
#include "bulletin/print/DemonstrativoFormulario.h"

#include "bulletin/print/DescricaoArquivo.h"

#include "platform/core/Format.h"
#include "platform/db/Transaction.h"
#include "session/Consulta.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace; the layout lives in this
// static library.
static void carregaLayoutDemonstrativo()
{
    Q_INIT_RESOURCE(layouts_demonstrativo);
}

namespace bulletin {

// The window sum puts the same grand total on each row, so no second statement is needed for it.
// With no stored lines the outer join gives one row whose RD columns are null, and COALESCE turns
// that row's null sum into 0.
QStringList SqlForDemonstrativoCreditoICMS()
{
    // The line's key after the invoice number keeps a reprint in the same order. The
    // lines are an outer join: a day without other-state invoices still prints the
    // company, the annex and a zero total over an empty table.
    return {
        QStringLiteral("SELECT /*PRG# 3287*/ EM.RAZAO_SOCIAL,"),
        QStringLiteral("       CONCAT(EM.ENDERECO, ' ', EM.NUMERO) ENDERECO,"),
        QStringLiteral("       EM.CIDADE,"),
        QStringLiteral("       EM.CNAE,"),
        QStringLiteral("       EM.CGC,"),
        QStringLiteral("       EM.INSCRICAO_ESTADUAL,"),
        QStringLiteral("       TO_CHAR(BA.DATA, 'YYYY') ANO,"),
        QStringLiteral("       TO_CHAR(RD.DATA_ICMS, 'DD/MM') DATA_ICMS,"),
        QStringLiteral("       RD.ESPECIE_ICMS,"),
        QStringLiteral("       RD.SERIE_ICMS,"),
        QStringLiteral("       RD.DOCUMENTO_ICMS,"),
        QStringLiteral("       RD.CIDADE_ICMS,"),
        QStringLiteral("       RD.UF,"),
        QStringLiteral("       RD.BASE_CALCULO,"),
        QStringLiteral("       RD.ALIQUOTA_ICMS,"),
        QStringLiteral("       RD.ICMS_PAGO,"),
        QStringLiteral("       RD.NUMERO_NFE,"),
        QStringLiteral("       RD.SERIE,"),
        QStringLiteral("       RD.VALOR_OPERACAO,"),
        QStringLiteral("       RD.ICMS_INCIDENTE,"),
        QStringLiteral("       RD.CONTA_GRAFICA,"),
        QStringLiteral("       COALESCE(SUM(RD.CONTA_GRAFICA) OVER(), 0) TOTAL_CONTA_GRAFICA"),
        QStringLiteral("  FROM KOLTA_PEC.BOLETIM_ABATE BA"),
        QStringLiteral("  JOIN KOLTA_FIS.EMPRESA EM ON BA.CODIGO_EMPRESA = EM.CODIGO_EMPRESA"),
        QStringLiteral("  LEFT JOIN KOLTA_PEC.REL_DEMONSTRATIVO_ICMS RD ON RD.ID_BOLETIM_ABATE = BA.ID_BOLETIM_ABATE"),
        QStringLiteral(" WHERE BA.ID_BOLETIM_ABATE = :ID_BOLETIM_ABATE"),
        QStringLiteral(" ORDER BY RD.NUMERO_NFE, RD.ID_REL_DEMONSTRATIVO_ICMS"),
    };
}

void PreparaLinhasDemonstrativo(const SelecaoImpressao &selecao)
{
    // A probe for existence: it fetches a constant and at most one row, since just the emptiness
    // of the result matters.
    Consulta linhas({QStringLiteral(
        "SELECT /*PRG# 3287*/ 1 FROM KOLTA_PEC.REL_DEMONSTRATIVO_ICMS WHERE ID_BOLETIM_ABATE = :P_BOLETIM_ABATE LIMIT 1")});
    linhas.paramByName(QStringLiteral("P_BOLETIM_ABATE")).setAsFloat(selecao.idBoletim());
    linhas.open();
    if (!linhas.isEmpty())
        return;
    // The same object goes on to carry the procedure call, so the probe is closed before its text
    // is replaced, and the bulletin's key is bound again for the new statement.
    linhas.close();
    // The procedure commits inside its own call: refused inside a transaction still open.
    linhas.sql().setLines({QStringLiteral(
        "CALL /*PRG# 3287*/ PKG_BOLETIM_ABATE.RELATORIO_DEMONST_ICMS(:P_BOLETIM_ABATE, :P_DATA, "
        ":P_CODIGO_EMPRESA, :P_GRUPO_ESPECIE, :P_UF, :P_GERAR_AGRUPADO_GRUPO_ESPECIE, :TIPO_ABATE)")});
    linhas.paramByName(QStringLiteral("P_BOLETIM_ABATE")).setAsFloat(selecao.idBoletim());
    // The bulletin's date goes in as a date-time at the start of that day.
    linhas.paramByName(QStringLiteral("P_DATA"))
        .setAsDateTime(selecao.boletim.asDate(QStringLiteral("DATA")).startOfDay());
    // Company and state come from the bulletin's own company row, not from the session's current
    // company, which may be another.
    linhas.paramByName(QStringLiteral("P_CODIGO_EMPRESA"))
        .setAsFloat(selecao.empresa.asFloat(QStringLiteral("CODIGO_EMPRESA")));
    linhas.paramByName(QStringLiteral("P_GRUPO_ESPECIE"))
        .setAsFloat(selecao.boletim.asFloat(QStringLiteral("ID_GRUPO_ESPECIE")));
    linhas.paramByName(QStringLiteral("P_UF")).setAsString(selecao.empresa.asString(QStringLiteral("UF")));
    linhas.paramByName(QStringLiteral("P_GERAR_AGRUPADO_GRUPO_ESPECIE")).setAsFloat(selecao.agrupado);
    // The bulletin's own type, with null sent as "P"; the browser's choice of "0" for both does
    // not reach the procedure.
    linhas.paramByName(QStringLiteral("TIPO_ABATE")).setAsString(selecao.tipoAbate());
    platform::execCommitting(linhas);
}

// The argument has been moved from by the time the body runs, so the body reads m_selecao. The
// member also has to last until gera(), when the summary hook uses it.
DemonstrativoFormulario::DemonstrativoFormulario(SelecaoImpressao selecao) : m_selecao(std::move(selecao))
{
    carregaLayoutDemonstrativo();
    // Must come before the query is opened; a result opened earlier would not hold the lines the
    // server adds here.
    PreparaLinhasDemonstrativo(m_selecao);

    Q_For_DemonstrativoCreditoICMS.setDatabaseName(QStringLiteral("Data_Base"));
    Q_For_DemonstrativoCreditoICMS.sql().setLines(SqlForDemonstrativoCreditoICMS());
    Q_For_DemonstrativoCreditoICMS.close();
    Q_For_DemonstrativoCreditoICMS.paramByName(QStringLiteral("ID_BOLETIM_ABATE")).setAsFloat(m_selecao.idBoletim());
    Q_For_DemonstrativoCreditoICMS.open();

    ppReport2 = std::make_unique<platform::BandedReport>(
        platform::BandedReport::fromFile(QStringLiteral(":/bulletin/layouts/demonstrativo_icms.json")));
    ppReport2->setDocumentInfo(DescricaoArquivo(m_selecao, ppReport2->layout().title));
    // The query is a member declared before ppReport2, so it is destroyed after the report that
    // reads from it.
    ppReport2->setDataSource(QStringLiteral("BDE_DemonstrativoCreditoICMS"), Q_For_DemonstrativoCreditoICMS);
    ppReport2->setBeforePrint(QStringLiteral("ppSummaryBand4"), [this](platform::BandedReport &) {
        ppSummaryBand4BeforePrint();
    });
}

DemonstrativoFormulario::~DemonstrativoFormulario() = default;

std::shared_ptr<platform::RenderedReport> DemonstrativoFormulario::gera()
{
    return ppReport2->generate();
}

void DemonstrativoFormulario::ppSummaryBand4BeforePrint()
{
    // One date string serves both variables, so the two places on the page cannot differ.
    const QString data = platform::format::dateToStr(m_selecao.boletim.asDate(QStringLiteral("DATA")));
    ppReport2->variable(QStringLiteral("ppVariable208")).value = m_selecao.boletim.asString(QStringLiteral("NUMERO_ANO"));
    ppReport2->variable(QStringLiteral("ppVariable209")).value = data;
    ppReport2->variable(QStringLiteral("ppVariable10")).value = data;
}

} // namespace bulletin
