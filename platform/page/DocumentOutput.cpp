/*
 * Sends a PageDocument to a PDF or a printer. Both writePdf() forms hand the pages to
 * writePdfPages(), the file form between opening and committing an AtomicFile. Printing runs from
 * printWithDialog() through the replaceable chooser to printDocument(), which splits the pages
 * into spooler jobs and paints each with paintPages(). Page numbers count from 1 in the public
 * printing call and from 0 below it, and page sizes are in micrometres.
 */
#include "platform/page/DocumentOutput.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Errors.h"
#include "platform/page/PageDocument.h"
#include "platform/page/PdfDevice.h"
#include "platform/ui/DialogPoint.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace platform {

namespace {

QPageLayout layoutFor(const QSize &sizeUm)
{
    const QSizeF mm(sizeUm.width() / 1000.0, sizeUm.height() / 1000.0);
    const bool landscape = mm.width() > mm.height();
    // QPageSize is given upright and the orientation turns it: 297000 x 210000 micrometres becomes
    // a 210 x 297 mm sheet in landscape.
    const QPageSize pageSize(landscape ? mm.transposed() : mm, QPageSize::Millimeter);
    return QPageLayout(pageSize, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void scaleToMicrometres(QPainter &painter, int resolution)
{
    painter.scale(resolution / umPerInch, resolution / umPerInch);
}

// Pages first..last (0-based) of the document on a paged device: PDF and printer alike.
void paintPages(const PageDocument &document, QPagedPaintDevice &device, int resolution,
                QPainter &painter, int first, int last)
{
    for (int i = first; i <= last; ++i) {
        if (i > first) {
            // A layout takes effect with the next page, so it must precede newPage().
            device.setPageLayout(layoutFor(document.pageSize(i)));
            device.newPage();
        }
        // Without save and restore the scale of each page would multiply onto that of the page
        // before.
        painter.save();
        scaleToMicrometres(painter, resolution);
        document.paintPage(i, painter);
        painter.restore();
    }
}

bool askWithPrintDialog(QPrinter &printer, int pageCount, QWidget *parent)
{
    printer.setFromTo(1, pageCount);
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, pageCount);
    return DialogPoint::execModal(dialog) == QDialog::Accepted;
}

PrinterChooser &chooserSlot()
{
    static PrinterChooser chooser = askWithPrintDialog;
    return chooser;
}

} // namespace

void writePdf(const PageDocument &document, const QString &fileName, PdfKind kind)
{
    AtomicFile file(fileName);
    // Called at the throw, so errorString() tells of the step that just failed.
    const auto cannotWrite = [&] {
        return Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.").arg(fileName, file.errorString()));
    };
    if (!file.open())
        throw cannotWrite();
    writePdfPages(document, file, fileName, kind);
    if (!file.commit())
        throw cannotWrite();
}

void writePdf(const PageDocument &document, QIODevice &device, const QString &target, PdfKind kind)
{
    writePdfPages(document, device, target.isEmpty() ? document.title() : target, kind);
}

void printDocument(const PageDocument &document, QPrinter &printer, int fromPage, int toPage)
{
    const int last = toPage <= 0 ? document.pageCount() : std::min(toPage, document.pageCount());
    const int first = std::max(1, fromPage);
    // An empty document ends here too (last 0, first 1), before a page size is asked for.
    if (first > last)
        return;
    printer.setFullPage(true);
    printer.setDocName(document.title());
    printer.setPageLayout(layoutFor(document.pageSize(first - 1)));
    // Each run of pages that starts a job of its own is ended and begun again: the
    // spooler then receives it as a separate job.
    std::vector<int> starts{first - 1};
    // Pages 3 to 10 with job starts 0, 5 and 12: first - 1 is 2, only 5 lies inside, and last
    // closes the list as an exclusive end. {2, 5, 10} prints as 2..4 and 5..9, counted from 0.
    for (int start : document.jobStarts())
        if (start > first - 1 && start <= last - 1)
            starts.push_back(start);
    std::sort(starts.begin(), starts.end());
    starts.push_back(last);
    for (size_t job = 0; job + 1 < starts.size(); ++job) {
        QPainter painter;
        if (!painter.begin(&printer))
            throw Error(QStringLiteral("Não foi possível iniciar a impressão."));
        paintPages(document, printer, printer.resolution(), painter, starts[job], starts[job + 1] - 1);
        // Ended by hand because the painter's destructor could not report a failure.
        if (!painter.end())
            throw Error(QStringLiteral("Não foi possível concluir a impressão."));
    }
}

bool printWithDialog(const PageDocument &document, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document.title());
    if (!printerChooser()(printer, document.pageCount(), parent))
        return false;
    // 1 and 0 mean the whole document; they stand unless the user chose a page range.
    int from = 1, to = 0;
    if (printer.printRange() == QPrinter::PageRange) {
        from = printer.fromPage();
        to = printer.toPage();
    }
    printDocument(document, printer, from, to);
    return true;
}

void setPrinterChooser(PrinterChooser chooser)
{
    // The slot is never left empty, so callers may invoke printerChooser() unchecked.
    chooserSlot() = chooser ? std::move(chooser) : PrinterChooser(askWithPrintDialog);
}

const PrinterChooser &printerChooser()
{
    return chooserSlot();
}

} // namespace platform
