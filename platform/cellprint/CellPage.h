#pragma once

#include <QFlags>
#include <QString>
#include <QStringList>

#include <vector>

namespace platform {

// Horizontal positions of the character grid are in 1/120 inch: every pitch of a
// matrix printer is a whole number of these (10 cpi = 12, 17.14 cpi = 7).
constexpr int cellUnitsPerInch = 120;
// Rows are 1/6 inch apart.
constexpr int cellRowUnits = cellUnitsPerInch / 6;

enum class CellPitch { Cpi10, Cpi12, Cpi15, Cpi17, Cpi20 };

// Width of one character of a pitch, in 1/120 inch (17 cpi is the printer's 17.14).
int cellCharUnits(CellPitch pitch);

// How accented letters reach a matrix printer: the letter, a backspace and the accent
// struck over it; or the plain letter.
enum class CellAccents { Transliterate, Drop };

// A style set for ImpF/ImpD. A set without a pitch flag writes in the default pitch.
enum class CellStyleFlag {
    Normal = 0x1,    // 10 cpi
    Bold = 0x2,
    Italic = 0x4,
    Underline = 0x8,
    Expanded = 0x10, // double width
    Comp12 = 0x20,
    Comp15 = 0x40,
    Comp17 = 0x80,
    Comp20 = 0x100,
};
Q_DECLARE_FLAGS(CellStyle, CellStyleFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(CellStyle)

// The pitch a style set writes in, given the job's default pitch.
CellPitch cellPitchOf(CellStyle style, CellPitch defaultPitch);

// One text placed on a page.
struct CellWrite {
    int row = 1;          // from 1
    int x = 0;            // 1/120 inch from the grid's left edge (column 1 starts at 0)
    QString text;
    CellStyle style;
    CellPitch pitch = CellPitch::Cpi10;
    int charUnits = 12;   // width of one of its characters, expanded included

    int width() const { return int(text.size()) * charUnits; }
};

// A page of the grid: its size as set when it was written, and its writes in the
// order they were made.
class CellPage {
public:
    int rows = 66;
    int columns = 80;
    CellPitch defaultPitch = CellPitch::Cpi10;
    std::vector<CellWrite> writes;

    int columnUnits() const { return cellCharUnits(defaultPitch); }
    bool isEmpty() const { return writes.empty(); }
    // Rows the page needs: its row count, or more when a write went below it.
    int usedRows() const;
    // Width the page needs in 1/120 inch: its columns, or more when a write went past.
    int usedWidth() const;

    // A row as plain text in default-pitch columns: each write starts at the column where
    // it starts on paper and takes one column per character; a later write replaces what
    // an earlier one put in the same columns. Trailing blanks are removed.
    QString rowText(int row) const;
    // usedRows() rows of text.
    QStringList lines() const;
    // The write that starts at a row and column (1-based default-pitch column, fractional
    // for right-aligned narrow text), or nullptr.
    const CellWrite *writeAt(int row, double column) const;
    // Writes of a row, left to right.
    std::vector<const CellWrite *> rowWrites(int row) const;
};

// A write that went past the page's last row or column: it is kept on the page as
// written (the page grows to hold it) and listed here.
struct CellOverflow {
    int page;    // from 1
    int row;
    double column;
    QString text;
};

} // namespace platform
