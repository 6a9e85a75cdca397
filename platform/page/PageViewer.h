#pragma once

#include "platform/page/PageDocument.h"

#include <QAbstractScrollArea>
#include <QPixmap>

#include <memory>

namespace platform {

// Shows one page of a finished document at a time, zoomed, on a dark ground with a
// margin of dead space around the page. Pages are replayed from the document; zooming
// never runs the data again.
class PageViewer : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class ZoomSetting { Percentage, WholePage, PageWidth };

    explicit PageViewer(QWidget *parent = nullptr);

    void setDocument(std::shared_ptr<const PageDocument> document);
    const std::shared_ptr<const PageDocument> &document() const { return m_document; }
    int pageCount() const;

    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    // Pages outside 1..pageCount go to the nearest page.
    void gotoPage(int pageNo);
    int absolutePageNo() const { return m_page + 1; }

    QString status() const { return m_status; }
    void setStatus(const QString &status);

    ZoomSetting zoomSetting() const { return m_zoomSetting; }
    void setZoomSetting(ZoomSetting setting);
    // Percent of the paper's real size on the screen.
    int zoomPercentage() const;
    void setZoomPercentage(int percent);

    int deadSpace() const { return 30; }
    // Screen pixels per micrometre at the current zoom.
    double pixelsPerUm() const;
    // The current page as shown (for tests and thumbnails).
    QImage renderedPage() const;

signals:
    void pageChanged();
    void statusChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showPage(int index);
    void updateScrollBars();
    QSize pagePixels() const;

    std::shared_ptr<const PageDocument> m_document;
    int m_page = 0;
    QString m_status;
    ZoomSetting m_zoomSetting = ZoomSetting::PageWidth;
    double m_percent = 100;
    mutable QPixmap m_cache;
    mutable int m_cachePage = -1;
    mutable QSize m_cacheSize;
};

} // namespace platform
