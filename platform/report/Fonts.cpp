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

// Metrics of one font, with the advances of the characters that numbers are made of.
struct TextMetrics::Measured {
    explicit Measured(const QFont &font) : metrics(font) { advances.fill(-1); }
    QFontMetricsF metrics;
    std::array<double, 128> advances;
    QHash<QString, double> shaped;   // widths of texts measured whole
};

namespace {

using FontMetrics = TextMetrics::Measured;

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

TextMetrics::Measured &TextMetrics::measured(const ReportFont &font)
{
    return metricsFor(font);
}

double TextMetrics::width(const ReportFont &font, const QString &text)
{
    return width(metricsFor(font), text);
}

double TextMetrics::width(Measured &m, const QString &text)
{
    double sum = 0;
    for (QChar c : text) {
        if (!isNumberChar(c.unicode())) {
            // Shaping a text costs microseconds; captions and names come back on every
            // page and every run of a layout.
            if (const auto known = m.shaped.constFind(text); known != m.shaped.cend())
                return known.value();
            if (m.shaped.size() >= 4096)
                m.shaped.clear();
            const double width = m.metrics.horizontalAdvance(text);
            m.shaped.insert(text, width);
            return width;
        }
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
// surrogates stays whole). The search gallops from a guess (the length of the piece
// before, as lines of one word run alike) and then halves the gap: a few
// measurements of about a line each, however long the text.
qsizetype fittingStart(const ReportFont &font, QStringView text, double widthUm, qsizetype guess)
{
    const auto fits = [&](qsizetype n) { return TextMetrics::width(font, text.left(n).toString()) <= widthUm; };
    qsizetype fitting = 1;               // known to fit, or the least allowed
    qsizetype tooLong = text.size() + 1; // known not to fit
    guess = std::clamp<qsizetype>(guess, 1, text.size());
    if (fits(guess)) {
        fitting = guess;
        for (qsizetype step = 1; fitting < text.size(); step *= 2) {
            const qsizetype next = std::min(fitting + step, text.size());
            if (!fits(next)) {
                tooLong = next;
                break;
            }
            fitting = next;
        }
    } else {
        tooLong = guess;
        for (qsizetype step = 1; tooLong - 1 > fitting; step *= 2) {
            const qsizetype next = std::max<qsizetype>(tooLong - step, 1);
            if (fits(next)) {
                fitting = next;
                break;
            }
            tooLong = next;
        }
    }
    while (tooLong - fitting > 1) {
        const qsizetype middle = fitting + (tooLong - fitting) / 2;
        if (fits(middle))
            fitting = middle;
        else
            tooLong = middle;
    }
    if (fitting < text.size() && text.at(fitting).isLowSurrogate())
        fitting += fitting == 1 ? 1 : -1;
    return fitting;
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
            // A candidate far longer than any line is told by its start, without
            // shaping all of it.
            constexpr qsizetype longerThanAnyLine = 256;
            const bool startFits = candidate.size() <= longerThanAnyLine
                || TextMetrics::width(font, candidate.left(longerThanAnyLine)) <= widthUm;
            if (startFits && TextMetrics::width(font, candidate) <= widthUm) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty())
                out.append(line);
            // A word wider than the box is broken where it has to be.
            qsizetype from = 0;
            qsizetype fit = 1;
            while (word.size() - from > 1) {
                fit = fittingStart(font, QStringView(word).mid(from), widthUm, fit);
                if (fit >= word.size() - from)
                    break;
                out.append(word.mid(from, fit));
                from += fit;
            }
            line = word.mid(from);
        }
        out.append(line);
    }
    return out;
}

} // namespace platform
