#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include "platform/db/DataType.h"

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
    // A field's or parameter's value as its text is read: numbers in the regional
    // format, dates in the short date format, booleans "True"/"False", null as empty.
    static QString valueToText(DataType type, const QVariant &value);
};

} // namespace platform
