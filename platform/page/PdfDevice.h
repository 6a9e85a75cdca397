#pragma once

#include <QString>

class QIODevice;

namespace platform {

class PageDocument;

// Plain: what printing and reading need. Archive: PDF/A-1b, for files kept for years
// (XMP metadata, an sRGB output intent).
enum class PdfKind { Plain, Archive };

// Writes every page of a document as PDF straight from its primitives, without a
// painter: fonts embedded as subsets, text selectable, texts at the places the painter
// draws them; with the document's information, a file identifier, its outline and
// page labels. target names the output in the message of a failure (platform::Error).
void writePdfPages(const PageDocument &document, QIODevice &device, const QString &target,
                   PdfKind kind = PdfKind::Plain);

} // namespace platform
