#pragma once

#include "platform/report/BandFit.h"
#include "platform/report/ItemMap.h"
#include "platform/report/RenderedReport.h"

#include <QPoint>

#include <memory>
#include <vector>

namespace platform {

class ReportData;

// Puts the items of a band, laid out by fitBand, on the last page of a rendered report:
// texts line by line in their font, sub-report rows one under another, items below a
// grown item moved down by its growth. Page counts are written in by finish(), once the
// number of pages is known.
class BandPlacer {
public:
    BandPlacer(RenderedReport &out, ReportData &data) : m_out(out), m_data(data) {}

    // origin: the band's top left corner on the page.
    void place(const Band &band, const BandContent &content, const BandFit &fit, QPoint origin);
    void finish();
    // A hook ran: it may have changed items' fonts.
    void hookRan() { ++m_hooksRun; }

private:
    void placeItem(const ReportItem &item, QPoint at, const ReportRow *row,
                   const QString &rowSource, const QStringList *lines, int firstLine,
                   int lineCount);

    // Font, line height and ascent of a text item, measured once per run.
    struct TextStyle {
        int font = -1;
        int name = -1; // index of the item's name in the rendered report
        Um lineHeight = 0;
        double ascent = 0;
        TextMetrics::Measured *measured = nullptr; // null until first measured
        ReportFont reportFont;   // the item's font they were measured for
        unsigned hooksRun = 0;   // hooks run when the font was last compared
    };
    TextStyle &textStyle(const ReportItem &item);
    void placeLine(const ReportItem &item, const QRect &box, int line, QString text, TextStyle &style);

    struct Pending {
        int page;
        size_t index;
        const ReportItem *item;
    };

    RenderedReport &m_out;
    ReportData &m_data;
    std::vector<Pending> m_pending;
    ItemMap<TextStyle> m_styles;
    unsigned m_hooksRun = 0;
};

} // namespace platform
