#include "tools/SaidaImpressao.h"

#include "platform/cellprint/CellDocument.h"
#include "platform/cellprint/CellPrint.h"
#include "platform/core/Errors.h"
#include "platform/core/PrintableText.h"
#include "platform/page/DocumentOutput.h"
#include "platform/page/PrintJobs.h"
#include "platform/page/PrintQueue.h"
#include "tools/LinhaComando.h"
#include "tools/TextosFerramenta.h"

#include <QBuffer>
#include <QFileInfo>
#include <QSaveFile>

SaidaImpressao::SaidaImpressao(const QString &arquivo, const QString &fila, bool modoTexto)
{
    if (arquivo.isEmpty() == fila.isEmpty())
        throw UsoInvalido(TextoFerramenta("SaidaOuFila"));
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
    // Opening creates the temporary file now: a folder that cannot take it is found
    // before any bulletin is printed.
    m_arquivo = std::make_unique<QSaveFile>(arquivo);
    if (QFileInfo(arquivo).isDir() || !m_arquivo->open(QIODevice::WriteOnly))
        throw UsoInvalido(
            TextoFerramenta("ArquivoNaoGravavel", arquivo,
                            QFileInfo(arquivo).isDir() ? TextoFerramenta("EhPasta") : m_arquivo->errorString()));
}

SaidaImpressao::~SaidaImpressao() = default;

QString SaidaImpressao::destino() const
{
    return m_arquivo ? m_arquivo->fileName() : m_fila;
}

void SaidaImpressao::conclui(const QByteArray &conteudo)
{
    if (m_arquivo->write(conteudo) != conteudo.size() || !m_arquivo->commit())
        throw UsoInvalido(TextoFerramenta("ArquivoNaoGravavel", m_arquivo->fileName(), m_arquivo->errorString()));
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
    platform::writePdf(documento, *m_arquivo);
    if (!m_arquivo->commit())
        throw UsoInvalido(TextoFerramenta("ArquivoNaoGravavel", m_arquivo->fileName(), m_arquivo->errorString()));
}

void SaidaImpressao::gravaTexto(const platform::CellPrint &job)
{
    switch (m_formato) {
    case Formato::Fila: job.sendToQueue(m_fila); return;
    case Formato::Pdf: gravaFormulario(*job.document()); return;
    case Formato::Texto: conclui(job.text().toUtf8()); return;
    case Formato::Json: conclui(job.json()); return;
    case Formato::Escp: conclui(job.escp()); return;
    }
}
