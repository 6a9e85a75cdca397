#pragma once

#include "platform/page/PageCanvas.h"

class QPainter;

namespace platform {

// A canvas that draws with a painter whose units are micrometres.
class PainterCanvas : public PageCanvas {
public:
    explicit PainterCanvas(QPainter &painter);
    ~PainterCanvas() override;

    void setFont(const QFont &font) override;
    void setTextColor(const QColor &color) override;
    void drawText(const QPointF &origin, const QString &text) override;
    void drawText(const QTransform &toPage, const QString &text) override;
    void drawLine(const QPointF &from, const QPointF &to, double widthUm) override;
    void drawRect(const QRectF &rect, double penUm, const QColor &fill, double radiusUm) override;
    void drawImage(const QRectF &target, const QImage &image) override;

private:
    void useTextPen();

    QPainter &m_painter;
    QColor m_textColor = Qt::black;
    bool m_textPen = false;   // the pen is set for text of m_textColor
};

} // namespace platform
