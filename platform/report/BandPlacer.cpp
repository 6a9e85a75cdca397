/*
 * Turns a laid out band into placed items on the last page of the rendered report. place() walks
 * the items and works out each one's corner, placeItem() makes a shape or fetches and splits the
 * text, and placeLine() adds one text item per line. Fonts and measures are cached per item and
 * checked again after a hook has run. Items showing the page count are noted by page and index,
 * and finish() fills them in, so it has to run after the last band and while the report items
 * still exist.
 */
#include "platform/report/BandPlacer.h"

#include "platform/report/ReportData.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// measured: the measures of the font the text is drawn in (null: the item's font).
double textLeft(const ReportItem &item, const QString &text, const QRect &box,
                TextMetrics::Measured *measured = nullptr)
{
    // Left-aligned text starts at the box edge whatever its width, which saves measuring it.
    if (item.align == HAlign::Left || text.isEmpty())
        return box.x();
    const double width = TextMetrics::width(measured ? *measured : TextMetrics::measured(item.font), text);
    if (item.align == HAlign::Right)
        return box.x() + box.width() - width;
    return box.x() + (box.width() - width) / 2.0;
}

// Most texts are a short number or name: a plain scan of them costs less than the
// library's search, made for long ones.
bool hasLineBreak(const QString &text)
{
    return std::find(text.cbegin(), text.cend(), u'\n') != text.cend();
}

// Whether the band's sub-report of that name prints its last row on this part.
bool lastPartOf(const Band &band, const BandContent &content, const BandFit &fit, const QString &subReport)
{
    for (const ReportItem &other : band.items) {
        if (other.kind != ItemKind::SubReport || other.name.compare(subReport, Qt::CaseInsensitive) != 0)
            continue;
        auto rows = content.subRows.find(&other);
        // A sub-report without rows counts as finished, and so does a name that matches none, so
        // the item waiting for it is still printed.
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
    // First guess in proportion, rounded down to a tenth: a text 70 wide at size 10 in a width of
    // 55 gives 7.8, if minimumFitSize allows it. Widths need not scale exactly with the size, so
    // the loop below takes off further tenths.
    font.size = std::max(smallest, std::floor(font.size * width / full * 10) / 10);
    while (font.size > smallest && TextMetrics::width(font, text) > width)
        font.size = std::max(smallest, font.size - 0.1);
    // Reached with the text still too wide only at the smallest size. The text can end up empty
    // when not even one character fits.
    while (!text.isEmpty() && TextMetrics::width(font, text) > width)
        text.chop(1);
}

} // namespace

BandPlacer::TextStyle &BandPlacer::textStyle(const ReportItem &item)
{
    // Hooks may change an item's font between prints; only they do.
    TextStyle &style = m_styles[&item];
    // No hook has run since the last check, so the font cannot have changed and the comparison is
    // skipped.
    if (style.measured && style.hooksRun == m_hooksRun)
        return style;
    // Measures are taken again only when the font really differs. A hook that left it alone costs
    // one comparison and a fresh name index.
    if (!style.measured || !(style.reportFont == item.font))
        style = TextStyle{m_out.fontIndex(item.font),
                          m_out.nameIndex(item.name),
                          lineHeightOf(item.font),
                          TextMetrics::ascent(item.font),
                          &TextMetrics::measured(item.font),
                          item.font,
                          m_hooksRun};
    else
        style.name = m_out.nameIndex(item.name);
    style.hooksRun = m_hooksRun;
    return style;
}

void BandPlacer::place(const Band &band, const BandContent &content, const BandFit &fit,
                       QPoint origin)
{
    // Most bands stretch nothing: no item moves or grows.
    const bool stretched = !fit.growth.empty();
    for (const ReportItem &item : band.items) {
        if (!item.visible)
            continue;
        if (!item.after.isEmpty() && !lastPartOf(band, content, fit, item.after))
            continue;
        const QPoint at = stretched ? origin + QPoint(0, shiftOf(item, fit)) : origin;
        if (item.kind == ItemKind::SubReport) {
            // Throws if the sub-report has no entry, so a visible sub-report needs one in subRows
            // even when it has no rows.
            const auto &rows = content.subRows.at(&item);
            const int first = content.done(&item);
            const int shown = fit.shown.count(&item) ? fit.shown.at(&item) : 0;
            Um rowTop = 0;
            for (int r = 0; r < shown; ++r) {
                // Cells are positioned relative to their row, and each row starts where the
                // heights of the rows before it end.
                const QPoint rowAt = at + item.rect.topLeft() + QPoint(0, rowTop);
                for (const ReportItem &cell : item.rowItems)
                    if (cell.visible)
                        placeItem(cell, rowAt, &rows[first + r], item.source, nullptr, 0, -1);
                rowTop += rowHeightOf(content, item, first + r);
            }
        } else if (content.memoLines.count(&item)) {
            // The memo lines were wrapped beforehand. Only those from the offset on that fitBand
            // counted as shown are placed.
            placeItem(item, at, nullptr, QString(), &content.memoLines.at(&item),
                      content.done(&item), fit.shown.at(&item));
        } else {
            placeItem(item, at, nullptr, QString(), nullptr, 0, -1);
            if (const Um grown = stretched ? growthInside(item, fit) : 0)
                m_out.mutablePages().back().items.back().box.setHeight(item.rect.height() + grown);
        }
    }
}

void BandPlacer::placeItem(const ReportItem &item, QPoint at, const ReportRow *row,
                           const QString &rowSource, const QStringList *lines, int firstLine,
                           int lineCount)
{
    RenderedPage &page = m_out.mutablePages().back();
    const QRect box = item.rect.translated(at);
    // Only place() expands sub-reports, so one found among the cells of a row prints nothing.
    if (item.kind == ItemKind::SubReport)
        return;
    if (item.kind == ItemKind::Line || item.kind == ItemKind::Box || item.kind == ItemKind::CheckBox
        || item.kind == ItemKind::Image) {
        PlacedItem p;
        p.name = m_out.nameIndex(item.name);
        p.box = box;
        PlacedShape shape;
        switch (item.kind) {
        case ItemKind::Line:
            p.kind = PlacedItem::Line;
            shape.weight = item.weight;
            break;
        case ItemKind::Box:
            p.kind = PlacedItem::Box;
            // A box without a frame keeps its fill and gets a line weight of 0.
            shape.weight = item.framed ? item.weight : 0;
            shape.radius = item.radius;
            shape.fill = item.fill;
            break;
        case ItemKind::CheckBox:
            p.kind = PlacedItem::CheckBox;
            shape.weight = item.weight;
            shape.checked = item.checked;
            break;
        default:
            p.kind = PlacedItem::Image;
            shape.image = item.image;
            shape.keepAspect = item.keepAspect;
            break;
        }
        p.shape = m_out.addShape(std::move(shape));
        page.items.push_back(std::move(p));
        return;
    }
    TextStyle &style = textStyle(item);
    if (!lines) {
        QString text = m_data.textOf(item, row, rowSource);
        // One line, the common case: no list to hold it.
        if (!item.wordWrap && item.kind != ItemKind::Memo && !hasLineBreak(text)) {
            placeLine(item, box, 0, std::move(text), style);
            return;
        }
        // Text turned by 90 or 270 degrees runs along the height of its box, so it wraps at that
        // length. Text that does not wrap is split only at its own line breaks.
        const QStringList own = item.wordWrap || item.kind == ItemKind::Memo
                                    ? wrapText(item.font, text, item.rotation == 90 || item.rotation == 270
                                                                    ? item.rect.height()
                                                                    : item.rect.width())
                                    : text.split(u'\n');
        for (int i = 0; i < own.size(); ++i)
            placeLine(item, box, i, own.at(i), style);
        return;
    }
    for (int i = 0; i < lineCount; ++i)
        placeLine(item, box, i, lines->at(firstLine + i), style);
}

// Line `line` of a text item whose box on the page is `box`.
void BandPlacer::placeLine(const ReportItem &item, const QRect &box, int line, QString text, TextStyle &style)
{
    RenderedPage &page = m_out.mutablePages().back();
    const bool pending = item.kind == ItemKind::SystemValue
                         && (item.system == SystemValueKind::PageCount
                             || item.system == SystemValueKind::PageOfPages);
    // Noted before the item is added, so the current item count is the index the new item will
    // get. An index stays valid when the vector grows, a pointer would not.
    if (pending)
        m_pending.push_back({m_out.pageCount() - 1, page.items.size(), &item});
    // Made where it stays: tens of thousands of lines, each moved once less.
    PlacedItem &t = page.items.emplace_back();
    const Um lineHeight = style.lineHeight;
    t.name = style.name;
    t.kind = PlacedItem::Text;
    t.text = std::move(text);
    t.font = style.font;
    t.align = item.align;
    t.rotation = qint16(item.rotation);
    if (item.rotation != 0) {
        // A turned text is laid out in its turned box, from that box's own corner.
        const Um layoutWidth = item.rotation == 90 || item.rotation == 270 ? item.rect.height() : item.rect.width();
        // The box stays the whole item on the page, while the origin is counted from the corner of
        // the turned box. Lines therefore advance in local coordinates, not down the page.
        t.box = box;
        const QRect local(0, line * lineHeight, layoutWidth, lineHeight);
        t.origin = QPointF(textLeft(item, t.text, local), local.y() + style.ascent);
        return;
    }
    const Um lineTop = box.y() + line * lineHeight;
    t.box = QRect(box.x(), lineTop, box.width(), lineHeight);
    if (item.fitWidth) {
        ReportFont fitted = item.font;
        fitToWidth(fitted, t.text, box.width());
        if (!(fitted == item.font)) {
            t.font = m_out.fontIndex(fitted);
            // The width comes from the shrunk font, so right and centred texts still line up. The
            // ascent stays that of the item's own font, which keeps the baseline level with texts
            // that were not shrunk.
            t.origin = QPointF(textLeft(item, t.text, t.box, &TextMetrics::measured(fitted)), lineTop + style.ascent);
            return;
        }
    }
    t.origin = QPointF(textLeft(item, t.text, t.box, style.measured), lineTop + style.ascent);
}

void BandPlacer::finish()
{
    const QString total = QString::number(m_out.pageCount());
    for (const Pending &pending : m_pending) {
        PlacedItem &t = m_out.mutablePages()[pending.page].items[pending.index];
        // Pages are stored from zero: page index 2 of a 12-page report prints as "3/12".
        const int number = pending.page + 1;
        t.text = pending.item->system == SystemValueKind::PageCount
                     ? total
                     : QStringLiteral("%1/%2").arg(number).arg(total);
        // Rebuilds the box that placeLine aligned the text in: the page box for upright text, else
        // a local one as long as the height at 90 or 270 degrees and as the width at 180.
        const QRect box = t.rotation == 0
                              ? t.box
                              : QRect(0, 0, t.rotation % 180 ? t.box.height() : t.box.width(), 0);
        // The new text has another width, so right and centred items need a new x. The baseline
        // does not depend on the text and stays.
        t.origin.setX(textLeft(*pending.item, t.text, box));
    }
    m_pending.clear();
}

} // namespace platform
