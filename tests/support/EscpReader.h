#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <utility>

namespace testsupport {

// What a matrix printer's front panel holds, and ESC @ brings back.
struct EscpPanel {
    enum class CharacterSet { Usa, Germany };
    int pageInches = 12;
    CharacterSet characterSet = CharacterSet::Usa;
    int cpi = 10; // 10 or 12
};

// A job as it lands on continuous paper: each cell, keyed by its distance from the top
// of the paper (1/360 inch) and from the left margin (1/120 inch), holds the glyphs
// struck there in order ("A~" for an accent over a letter).
struct EscpPaper {
    std::map<std::pair<int, int>, QString> cells;
    int formFeeds = 0;
    // The first byte no command the job's writer sends accounts for: a control byte
    // out of place, an unknown ESC command, ESC @ after the start; empty when none.
    QString fault;

    // The glyphs of one row (a line of 1/6 inch from the top of the paper), first
    // glyph of each cell, spaces between cells of the given width.
    QString row(int line, int cellUnits = 12) const;
};

// Reads an ESC/P job the way a printer with that panel prints it, from the printer
// maker's public command reference, for the commands a character job uses.
EscpPaper readEscp(const QByteArray &job, const EscpPanel &panel);

} // namespace testsupport
