#include "platform/db/TextSettings.h"

#include "platform/core/Errors.h"

#include <charconv>
#include <cmath>

namespace platform {

namespace {

struct Settings {
    QString pattern = QStringLiteral("dd/mm/yyyy");
    QString qtDatePattern = QStringLiteral("dd/MM/yyyy");
    QChar decimal = QLatin1Char(',');
};

Settings &settings()
{
    static Settings s;
    return s;
}

QString toQtDatePattern(const QString &pattern)
{
    QString out = pattern;
    out.replace(QLatin1Char('m'), QLatin1Char('M'));
    return out;
}

} // namespace

void TextSettings::setShortDateFormat(const QString &pattern)
{
    settings().pattern = pattern;
    settings().qtDatePattern = toQtDatePattern(pattern.toLower());
}

QString TextSettings::shortDateFormat()
{
    return settings().pattern;
}

void TextSettings::setDecimalSeparator(QChar separator)
{
    settings().decimal = separator;
}

QChar TextSettings::decimalSeparator()
{
    return settings().decimal;
}

QString TextSettings::dateToText(QDate date)
{
    return date.isValid() ? date.toString(settings().qtDatePattern) : QString();
}

QString TextSettings::dateTimeToText(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return QString();
    const QString day = dateToText(dateTime.date());
    if (dateTime.time() == QTime(0, 0))
        return day;
    return day + QLatin1Char(' ') + dateTime.time().toString(QStringLiteral("hh:mm:ss"));
}

QString TextSettings::floatToText(double value)
{
    // Shortest text that reads back as the same double, in plain notation where sensible.
    char buf[64];
    const bool plain = value == 0 || (std::fabs(value) >= 1e-5 && std::fabs(value) < 1e15);
    const auto res = plain ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed)
                           : std::to_chars(buf, buf + sizeof buf, value);
    QString out = QString::fromLatin1(buf, res.ptr - buf);
    if (settings().decimal != QLatin1Char('.'))
        out.replace(QLatin1Char('.'), settings().decimal);
    return out;
}

QDate TextSettings::textToDate(const QString &text)
{
    const QString t = text.trimmed();
    QDate d = QDate::fromString(t, settings().qtDatePattern);
    if (!d.isValid())
        d = QDate::fromString(t, Qt::ISODate);
    if (!d.isValid())
        throw Error(QStringLiteral("'%1' is not a valid date").arg(text));
    return d;
}

QDateTime TextSettings::textToDateTime(const QString &text)
{
    const QString t = text.trimmed();
    const qsizetype space = t.indexOf(QLatin1Char(' '));
    if (space < 0)
        return QDateTime(textToDate(t), QTime(0, 0));
    const QDate d = textToDate(t.left(space));
    QTime time = QTime::fromString(t.mid(space + 1), QStringLiteral("hh:mm:ss"));
    if (!time.isValid())
        time = QTime::fromString(t.mid(space + 1), QStringLiteral("hh:mm"));
    if (!time.isValid())
        throw Error(QStringLiteral("'%1' is not a valid date and time").arg(text));
    return QDateTime(d, time);
}

double TextSettings::textToFloat(const QString &text)
{
    QString t = text.trimmed();
    if (settings().decimal != QLatin1Char('.')) {
        if (t.contains(QLatin1Char('.')) && t.contains(settings().decimal))
            throw Error(QStringLiteral("'%1' is not a valid floating point value").arg(text));
        t.replace(settings().decimal, QLatin1Char('.'));
    }
    const QByteArray latin = t.toLatin1();
    double v = 0;
    const char *begin = latin.constData();
    if (!latin.isEmpty() && *begin == '+')
        ++begin;
    const auto res = std::from_chars(begin, latin.constData() + latin.size(), v);
    if (latin.isEmpty() || res.ec != std::errc() || res.ptr != latin.constData() + latin.size())
        throw Error(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return v;
}

} // namespace platform
