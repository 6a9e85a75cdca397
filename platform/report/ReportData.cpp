/*
 * Turns a layout's items into texts and band contents read from live row sources. The constructor
 * walks the layout once and notes which fields are read from each source, so that row copies hold
 * no more than those. Bound items read the source's current row, or its saved last row once it is
 * at its end, which is how totals print after a list. Sub-report rows are copied before printing,
 * and their cells read the copies. The section and the page number are state the caller sets
 * before asking for texts that depend on them.
 */
#include "platform/report/ReportData.h"

#include "platform/core/Errors.h"
#include "platform/core/Format.h"

namespace platform {

namespace {

// Source and field names are matched in lower case, both in the source map and in copied rows.
QString key(const QString &name)
{
    return name.toLower();
}

bool hasStretchingMemo(const ReportItem &subReport)
{
    for (const ReportItem &cell : subReport.rowItems)
        if (cell.kind == ItemKind::Memo && cell.stretch && cell.visible)
            return true;
    return false;
}

} // namespace

ReportRow SourceState::snapshot(const QStringList &names) const
{
    ReportRow row;
    for (const QString &f : names)
        row.insert(f, source->value(f));
    return row;
}

void SourceState::rememberRow()
{
    // A source read only by its own detail band needs no copy, and hasLast then stays as it was.
    if (afterFields.isEmpty())
        return;
    last = snapshot(afterFields);
    hasLast = true;
}

ReportData::ReportData(const ReportLayout &layout, const std::map<QString, RowSource *> &sources,
                       QDateTime now)
    : m_layout(layout), m_now(std::move(now))
{
    // The names are used as they come, so they must already be in lower case for sourceState to
    // find them.
    for (const auto &[name, source] : sources)
        m_sources[name].source = source;
    for (const Section &section : m_layout.sections)
        for (const Band &band : section.bands)
            collectFields(band.items, section.source,
                          band.kind == BandKind::Detail ? key(section.source) : QString());
}

// iterating: the source the band runs over (its reads need no copy of the last row).
void ReportData::collectFields(const std::vector<ReportItem> &items, const QString &defaultSource,
                               const QString &iterating)
{
    auto add = [](QStringList &list, const QString &name) {
        if (!list.contains(name))
            list.append(name);
    };
    for (const ReportItem &item : items) {
        if (item.kind == ItemKind::SubReport) {
            // The cells default to the sub-report's own source and count as reading it during its
            // run, so only their reads of other sources go into afterFields.
            collectFields(item.rowItems, item.source, key(item.source));
            continue;
        }
        if (item.field.isEmpty())
            continue;
        const QString src = key(item.source.isEmpty() ? defaultSource : item.source);
        // This makes an entry without a source when the layout names one the report was not given;
        // sourceState raises the error only when it is asked for.
        SourceState &state = m_sources[src];
        add(state.fields, key(item.field));
        // A detail band over "orders" that reads its "total" adds to fields only; a summary band
        // reading the same field adds it to afterFields as well.
        if (src != iterating)
            add(state.afterFields, key(item.field));
    }
}

SourceState &ReportData::sourceState(const QString &name)
{
    auto it = m_sources.find(key(name));
    if (it == m_sources.end() || !it->second.source)
        throw Error(QStringLiteral("Relatório \"%1\": fonte de dados \"%2\" não informada.")
                        .arg(m_layout.title, name));
    return it->second;
}

ReportData::ItemReads &ReportData::readsOf(const ReportItem &item)
{
    // The item's address is the key, so what is kept holds only while the layout's items stay in
    // place.
    return m_items[&item];
}

// Value of a bound item: from the sub-report row it is in, else the current row of its
// source (the last row once the source is past its end).
QVariant ReportData::fieldValue(const ReportItem &item, ItemReads &reads, const ReportRow *row,
                                const QString &rowSource)
{
    // A cell that names another source skips the copied row and reads that source's own current
    // row.
    if (row && (item.source.isEmpty() || key(item.source) == key(rowSource)))
        return row->value(key(item.field));
    if (!reads.source) {
        const QString name = item.source.isEmpty() ? m_section->source : item.source;
        if (name.isEmpty())
            throw Error(QStringLiteral("Relatório \"%1\": o campo \"%2\" não tem fonte de dados.")
                            .arg(m_layout.title, item.field));
        // The pointer can be kept because std::map does not move its entries. An item without a
        // source keeps the one of the section set at its first read, so setSection must come
        // before that.
        reads.source = &sourceState(name);
    }
    SourceState &state = *reads.source;
    // A source at its end with no row saved gives an invalid QVariant rather than an error.
    if (state.source->eof())
        return state.hasLast ? state.last.value(key(item.field)) : QVariant();
    // The column is found once: again only when a hook ran or the item reads another field.
    if (reads.column < 0 || reads.hooksRun != m_hooksRun || item.field.constData() != reads.field.constData()
        || item.field.size() != reads.field.size()) {
        reads.column = state.source->columnOf(item.field);
        // The test above compares address and length, not characters. Holding this copy keeps the
        // old storage in use, so a changed field cannot turn up at the same address.
        reads.field = item.field;
        reads.hooksRun = m_hooksRun;
    }
    return state.source->valueAt(reads.column);
}

QString ReportData::fieldText(const ReportItem &item, const ReportRow *row, const QString &rowSource)
{
    ItemReads &reads = readsOf(item);
    const QVariant value = fieldValue(item, reads, row, rowSource);
    if (!reads.texts)
        reads.texts = std::make_unique<ValueTexts>();
    return reads.texts->text(value, item.displayFormat);
}

QString ReportData::textOf(const ReportItem &item, const ReportRow *row, const QString &rowSource)
{
    switch (item.kind) {
    case ItemKind::DataText:
        return fieldText(item, row, rowSource);
    case ItemKind::Memo:
        // A memo bound to a field never shows its caption, even when the value is empty.
        return item.field.isEmpty() ? item.caption : fieldText(item, row, rowSource);
    case ItemKind::SystemValue:
        switch (item.system) {
        case SystemValueKind::Date:
            return item.displayFormat.isEmpty() ? format::dateToStr(m_now.date())
                                                : format::formatDateTime(item.displayFormat, m_now);
        case SystemValueKind::DateTime:
            return item.displayFormat.isEmpty() ? format::dateTimeToStr(m_now)
                                                : format::formatDateTime(item.displayFormat, m_now);
        case SystemValueKind::PageNumber:
            return QString::number(m_pageNumber);
        case SystemValueKind::PageCount:
        case SystemValueKind::PageOfPages:
            return QString(); // known at the end
        }
        return QString();
    default:
        return item.staticText();
    }
}

// Items are taken in band order and sub-report sources are left at their end. A stretching memo
// bound to such a source therefore reads its last row when it comes after the sub-report, and the
// row current until then when it comes before.
BandContent ReportData::contentOf(const Band &band)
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
            std::vector<ReportRow> rows;
            state.source->first();
            while (!state.source->eof()) {
                rows.push_back(state.snapshot());
                state.source->next();
            }
            if (!rows.empty()) {
                // Copied before the rows are moved into the content below. It holds all the fields
                // the layout reads, for items outside the sub-report that print later.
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

// A row is as high as its tallest stretching memo needs, at least the row height.
std::vector<Um> ReportData::grownRowHeights(const ReportItem &subReport,
                                            const std::vector<ReportRow> &rows)
{
    std::vector<Um> heights;
    heights.reserve(rows.size());
    for (const ReportRow &row : rows) {
        Um height = subReport.rowHeight;
        for (const ReportItem &cell : subReport.rowItems) {
            if (cell.kind != ItemKind::Memo || !cell.stretch || !cell.visible)
                continue;
            // Passing the row makes the text come from the copy, as the source itself is already
            // at its end.
            const auto lines = wrapText(cell.font, textOf(cell, &row, subReport.source),
                                        cell.rect.width());
            // The memo's top offset counts too. With a row height of 5000 and lines of 4000, a
            // memo at y 500 needs 12500 for three lines, and the row grows; one line needs 4500,
            // and the row stays at 5000.
            height = std::max<Um>(height, cell.rect.y() + Um(lines.size()) * lineHeightOf(cell.font));
        }
        // Heights go in the order of the rows, so one index serves both lists.
        heights.push_back(height);
    }
    return heights;
}

} // namespace platform
