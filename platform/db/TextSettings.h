#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace platform {

// The short date format in which fields and parameters write dates read as text,
// set once by the module at load. Letters as in the formatting unit's date masks
// (d day, m month, y year); date-times add " hh:nn:ss" unless the time is midnight.
class TextSettings {
public:
    static void setShortDateFormat(const QString &mask);
    static QString shortDateFormat();

    static QString dateToText(QDate date);
    static QString dateTimeToText(const QDateTime &dateTime);
};

} // namespace platform
