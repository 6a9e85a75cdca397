/*
 * Asks fontconfig which file a toolkit font is drawn from and, for a character which that font
 * lacks, which other file has it. Both lookups build their pattern in patternFor and pack the
 * result in fileOf. Results, empty ones included, stay cached for the life of the process in two
 * static tables that have no lock, so calls must not overlap between threads. Size is not part of
 * the keys: it has no bearing on the pattern.
 */
#include "platform/page/FontFiles.h"

#include <QFontInfo>
#include <QHash>

#include <fontconfig/fontconfig.h>

#include <memory>

namespace platform {

// FcCharSetCopy adds a reference to the set, so the coverage outlives the match pattern it came
// from. A copied object would drop that one reference twice, hence no copying.
struct FontCoverage {
    explicit FontCoverage(FcCharSet *set) : charset(FcCharSetCopy(set)) {}
    ~FontCoverage() { FcCharSetDestroy(charset); }
    FontCoverage(const FontCoverage &) = delete;
    FontCoverage &operator=(const FontCoverage &) = delete;
    FcCharSet *charset;
};

bool FontFile::covers(char32_t c) const
{
    return coverage && FcCharSetHasChar(coverage->charset, FcChar32(c));
}

namespace {

struct PatternDeleter {
    void operator()(FcPattern *p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

struct FontSetDeleter {
    void operator()(FcFontSet *s) const { FcFontSetDestroy(s); }
};

struct CharSetDeleter {
    void operator()(FcCharSet *s) const { FcCharSetDestroy(s); }
};

// The pattern the toolkit's family, weight and slant make, substituted as fontconfig does.
Pattern patternFor(const QFont &font)
{
    // The family the toolkit really draws with, after its own substitutions.
    const QFontInfo info(font);
    const QByteArray family = info.family().toUtf8();
    Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.constData()));
    // Weight and slant are cut down to the same two steps that keyOf records; a finer distinction
    // here must go into the key too, or fonts would share a wrong entry.
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, font.bold() ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, font.italic() ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    return pattern;
}

FontFile fileOf(FcPattern *match)
{
    FontFile file;
    FcChar8 *path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
        // The path points into the pattern and is copied, since the pattern is freed once the
        // lookup ends.
        file.path = QByteArray(reinterpret_cast<const char *>(path));
        FcPatternGetInteger(match, FC_INDEX, 0, &file.index);
        FcCharSet *charset = nullptr;
        if (FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch)
            file.coverage = std::make_shared<const FontCoverage>(charset);
    }
    return file;
}

FontFile lookUp(const QFont &font)
{
    Pattern pattern = patternFor(font);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    return fileOf(match.get());
}

bool hasTrueTypeOutlines(FcPattern *candidate)
{
    FcChar8 *format = nullptr;
    return FcPatternGetString(candidate, FC_FONTFORMAT, 0, &format) == FcResultMatch
        && qstrcmp(reinterpret_cast<const char *>(format), "TrueType") == 0;
}

// Walks the installed faces from the closest to the farthest and takes the first with TrueType
// outlines that has the character. The character in the pattern is just a preference to
// fontconfig, so every candidate is checked again.
FontFile lookUpFallback(const QFont &font, char32_t c)
{
    Pattern pattern = patternFor(font);
    std::unique_ptr<FcCharSet, CharSetDeleter> wanted(FcCharSetCreate());
    FcCharSetAddChar(wanted.get(), FcChar32(c));
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted.get());
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    // Trimming is off (FcFalse): it drops faces that add no new characters to those before them,
    // which could lose a TrueType face behind another format with the same coverage.
    std::unique_ptr<FcFontSet, FontSetDeleter> sorted(FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
    for (int i = 0; sorted && i < sorted->nfont; ++i) {
        Pattern candidate(FcFontRenderPrepare(nullptr, pattern.get(), sorted->fonts[i]));
        FcCharSet *charset = nullptr;
        if (candidate && hasTrueTypeOutlines(candidate.get())
            && FcPatternGetCharSet(candidate.get(), FC_CHARSET, 0, &charset) == FcResultMatch
            && FcCharSetHasChar(charset, FcChar32(c)))
            return fileOf(candidate.get());
    }
    return {};
}

// Bold Arial gives "Arialb-", plain Arial "Arial--".
QString keyOf(const QFont &font)
{
    return font.family() + QLatin1Char(font.bold() ? 'b' : '-') + QLatin1Char(font.italic() ? 'i' : '-');
}

} // namespace

FontFile fontFileFor(const QFont &font)
{
    static QHash<QString, FontFile> cache;
    const QString key = keyOf(font);
    auto it = cache.constFind(key);
    if (it == cache.constEnd())
        it = cache.insert(key, lookUp(font));
    return it.value();
}

FontFile fallbackFontFileFor(const QFont &font, char32_t c)
{
    static QHash<QString, FontFile> cache;
    // The character follows in hexadecimal: the euro sign for plain Arial gives "Arial--20ac".
    const QString key = keyOf(font) + QString::number(uint(c), 16);
    auto it = cache.constFind(key);
    if (it == cache.constEnd())
        it = cache.insert(key, lookUpFallback(font, c));
    return it.value();
}

} // namespace platform
