/*
 * Builds the cattle entry counts for several bulletins in one statement. Each selection adds one
 * element to six parallel lists, which travel as array parameters; the server unnests them side by
 * side, so the same position in all six describes one bulletin and becomes its ORDEM.
 */
#include "bulletin/model/Entradas.h"

#include "bulletin/model/ListaSql.h"
#include "bulletin/model/SelecaoImpressao.h"
#include "platform/db/Query.h"

namespace bulletin {

QStringList SqlEntradas()
{
    // One row per bulletin of the lists, each summed on its own by the server
    // (PKG_BOLETIM_ABATE.ENTRADAS_DIA), whose plan fits whatever grouping flag a
    // bulletin comes with.
    return {
        QStringLiteral("SELECT /*PRG# 3287*/ S.ORDEM, E.QTDE_DENTRO, E.QTDE_FORA, E.QTDE_TOTAL"),
        QStringLiteral("  FROM UNNEST(CAST(:DATAS AS DATE[]), CAST(:GRUPOS AS NUMERIC[]), CAST(:AGRUPADOS AS NUMERIC[]),"),
        QStringLiteral("              CAST(:EMPRESAS AS NUMERIC[]), CAST(:TIPOS AS TEXT[]), CAST(:UFS AS TEXT[]))"),
        QStringLiteral("       WITH ORDINALITY S(DATA, GRUPO_ESPECIE, AGRUPADO, CODIGO_EMPRESA, TIPO_ABATE, UF, ORDEM)"),
        QStringLiteral(" CROSS JOIN LATERAL PKG_BOLETIM_ABATE.ENTRADAS_DIA(S.DATA, S.GRUPO_ESPECIE, S.AGRUPADO,"),
        QStringLiteral("                                                  S.CODIGO_EMPRESA, S.TIPO_ABATE, S.UF) E"),
        QStringLiteral(" ORDER BY S.ORDEM"),
    };
}

// The order of `selecoes` decides ORDEM, so the caller can match rows to bulletins by position.
void ParametrosEntradas(platform::Query &query, const std::vector<SelecaoImpressao> &selecoes)
{
    // The six lists must grow together: UNNEST pads a shorter array with nulls, and a value
    // skipped in one list would shift the later bulletins onto wrong data.
    QStringList datas, grupos, agrupados, empresas, tipos, ufs;
    for (const SelecaoImpressao &s : selecoes) {
        // ISO form, such as 2024-03-05, reads the same in the DATE cast whatever the server's date
        // style.
        datas << s.boletim.asDate(QStringLiteral("DATA")).toString(Qt::ISODate);
        // Seventeen digits keep large codes out of rounded exponent notation.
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
