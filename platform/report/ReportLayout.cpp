/*
 * Holds the lookups and small edits on the tree of sections, bands and items, where a search takes
 * the first match in layout order.
 */
#include "platform/report/ReportLayout.h"

#include "platform/core/Format.h"

#include <algorithm>

namespace platform {

QString ReportItem::staticText() const
{
    if (kind == ItemKind::Variable)
        return format::formatValue(value, displayFormat);
    return caption;
}

ReportItem &Band::add(ReportItem item)
{
    items.push_back(std::move(item));
    return items.back();
}

Um Band::rightmostEdge() const
{
    Um edge = 0;
    for (const ReportItem &item : items)
        edge = std::max(edge, item.rect.x() + item.rect.width());
    return edge;
}

Band *Section::band(BandKind kind)
{
    for (Band &b : bands)
        if (b.kind == kind)
            return &b;
    return nullptr;
}

const Band *Section::band(BandKind kind) const
{
    // The cast is harmless because the lookup changes nothing, and the result is const again.
    return const_cast<Section *>(this)->band(kind);
}

Band &Section::ensureBand(BandKind kind, Um height, const QString &name)
{
    // A band already there keeps its own height and name; the arguments count only for a new one.
    if (Band *b = band(kind))
        return *b;
    Band b;
    b.kind = kind;
    b.height = height;
    b.name = name;
    bands.push_back(std::move(b));
    return bands.back();
}

void ReportLayout::setLandscape(bool landscape)
{
    // Square paper counts as portrait. The margins are not turned with the paper.
    if (landscape != isLandscape())
        paper.transpose();
}

namespace {

ReportItem *findIn(std::vector<ReportItem> &items, const QString &name)
{
    for (ReportItem &item : items) {
        if (item.name.compare(name, Qt::CaseInsensitive) == 0)
            return &item;
        // Cells are searched right after their sub-report, so a cell wins over a later item of the
        // same name.
        if (ReportItem *inner = findIn(item.rowItems, name))
            return inner;
    }
    return nullptr;
}

} // namespace

ReportItem *ReportLayout::findItem(const QString &name)
{
    for (Section &s : sections)
        for (Band &b : s.bands)
            if (ReportItem *item = findIn(b.items, name))
                return item;
    return nullptr;
}

const ReportItem *ReportLayout::findItem(const QString &name) const
{
    return const_cast<ReportLayout *>(this)->findItem(name);
}

} // namespace platform
