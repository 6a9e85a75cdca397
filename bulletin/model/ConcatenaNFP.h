#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace bulletin {

// The producers' invoices of one purchase order, producer and farm: their numbers
// as ranges, and what the invoice with the highest number and the sums say.
struct NotasProdutor {
    QString texto = QStringLiteral("0");   // "101 a 103 e 105"; "0" without invoices
    QString SerieNFP;
    QString CidadeNFP;
    QString UF_NFP;                        // state of the producer's farm
    double AliquotaIcmsNFP = 0;
    QDate DataEmissaoNFP;
    double TotalBaseNFP_OC = 0;            // over all the invoices found
    double TotalIcmsNFP_OC = 0;
    bool encontrada() const { return texto != QLatin1String("0"); }
};

// Numbers in the order given, as runs of consecutive numbers: "101 a 103 e 105 e 107 a
// 108"; "0" for none.
QString FaixasNumeros(const QList<double> &numeros);

// Reads the invoices on Data_Base; tipoAbate "P" or "T". A failing statement raises
// its error.
NotasProdutor Concatena_NFP(double OC, double Pecuarista, double Fazenda, const QString &tipoAbate);

} // namespace bulletin
