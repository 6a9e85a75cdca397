#pragma once

#include "platform/page/PageDocument.h"

#include <vector>

namespace platform {

// A run of pages of another document, as a document of its own: what a printer gets
// as one job. The whole document must outlive it.
class PrintJobPages : public PageDocument {
public:
    PrintJobPages(const PageDocument &whole, int first, int count);

    int pageCount() const override { return m_count; }
    QSize pageSize(int index) const override { return m_whole.pageSize(m_first + index); }
    void drawPage(int index, PageCanvas &canvas) const override { m_whole.drawPage(m_first + index, canvas); }
    QString title() const override { return m_whole.title(); }
    int firstPage() const { return m_first; }

private:
    const PageDocument &m_whole;
    int m_first;
    int m_count;
};

// The document cut where its jobStarts() say, in page order; a document without pages
// gives none.
std::vector<PrintJobPages> printJobs(const PageDocument &document);

} // namespace platform
