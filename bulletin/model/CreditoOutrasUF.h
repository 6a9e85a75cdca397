#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

namespace platform {
class Query;
}

namespace bulletin {

// The origin-ICMS lookup: the ICMS of the producers' invoices behind one other-state
// entry-invoice line, in total (ICMS_TOTAL) and less the price table's discount
// (VALOR_ICMS_COM_DESCONTO), on every row. Parameters Especie, ORDEM_COMPRA,
// PPDRURAL, NOTA_ENTRADA, ENTIDADE (float), UF, TIPO_ABATE (text).
QStringList SqlIcmsOrigem();

// The figures of one other-state line.
struct CreditoOutrasUF {
    double VrCreditoAux = 0;      // producers' ICMS; 0 without producer invoices
    double VrCredOutrasLiq = 0;   // taxed value: the line's value plus that ICMS
    double valor = 0;             // the line's rate applied to the taxed value
    double VrCredOutras = 0;      // the credit, never above `valor`
};

// Works out the credit of lines of Q_OutrasUF for one slaughter type ("P" or "T"),
// running the producers' invoices and the origin-ICMS lookup once per line; the
// lookup is one statement kept for every line, so the session prepares it once.
class CalculoCreditoOutrasUF {
public:
    explicit CalculoCreditoOutrasUF(QString tipoAbate);
    ~CalculoCreditoOutrasUF();
    CalculoCreditoOutrasUF(const CalculoCreditoOutrasUF &) = delete;
    CalculoCreditoOutrasUF &operator=(const CalculoCreditoOutrasUF &) = delete;

    // From the current row of an open Q_OutrasUF. A failing statement raises its error.
    CreditoOutrasUF calcula(const platform::Query &linha);

private:
    QString m_tipoAbate;
    std::unique_ptr<platform::Query> m_icmsOrigem;
    // A farm's state, once its producers' invoices gave it: it depends on the farm
    // alone, so the later lines of that farm skip the producers' invoices.
    QHash<double, QString> m_ufFazenda;
};

} // namespace bulletin
