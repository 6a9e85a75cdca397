#include "platform/report/Fonts.h"

#include <QFontMetricsF>
#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace platform {

QFont qfontFor(const ReportFont &f)
{
    QFont font(resolvedFamily(f.family));
    font.setPixelSize(std::max(1, int(std::lround(f.size * umPerPoint))));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setKerning(false); // the same advances on every device
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

namespace {

struct Key {
    QString family;
    int size100;
    int flags;
    bool operator==(const Key &) const = default;
};

size_t qHash(const Key &k, size_t seed = 0)
{
    return ::qHash(k.family, seed) ^ ::qHash(k.size100 * 8 + k.flags, seed);
}

// Metrics of one font, with the advances of the characters that numbers are made of.
struct FontMetrics {
    explicit FontMetrics(const QFont &font) : metrics(font) { advances.fill(-1); }
    QFontMetricsF metrics;
    std::array<double, 128> advances;
};

// Numbers and dates: characters that no face joins or kerns (kerning is off), so their
// width is the sum of their advances, exactly what shaping the whole text gives.
bool isNumberChar(char16_t c)
{
    return (c >= u'0' && c <= u'9') || c == u'.' || c == u',' || c == u'-' || c == u'('
           || c == u')' || c == u'/' || c == u':' || c == u' ' || c == u'%' || c == u'+';
}

FontMetrics &metricsFor(const ReportFont &f)
{
    static QHash<Key, std::shared_ptr<FontMetrics>> cache;
    const Key key{f.family, int(std::lround(f.size * 100)),
                  (f.bold ? 1 : 0) | (f.italic ? 2 : 0) | (f.underline ? 4 : 0)};
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, std::make_shared<FontMetrics>(qfontFor(f)));
    return *it.value();
}

} // namespace

double TextMetrics::width(const ReportFont &font, const QString &text)
{
    FontMetrics &m = metricsFor(font);
    double sum = 0;
    for (QChar c : text) {
        if (!isNumberChar(c.unicode()))
            return m.metrics.horizontalAdvance(text);
        double &advance = m.advances[c.unicode()];
        if (advance < 0)
            advance = m.metrics.horizontalAdvance(c);
        sum += advance;
    }
    return sum;
}

double TextMetrics::shapedWidth(const ReportFont &font, const QString &text)
{
    return metricsFor(font).metrics.horizontalAdvance(text);
}

double TextMetrics::ascent(const ReportFont &font)
{
    return metricsFor(font).metrics.ascent();
}

double TextMetrics::lineHeight(const ReportFont &font)
{
    return metricsFor(font).metrics.height();
}

namespace {

// The longest start of text that fits the width, at least one character (a pair of
// surrogates stays whole). Found by doubling, then halving: a few measurements of
// about a line each, however long the text.
qsizetype fittingStart(const ReportFont &font, const QString &text, double widthUm)
{
    qsizetype fits = 1;
    qsizetype tooLong = text.size() + 1;
    for (qsizetype n = 2; fits < text.size(); n *= 2) {
        const qsizetype size = std::min(n, text.size());
        if (TextMetrics::width(font, text.left(size)) > widthUm) {
            tooLong = size;
            break;
        }
        fits = size;
    }
    while (tooLong - fits > 1) {
        const qsizetype middle = fits + (tooLong - fits) / 2;
        if (TextMetrics::width(font, text.left(middle)) > widthUm)
            tooLong = middle;
        else
            fits = middle;
    }
    if (fits < text.size() && text.at(fits).isLowSurrogate())
        fits += fits == 1 ? 1 : -1;
    return fits;
}

} // namespace

QStringList wrapText(const ReportFont &font, const QString &text, double widthUm)
{
    QStringList out;
    const QStringList paragraphs = QString(text).remove(u'\r').split(u'\n');
    for (const QString &paragraph : paragraphs) {
        const QStringList words = paragraph.split(u' ', Qt::SkipEmptyParts);
        QString line;
        for (const QString &word : words) {
            const QString candidate = line.isEmpty() ? word : line + u' ' + word;
            if (TextMetrics::width(font, candidate) <= widthUm) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty())
                out.append(line);
            line = word;
            // A word wider than the box is broken where it has to be.
            while (line.size() > 1) {
                const qsizetype fit = fittingStart(font, line, widthUm);
                if (fit >= line.size())
                    break;
                out.append(line.left(fit));
                line = line.mid(fit);
            }
        }
        out.append(line);
    }
    return out;
}

} // namespace platform
