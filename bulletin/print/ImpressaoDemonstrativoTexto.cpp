#include "bulletin/print/ImpressaoDemonstrativoTexto.h"

#include "bulletin/model/ConcatenaNFP.h"
#include "bulletin/model/DemonstrativoCreditoICMS.h"
#include "bulletin/model/EspeciesIcms.h"
#include "bulletin/model/SelecaoImpressao.h"
#include "platform/cellprint/CellPrint.h"
#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/db/Query.h"
#include "session/Consulta.h"

#include <QDateTime>

namespace bulletin {

namespace {

using platform::format::floatToStr;
using platform::format::formatFloat;

const platform::CellStyle condensado = platform::CellStyleFlag::Comp17;

QString Valor(double valor)
{
    return formatFloat(QStringLiteral("###,###,##0.00"), valor);
}

// A value the line lacks leaves its place blank.
void Escreve(platform::CellPrint &job, int linha, int coluna, const QString &texto)
{
    if (!texto.isEmpty())
        job.Imp(linha, coluna, texto);
}

// The first row's figure; a statement without rows reads as 0.
double Primeiro(const platform::Query &q, const char *campo)
{
    return q.isEmpty() ? 0 : q.fieldByName(QLatin1String(campo)).asFloat();
}

// One values-only printout: its statements and its working values.
class ImpressaoDemonstrativoTexto {
public:
    ImpressaoDemonstrativoTexto(const SelecaoImpressao &selecao, platform::CellPrint &job)
        : m_selecao(selecao), RDprint2(job), m_bubalinos(BoletimBubalinos(selecao))
    {}

    void Imprime();

private:
    void ComecaFolha();
    void FechaFolha();
    void ImprimeLinha();
    void AbreEspecies(platform::Query &q, bool porGrupo);

    bool complemento() const { return Q_DemonstrativoCreditoICMS.fieldByName(QStringLiteral("COMPLEMENTO")).asFloat() != 0; }
    double Numero(const char *campo) const { return Q_DemonstrativoCreditoICMS.fieldByName(QLatin1String(campo)).asFloat(); }
    QString Texto(const char *campo) const { return Q_DemonstrativoCreditoICMS.fieldByName(QLatin1String(campo)).asString(); }
    const platform::Record &boletim() const { return m_selecao.boletim; }
    const platform::Record &empresa() const { return m_selecao.empresa; }

    const SelecaoImpressao &m_selecao;
    platform::CellPrint &RDprint2;
    const bool m_bubalinos;
    int contador = 0;
    int m_linha = PrimeiraLinhaDemonstrativo;

    Consulta Q_DemonstrativoCreditoICMS{SqlDemonstrativoCreditoICMS()};
    Consulta Q_Especies{SqlEspecies()};
    Consulta Q_EspeciesUF{SqlEspeciesUF()};
    Consulta Q_ValorNFPs{SqlValorNFPs()};

    NotasProdutor m_nfp;   // SerieNFP, CidadeNFP, UF_NFP, ... of the current line
    double SomaVlrTot_NFPs = 0;
    double SomaICMS_NFPs = 0;
    double ValorICMS = 0;
    double ValorICMSNota = 0;
    double SomaIcmsComRegime = 0;
    double SomaTotalTransporte = 0;
};

void ImpressaoDemonstrativoTexto::Imprime()
{
    RDprint2.setRowsPerPage(50);
    RDprint2.setColumnsPerRow(215);
    RDprint2.setDefaultPitch(platform::CellPitch::Cpi17);
    RDprint2.setPaper(QPageSize(QPageSize::Legal), QPageLayout::Landscape);

    ParametrosDemonstrativo(Q_DemonstrativoCreditoICMS, m_selecao);
    Q_DemonstrativoCreditoICMS.open();
    contador = ContaBoletinsDia(m_selecao);

    RDprint2.Abrir();
    ComecaFolha();
    for (Q_DemonstrativoCreditoICMS.first(); !Q_DemonstrativoCreditoICMS.eof(); Q_DemonstrativoCreditoICMS.next())
        ImprimeLinha();
    FechaFolha();
    RDprint2.Fechar();
}

void ImpressaoDemonstrativoTexto::ComecaFolha()
{
    RDprint2.Imp(LinhaAnoDemonstrativo, 9, floatToStr(boletim().asFloat(QStringLiteral("ANO"))));
    m_linha = PrimeiraLinhaDemonstrativo;
}

// The total (or the amount carried to the next sheet) and the company block.
void ImpressaoDemonstrativoTexto::FechaFolha()
{
    int linha = std::max(m_linha, LinhaTotalDemonstrativo);
    RDprint2.ImpD(linha, 208, Valor(SomaTotalTransporte), condensado);

    const QDate data = boletim().asDate(QStringLiteral("DATA"));
    linha += 3;
    RDprint2.Imp(linha, 44, empresa().asString(QStringLiteral("RAZAO_EMPRESA")));
    RDprint2.Imp(linha, 134, platform::format::dateToStr(data));
    linha += 1;
    RDprint2.ImpD(linha, 11, formatFloat(QStringLiteral("000"), boletim().asFloat(QStringLiteral("NUMERO"))), condensado);
    RDprint2.Imp(linha, 15, floatToStr(boletim().asFloat(QStringLiteral("ANO"))));
    RDprint2.Imp(linha, 23, QString::number(data.day()));
    RDprint2.Imp(linha, 30, QString::number(data.month()));
    RDprint2.Imp(linha, 35, QString::number(data.year()));
    linha += 1;
    RDprint2.Imp(linha, 44, empresa().asString(QStringLiteral("ENDERECO")));
    linha += 2;
    RDprint2.Imp(linha, 44, empresa().asString(QStringLiteral("CIDADE")));
    linha += 2;
    RDprint2.Imp(linha, 44, empresa().asString(QStringLiteral("CNAE")));
    RDprint2.Imp(linha, 66, empresa().asString(QStringLiteral("CGC")));
    RDprint2.Imp(linha, 104, empresa().asString(QStringLiteral("INSCRICAO_ESTADUAL")));
    RDprint2.Novapagina();
}

void ImpressaoDemonstrativoTexto::AbreEspecies(platform::Query &q, bool porGrupo)
{
    q.close();
    q.paramByName(QStringLiteral("ORDEM_COMPRA")).setAsFloat(Numero("ID_ORDEM_COMPRA_GADO"));
    q.paramByName(QStringLiteral("PPDRURAL")).setAsFloat(Numero("ID_PROPRIEDADE_RURAL"));
    q.paramByName(QStringLiteral("NOTA_ENTRADA")).setAsFloat(Numero("SEQUENCIAL_NOTA_ENTRADA"));
    q.paramByName(QStringLiteral("UF")).setAsString(m_nfp.UF_NFP);
    q.paramByName(QStringLiteral("TIPO_ABATE")).setAsString(m_selecao.tipoAbate());
    if (porGrupo) {
        q.paramByName(QStringLiteral("ESPECIE")).setAsFloat(boletim().asFloat(QStringLiteral("ID_GRUPO_ESPECIE")));
        q.paramByName(QStringLiteral("P_GERAR_AGRUPADO_GRUPO_ESPECIE")).setAsFloat(m_selecao.agrupado);
    }
    q.open();
}

void ImpressaoDemonstrativoTexto::ImprimeLinha()
{
    const bool comp = complemento();
    // A line without an order (a complement) has no producers' invoices; it keeps
    // none of the line before.
    const double ordem = Numero("ID_ORDEM_COMPRA_GADO");
    m_nfp = ordem != 0 ? Concatena_NFP(ordem, Numero("ID_ENTIDADE"), Numero("ID_PROPRIEDADE_RURAL"), m_selecao.tipoAbate())
                       : NotasProdutor();
    const QString documentoIcms = Texto("DOCUMENTO_ICMS");
    const QStringList documento = QuebraDocumento(documentoIcms.isEmpty() ? m_nfp.texto : documentoIcms);

    if (m_linha + int(documento.size()) - 1 > UltimaLinhaDemonstrativo && m_linha > PrimeiraLinhaDemonstrativo) {
        FechaFolha();
        ComecaFolha();
    }

    if (!comp) {
        const QString dataIcms = Q_DemonstrativoCreditoICMS.fieldByName(QStringLiteral("DATA_ICMS")).isNull()
                                     ? (m_nfp.DataEmissaoNFP.isValid()
                                            ? platform::format::dateTimeToStr(m_nfp.DataEmissaoNFP.startOfDay())
                                            : QString())
                                     : platform::format::dateToStr(
                                           Q_DemonstrativoCreditoICMS.fieldByName(QStringLiteral("DATA_ICMS")).asDate());
        Escreve(RDprint2, m_linha, 5, dataIcms.left(5));
        const QString especie = Texto("ESPECIE_ICMS");
        RDprint2.Imp(m_linha, 15, especie.isEmpty() ? QStringLiteral("NFP") : especie);
    }
    const QString serie = Texto("SERIE_ICMS");
    Escreve(RDprint2, m_linha, 22, (serie.isEmpty() ? m_nfp.SerieNFP : serie).left(3));

    for (qsizetype i = 0; i < documento.size(); ++i) {
        if (i > 0)
            ++m_linha;
        if (!comp)
            RDprint2.ImpD(m_linha, 39, documento.at(i), condensado);
    }
    const QString cidade = Texto("CIDADE_ICMS");
    Escreve(RDprint2, m_linha, 41, cidade.isEmpty() ? m_nfp.CidadeNFP : cidade);

    // Species figures: per species of the group for a buffalo bulletin, else per
    // producer invoice; per species too when the day has several bulletins.
    if (!comp) {
        if (m_bubalinos || contador > 1)
            AbreEspecies(Q_EspeciesUF, true);
        if (!m_bubalinos)
            AbreEspecies(Q_Especies, false);
    }
    platform::Query &especies = m_bubalinos ? Q_EspeciesUF : Q_Especies;

    Escreve(RDprint2, m_linha, 64, comp ? Texto("UF") : m_nfp.UF_NFP);
    double base = 0;
    if (comp)
        base = Numero("BASE_CALCULO");
    else if (contador > 1)
        base = SomaBasesEspecies(Q_EspeciesUF);
    else
        base = m_nfp.TotalBaseNFP_OC;
    RDprint2.ImpD(m_linha, 91, Valor(base), condensado);
    RDprint2.Imp(m_linha, 95, floatToStr(comp ? Numero("ALIQUOTA") : m_nfp.AliquotaIcmsNFP));

    SomaIcmsComRegime = 0;
    ValorICMSNota = 0;
    if (comp) {
        // A complement's credit is its credited tax: the species cap has no row for it.
        SomaIcmsComRegime = Numero("IMPOSTO_CREDITADO");
        ValorICMSNota = SomaIcmsComRegime;
    } else {
        if (Numero("REGIME_ESPECIAL") != 0)
            SomaIcmsComRegime = Primeiro(especies, "ICMS_TOTAL");
        else if (m_bubalinos)
            SomaIcmsComRegime = Primeiro(Q_EspeciesUF, "VALOR_ICMS_COM_DESCONTO");
        else if (contador > 1)
            SomaIcmsComRegime = Numero("ICMS_ORIGEM");
        else
            SomaIcmsComRegime = Primeiro(Q_Especies, "VALOR_ICMS_COM_DESCONTO");
        ValorICMS = Primeiro(especies, "VALOR_ICMS");
        ValorICMSNota = SomaIcmsComRegime;
        if (ValorICMS < SomaIcmsComRegime)
            SomaIcmsComRegime = ValorICMS;
    }

    RDprint2.ImpD(m_linha, 120, Valor(comp ? Numero("IMPOSTO_CREDITADO") : ValorICMSNota), condensado);
    RDprint2.Imp(m_linha, 126, formatFloat(QStringLiteral("0"), Numero("NUMERO_NFE")));
    RDprint2.Imp(m_linha, 137, QStringLiteral("NFF2"));

    if (comp) {
        RDprint2.ImpD(m_linha, 185, Valor(Numero("IMPOSTO_CREDITADO")), condensado);
        RDprint2.ImpD(m_linha, 208, Valor(Numero("IMPOSTO_CREDITADO")), condensado);
    } else {
        Q_ValorNFPs.close();
        Q_ValorNFPs.paramByName(QStringLiteral("NOTA")).setAsFloat(Numero("SEQUENCIAL_NOTA_ENTRADA"));
        Q_ValorNFPs.open();
        SomaVlrTot_NFPs = Primeiro(Q_ValorNFPs, "TOTAL");
        SomaICMS_NFPs = Numero("ALIQUOTA_ICMS") * SomaVlrTot_NFPs / 100;
        RDprint2.ImpD(m_linha, 162, Valor(SomaVlrTot_NFPs), condensado);
        RDprint2.ImpD(m_linha, 185, Valor(SomaICMS_NFPs), condensado);
        RDprint2.ImpD(m_linha, 208, Valor(SomaIcmsComRegime), condensado);
    }
    SomaTotalTransporte += SomaIcmsComRegime;
    ++m_linha;
}

} // namespace

void ImprimeDemonstrativoTexto(const SelecaoImpressao &selecao, platform::CellPrint &RDprint2)
{
    if (!selecao.temBoletim())
        throw platform::Error(QStringLiteral("Nenhum boletim selecionado para imprimir."));
    ImpressaoDemonstrativoTexto(selecao, RDprint2).Imprime();
}

} // namespace bulletin
