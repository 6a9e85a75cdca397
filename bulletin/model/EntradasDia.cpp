#include "bulletin/model/EntradasDia.h"

#include "bulletin/model/SelecaoImpressao.h"
#include "platform/db/Query.h"

namespace bulletin {

namespace {

// The bulletin's lines as the server works them out, so every printout shows the
// same figures: one row per invoice line, already rounded. `localidade` is the SQL
// literal 'DE' (the company's state), 'FE' (other states) or NULL (both).
QString Linhas(const char *localidade)
{
    return QStringLiteral(
               "  FROM PKG_BOLETIM_ABATE.LINHAS_BOLETIM(CAST(:DATA AS DATE), CAST(:CODIGO_EMPRESA AS NUMERIC),"
               " CAST(:ESPECIE AS NUMERIC), CAST(:P_GERAR_AGRUPADO_GRUPO_ESPECIE AS NUMERIC),"
               " CAST(:TIPO_ABATE AS TEXT), CAST(:UF AS TEXT), %1) L")
        .arg(QLatin1String(localidade));
}

} // namespace

QStringList SqlMesmaUF()
{
    return {
        QStringLiteral("SELECT /*PRG# 3287*/ * FROM ("),
        QStringLiteral("SELECT L.SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral("     , L.DESCRICAO_GRUPO GRUPO"),
        QStringLiteral("     , L.DESCRICAO_ESPECIE ESPECIE"),
        QStringLiteral("     , L.QUANTIDADE"),
        QStringLiteral("     , L.VALOR_UNITARIO"),
        QStringLiteral("     , L.ALIQUOTA_ICMS"),
        QStringLiteral("     , L.VALOR_TRIBUTADO VALOR_TOTAL"),
        QStringLiteral("     , L.VALOR_CREDITO"),
        QStringLiteral("     , SUM(L.QUANTIDADE) OVER() TOTAL_ABATIDO"),
        QStringLiteral("     , L.PESO"),
        QStringLiteral("     , L.ID_ITEM_ESPECIE_NOTA"),
        QStringLiteral("     , L.ID_ORDEM_COMPRA_GADO"),
        Linhas("'DE'"),
        QStringLiteral(") MESMA_UF"),
        // An invoice's lines in a fixed order, so a reprint is the same paper.
        QStringLiteral("ORDER BY SEQUENCIAL_NOTA_ENTRADA, GRUPO, ESPECIE, ID_ITEM_ESPECIE_NOTA, ID_ORDEM_COMPRA_GADO"),
    };
}

QStringList SqlOutrasUF()
{
    // VALOR_TOTAL is the taxed value (the line's value plus the producers' ICMS) and
    // VALOR_CREDITO the credit, capped at the line's rate on that value.
    return {
        QStringLiteral("SELECT /*PRG# 3287*/ * FROM ("),
        QStringLiteral("SELECT L.SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral("     , L.NOTA_ENTRADA"),
        QStringLiteral("     , L.DESCRICAO_GRUPO GRUPO"),
        QStringLiteral("     , L.ID_ESPECIE_GADO"),
        QStringLiteral("     , L.DESCRICAO_ESPECIE ESPECIE"),
        QStringLiteral("     , L.QUANTIDADE"),
        QStringLiteral("     , L.ALIQUOTA_ICMS"),
        QStringLiteral("     , L.ID_ORDEM_COMPRA_GADO"),
        QStringLiteral("     , L.REGIME_ESPECIAL"),
        QStringLiteral("     , L.VALOR_ITEM TOTAL_ITEM"),
        QStringLiteral("     , L.VALOR_TRIBUTADO VALOR_TOTAL"),
        QStringLiteral("     , L.VALOR_UNITARIO"),
        QStringLiteral("     , L.VALOR_CREDITO"),
        QStringLiteral("     , SUM(L.QUANTIDADE) OVER() TOTAL_ABATIDO"),
        QStringLiteral("     , L.PESO"),
        QStringLiteral("     , L.ID_PROPRIEDADE_RURAL"),
        QStringLiteral("     , L.ID_ENTIDADE"),
        QStringLiteral("     , L.ID_ITEM_ESPECIE_NOTA"),
        Linhas("'FE'"),
        QStringLiteral(") OUTRAS_UF"),
        QStringLiteral("ORDER BY NOTA_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, GRUPO, ESPECIE, ID_ITEM_ESPECIE_NOTA,"),
        QStringLiteral("         ID_ORDEM_COMPRA_GADO"),
    };
}

QStringList SqlAbatidos()
{
    // A line is in one of the two lists when its farm's state compares with the
    // company's; only such lines count, as in both lists' TOTAL_ABATIDO.
    return {
        QStringLiteral("SELECT /*PRG# 3287*/ COALESCE(SUM(L.QUANTIDADE), 0) TOTAL_ABATIDO"),
        Linhas("NULL"),
        QStringLiteral(" WHERE (L.UF = CAST(:UF AS TEXT)) IS NOT NULL"),
    };
}

void ParametrosEntradasDia(platform::Query &query, const SelecaoImpressao &selecao)
{
    const platform::Record &b = selecao.boletim;
    const platform::Record &e = selecao.empresa;
    query.paramByName(QStringLiteral("TIPO_ABATE")).setAsString(selecao.tipoAbate());
    query.paramByName(QStringLiteral("UF")).setAsString(e.asString(QStringLiteral("UF")));
    query.paramByName(QStringLiteral("DATA")).setAsDate(b.asDate(QStringLiteral("DATA")));
    query.paramByName(QStringLiteral("P_GERAR_AGRUPADO_GRUPO_ESPECIE")).setAsFloat(selecao.agrupado);
    query.paramByName(QStringLiteral("ESPECIE")).setAsFloat(b.asFloat(QStringLiteral("ID_GRUPO_ESPECIE")));
    query.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(e.asFloat(QStringLiteral("CODIGO_EMPRESA")));
}

} // namespace bulletin
