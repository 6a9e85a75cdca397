#include "platform/report/BandPlacer.h"

#include "platform/report/ReportData.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

double textLeft(const ReportItem &item, const QString &text, const QRect &box, const ReportFont *font = nullptr)
{
    if (item.align == HAlign::Left || text.isEmpty())
        return box.x();
    const double width = TextMetrics::width(font ? *font : item.font, text);
    if (item.align == HAlign::Right)
        return box.x() + box.width() - width;
    return box.x() + (box.width() - width) / 2.0;
}

// Whether the band's sub-report of that name prints its last row on this part.
bool lastPartOf(const Band &band, const BandContent &content, const BandFit &fit, const QString &subReport)
{
    for (const ReportItem &other : band.items) {
        if (other.kind != ItemKind::SubReport || other.name.compare(subReport, Qt::CaseInsensitive) != 0)
            continue;
        auto rows = content.subRows.find(&other);
        if (rows == content.subRows.end())
            return true;
        const int shown = fit.shown.count(&other) ? fit.shown.at(&other) : 0;
        return content.done(&other) + shown >= int(rows->second.size());
    }
    return true;
}

// A one-line text fitted to a width: the font shrunk as far as minimumFitSize allows,
// then the text cut at the width.
void fitToWidth(ReportFont &font, QString &text, double width)
{
    const double full = TextMetrics::width(font, text);
    if (full <= width)
        return;
    const double smallest = font.size * minimumFitSize;
    font.size = std::max(smallest, std::floor(font.size * width / full * 10) / 10);
    while (font.size > smallest && TextMetrics::width(font, text) > width)
        font.size = std::max(smallest, font.size - 0.1);
    while (!text.isEmpty() && TextMetrics::width(font, text) > width)
        text.chop(1);
}

} // namespace

const BandPlacer::TextStyle &BandPlacer::textStyle(const ReportItem &item)
{
    auto found = m_styles.find(&item);
    if (found == m_styles.end() || !(m_styleFonts[&item] == item.font)) {
        m_styleFonts[&item] = item.font;
        found = m_styles.insert_or_assign(&item, TextStyle{m_out.fontIndex(item.font),
                                                           lineHeightOf(item.font),
                                                           TextMetrics::ascent(item.font)}).first;
    }
    return found->second;
}

void BandPlacer::place(const Band &band, const BandContent &content, const BandFit &fit,
                       QPoint origin)
{
    for (const ReportItem &item : band.items) {
        if (!item.visible)
            continue;
        if (!item.after.isEmpty() && !lastPartOf(band, content, fit, item.after))
            continue;
        const QPoint at = origin + QPoint(0, shiftOf(item, fit));
        if (item.kind == ItemKind::SubReport) {
            const auto &rows = content.subRows.at(&item);
            const int first = content.done(&item);
            const int shown = fit.shown.count(&item) ? fit.shown.at(&item) : 0;
            Um rowTop = 0;
            for (int r = 0; r < shown; ++r) {
                const QPoint rowAt = at + item.rect.topLeft() + QPoint(0, rowTop);
                for (const ReportItem &cell : item.rowItems)
                    if (cell.visible)
                        placeItem(cell, rowAt, &rows[first + r], item.source, nullptr, 0, -1);
                rowTop += rowHeightOf(content, item, first + r);
            }
        } else if (content.memoLines.count(&item)) {
            placeItem(item, at, nullptr, QString(), &content.memoLines.at(&item),
                      content.done(&item), fit.shown.at(&item));
        } else {
            placeItem(item, at, nullptr, QString(), nullptr, 0, -1);
            if (const Um grown = growthInside(item, fit))
                m_out.mutablePages().back().items.back().box.setHeight(item.rect.height() + grown);
        }
    }
}

void BandPlacer::placeItem(const ReportItem &item, QPoint at, const ReportRow *row,
                           const QString &rowSource, const QStringList *lines, int firstLine,
                           int lineCount)
{
    RenderedPage &page = m_out.mutablePages().back();
    PlacedItem p;
    p.itemName = item.name;
    p.box = item.rect.translated(at);
    switch (item.kind) {
    case ItemKind::Line:
        p.kind = PlacedItem::Line;
        p.weight = item.weight;
        page.items.push_back(std::move(p));
        return;
    case ItemKind::Box:
        p.kind = PlacedItem::Box;
        p.weight = item.framed ? item.weight : 0;
        p.radius = item.radius;
        p.fill = item.fill;
        page.items.push_back(std::move(p));
        return;
    case ItemKind::CheckBox:
        p.kind = PlacedItem::CheckBox;
        p.weight = item.weight;
        p.checked = item.checked;
        page.items.push_back(std::move(p));
        return;
    case ItemKind::Image:
        p.kind = PlacedItem::Image;
        p.image = item.image;
        p.keepAspect = item.keepAspect;
        page.items.push_back(std::move(p));
        return;
    case ItemKind::SubReport:
        return;
    default:
        break;
    }
    // A turned text is laid out in its turned box, from that box's own corner.
    const bool sideways = item.rotation == 90 || item.rotation == 270;
    const Um layoutWidth = sideways ? item.rect.height() : item.rect.width();
    QStringList own;
    if (!lines) {
        const QString text = m_data.textOf(item, row, rowSource);
        if (item.wordWrap || item.kind == ItemKind::Memo)
            own = wrapText(item.font, text, layoutWidth);
        else if (text.contains(u'\n'))
            own = text.split(u'\n');
        else
            own.append(text);
        lines = &own;
        firstLine = 0;
        lineCount = int(own.size());
    }
    const TextStyle &style = textStyle(item);
    const Um lineHeight = style.lineHeight;
    const bool pending = item.kind == ItemKind::SystemValue
                         && (item.system == SystemValueKind::PageCount
                             || item.system == SystemValueKind::PageOfPages);
    for (int i = 0; i < lineCount; ++i) {
        PlacedItem t;
        t.itemName = item.name;
        t.kind = PlacedItem::Text;
        t.text = lines->at(firstLine + i);
        t.font = style.font;
        t.align = item.align;
        t.rotation = item.rotation;
        ReportFont fitted = item.font;
        if (item.fitWidth && item.rotation == 0) {
            fitToWidth(fitted, t.text, p.box.width());
            if (!(fitted == item.font))
                t.font = m_out.fontIndex(fitted);
        }
        if (item.rotation == 0) {
            const Um lineTop = p.box.y() + i * lineHeight;
            t.box = QRect(p.box.x(), lineTop, p.box.width(), lineHeight);
            t.origin = QPointF(textLeft(item, t.text, t.box, &fitted), lineTop + style.ascent);
        } else {
            t.box = p.box;
            const QRect local(0, i * lineHeight, layoutWidth, lineHeight);
            t.origin = QPointF(textLeft(item, t.text, local), local.y() + style.ascent);
        }
        if (pending)
            m_pending.push_back({m_out.pageCount() - 1, page.items.size(), &item});
        page.items.push_back(std::move(t));
    }
}

void BandPlacer::finish()
{
    const QString total = QString::number(m_out.pageCount());
    for (const Pending &pending : m_pending) {
        PlacedItem &t = m_out.mutablePages()[pending.page].items[pending.index];
        const int number = pending.page + 1;
        t.text = pending.item->system == SystemValueKind::PageCount
                     ? total
                     : QStringLiteral("%1/%2").arg(number).arg(total);
        const QRect box = t.rotation == 0
                              ? t.box
                              : QRect(0, 0, t.rotation % 180 ? t.box.height() : t.box.width(), 0);
        t.origin.setX(textLeft(*pending.item, t.text, box));
    }
    m_pending.clear();
}

} // namespace platform
