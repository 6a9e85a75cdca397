#pragma once

#include "platform/page/FontFiles.h"

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QSet>
#include <QString>

#include <hpdf.h>

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

// A piece of a text shown in one PDF font: its bytes in that font's encoding.
struct PdfTextRun {
    HPDF_Font font = nullptr;
    std::string bytes;
    bool singleByte = false; // a Windows-1252 font: one byte a character
};

// Marks the characters of a single-byte run as used, as the library's own text operator
// does: the embedded subset and the widths written depend on it. False when none of
// them has a width, and the library would not show the run.
bool markSingleByteRun(const PdfTextRun &run);

// The fonts of one PDF document. A text is cut into runs: characters of Windows-1252
// go in a simple TrueType font with the standard WinAnsi encoding, any other in a
// Unicode (CID) font of the same face; a character the face lacks is drawn from a
// face that has it. Every font is embedded as a subset and carries a ToUnicode map, so
// readers, text extraction and PDF/A validators see the characters that were drawn.
class PdfFonts {
public:
    explicit PdfFonts(HPDF_Doc doc) : m_doc(doc) {}

    // Valid until the next call. Throws platform::Error when the font's own face cannot
    // be embedded.
    std::span<const PdfTextRun> runs(const QFont &font, const QString &text);
    // Writes what the fonts need once every page is drawn (maps, character sets).
    void finish();

private:
    struct Face {
        QByteArray name; // the document's name for the face
        FontFile file;
        HPDF_Font latin = nullptr;
        HPDF_Font unicode = nullptr;
        QSet<char16_t> unicodeCodes;
        // Whether the face draws each of the first 256 characters: 0 not asked yet,
        // 1 yes, -1 no. Asking the face is slow, and a page asks for every character.
        std::array<signed char, 256> coversLatin{};

        bool covers(char32_t c);
    };

    Face *faceFor(const FontFile &file);
    Face &ownFace(const QFont &font);
    // own when it draws the character, else a face that does; nullptr when none.
    Face *faceCovering(Face &own, const QFont &font, char32_t c);
    HPDF_Font unicodeFont(Face &face);
    void finishLatin(HPDF_Font font);
    void finishUnicode(Face &face);

    PdfTextRun &startRun(HPDF_Font font, bool singleByte);

    HPDF_Doc m_doc;
    bool m_unicodeReady = false;
    // Faces stay where they are while others are added.
    std::vector<std::unique_ptr<Face>> m_faces;
    QHash<QByteArray, Face *> m_facesByFile;

    // The face of the font of the last text, and the faces that stood in for it.
    QFont m_lastFont;
    Face *m_lastFace = nullptr;
    QHash<char32_t, Face *> m_fallbacks;

    std::vector<PdfTextRun> m_runs;
    size_t m_runCount = 0;
};

} // namespace platform
