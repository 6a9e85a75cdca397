/*
 * Sums up the producers' invoices of an order, producer and farm for printing and for the credit
 * calculation. One query returns the invoices by number with the totals repeated on each row. The
 * numbers are gathered in a first pass and folded into ranges, then the last row supplies the
 * remaining fields.
 */
#include "bulletin/model/ConcatenaNFP.h"

#include "platform/core/Format.h"
#include "platform/db/Query.h"

namespace bulletin {

namespace {

// The window sums put the totals over all rows on each row, so no second query is needed. The
// joins are inner ones: an invoice counts only if its farm's CEP leads to a city.
QStringList SqlNotasProdutor()
{
    return {
        QStringLiteral("SELECT /*PRG# 3287*/ NFP.NUMERO_NOTA_FISCAL_PRODUTOR"),
        QStringLiteral("     , NFP.DATA_EMISSAO"),
        QStringLiteral("     , NFP.SERIE"),
        QStringLiteral("     , NFP.ALIQUOTA_ICMS"),
        QStringLiteral("     , CID.DESCRICAO CIDADE"),
        QStringLiteral("     , CID.UF"),
        QStringLiteral("     , SUM(NFP.VALOR_TOTAL) OVER() SOMA_BASE_CALCULO"),
        QStringLiteral("     , SUM(NFP.VALOR_ICMS) OVER() SOMA_VALOR_ICMS"),
        QStringLiteral("  FROM KOLTA_PEC.NOTA_FISCAL_PRODUTOR NFP"),
        QStringLiteral("     , KOLTA_FIN.CIDADE CID"),
        QStringLiteral("     , KOLTA_PEC.ORDEM_COMPRA_GADO OCG"),
        QStringLiteral("     , KOLTA_FIN.CEP"),
        QStringLiteral("     , KOLTA_PEC.PROPRIEDADE_RURAL PPR"),
        QStringLiteral(" WHERE NFP.ID_ORDEM_COMPRA_GADO = OCG.ID_ORDEM_COMPRA_GADO"),
        QStringLiteral("   AND NFP.ID_PROPRIEDADE_RURAL = PPR.ID_PROPRIEDADE_RURAL"),
        QStringLiteral("   AND PPR.CEP = CEP.CEP"),
        QStringLiteral("   AND CEP.CODIGO_CIDADE = CID.ID_CIDADE"),
        QStringLiteral("   AND OCG.ID_ORDEM_COMPRA_GADO = :OC"),
        QStringLiteral("   AND NFP.ID_ENTIDADE = :ENTIDADE"),
        QStringLiteral("   AND OCG.TIPO_ABATE = :TIPO_ABATE"),
        QStringLiteral("   AND PPR.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE"),
        QStringLiteral(" ORDER BY NFP.NUMERO_NOTA_FISCAL_PRODUTOR"),
    };
}

} // namespace

QString FaixasNumeros(const QList<double> &numeros)
{
    if (numeros.isEmpty())
        return QStringLiteral("0");
    QStringList faixas;
    qsizetype inicio = 0;
    // The loop goes one step past the end so that the last run is closed too. For 101, 102, 103,
    // 105 the break at i = 3 closes "101 a 103", and i = 4, the size, closes "105", giving "101 a
    // 103 e 105".
    for (qsizetype i = 1; i <= numeros.size(); ++i) {
        // Only an exact step of one continues a run, so a repeated number starts a new one: 101,
        // 101 gives "101 e 101".
        if (i < numeros.size() && numeros[i] == numeros[i - 1] + 1)
            continue;
        QString faixa = platform::format::floatToStr(numeros[inicio]);
        // A run of one number is written alone, without " a ".
        if (i - 1 > inicio)
            faixa += QStringLiteral(" a ") + platform::format::floatToStr(numeros[i - 1]);
        faixas << faixa;
        inicio = i;
    }
    return faixas.join(QStringLiteral(" e "));
}

NotasProdutor Concatena_NFP(double OC, double Pecuarista, double Fazenda, const QString &tipoAbate)
{
    platform::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.sql().setLines(SqlNotasProdutor());
    q.paramByName(QStringLiteral("OC")).setAsFloat(OC);
    q.paramByName(QStringLiteral("ENTIDADE")).setAsFloat(Pecuarista);
    q.paramByName(QStringLiteral("ID_PROPRIEDADE")).setAsFloat(Fazenda);
    q.paramByName(QStringLiteral("TIPO_ABATE")).setAsString(tipoAbate);
    q.open();

    NotasProdutor notas;
    // The default result keeps `texto` at "0", which is what encontrada() tests.
    if (q.isEmpty())
        return notas;
    QList<double> numeros;
    for (q.first(); !q.eof(); q.next())
        numeros << q.fieldByName(QStringLiteral("NUMERO_NOTA_FISCAL_PRODUTOR")).asFloat();
    notas.texto = FaixasNumeros(numeros);

    // The reading loop has moved past the rows, so the cursor must come back. Rows are sorted by
    // number, which makes the last one the highest.
    q.last();
    notas.SerieNFP = q.fieldByName(QStringLiteral("SERIE")).asString();
    notas.CidadeNFP = q.fieldByName(QStringLiteral("CIDADE")).asString();
    notas.UF_NFP = q.fieldByName(QStringLiteral("UF")).asString();
    notas.AliquotaIcmsNFP = q.fieldByName(QStringLiteral("ALIQUOTA_ICMS")).asFloat();
    notas.DataEmissaoNFP = q.fieldByName(QStringLiteral("DATA_EMISSAO")).asDate();
    notas.TotalBaseNFP_OC = q.fieldByName(QStringLiteral("SOMA_BASE_CALCULO")).asFloat();
    notas.TotalIcmsNFP_OC = q.fieldByName(QStringLiteral("SOMA_VALOR_ICMS")).asFloat();
    return notas;
}

} // namespace bulletin
