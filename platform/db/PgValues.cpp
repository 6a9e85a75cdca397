/*
 * Converts between the server's text form and Qt values, in both directions. For results,
 * columnType maps a column's OID to a DataType, and toVariant uses that type to choose the parser.
 * For parameters, parameterOid and parameterText must be given the same DataType, or the text will
 * not fit the type announced for it. Date parsing goes by fixed character positions, so it depends
 * on ISO output.
 */
#include "platform/db/PgValues.h"

#include "platform/core/LocalTime.h"

#include <charconv>
#include <cmath>

namespace platform::pg {

namespace {

// Type OIDs of pg_type; fixed since the first releases.
enum : Oid {
    BoolOid = 16,
    ByteaOid = 17,
    CharOid = 18,
    NameOid = 19,
    Int8Oid = 20,
    Int2Oid = 21,
    Int4Oid = 23,
    TextOid = 25,
    OidOid = 26,
    Float4Oid = 700,
    Float8Oid = 701,
    BpcharOid = 1042,
    VarcharOid = 1043,
    DateOid = 1082,
    TimestampOid = 1114,
    TimestampTzOid = 1184,
    NumericOid = 1700,
};

// Stops at the end of the text but does not check that the characters are digits; callers pass
// positions that the ISO layout fills with digits.
int digits(std::string_view s, size_t pos, size_t count)
{
    int v = 0;
    for (size_t i = pos; i < pos + count && i < s.size(); ++i)
        v = v * 10 + (s[i] - '0');
    return v;
}

// n in width digits, zero-filled.
char *putDigits(char *out, int n, int width)
{
    // Fills from the right, so 7 in width 3 becomes "007". No terminator is written; the returned
    // pointer is where the next part goes.
    for (int i = width - 1; i >= 0; --i, n /= 10)
        out[i] = char('0' + n % 10);
    return out + width;
}

// "yyyy-mm-dd" or "yyyy-mm-dd hh:mm:ss.zzz" (years 1 to 9999, as the module holds).
QByteArray isoText(QDate d, QTime t, bool withTime)
{
    // Four digits hold only these years. Other dates go to Qt, which gives an empty string for an
    // invalid one.
    if (!d.isValid() || d.year() < 1 || d.year() > 9999)
        return d.toString(Qt::ISODate).toLatin1();
    // The longest form, such as "2024-03-05 07:08:09.045", takes 23 characters.
    char buf[32];
    char *o = putDigits(buf, d.year(), 4);
    *o++ = '-';
    o = putDigits(o, d.month(), 2);
    *o++ = '-';
    o = putDigits(o, d.day(), 2);
    if (withTime) {
        *o++ = ' ';
        o = putDigits(o, t.hour(), 2);
        *o++ = ':';
        o = putDigits(o, t.minute(), 2);
        *o++ = ':';
        o = putDigits(o, t.second(), 2);
        *o++ = '.';
        o = putDigits(o, t.msec(), 3);
    }
    return QByteArray(buf, o - buf);
}

} // namespace

ColumnType columnType(Oid typeOid, int typmod, bool fromTable)
{
    switch (typeOid) {
    case Int2Oid: case Int4Oid: case Int8Oid: case OidOid:
    case Float4Oid: case Float8Oid: case NumericOid:
        return {DataType::Float, 0};
    case BoolOid:
        return {DataType::Boolean, 0};
    case DateOid:
        return {DataType::Date, 0};
    case TimestampOid: case TimestampTzOid:
        return {DataType::DateTime, 0};
    case ByteaOid:
        return {DataType::Blob, 0};
    case BpcharOid: case VarcharOid:
        // The server's typmod for these types is the declared length plus 4: varchar(20) arrives
        // as 24 and gives size 20. Without a declared length it is -1, and the column is treated
        // like text.
        if (typmod > 4)
            return {DataType::String, typmod - 4};
        return {fromTable ? DataType::Memo : DataType::String, 0};
    case TextOid:
        // An unbounded column of a table is a memo; computed text is a plain string.
        return {fromTable ? DataType::Memo : DataType::String, 0};
    case CharOid:
        return {DataType::String, 1};
    case NameOid:
        return {DataType::String, 63};
    // Types without a case of their own are shown as the server writes them; size 0 means no known
    // bound.
    default:
        return {DataType::String, 0};
    }
}

double toDouble(std::string_view text)
{
    double v = 0;
    // from_chars ignores the locale, so the decimal point is read the same on every machine. If
    // nothing can be parsed, v keeps its 0.
    const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    if (res.ec == std::errc())
        return v;
    // NaN and the infinities, which from_chars spells differently.
    if (text == "NaN")
        return std::nan("");
    if (text == "Infinity")
        return HUGE_VAL;
    if (text == "-Infinity")
        return -HUGE_VAL;
    return v;
}

QDate toDate(std::string_view s)
{
    // yyyy-mm-dd, possibly followed by " BC" (not used by the module).
    if (s.size() < 10)
        return QDate();
    // "2024-03-15" gives 2024, 3 and 15. The server's "infinity" and "-infinity" are shorter than
    // 10 characters and have already become an invalid date.
    return QDate(digits(s, 0, 4), digits(s, 5, 2), digits(s, 8, 2));
}

QDateTime toDateTime(std::string_view s)
{
    const QDate d = toDate(s);
    if (s.size() < 19)
        return localDateTime(d);
    int ms = 0;
    if (s.size() > 20 && s[19] == '.') {
        // The server drops trailing zeros, so the first digit counts hundreds: ".5" is 500 ms and
        // ".25" is 250. Digits after the third are cut off, not rounded.
        int scale = 100;
        for (size_t i = 20; i < s.size() && i < 23 && s[i] >= '0' && s[i] <= '9'; ++i, scale /= 10)
            ms += (s[i] - '0') * scale;
    }
    // A time zone offset, if any, is the session's own: the wall-clock time is kept.
    return localDateTime(d, QTime(digits(s, 11, 2), digits(s, 14, 2), digits(s, 17, 2), ms));
}

QByteArray toBytes(std::string_view text)
{
    // PQunescapeBytea needs a terminated string, which a string_view does not promise, hence the
    // copy. Its result belongs to libpq's allocator and must go back through PQfreemem.
    QByteArray buf(text.data(), qsizetype(text.size()));
    size_t len = 0;
    unsigned char *raw = PQunescapeBytea(reinterpret_cast<const unsigned char *>(buf.constData()), &len);
    if (!raw)
        return QByteArray();
    QByteArray out(reinterpret_cast<const char *>(raw), qsizetype(len));
    PQfreemem(raw);
    return out;
}

// Has no notion of null: the caller tests for it first, since an empty text becomes an empty
// string here. Texts must already be UTF-8.
QVariant toVariant(DataType type, std::string_view text)
{
    switch (type) {
    case DataType::Float:
        return toDouble(text);
    case DataType::Boolean:
        return text == "t";
    case DataType::Date:
        return toDate(text);
    case DataType::DateTime:
        return toDateTime(text);
    case DataType::Blob:
        return toBytes(text);
    default:
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    }
}

Oid parameterOid(DataType type)
{
    switch (type) {
    // Numbers go as numeric: it meets numeric and integer columns and routine
    // arguments without casts, and keeps their indexes usable.
    case DataType::Float: return NumericOid;
    case DataType::Boolean: return BoolOid;
    case DataType::Date: return DateOid;
    case DataType::DateTime: return TimestampOid;
    case DataType::Blob: return ByteaOid;
    case DataType::String: case DataType::Memo: return TextOid;
    // OID 0 leaves the choice of type to the server.
    case DataType::Unknown: return 0;
    }
    return 0;
}

QByteArray parameterText(DataType type, const QVariant &value)
{
    switch (type) {
    case DataType::Float: {
        const double v = value.toDouble();
        if (std::isnan(v))
            return QByteArrayLiteral("NaN");
        if (std::isinf(v))
            return v > 0 ? QByteArrayLiteral("Infinity") : QByteArrayLiteral("-Infinity");
        char buf[64];
        // Writes the shortest text that reads back as the same double: 0.1 goes as "0.1", not as a
        // long binary expansion.
        const auto res = std::to_chars(buf, buf + sizeof buf, v);
        return QByteArray(buf, res.ptr - buf);
    }
    case DataType::Boolean:
        return value.toBool() ? QByteArrayLiteral("t") : QByteArrayLiteral("f");
    // Dates and times go as their own parts: no time zone is consulted.
    case DataType::Date: {
        const QDate d = value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
        return isoText(d, QTime(), false);
    }
    case DataType::DateTime: {
        // A plain date becomes midnight: "2024-03-15 00:00:00.000".
        if (value.typeId() == QMetaType::QDate)
            return isoText(value.toDate(), QTime(0, 0), true);
        const QDateTime dt = value.toDateTime();
        return isoText(dt.date(), dt.time(), true);
    }
    case DataType::Blob:
        // Raw bytes without escaping, matching the binary format BoundParams sets for blobs.
        return value.toByteArray();
    default:
        return value.toString().toUtf8();
    }
}

DataType typeOfVariant(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Long: case QMetaType::Short:
        return DataType::Float;
    case QMetaType::Bool: return DataType::Boolean;
    case QMetaType::QDate: return DataType::Date;
    case QMetaType::QDateTime: return DataType::DateTime;
    case QMetaType::QByteArray: return DataType::Blob;
    case QMetaType::UnknownType: return DataType::Unknown;
    default: return DataType::String;
    }
}

} // namespace platform::pg
