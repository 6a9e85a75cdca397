#pragma once

#include "platform/report/Fonts.h"
#include "platform/page/PageDocument.h"

#include <QColor>
#include <QImage>
#include <QMargins>
#include <QRect>
#include <QString>
#include <QVariant>

#include <cmath>
#include <deque>
#include <vector>

namespace platform {

// Pixels of a 96-dpi design to micrometres.
constexpr Um fromPixels96(double pixels)
{
    return Um(pixels * 25400.0 / 96.0 + (pixels < 0 ? -0.5 : 0.5));
}

// Millimetres to micrometres.
constexpr Um mm(double millimetres)
{
    return Um(millimetres * 1000.0 + (millimetres < 0 ? -0.5 : 0.5));
}

enum class HAlign : quint8 { Left, Center, Right };

enum class ItemKind {
    Label,       // fixed caption (settable before printing)
    DataText,    // a field of a data source under a display format
    Memo,        // text or field wrapped at word boundaries; stretches downwards
    Line,        // from (x, y) to (x + width, y + height), weight in points
    Box,         // rectangle, optionally rounded, framed and/or filled (shaded cell)
    CheckBox,    // square that draws an X when checked
    Image,       // picture, stretched to the box or kept in proportion
    Variable,    // value set by the program before the band prints, with a format
    SystemValue, // date, date and time, page number, page count
    SubReport,   // rows of another data source, one row band per record
};

// The smallest share of its size a text that fits its box is drawn at.
constexpr double minimumFitSize = 0.7;

enum class SystemValueKind { Date, DateTime, PageNumber, PageCount, PageOfPages };

// One element of a band. Positions are micrometres from the band's top left corner
// (for the items of a sub-report's row: from the row's top left corner).
struct ReportItem {
    ItemKind kind = ItemKind::Label;
    QString name;
    QRect rect;                  // x, y, width, height
    ReportFont font;
    HAlign align = HAlign::Left;
    bool visible = true;

    QString caption;             // Label; Memo without a field
    QString source;              // DataText/Memo: data source (empty: the band's own)
    QString field;
    QString displayFormat;       // DataText, Variable, SystemValue
    QVariant value;              // Variable
    bool checked = false;        // CheckBox
    bool stretch = false;        // Memo, SubReport: grow downwards with the content
    bool wordWrap = false;       // DataText: wrap like a memo (without stretching)
    bool fitWidth = false;       // Label, DataText on one line: a text wider than the box
                                 // is drawn smaller (down to minimumFitSize of its size)
                                 // and, if still wider, cut at the box's edge
    bool keepTogether = false;   // stretching SubReport: moves whole to the next page
                                 // rather than split, unless it fills a page of its own
    QString after;               // prints only on the part of its band where the
                                 // sub-report of this name prints its last row (totals)
    int rotation = 0;            // text items: 0, 90 (reads upwards), 180 or 270 (downwards)

    double weight = 0.75;        // Line, Box, CheckBox frame, in points
    Um radius = 0;               // Box corners
    QColor fill;                 // Box: invalid for no fill
    bool framed = true;          // Box
    QImage image;                // Image
    bool keepAspect = false;     // Image

    Um rowHeight = 0;            // SubReport
    std::vector<ReportItem> rowItems;   // SubReport: the row band's items
    SystemValueKind system = SystemValueKind::Date;

    // The text a Label, Variable or Memo without a field shows (Variable: formatted).
    QString staticText() const;
};

enum class BandKind { Header, Title, ColumnHeader, Detail, Summary, Footer };

struct Band {
    BandKind kind = BandKind::Detail;
    QString name;                // the before-print event is looked up by this name
    Um height = 0;
    bool visible = true;
    std::vector<ReportItem> items;

    ReportItem &add(ReportItem item);   // the reference lasts until the next add
    Um rightmostEdge() const;    // of its items; 0 when it has none
};

// A run of bands over one data source (none: the detail prints once). A section that
// starts a new page begins on a fresh page; its header and footer bands print on the
// pages it occupies.
struct Section {
    QString source;
    bool newPage = false;
    std::deque<Band> bands;            // deque: references stay valid as bands are added

    Band *band(BandKind kind);
    const Band *band(BandKind kind) const;
    Band &ensureBand(BandKind kind, Um height, const QString &name = QString());
};

struct ReportLayout {
    QString title;
    QSize paper{mm(210), mm(297)};       // as printed: landscape has width > height
    QMargins margins{mm(10), mm(10), mm(10), mm(10)};   // left, top, right, bottom
    ReportFont defaultFont;
    std::deque<Section> sections;

    bool isLandscape() const { return paper.width() > paper.height(); }
    void setLandscape(bool landscape);   // turns the paper
    Um printableWidth() const { return paper.width() - margins.left() - margins.right(); }

    // Items by name anywhere in the layout (sub-report rows included); nullptr if none.
    ReportItem *findItem(const QString &name);
    const ReportItem *findItem(const QString &name) const;
};

} // namespace platform
