#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>

namespace platform {

// What a finished page is drawn on, in micrometres from the paper's top left corner.
// The painter draws the screen and printers; the PDF device writes files. Fonts are sized
// in micrometres (pixel size), lines are black.
class PageCanvas {
public:
    virtual ~PageCanvas() = default;

    virtual void setFont(const QFont &font) = 0;
    virtual void setTextColor(const QColor &color) = 0;
    // One line of text whose baseline starts at origin.
    virtual void drawText(const QPointF &origin, const QString &text) = 0;
    // The same through a transform from the text's own space (baseline start at 0,0).
    virtual void drawText(const QTransform &toPage, const QString &text) = 0;

    virtual void drawLine(const QPointF &from, const QPointF &to, double widthUm) = 0;
    // penUm 0: no frame; an invalid fill: not filled.
    virtual void drawRect(const QRectF &rect, double penUm, const QColor &fill, double radiusUm) = 0;
    virtual void drawImage(const QRectF &target, const QImage &image) = 0;
};

} // namespace platform
