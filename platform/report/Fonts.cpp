#include "platform/report/Fonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>

#include <cmath>
#include <memory>

namespace platform {

QString resolvedFamily(const QString &family)
{
    static const QHash<QString, QString> free = {
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("helvetica"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("courier"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
    };
    const QString mapped = free.value(family.toLower());
    if (!mapped.isEmpty() && QFontDatabase::hasFamily(mapped))
        return mapped;
    return family;
}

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

QFontMetricsF &metricsFor(const ReportFont &f)
{
    static QHash<Key, std::shared_ptr<QFontMetricsF>> cache;
    const Key key{f.family, int(std::lround(f.size * 100)),
                  (f.bold ? 1 : 0) | (f.italic ? 2 : 0) | (f.underline ? 4 : 0)};
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, std::make_shared<QFontMetricsF>(qfontFor(f)));
    return *it.value();
}

} // namespace

double TextMetrics::width(const ReportFont &font, const QString &text)
{
    return metricsFor(font).horizontalAdvance(text);
}

double TextMetrics::ascent(const ReportFont &font)
{
    return metricsFor(font).ascent();
}

double TextMetrics::lineHeight(const ReportFont &font)
{
    return metricsFor(font).height();
}

} // namespace platform
