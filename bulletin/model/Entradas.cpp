#include "bulletin/model/Entradas.h"

#include "bulletin/model/ListaSql.h"
#include "bulletin/model/SelecaoImpressao.h"
#include "platform/db/Query.h"

namespace bulletin {

QStringList SqlEntradas()
{
    // The day is tested on the order itself (not only inside the receipt test) so
    // that the day's orders are found by index.
    // One row per bulletin of the lists, each summed on its own.
    return {
        QStringLiteral("SELECT /*PRG# 3287*/ S.ORDEM, E.QTDE_DENTRO, E.QTDE_FORA, E.QTDE_TOTAL"),
        QStringLiteral("  FROM UNNEST(CAST(:DATAS AS DATE[]), CAST(:GRUPOS AS NUMERIC[]), CAST(:AGRUPADOS AS NUMERIC[]),"),
        QStringLiteral("              CAST(:EMPRESAS AS NUMERIC[]), CAST(:TIPOS AS TEXT[]), CAST(:UFS AS TEXT[]))"),
        QStringLiteral("       WITH ORDINALITY S(DATA, GRUPO_ESPECIE, AGRUPADO, CODIGO_EMPRESA, TIPO_ABATE, UF, ORDEM)"),
        QStringLiteral(" CROSS JOIN LATERAL ("),
        QStringLiteral("SELECT SUM(CASE WHEN CIDADE.UF IS NOT DISTINCT FROM S.UF THEN ITEM_NOTA_FISCAL_PRODUTOR.QUANTIDADE ELSE 0 END) QTDE_DENTRO,"),
        QStringLiteral("       SUM(CASE WHEN CIDADE.UF IS NOT DISTINCT FROM S.UF THEN 0 ELSE ITEM_NOTA_FISCAL_PRODUTOR.QUANTIDADE END) QTDE_FORA,"),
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
        QStringLiteral("   AND ((S.AGRUPADO = 0) OR((S.AGRUPADO = 1) AND (ESPECIE_GADO.ID_GRUPO_ESPECIE = S.GRUPO_ESPECIE)))"),
        QStringLiteral("   AND ORDEM_COMPRA_GADO.CODIGO_EMPRESA = S.CODIGO_EMPRESA"),
        QStringLiteral("   AND ORDEM_COMPRA_GADO.TIPO_ABATE = S.TIPO_ABATE"),
        QStringLiteral("   AND ORDEM_COMPRA_GADO.DATA_ABATE = S.DATA"),
        QStringLiteral("   AND EXISTS (SELECT 1 FROM KOLTA_PEC.RECEBIMENTO_GADO RG WHERE RG.ID_ORDEM_COMPRA_GADO = ORDEM_COMPRA_GADO.ID_ORDEM_COMPRA_GADO AND ORDEM_COMPRA_GADO.DATA_ABATE = S.DATA)"),
        QStringLiteral(") E"),
        QStringLiteral(" ORDER BY S.ORDEM"),
    };
}

void ParametrosEntradas(platform::Query &query, const std::vector<SelecaoImpressao> &selecoes)
{
    QStringList datas, grupos, agrupados, empresas, tipos, ufs;
    for (const SelecaoImpressao &s : selecoes) {
        datas << s.boletim.asDate(QStringLiteral("DATA")).toString(Qt::ISODate);
        grupos << QString::number(s.boletim.asFloat(QStringLiteral("ID_GRUPO_ESPECIE")), 'g', 17);
        agrupados << QString::number(s.agrupado);
        empresas << QString::number(s.empresa.asFloat(QStringLiteral("CODIGO_EMPRESA")), 'g', 17);
        tipos << s.tipoAbate();
        ufs << s.empresa.asString(QStringLiteral("UF"));
    }
    query.paramByName(QStringLiteral("DATAS")).setAsString(ListaSql(datas));
    query.paramByName(QStringLiteral("GRUPOS")).setAsString(ListaSql(grupos));
    query.paramByName(QStringLiteral("AGRUPADOS")).setAsString(ListaSql(agrupados));
    query.paramByName(QStringLiteral("EMPRESAS")).setAsString(ListaSql(empresas));
    query.paramByName(QStringLiteral("TIPOS")).setAsString(ListaSql(tipos));
    query.paramByName(QStringLiteral("UFS")).setAsString(ListaSql(ufs));
}

} // namespace bulletin
