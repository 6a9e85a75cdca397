/*
 * Turns the grid into a byte stream for an ESC/P matrix printer. encodeEscp opens with
 * escpJobStart, then walks pages, rows and writes in paper order, because the stream feeds the
 * paper forward row by row. Each write sets its position and pitch, switches its styles on, sends
 * its text through escpText and switches the styles off again. Page length carries over between
 * pages, so it is sent again only when the row count changes.
 */
#include "platform/cellprint/Escp.h"

#include "platform/core/PrintableText.h"

#include <algorithm>

namespace platform {

namespace {

constexpr char ESC = 0x1b;

QByteArray pitchCommand(CellPitch pitch)
{
    switch (pitch) {
    case CellPitch::Cpi10: return QByteArray("\x1bP\x12");
    case CellPitch::Cpi12: return QByteArray("\x1bM\x12");
    case CellPitch::Cpi15: return QByteArray("\x1bg\x12");
    case CellPitch::Cpi17: return QByteArray("\x1bP\x0f");
    case CellPitch::Cpi20: return QByteArray("\x1bM\x0f");
    }
    return {};
}

// ESC C: the page length in lines of the current spacing (1 to 127), else in whole
// inches (up to 22). It also cancels the panel's skip over the perforation.
QByteArray pageLengthCommand(int rows)
{
    if (rows <= 127)
        return QByteArray("\033C") + char(std::max(1, rows));
    // Rounded up at six rows to the inch: 128 rows give 133 / 6 = 22, already the most allowed, so
    // longer pages are sent as 22 too.
    const int inches = std::min(22, (rows + 5) / 6);
    return QByteArray("\033C\0", 3) + char(inches);
}

char accentMark(char16_t combining)
{
    switch (combining) {
    case 0x0301: return '\'';
    case 0x0300: return '`';
    case 0x0302: return '^';
    case 0x0303: return '~';
    case 0x0308: return '"';
    case 0x0327: return ',';
    default: return 0;
    }
}

} // namespace

QByteArray escpText(const QString &text, CellAccents accents)
{
    QByteArray out;
    for (QChar c : text) {
        if (isControlCharacter(c)) {
            out += ' ';
            continue;
        }
        if (c.unicode() < 0x80) {
            out += char(c.unicode());
            continue;
        }
        // Canonical decomposition leaves these signs whole, so without cases of their own they
        // would come out as '?'.
        if (c == u'º' || c == u'°') {
            out += 'o';
            continue;
        }
        if (c == u'ª') {
            out += 'a';
            continue;
        }
        // Splits a letter into its base and combining marks: ã goes out as a, backspace and ~, or
        // as a plain a with Drop. A character without an ASCII base, such as €, becomes '?'.
        const QString parts = QString(c).normalized(QString::NormalizationForm_D);
        if (parts.isEmpty() || parts.at(0).unicode() >= 0x80) {
            out += '?';
            continue;
        }
        out += char(parts.at(0).unicode());
        // A mark accentMark does not know gives 0 and is left out, so å prints as a.
        if (accents == CellAccents::Transliterate)
            for (qsizetype i = 1; i < parts.size(); ++i)
                if (const char mark = accentMark(parts.at(i).unicode()))
                    out += QByteArray("\b") + mark;
    }
    return out;
}

QByteArray escpJobStart(const CellPage &firstPage)
{
    // ESC @ brings back the panel's settings: the job then states everything it relies
    // on. The accents struck over letters need the USA set; ESC 2 comes before ESC C,
    // which counts in the current line spacing.
    return QByteArray("\033@\033R\0\0332", 7) + pageLengthCommand(firstPage.rows)
        + pitchCommand(firstPage.defaultPitch);
}

QByteArray encodeEscp(const std::vector<CellPage> &pages, CellAccents accents)
{
    if (pages.empty())
        return QByteArray("\x1b@", 2);
    QByteArray out = escpJobStart(pages.front());
    int pageRows = pages.front().rows;
    for (const CellPage &page : pages) {
        if (page.rows != pageRows) {
            out += pageLengthCommand(page.rows);
            pageRows = page.rows;
        }
        // Rows stop at the last one written, which may lie below page.rows; a page without writes
        // sends no rows, just its form feed.
        int lastRow = 0;
        for (const CellWrite &w : page.writes)
            lastRow = std::max(lastRow, w.row);
        for (int row = 1; row <= lastRow; ++row) {
            for (const CellWrite *w : page.rowWrites(row)) {
                // Halved with odd values rounded up. Column 70 at 10 cpi has x = 828, which gives
                // 414, sent low byte first as 0x9E 0x01.
                const int pos = (w->x + 1) / 2; // 1/60 inch
                out += ESC;
                out += '$';
                out += char(pos & 0xff);
                out += char(pos >> 8);
                // Every write states its pitch: nothing depends on what came before.
                out += pitchCommand(w->pitch);
                // Filled in pairs, so each style switched on before the text is switched off after
                // it and the next write starts plain.
                QByteArray on, off;
                if (w->style & CellStyleFlag::Bold) {
                    on += "\x1b" "E";
                    off += "\x1b" "F";
                }
                if (w->style & CellStyleFlag::Italic) {
                    on += "\x1b" "4";
                    off += "\x1b" "5";
                }
                if (w->style & CellStyleFlag::Underline) {
                    on += QByteArray("\x1b-\x01", 3);
                    off += QByteArray("\x1b-\x00", 3);
                }
                if (w->style & CellStyleFlag::Expanded) {
                    on += QByteArray("\x1bW\x01", 3);
                    off += QByteArray("\x1bW\x00", 3);
                }
                out += on;
                out += escpText(w->text, accents);
                out += off;
            }
            out += "\r\n";
        }
        out += '\f';
    }
    return out;
}

} // namespace platform
