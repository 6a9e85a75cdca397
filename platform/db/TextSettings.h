#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace platform {

// How dates and numbers are written when a field or parameter is read or set as text.
// The module sets its short date format once at load ("dd/mm/yyyy": d day, m month,
// y year); date-times add " hh:nn:ss" unless the time is midnight.
class TextSettings {
public:
    static void setShortDateFormat(const QString &pattern);
    static QString shortDateFormat();
    static void setDecimalSeparator(QChar separator);
    static QChar decimalSeparator();

    static QString dateToText(QDate date);
    static QString dateTimeToText(const QDateTime &dateTime);
    static QString floatToText(double value);

    // Throw platform::Error naming the text when it is no valid value.
    static QDate textToDate(const QString &text);
    static QDateTime textToDateTime(const QString &text);
    static double textToFloat(const QString &text);
};

} // namespace platform
