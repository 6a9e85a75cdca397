#include "tools/SaidaImpressao.h"

#include "platform/cellprint/CellDocument.h"
#include "platform/cellprint/CellJson.h"
#include "platform/cellprint/CellPrint.h"
#include "platform/core/Errors.h"
#include "platform/page/DocumentOutput.h"
#include "tools/LinhaComando.h"
#include "tools/TextosFerramenta.h"

#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

SaidaImpressao::SaidaImpressao(const QString &arquivo, const QString &fila, bool modoTexto)
{
    if (arquivo.isEmpty() == fila.isEmpty())
        throw UsoInvalido(TextoFerramenta("SaidaOuFila"));
    if (!fila.isEmpty()) {
        // Raw ESC/P goes through lp, which names a missing queue itself; the banded
        // engine's pages need a printer the system knows, found before any work.
        if (!modoTexto && QPrinterInfo::printerInfo(fila).isNull())
            throw platform::Error(TextoFerramenta("FilaDesconhecida", fila));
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
        QPrinter impressora;
        impressora.setPrinterName(m_fila);
        impressora.setDocName(documento.title());
        platform::printDocument(documento, impressora);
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
    case Formato::Json: conclui(platform::cellJobJson(job.pages())); return;
    case Formato::Escp: conclui(job.escp()); return;
    }
}
