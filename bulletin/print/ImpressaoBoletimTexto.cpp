/*
 * Prints the bulletin in text mode onto pre-printed sheets, placing values by row and column. Four
 * lists are opened and counted first, because the number of sheets must be known before the first
 * header decides on a continuation letter. Each sheet then takes a header, up to LinhasPorBloco
 * lines in each of two blocks, and its totals, while the list cursors carry on from one sheet to
 * the next. The herd movement follows once, on a page of its own. The line counters and totals are
 * members shared by the printing methods, so those must run in the order Imprime() gives them.
 */
#include "bulletin/print/ImpressaoBoletimTexto.h"

#include "bulletin/print/CampoPreImpresso.h"
#include "bulletin/print/DescricaoArquivo.h"
#include "bulletin/model/Certificados.h"
#include "bulletin/model/EntradasDia.h"
#include "bulletin/model/MovimentacaoGado.h"
#include "bulletin/model/NomeMes.h"
#include "bulletin/model/SelecaoImpressao.h"
#include "bulletin/model/Truncar.h"
#include "platform/cellprint/CellPrint.h"
#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/db/Query.h"
#include "session/Consulta.h"

#include <algorithm>

namespace bulletin {

namespace {

using platform::CellStyleFlag;
using platform::format::floatToStr;
using platform::format::formatFloat;

const platform::CellStyle normal = CellStyleFlag::Normal;
const platform::CellStyle condensado = CellStyleFlag::Comp17;

// Rows of the blocks: line n of a block goes to the base row plus n.
constexpr int BaseMesmaUF = 28;
constexpr int BaseOutrasUF = 52;
// The totals rows limit the blocks: 28 + n stays above row 47 up to n = 18, and 52 + n above row
// 70 up to n = 17. LinhasPorBloco therefore must not exceed 17.
constexpr int TotaisMesmaUF = 47;
constexpr int TotaisOutrasUF = 70;

double Numero(const platform::Query &q, const char *campo)
{
    return q.fieldByName(QLatin1String(campo)).asFloat();
}

QString Texto(const platform::Query &q, const char *campo)
{
    return q.fieldByName(QLatin1String(campo)).asString();
}

// The first column past the sheet.
constexpr int ForaDaFolha = 81;

// One text-mode printout: the lists, the sheet being printed and its totals.
class ImpressaoBoletimTexto {
public:
    // Selection and job are held by reference, so both must outlive the object.
    ImpressaoBoletimTexto(const SelecaoImpressao &selecao, platform::CellPrint &job) : m_selecao(selecao), RDprint1(job)
    {}

    void Imprime();

private:
    void ImprimeCabecalho();
    void ImprimeLinhaMesmaUF();
    void ImprimeCertificadoII();
    void ImprimeLinhaOutrasUF();
    void ImprimeCertificadoIV();
    void ImprimeTotais();
    void ImprimeMovimentacao();
    void ZeraTotaisFolha();

    const platform::Record &boletim() const { return m_selecao.boletim; }
    const platform::Record &empresa() const { return m_selecao.empresa; }

    const SelecaoImpressao &m_selecao;
    platform::CellPrint &RDprint1;
    // The lists get their SQL here, but parameters and opening wait for Imprime().
    Consulta Q_MesmaUF{SqlMesmaUF()};
    Consulta Q_OutrasUF{SqlOutrasUF()};
    Consulta Q_CertificadoII{SqlCertificados(TipoCertificado::Utilizado)};
    Consulta Q_CertificadoIV{SqlCertificados(TipoCertificado::ContaGrafica)};

    bool ImprimeLetraContinuacao = false;
    // Counts from 1, as LetraContinuacao expects.
    int ImpressaoAtual = 0;
    int Qtde_Imprimir = 0;
    // Lines used so far in each block of the current sheet. Entries and certificates share the
    // count, which is also the row offset.
    int LinhasMesmaUF = 0;
    int LinhasOutrasUF = 0;
    double TotCabMesma1 = 0;
    double TotVlrMesma1 = 0;
    double TotKgMesma1 = 0;
    // Credit of the own-state lines and of their certificates together; the sheet has a single
    // credit column for both.
    double TotVlrMesma2 = 0;
    double TotCabOutras3 = 0;
    double TotVlrOutras3 = 0;
    double TotKgOutras3 = 0;
    double TotVlrOutras4 = 0;   // runs on over the sheets
};

void ImpressaoBoletimTexto::Imprime()
{
    ParametrosEntradasDia(Q_MesmaUF, m_selecao);
    Q_MesmaUF.open();
    const int Qtde_MesmaUF = Q_MesmaUF.recordCount();
    ParametrosEntradasDia(Q_OutrasUF, m_selecao);
    Q_OutrasUF.open();
    const int Qtde_OutrasUF = Q_OutrasUF.recordCount();
    ParametrosCertificados(Q_CertificadoII, m_selecao.idBoletim());
    Q_CertificadoII.open();
    const int Qtde_MesmaUF2 = Q_CertificadoII.recordCount();
    ParametrosCertificados(Q_CertificadoIV, m_selecao.idBoletim());
    Q_CertificadoIV.open();
    const int Qtde_OutrasUF4 = Q_CertificadoIV.recordCount();

    // Entries and certificates of one side fill the same block, so they are added; the two sides
    // stand on the same sheet, so the longer one decides.
    const int maiorBloco = std::max(Qtde_MesmaUF + Qtde_MesmaUF2, Qtde_OutrasUF + Qtde_OutrasUF4);
    // Division rounded up: with 10 lines to a block, 21 rows would give (21 + 9) / 10 = 3 sheets.
    // A bulletin with no rows at all still gets one sheet.
    Qtde_Imprimir = std::max(1, (maiorBloco + LinhasPorBloco - 1) / LinhasPorBloco);
    ImprimeLetraContinuacao = Qtde_Imprimir > 1;

    // Rewound once, before the sheet loop; doing it inside would print the first lines again on
    // each sheet.
    for (platform::Query *lista : {&Q_MesmaUF, &Q_OutrasUF, &Q_CertificadoII, &Q_CertificadoIV})
        lista->first();
    RDprint1.setDocumentInfo(DescricaoArquivo(m_selecao, QStringLiteral("Boletim de Abate")));
    RDprint1.Abrir();
    for (int k = 1; k <= Qtde_Imprimir; ++k) {
        // The first sheet uses the page the job opens with, so a new one is asked for from the
        // second on.
        if (k > 1)
            RDprint1.Novapagina();
        ImpressaoAtual = k;
        ImprimeCabecalho();
        // The counters restart with the sheet, the cursors do not.
        LinhasMesmaUF = 0;
        LinhasOutrasUF = 0;
        // The cursor moves on after each printed line, so when the block is full it already stands
        // on the first line of the next sheet. The counter goes up before printing, which puts the
        // first line on row 29.
        for (; LinhasMesmaUF < LinhasPorBloco && !Q_MesmaUF.eof(); Q_MesmaUF.next()) {
            ++LinhasMesmaUF;
            ImprimeLinhaMesmaUF();
        }
        // Certificates start where the entries end. While entries remain the block is full, so
        // this loop does not run and the certificates wait for a later sheet.
        for (; LinhasMesmaUF < LinhasPorBloco && !Q_CertificadoII.eof(); Q_CertificadoII.next()) {
            ++LinhasMesmaUF;
            ImprimeCertificadoII();
        }
        // The second block fills on its own count; one side may run out while the other still goes
        // on.
        for (; LinhasOutrasUF < LinhasPorBloco && !Q_OutrasUF.eof(); Q_OutrasUF.next()) {
            ++LinhasOutrasUF;
            ImprimeLinhaOutrasUF();
        }
        for (; LinhasOutrasUF < LinhasPorBloco && !Q_CertificadoIV.eof(); Q_CertificadoIV.next()) {
            ++LinhasOutrasUF;
            ImprimeCertificadoIV();
        }
        // Totals have to be printed before they are cleared for the next sheet.
        ImprimeTotais();
        ZeraTotaisFolha();
    }
    ImprimeMovimentacao();
    RDprint1.Fechar();
}

// TotVlrOutras4 is left out on purpose: with credits of 100 on the first sheet and 50 on the
// second, the second shows 150.
void ImpressaoBoletimTexto::ZeraTotaisFolha()
{
    TotCabMesma1 = TotVlrMesma1 = TotKgMesma1 = TotVlrMesma2 = 0;
    TotCabOutras3 = TotVlrOutras3 = TotKgOutras3 = 0;
}

void ImpressaoBoletimTexto::ImprimeCabecalho()
{
    RDprint1.setRowsPerPage(72);
    RDprint1.setColumnsPerRow(80);
    RDprint1.setDefaultPitch(platform::CellPitch::Cpi10);

    // Number, letter and year sit side by side: three digits fill columns 70 to 72, the letter
    // starts at 73 and the year at 75, which leaves room for two letters.
    RDprint1.Imp(3, 70, formatFloat(QStringLiteral("000"), boletim().asFloat(QStringLiteral("NUMERO"))));
    if (ImprimeLetraContinuacao)
        RDprint1.Imp(3, 73, LetraContinuacao(ImpressaoAtual));
    RDprint1.Imp(3, 75, floatToStr(boletim().asFloat(QStringLiteral("ANO"))));
    RDprint1.Imp(7, 8, CampoPreImpresso(empresa().asString(QStringLiteral("RAZAO_EMPRESA")), 8, 61));
    RDprint1.Imp(7, 61, CampoPreImpresso(empresa().asString(QStringLiteral("INSCRICAO_ESTADUAL")), 61, ForaDaFolha));
    RDprint1.Imp(9, 8, CampoPreImpresso(empresa().asString(QStringLiteral("ENDERECO")), 8, 61));
    RDprint1.Imp(9, 61, CampoPreImpresso(empresa().asString(QStringLiteral("CGC")), 61, ForaDaFolha));
    // The state stays whole; the city gives way.
    const QString uf = QStringLiteral(" - ") + empresa().asString(QStringLiteral("UF"));
    // The suffix's length is added to the starting column to shorten the city: " - SP" has 5
    // characters, so the city gets 61 - 37 - 1 = 23 and the whole ends at column 59.
    RDprint1.Imp(
        11, 32, CampoPreImpresso(empresa().asString(QStringLiteral("CIDADE")).trimmed(), 32 + int(uf.size()), 61) + uf);
    RDprint1.Imp(11, 61, CampoPreImpresso(empresa().asString(QStringLiteral("CNAE")), 61, ForaDaFolha));
    RDprint1.Imp(13, 52,
                 CampoPreImpresso(boletim().asString(QStringLiteral("DESCRICAO_GRUPO_ESPECIE")), 52, ForaDaFolha));
    const bool empresaDaSessao = empresa().asFloat(QStringLiteral("CODIGO_EMPRESA")) == m_selecao.empresaSessao;
    // The same mark goes to one of two printed places, depending on whether the bulletin's company
    // is the session's.
    RDprint1.Imp(15, empresaDaSessao ? 31 : 48, QStringLiteral("X"));
    const QString data = platform::format::dateToStr(boletim().asDate(QStringLiteral("DATA")));
    // The pieces are cut by position, so this relies on a text like 01/12/2026, which gives 01, 12
    // and 2026.
    RDprint1.Imp(15, 67, data.mid(0, 2));
    RDprint1.Imp(15, 71, data.mid(3, 2));
    RDprint1.Imp(15, 74, data.mid(6, 4));
    const int PortariaCAT = int(empresa().asFloat(QStringLiteral("PORTARIA_CAT")));
    RDprint1.ImpD(19, 28, floatToStr(PortariaCAT), normal);
    const QString ano = QStringLiteral("ANO_PORTARIA_CAT");
    // Null is tested first so that a missing year leaves its place blank.
    const QString AnoPortariaCAT = empresa().isNull(ano) ? QString() : floatToStr(empresa().asFloat(ano));
    RDprint1.Imp(19, 31, AnoPortariaCAT);
}

// Zero quantity, unit price and weight are left blank, while the total and the credit print even
// at zero. The sheet's sums take the values as read, not as rounded for printing.
void ImpressaoBoletimTexto::ImprimeLinhaMesmaUF()
{
    const int linha = BaseMesmaUF + LinhasMesmaUF;
    const QString especie = Texto(Q_MesmaUF, "ESPECIE");
    const double quantidade = Numero(Q_MesmaUF, "QUANTIDADE");
    const double unitario = Numero(Q_MesmaUF, "VALOR_UNITARIO");
    const double total = Numero(Q_MesmaUF, "VALOR_TOTAL");
    const double peso = Numero(Q_MesmaUF, "PESO");
    const double credito = Numero(Q_MesmaUF, "VALOR_CREDITO");
    if (!especie.isEmpty())
        RDprint1.ImpF(linha, 7, especie.left(12), condensado);
    if (quantidade != 0)
        RDprint1.ImpD(linha, 18, formatFloat(QStringLiteral("0"), quantidade), normal);
    if (unitario != 0)
        RDprint1.ImpD(linha, 28, formatFloat(QStringLiteral("###,##0.00"), unitario), normal);
    RDprint1.ImpD(linha, 40, formatFloat(QStringLiteral("###,##0.00"), total), normal);
    if (peso != 0)
        RDprint1.ImpD(linha, 52, formatFloat(QStringLiteral("###,##0.0"), peso), normal);
    RDprint1.ImpD(linha, 75, formatFloat(QStringLiteral("###,##0.00"), credito), normal);
    TotCabMesma1 += quantidade;
    TotVlrMesma1 += total;
    TotKgMesma1 += peso;
    TotVlrMesma2 += credito;
}

// Adds to the credit total alone; heads, value and weight belong to the entry lines.
void ImpressaoBoletimTexto::ImprimeCertificadoII()
{
    const int linha = BaseMesmaUF + LinhasMesmaUF;
    const double credito = Numero(Q_CertificadoII, "VALOR_CREDITO");
    RDprint1.ImpF(linha, 56, Texto(Q_CertificadoII, "NUMERO_CERTIFICADO"), normal);
    RDprint1.ImpF(linha, 64, Texto(Q_CertificadoII, "UF"), normal);
    RDprint1.ImpD(linha, 75, formatFloat(QStringLiteral("###,##0.00"), credito), normal);
    TotVlrMesma2 += credito;
}

void ImpressaoBoletimTexto::ImprimeLinhaOutrasUF()
{
    const int linha = BaseOutrasUF + LinhasOutrasUF;
    const QString especie = Texto(Q_OutrasUF, "ESPECIE");
    const double quantidade = Numero(Q_OutrasUF, "QUANTIDADE");
    const double peso = Numero(Q_OutrasUF, "PESO");
    if (!especie.isEmpty())
        RDprint1.ImpF(linha, 7, especie.left(12), condensado);
    if (quantidade != 0)
        RDprint1.ImpD(linha, 18, formatFloat(QStringLiteral("0"), quantidade), normal);
    if (peso != 0)
        RDprint1.ImpD(linha, 52, formatFloat(QStringLiteral("###,##0.0"), peso), normal);

    // The taxed value and the credit come worked out with the line (the producers'
    // ICMS added, the credit capped at the line's rate), so this sheet and the form
    // layout show the same cents.
    const double tributado = Numero(Q_OutrasUF, "VALOR_TOTAL");
    const double credito = Numero(Q_OutrasUF, "VALOR_CREDITO");
    RDprint1.ImpD(linha, 40, formatFloat(QStringLiteral("###,##0.00"), tributado), normal);
    // Here the head count decides, not the price: a line with heads shows its unit price even at
    // zero, unlike the own-state block.
    if (quantidade > 0)
        RDprint1.ImpD(linha, 28, formatFloat(QStringLiteral("###,##0.00"), Numero(Q_OutrasUF, "VALOR_UNITARIO")),
                      normal);
    RDprint1.ImpD(linha, 75, formatFloat(QStringLiteral("###,##0.00"), credito), normal);
    TotCabOutras3 += quantidade;
    TotVlrOutras3 += tributado;
    TotKgOutras3 += peso;
    // Entries and certificates both add to this sum, which ImprimeTotais shows as it stands at the
    // end of the sheet.
    TotVlrOutras4 += credito;
}

// Unlike the own-state certificates, these print no state.
void ImpressaoBoletimTexto::ImprimeCertificadoIV()
{
    const int linha = BaseOutrasUF + LinhasOutrasUF;
    const double credito = Numero(Q_CertificadoIV, "VALOR_CREDITO");
    RDprint1.ImpF(linha, 56, Texto(Q_CertificadoIV, "NUMERO_CERTIFICADO"), normal);
    RDprint1.ImpD(linha, 75, formatFloat(QStringLiteral("###,##0.00"), credito), normal);
    TotVlrOutras4 += credito;
}

// Called after both blocks are filled. The credit passes through Truncar, so a running sum of
// 10.999999999 shows as 11.00: its fraction times 100, plus the small addend, cuts to 100 cents.
void ImpressaoBoletimTexto::ImprimeTotais()
{
    const QString valor = QStringLiteral("###,###,##0.00");
    const QString peso = QStringLiteral("###,###,##0.0");
    RDprint1.ImpD(TotaisMesmaUF, 18, formatFloat(QStringLiteral("0"), TotCabMesma1), normal);
    RDprint1.ImpD(TotaisMesmaUF, 40, formatFloat(valor, TotVlrMesma1), normal);
    RDprint1.ImpD(TotaisMesmaUF, 52, formatFloat(peso, TotKgMesma1), normal);
    RDprint1.ImpD(TotaisMesmaUF, 75, formatFloat(valor, TotVlrMesma2), normal);
    RDprint1.ImpD(TotaisOutrasUF, 18, formatFloat(QStringLiteral("0"), TotCabOutras3), normal);
    RDprint1.ImpD(TotaisOutrasUF, 40, formatFloat(valor, TotVlrOutras3), normal);
    RDprint1.ImpD(TotaisOutrasUF, 52, formatFloat(peso, TotKgOutras3), normal);
    // The lines come in cents; cutting the running sum keeps the doubles' sum from
    // showing a stray cent.
    RDprint1.ImpD(TotaisOutrasUF, 75, formatFloat(valor, Truncar(TotVlrOutras4)), normal);
}

void ImpressaoBoletimTexto::ImprimeMovimentacao()
{
    RDprint1.Novapagina();
    // Counted from the lists themselves, which are still open; the head totals kept for the sheets
    // have been cleared by now.
    const double abatidos = TotalAbatido(Q_MesmaUF) + TotalAbatido(Q_OutrasUF);
    const MovimentacaoGado m = CalculaMovimentacao(m_selecao, abatidos);
    const QString mascara = QStringLiteral("000");
    // The mask pads to three digits, so 7 prints as 007 and a zero as 000.
    auto numero = [&](int linha, int coluna, double valor) {
        RDprint1.ImpD(linha, coluna, formatFloat(mascara, valor), normal);
    };

    // Without a previous bulletin, or when its balance was not given, number and balance both stay
    // blank, so no 000 is taken for a known balance.
    if (m.temAnterior && m.saldoAnteriorInformado) {
        RDprint1.Imp(5, 22, formatFloat(mascara, m.numeroAnterior));
        numero(5, 72, m.saldoAnterior);
    }
    numero(7, 61, m.entradaMesmaUF);
    numero(9, 61, m.entradaOutrasUF);
    numero(12, 61, m.somaEntradas);
    numero(14, 73, m.subtotalEntradas);
    numero(16, 62, m.qtdeAbatida);
    numero(18, 62, m.saidaEmPe);
    // Columns 20 to 60 leave 39 characters for the description, which ends before the quantity at
    // column 62.
    RDprint1.ImpF(20, 20, CampoPreImpresso(boletim().asString(QStringLiteral("DESCRICAO_SAIDA1")), 20, 60), normal);
    numero(20, 62, m.quantidadeSaida1);
    RDprint1.ImpF(21, 20, CampoPreImpresso(boletim().asString(QStringLiteral("DESCRICAO_SAIDA2")), 20, 60), normal);
    numero(21, 62, m.quantidadeSaida2);
    numero(25, 62, m.somaSaidas);
    numero(27, 72, m.saldoProximo);

    const QDate data = boletim().asDate(QStringLiteral("DATA"));
    // The day has no leading zero: the 5th prints as 5.
    RDprint1.Imp(57, 17, QString::number(data.day()));
    RDprint1.ImpF(57, 22, NomeMes(data.month()).toUpper(), normal);
    RDprint1.ImpF(57, 34, QString::number(data.year()), normal);
}

} // namespace

// Zero or a negative sheet number gives an empty text. The n - 1 makes up for the missing zero
// digit: for 28, 27 % 26 = 1 gives B and 27 / 26 = 1 goes round again for A, hence AB.
QString LetraContinuacao(int folha)
{
    // Bijective base 26: 1 A, 26 Z, 27 AA, 28 AB.
    QString letras;
    for (int n = folha; n > 0; n = (n - 1) / 26)
        letras.prepend(QChar(u'A' + (n - 1) % 26));
    return letras;
}

void ImprimeBoletimTexto(const SelecaoImpressao &selecao, platform::CellPrint &RDprint1)
{
    // Checked before the printing object exists, so a refused call opens neither a list nor the
    // job.
    if (!selecao.temBoletim())
        throw platform::Error(QStringLiteral("Nenhum boletim selecionado para imprimir."));
    ImpressaoBoletimTexto(selecao, RDprint1).Imprime();
}

} // namespace bulletin
