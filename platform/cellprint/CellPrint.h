#pragma once

#include "platform/cellprint/CellPage.h"
#include "platform/page/DocumentInfo.h"

#include <QByteArray>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class CellDocument;

// Character-cell print job for matrix printers and pre-printed forms: a page is a grid
// of rows and columns and texts are placed at a row and column, both from 1.
//
// Writes past the page: a row below the last row or a text that runs past the last
// column is kept on the page where it was addressed (the page grows; PDF and preview
// shrink that page to fit the paper, text and ESC/P carry the extra rows and columns)
// and is listed in overflows(); the preview's status line names the first one. A row or
// column below 1 is a fault of the caller and raises platform::Error.
class CellPrint {
public:
    CellPrint();
    ~CellPrint();
    CellPrint(const CellPrint &) = delete;
    CellPrint &operator=(const CellPrint &) = delete;

    // Settings. Changed while a job is open, they apply from the current page on.
    void setRowsPerPage(int rows);
    int rowsPerPage() const { return m_rows; }
    void setColumnsPerRow(int columns);
    int columnsPerRow() const { return m_columns; }
    void setDefaultPitch(CellPitch pitch);
    CellPitch defaultPitch() const { return m_defaultPitch; }
    // Paper of the PDF and the preview (the grid is shrunk to fit it, never enlarged).
    void setPaper(const QPageSize &paper, QPageLayout::Orientation orientation);
    void setMarginsMm(const QMarginsF &margins) { m_margins = margins; }
    void setAccents(CellAccents accents) { m_accents = accents; }
    CellAccents accents() const { return m_accents; }
    void setTitle(const QString &title) { m_title = title; }
    // What the job's document says of itself in a file (PageDocument::info).
    void setDocumentInfo(DocumentInfo info) { m_info = std::move(info); }
    // When on (the default), Fechar hands the finished job to the installed presenter.
    void setPreviewOnClose(bool on) { m_previewOnClose = on; }

    // Opens a job on page 1 (a job still open is discarded).
    void Abrir();
    // Text from row and column in the default pitch.
    void Imp(int row, int column, const QString &text);
    // The same with a style set.
    void ImpF(int row, int column, const QString &text, CellStyle style);
    // Right-aligned: starts at column minus the text's width in default-pitch columns
    // (a narrower pitch takes fewer), never before column 1.
    void ImpD(int row, int column, const QString &text, CellStyle style = {});
    // Ends the page; later writes go to a fresh page whose rows count from 1 again.
    void Novapagina();
    // Ends the job. A last page without writes (a page break just before closing) is
    // dropped. With preview on, the job goes to the presenter.
    void Fechar();

    bool isOpen() const { return m_open; }
    // Adds the pages of another closed job after this closed job's pages, so that
    // several printouts leave as one job.
    void appendJob(const CellPrint &closed);
    // Pages of the job being written or last closed.
    const std::vector<CellPage> &pages() const { return m_pages; }
    const std::vector<CellOverflow> &overflows() const { return m_overflows; }

    // All pages as text, a form feed between pages.
    QString text() const;
    // The job as JSON (cellJobJson) with this job's paper.
    QByteArray json() const;
    // The job for an Epson matrix printer (ESC/P).
    QByteArray escp() const;
    void saveEscp(const QString &fileName) const;
    // Sends the ESC/P bytes unchanged to a system print queue (lp -o raw).
    void sendToQueue(const QString &queue) const;
    // The pages for the preview, the PDF writer and printers.
    std::shared_ptr<CellDocument> document() const;
    void savePdf(const QString &fileName) const;

    // Shows a closed job to the user; the framework installs its preview window here.
    using Presenter = std::function<void(std::shared_ptr<CellDocument>)>;
    static void setPresenter(Presenter presenter);

private:
    CellPage &currentPage();
    void write(int row, double startColumn, const QString &text, CellStyle style);
    void requireOpen(const char *operation) const;

    int m_rows = 66;
    int m_columns = 80;
    CellPitch m_defaultPitch = CellPitch::Cpi10;
    QPageSize m_paper{QPageSize::A4};
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    QMarginsF m_margins{10, 10, 10, 10};
    CellAccents m_accents = CellAccents::Transliterate;
    QString m_title = QStringLiteral("Impressão");
    DocumentInfo m_info;
    bool m_previewOnClose = true;

    bool m_open = false;
    std::vector<CellPage> m_pages;
    std::vector<CellOverflow> m_overflows;
};

} // namespace platform
