/*
 * Draws the canvas primitives straight onto a painter that the caller has scaled to micrometres.
 * Text and lines share the painter's one pen, so m_textPen tells whether it still suits text. The
 * painter's state is saved on construction and restored on destruction, so the painter must
 * outlive the canvas.
 */
#include "platform/page/PainterCanvas.h"

#include "platform/page/PageDocument.h"

#include <QPainter>

namespace platform {

namespace {

QPen linePen(double widthUm)
{
    QPen pen(Qt::black);
    pen.setWidthF(widthUm);
    // Flat caps end a line exactly at its end points; the default square cap would add half the
    // width.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

} // namespace

PainterCanvas::PainterCanvas(QPainter &painter) : m_painter(painter)
{
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing);
}

PainterCanvas::~PainterCanvas()
{
    m_painter.restore();
}

void PainterCanvas::setFont(const QFont &font)
{
    m_painter.setFont(font);
}

void PainterCanvas::setTextColor(const QColor &color)
{
    // The pen is set when the next text is drawn, so a colour that is never used costs nothing.
    if (color != m_textColor) {
        m_textColor = color;
        m_textPen = false;
    }
}

void PainterCanvas::useTextPen()
{
    if (!m_textPen) {
        m_painter.setPen(m_textColor);
        m_textPen = true;
    }
}

void PainterCanvas::drawText(const QPointF &origin, const QString &text)
{
    useTextPen();
    m_painter.drawText(origin, text);
}

void PainterCanvas::drawText(const QTransform &toPage, const QString &text)
{
    useTextPen();
    m_painter.save();
    // Combined with the painter's transform (true), not put in its place, or the scale to
    // micrometres would be lost.
    m_painter.setTransform(toPage, true);
    m_painter.drawText(QPointF(0, 0), text);
    m_painter.restore();
}

void PainterCanvas::drawLine(const QPointF &from, const QPointF &to, double widthUm)
{
    m_painter.setPen(linePen(widthUm));
    m_textPen = false;
    m_painter.drawLine(from, to);
}

void PainterCanvas::drawRect(const QRectF &rect, double penUm, const QColor &fill, double radiusUm)
{
    // A pen of width 0 would still draw a hairline, so no frame needs NoPen.
    m_painter.setPen(penUm > 0 ? linePen(penUm) : QPen(Qt::NoPen));
    m_textPen = false;
    m_painter.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
    if (radiusUm > 0)
        m_painter.drawRoundedRect(rect, radiusUm, radiusUm);
    else
        m_painter.drawRect(rect);
    m_painter.setBrush(Qt::NoBrush);
}

void PainterCanvas::drawImage(const QRectF &target, const QImage &image)
{
    m_painter.drawImage(target, image);
}

} // namespace platform
