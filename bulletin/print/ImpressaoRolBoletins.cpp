/*
 * Builds the register of a period as a banded report: it opens the query, totals it, loads the
 * layout from the resources and fills the captions and total variables. The same Q_Rol then feeds
 * the detail lines, and a callback run before each of them decides whether its mark shows. All of
 * this happens in the constructor, so the report is ready to generate once the object exists.
 */
#include "bulletin/print/ImpressaoRolBoletins.h"

#include "platform/core/Format.h"
#include "platform/page/DocumentInfo.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace; the layout lives in this
// static library.
static void carregaLayoutRol()
{
    Q_INIT_RESOURCE(layouts_rol);
}

namespace bulletin {

namespace {

// Any value other than P or T, an empty one included, reads as both kinds.
QString descricaoTipo(const QString &tipo)
{
    if (tipo == QLatin1String("P"))
        return QStringLiteral("Abate próprio");
    if (tipo == QLatin1String("T"))
        return QStringLiteral("Abate para terceiros");
    return QStringLiteral("Abate próprio e para terceiros");
}

} // namespace

ImpressaoRolBoletins::ImpressaoRolBoletins(const FiltroRol &filtro, const QString &razaoEmpresa)
{
    carregaLayoutRol();
    AbreRolBoletins(Q_Rol, filtro);
    // Needs the register already open; the totals come from the same rows the report prints.
    const TotaisRol totais = TotalizaRol(Q_Rol);

    m_relatorio = std::make_unique<platform::BandedReport>(
        platform::BandedReport::fromFile(QStringLiteral(":/bulletin/layouts/rol_boletins.json")));
    // Q_Rol is declared before m_relatorio, so the report is destroyed first and its data source
    // outlasts it.
    m_relatorio->setDataSource(QStringLiteral("Rol"), Q_Rol);
    m_relatorio->label(QStringLiteral("EMPRESA")).caption = razaoEmpresa;
    m_relatorio->label(QStringLiteral("PERIODO")).caption =
        QStringLiteral("Período: %1 a %2")
            .arg(platform::format::dateToStr(filtro.dataInicial),
                 platform::format::dateToStr(filtro.dataFinal));
    m_relatorio->label(QStringLiteral("FILTRO")).caption = descricaoTipo(filtro.tipoAbate);
    // The file names its company and period, as a bulletin's names its bulletin.
    platform::DocumentInfo info;
    info.author = razaoEmpresa;
    // Reads the PERIODO caption back, so that label must be filled before this.
    info.subject = QStringLiteral("%1 — %2 — %3")
                       .arg(m_relatorio->layout().title, m_relatorio->label(QStringLiteral("PERIODO")).caption,
                            descricaoTipo(filtro.tipoAbate));
    m_relatorio->setDocumentInfo(info);

    // The count has no column of its own: it goes with the totals' caption.
    m_relatorio->label(QStringLiteral("TOTAIS")).caption =
        QStringLiteral("Totais do período: %1 boletins").arg(totais.boletins);
    const std::pair<const char *, double> figuras[] = {
        {"TOTAL_ENTRADA_MESMA_UF", totais.entradaMesmaUF},
        {"TOTAL_ENTRADA_OUTRAS_UF", totais.entradaOutrasUF},
        {"TOTAL_SOMA_ENTRADAS", totais.somaEntradas},
        {"TOTAL_QTDE_ABATIDA", totais.qtdeAbatida},
        {"TOTAL_SAIDA_EMPE", totais.saidaEmPe},
        {"TOTAL_SAIDA1", totais.quantidadeSaida1},
        {"TOTAL_SAIDA2", totais.quantidadeSaida2},
        {"TOTAL_SOMA_SAIDAS", totais.somaSaidas},
    };
    // The names must match the variables of the layout file.
    for (const auto &[nome, valor] : figuras)
        m_relatorio->variable(QLatin1String(nome)).value = valor;
    m_relatorio->label(QStringLiteral("MARCADOS")).caption =
        totais.marcados == 0 ? QStringLiteral("Nenhum boletim com saldo a corrigir.")
                             : QStringLiteral("Boletins com saldo a corrigir: %1.").arg(totais.marcados);
    // The callback keeps this object's address, which a copy would not update; copying is deleted.
    m_relatorio->setBeforePrint(QStringLiteral("ppDetailBand1"),
                                [this](platform::BandedReport &) { ppDetailBand1BeforePrint(); });
}

void ImpressaoRolBoletins::ppDetailBand1BeforePrint()
{
    // Judges the row Q_Rol stands on, the one about to be printed.
    m_relatorio->item(QStringLiteral("MARCA")).visible = LinhaMarcada(Q_Rol);
}

} // namespace bulletin
