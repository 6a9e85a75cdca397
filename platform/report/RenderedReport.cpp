#include "platform/report/RenderedReport.h"

#include "platform/page/PageCanvas.h"

namespace platform {

RenderedPage &RenderedReport::addPage()
{
    m_pages.emplace_back();
    // Pages of one report hold about as many items each: room for them at once, not
    // grown item by item.
    if (m_pages.size() > 1)
        m_pages.back().items.reserve(m_pages[m_pages.size() - 2].items.size());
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

void RenderedReport::drawPage(int index, PageCanvas &canvas) const
{
    int currentFont = -1;
    for (const PlacedItem &item : m_pages.at(index).items) {
        switch (item.kind) {
        case PlacedItem::Text: {
            if (item.font != currentFont) {
                currentFont = item.font;
                canvas.setFont(m_qfonts[currentFont]);
                canvas.setTextColor(m_fonts[currentFont].color);
            }
            if (item.rotation == 0) {
                canvas.drawText(item.origin, item.text);
                break;
            }
            // Turned about the box: the origin is in the turned box, from its own corner.
            QTransform toPage;
            switch (item.rotation) {
            case 90:
                toPage.translate(item.box.left(), item.box.top() + item.box.height());
                break;
            case 180:
                toPage.translate(item.box.left() + item.box.width(), item.box.top() + item.box.height());
                break;
            default:
                toPage.translate(item.box.left() + item.box.width(), item.box.top());
                break;
            }
            toPage.rotate(-item.rotation);
            toPage.translate(item.origin.x(), item.origin.y());
            canvas.drawText(toPage, item.text);
            break;
        }
        case PlacedItem::Line:
            canvas.drawLine(item.box.topLeft(), item.box.topLeft() + QPoint(item.box.width(), item.box.height()),
                            item.weight * umPerPoint);
            break;
        case PlacedItem::Box:
            canvas.drawRect(item.box, item.weight * umPerPoint, item.fill, item.radius);
            break;
        case PlacedItem::CheckBox: {
            const double pen = item.weight * umPerPoint;
            canvas.drawRect(item.box, pen, QColor(), 0);
            if (item.checked) {
                const QRectF r = QRectF(item.box).adjusted(item.box.width() * 0.15, item.box.height() * 0.15,
                                                           -item.box.width() * 0.15, -item.box.height() * 0.15);
                canvas.drawLine(r.topLeft(), r.bottomRight(), pen);
                canvas.drawLine(r.topRight(), r.bottomLeft(), pen);
            }
            break;
        }
        case PlacedItem::Image: {
            if (item.image.isNull())
                break;
            QRectF target(item.box);
            if (item.keepAspect) {
                QSizeF size = QSizeF(item.image.size()).scaled(target.size(), Qt::KeepAspectRatio);
                target = QRectF(target.topLeft(), size);
            }
            canvas.drawImage(target, item.image);
            break;
        }
        }
    }
}

} // namespace platform
