#pragma once

#include "platform/cellprint/CellPage.h"
#include "platform/page/PageDocument.h"

#include <QByteArray>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>

#include <vector>

namespace platform {

// The pages of a character job drawn in a monospaced face on paper: the grid keeps the
// printer's geometry (columns in their pitch, rows 1/6 inch) and is shrunk uniformly
// when it is larger than the paper inside its margins, so columns never drift.
class CellDocument : public PageDocument {
public:
    CellDocument(std::vector<CellPage> pages, const QPageSize &paper,
                 QPageLayout::Orientation orientation, const QMarginsF &marginsMm,
                 QString title, QString status, CellAccents accents = CellAccents::Transliterate);

    int pageCount() const override { return int(m_pages.size()); }
    QSize pageSize(int index) const override;
    void drawPage(int index, PageCanvas &canvas) const override;
    QString title() const override { return m_title; }
    QString statusText() const override { return m_status; }

    const CellPage &page(int index) const { return m_pages.at(index); }
    // The job as a matrix printer receives it, for sending to a raw queue.
    QByteArray escp() const;
    // Scale from the grid to the paper for a page (1 when it fits).
    double scale(int index) const;

private:
    std::vector<CellPage> m_pages;
    QSize m_paperUm;
    QMarginsF m_marginsMm;
    QString m_title;
    QString m_status;
    CellAccents m_accents;
};

} // namespace platform
