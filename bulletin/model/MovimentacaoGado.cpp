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

MovimentacaoGado CalculaMovimentacao(const SelecaoImpressao &selecao, double qtdeAbatida)
{
    MovimentacaoGado m;

    Consulta anterior(SqlBoletimAnterior());
    ParametrosBoletimAnterior(anterior, selecao.idBoletim());
    anterior.open();
    if (!anterior.isEmpty()) {
        m.temAnterior = true;
        m.numeroAnterior = numero(anterior, "NUMERO");
        m.numeroAnoAnterior = anterior.fieldByName(QStringLiteral("NUMERO_ANO")).asString();
        m.saldoAnterior = numero(anterior, "SALDO_PROXIMO_BOLETIM");
        m.saldoAnteriorInformado = !anterior.fieldByName(QStringLiteral("SALDO_PROXIMO_BOLETIM")).isNull();
    }

    Consulta entradas(SqlEntradas());
    ParametrosEntradas(entradas, selecao);
    entradas.open();
    m.entradaMesmaUF = numero(entradas, "QTDE_DENTRO");
    m.entradaOutrasUF = numero(entradas, "QTDE_FORA");
    m.somaEntradas = numero(entradas, "QTDE_TOTAL");
    m.subtotalEntradas = m.saldoAnterior + m.somaEntradas;

    m.qtdeAbatida = qtdeAbatida;
    const platform::Record &b = selecao.boletim;
    m.defineSaidas(b.asFloat(QStringLiteral("QTDE_SAIDA_EMPE")), b.asFloat(QStringLiteral("QUANTIDADE_SAIDA1")),
                   b.asFloat(QStringLiteral("QUANTIDADE_SAIDA2")));
    return m;
}

double QtdeAbatida(const SelecaoImpressao &selecao)
{
    double total = 0;
    for (const QStringList &linhas : {SqlMesmaUF(), SqlOutrasUF()}) {
        Consulta dia(linhas);
        ParametrosEntradasDia(dia, selecao);
        dia.open();
        total += TotalAbatido(dia);
    }
    return total;
}

double TotalAbatido(const platform::Query &linhasDia)
{
    if (linhasDia.isEmpty())
        return 0;
    return linhasDia.fieldByName(QStringLiteral("TOTAL_ABATIDO")).asFloat();
}

} // namespace bulletin
