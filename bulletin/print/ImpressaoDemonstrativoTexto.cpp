/*
 * Prints the ICMS credit demonstrative as bare values on a pre-printed form, placing each by row
 * and column. The entry function refuses a selection without a bulletin; then one object reads the
 * lines, prints them and closes the job. ReservaLinhas closes a full sheet and starts another
 * before a line is placed. The methods share m_linha, the next free row, which starts over on each
 * sheet, and the running total, which does not.
 */
#include "bulletin/print/ImpressaoDemonstrativoTexto.h"

#include "bulletin/print/CampoPreImpresso.h"
#include "bulletin/print/DescricaoArquivo.h"
#include "bulletin/model/DemonstrativoCreditoICMS.h"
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

const platform::CellStyle condensadoDemonstrativo = platform::CellStyleFlag::Comp17;

QString Valor(double valor)
{
    return formatFloat(QStringLiteral("###,###,##0.00"), valor);
}

// The first column past the sheet.
constexpr int ForaDaFolhaDemonstrativo = 216;

// A value the line lacks leaves its place blank.
void Escreve(platform::CellPrint &job, int linha, int coluna, const QString &texto)
{
    if (!texto.isEmpty())
        job.Imp(linha, coluna, texto);
}

// One values-only printout: its statement and its running total.
class ImpressaoDemonstrativoTexto {
public:
    ImpressaoDemonstrativoTexto(const SelecaoImpressao &selecao, platform::CellPrint &job)
        : m_selecao(selecao), RDprint2(job)
    {}

    void Imprime();

private:
    void ComecaFolha();
    void FechaFolha();
    void ReservaLinhas(int linhas);
    void ImprimeLinha();

    double Numero(const char *campo) const { return Q_DemonstrativoCreditoICMS.fieldByName(QLatin1String(campo)).asFloat(); }
    QString Texto(const char *campo) const { return Q_DemonstrativoCreditoICMS.fieldByName(QLatin1String(campo)).asString(); }
    const platform::Record &boletim() const { return m_selecao.boletim; }
    const platform::Record &empresa() const { return m_selecao.empresa; }

    // Both references must outlive this object; it lives only for one call of
    // ImprimeDemonstrativoTexto, whose arguments they are.
    const SelecaoImpressao &m_selecao;
    platform::CellPrint &RDprint2;
    int m_linha = PrimeiraLinhaDemonstrativo;

    Consulta Q_DemonstrativoCreditoICMS{SqlDemonstrativoCreditoICMS()};
    // Not reset between sheets: credits of 100.00 on the first sheet and 50.00 on the second print
    // 100.00, then 150.00.
    double SomaTotalTransporte = 0;
};

void ImpressaoDemonstrativoTexto::Imprime()
{
    RDprint2.setRowsPerPage(50);
    RDprint2.setColumnsPerRow(215);
    RDprint2.setDefaultPitch(platform::CellPitch::Cpi17);
    RDprint2.setPaper(QPageSize(QPageSize::Legal), QPageLayout::Landscape);

    // The lines are opened and the notice is worked out before Abrir, so an error raised here
    // comes before any value is placed.
    ParametrosDemonstrativo(Q_DemonstrativoCreditoICMS, m_selecao);
    Q_DemonstrativoCreditoICMS.open();
    const QString aviso = AvisoComplementosSemBoletim(ComplementosSemBoletim(m_selecao));

    RDprint2.setDocumentInfo(DescricaoArquivo(m_selecao, QStringLiteral("Demonstrativo de Crédito do ICMS")));
    RDprint2.Abrir();
    ComecaFolha();
    // With no lines the loop is skipped, and the sheet still gets its year, a zero total and the
    // company block.
    for (Q_DemonstrativoCreditoICMS.first(); !Q_DemonstrativoCreditoICMS.eof(); Q_DemonstrativoCreditoICMS.next())
        ImprimeLinha();
    // A complement no bulletin credits is named under the lines, so the clerk knows
    // why its credit is missing.
    if (!aviso.isEmpty()) {
        // The notice takes a row like any line, so it too may open a new sheet when row 40 is
        // already used.
        ReservaLinhas(1);
        RDprint2.Imp(m_linha, 41, CampoPreImpresso(aviso, 41, ForaDaFolhaDemonstrativo));
        ++m_linha;
    }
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
    // Few lines leave the total on its row 37. Lines down to row 40 leave m_linha at 41: the total
    // goes there, and the steps below (3+1+1+2+2) end the block on row 50, the last of the sheet.
    int linha = std::max(m_linha, LinhaTotalDemonstrativo);
    // Same column as CONTA_GRAFICA in the lines, the figure this total adds up.
    RDprint2.ImpD(linha, 208, Valor(SomaTotalTransporte), condensadoDemonstrativo);

    const QDate data = boletim().asDate(QStringLiteral("DATA"));
    linha += 3;
    // The last number is the column where the next field of the row begins, here the date at 134.
    RDprint2.Imp(linha, 44, CampoPreImpresso(empresa().asString(QStringLiteral("RAZAO_EMPRESA")), 44, 134));
    RDprint2.Imp(linha, 134, platform::format::dateToStr(data));
    linha += 1;
    RDprint2.ImpD(linha, 11, formatFloat(QStringLiteral("000"), boletim().asFloat(QStringLiteral("NUMERO"))), condensadoDemonstrativo);
    RDprint2.Imp(linha, 15, floatToStr(boletim().asFloat(QStringLiteral("ANO"))));
    RDprint2.Imp(linha, 23, QString::number(data.day()));
    RDprint2.Imp(linha, 30, QString::number(data.month()));
    RDprint2.Imp(linha, 35, QString::number(data.year()));
    linha += 1;
    RDprint2.Imp(linha, 44, CampoPreImpresso(empresa().asString(QStringLiteral("ENDERECO")), 44, ForaDaFolhaDemonstrativo));
    linha += 2;
    RDprint2.Imp(linha, 44, CampoPreImpresso(empresa().asString(QStringLiteral("CIDADE")), 44, ForaDaFolhaDemonstrativo));
    linha += 2;
    RDprint2.Imp(linha, 44, CampoPreImpresso(empresa().asString(QStringLiteral("CNAE")), 44, 66));
    RDprint2.Imp(linha, 66, CampoPreImpresso(empresa().asString(QStringLiteral("CGC")), 66, 104));
    RDprint2.Imp(linha, 104,
                 CampoPreImpresso(empresa().asString(QStringLiteral("INSCRICAO_ESTADUAL")), 104, ForaDaFolhaDemonstrativo));
    RDprint2.Novapagina();
}

// Lines that would pass the last row go on a new sheet.
void ImpressaoDemonstrativoTexto::ReservaLinhas(int linhas)
{
    // With m_linha at 39, two rows end on 40 and fit, while three would end on 41 and move to a
    // new sheet. The second test keeps a block already on the first row where it is, since a new
    // sheet would give it no more room.
    if (m_linha + linhas - 1 > UltimaLinhaDemonstrativo && m_linha > PrimeiraLinhaDemonstrativo) {
        FechaFolha();
        ComecaFolha();
    }
}

// Every figure comes worked out and rounded with the line; this only places it.
void ImpressaoDemonstrativoTexto::ImprimeLinha()
{
    const bool comp = Numero("COMPLEMENTO") != 0;
    // A complement shows no document; its single empty piece makes it count as one row.
    const QStringList documento = comp ? QStringList{QString()} : QuebraDocumento(Texto("DOCUMENTO_ICMS"));
    // Reserved before anything is placed, so the pieces of the document and the figures are not
    // split between sheets.
    ReservaLinhas(int(documento.size()));

    if (!comp) {
        const platform::Field &data = Q_DemonstrativoCreditoICMS.fieldByName(QStringLiteral("DATA_ICMS"));
        if (!data.isNull())
            RDprint2.Imp(m_linha, 5, platform::format::dateToStr(data.asDate()).left(5));
        RDprint2.Imp(m_linha, 15, Texto("ESPECIE_ICMS"));
        Escreve(RDprint2, m_linha, 22, Texto("SERIE_ICMS").left(3));
    }
    // m_linha moves down with the pieces, so the remaining columns land beside the last one. Three
    // pieces from row 10 put the date on 10, the figures on 12 and the next line on 13.
    for (qsizetype i = 0; i < documento.size(); ++i) {
        if (i > 0)
            ++m_linha;
        if (!comp)
            RDprint2.ImpD(m_linha, 39, documento.at(i), condensadoDemonstrativo);
    }
    Escreve(RDprint2, m_linha, 41, Texto("CIDADE_ICMS"));
    Escreve(RDprint2, m_linha, 64, Texto("UF"));
    RDprint2.ImpD(m_linha, 91, Valor(Numero("BASE_CALCULO")), condensadoDemonstrativo);
    RDprint2.Imp(m_linha, 95, floatToStr(Numero("ALIQUOTA_ICMS")));
    RDprint2.ImpD(m_linha, 120, Valor(Numero("ICMS_PAGO")), condensadoDemonstrativo);
    RDprint2.Imp(m_linha, 126, formatFloat(QStringLiteral("0"), Numero("NUMERO_NFE")));
    RDprint2.Imp(m_linha, 137, QStringLiteral("NFF2"));
    if (!comp)
        RDprint2.ImpD(m_linha, 162, Valor(Numero("VALOR_OPERACAO")), condensadoDemonstrativo);
    RDprint2.ImpD(m_linha, 185, Valor(Numero("ICMS_INCIDENTE")), condensadoDemonstrativo);
    RDprint2.ImpD(m_linha, 208, Valor(Numero("CONTA_GRAFICA")), condensadoDemonstrativo);
    // Added after ReservaLinhas, so a sheet closed to make room for this line carries a total
    // without it.
    SomaTotalTransporte += Numero("CONTA_GRAFICA");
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
