#pragma once

#include "platform/page/FontFaces.h"
#include "platform/page/PageDocument.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

namespace platform {

// A font as layouts name it; sizes in points.
struct ReportFont {
    QString family = QStringLiteral("Arial");
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;

    bool operator==(const ReportFont &) const = default;
};

// The QFont that draws f in micrometre units (pixel size = height in micrometres).
QFont qfontFor(const ReportFont &f);

// Text measured by the same font that draws it, in micrometres. Cached per font.
class TextMetrics {
public:
    // One font's measures, kept for the whole program: whoever measures many texts in
    // one font holds on to it instead of finding the font again for each text.
    struct Measured;
    static Measured &measured(const ReportFont &font);
    static double width(Measured &font, const QString &text);

    static double width(const ReportFont &font, const QString &text);
    // The width from shaping the whole text every time (what width() must agree with).
    static double shapedWidth(const ReportFont &font, const QString &text);
    static double ascent(const ReportFont &font);
    static double lineHeight(const ReportFont &font);
};

// Word-wrapped lines of a text in a box width, measured as they are drawn; hard line
// breaks kept; a word wider than the box is broken.
QStringList wrapText(const ReportFont &font, const QString &text, double widthUm);

} // namespace platform
