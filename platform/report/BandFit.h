#pragma once

#include "platform/report/ReportLayout.h"

#include <QHash>
#include <QStringList>
#include <QVariant>

#include <map>
#include <vector>

namespace platform {

using ReportRow = QHash<QString, QVariant>;   // lower-case field name -> value

// What is left to print of the stretching items of one band: the lines of its stretching
// memos and the rows of its sub-reports, with how many of each are already on paper.
struct BandContent {
    std::map<const ReportItem *, QStringList> memoLines;
    std::map<const ReportItem *, std::vector<ReportRow>> subRows;
    std::map<const ReportItem *, std::vector<Um>> rowHeights;   // rows grown by their memos
    std::map<const ReportItem *, int> offset;   // lines or rows already printed

    int done(const ReportItem *item) const;
    int remaining(const ReportItem *item) const;
    bool complete() const;
};

// How a band is laid out on the space it has.
struct BandFit {
    Um height = 0;
    bool designFits = true;                      // false: not even its design height fits
    std::map<const ReportItem *, int> shown;     // lines or rows on this page
    std::map<const ReportItem *, Um> growth;
    std::map<const ReportItem *, Um> shift;      // how far each stretching item moves down
};

// Lines of text are a whole number of micrometres apart, so line boxes tile exactly.
Um lineHeightOf(const ReportFont &font);

// Height of row `row` of a sub-report: grown by its memos, else the row height.
Um rowHeightOf(const BandContent &content, const ReportItem &subReport, int row);

// Lays the band out in `available` micrometres. Stretching items grow as far as their
// content needs; when that does not fit, as far as the space allows, the rest left for
// the next page. A sub-report with a fixed area shows what its area holds. On an empty
// page (emptyPage) a band always makes progress, so nothing loops.
// pageBody: the height a band has when it starts a page (lists kept together move to
// the next page when they fit there); 0 when unknown.
BandFit fitBand(const Band &band, const BandContent &content, Um available, bool emptyPage,
                Um pageBody = 0);

// Whether a fit leaves stretching content for the next page (a fixed area's rows going
// on is that area's rule, not a split).
bool splitsContent(const BandFit &fit, const BandContent &content);

// How far an item moves down: as far as the lowest bottom of the stretching items above
// it moved, so items stacked under each other push each other down in turn.
Um shiftOf(const ReportItem &item, const BandFit &fit);

// How much a box or an upright line grows: it reaches down as far as the stretching items
// it spans, less its own shift.
Um growthInside(const ReportItem &item, const BandFit &fit);

} // namespace platform
