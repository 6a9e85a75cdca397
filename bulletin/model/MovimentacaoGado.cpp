/*
 * Reads the herd movement of one or many bulletins in one statement and derives the balances in
 * memory. LeMovimentacoes joins the day's entries to the previous bulletins, fills one struct per
 * selection in the order given and finishes it with defineSaidas. The heads slaughtered come from
 * that same statement, or from the caller through defineAbatidos, or stay 0. Later changes to the
 * exits or the slaughter have to go through these two methods, or somaSaidas and saldoProximo no
 * longer match their parts.
 */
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

// Uses subtotalEntradas and qtdeAbatida as they stand, so both must be set before the call. With a
// subtotal of 100, 60 slaughtered, 5 left alive and exits of 2 and 1, D is 68 and E is 32. E may
// go below zero.
void MovimentacaoGado::defineSaidas(double emPe, double saida1, double saida2)
{
    saidaEmPe = emPe;
    quantidadeSaida1 = saida1;
    quantidadeSaida2 = saida2;
    somaSaidas = saidaEmPe + qtdeAbatida + quantidadeSaida1 + quantidadeSaida2;
    saldoProximo = subtotalEntradas - somaSaidas;
}

void MovimentacaoGado::defineAbatidos(double qtde)
{
    qtdeAbatida = qtde;
    // Passing the stored exits back in recomputes D and E by the one formula.
    defineSaidas(saidaEmPe, quantidadeSaida1, quantidadeSaida2);
}

namespace {

// The previous bulletins and the day's entries of a list of bulletins and, when asked,
// the heads slaughtered of the only one, in one statement: one row per bulletin in
// the list's order (ORDEM from 1); each part is its own statement, read as a derived
// table.
QStringList SqlMovimentacao(bool comAbatidos)
{
    QStringList linhas{
        QStringLiteral("SELECT /*PRG# 3287*/ ENT.ORDEM, ANT.ID_ANTERIOR, ANT.NUMERO, ANT.NUMERO_ANO,"),
        QStringLiteral("       ANT.SALDO_PROXIMO_BOLETIM, ENT.QTDE_DENTRO, ENT.QTDE_FORA, ENT.QTDE_TOTAL%1")
            .arg(comAbatidos ? QStringLiteral(", AB.TOTAL_ABATIDO") : QString()),
        QStringLiteral("  FROM ("),
    };
    // An inner join on ORDEM: a bulletin absent from either part gives no row at all.
    linhas << SqlEntradas() << QStringLiteral(") ENT") << QStringLiteral("  JOIN (") << SqlBoletimAnterior()
           << QStringLiteral(") ANT ON ANT.ORDEM = ENT.ORDEM");
    // The cross join sets the slaughter total beside each bulletin, which is right only while the
    // list holds a single one.
    if (comAbatidos)
        linhas << QStringLiteral(" CROSS JOIN (") << SqlAbatidos() << QStringLiteral(") AB");
    linhas << QStringLiteral(" ORDER BY ENT.ORDEM");
    return linhas;
}

// comAbatidos: with the heads slaughtered read too (a list of one bulletin).
std::vector<MovimentacaoGado> LeMovimentacoes(const std::vector<SelecaoImpressao> &selecoes, bool comAbatidos)
{
    std::vector<MovimentacaoGado> movimentacoes(selecoes.size());
    // With nothing selected no statement is run, and selecoes.front() below is not reached.
    if (selecoes.empty())
        return movimentacoes;
    Consulta q(SqlMovimentacao(comAbatidos));
    ParametrosEntradas(q, selecoes);
    std::vector<double> ids;
    for (const SelecaoImpressao &s : selecoes)
        ids.push_back(s.idBoletim());
    ParametrosBoletimAnterior(q, ids);
    if (comAbatidos)
        ParametrosEntradasDia(q, selecoes.front());
    q.open();

    for (q.first(); !q.eof(); q.next()) {
        // ORDEM counts from 1, so ORDEM 1 fills slot 0. An ORDEM outside the list makes at() throw
        // instead of writing past the end.
        MovimentacaoGado &m = movimentacoes.at(size_t(numero(q, "ORDEM")) - 1);
        // Without a previous bulletin the defaults stay: temAnterior false and an opening balance
        // of 0.
        if (!q.fieldByName(QStringLiteral("ID_ANTERIOR")).isNull()) {
            m.temAnterior = true;
            m.numeroAnterior = numero(q, "NUMERO");
            m.numeroAnoAnterior = q.fieldByName(QStringLiteral("NUMERO_ANO")).asString();
            m.saldoAnterior = numero(q, "SALDO_PROXIMO_BOLETIM");
            // A null balance enters the sums as 0; this flag keeps it distinct from a stored 0.
            m.saldoAnteriorInformado = !q.fieldByName(QStringLiteral("SALDO_PROXIMO_BOLETIM")).isNull();
        }
        m.entradaMesmaUF = numero(q, "QTDE_DENTRO");
        m.entradaOutrasUF = numero(q, "QTDE_FORA");
        m.somaEntradas = numero(q, "QTDE_TOTAL");
        if (comAbatidos)
            m.qtdeAbatida = numero(q, "TOTAL_ABATIDO");
    }
    // Runs over the selections, not the rows read, so a bulletin that got no row still has its
    // exits worked out. It comes after the reading because defineSaidas needs the entries and the
    // slaughter in place.
    for (size_t i = 0; i < selecoes.size(); ++i) {
        MovimentacaoGado &m = movimentacoes[i];
        m.subtotalEntradas = m.saldoAnterior + m.somaEntradas;
        const platform::Record &b = selecoes[i].boletim;
        m.defineSaidas(b.asFloat(QStringLiteral("QTDE_SAIDA_EMPE")), b.asFloat(QStringLiteral("QUANTIDADE_SAIDA1")),
                       b.asFloat(QStringLiteral("QUANTIDADE_SAIDA2")));
    }
    return movimentacoes;
}

} // namespace

MovimentacaoGado CalculaMovimentacao(const SelecaoImpressao &selecao, double qtdeAbatida)
{
    MovimentacaoGado m = LeMovimentacoes({selecao}, false).front();
    m.defineAbatidos(qtdeAbatida);
    return m;
}

MovimentacaoGado CalculaMovimentacao(const SelecaoImpressao &selecao)
{
    return LeMovimentacoes({selecao}, true).front();
}

std::vector<MovimentacaoGado> LeMovimentacoes(const std::vector<SelecaoImpressao> &selecoes)
{
    return LeMovimentacoes(selecoes, false);
}

double QtdeAbatida(const SelecaoImpressao &selecao)
{
    Consulta abatidos(SqlAbatidos());
    ParametrosEntradasDia(abatidos, selecao);
    abatidos.open();
    return numero(abatidos, "TOTAL_ABATIDO");
}

// Takes the figure from the current row and adds nothing up, so it relies on that row carrying the
// total of the whole list.
double TotalAbatido(const platform::Query &linhasDia)
{
    if (linhasDia.isEmpty())
        return 0;
    return linhasDia.fieldByName(QStringLiteral("TOTAL_ABATIDO")).asFloat();
}

} // namespace bulletin
