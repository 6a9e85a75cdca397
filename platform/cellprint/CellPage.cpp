/*
 * Works out pitch widths, the extent of a page and what its rows hold. Positions are whole units
 * of 1/120 inch, and columnUnits() relates them to default-pitch columns. The page queries scan
 * the writes afresh each time, so they follow later changes to the page.
 */
#include "platform/cellprint/CellPage.h"

#include <algorithm>
#include <cmath>

namespace platform {

int cellCharUnits(CellPitch pitch)
{
    switch (pitch) {
    case CellPitch::Cpi10: return 12;
    case CellPitch::Cpi12: return 10;
    case CellPitch::Cpi15: return 8;
    case CellPitch::Cpi17: return 7;
    case CellPitch::Cpi20: return 6;
    }
    return 12;
}

CellPitch cellPitchOf(CellStyle style, CellPitch defaultPitch)
{
    // With several pitch flags set the first match wins: Comp17 beats Comp20, and Normal counts
    // only when no Comp flag is present.
    if (style & CellStyleFlag::Comp17)
        return CellPitch::Cpi17;
    if (style & CellStyleFlag::Comp20)
        return CellPitch::Cpi20;
    if (style & CellStyleFlag::Comp15)
        return CellPitch::Cpi15;
    if (style & CellStyleFlag::Comp12)
        return CellPitch::Cpi12;
    if (style & CellStyleFlag::Normal)
        return CellPitch::Cpi10;
    return defaultPitch;
}

int CellPage::usedRows() const
{
    int used = rows;
    for (const CellWrite &w : writes)
        used = std::max(used, w.row);
    return used;
}

int CellPage::usedWidth() const
{
    int used = columns * columnUnits();
    for (const CellWrite &w : writes)
        used = std::max(used, w.x + w.width());
    return used;
}

QString CellPage::rowText(int row) const
{
    QString line;
    const int unit = columnUnits();
    for (const CellWrite &w : writes) {
        if (w.row != row)
            continue;
        // Narrow text may start between columns and goes to the nearest: x = 7 at 10 cpi is 7 / 12
        // = 0.58, which rounds to index 1, column 2.
        const int start = int(std::lround(double(w.x) / unit));
        if (line.size() < start + w.text.size())
            line.resize(start + w.text.size(), u' ');
        line.replace(start, w.text.size(), w.text);
    }
    while (line.endsWith(u' '))
        line.chop(1);
    return line;
}

QStringList CellPage::lines() const
{
    QStringList out;
    const int n = usedRows();
    for (int r = 1; r <= n; ++r)
        out.append(rowText(r));
    return out;
}

const CellWrite *CellPage::writeAt(int row, double column) const
{
    const double x = (column - 1) * columnUnits();
    // A stored x is a whole number of units, so the tolerance of half a unit lets a fractional
    // column still find it.
    for (const CellWrite &w : writes)
        if (w.row == row && std::fabs(w.x - x) < 0.5)
            return &w;
    return nullptr;
}

std::vector<const CellWrite *> CellPage::rowWrites(int row) const
{
    std::vector<const CellWrite *> out;
    for (const CellWrite &w : writes)
        if (w.row == row)
            out.push_back(&w);
    // Stable, so writes that share an x stay in the order they were made.
    std::stable_sort(out.begin(), out.end(),
                     [](const CellWrite *a, const CellWrite *b) { return a->x < b->x; });
    return out;
}

} // namespace platform
