#include "bulletin/model/DemonstrativoCreditoICMS.h"

#include "bulletin/model/SelecaoImpressao.h"
#include "platform/db/Query.h"
#include "session/Consulta.h"

namespace bulletin {

namespace {

QString L(const char *linha)
{
    return QString::fromUtf8(linha);
}

constexpr int LarguraDocumento = 13;

} // namespace

QStringList SqlDemonstrativoCreditoICMS()
{
    return {
        L("-- DEMONSTRATIVO <> UF"),
        L("SELECT DISTINCT /*PRG# 3287*/ * FROM("),
        L("SELECT NE.SEQUENCIAL_NOTA_ENTRADA"),
        L("     , NE.NOTA_ENTRADA NUMERO_NFE"),
        L("     , NE.SERIE"),
        L("     , NE.ALIQUOTA_ICMS"),
        L("     , NE.ID_PROPRIEDADE_RURAL"),
        L("     , NE.COMPLEMENTO"),
        L("     , OC.ID_ORDEM_COMPRA_GADO"),
        L("     , AC.ICMS_ORIGEM"),
        L("     , AC.DATA_ICMS"),
        L("     , AC.CIDADE_ICMS"),
        L("     , AC.ESPECIE_ICMS"),
        L("     , AC.DOCUMENTO_ICMS"),
        L("     , AC.SERIE_ICMS"),
        L("     , E.ID_ENTIDADE"),
        L("     , E.REGIME_ESPECIAL"),
        L("     , CAST(NULL AS VARCHAR) UF"),
        L("     , 0 BASE_CALCULO"),
        L("     , 0 ALIQUOTA"),
        L("     , 0 IMPOSTO_CREDITADO"),
        L("  FROM KOLTA_MAT.NOTA_ENTRADA NE"),
        L("  JOIN KOLTA_PEC.ACERTO_NOTA_FISCAL ANF ON NE.SEQUENCIAL_NOTA_ENTRADA = ANF.SEQUENCIAL_NOTA_ENTRADA"),
        L("  JOIN KOLTA_PEC.ACERTO AC ON ANF.ID_ACERTO = AC.ID_ACERTO"),
        L("  JOIN KOLTA_PEC.ORDEM_COMPRA_GADO OC ON AC.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO"),
        L("  JOIN KOLTA_PEC.ITEM_ESPECIE_NOTA IT ON NE.SEQUENCIAL_NOTA_ENTRADA = IT.SEQUENCIAL_NOTA_ENTRADA"),
        L("  JOIN KOLTA_PEC.ESPECIE_GADO ES ON IT.ID_ESPECIE_GADO = ES.ID_ESPECIE_GADO"),
        L("  JOIN KOLTA_PEC.GRUPO_ESPECIE GR ON ES.ID_GRUPO_ESPECIE = GR.ID_GRUPO_ESPECIE"),
        L("  JOIN KOLTA_PEC.ACERTO_LOTE AL ON AC.ID_ACERTO = AL.ID_ACERTO"),
        L("  JOIN KOLTA_PEC.LOTE_ABATE LTA ON AL.ID_LOTE_ABATE = LTA.ID_LOTE_ABATE"),
        L("                              AND LTA.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO"),
        L("  JOIN KOLTA_PEC.LOTE_ABATE_PRECO LAP ON LTA.ID_LOTE_ABATE = LAP.ID_LOTE_ABATE"),
        L("                                    AND LAP.ID_ESPECIE_GADO_NOTA = IT.ID_ESPECIE_GADO"),
        L("  JOIN KOLTA_PEC.PROPRIEDADE_RURAL PPD ON NE.ID_PROPRIEDADE_RURAL = PPD.ID_PROPRIEDADE_RURAL"),
        L("  JOIN KOLTA_FIN.CEP ON PPD.CEP = CEP.CEP"),
        L("  JOIN KOLTA_FIN.CIDADE CID ON CEP.CODIGO_CIDADE = CID.ID_CIDADE"),
        L("  JOIN KOLTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR"),
        L("  JOIN KOLTA_VEN.ENTIDADE E ON F.ID_ENTIDADE = E.ID_ENTIDADE"),
        L(" WHERE CAST(NE.DATA_EMISSAO AS DATE) = :DATA"),
        L("   AND OC.TIPO_ABATE = :TIPO_ABATE"),
        L("   AND ((:P_GERAR_AGRUPADO_GRUPO_ESPECIE = 0) OR ((:P_GERAR_AGRUPADO_GRUPO_ESPECIE = 1) AND (GR.ID_GRUPO_ESPECIE = :ESPECIE)))"),
        L("   AND NE.COMPLEMENTO = 0"),
        L("   AND AC.CANCELADO <> 1"),
        L("   AND CID.UF <> :UF"),
        L("   AND NE.TIPO IS NULL"),
        L("   AND OC.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        L("UNION ALL"),
        L("SELECT NE.SEQUENCIAL_NOTA_ENTRADA"),
        L("     , NE.NOTA_ENTRADA NUMERO_NFE"),
        L("     , NE.SERIE"),
        L("     , NE.ALIQUOTA_ICMS"),
        L("     , NE.ID_PROPRIEDADE_RURAL"),
        L("     , NE.COMPLEMENTO"),
        L("     , 0 ID_ORDEM_COMPRA_GADO"),
        L("     , 0 ICMS_ORIGEM"),
        L("     , CAST(NULL AS DATE) DATA_ICMS"),
        L("     , CID.DESCRICAO CIDADE_ICMS"),
        L("     , CAST(NULL AS VARCHAR) ESPECIE_ICMS"),
        L("     , CAST(NULL AS TEXT) DOCUMENTO_ICMS"),
        L("     , CAST(NULL AS VARCHAR) SERIE_ICMS"),
        L("     , ENT.ID_ENTIDADE"),
        L("     , ENT.REGIME_ESPECIAL"),
        L("     , CID.UF"),
        L("     , T.BASE_CALCULO"),
        L("     , T.ALIQUOTA"),
        L("     , T.IMPOSTO_CREDITADO"),
        L("  FROM KOLTA_MAT.NOTA_ENTRADA NE"),
        L("     , KOLTA_FIN.CIDADE CID"),
        L("     , KOLTA_FIN.CEP"),
        L("     , KOLTA_PEC.PROPRIEDADE_RURAL PPD"),
        L("     , KOLTA_VEN.ENTIDADE ENT"),
        L("     , KOLTA_MAT.FORNECEDOR FORN"),
        L("     , KOLTA_MAT.TRIBUTACAO_ENTRADA T"),
        L(" WHERE NE.CODIGO_FORNECEDOR = FORN.CODIGO_FORNECEDOR"),
        L("   AND FORN.ID_ENTIDADE = ENT.ID_ENTIDADE"),
        L("   AND NE.ID_PROPRIEDADE_RURAL = PPD.ID_PROPRIEDADE_RURAL"),
        L("   AND PPD.CEP = CEP.CEP"),
        L("   AND CEP.CODIGO_CIDADE = CID.ID_CIDADE"),
        L("   AND NE.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA"),
        L("   AND CID.UF <> :UF"),
        L("   AND CAST(NE.DATA_EMISSAO AS DATE) = :DATA"),
        L("   AND NE.COMPLEMENTO = 1"),
        L("   AND T.CODIGO_TIPO_IMPOSTO = 1"),
        L("   AND NE.TIPO IS NULL"),
        L("   AND NE.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        L(") DEMONSTRATIVO ORDER BY NUMERO_NFE, SEQUENCIAL_NOTA_ENTRADA, COMPLEMENTO"),
    };
}

void ParametrosDemonstrativo(platform::Query &q, const SelecaoImpressao &selecao)
{
    q.paramByName(QStringLiteral("UF")).setAsString(selecao.empresa.asString(QStringLiteral("UF")));
    q.paramByName(QStringLiteral("DATA")).setAsDate(selecao.boletim.asDate(QStringLiteral("DATA")));
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(selecao.empresa.asFloat(QStringLiteral("CODIGO_EMPRESA")));
    q.paramByName(QStringLiteral("ESPECIE")).setAsFloat(selecao.boletim.asFloat(QStringLiteral("ID_GRUPO_ESPECIE")));
    q.paramByName(QStringLiteral("P_GERAR_AGRUPADO_GRUPO_ESPECIE")).setAsFloat(selecao.agrupado);
    q.paramByName(QStringLiteral("TIPO_ABATE")).setAsString(selecao.tipoAbate());
}

QStringList SqlValorNFPs()
{
    return {
        L("SELECT /*PRG# 3287*/ SUM(ACE.VALOR_BRUTO) TOTAL"),
        L("  FROM KOLTA_PEC.ACERTO ACE"),
        L("     , KOLTA_PEC.ACERTO_NOTA_FISCAL ANF"),
        L(" WHERE ANF.ID_ACERTO = ACE.ID_ACERTO"),
        L("   AND ANF.SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
    };
}

QStringList SqlContaBoletins()
{
    return {
        L(" SELECT /*PRG# 3287*/ COUNT(1) contador"),
        L("   FROM KOLTA_PEC.BOLETIM_ABATE B "),
        L("      , KOLTA_PEC.GRUPO_ESPECIE GE "),
        L("  WHERE B.ID_GRUPO_ESPECIE = GE.ID_GRUPO_ESPECIE "),
        L("    AND B.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL "),
        L("    AND B.CODIGO_EMPRESA = :EMPRESA "),
    };
}

int ContaBoletinsDia(const SelecaoImpressao &selecao)
{
    Consulta q(SqlContaBoletins());
    // The bulletin's own day: the figures of a bulletin must not depend on the range
    // the browser happens to show.
    const QDate dia = selecao.boletim.asDate(QStringLiteral("DATA"));
    q.paramByName(QStringLiteral("DATA_INICIAL")).setAsDate(dia);
    q.paramByName(QStringLiteral("DATA_FINAL")).setAsDate(dia);
    q.paramByName(QStringLiteral("EMPRESA")).setAsFloat(selecao.empresa.asFloat(QStringLiteral("CODIGO_EMPRESA")));
    q.open();
    return int(q.fieldByName(QStringLiteral("contador")).asFloat());
}

bool BoletimBubalinos(const SelecaoImpressao &selecao)
{
    return selecao.boletim.asString(QStringLiteral("DESCRICAO_GRUPO_ESPECIE")) == QLatin1String("BUBALINOS");
}

QStringList QuebraDocumento(const QString &texto)
{
    QStringList pedacos;
    qsizetype inicio = 0;
    while (texto.size() - inicio > LarguraDocumento) {
        const QString janela = texto.mid(inicio, LarguraDocumento);
        qsizetype corte = LarguraDocumento;
        if (janela.at(LarguraDocumento - 1) == u' ') {
            corte = LarguraDocumento - 1;   // goes on at that space
        } else {
            // The word holding the 13th character starts after the last space before it.
            const qsizetype espaco = janela.lastIndexOf(u' ', LarguraDocumento - 2);
            if (espaco >= 0)
                corte = espaco + 1;
        }
        pedacos << janela.left(corte).trimmed();
        inicio += corte;
    }
    pedacos << texto.mid(inicio);
    return pedacos;
}

} // namespace bulletin
