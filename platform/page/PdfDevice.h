#pragma once

#include <QString>

class QIODevice;

namespace platform {

class PageDocument;

// Writes every page of a document as PDF straight from its primitives, without a
// painter: fonts embedded as subsets, text selectable, texts at the places the painter
// draws them. target names the output in the message of a failure (platform::Error).
void writePdfPages(const PageDocument &document, QIODevice &device, const QString &target);

} // namespace platform
