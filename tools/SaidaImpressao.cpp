#include "tools/SaidaImpressao.h"

#include "platform/cellprint/CellDocument.h"
#include "platform/cellprint/CellPrint.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Errors.h"
#include "platform/core/PrintableText.h"
#include "platform/page/DocumentOutput.h"
#include "platform/page/PrintJobs.h"
#include "platform/page/PrintQueue.h"
#include "tools/LinhaComando.h"
#include "tools/TextosFerramenta.h"

#include <QBuffer>
#include <QFileInfo>

SaidaImpressao::SaidaImpressao(const QString &arquivo, const QString &fila, bool modoTexto, bool pdfArquivo)
{
    if (arquivo.isEmpty() == fila.isEmpty())
        throw UsoInvalido(TextoFerramenta("SaidaOuFila"));
    if (pdfArquivo && !fila.isEmpty())
        throw UsoInvalido(TextoFerramenta("ArquivoSoPdf"));
    if (!fila.isEmpty()) {
        // Checked before any work; lp names a queue that does not exist itself. A value
        // like "-h" is an option given where the queue was expected.
        if (!platform::isQueueName(fila))
            throw UsoInvalido(TextoFerramenta("FilaInvalida", platform::printableText(fila)));
        m_formato = Formato::Fila;
        m_fila = fila;
        return;
    }
    const QString extensao = QFileInfo(arquivo).suffix().toLower();
    const QString modo = modoTexto ? QStringLiteral("texto") : QStringLiteral("formulario");
    if (extensao == QLatin1String("pdf"))
        m_formato = Formato::Pdf;
    else if (modoTexto && extensao == QLatin1String("txt"))
        m_formato = Formato::Texto;
    else if (modoTexto && extensao == QLatin1String("json"))
        m_formato = Formato::Json;
    else if (modoTexto && extensao == QLatin1String("escp"))
        m_formato = Formato::Escp;
    else
        throw UsoInvalido(
            TextoFerramenta("ExtensaoInvalida", arquivo, modo,
                            modoTexto ? QStringLiteral(".pdf, .txt, .json, .escp") : QStringLiteral(".pdf")));
    if (pdfArquivo && m_formato != Formato::Pdf)
        throw UsoInvalido(TextoFerramenta("ArquivoSoPdf"));
    if (pdfArquivo)
        m_tipoPdf = platform::PdfKind::Archive;
    // Opening checks the target and creates the temporary file now: a folder that
    // cannot take it, or a target that is no regular file, is found before any
    // bulletin is printed.
    m_arquivo = std::make_unique<platform::AtomicFile>(arquivo);
    if (!m_arquivo->open())
        throw UsoInvalido(TextoFerramenta("ArquivoNaoGravavel", arquivo, motivo()));
}

QString SaidaImpressao::motivo() const
{
    using Problema = platform::AtomicFile::Problem;
    switch (m_arquivo->problem()) {
    case Problema::SymbolicLink: return TextoFerramenta("EhLink");
    case Problema::Folder: return TextoFerramenta("EhPasta");
    case Problema::NotAFile: return TextoFerramenta("NaoEhArquivo");
    case Problema::None:
    case Problema::System: break;
    }
    return m_arquivo->errorString();
}

SaidaImpressao::~SaidaImpressao() = default;

QString SaidaImpressao::destino() const
{
    return m_arquivo ? m_arquivo->fileName() : m_fila;
}

void SaidaImpressao::conclui()
{
    if (!m_arquivo->commit())
        throw platform::Error(TextoFerramenta("ArquivoNaoGravavel", m_arquivo->fileName(), motivo()));
}

void SaidaImpressao::gravaFormulario(const platform::PageDocument &documento)
{
    if (m_formato == Formato::Fila) {
        // Each job (a bulletin, a page that must stay alone) goes to the spooler as a PDF
        // of its own, all of them rendered before the first is sent.
        std::vector<QByteArray> trabalhos;
        for (const platform::PrintJobPages &trabalho : platform::printJobs(documento)) {
            QBuffer pdf;
            pdf.open(QIODevice::WriteOnly);
            platform::writePdf(trabalho, pdf);
            trabalhos.push_back(pdf.data());
        }
        for (const QByteArray &pdf : trabalhos)
            platform::sendToQueue(pdf, m_fila, documento.title(), platform::QueueJob::Document);
        return;
    }
    platform::writePdf(documento, *m_arquivo, m_arquivo->fileName(), m_tipoPdf);
    conclui();
}

void SaidaImpressao::grava(const QByteArray &conteudo)
{
    m_arquivo->write(conteudo);
    conclui();
}

void SaidaImpressao::gravaTexto(const platform::CellPrint &job)
{
    switch (m_formato) {
    case Formato::Fila: job.sendToQueue(m_fila); return;
    case Formato::Pdf: gravaFormulario(*job.document()); return;
    case Formato::Texto: grava(job.text().toUtf8()); return;
    case Formato::Json: grava(job.json()); return;
    case Formato::Escp: grava(job.escp()); return;
    }
}
