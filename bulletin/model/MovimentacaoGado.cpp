#include "bulletin/model/MovimentacaoGado.h"

#include "bulletin/model/BoletimAnterior.h"
#include "bulletin/model/Entradas.h"
#include "bulletin/model/EntradasDia.h"
#include "bulletin/model/SelecaoImpressao.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "session/Consulta.h"

namespace bulletin {

namespace {

double numero(const platform::Query &q, const char *campo)
{
    return q.fieldByName(QLatin1String(campo)).asFloat();
}

} // namespace

void MovimentacaoGado::defineSaidas(double emPe, double saida1, double saida2)
{
    saidaEmPe = emPe;
    quantidadeSaida1 = saida1;
    quantidadeSaida2 = saida2;
    somaSaidas = saidaEmPe + qtdeAbatida + quantidadeSaida1 + quantidadeSaida2;
    saldoProximo = subtotalEntradas - somaSaidas;
}

namespace {

// The previous bulletin, the day's entries and, when asked, the heads slaughtered,
// in one statement: each part is its own statement, read as a derived table.
QStringList SqlMovimentacao(bool comAbatidos)
{
    QStringList linhas{
        QStringLiteral("SELECT /*PRG# 3287*/ ANT.NUMERO, ANT.NUMERO_ANO, ANT.SALDO_PROXIMO_BOLETIM,"),
        QStringLiteral("       ENT.QTDE_DENTRO, ENT.QTDE_FORA, ENT.QTDE_TOTAL%1")
            .arg(comAbatidos ? QStringLiteral(", AB.TOTAL_ABATIDO") : QString()),
        QStringLiteral("  FROM ("),
    };
    linhas << SqlEntradas() << QStringLiteral(") ENT") << QStringLiteral("  LEFT JOIN (") << SqlBoletimAnterior()
           << QStringLiteral(") ANT ON TRUE");
    if (comAbatidos)
        linhas << QStringLiteral(" CROSS JOIN (") << SqlAbatidos() << QStringLiteral(") AB");
    return linhas;
}

MovimentacaoGado LeMovimentacao(const SelecaoImpressao &selecao, const double *qtdeAbatida)
{
    Consulta q(SqlMovimentacao(!qtdeAbatida));
    ParametrosEntradas(q, selecao);
    ParametrosBoletimAnterior(q, selecao.idBoletim());
    if (!qtdeAbatida)
        ParametrosEntradasDia(q, selecao);
    q.open();

    MovimentacaoGado m;
    if (!q.fieldByName(QStringLiteral("NUMERO")).isNull()) {
        m.temAnterior = true;
        m.numeroAnterior = numero(q, "NUMERO");
        m.numeroAnoAnterior = q.fieldByName(QStringLiteral("NUMERO_ANO")).asString();
        m.saldoAnterior = numero(q, "SALDO_PROXIMO_BOLETIM");
        m.saldoAnteriorInformado = !q.fieldByName(QStringLiteral("SALDO_PROXIMO_BOLETIM")).isNull();
    }
    m.entradaMesmaUF = numero(q, "QTDE_DENTRO");
    m.entradaOutrasUF = numero(q, "QTDE_FORA");
    m.somaEntradas = numero(q, "QTDE_TOTAL");
    m.subtotalEntradas = m.saldoAnterior + m.somaEntradas;

    m.qtdeAbatida = qtdeAbatida ? *qtdeAbatida : numero(q, "TOTAL_ABATIDO");
    const platform::Record &b = selecao.boletim;
    m.defineSaidas(b.asFloat(QStringLiteral("QTDE_SAIDA_EMPE")), b.asFloat(QStringLiteral("QUANTIDADE_SAIDA1")),
                   b.asFloat(QStringLiteral("QUANTIDADE_SAIDA2")));
    return m;
}

} // namespace

MovimentacaoGado CalculaMovimentacao(const SelecaoImpressao &selecao, double qtdeAbatida)
{
    return LeMovimentacao(selecao, &qtdeAbatida);
}

MovimentacaoGado CalculaMovimentacao(const SelecaoImpressao &selecao)
{
    return LeMovimentacao(selecao, nullptr);
}

double QtdeAbatida(const SelecaoImpressao &selecao)
{
    Consulta abatidos(SqlAbatidos());
    ParametrosEntradasDia(abatidos, selecao);
    abatidos.open();
    return numero(abatidos, "TOTAL_ABATIDO");
}

double TotalAbatido(const platform::Query &linhasDia)
{
    if (linhasDia.isEmpty())
        return 0;
    return linhasDia.fieldByName(QStringLiteral("TOTAL_ABATIDO")).asFloat();
}

} // namespace bulletin
