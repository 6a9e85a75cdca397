/*
 * Works out the ICMS credit of an other-state line from the producers' invoices behind it. The
 * state of the farm is found first, because the origin lookup needs it to pick the price table,
 * and is remembered per farm. The lookup then gives the producers' ICMS, which enters the taxed
 * value and usually the credit, and the credit is finally capped.
 */
#include "bulletin/model/CreditoOutrasUF.h"

#include "bulletin/model/ConcatenaNFP.h"
#include "bulletin/model/EspeciesIcms.h"
#include "platform/db/Query.h"

namespace bulletin {

QStringList SqlIcmsOrigem()
{
    // The comparison with 'C' also drops rows whose TIPO_NOTA is null, as SQL comparisons do.
    return SqlEspecies({QStringLiteral("AND NFP.ID_ENTIDADE = :ENTIDADE"),
                        QStringLiteral("AND INFP.ID_ESPECIE_GADO = :Especie"),
                        QStringLiteral("AND ANF.TIPO_NOTA <> 'C'")});
}

CalculoCreditoOutrasUF::CalculoCreditoOutrasUF(QString tipoAbate)
    : m_tipoAbate(std::move(tipoAbate)), m_icmsOrigem(std::make_unique<platform::Query>())
{
    m_icmsOrigem->setDatabaseName(QStringLiteral("Data_Base"));
    m_icmsOrigem->sql().setLines(SqlIcmsOrigem());
}

CalculoCreditoOutrasUF::~CalculoCreditoOutrasUF() = default;

CreditoOutrasUF CalculoCreditoOutrasUF::calcula(const platform::Query &linha)
{
    auto numero = [&linha](const char *campo) { return linha.fieldByName(QLatin1String(campo)).asFloat(); };
    const double ordem = numero("ID_ORDEM_COMPRA_GADO");
    const double entidade = numero("ID_ENTIDADE");
    const double fazenda = numero("ID_PROPRIEDADE_RURAL");

    // Only the state of the producer's farm matters here; a line without an order has
    // none, rather than the state of whatever line came before. A state known for the
    // farm is safe for an order without producer invoices too: the lookup then finds
    // no invoice whatever the state.
    QString ufProdutor;
    if (ordem != 0) {
        ufProdutor = m_ufFazenda.value(fazenda);
        if (ufProdutor.isEmpty()) {
            ufProdutor = Concatena_NFP(ordem, entidade, fazenda, m_tipoAbate).UF_NFP;
            // An empty state is not remembered, so a later line of the same farm with another
            // order gets to look again.
            if (!ufProdutor.isEmpty())
                m_ufFazenda.insert(fazenda, ufProdutor);
        }
    }

    platform::Query &q = *m_icmsOrigem;
    // The statement is reused, so it is closed before its parameters change and opened again to
    // run with the new ones.
    q.close();
    q.paramByName(QStringLiteral("Especie")).setAsFloat(numero("ID_ESPECIE_GADO"));
    q.paramByName(QStringLiteral("ORDEM_COMPRA")).setAsFloat(ordem);
    q.paramByName(QStringLiteral("PPDRURAL")).setAsFloat(fazenda);
    q.paramByName(QStringLiteral("NOTA_ENTRADA")).setAsFloat(numero("SEQUENCIAL_NOTA_ENTRADA"));
    q.paramByName(QStringLiteral("ENTIDADE")).setAsFloat(entidade);
    q.paramByName(QStringLiteral("UF")).setAsString(ufProdutor);
    q.paramByName(QStringLiteral("TIPO_ABATE")).setAsString(m_tipoAbate);
    q.open();
    const bool temNotas = !q.isEmpty();

    CreditoOutrasUF c;
    // ICMS_TOTAL is a window sum, the same on each row, so the first row is enough.
    c.VrCreditoAux = temNotas ? q.fieldByName(QStringLiteral("ICMS_TOTAL")).asFloat() : 0;
    c.VrCredOutrasLiq = numero("TOTAL_ITEM") + c.VrCreditoAux;
    // With TOTAL_ITEM 1000, producers' ICMS 70 and a rate of 12, the taxed value is 1070 and
    // `valor` is 128.40.
    c.valor = numero("ALIQUOTA_ICMS") * c.VrCredOutrasLiq / 100;
    // Without producers' invoices the line's own credit stands; under the special regime the full
    // producers' ICMS counts, otherwise the discounted one.
    if (!temNotas)
        c.VrCredOutras = numero("VALOR_CREDITO");
    else if (numero("REGIME_ESPECIAL") != 0)
        c.VrCredOutras = c.VrCreditoAux;
    else
        c.VrCredOutras = q.fieldByName(QStringLiteral("VALOR_ICMS_COM_DESCONTO")).asFloat();
    // In the example above, a credit of 150 would come down to 128.40 and one of 70 would stay.
    if (c.valor < c.VrCredOutras)
        c.VrCredOutras = c.valor;
    q.close();
    return c;
}

} // namespace bulletin
