/*
 * Replays an ESC/P job byte by byte and records where each glyph lands. readEscp keeps the state
 * in a Printer: printable bytes pass through glyphOf into the paper's cells and advance the head
 * by charWidth, while control bytes and ESC commands change position, pitch, spacing or character
 * set. Reading ends at the first fault, and the returned paper keeps what was struck until then.
 * EscpPaper::row turns the cells of one line back into text.
 */
#include "tests/support/EscpReader.h"

namespace testsupport {

namespace {

// The German set replaces ASCII punctuation with letters: '[' prints as Ä under Germany but stays
// [ under Usa.
QChar glyphOf(char byte, EscpPanel::CharacterSet set)
{
    if (set == EscpPanel::CharacterSet::Germany) {
        switch (byte) {
        case '@': return u'§';
        case '[': return u'Ä';
        case '\\': return u'Ö';
        case ']': return u'Ü';
        case '{': return u'ä';
        case '|': return u'ö';
        case '}': return u'ü';
        case '~': return u'ß';
        default: break;
        }
    }
    return QLatin1Char(byte);
}

struct Printer {
    explicit Printer(const EscpPanel &p) : panel(p) { reset(); }

    const EscpPanel &panel;
    EscpPaper paper;
    int pageLength = 0; // 1/360 inch
    int lineSpacing = 60;
    int pageTop = 0; // top of form, from the top of the paper
    int y = 0;
    int x = 0; // 1/120 inch
    int baseCpi = 10;
    bool condensed = false;
    bool expanded = false;
    EscpPanel::CharacterSet set = EscpPanel::CharacterSet::Usa;

    // Leaves the head position, top of form and paper alone. The constructor calls it too, so a
    // job without ESC @ also starts from the panel's settings.
    void reset()
    {
        pageLength = panel.pageInches * 360;
        lineSpacing = 60;
        baseCpi = panel.cpi;
        condensed = expanded = false;
        set = panel.characterSet;
    }

    // Advance in 1/120 inch, 120 divided by the pitch: 12 units at 10 cpi, 10 at 12, 8 at 15.
    // Condensed leaves 15 cpi unchanged; expanded doubles last, so both together at 10 cpi give
    // 14.
    int charWidth() const
    {
        int w = baseCpi == 12 ? 10 : baseCpi == 15 ? 8 : 12;
        if (condensed)
            w = baseCpi == 12 ? 6 : baseCpi == 15 ? 8 : 7;
        return expanded ? 2 * w : w;
    }

    void lineFeed()
    {
        y += lineSpacing;
        // Continuous paper: past the page length the next page simply begins.
        if (y >= pageTop + pageLength)
            pageTop += pageLength;
    }

    void formFeed()
    {
        pageTop += pageLength;
        y = pageTop;
        ++paper.formFeeds;
    }
};

QString describe(qsizetype at, const QByteArray &job)
{
    return QStringLiteral("byte 0x%1 at %2").arg(quint8(job.at(at)), 2, 16, QLatin1Char('0')).arg(at);
}

} // namespace

QString EscpPaper::row(int line, int cellUnits) const
{
    QString text;
    const int y = (line - 1) * 60;
    for (const auto &[where, glyphs] : cells) {
        if (where.first != y)
            continue;
        // With 12-unit cells x = 36 is column 3. Narrower characters can share a column, where the
        // rightmost one wins.
        const int column = where.second / cellUnits;
        if (text.size() < column + 1)
            text.resize(column + 1, u' ');
        text[column] = glyphs.at(0);
    }
    return text;
}

EscpPaper readEscp(const QByteArray &job, const EscpPanel &panel)
{
    Printer p(panel);
    auto fail = [&](qsizetype at) {
        if (p.paper.fault.isEmpty())
            p.paper.fault = describe(at, job);
    };
    // The -1 past the end equals no byte value, so a CR that ends the job fails the check below.
    auto arg = [&](qsizetype at) { return at < job.size() ? quint8(job.at(at)) : -1; };
    for (qsizetype i = 0; i < job.size() && p.paper.fault.isEmpty(); ++i) {
        const quint8 b = quint8(job.at(i));
        if (b >= 0x20 && b < 0x7f) {
            if (b != ' ')
                p.paper.cells[{p.y, p.x}] += glyphOf(char(b), p.set);
            p.x += p.charWidth();
            continue;
        }
        switch (b) {
        case '\r':
            // The writer ends every row with CR LF; a lone CR would overprint the row.
            if (arg(i + 1) != '\n')
                fail(i);
            p.x = 0;
            continue;
        case '\n':
            if (i == 0 || job.at(i - 1) != '\r')
                fail(i);
            p.lineFeed();
            continue;
        case '\f':
            // Ends a page: after its last row or right after another page.
            if (i > 0 && job.at(i - 1) != '\n' && job.at(i - 1) != '\f')
                fail(i);
            p.formFeed();
            continue;
        case '\b':
            // Only to strike an accent over the letter just printed.
            if (QByteArray("'`^~\",").indexOf(char(arg(i + 1))) < 0)
                fail(i);
            // Steps back by the current width, so the accent gets the letter's own cell key only
            // if the pitch has not changed in between.
            p.x -= p.charWidth();
            continue;
        case 0x0f: p.condensed = true; continue;
        case 0x12: p.condensed = false; continue;
        // Leaves only this switch, to reach the command switch below; the other cases go on to the
        // next byte.
        case 0x1b: break;
        default: fail(i); continue;
        }
        // Each case moves i to the command's last byte, and the loop's ++i then steps past it.
        const int command = arg(i + 1);
        switch (command) {
        case '@':
            if (i != 0)
                fail(i);
            p.reset();
            i += 1;
            break;
        case 'R':
            p.set = arg(i + 2) == 2 ? EscpPanel::CharacterSet::Germany : EscpPanel::CharacterSet::Usa;
            if (arg(i + 2) != 0 && arg(i + 2) != 2)
                fail(i);
            i += 2;
            break;
        case '2':
            p.lineSpacing = 60;
            i += 1;
            break;
        case '3':
            // The parameter counts 1/180 inch: 30 gives 60, the same as ESC 2.
            p.lineSpacing = 2 * arg(i + 2);
            i += 2;
            break;
        case 'C':
            // A zero announces inches: 0 then 12 gives 4320. Otherwise it is a count of lines at
            // the spacing now in force: 66 at 60 gives 3960.
            if (arg(i + 2) == 0) {
                p.pageLength = 360 * arg(i + 3);
                i += 3;
            } else {
                p.pageLength = arg(i + 2) * p.lineSpacing;
                i += 2;
            }
            p.pageTop = p.y; // the current line becomes the top of form
            break;
        case 'P':
            p.baseCpi = 10;
            i += 1;
            break;
        case 'M':
            p.baseCpi = 12;
            i += 1;
            break;
        case 'g':
            p.baseCpi = 15;
            i += 1;
            break;
        case 'W':
            // The low bit accepts both the number 1 and the digit '1' as on.
            p.expanded = arg(i + 2) & 1;
            i += 2;
            break;
        case '-': i += 2; break;
        case 'E':
        case 'F':
        case '4':
        case '5': i += 1; break;
        case '$':
            // Low byte first, in 1/60 inch from the left margin: 44 and 1 make 300, so x = 600.
            p.x = 2 * (arg(i + 2) + 256 * arg(i + 3));
            i += 3;
            break;
        default: fail(i); break;
        }
    }
    return p.paper;
}

} // namespace testsupport
