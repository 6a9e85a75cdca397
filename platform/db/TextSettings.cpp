/*
 * Turns typed database values into display text around one shared date mask. The mask starts as
 * the regional short date format read at first use; setShortDateFormat() replaces it for later
 * conversions, and an empty value reads the regional format again. valueToText() sends dates and
 * date-times through the other two converters, so both follow the mask.
 */
#include "platform/db/TextSettings.h"

#include "platform/core/Format.h"
#include "platform/db/PgValues.h"

namespace platform {

namespace {

QString &mask()
{
    static QString m = format::shortDateFormat();
    return m;
}

} // namespace

void TextSettings::setShortDateFormat(const QString &value)
{
    mask() = value.isEmpty() ? format::shortDateFormat() : value;
}

QString TextSettings::shortDateFormat()
{
    return mask();
}

QString TextSettings::dateToText(QDate date)
{
    return format::formatDate(mask(), date);
}

QString TextSettings::dateTimeToText(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return QString();
    const QString day = dateToText(dateTime.date());
    // 5 March 2024 00:00:00 reads as the date alone; 00:00:01 already brings the time.
    if (dateTime.time() == QTime(0, 0))
        return day;
    return day + QLatin1Char(' ') + format::formatDateTime(format::longTimeFormat(), dateTime);
}

QString TextSettings::valueToText(DataType type, const QVariant &value)
{
    if (value.isNull())
        return QString();
    if (type == DataType::Unknown)
        type = pg::typeOfVariant(value);
    switch (type) {
    case DataType::Float: return format::floatToStr(value.toDouble());
    case DataType::Date: return dateToText(value.toDate());
    case DataType::DateTime: return dateTimeToText(value.toDateTime());
    case DataType::Boolean: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case DataType::Blob: return QString::fromUtf8(value.toByteArray());
    default: return value.toString();
    }
}

} // namespace platform
