#include "platform/cellprint/Escp.h"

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
        if (c.unicode() < 0x80) {
            out += char(c.unicode());
            continue;
        }
        if (c == u'º' || c == u'°') {
            out += 'o';
            continue;
        }
        if (c == u'ª') {
            out += 'a';
            continue;
        }
        const QString parts = QString(c).normalized(QString::NormalizationForm_D);
        if (parts.isEmpty() || parts.at(0).unicode() >= 0x80) {
            out += '?';
            continue;
        }
        out += char(parts.at(0).unicode());
        if (accents == CellAccents::Transliterate)
            for (qsizetype i = 1; i < parts.size(); ++i)
                if (const char mark = accentMark(parts.at(i).unicode()))
                    out += QByteArray("\b") + mark;
    }
    return out;
}

QByteArray encodeEscp(const std::vector<CellPage> &pages, CellAccents accents)
{
    QByteArray out("\x1b@\x1b" "2");
    CellPitch pitch = CellPitch::Cpi10;
    for (const CellPage &page : pages) {
        int lastRow = 0;
        for (const CellWrite &w : page.writes)
            lastRow = std::max(lastRow, w.row);
        for (int row = 1; row <= lastRow; ++row) {
            for (const CellWrite *w : page.rowWrites(row)) {
                const int pos = (w->x + 1) / 2; // 1/60 inch
                out += ESC;
                out += '$';
                out += char(pos & 0xff);
                out += char(pos >> 8);
                if (w->pitch != pitch) {
                    out += pitchCommand(w->pitch);
                    pitch = w->pitch;
                }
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
