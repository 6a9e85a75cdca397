/*
 * Works out how much of a band's stretching content goes on the current page and how far its items
 * grow and move. fitBand first lays the band out with unlimited growth and, when that is too tall,
 * once more with the growth the space allows. It only reads the BandContent, whose offsets say
 * where printing resumes. The growth and shift maps it fills are what shiftOf and growthInside
 * read, both during the layout and when the band is placed.
 */
#include "platform/report/BandFit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

int BandContent::done(const ReportItem *item) const
{
    auto it = offset.find(item);
    return it != offset.end() ? it->second : 0;
}

int BandContent::remaining(const ReportItem *item) const
{
    if (auto it = memoLines.find(item); it != memoLines.end())
        return int(it->second.size()) - done(item);
    if (auto it = subRows.find(item); it != subRows.end())
        return int(it->second.size()) - done(item);
    // An item with neither memo lines nor rows has nothing left, so it does not hold complete()
    // back.
    return 0;
}

bool BandContent::complete() const
{
    for (const auto &[item, lines] : memoLines)
        if (remaining(item) > 0)
            return false;
    for (const auto &[item, rows] : subRows)
        if (remaining(item) > 0)
            return false;
    return true;
}

Um lineHeightOf(const ReportFont &font)
{
    // At least 1, because fitBand divides by this height.
    return std::max<Um>(1, Um(std::lround(TextMetrics::lineHeight(font))));
}

Um rowHeightOf(const BandContent &content, const ReportItem &subReport, int row)
{
    auto it = content.rowHeights.find(&subReport);
    return it != content.rowHeights.end() ? it->second[row] : std::max<Um>(1, subReport.rowHeight);
}

namespace {

// Whether all rows of a list fit when its band starts a page of its own.
bool fitsOnAFreshPage(const Band &band, const BandContent &content, const ReportItem &list, Um pageBody)
{
    // The rest of the band keeps its design height and the list gets what is left: a body of
    // 250000, a band of 40000 and a list area of 10000 leave 220000 for rows.
    const Um capacity = pageBody - band.height + list.rect.height();
    const int first = content.done(&list);
    Um needed = 0;
    for (int row = 0; row < content.remaining(&list); ++row)
        needed += rowHeightOf(content, list, first + row);
    return needed <= capacity;
}

} // namespace

BandFit fitBand(const Band &band, const BandContent &content, Um available, bool emptyPage, Um pageBody)
{
    BandFit f;
    // Nothing stretches (most detail rows): the band is its design height.
    if (content.memoLines.empty() && content.subRows.empty()) {
        f.height = band.height;
        f.designFits = band.height <= available || emptyPage;
        return f;
    }
    std::vector<const ReportItem *> stretching;
    // The maps are keyed by the address of the item, so content must have been built from the
    // items of this same band.
    for (const ReportItem &item : band.items)
        if (content.memoLines.count(&item) || content.subRows.count(&item))
            stretching.push_back(&item);
    // Top to bottom, so an item's shift is known from the items above it.
    std::stable_sort(stretching.begin(), stretching.end(), [](const ReportItem *a, const ReportItem *b) {
        return a->rect.top() < b->rect.top();
    });
    // allowedGrowth < 0: as much as the content needs.
    auto layoutWith = [&](Um allowedGrowth) {
        // shiftOf reads these maps while they are being filled, so values left from the first pass
        // would push items down too far.
        f.growth.clear();
        f.shift.clear();
        Um reach = 0;   // how far the band's lowest stretching bottom moved
        for (const ReportItem *stretched : stretching) {
            const ReportItem &item = *stretched;
            const int remaining = content.remaining(&item);
            const Um shift = shiftOf(item, f);
            const bool fixedArea = item.kind == ItemKind::SubReport && !item.stretch;
            // Growth is shared along a stack: with 40000 allowed and an item already moved down by
            // 15000, it can grow by 25000 before the band gets too tall.
            const Um capacity = fixedArea ? item.rect.height()
                                : allowedGrowth >= 0 ? item.rect.height() + std::max<Um>(0, allowedGrowth - shift)
                                                     : std::numeric_limits<Um>::max();
            int shown = 0;
            Um used = 0;
            if (item.kind == ItemKind::SubReport) {
                const int first = content.done(&item);
                while (shown < remaining) {
                    const Um h = rowHeightOf(content, item, first + shown);
                    if (used + h > capacity)
                        break;
                    used += h;
                    ++shown;
                }
                // A row taller than the area is printed all the same. Otherwise the offset would
                // not advance and the same row would come back on each page.
                if (shown == 0 && remaining > 0 && (fixedArea || emptyPage)) {
                    shown = 1; // always make progress
                    used = rowHeightOf(content, item, first);
                }
                // Applies only before the first row is printed. A list too long even for a fresh
                // page starts here, since moving it would gain nothing.
                if (item.keepTogether && first == 0 && shown < remaining && pageBody > 0
                    && fitsOnAFreshPage(band, content, item, pageBody)) {
                    shown = 0;   // the whole list on the next page
                    used = 0;
                }
            } else {
                const Um unit = lineHeightOf(item.font);
                // The division rounds down, so a line that fits only in part waits for the next
                // page.
                shown = capacity == std::numeric_limits<Um>::max()
                            ? remaining
                            : std::min<int>(remaining, capacity / unit);
                if (shown == 0 && remaining > 0 && emptyPage)
                    shown = 1;
                used = shown * unit;
            }
            // Content smaller than its design area gives zero, not a negative growth, so a band
            // does not shrink.
            const Um growth = fixedArea ? 0 : std::max<Um>(0, used - item.rect.height());
            f.shown[&item] = shown;
            f.growth[&item] = growth;
            f.shift[&item] = shift;
            reach = std::max(reach, shift + growth);
        }
        f.height = band.height + reach;
    };
    layoutWith(-1);
    if (f.height > available) {
        // The caller has to look at designFits first: the values kept here come from the unlimited
        // pass and are no layout for this page.
        if (band.height > available && !emptyPage) {
            f.designFits = false;
            return f;
        }
        layoutWith(std::max<Um>(0, available - band.height));
    }
    return f;
}

bool splitsContent(const BandFit &fit, const BandContent &content)
{
    for (const auto &[item, shown] : fit.shown) {
        const bool fixedArea = item->kind == ItemKind::SubReport && !item->stretch;
        if (!fixedArea && shown < content.remaining(item))
            return true;
    }
    return false;
}

Um shiftOf(const ReportItem &item, const BandFit &fit)
{
    Um shift = 0;
    for (const auto &[grown, growth] : fit.growth) {
        // Both positions are design positions, so the answer does not depend on how far the items
        // have moved already. Items side by side do not push each other.
        if (grown == &item || grown->rect.bottom() > item.rect.top())
            continue;
        // The furthest push wins, pushes are not added up: a memo grown by 5000 above one moved by
        // 5000 and grown by 3000 moves a label below both by 8000, not 13000.
        const Um moved = fit.shift.count(grown) ? fit.shift.at(grown) + growth : growth;
        shift = std::max(shift, moved);
    }
    return shift;
}

Um growthInside(const ReportItem &item, const BandFit &fit)
{
    const bool frames = item.kind == ItemKind::Box || (item.kind == ItemKind::Line && item.rect.width() == 0);
    if (!frames)
        return 0;
    Um reach = 0;
    for (const auto &[stretching, growth] : fit.growth)
        if (stretching != &item && stretching->rect.top() >= item.rect.top()
            && stretching->rect.bottom() <= item.rect.bottom())
            reach = std::max(reach, fit.shift.at(stretching) + growth);
    // The frame has moved by its own shift already: if it moved 5000 and a memo inside moved 5000
    // and grew 3000, the frame grows 3000.
    return std::max<Um>(0, reach - shiftOf(item, fit));
}

} // namespace platform
