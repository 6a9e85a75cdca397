#pragma once

#include "platform/page/PdfDevice.h"

#include <QString>

#include <memory>

namespace platform {
class AtomicFile;
class CellPrint;
class PageDocument;
} // namespace platform

// Where the tool's printout goes: a file, written in every format through
// platform::AtomicFile (a temporary name in the target folder, renamed only once on
// disk; a link, pipe or device as target refused), or a printer queue. The
// destination is checked when the object is made, before any work; a file never
// completed is removed with the object, and a failed write leaves the old file.
class SaidaImpressao {
public:
    // Exactly one of arquivo and fila. A file takes .pdf, and in text mode also .txt,
    // .json or .escp; anything else, a target that is no regular file, a file that cannot
    // be created, or a queue name the spooler cannot take (platform::isQueueName), is bad
    // usage. A write that fails later throws platform::Error. pdfArquivo: the PDF is
    // written as PDF/A-1b, for archives; only a .pdf file takes it.
    SaidaImpressao(const QString &arquivo, const QString &fila, bool modoTexto, bool pdfArquivo = false);
    ~SaidaImpressao();
    SaidaImpressao(const SaidaImpressao &) = delete;
    SaidaImpressao &operator=(const SaidaImpressao &) = delete;

    // The banded engine's pages: PDF, or the queue as one PDF job per run of pages
    // that starts a job (jobStarts).
    void gravaFormulario(const platform::PageDocument &documento);
    // A closed character job: PDF, pages as text with form feeds, the job as JSON, or
    // ESC/P (to the file or, raw, to the queue).
    void gravaTexto(const platform::CellPrint &job);

    // The file or queue, as given.
    QString destino() const;

private:
    enum class Formato { Pdf, Texto, Json, Escp, Fila };
    void grava(const QByteArray &conteudo);
    // Why the file could not be written, in the tool's language.
    QString motivo() const;
    void conclui();

    Formato m_formato = Formato::Pdf;
    platform::PdfKind m_tipoPdf = platform::PdfKind::Plain;
    QString m_fila;
    std::unique_ptr<platform::AtomicFile> m_arquivo;
};
