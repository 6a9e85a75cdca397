#include "platform/page/PdfFonts.h"

#include "platform/core/Errors.h"
#include "platform/core/PrintableText.h"

#include <QStringView>

#include <hpdf_conf.h>

#include <algorithm>
#include <array>

namespace platform {

namespace {

// Windows-1252 for the characters 0x80..0x9f; the rest of Latin-1 maps to itself.
constexpr std::array<char16_t, 32> cp1252High{0x20ac, 0,      0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021,
                                              0x02c6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017d, 0,
                                              0,      0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014,
                                              0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0,      0x017e, 0x0178};

// The character's code in Windows-1252, -1 when it has none.
int cp1252Code(char32_t c)
{
    if ((c >= 0x20 && c < 0x7f) || (c >= 0xa0 && c <= 0xff))
        return int(c);
    for (int i = 0; i < 32; ++i)
        if (cp1252High[size_t(i)] == c)
            return 0x80 + i;
    return -1;
}

char32_t unicodeOfCp1252(int code)
{
    return code >= 0x80 && code < 0xa0 ? cp1252High[size_t(code - 0x80)] : char32_t(code);
}

QByteArray hex(uint value, int digits)
{
    return QByteArray::number(value, 16).rightJustified(digits, '0').toUpper();
}

// A ToUnicode CMap: each code (of codeBytes bytes) to its character.
QByteArray toUnicodeMap(const std::vector<std::pair<uint, char32_t>> &codes, int codeBytes)
{
    QByteArray map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n1 begincodespacerange\n";
    map += '<' + hex(0, codeBytes * 2) + "> <" + hex(codeBytes == 1 ? 0xff : 0xffff, codeBytes * 2)
        + ">\nendcodespacerange\n";
    // At most 100 entries a block.
    for (size_t start = 0; start < codes.size(); start += 100) {
        const size_t end = std::min(codes.size(), start + 100);
        map += QByteArray::number(qulonglong(end - start)) + " beginbfchar\n";
        for (size_t i = start; i < end; ++i) {
            const QString text = QString::fromUcs4(&codes[i].second, 1);
            QByteArray target;
            for (QChar c : text)
                target += hex(c.unicode(), 4);
            map += '<' + hex(codes[i].first, codeBytes * 2) + "> <" + target + ">\n";
        }
        map += "endbfchar\n";
    }
    map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return map;
}

void writeStreamBytes(HPDF_Dict stream, const QByteArray &bytes)
{
    HPDF_Stream_Write(stream->stream, reinterpret_cast<const HPDF_BYTE *>(bytes.constData()), HPDF_UINT(bytes.size()));
}

// The simple font's own entries: the widths of its codes and the standard encoding,
// which is what Windows-1252 is; the library would write a differences array that
// PDF/A does not allow for a non-symbolic TrueType font.
HPDF_STATUS writeWinAnsiEntries(HPDF_Dict font, HPDF_Stream stream)
{
    const auto attr = static_cast<HPDF_FontAttr>(font->attr);
    const auto encoding = static_cast<HPDF_BasicEncoderAttr>(attr->encoder->attr);
    QByteArray entries = "/Widths [";
    for (int code = encoding->first_char; code <= encoding->last_char; ++code)
        entries += QByteArray::number(attr->widths[code]) + (code % 16 == 15 ? '\n' : ' ');
    entries += "]\n/Encoding /WinAnsiEncoding\n";
    return HPDF_Stream_Write(stream, reinterpret_cast<const HPDF_BYTE *>(entries.constData()),
                             HPDF_UINT(entries.size()));
}

} // namespace

bool PdfFonts::Face::covers(char32_t c)
{
    if (c >= coversLatin.size())
        return file.covers(c);
    signed char &known = coversLatin[c];
    if (known == 0)
        known = file.covers(c) ? 1 : -1;
    return known > 0;
}

PdfFonts::Face *PdfFonts::faceFor(const FontFile &file)
{
    if (file.path.isEmpty())
        return nullptr;
    const QByteArray key = file.path + '#' + QByteArray::number(file.index);
    if (Face *known = m_facesByFile.value(key))
        return known;
    auto face = std::make_unique<Face>();
    face->file = file;
    const char *name = file.path.endsWith(".ttc") || file.path.endsWith(".TTC")
        ? HPDF_LoadTTFontFromFile2(m_doc, file.path.constData(), HPDF_UINT(file.index), HPDF_TRUE)
        : HPDF_LoadTTFontFromFile(m_doc, file.path.constData(), HPDF_TRUE);
    if (!name)
        return nullptr;
    face->name = name;
    face->latin = HPDF_GetFont(m_doc, name, "CP1252");
    if (!face->latin)
        return nullptr;
    face->latin->write_fn = writeWinAnsiEntries;
    m_faces.push_back(std::move(face));
    m_facesByFile.insert(key, m_faces.back().get());
    return m_faces.back().get();
}

PdfFonts::Face &PdfFonts::ownFace(const QFont &font)
{
    if (m_lastFace && font == m_lastFont)
        return *m_lastFace;
    Face *own = faceFor(fontFileFor(font));
    if (!own)
        throw Error(QStringLiteral("A fonte \"%1\" não pode ser gravada em PDF.").arg(font.family()));
    m_lastFont = font;
    m_lastFace = own;
    m_fallbacks.clear();
    return *own;
}

HPDF_Font PdfFonts::unicodeFont(Face &face)
{
    if (!face.unicode) {
        if (!m_unicodeReady) {
            HPDF_UseUTFEncodings(m_doc);
            m_unicodeReady = true;
        }
        face.unicode = HPDF_GetFont(m_doc, face.name.constData(), "UTF-8");
    }
    return face.unicode;
}

PdfFonts::Face *PdfFonts::faceCovering(Face &own, const QFont &font, char32_t c)
{
    if (c == u' ' || own.covers(c))
        return &own;
    const auto known = m_fallbacks.constFind(c);
    if (known != m_fallbacks.constEnd())
        return known.value();
    Face *fallback = faceFor(fallbackFontFileFor(font, c));
    m_fallbacks.insert(c, fallback);
    return fallback;
}

PdfTextRun &PdfFonts::startRun(HPDF_Font font, bool singleByte)
{
    if (m_runCount == m_runs.size())
        m_runs.emplace_back();
    PdfTextRun &run = m_runs[m_runCount++];
    run.font = font;
    run.singleByte = singleByte;
    run.bytes.clear();
    return run;
}

bool markSingleByteRun(const PdfTextRun &run)
{
    const auto attr = static_cast<HPDF_FontAttr>(run.font->attr);
    bool width = false;
    for (const char c : run.bytes) {
        const auto code = HPDF_BYTE(c);
        if (!attr->used[code])
            HPDF_Font_TextWidth(run.font, &code, 1); // marks it and keeps its width
        width = width || attr->widths[code] != 0;
    }
    return width;
}

std::span<const PdfTextRun> PdfFonts::runs(const QFont &font, const QString &text)
{
    Face &own = ownFace(font);
    m_runCount = 0;
    const qsizetype length = text.size();
    // Most texts: printable Latin-1 that the font's own face draws, one byte each.
    const auto plain = [&own](char32_t c) {
        return ((c >= 0x20 && c < 0x7f) || (c >= 0xa0 && c <= 0xff)) && (c == u' ' || own.coversLatin[c] > 0);
    };
    if (std::all_of(text.begin(), text.end(), [&](QChar c) { return plain(c.unicode()); })) {
        std::string &bytes = startRun(own.latin, true).bytes;
        bytes.resize(size_t(length));
        std::transform(text.begin(), text.end(), bytes.begin(), [](QChar c) { return char(c.unicode()); });
        return {m_runs.data(), m_runCount};
    }
    PdfTextRun *run = nullptr;
    for (qsizetype i = 0; i < length; ++i) {
        char32_t c = text[i].unicode();
        if (plain(c)) {
            if (!run || run->font != own.latin) {
                run = &startRun(own.latin, true);
                run->bytes.reserve(size_t(length));
            }
            run->bytes += char(c);
            continue;
        }
        if (QChar::isSurrogate(c)) {
            // The Unicode fonts are two-byte: a character beyond them, or half of one,
            // is drawn as the replacement character.
            if (QChar::isHighSurrogate(c) && i + 1 < length && text[i + 1].isLowSurrogate())
                ++i;
            c = 0xfffd;
        }
        if (isControlCharacter(QChar(char16_t(c))))
            c = u' ';
        Face *face = faceCovering(own, font, c);
        if (!face) {
            // No face draws it: the replacement character stands in, as a glyph
            // rather than an empty box that PDF/A refuses.
            c = 0xfffd;
            face = faceCovering(own, font, c);
        }
        if (!face) {
            c = u'?';
            face = &own;
        }
        const int code = cp1252Code(c);
        const HPDF_Font pdfFont = code >= 0 ? face->latin : unicodeFont(*face);
        if (!pdfFont)
            continue;
        if (!run || run->font != pdfFont) {
            run = &startRun(pdfFont, code >= 0);
            run->bytes.reserve(size_t(length));
        }
        if (code >= 0) {
            run->bytes += char(code);
        } else {
            // UTF-8 of a character below U+10000
            face->unicodeCodes.insert(char16_t(c));
            if (c < 0x800) {
                run->bytes += char(0xc0 | (c >> 6));
            } else {
                run->bytes += char(0xe0 | (c >> 12));
                run->bytes += char(0x80 | ((c >> 6) & 0x3f));
            }
            run->bytes += char(0x80 | (c & 0x3f));
        }
    }
    return {m_runs.data(), m_runCount};
}

void PdfFonts::finish()
{
    for (const auto &face : m_faces) {
        finishLatin(face->latin);
        if (face->unicode)
            finishUnicode(*face);
    }
}

void PdfFonts::finishLatin(HPDF_Font font)
{
    const auto attr = static_cast<HPDF_FontAttr>(font->attr);
    std::vector<std::pair<uint, char32_t>> codes;
    for (int code = 0x20; code <= 0xff; ++code)
        if (attr->used[code])
            codes.emplace_back(uint(code), unicodeOfCp1252(code));
    if (codes.empty())
        return;
    HPDF_Dict map = HPDF_DictStream_New(m_doc->mmgr, m_doc->xref);
    if (!map)
        return;
    map->filter = HPDF_STREAM_FILTER_FLATE_DECODE;
    writeStreamBytes(map, toUnicodeMap(codes, 1));
    HPDF_Dict_Add(font, "ToUnicode", map);
}

// The library's Unicode font uses the character as its code; its own ToUnicode map is
// not a valid one, and a subset needs the set of its characters (CIDSet) for PDF/A.
void PdfFonts::finishUnicode(Face &face)
{
    // The font descriptor is made when the font is first written; make it now (the
    // glyphs of every page are known) to give it the CIDs the subset holds.
    if (face.unicode->before_write_fn && face.unicode->before_write_fn(face.unicode) != HPDF_OK)
        return;
    std::vector<std::pair<uint, char32_t>> codes;
    for (char16_t c : std::as_const(face.unicodeCodes))
        codes.emplace_back(uint(c), char32_t(c));
    std::sort(codes.begin(), codes.end());

    // The library's map is rewritten in place, so no stale copy stays in the file.
    auto *map = static_cast<HPDF_Dict>(HPDF_Dict_GetItem(face.unicode, "ToUnicode", HPDF_OCLASS_DICT));
    if (map && map->stream) {
        HPDF_Stream_Free(map->stream);
        map->stream = HPDF_MemStream_New(m_doc->mmgr, HPDF_STREAM_BUF_SIZ);
        for (const char *key : {"Type", "CMapName", "CIDSystemInfo", "WMode", "UseCMap"})
            HPDF_Dict_RemoveElement(map, key);
    } else {
        map = HPDF_DictStream_New(m_doc->mmgr, m_doc->xref);
        if (!map)
            return;
        HPDF_Dict_Add(face.unicode, "ToUnicode", map);
    }
    if (!map->stream)
        return;
    map->filter = HPDF_STREAM_FILTER_FLATE_DECODE;
    writeStreamBytes(map, toUnicodeMap(codes, 2));

    const auto attr = static_cast<HPDF_FontAttr>(face.unicode->attr);
    HPDF_Dict descriptor = attr->fontdef->descriptor;
    if (!descriptor)
        return;
    HPDF_Dict_AddNumber(descriptor, "CapHeight", attr->fontdef->cap_height);
    if (codes.empty())
        return;
    QByteArray cids(int(codes.back().first / 8 + 1), '\0');
    cids[0] = char(0x80); // CID 0, the missing glyph, is always there
    for (const auto &[code, c] : codes)
        cids[int(code / 8)] = char(cids[int(code / 8)] | (0x80 >> (code % 8)));
    HPDF_Dict set = HPDF_DictStream_New(m_doc->mmgr, m_doc->xref);
    if (!set)
        return;
    set->filter = HPDF_STREAM_FILTER_FLATE_DECODE;
    writeStreamBytes(set, cids);
    HPDF_Dict_Add(descriptor, "CIDSet", set);
}

} // namespace platform
