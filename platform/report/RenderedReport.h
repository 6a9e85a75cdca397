#pragma once

#include "platform/page/PageDocument.h"
#include "platform/report/ReportLayout.h"

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRect>

#include <vector>

namespace platform {

// One primitive on a finished page, in micrometres from the paper's top left corner.
struct PlacedItem {
    enum Kind { Text, Line, Box, CheckBox, Image };
    // Members ordered by size: a long report holds tens of thousands of these, and
    // padding between them is memory written for nothing.
    QString itemName;     // the layout item it came from
    QString text;         // Text: one line
    QImage image;
    QPointF origin;       // Text: where the baseline starts, from the same measuring
    double weight = 0;    // Line, Box, CheckBox: pen width in points (0: no frame)
    QRect box;            // Text: the line's box (item x and width, one line high)
    QColor fill;
    Kind kind = Text;
    int font = -1;        // Text: index into RenderedReport::fonts()
    HAlign align = HAlign::Left;
    int rotation = 0;     // Text: turned about the box; origin is then in the turned box,
                          // from its own top left corner (see RenderedReport::paintPage)
    Um radius = 0;
    bool checked = false;
    bool keepAspect = false;
};

struct RenderedPage {
    std::vector<PlacedItem> items;
};

// The pages of a banded report: primitives only, replayed on every device.
class RenderedReport : public PageDocument {
public:
    RenderedReport(QSize paper, QString title) : m_paper(paper), m_title(std::move(title)) {}

    int pageCount() const override { return int(m_pages.size()); }
    QSize pageSize(int) const override { return m_paper; }
    void drawPage(int index, PageCanvas &canvas) const override;
    QString title() const override { return m_title; }
    std::vector<int> jobStarts() const override { return m_jobStarts; }

    const RenderedPage &page(int index) const { return m_pages.at(index); }
    const std::vector<RenderedPage> &pages() const { return m_pages; }
    const ReportFont &font(int index) const { return m_fonts.at(index); }
    // Text items of a page whose text equals text (all pages when page is -1).
    std::vector<const PlacedItem *> findText(const QString &text, int page = -1) const;
    // Text items that came from a layout item.
    std::vector<const PlacedItem *> itemsNamed(const QString &itemName, int page = -1) const;

    // Building.
    RenderedPage &addPage();
    int fontIndex(const ReportFont &font);
    std::vector<RenderedPage> &mutablePages() { return m_pages; }
    void startJobAt(int page) { m_jobStarts.push_back(page); }

private:
    QSize m_paper;
    QString m_title;
    std::vector<RenderedPage> m_pages;
    std::vector<int> m_jobStarts;
    std::vector<ReportFont> m_fonts;
    std::vector<QFont> m_qfonts;
};

} // namespace platform
