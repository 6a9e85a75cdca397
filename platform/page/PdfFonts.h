#pragma once

#include "platform/page/FontFiles.h"

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QSet>
#include <QString>

#include <hpdf.h>

#include <vector>

namespace platform {

// A piece of a text shown in one PDF font: its bytes in that font's encoding.
struct PdfTextRun {
    HPDF_Font font = nullptr;
    QByteArray bytes;
};

// The fonts of one PDF document. A text is cut into runs: characters of Windows-1252
// go in a simple TrueType font with the standard WinAnsi encoding, any other in a
// Unicode (CID) font of the same face; a character the face lacks is drawn from a
// face that has it. Every font is embedded as a subset and carries a ToUnicode map, so
// readers, text extraction and PDF/A validators see the characters that were drawn.
class PdfFonts {
public:
    explicit PdfFonts(HPDF_Doc doc) : m_doc(doc) {}

    // Throws platform::Error when the font's own face cannot be embedded.
    std::vector<PdfTextRun> runs(const QFont &font, const QString &text);
    // Writes what the fonts need once every page is drawn (maps, character sets).
    void finish();

private:
    struct Face {
        QByteArray name; // the document's name for the face
        FontFile file;
        HPDF_Font latin = nullptr;
        HPDF_Font unicode = nullptr;
        QSet<char16_t> unicodeCodes;
    };

    Face *faceFor(const FontFile &file);
    // own when it draws the character, else a face that does; nullptr when none.
    Face *faceCovering(Face &own, const QFont &font, char32_t c);
    HPDF_Font unicodeFont(Face &face);
    void finishLatin(HPDF_Font font);
    void finishUnicode(Face &face);

    HPDF_Doc m_doc;
    bool m_unicodeReady = false;
    QHash<QByteArray, Face> m_faces;
};

} // namespace platform
