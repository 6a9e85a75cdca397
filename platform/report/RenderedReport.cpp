/*
 * Stores finished pages as lists of placed items and replays them on a canvas. While pages are
 * built, fonts, names and shapes go into side tables and the items carry the indexes handed back,
 * which stay valid because the tables only grow. Drawing walks a page's items in stored order, so
 * later ones paint over earlier ones. The searches return pointers into the pages' item vectors,
 * which last only until those vectors change.
 */
#include "platform/report/RenderedReport.h"

#include "platform/page/PageCanvas.h"

namespace platform {

// The reference lasts until the next call, which may move the pages to new storage.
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
    // Both lists grow together, so one index gives the font's description here and the ready QFont
    // that drawPage sets.
    m_fonts.push_back(font);
    m_qfonts.push_back(qfontFor(font));
    return int(m_fonts.size()) - 1;
}

int RenderedReport::nameIndex(const QString &itemName)
{
    // Case counts here: "Total" and "total" get separate entries, while itemsNamed finds the items
    // of both.
    const auto found = m_nameIndex.constFind(itemName);
    if (found != m_nameIndex.cend())
        return found.value();
    m_names.push_back(itemName);
    m_nameIndex.insert(itemName, int(m_names.size()) - 1);
    return int(m_names.size()) - 1;
}

int RenderedReport::addShape(PlacedShape shape)
{
    m_shapes.push_back(std::move(shape));
    return int(m_shapes.size()) - 1;
}

const QString &RenderedReport::itemName(const PlacedItem &item) const
{
    // Static because the caller gets a reference, which must outlive this call.
    static const QString none;
    return item.name >= 0 ? m_names.at(item.name) : none;
}

const PlacedShape &RenderedReport::shape(const PlacedItem &item) const
{
    static const PlacedShape none;
    return item.shape >= 0 ? m_shapes.at(item.shape) : none;
}

std::vector<const PlacedItem *> RenderedReport::findText(const QString &text, int page) const
{
    // Whole lines are compared, case included. A page number past the end gives an empty list, not
    // an exception.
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
                if (this->itemName(item).compare(itemName, Qt::CaseInsensitive) == 0)
                    out.push_back(&item);
    return out;
}

void RenderedReport::drawPage(int index, PageCanvas &canvas) const
{
    // fontIndex never hands out -1, so the first text with a font sets it; after that only a
    // change of font does.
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
            // Moves to the paper corner that becomes the turned box's top left; the rotation and
            // the origin then apply from there. With rotation 90 and a box at (1000, 2000), 500
            // wide and 3000 high, that corner is (1000, 5000), and an origin of (100, 400) lands
            // on (1400, 4900), the text running upwards.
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
            // The end is built from width and height because QRect::bottomRight() lies one unit
            // short of them.
            canvas.drawLine(item.box.topLeft(), item.box.topLeft() + QPoint(item.box.width(), item.box.height()),
                            shape(item).weight * umPerPoint);
            break;
        case PlacedItem::Box: {
            const PlacedShape &box = shape(item);
            canvas.drawRect(item.box, box.weight * umPerPoint, box.fill, box.radius);
            break;
        }
        case PlacedItem::CheckBox: {
            const PlacedShape &mark = shape(item);
            const double pen = mark.weight * umPerPoint;
            canvas.drawRect(item.box, pen, QColor(), 0);
            if (mark.checked) {
                // The X stays 15% clear of the frame on each side: in a box 4000 wide it runs from
                // 600 to 3400.
                const QRectF r = QRectF(item.box).adjusted(item.box.width() * 0.15, item.box.height() * 0.15,
                                                           -item.box.width() * 0.15, -item.box.height() * 0.15);
                canvas.drawLine(r.topLeft(), r.bottomRight(), pen);
                canvas.drawLine(r.topRight(), r.bottomLeft(), pen);
            }
            break;
        }
        case PlacedItem::Image: {
            const PlacedShape &picture = shape(item);
            if (picture.image.isNull())
                break;
            QRectF target(item.box);
            if (picture.keepAspect) {
                // The picture fills the tighter side and stays at the top left, not centred: 400 x
                // 200 pixels in a 3000 x 3000 box become 3000 x 1500.
                QSizeF size = QSizeF(picture.image.size()).scaled(target.size(), Qt::KeepAspectRatio);
                target = QRectF(target.topLeft(), size);
            }
            canvas.drawImage(target, picture.image);
            break;
        }
        }
    }
}

} // namespace platform
