#include "bulletin/model/CreditoOutrasUF.h"

#include "bulletin/model/ConcatenaNFP.h"
#include "platform/db/Query.h"

namespace bulletin {

QStringList SqlIcmsOrigem()
{
    return {
        QStringLiteral("SELECT /*PRG# 3287*/ ID_ESPECIE_GADO"),
        QStringLiteral("     , SUM(ICMS_ESPECIE) OVER() ICMS_TOTAL"),
        QStringLiteral("     , SUM(ROUND(ICMS_ESPECIE - (ICMS_ESPECIE * DESCONTO_ICMS / 100),2)) OVER () VALOR_ICMS_COM_DESCONTO"),
        QStringLiteral("     , (ROUND((ALIQUOTA_ICMS * VALOR_BRUTO / 100), 2)) VALOR_ICMS"),
        QStringLiteral("  FROM (SELECT INFP.ID_ESPECIE_GADO"),
        QStringLiteral("             , NFP.NUMERO_NOTA_FISCAL_PRODUTOR"),
        QStringLiteral("             , PCG.DESCONTO_ICMS"),
        QStringLiteral("             , (SUM(INFP.VALOR) * NFP.ALIQUOTA_ICMS) / 100 ICMS_ESPECIE"),
        QStringLiteral("             , NE.ALIQUOTA_ICMS"),
        QStringLiteral("             , ACE.VALOR_BRUTO"),
        QStringLiteral("          FROM KOLTA_PEC.NOTA_FISCAL_PRODUTOR NFP"),
        QStringLiteral("             , KOLTA_PEC.ITEM_NOTA_FISCAL_PRODUTOR INFP"),
        QStringLiteral("             , KOLTA_PEC.ORDEM_COMPRA_GADO OCG"),
        QStringLiteral("             , KOLTA_MAT.NOTA_ENTRADA NE"),
        QStringLiteral("             , KOLTA_PEC.ACERTO_NOTA_FISCAL ANF"),
        QStringLiteral("             , KOLTA_PEC.ACERTO ACE"),
        QStringLiteral("             , KOLTA_PEC.PROPRIEDADE_RURAL PPD"),
        QStringLiteral("             , KOLTA_PEC.PAUTA_COMPRA_GADO PCG"),
        QStringLiteral("         WHERE INFP.ID_NOTA_FISCAL_PRODUTOR = NFP.ID_NOTA_FISCAL_PRODUTOR"),
        QStringLiteral("           AND INFP.ID_ESPECIE_GADO = PCG.ID_ESPECIE_GADO"),
        QStringLiteral("           AND NFP.ID_ORDEM_COMPRA_GADO = OCG.ID_ORDEM_COMPRA_GADO"),
        QStringLiteral("           AND ACE.ID_ORDEM_COMPRA_GADO = OCG.ID_ORDEM_COMPRA_GADO"),
        QStringLiteral("           AND ACE.ID_ACERTO = ANF.ID_ACERTO"),
        QStringLiteral("           AND ANF.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral("           AND NE.ID_PROPRIEDADE_RURAL = PPD.ID_PROPRIEDADE_RURAL"),
        QStringLiteral("           AND NFP.ID_PROPRIEDADE_RURAL = PPD.ID_PROPRIEDADE_RURAL"),
        QStringLiteral("           AND NE.ID_PROPRIEDADE_RURAL = :PPDRURAL"),
        QStringLiteral("           AND NE.SEQUENCIAL_NOTA_ENTRADA = :NOTA_ENTRADA"),
        QStringLiteral("           AND OCG.ID_ORDEM_COMPRA_GADO = :ORDEM_COMPRA"),
        QStringLiteral("           AND PCG.UF = :UF"),
        QStringLiteral("           AND OCG.TIPO_ABATE = :TIPO_ABATE"),
        QStringLiteral("           AND NFP.ID_ENTIDADE = :ENTIDADE"),
        QStringLiteral("           AND INFP.ID_ESPECIE_GADO = :Especie"),
        QStringLiteral("           AND ANF.TIPO_NOTA <> 'C'"),
        QStringLiteral("         GROUP BY INFP.ID_ESPECIE_GADO, NFP.ALIQUOTA_ICMS, PCG.DESCONTO_ICMS,"),
        QStringLiteral("                  NFP.NUMERO_NOTA_FISCAL_PRODUTOR, NE.ALIQUOTA_ICMS, ACE.VALOR_BRUTO) ICMS_ORIGEM"),
    };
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
    // none, rather than the state of whatever line came before.
    QString ufProdutor;
    if (ordem != 0)
        ufProdutor = Concatena_NFP(ordem, entidade, fazenda, m_tipoAbate).UF_NFP;

    platform::Query &q = *m_icmsOrigem;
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
    c.VrCreditoAux = temNotas ? q.fieldByName(QStringLiteral("ICMS_TOTAL")).asFloat() : 0;
    c.VrCredOutrasLiq = numero("TOTAL_ITEM") + c.VrCreditoAux;
    c.valor = numero("ALIQUOTA_ICMS") * c.VrCredOutrasLiq / 100;
    if (!temNotas)
        c.VrCredOutras = numero("VALOR_CREDITO");
    else if (numero("REGIME_ESPECIAL") != 0)
        c.VrCredOutras = c.VrCreditoAux;
    else
        c.VrCredOutras = q.fieldByName(QStringLiteral("VALOR_ICMS_COM_DESCONTO")).asFloat();
    if (c.valor < c.VrCredOutras)
        c.VrCredOutras = c.valor;
    q.close();
    return c;
}

} // namespace bulletin
