#include "bulletin/model/EntradasDia.h"

#include "bulletin/model/SelecaoImpressao.h"
#include "platform/db/Query.h"

namespace bulletin {

namespace {

QStringList Origens()
{
    return {
        QStringLiteral("  FROM KOLTA_MAT.NOTA_ENTRADA NE"),
        QStringLiteral("     , KOLTA_PEC.ACERTO_NOTA_FISCAL ANF"),
        QStringLiteral("     , KOLTA_FIN.CIDADE CID"),
        QStringLiteral("     , KOLTA_PEC.ESPECIE_GADO ES"),
        QStringLiteral("     , KOLTA_PEC.GRUPO_ESPECIE GR"),
        QStringLiteral("     , KOLTA_PEC.ITEM_ESPECIE_NOTA IT"),
        QStringLiteral("     , KOLTA_PEC.ORDEM_COMPRA_GADO OC"),
        QStringLiteral("     , KOLTA_PEC.ACERTO AC"),
        QStringLiteral("     , KOLTA_PEC.ACERTO_LOTE AL"),
        QStringLiteral("     , KOLTA_PEC.LOTE_ABATE LTA"),
        QStringLiteral("     , KOLTA_PEC.LOTE_ABATE_PRECO LAP"),
        QStringLiteral("     , KOLTA_FIN.CEP"),
        QStringLiteral("     , KOLTA_PEC.PROPRIEDADE_RURAL PPD"),
    };
}

// Joins and filters of both statements; the state test is what tells them apart.
QStringList Condicoes(const QString &testeUF)
{
    return {
        QStringLiteral(" WHERE NE.SEQUENCIAL_NOTA_ENTRADA     = ANF.SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral("   AND ANF.ID_ACERTO                  = AC.ID_ACERTO"),
        QStringLiteral("   AND AC.ID_ORDEM_COMPRA_GADO        = OC.ID_ORDEM_COMPRA_GADO"),
        QStringLiteral("   AND LTA.ID_ORDEM_COMPRA_GADO       = OC.ID_ORDEM_COMPRA_GADO"),
        QStringLiteral("   AND AL.ID_ACERTO                   = AC.ID_ACERTO"),
        QStringLiteral("   AND AL.ID_LOTE_ABATE               = LTA.ID_LOTE_ABATE"),
        QStringLiteral("   AND NE.SEQUENCIAL_NOTA_ENTRADA     = IT.SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral("   AND IT.ID_ESPECIE_GADO             = ES.ID_ESPECIE_GADO"),
        QStringLiteral("   AND ES.ID_GRUPO_ESPECIE            = GR.ID_GRUPO_ESPECIE"),
        QStringLiteral("   AND LTA.ID_LOTE_ABATE              = LAP.ID_LOTE_ABATE"),
        QStringLiteral("   AND LAP.ID_ESPECIE_GADO_NOTA       = IT.ID_ESPECIE_GADO"),
        QStringLiteral("   AND NE.ID_PROPRIEDADE_RURAL        = PPD.ID_PROPRIEDADE_RURAL"),
        QStringLiteral("   AND PPD.CEP                        = CEP.CEP"),
        QStringLiteral("   AND CEP.CODIGO_CIDADE              = CID.ID_CIDADE"),
        QStringLiteral("   AND OC.TIPO_ABATE                  = :TIPO_ABATE"),
        QStringLiteral("   AND AC.CANCELADO  <> 1"),
        QStringLiteral("   AND ") + testeUF,
        QStringLiteral("   AND CAST(NE.DATA_EMISSAO AS DATE)  = :DATA"),
        QStringLiteral("   AND ((:P_GERAR_AGRUPADO_GRUPO_ESPECIE = 0) OR ((:P_GERAR_AGRUPADO_GRUPO_ESPECIE = 1) AND (GR.ID_GRUPO_ESPECIE = :ESPECIE)))"),
        QStringLiteral("   AND NE.COMPLEMENTO = 0"),
        QStringLiteral("   AND NE.TIPO IS NULL"),
        QStringLiteral("   AND OC.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
    };
}

} // namespace

QStringList SqlMesmaUF()
{
    QStringList linhas{
        QStringLiteral("SELECT /*PRG# 3287*/ * FROM ("),
        QStringLiteral("SELECT NE.SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral("     , GR.DESCRICAO GRUPO"),
        QStringLiteral("     , ES.DESCRICAO ESPECIE"),
        QStringLiteral("     , IT.QUANTIDADE"),
        QStringLiteral("     , IT.VALOR_UNITARIO"),
        QStringLiteral("     , IT.ALIQUOTA_ICMS"),
        QStringLiteral("     , IT.VALOR_TOTAL"),
        QStringLiteral("     , ((IT.VALOR_TOTAL * IT.ALIQUOTA_ICMS) / 100) VALOR_CREDITO"),
        QStringLiteral("     , SUM(IT.QUANTIDADE) OVER() TOTAL_ABATIDO"),
        QStringLiteral("     , SUM(LAP.PESO) PESO"),
    };
    linhas << Origens()
           << Condicoes(QStringLiteral("CID.UF                         = :UF"))
           << QStringLiteral(" GROUP BY NE.SEQUENCIAL_NOTA_ENTRADA, GR.DESCRICAO, ES.DESCRICAO, IT.QUANTIDADE,")
           << QStringLiteral("          IT.VALOR_UNITARIO, IT.ALIQUOTA_ICMS, IT.VALOR_TOTAL")
           << QStringLiteral(") MESMA_UF")
           // An invoice's lines in the grouping's order too, so a reprint is the same paper.
           << QStringLiteral("ORDER BY SEQUENCIAL_NOTA_ENTRADA, GRUPO, ESPECIE, QUANTIDADE, VALOR_UNITARIO,")
           << QStringLiteral("         ALIQUOTA_ICMS, VALOR_TOTAL");
    return linhas;
}

QStringList SqlOutrasUF()
{
    QStringList linhas{
        QStringLiteral("SELECT /*PRG# 3287*/ * FROM ("),
        QStringLiteral("SELECT NE.SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral("     , NE.NOTA_ENTRADA"),
        QStringLiteral("     , GR.DESCRICAO GRUPO"),
        QStringLiteral("     , ES.ID_ESPECIE_GADO"),
        QStringLiteral("     , ES.DESCRICAO ESPECIE"),
        QStringLiteral("     , IT.QUANTIDADE"),
        QStringLiteral("     , IT.ALIQUOTA_ICMS"),
        QStringLiteral("     , OC.ID_ORDEM_COMPRA_GADO"),
        QStringLiteral("     , ENT.REGIME_ESPECIAL"),
        QStringLiteral("     , IT.VALOR_TOTAL TOTAL_ITEM"),
        QStringLiteral("     , (IT.VALOR_TOTAL + AC.ICMS_ORIGEM) VALOR_TOTAL"),
        // A line without heads has no unit value; it must not fail the whole list.
        QStringLiteral("     , ((IT.VALOR_TOTAL + AC.ICMS_ORIGEM) / NULLIF(IT.QUANTIDADE, 0)) VALOR_UNITARIO"),
        QStringLiteral("     , ((IT.VALOR_TOTAL * IT.ALIQUOTA_ICMS) / 100) VALOR_CREDITO"),
        QStringLiteral("     , SUM(IT.QUANTIDADE) OVER() TOTAL_ABATIDO"),
        QStringLiteral("     , SUM(LAP.PESO) PESO"),
        QStringLiteral("     , PPD.ID_PROPRIEDADE_RURAL"),
        QStringLiteral("     , ENT.ID_ENTIDADE"),
    };
    linhas << Origens()
           << QStringLiteral("     , KOLTA_VEN.ENTIDADE ENT")
           << QStringLiteral("     , KOLTA_MAT.FORNECEDOR FORN")
           << Condicoes(QStringLiteral("CID.UF                         <> :UF"))
           << QStringLiteral("   AND NE.CODIGO_FORNECEDOR          = FORN.CODIGO_FORNECEDOR")
           << QStringLiteral("   AND FORN.ID_ENTIDADE              = ENT.ID_ENTIDADE")
           << QStringLiteral(" GROUP BY NE.SEQUENCIAL_NOTA_ENTRADA, NE.NOTA_ENTRADA, GR.DESCRICAO, ES.ID_ESPECIE_GADO,")
           << QStringLiteral("          ES.DESCRICAO, IT.QUANTIDADE, IT.VALOR_UNITARIO, IT.ALIQUOTA_ICMS,")
           << QStringLiteral("          OC.ID_ORDEM_COMPRA_GADO, ENT.REGIME_ESPECIAL, IT.VALOR_TOTAL, AC.ICMS_ORIGEM,")
           << QStringLiteral("          PPD.ID_PROPRIEDADE_RURAL, ENT.ID_ENTIDADE")
           << QStringLiteral(") OUTRAS_UF")
           << QStringLiteral("ORDER BY NOTA_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, GRUPO, ID_ESPECIE_GADO, ESPECIE, QUANTIDADE,")
           << QStringLiteral("         VALOR_UNITARIO, ALIQUOTA_ICMS, ID_ORDEM_COMPRA_GADO, REGIME_ESPECIAL, TOTAL_ITEM,")
           << QStringLiteral("         VALOR_TOTAL, ID_PROPRIEDADE_RURAL, ID_ENTIDADE");
    return linhas;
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
