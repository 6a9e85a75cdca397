#pragma once

#include <QString>

#include <memory>

class QSaveFile;

namespace platform {
class CellPrint;
class PageDocument;
} // namespace platform

// Where the tool's printout goes: a file, written under a temporary name in the
// target folder and renamed only once complete, or a printer queue. The destination
// is checked when the object is made, before any work; a file never completed is
// removed with the object.
class SaidaImpressao {
public:
    // Exactly one of arquivo and fila. A file takes .pdf, and in text mode also .txt,
    // .json or .escp; anything else, a file that cannot be created, or a queue name the
    // spooler cannot take (platform::isQueueName), is bad usage.
    SaidaImpressao(const QString &arquivo, const QString &fila, bool modoTexto);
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
    void conclui(const QByteArray &conteudo);

    Formato m_formato = Formato::Pdf;
    QString m_fila;
    std::unique_ptr<QSaveFile> m_arquivo;
};
