/*
 * Gives pages of character-cell writes two outputs: ESC/P bytes for a matrix printer, and drawing
 * on a canvas measured in micrometres. Drawing shrinks a page as a whole when its grid exceeds the
 * printable area, then places each write with a transform of its own.
 */
#include "platform/cellprint/CellDocument.h"

#include "platform/cellprint/Escp.h"
#include "platform/page/FontFaces.h"
#include "platform/page/PageCanvas.h"

#include <QFontMetricsF>

#include <cmath>

namespace platform {

namespace {

constexpr double umPerCellUnit = umPerInch / cellUnitsPerInch;

// Advance of the monospaced face per pixel of size, measured once.
double monoAdvanceRatio()
{
    // The large size makes rounding in the metrics negligible. Font metrics need the application
    // object, so the first call must come after it exists.
    static const double ratio = [] {
        QFont font(resolvedFamily(QStringLiteral("Courier New")));
        font.setPixelSize(10000);
        font.setKerning(false);
        return QFontMetricsF(font).horizontalAdvance(QLatin1Char('M')) / 10000.0;
    }();
    return ratio;
}

// Matrix printers keep the height of the characters in every pitch and narrow them:
// one face sized for 10 cpi, squeezed horizontally to the write's pitch.
QFont cellFont(const CellWrite &w)
{
    // Built once: every text of every repaint asks for it.
    static const QFont base = [] {
        const double charUm = cellCharUnits(CellPitch::Cpi10) * umPerCellUnit;
        QFont f(resolvedFamily(QStringLiteral("Courier New")));
        // One font pixel stands for one micrometre: at 10 cpi a character is 2540 wide, so a ratio
        // of 0.6 gives size 4233.
        f.setPixelSize(int(std::lround(charUm / monoAdvanceRatio())));
        f.setKerning(false);
        f.setHintingPreference(QFont::PreferNoHinting);
        return f;
    }();
    QFont font = base;
    font.setBold(w.style & CellStyleFlag::Bold);
    font.setItalic(w.style & CellStyleFlag::Italic);
    font.setUnderline(w.style & CellStyleFlag::Underline);
    return font;
}

} // namespace

CellDocument::CellDocument(std::vector<CellPage> pages, const QPageSize &paper,
                           QPageLayout::Orientation orientation, const QMarginsF &marginsMm,
                           QString title, QString status, CellAccents accents)
    : m_pages(std::move(pages)), m_marginsMm(marginsMm), m_title(std::move(title)),
      m_status(std::move(status)), m_accents(accents)
{
    QSizeF mm = paper.size(QPageSize::Millimeter);
    // Landscape A4 arrives as 210 by 297, is swapped, and is stored as 297000 by 210000.
    if ((orientation == QPageLayout::Landscape) != (mm.width() > mm.height()))
        mm.transpose();
    m_paperUm = QSize(int(std::lround(mm.width() * 1000)), int(std::lround(mm.height() * 1000)));
}

QByteArray CellDocument::escp() const
{
    // Paper, margins and scale play no part here.
    return encodeEscp(m_pages, m_accents);
}

QSize CellDocument::pageSize(int) const
{
    return m_paperUm;
}

double CellDocument::scale(int index) const
{
    const CellPage &page = m_pages.at(index);
    const double gridW = page.usedWidth() * umPerCellUnit;
    const double gridH = page.usedRows() * cellRowUnits * umPerCellUnit;
    const double availW = m_paperUm.width() - (m_marginsMm.left() + m_marginsMm.right()) * 1000;
    const double availH = m_paperUm.height() - (m_marginsMm.top() + m_marginsMm.bottom()) * 1000;
    // The 1.0 prevents enlargement. A grid 254 mm wide on 190 mm of printable width gives 0.748,
    // if the height allows it.
    return std::min({1.0, availW / gridW, availH / gridH});
}

void CellDocument::drawPage(int index, PageCanvas &canvas) const
{
    const CellPage &page = m_pages.at(index);
    QTransform grid;
    // Translating before scaling keeps the margins at full size.
    grid.translate(m_marginsMm.left() * 1000, m_marginsMm.top() * 1000);
    const double s = scale(index);
    grid.scale(s, s);
    canvas.setTextColor(Qt::black);
    const double rowUm = cellRowUnits * umPerCellUnit;
    for (const CellWrite &w : page.writes) {
        canvas.setFont(cellFont(w));
        // Rows count from 1: row 3 has its baseline 2.78 row heights down.
        const double baseline = (w.row - 1) * rowUm + rowUm * 0.78;
        QTransform toPage = grid;
        toPage.translate(w.x * umPerCellUnit, baseline);
        // Applied after the translation, so it narrows the characters without moving their
        // starting point.
        toPage.scale(double(w.charUnits) / cellCharUnits(CellPitch::Cpi10), 1.0);
        canvas.drawText(toPage, w.text);
    }
}

} // namespace platform
