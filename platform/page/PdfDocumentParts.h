#pragma once

#include "platform/page/PdfDevice.h"

#include <hpdf.h>

#include <vector>

namespace platform {

class PageDocument;

// The parts of a PDF beside its pages, written from the document's title and info
// (PageDocument::info): the document information (title, author, subject, keywords,
// creation date), a file identifier, the outline, the page labels and, for an archive,
// the PDF/A-1b parts (XMP metadata, the sRGB output intent). pages are the document's
// pages in the PDF, in order.
void writeDocumentParts(HPDF_Doc doc, const PageDocument &document, const std::vector<HPDF_Page> &pages, PdfKind kind);

} // namespace platform
