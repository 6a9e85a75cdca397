#include "bulletin/model/Entradas.h"

#include "bulletin/model/SelecaoImpressao.h"
#include "platform/db/Query.h"

namespace bulletin {

QStringList SqlEntradas()
{
    // The day is tested on the order itself (not only inside the receipt test) so
    // that the day's orders are found by index.
    return {
        QStringLiteral("SELECT /*PRG# 3287*/"),
        QStringLiteral("       SUM(CASE WHEN CIDADE.UF IS NOT DISTINCT FROM :UF THEN ITEM_NOTA_FISCAL_PRODUTOR.QUANTIDADE ELSE 0 END) QTDE_DENTRO,"),
        QStringLiteral("       SUM(CASE WHEN CIDADE.UF IS NOT DISTINCT FROM :UF THEN 0 ELSE ITEM_NOTA_FISCAL_PRODUTOR.QUANTIDADE END) QTDE_FORA,"),
        QStringLiteral("       SUM(ITEM_NOTA_FISCAL_PRODUTOR.QUANTIDADE) QTDE_TOTAL"),
        QStringLiteral("  FROM KOLTA_FIN.CIDADE,"),
        QStringLiteral("       KOLTA_PEC.GRUPO_ESPECIE,"),
        QStringLiteral("       KOLTA_PEC.ESPECIE_GADO,"),
        QStringLiteral("       KOLTA_PEC.ITEM_NOTA_FISCAL_PRODUTOR,"),
        QStringLiteral("       KOLTA_PEC.NOTA_FISCAL_PRODUTOR,"),
        QStringLiteral("       KOLTA_PEC.ORDEM_COMPRA_GADO,"),
        QStringLiteral("       KOLTA_FIN.CEP,"),
        QStringLiteral("       KOLTA_PEC.PROPRIEDADE_RURAL"),
        QStringLiteral(" WHERE ORDEM_COMPRA_GADO.ID_ORDEM_COMPRA_GADO = NOTA_FISCAL_PRODUTOR.ID_ORDEM_COMPRA_GADO"),
        QStringLiteral("   AND ITEM_NOTA_FISCAL_PRODUTOR.ID_NOTA_FISCAL_PRODUTOR = NOTA_FISCAL_PRODUTOR.ID_NOTA_FISCAL_PRODUTOR"),
        QStringLiteral("   AND NOTA_FISCAL_PRODUTOR.ID_PROPRIEDADE_RURAL = PROPRIEDADE_RURAL.ID_PROPRIEDADE_RURAL"),
        QStringLiteral("   AND PROPRIEDADE_RURAL.CEP = CEP.CEP"),
        QStringLiteral("   AND CEP.CODIGO_CIDADE = CIDADE.ID_CIDADE"),
        QStringLiteral("   AND ESPECIE_GADO.ID_GRUPO_ESPECIE = GRUPO_ESPECIE.ID_GRUPO_ESPECIE"),
        QStringLiteral("   AND ITEM_NOTA_FISCAL_PRODUTOR.ID_ESPECIE_GADO = ESPECIE_GADO.ID_ESPECIE_GADO"),
        QStringLiteral("   AND ((:P_GERAR_AGRUPADO_GRUPO_ESPECIE = 0) OR((:P_GERAR_AGRUPADO_GRUPO_ESPECIE = 1) AND (ESPECIE_GADO.ID_GRUPO_ESPECIE = :GRUPO_ESPECIE)))"),
        QStringLiteral("   AND ORDEM_COMPRA_GADO.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        QStringLiteral("   AND ORDEM_COMPRA_GADO.TIPO_ABATE = :TIPO_ABATE"),
        QStringLiteral("   AND ORDEM_COMPRA_GADO.DATA_ABATE = :DATA"),
        QStringLiteral("   AND EXISTS (SELECT 1 FROM KOLTA_PEC.RECEBIMENTO_GADO RG WHERE RG.ID_ORDEM_COMPRA_GADO = ORDEM_COMPRA_GADO.ID_ORDEM_COMPRA_GADO AND ORDEM_COMPRA_GADO.DATA_ABATE = :DATA)"),
    };
}

void ParametrosEntradas(platform::Query &query, const SelecaoImpressao &selecao)
{
    query.paramByName(QStringLiteral("UF")).setAsString(selecao.empresa.asString(QStringLiteral("UF")));
    query.paramByName(QStringLiteral("DATA")).setAsDate(selecao.boletim.asDate(QStringLiteral("DATA")));
    query.paramByName(QStringLiteral("GRUPO_ESPECIE"))
        .setAsFloat(selecao.boletim.asFloat(QStringLiteral("ID_GRUPO_ESPECIE")));
    query.paramByName(QStringLiteral("CODIGO_EMPRESA"))
        .setAsFloat(selecao.empresa.asFloat(QStringLiteral("CODIGO_EMPRESA")));
    query.paramByName(QStringLiteral("P_GERAR_AGRUPADO_GRUPO_ESPECIE")).setAsFloat(selecao.agrupado);
    query.paramByName(QStringLiteral("TIPO_ABATE")).setAsString(selecao.tipoAbate());
}

} // namespace bulletin
