/*
 * Shows one page of a document in a scroll area, at a fixed percentage or at a scale that follows
 * the window. A new document, page or zoom resets the scroll ranges and asks for a repaint. The
 * scale is worked out from viewport and paper whenever it is needed, and painting renders the page
 * again when its index or pixel size differs from the cached pixmap's.
 */
#include "platform/page/PageViewer.h"

#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>

#include <cmath>

namespace platform {

PageViewer::PageViewer(QWidget *parent) : QAbstractScrollArea(parent)
{
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

void PageViewer::setDocument(std::shared_ptr<const PageDocument> document)
{
    m_document = std::move(document);
    // The cache is known by page index and size alone, so a new document with the same paper would
    // otherwise show the old first page.
    m_cachePage = -1;
    m_page = 0;
    updateScrollBars();
    viewport()->update();
    emit pageChanged();
}

int PageViewer::pageCount() const
{
    return m_document ? m_document->pageCount() : 0;
}

void PageViewer::firstPage() { showPage(0); }
void PageViewer::priorPage() { showPage(m_page - 1); }
void PageViewer::nextPage() { showPage(m_page + 1); }
void PageViewer::lastPage() { showPage(pageCount() - 1); }
void PageViewer::gotoPage(int pageNo) { showPage(pageNo - 1); }

void PageViewer::showPage(int index)
{
    // std::clamp needs a lower bound no greater than the upper, so an empty document must leave
    // first. With 5 pages, gotoPage(99) asks for index 98 and gets 4.
    if (pageCount() == 0)
        return;
    index = std::clamp(index, 0, pageCount() - 1);
    if (index == m_page)
        return;
    m_page = index;
    updateScrollBars();
    viewport()->update();
    emit pageChanged();
}

void PageViewer::setStatus(const QString &status)
{
    if (status == m_status)
        return;
    m_status = status;
    emit statusChanged();
}

void PageViewer::setZoomSetting(ZoomSetting setting)
{
    m_zoomSetting = setting;
    updateScrollBars();
    viewport()->update();
}

void PageViewer::setZoomPercentage(int percent)
{
    // A percentage below 1 would make the scale zero or negative.
    m_percent = std::max(1, percent);
    setZoomSetting(ZoomSetting::Percentage);
}

// Works back from the scale in use, so it also tells the percentage when the page is fitted: at 96
// dpi, A4 (210000 µm wide) in an 854 pixel viewport is 794 pixels wide, which gives 100.
int PageViewer::zoomPercentage() const
{
    const double dpi = logicalDpiX();
    return int(std::lround(pixelsPerUm() * umPerInch / dpi * 100));
}

double PageViewer::pixelsPerUm() const
{
    const double real = logicalDpiX() / umPerInch;
    if (!m_document || pageCount() == 0 || m_zoomSetting == ZoomSetting::Percentage)
        return real * m_percent / 100.0;
    const QSize paper = m_document->pageSize(m_page);
    // The floor of 50 pixels keeps the scale positive when the window is smaller than its margins.
    const double width = std::max(50, viewport()->width() - 2 * deadSpace());
    const double byWidth = width / paper.width();
    if (m_zoomSetting == ZoomSetting::PageWidth)
        return byWidth;
    const double height = std::max(50, viewport()->height() - 2 * deadSpace());
    return std::min(byWidth, height / paper.height());
}

QSize PageViewer::pagePixels() const
{
    if (!m_document || pageCount() == 0)
        return QSize();
    const QSize paper = m_document->pageSize(m_page);
    const double s = pixelsPerUm();
    return QSize(int(std::lround(paper.width() * s)), int(std::lround(paper.height() * s)));
}

// The range is what page and margins exceed the viewport by: a 794 pixel page in a 600 pixel view
// scrolls by 794 + 60 - 600 = 254. At page width this comes to 0 sideways.
void PageViewer::updateScrollBars()
{
    const QSize page = pagePixels();
    const QSize area(page.width() + 2 * deadSpace(), page.height() + 2 * deadSpace());
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, area.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, std::max(0, area.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
}

void PageViewer::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

QImage PageViewer::renderedPage() const
{
    const QSize size = pagePixels();
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The size is also empty when there is no document, so m_document is not touched before this
    // test.
    if (size.isEmpty())
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double s = pixelsPerUm();
    painter.scale(s, s);
    m_document->paintPage(m_page, painter);
    return image;
}

void PageViewer::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    const QSize size = pagePixels();
    if (size.isEmpty())
        return;
    if (m_cachePage != m_page || m_cacheSize != size) {
        m_cache = QPixmap::fromImage(renderedPage());
        m_cachePage = m_page;
        m_cacheSize = size;
    }
    const QPoint origin(deadSpace() - horizontalScrollBar()->value(),
                        deadSpace() - verticalScrollBar()->value());
    // Centred when narrower than the window.
    const int free = viewport()->width() - 2 * deadSpace() - size.width();
    // In a 1000 pixel viewport a 794 pixel page leaves 146 free, so it moves 73 right of the
    // margin.
    const QPoint at = origin + QPoint(free > 0 ? free / 2 : 0, 0);
    // The shadow goes first, so that the page covers all but its right and lower edges.
    painter.fillRect(QRect(at + QPoint(4, 4), size), palette().color(QPalette::Shadow));
    painter.drawPixmap(at, m_cache);
}

} // namespace platform
