#include "platform/report/BandedReport.h"

#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/report/DocumentOutput.h"
#include "platform/report/LayoutReader.h"
#include "platform/report/QueryRowSource.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <unordered_map>

namespace platform {

QStringList wrapText(const ReportFont &font, const QString &text, double widthUm)
{
    QStringList out;
    const QStringList paragraphs = QString(text).remove(u'\r').split(u'\n');
    for (const QString &paragraph : paragraphs) {
        const QStringList words = paragraph.split(u' ', Qt::SkipEmptyParts);
        QString line;
        for (const QString &word : words) {
            const QString candidate = line.isEmpty() ? word : line + u' ' + word;
            if (TextMetrics::width(font, candidate) <= widthUm) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty())
                out.append(line);
            line = word;
            // A word wider than the box is broken where it has to be.
            while (line.size() > 1 && TextMetrics::width(font, line) > widthUm) {
                qsizetype fit = line.size() - 1;
                while (fit > 1 && TextMetrics::width(font, line.left(fit)) > widthUm)
                    --fit;
                out.append(line.left(fit));
                line = line.mid(fit);
            }
        }
        out.append(line);
    }
    return out;
}

namespace {

// Lines of text are a whole number of micrometres apart, so line boxes tile exactly.
Um lineHeightOf(const ReportFont &font)
{
    return std::max<Um>(1, Um(std::lround(TextMetrics::lineHeight(font))));
}

QString key(const QString &name)
{
    return name.toLower();
}

using Row = QHash<QString, QVariant>;   // lower-case field name -> value

// A source as the paginator reads it: the rows a stretching sub-report materialised, and
// the last row once the source is past its end (totals after a list read that row).
struct SourceState {
    RowSource *source = nullptr;
    QStringList fields;       // lower-case names the layout reads from it
    QStringList afterFields;  // of those, read outside the detail band that runs over it
    Row last;
    bool hasLast = false;

    Row snapshot(const QStringList &names) const
    {
        Row row;
        for (const QString &f : names)
            row.insert(f, source->value(f));
        return row;
    }
    Row snapshot() const { return snapshot(fields); }
};

// What is left to print of the stretching items of one band.
struct BandContent {
    std::map<const ReportItem *, QStringList> memoLines;
    std::map<const ReportItem *, std::vector<Row>> subRows;
    std::map<const ReportItem *, std::vector<Um>> rowHeights;   // rows grown by their memos
    std::map<const ReportItem *, int> offset;   // lines or rows already printed

    int remaining(const ReportItem *item) const
    {
        const int done = offset.count(item) ? offset.at(item) : 0;
        if (auto it = memoLines.find(item); it != memoLines.end())
            return int(it->second.size()) - done;
        if (auto it = subRows.find(item); it != subRows.end())
            return int(it->second.size()) - done;
        return 0;
    }
    bool complete() const
    {
        for (const auto &[item, lines] : memoLines)
            if (remaining(item) > 0)
                return false;
        for (const auto &[item, rows] : subRows)
            if (remaining(item) > 0)
                return false;
        return true;
    }
};

// How a band is laid out on the space it has.
struct BandFit {
    Um height = 0;
    bool designFits = true;
    std::map<const ReportItem *, int> shown;     // lines or rows on this page
    std::map<const ReportItem *, Um> growth;
};

} // namespace

class Paginator {
public:
    Paginator(BandedReport &report, const BandedReport::Progress &progress)
        : m_report(report), m_layout(report.m_layout), m_progress(progress),
          m_now(report.m_printTime.isValid() ? report.m_printTime
                                             : QDateTime::currentDateTime()),
          m_out(std::make_shared<RenderedReport>(m_layout.paper, m_layout.title))
    {
        collectSources();
    }

    std::shared_ptr<RenderedReport> run()
    {
        if (m_report.m_reportHook)
            m_report.m_reportHook(m_report);
        for (const Section &section : m_layout.sections) {
            m_section = &section;
            if (!m_pageOpen)
                newPage();
            else if (section.newPage && m_y > m_bodyTop)
                newPage();
            if (const Band *title = section.band(BandKind::Title))
                placeBand(*title);
            if (const Band *detail = section.band(BandKind::Detail)) {
                if (section.source.isEmpty()) {
                    placeBand(*detail);
                } else {
                    SourceState &state = sourceState(section.source);
                    state.source->first();
                    while (!state.source->eof()) {
                        placeBand(*detail);
                        if (!state.afterFields.isEmpty()) {
                            state.last = state.snapshot(state.afterFields);
                            state.hasLast = true;
                        }
                        state.source->next();
                    }
                }
            }
            if (const Band *summary = section.band(BandKind::Summary))
                placeBand(*summary);
        }
        if (m_pageOpen)
            finishPage();
        resolvePageCounts();
        return m_out;
    }

private:
    // Sources and the fields the layout reads from each.
    void collectSources()
    {
        for (auto it = m_report.m_sources.cbegin(); it != m_report.m_sources.cend(); ++it)
            m_sources[it.key()].source = it.value();
        for (const Section &section : m_layout.sections)
            for (const Band &band : section.bands)
                collectFields(band.items, section.source,
                              band.kind == BandKind::Detail ? key(section.source) : QString());
    }

    // iterating: the source the band runs over (its reads need no copy of the last row).
    void collectFields(const std::vector<ReportItem> &items, const QString &defaultSource,
                       const QString &iterating)
    {
        auto add = [](QStringList &list, const QString &name) {
            if (!list.contains(name))
                list.append(name);
        };
        for (const ReportItem &item : items) {
            if (item.kind == ItemKind::SubReport) {
                collectFields(item.rowItems, item.source, key(item.source));
                continue;
            }
            if (item.field.isEmpty())
                continue;
            const QString src = key(item.source.isEmpty() ? defaultSource : item.source);
            SourceState &state = m_sources[src];
            add(state.fields, key(item.field));
            if (src != iterating)
                add(state.afterFields, key(item.field));
        }
    }

    SourceState &sourceState(const QString &name)
    {
        auto it = m_sources.find(key(name));
        if (it == m_sources.end() || !it->second.source)
            throw Error(QStringLiteral("Relatório \"%1\": fonte de dados \"%2\" não informada.")
                            .arg(m_layout.title, name));
        return it->second;
    }

    // Value of a bound item: from the sub-report row it is in, else the current row of
    // its source (the last row once the source is past its end).
    QVariant fieldValue(const ReportItem &item, const Row *row, const QString &rowSource)
    {
        if (row && (item.source.isEmpty() || key(item.source) == key(rowSource)))
            return row->value(key(item.field));
        auto cached = m_itemSources.find(&item);
        if (cached == m_itemSources.end()) {
            const QString name = item.source.isEmpty() ? m_section->source : item.source;
            if (name.isEmpty())
                throw Error(QStringLiteral("Relatório \"%1\": o campo \"%2\" não tem fonte de dados.")
                                .arg(m_layout.title, item.field));
            cached = m_itemSources.emplace(&item, &sourceState(name)).first;
        }
        SourceState &state = *cached->second;
        if (!state.source->eof())
            return state.source->value(item.field);
        return state.hasLast ? state.last.value(key(item.field)) : QVariant();
    }

    QString textOf(const ReportItem &item, const Row *row, const QString &rowSource)
    {
        switch (item.kind) {
        case ItemKind::DataText:
            return format::formatValue(fieldValue(item, row, rowSource), item.displayFormat);
        case ItemKind::Memo:
            return item.field.isEmpty()
                       ? item.caption
                       : format::formatValue(fieldValue(item, row, rowSource), item.displayFormat);
        case ItemKind::SystemValue:
            switch (item.system) {
            case SystemValueKind::Date:
                return item.displayFormat.isEmpty() ? format::dateToStr(m_now.date())
                                                    : format::formatDateTime(item.displayFormat, m_now);
            case SystemValueKind::DateTime:
                return item.displayFormat.isEmpty() ? format::dateTimeToStr(m_now)
                                                    : format::formatDateTime(item.displayFormat, m_now);
            case SystemValueKind::PageNumber:
                return QString::number(m_out->pageCount());
            case SystemValueKind::PageCount:
            case SystemValueKind::PageOfPages:
                return QString(); // known at the end
            }
            return QString();
        default:
            return item.staticText();
        }
    }

    // Reads what the band's stretching items will print this time.
    BandContent prepare(const Band &band)
    {
        BandContent content;
        for (const ReportItem &item : band.items) {
            if (!item.visible)
                continue;
            if (item.kind == ItemKind::Memo && item.stretch) {
                content.memoLines[&item] =
                    wrapText(item.font, textOf(item, nullptr, QString()), item.rect.width());
            } else if (item.kind == ItemKind::SubReport) {
                SourceState &state = sourceState(item.source);
                std::vector<Row> rows;
                state.source->first();
                while (!state.source->eof()) {
                    rows.push_back(state.snapshot());
                    state.source->next();
                }
                if (!rows.empty()) {
                    state.last = rows.back();
                    state.hasLast = true;
                }
                if (hasStretchingMemo(item))
                    content.rowHeights[&item] = grownRowHeights(item, rows);
                content.subRows[&item] = std::move(rows);
            }
        }
        return content;
    }

    static bool hasStretchingMemo(const ReportItem &subReport)
    {
        for (const ReportItem &cell : subReport.rowItems)
            if (cell.kind == ItemKind::Memo && cell.stretch && cell.visible)
                return true;
        return false;
    }

    // A row is as high as its tallest stretching memo needs, at least the row height.
    std::vector<Um> grownRowHeights(const ReportItem &subReport, const std::vector<Row> &rows)
    {
        std::vector<Um> heights;
        heights.reserve(rows.size());
        for (const Row &row : rows) {
            Um height = subReport.rowHeight;
            for (const ReportItem &cell : subReport.rowItems) {
                if (cell.kind != ItemKind::Memo || !cell.stretch || !cell.visible)
                    continue;
                const auto lines = wrapText(cell.font, textOf(cell, &row, subReport.source),
                                            cell.rect.width());
                height = std::max<Um>(height, cell.rect.y() + Um(lines.size()) * lineHeightOf(cell.font));
            }
            heights.push_back(height);
        }
        return heights;
    }

    static Um rowHeightOf(const BandContent &content, const ReportItem &subReport, int row)
    {
        auto it = content.rowHeights.find(&subReport);
        return it != content.rowHeights.end() ? it->second[row] : std::max<Um>(1, subReport.rowHeight);
    }

    BandFit fit(const Band &band, const BandContent &content, Um available, bool emptyPage)
    {
        BandFit f;
        auto layoutWith = [&](Um allowedGrowth) {
            Um maxGrowth = 0;
            for (const ReportItem &item : band.items) {
                const int remaining = content.remaining(&item);
                if (!content.memoLines.count(&item) && !content.subRows.count(&item))
                    continue;
                const bool fixedArea = item.kind == ItemKind::SubReport && !item.stretch;
                const Um capacity = fixedArea ? item.rect.height()
                                    : allowedGrowth >= 0 ? item.rect.height() + allowedGrowth
                                                         : std::numeric_limits<Um>::max();
                int shown = 0;
                Um used = 0;
                if (item.kind == ItemKind::SubReport) {
                    const int first = content.offset.count(&item) ? content.offset.at(&item) : 0;
                    while (shown < remaining) {
                        const Um h = rowHeightOf(content, item, first + shown);
                        if (used + h > capacity)
                            break;
                        used += h;
                        ++shown;
                    }
                    if (shown == 0 && remaining > 0 && (fixedArea || emptyPage)) {
                        shown = 1; // always make progress
                        used = rowHeightOf(content, item, first);
                    }
                } else {
                    const Um unit = lineHeightOf(item.font);
                    shown = capacity == std::numeric_limits<Um>::max()
                                ? remaining
                                : std::min<int>(remaining, capacity / unit);
                    if (shown == 0 && remaining > 0 && emptyPage)
                        shown = 1;
                    used = shown * unit;
                }
                const Um growth = fixedArea ? 0 : std::max<Um>(0, used - item.rect.height());
                f.shown[&item] = shown;
                f.growth[&item] = growth;
                maxGrowth = std::max(maxGrowth, growth);
            }
            f.height = band.height + maxGrowth;
        };
        layoutWith(-1);
        if (f.height > available) {
            if (band.height > available && !emptyPage) {
                f.designFits = false;
                return f;
            }
            layoutWith(std::max<Um>(0, available - band.height));
        }
        return f;
    }

    // Items below a stretching item move down by its growth.
    static Um shiftOf(const ReportItem &item, const BandFit &f)
    {
        Um shift = 0;
        for (const auto &[grown, growth] : f.growth)
            if (grown != &item && growth > 0 && grown->rect.bottom() < item.rect.top())
                shift = std::max(shift, growth);
        return shift;
    }

    void placeBand(const Band &band)
    {
        if (!band.visible)
            return;
        runHook(band);
        BandContent content = prepare(band);
        const Um pageBody = bodyBottom() - m_bodyTop;
        for (;;) {
            const bool emptyPage = m_y <= m_bodyTop;
            BandFit f = fit(band, content, bodyBottom() - m_y, emptyPage);
            if (!f.designFits) {
                newPage();
                continue;
            }
            // Rather than split a band that fits whole on a page of its own, move it there.
            if (!emptyPage && splits(f, content) && !splits(fit(band, content, pageBody, true), content)) {
                newPage();
                continue;
            }
            emitBand(band, content, f, m_y);
            m_y += f.height;
            for (const auto &[item, shown] : f.shown)
                content.offset[item] += shown;
            if (content.complete())
                break;
            newPage();
        }
    }

    // Whether a fit leaves stretching content for the next page (a fixed area's rows
    // going on is its rule, not a split).
    static bool splits(const BandFit &f, const BandContent &content)
    {
        for (const auto &[item, shown] : f.shown) {
            const bool fixedArea = item->kind == ItemKind::SubReport && !item->stretch;
            if (!fixedArea && shown < content.remaining(item))
                return true;
        }
        return false;
    }

    // Header, column header and footer: fixed bands.
    void placeFixed(const Band *band, Um top)
    {
        if (!band || !band->visible)
            return;
        runHook(*band);
        BandContent content = prepare(*band);
        BandFit f = fit(*band, content, std::numeric_limits<Um>::max() / 4, true);
        emitBand(*band, content, f, top);
    }

    void runHook(const Band &band)
    {
        if (band.name.isEmpty())
            return;
        auto found = m_bandHooks.find(&band);
        if (found == m_bandHooks.end()) {
            auto it = m_report.m_hooks.constFind(key(band.name));
            const BandedReport::Hook *hook =
                it != m_report.m_hooks.cend() && it.value() ? &it.value() : nullptr;
            found = m_bandHooks.emplace(&band, hook).first;
        }
        if (found->second)
            (*found->second)(m_report);
    }

    // Font, line height and ascent of a text item, measured once per run.
    struct TextStyle {
        int font;
        Um lineHeight;
        double ascent;
    };

    const TextStyle &textStyle(const ReportItem &item)
    {
        auto found = m_styles.find(&item);
        if (found == m_styles.end() || !(m_styleFonts[&item] == item.font)) {
            m_styleFonts[&item] = item.font;
            found = m_styles.insert_or_assign(&item, TextStyle{m_out->fontIndex(item.font),
                                                               lineHeightOf(item.font),
                                                               TextMetrics::ascent(item.font)}).first;
        }
        return found->second;
    }

    void emitBand(const Band &band, const BandContent &content, const BandFit &f, Um top)
    {
        const QPoint origin(m_layout.margins.left(), top);
        for (const ReportItem &item : band.items) {
            if (!item.visible)
                continue;
            const QPoint at = origin + QPoint(0, shiftOf(item, f));
            if (item.kind == ItemKind::SubReport) {
                const auto &rows = content.subRows.at(&item);
                const int first = content.offset.count(&item) ? content.offset.at(&item) : 0;
                const int shown = f.shown.count(&item) ? f.shown.at(&item) : 0;
                Um rowTop = 0;
                for (int r = 0; r < shown; ++r) {
                    const QPoint rowAt = at + item.rect.topLeft() + QPoint(0, rowTop);
                    for (const ReportItem &cell : item.rowItems)
                        if (cell.visible)
                            emitItem(cell, rowAt, &rows[first + r], item.source, nullptr, 0, -1);
                    rowTop += rowHeightOf(content, item, first + r);
                }
            } else if (content.memoLines.count(&item)) {
                const int first = content.offset.count(&item) ? content.offset.at(&item) : 0;
                emitItem(item, at, nullptr, QString(), &content.memoLines.at(&item), first,
                         f.shown.at(&item));
            } else {
                emitItem(item, at, nullptr, QString(), nullptr, 0, -1);
            }
        }
    }

    void emitItem(const ReportItem &item, QPoint at, const Row *row, const QString &rowSource,
                  const QStringList *lines, int firstLine, int lineCount)
    {
        RenderedPage &page = m_out->mutablePages().back();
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
            const QString text = textOf(item, row, rowSource);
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
            if (item.rotation == 0) {
                const Um lineTop = p.box.y() + i * lineHeight;
                t.box = QRect(p.box.x(), lineTop, p.box.width(), lineHeight);
                t.origin = QPointF(textLeft(item, t.text, t.box), lineTop + style.ascent);
            } else {
                t.box = p.box;
                const QRect local(0, i * lineHeight, layoutWidth, lineHeight);
                t.origin = QPointF(textLeft(item, t.text, local), local.y() + style.ascent);
            }
            if (pending)
                m_pending.push_back({int(m_out->pageCount()) - 1, page.items.size(), &item});
            page.items.push_back(std::move(t));
        }
    }

    static double textLeft(const ReportItem &item, const QString &text, const QRect &box)
    {
        if (item.align == HAlign::Left || text.isEmpty())
            return box.x();
        const double width = TextMetrics::width(item.font, text);
        if (item.align == HAlign::Right)
            return box.x() + box.width() - width;
        return box.x() + (box.width() - width) / 2.0;
    }

    void resolvePageCounts()
    {
        const QString total = QString::number(m_out->pageCount());
        for (const Pending &pending : m_pending) {
            PlacedItem &t = m_out->mutablePages()[pending.page].items[pending.index];
            const int number = pending.page + 1;
            t.text = pending.item->system == SystemValueKind::PageCount
                         ? total
                         : QStringLiteral("%1/%2").arg(number).arg(total);
            const QRect box = t.rotation == 0 ? t.box : QRect(0, 0, t.rotation % 180 ? t.box.height() : t.box.width(), 0);
            t.origin.setX(textLeft(*pending.item, t.text, box));
        }
    }

    Um bodyBottom() const
    {
        const Band *footer = m_section ? m_section->band(BandKind::Footer) : nullptr;
        const Um footerHeight = footer && footer->visible ? footer->height : 0;
        return m_layout.paper.height() - m_layout.margins.bottom() - footerHeight;
    }

    void newPage()
    {
        if (m_pageOpen)
            finishPage();
        m_out->addPage();
        m_pageOpen = true;
        m_y = m_layout.margins.top();
        if (const Band *header = m_section->band(BandKind::Header); header && header->visible) {
            placeFixed(header, m_y);
            m_y += header->height;
        }
        if (const Band *columns = m_section->band(BandKind::ColumnHeader);
            columns && columns->visible) {
            placeFixed(columns, m_y);
            m_y += columns->height;
        }
        m_bodyTop = m_y;
    }

    void finishPage()
    {
        placeFixed(m_section->band(BandKind::Footer), bodyBottom());
        m_pageOpen = false;
        if (m_progress)
            m_progress(m_out->pageCount());
    }

    struct Pending {
        int page;
        size_t index;
        const ReportItem *item;
    };

    BandedReport &m_report;
    const ReportLayout &m_layout;
    const BandedReport::Progress &m_progress;
    QDateTime m_now;
    std::shared_ptr<RenderedReport> m_out;
    std::map<QString, SourceState> m_sources;
    const Section *m_section = nullptr;
    bool m_pageOpen = false;
    Um m_y = 0;
    Um m_bodyTop = 0;
    std::vector<Pending> m_pending;
    std::unordered_map<const Band *, const BandedReport::Hook *> m_bandHooks;
    std::unordered_map<const ReportItem *, SourceState *> m_itemSources;
    std::unordered_map<const ReportItem *, TextStyle> m_styles;
    std::unordered_map<const ReportItem *, ReportFont> m_styleFonts;
};

BandedReport::BandedReport(ReportLayout layout) : m_layout(std::move(layout)) {}
BandedReport::~BandedReport() = default;
BandedReport::BandedReport(BandedReport &&) noexcept = default;
BandedReport &BandedReport::operator=(BandedReport &&) noexcept = default;

BandedReport BandedReport::fromFile(const QString &path)
{
    return BandedReport(readLayoutFile(path));
}

void BandedReport::setDataSource(const QString &name, RowSource &source)
{
    m_sources.insert(key(name), &source);
}

void BandedReport::setDataSource(const QString &name, Query &query)
{
    m_ownedSources.push_back(std::make_unique<QueryRowSource>(query));
    setDataSource(name, *m_ownedSources.back());
}

void BandedReport::setBeforePrint(const QString &bandName, Hook hook)
{
    m_hooks.insert(key(bandName), std::move(hook));
}

void BandedReport::setReportBeforePrint(Hook hook)
{
    m_reportHook = std::move(hook);
}

ReportItem &BandedReport::itemOfKind(const QString &name, std::initializer_list<ItemKind> kinds,
                                     const char *what)
{
    ReportItem *found = m_layout.findItem(name);
    if (!found || (kinds.size() > 0 && std::find(kinds.begin(), kinds.end(), found->kind) == kinds.end()))
        throw Error(QStringLiteral("Relatório \"%1\": %2 \"%3\" não existe.")
                        .arg(m_layout.title, QString::fromUtf8(what), name));
    return *found;
}

ReportItem &BandedReport::item(const QString &name)
{
    return itemOfKind(name, {}, "item");
}

ReportItem &BandedReport::label(const QString &name)
{
    return itemOfKind(name, {ItemKind::Label, ItemKind::Memo}, "rótulo");
}

ReportItem &BandedReport::variable(const QString &name)
{
    return itemOfKind(name, {ItemKind::Variable}, "variável");
}

ReportItem &BandedReport::checkBox(const QString &name)
{
    return itemOfKind(name, {ItemKind::CheckBox}, "caixa de marcação");
}

std::shared_ptr<RenderedReport> BandedReport::generate(const Progress &progress)
{
    return Paginator(*this, progress).run();
}

bool BandedReport::print(QWidget *parent)
{
    const auto pages = generate();
    return printWithDialog(*pages, parent);
}

void BandedReport::savePdf(const QString &fileName)
{
    writePdf(*generate(), fileName);
}

} // namespace platform
