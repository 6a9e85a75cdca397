/*
 * Serialises a character job to compact JSON by appending to one byte array. The first page
 * supplies the job-wide figures, then the pages are walked in order and their writes put out as
 * stored, with no sorting by row or column. Small helpers turn pitches, positions, strings and the
 * paper into fragments that are already valid JSON, so the main function only adds keys, commas
 * and brackets.
 */
#include "platform/cellprint/CellJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSizeF>

#include <cmath>

namespace platform {

namespace {

int pitchNumber(CellPitch pitch)
{
    switch (pitch) {
    case CellPitch::Cpi10: return 10;
    case CellPitch::Cpi12: return 12;
    case CellPitch::Cpi15: return 15;
    case CellPitch::Cpi17: return 17;
    case CellPitch::Cpi20: return 20;
    }
    return 10;
}

QByteArray columnOf(const CellWrite &w, const CellPage &page)
{
    // x counts 1/120 inch from 0 while columns count from 1: at 10 cpi an x of 828 gives 1 + 828 /
    // 12 = 70, and an x of 7 gives 1.583333.
    const double column = 1.0 + double(w.x) / page.columnUnits();
    // Six decimals are finer than any printer can place a character.
    return QByteArray::number(std::round(column * 1e6) / 1e6, 'g', 12);
}

QByteArray jsonString(const QString &text)
{
    // A one-element array lets Qt do the escaping; strip the brackets.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

QByteArray paperJson(const QPageSize &paper, QPageLayout::Orientation orientation)
{
    QSizeF mm = paper.size(QPageSize::Millimeter);
    // A4 comes as 210 by 297 mm, so landscape swaps the sides to 297 by 210.
    if (orientation == QPageLayout::Landscape)
        mm.transpose();
    auto number = [](double v) { return QByteArray::number(std::round(v * 10) / 10, 'g', 8); };
    return "{\"size\":" + jsonString(paper.key())
        + ",\"orientation\":" + (orientation == QPageLayout::Landscape ? "\"landscape\"" : "\"portrait\"")
        + ",\"width_mm\":" + number(mm.width()) + ",\"height_mm\":" + number(mm.height()) + "}";
}

} // namespace

QByteArray cellJobJson(const std::vector<CellPage> &pages, const QPageSize &paper, QPageLayout::Orientation orientation)
{
    // Written by hand to keep the keys in the documented order.
    const CellPage format = pages.empty() ? CellPage() : pages.front();
    QByteArray out = "{\"pitch\":" + QByteArray::number(pitchNumber(format.defaultPitch))
        + ",\"rows\":" + QByteArray::number(format.rows) + ",\"columns\":" + QByteArray::number(format.columns)
        + ",\"lines_per_inch\":" + QByteArray::number(cellUnitsPerInch / cellRowUnits)
        + ",\"paper\":" + paperJson(paper, orientation) + ",\"pages\":[";
    for (size_t p = 0; p < pages.size(); ++p) {
        const CellPage &page = pages[p];
        // The comma goes before every page but the first, so none trails; a page without writes
        // gives an empty array.
        out += p ? ",[" : "[";
        for (size_t i = 0; i < page.writes.size(); ++i) {
            const CellWrite &w = page.writes[i];
            out += i ? ",{" : "{";
            out += "\"row\":" + QByteArray::number(w.row) + ",\"col\":" + columnOf(w, page)
                   + ",\"pitch\":" + QByteArray::number(pitchNumber(w.pitch)) + ",\"text\":" + jsonString(w.text) + "}";
        }
        out += "]";
    }
    out += "]}";
    return out;
}

} // namespace platform
