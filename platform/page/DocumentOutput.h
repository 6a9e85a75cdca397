#pragma once

#include "platform/page/PdfDevice.h"

#include <QString>

#include <functional>

class QIODevice;
class QPrinter;
class QWidget;

namespace platform {

class PageDocument;

// Writes every page to a PDF file through the PDF device (fonts embedded as subsets,
// text selectable), atomically (see AtomicFile). Throws platform::Error naming the
// file when it cannot be written; nothing is left behind then. An archive is PDF/A-1b.
void writePdf(const PageDocument &document, const QString &fileName, PdfKind kind = PdfKind::Plain);
// The same into an open device; target names it in a failure (the document's title
// when empty, for a device that is no file).
void writePdf(const PageDocument &document, QIODevice &device, const QString &target = QString(),
              PdfKind kind = PdfKind::Plain);

// Replays pages fromPage..toPage (1-based, 0 = to the end) on a printer that is set up.
void printDocument(const PageDocument &document, QPrinter &printer, int fromPage = 1,
                   int toPage = 0);

// Asks the user for a printer and prints; false when the user cancelled. The question
// goes through printerChooser(), which tests and the platform's dialog point replace.
bool printWithDialog(const PageDocument &document, QWidget *parent);

// Sets up the printer (and page range on it) for a document of pageCount pages; returns
// false when the user cancelled. Default: the system print dialog, shown through the
// platform's dialog point (so a test answers it like any modal window).
using PrinterChooser = std::function<bool(QPrinter &printer, int pageCount, QWidget *parent)>;
void setPrinterChooser(PrinterChooser chooser);   // empty: the default again
const PrinterChooser &printerChooser();

} // namespace platform
