#pragma once

#include "platform/db/DataType.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QVariant>

#include <libpq-fe.h>

#include <string_view>

namespace platform::pg {

// Column type as the module sees it; size is the declared length of bounded text.
struct ColumnType {
    DataType type = DataType::Unknown;
    int size = 0;
};
ColumnType columnType(Oid typeOid, int typmod, bool fromTable);

// Values in the server's text format (ISO dates; the session's DateStyle must be ISO).
double toDouble(std::string_view text);
QDate toDate(std::string_view text);
QDateTime toDateTime(std::string_view text);
QByteArray toBytes(std::string_view text);
QVariant toVariant(DataType type, std::string_view text);

// A parameter as sent to the server: its type and its value in text format.
Oid parameterOid(DataType type);
QByteArray parameterText(DataType type, const QVariant &value);

// The parameter type a variant naturally has.
DataType typeOfVariant(const QVariant &value);

} // namespace platform::pg
