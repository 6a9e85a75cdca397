#pragma once

#include "platform/page/DocumentInfo.h"

#include <QSize>
#include <QString>

#include <vector>

class QPainter;

namespace platform {

class PageCanvas;

// Micrometres: every position of a printout is kept in these, never in device pixels.
using Um = int;
constexpr double umPerInch = 25400.0;
constexpr double umPerPoint = umPerInch / 72.0;

// A finished printout: pages that any device (screen, PDF, printer) replays without
// running the data again. Both print engines produce one.
class PageDocument {
public:
    virtual ~PageDocument() = default;
    virtual int pageCount() const = 0;
    // Paper size of a page, in micrometres (portrait or landscape as printed).
    virtual QSize pageSize(int index) const = 0;
    // Draws page index on a canvas; every device replays the same primitives.
    virtual void drawPage(int index, PageCanvas &canvas) const = 0;
    // Draws page index; the painter's units are micrometres from the paper's top left.
    void paintPage(int index, QPainter &painter) const;
    // Job title for the spooler and the PDF.
    virtual QString title() const { return QString(); }
    // Pages (from 0) after the first where a new print job begins: a printer gets
    // each run of pages as a job of its own, a PDF holds them all.
    virtual std::vector<int> jobStarts() const { return {}; }
    // A line for the preview's status bar (e.g. a warning about the job), may be empty.
    virtual QString statusText() const { return QString(); }

    // Author, subject, outline and page labels a file of the document carries.
    const DocumentInfo &info() const { return m_info; }
    void setInfo(DocumentInfo info) { m_info = std::move(info); }

private:
    DocumentInfo m_info;
};

} // namespace platform
