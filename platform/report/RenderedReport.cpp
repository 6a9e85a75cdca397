#include "platform/report/RenderedReport.h"

#include <QPainter>
#include <QPainterPath>

namespace platform {

namespace {

QPen penOf(double weightPt)
{
    QPen pen(Qt::black);
    pen.setWidthF(weightPt * umPerPoint);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

} // namespace

RenderedPage &RenderedReport::addPage()
{
    m_pages.emplace_back();
    return m_pages.back();
}

int RenderedReport::fontIndex(const ReportFont &font)
{
    for (size_t i = 0; i < m_fonts.size(); ++i)
        if (m_fonts[i] == font)
            return int(i);
    m_fonts.push_back(font);
    m_qfonts.push_back(qfontFor(font));
    return int(m_fonts.size()) - 1;
}

std::vector<const PlacedItem *> RenderedReport::findText(const QString &text, int page) const
{
    std::vector<const PlacedItem *> out;
    for (int p = 0; p < pageCount(); ++p)
        if (page < 0 || p == page)
            for (const PlacedItem &item : m_pages[p].items)
                if (item.kind == PlacedItem::Text && item.text == text)
                    out.push_back(&item);
    return out;
}

std::vector<const PlacedItem *> RenderedReport::itemsNamed(const QString &itemName, int page) const
{
    std::vector<const PlacedItem *> out;
    for (int p = 0; p < pageCount(); ++p)
        if (page < 0 || p == page)
            for (const PlacedItem &item : m_pages[p].items)
                if (item.itemName.compare(itemName, Qt::CaseInsensitive) == 0)
                    out.push_back(&item);
    return out;
}

void RenderedReport::paintPage(int index, QPainter &painter) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    int currentFont = -1;
    QColor textColor;
    bool textPen = false;   // the pen is set for text of textColor
    for (const PlacedItem &item : m_pages.at(index).items) {
        switch (item.kind) {
        case PlacedItem::Text: {
            if (item.font != currentFont) {
                currentFont = item.font;
                painter.setFont(m_qfonts[currentFont]);
            }
            const QColor &color = m_fonts[currentFont].color;
            if (!textPen || color != textColor) {
                painter.setPen(color);
                textColor = color;
                textPen = true;
            }
            if (item.rotation == 0) {
                painter.drawText(item.origin, item.text);
                continue;
            }
            painter.save();
            switch (item.rotation) {
            case 90:
                painter.translate(item.box.left(), item.box.top() + item.box.height());
                break;
            case 180:
                painter.translate(item.box.left() + item.box.width(), item.box.top() + item.box.height());
                break;
            default:
                painter.translate(item.box.left() + item.box.width(), item.box.top());
                break;
            }
            painter.rotate(-item.rotation);
            painter.drawText(item.origin, item.text);
            painter.restore();
            continue;
        }
        case PlacedItem::Line:
            painter.setPen(penOf(item.weight));
            painter.drawLine(item.box.topLeft(), item.box.topLeft() + QPoint(item.box.width(), item.box.height()));
            break;
        case PlacedItem::Box:
            painter.setPen(item.weight > 0 ? penOf(item.weight) : QPen(Qt::NoPen));
            painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
            if (item.radius > 0)
                painter.drawRoundedRect(item.box, item.radius, item.radius);
            else
                painter.drawRect(item.box);
            painter.setBrush(Qt::NoBrush);
            break;
        case PlacedItem::CheckBox:
            painter.setPen(penOf(item.weight));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(item.box);
            if (item.checked) {
                const QRectF r = QRectF(item.box).adjusted(item.box.width() * 0.15, item.box.height() * 0.15,
                                                           -item.box.width() * 0.15, -item.box.height() * 0.15);
                painter.drawLine(r.topLeft(), r.bottomRight());
                painter.drawLine(r.topRight(), r.bottomLeft());
            }
            break;
        case PlacedItem::Image: {
            if (item.image.isNull())
                break;
            QRectF target(item.box);
            if (item.keepAspect) {
                QSizeF size = QSizeF(item.image.size()).scaled(target.size(), Qt::KeepAspectRatio);
                target = QRectF(target.topLeft(), size);
            }
            painter.drawImage(target, item.image);
            break;
        }
        }
        textPen = false;
    }
    painter.restore();
}

} // namespace platform
