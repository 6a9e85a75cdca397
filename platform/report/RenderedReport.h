#pragma once

#include "platform/page/PageDocument.h"
#include "platform/report/ReportLayout.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QRect>

#include <vector>

namespace platform {

// What a line, box, check box or image draws besides its box: a few per page, kept
// beside the placed items so that the texts, nearly all of them, stay small.
struct PlacedShape {
    QImage image;
    QColor fill;
    double weight = 0; // pen width in points (0: no frame)
    Um radius = 0;
    bool checked = false;
    bool keepAspect = false;
};

// One primitive on a finished page, in micrometres from the paper's top left corner.
// A long report holds tens of thousands of these: what few of them need is kept in the
// report's side tables (names, shapes) and found by index.
struct PlacedItem {
    enum Kind : quint8 { Text, Line, Box, CheckBox, Image };
    QString text;         // Text: one line
    QPointF origin;       // Text: where the baseline starts, from the same measuring
    QRect box;            // Text: the line's box (item x and width, one line high)
    int font = -1;        // Text: index into RenderedReport::fonts()
    int name = -1;        // the layout item it came from: RenderedReport::itemName()
    int shape = -1;       // Line, Box, CheckBox, Image: RenderedReport::shape()
    Kind kind = Text;
    HAlign align = HAlign::Left;
    qint16 rotation = 0; // Text: turned about the box; origin is then in the turned box,
                         // from its own top left corner (see RenderedReport::paintPage)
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
    // The layout item's name an item came from (empty when it had none).
    const QString &itemName(const PlacedItem &item) const;
    // What a line, box, check box or image draws; a text has none.
    const PlacedShape &shape(const PlacedItem &item) const;
    // Text items of a page whose text equals text (all pages when page is -1).
    std::vector<const PlacedItem *> findText(const QString &text, int page = -1) const;
    // Text items that came from a layout item.
    std::vector<const PlacedItem *> itemsNamed(const QString &itemName, int page = -1) const;

    // Building.
    RenderedPage &addPage();
    int fontIndex(const ReportFont &font);
    int nameIndex(const QString &itemName);
    int addShape(PlacedShape shape);
    std::vector<RenderedPage> &mutablePages() { return m_pages; }
    void startJobAt(int page) { m_jobStarts.push_back(page); }

private:
    QSize m_paper;
    QString m_title;
    std::vector<RenderedPage> m_pages;
    std::vector<int> m_jobStarts;
    std::vector<ReportFont> m_fonts;
    std::vector<QFont> m_qfonts;
    std::vector<QString> m_names;
    QHash<QString, int> m_nameIndex;
    std::vector<PlacedShape> m_shapes;
};

} // namespace platform
