/*
 * Holds the statements that trace ICMS back to the producers' invoices of one entry invoice, and
 * the sum of their base values. Both statements first compute ICMS per species and invoice in a
 * subquery, then spread totals over the rows with window sums, so a caller can read a total from
 * whichever row it is on. SqlEspecies takes extra conditions from its caller; SqlEspeciesUF adds
 * the order's price and head count to give a base per species. That base repeats on each row of a
 * species, which is why SomaBasesEspecies counts a species once.
 */
#include "bulletin/model/EspeciesIcms.h"

#include "platform/db/Query.h"

#include <QSet>

namespace bulletin {

namespace {

QString L(const char *linha)
{
    return QString::fromUtf8(linha);
}

} // namespace

// Each filter must be a complete condition starting with AND, since it is appended to the WHERE
// clause. Parameters named in a filter join the five fixed ones: PPDRURAL, NOTA_ENTRADA,
// ORDEM_COMPRA, UF and TIPO_ABATE. All must be set before opening.
QStringList SqlEspecies(const QStringList &filtros)
{
    // ICMS_ESPECIE is the value of a species on an invoice times that invoice's rate: 1000 at 12
    // gives 120. With a discount of 10 it counts as 108.00. If a second row has 60, discounted to
    // 54.00, both rows show ICMS_TOTAL 180 and VALOR_ICMS_COM_DESCONTO 162.00. The discounted
    // amounts are rounded row by row before they are summed, so two rows of 10.004 add up to
    // 20.00, not 20.01. VALOR_ICMS is different: it applies the entry invoice's rate to the
    // settlement's gross value and is not summed.
    QStringList sql{
        L("SELECT /*PRG# 3287*/ ID_ESPECIE_GADO"),
        L("     , SUM(ICMS_ESPECIE) OVER() ICMS_TOTAL"),
        L("     , SUM(ROUND(ICMS_ESPECIE - (ICMS_ESPECIE * DESCONTO_ICMS / 100),2)) OVER () VALOR_ICMS_COM_DESCONTO"),
        L("     , (ROUND((ALIQUOTA_ICMS * VALOR_BRUTO / 100), 2)) VALOR_ICMS"),
        L("  FROM (SELECT INFP.ID_ESPECIE_GADO"),
        L("             , NFP.NUMERO_NOTA_FISCAL_PRODUTOR"),
        L("             , PCG.DESCONTO_ICMS"),
        L("             , (SUM(INFP.VALOR) * NFP.ALIQUOTA_ICMS) / 100 ICMS_ESPECIE"),
        L("             , NE.ALIQUOTA_ICMS"),
        L("             , ACE.VALOR_BRUTO"),
        L("          FROM KOLTA_PEC.NOTA_FISCAL_PRODUTOR NFP"),
        L("             , KOLTA_PEC.ITEM_NOTA_FISCAL_PRODUTOR INFP"),
        L("             , KOLTA_PEC.ORDEM_COMPRA_GADO OCG"),
        L("             , KOLTA_MAT.NOTA_ENTRADA NE"),
        L("             , KOLTA_PEC.ACERTO_NOTA_FISCAL ANF"),
        L("             , KOLTA_PEC.ACERTO ACE"),
        L("             , KOLTA_PEC.PROPRIEDADE_RURAL PPD"),
        L("             , KOLTA_PEC.PAUTA_COMPRA_GADO PCG"),
        L("         WHERE INFP.ID_NOTA_FISCAL_PRODUTOR = NFP.ID_NOTA_FISCAL_PRODUTOR"),
        L("           AND INFP.ID_ESPECIE_GADO = PCG.ID_ESPECIE_GADO"),
        L("           AND NFP.ID_ORDEM_COMPRA_GADO = OCG.ID_ORDEM_COMPRA_GADO"),
        L("           AND ACE.ID_ORDEM_COMPRA_GADO = OCG.ID_ORDEM_COMPRA_GADO"),
        L("           AND ACE.ID_ACERTO = ANF.ID_ACERTO"),
        L("           AND ANF.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA"),
        L("           AND NE.ID_PROPRIEDADE_RURAL = PPD.ID_PROPRIEDADE_RURAL"),
        L("           AND NFP.ID_PROPRIEDADE_RURAL = PPD.ID_PROPRIEDADE_RURAL"),
        L("           AND NE.ID_PROPRIEDADE_RURAL = :PPDRURAL"),
        L("           AND NE.SEQUENCIAL_NOTA_ENTRADA = :NOTA_ENTRADA"),
        L("           AND OCG.ID_ORDEM_COMPRA_GADO = :ORDEM_COMPRA"),
        L("           AND PCG.UF = :UF"),
        L("           AND OCG.TIPO_ABATE = :TIPO_ABATE"),
    };
    // The filters have to go in before the GROUP BY below, while the WHERE clause is still open;
    // there they limit the rows that enter the sums.
    for (const QString &filtro : filtros)
        sql << QStringLiteral("           ") + filtro;
    // Grouping by invoice number and rate keeps each invoice's ICMS apart, so invoices with
    // different rates are not mixed in one product.
    sql << L("         GROUP BY INFP.ID_ESPECIE_GADO, NFP.ALIQUOTA_ICMS, PCG.DESCONTO_ICMS,")
        << L("                  NFP.NUMERO_NOTA_FISCAL_PRODUTOR, NE.ALIQUOTA_ICMS, ACE.VALOR_BRUTO) ICMS_ORIGEM");
    return sql;
}

// Works in three levels. The innermost finds the ICMS, head and order price per item, the middle
// one totals ICMS over all rows and head per species, and the outer one multiplies price by head.
// With 20 and 30 head of one species at a price of 150, both rows carry VALOR_BASE 7500. The
// grouping flag at 0 lets all species through, at 1 only those of group ESPECIE; other values,
// null included, return no rows.
QStringList SqlEspeciesUF()
{
    // Each producer-invoice item meets the order item of its own species, so an order
    // of several species does not repeat (and multiply) the ICMS once per order item.
    return {
        L("SELECT /*PRG# 3287*/ TMP.ID_ESPECIE_GADO,"),
        L("       TMP.ICMS_TOTAL,"),
        L("       TMP.VALOR_ICMS_COM_DESCONTO,"),
        L("       TMP.VALOR_ICMS,"),
        L("       (VALOR_PAUTA * QUANTIDADE) VALOR_BASE"),
        L("  FROM (SELECT ID_ESPECIE_GADO"),
        L("             , SUM(ICMS_ESPECIE) OVER() ICMS_TOTAL"),
        L("             , SUM(ROUND(ICMS_ESPECIE - (ICMS_ESPECIE * DESCONTO_ICMS / 100),2)) OVER () VALOR_ICMS_COM_DESCONTO"),
        L("             , (ROUND((ALIQUOTA_ICMS * VALOR_BRUTO / 100), 2)) VALOR_ICMS"),
        L("             , SUM(QUANTIDADE) OVER (PARTITION BY ID_ESPECIE_GADO) QUANTIDADE"),
        L("             , VALOR_PAUTA"),
        L("          FROM (SELECT INFP.ID_ESPECIE_GADO"),
        L("                     , NFP.NUMERO_NOTA_FISCAL_PRODUTOR"),
        L("                     , PCG.DESCONTO_ICMS"),
        L("                     , (SUM(INFP.VALOR) * NFP.ALIQUOTA_ICMS) / 100 ICMS_ESPECIE"),
        L("                     , NE.ALIQUOTA_ICMS"),
        L("                     , ACE.VALOR_BRUTO"),
        L("                     , INFP.QUANTIDADE"),
        L("                     , IO.VALOR_PAUTA"),
        L("                  FROM KOLTA_PEC.NOTA_FISCAL_PRODUTOR NFP"),
        L("                     , KOLTA_PEC.ITEM_NOTA_FISCAL_PRODUTOR INFP"),
        L("                     , KOLTA_PEC.ORDEM_COMPRA_GADO OCG"),
        L("                     , KOLTA_MAT.NOTA_ENTRADA NE"),
        L("                     , KOLTA_PEC.ACERTO_NOTA_FISCAL ANF"),
        L("                     , KOLTA_PEC.ACERTO ACE"),
        L("                     , KOLTA_PEC.PROPRIEDADE_RURAL PPD"),
        L("                     , KOLTA_PEC.PAUTA_COMPRA_GADO PCG"),
        L("                     , KOLTA_PEC.ESPECIE_GADO EG"),
        L("                     , KOLTA_PEC.GRUPO_ESPECIE GE"),
        L("                     , KOLTA_PEC.ITEM_ORDEM_COMPRA_GADO IO"),
        L("                 WHERE INFP.ID_NOTA_FISCAL_PRODUTOR = NFP.ID_NOTA_FISCAL_PRODUTOR"),
        L("                   AND INFP.ID_ESPECIE_GADO = PCG.ID_ESPECIE_GADO"),
        L("                   AND NFP.ID_ORDEM_COMPRA_GADO = OCG.ID_ORDEM_COMPRA_GADO"),
        L("                   AND ACE.ID_ORDEM_COMPRA_GADO = OCG.ID_ORDEM_COMPRA_GADO"),
        L("                   AND ACE.ID_ACERTO = ANF.ID_ACERTO"),
        L("                   AND ANF.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA"),
        L("                   AND NE.ID_PROPRIEDADE_RURAL = PPD.ID_PROPRIEDADE_RURAL"),
        L("                   AND NFP.ID_PROPRIEDADE_RURAL = PPD.ID_PROPRIEDADE_RURAL"),
        L("                   AND EG.ID_ESPECIE_GADO = INFP.ID_ESPECIE_GADO"),
        L("                   AND EG.ID_GRUPO_ESPECIE = GE.ID_GRUPO_ESPECIE"),
        L("                   AND ((:P_GERAR_AGRUPADO_GRUPO_ESPECIE = 0) OR ((:P_GERAR_AGRUPADO_GRUPO_ESPECIE = 1) AND (GE.ID_GRUPO_ESPECIE = :ESPECIE)))"),
        L("                   AND IO.ID_ORDEM_COMPRA_GADO = OCG.ID_ORDEM_COMPRA_GADO"),
        L("                   AND IO.ID_ESPECIE_GADO = INFP.ID_ESPECIE_GADO"),
        L("                   AND NE.ID_PROPRIEDADE_RURAL = :PPDRURAL"),
        L("                   AND NE.SEQUENCIAL_NOTA_ENTRADA = :NOTA_ENTRADA"),
        L("                   AND OCG.ID_ORDEM_COMPRA_GADO = :ORDEM_COMPRA"),
        L("                   AND PCG.UF = :UF"),
        L("                   AND OCG.TIPO_ABATE = :TIPO_ABATE"),
        L("                 GROUP BY INFP.ID_ESPECIE_GADO, NFP.ALIQUOTA_ICMS, PCG.DESCONTO_ICMS,"),
        L("                          NFP.NUMERO_NOTA_FISCAL_PRODUTOR, NE.ALIQUOTA_ICMS, ACE.VALOR_BRUTO,"),
        L("                          INFP.QUANTIDADE, INFP.VALOR, IO.VALOR_PAUTA) ICMS_ORIGEM) TMP"),
    };
}

// Needs an open SqlEspeciesUF result and moves its cursor. An empty result gives 0.
double SomaBasesEspecies(platform::Query &especiesUF)
{
    QSet<double> vistas;
    double soma = 0;
    for (especiesUF.first(); !especiesUF.eof(); especiesUF.next()) {
        const double especie = especiesUF.fieldByName(QStringLiteral("ID_ESPECIE_GADO")).asFloat();
        // VALOR_BASE already covers all the head of the species, so adding it again for a second
        // row would double it: 15000 instead of 7500 for two rows of one species.
        if (vistas.contains(especie))
            continue;
        // Doubles are compared exactly here, which works because the identifiers come unaltered
        // from the same column.
        vistas.insert(especie);
        soma += especiesUF.fieldByName(QStringLiteral("valor_base")).asFloat();
    }
    // Goes back to the first row so the caller can read the totals, or walk the rows again, after
    // the sum.
    especiesUF.first();
    return soma;
}

} // namespace bulletin
