#pragma once

#include <QByteArray>
#include <QFont>

#include <memory>

namespace platform {

struct FontCoverage;

// The font file (and face within it) that the system draws a font from, as the toolkit
// finds it; an empty path when there is none.
struct FontFile {
    QByteArray path;
    int index = 0;
    std::shared_ptr<const FontCoverage> coverage;

    // Whether the face has a glyph for the character.
    bool covers(char32_t c) const;
};
FontFile fontFileFor(const QFont &font);

// A face as close to the font as the system has that draws the character, for a
// character the font's own face lacks; an empty path when no face has it. Only faces
// with TrueType outlines are offered: the PDF device embeds those.
FontFile fallbackFontFileFor(const QFont &font, char32_t c);

} // namespace platform
