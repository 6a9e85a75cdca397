/*
 * Converts between a query's cells and the C++ types callers ask for, holding no cell data itself.
 * Several reads first ask the query for the server's own text through plainCell, which avoids
 * building a variant, and otherwise go through valueAt for the current record. Writes convert to
 * the column's type and end in the query's setBuffer, where a null QVariant stands for null. The
 * typed setters hand over to one another when the column has a different type, so the order of
 * their type checks decides which conversion runs.
 */
#include "platform/db/Field.h"

#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/core/LocalTime.h"
#include "platform/db/PgValues.h"
#include "platform/db/Query.h"
#include "platform/db/TextSettings.h"

#include <cmath>

namespace platform {

namespace {

// "dd/mm/yyyy", optionally followed by " hh:nn" or " hh:nn:ss".
QDateTime textToDateTime(const QString &text)
{
    const QString t = text.trimmed();
    const qsizetype space = t.indexOf(QLatin1Char(' '));
    // Without a space the text is a date alone. For "05/03/2024 14:30" the space is at 10, the
    // date is the first ten characters and the clock is "14:30".
    if (space < 0)
        return localDateTime(format::strToDate(t));
    const QDate day = format::strToDate(t.left(space));
    const QString clock = t.mid(space + 1).trimmed();
    QTime time = QTime::fromString(clock, QStringLiteral("H:mm:ss"));
    // Seconds are optional: "14:30" fails the first pattern and is read by this one.
    if (!time.isValid())
        time = QTime::fromString(clock, QStringLiteral("H:mm"));
    if (!time.isValid())
        throw Error(QStringLiteral("'%1' is not a valid date and time").arg(text));
    return localDateTime(day, time);
}

} // namespace

Field::Field(Query &query, int index, const QString &name, DataType type, int size)
    : m_query(&query), m_index(index), m_name(name), m_type(type), m_size(size)
{
}

void Field::rebind(int index, DataType type, int size)
{
    // The name and display settings are left alone, which is how they outlast a reopen of the
    // query.
    m_index = index;
    m_type = type;
    m_size = size;
}

bool Field::isNull() const
{
    std::string_view text;
    bool null = false;
    // The null flag counts only when plainCell returns true; otherwise the query is asked about
    // the current record.
    if (m_query->plainCell(m_index, text, null))
        return null;
    return m_query->isNullAt(m_query->recNo(), m_index);
}

QVariant Field::value() const
{
    return m_query->valueAt(m_query->recNo(), m_index);
}

QString Field::asString() const
{
    std::string_view text;
    bool null = false;
    if (m_query->plainCell(m_index, text, null)) {
        if (null)
            return QString();
        // Straight from the server's text, without a variant on the way.
        if (m_type == DataType::String || m_type == DataType::Memo)
            return QString::fromUtf8(text.data(), qsizetype(text.size()));
        // Numbers are parsed and written again, because the server's text is not in the regional
        // format. Other types leave this block and take the variant route below.
        if (m_type == DataType::Float)
            return format::floatToStr(pg::toDouble(text));
    }
    return valueText(value());
}

QString Field::valueText(const QVariant &v) const
{
    return TextSettings::valueToText(m_type, v);
}

double Field::asFloat() const
{
    std::string_view text;
    bool null = false;
    if (m_type == DataType::Float && m_query->plainCell(m_index, text, null))
        return null ? 0 : pg::toDouble(text);
    // Null is settled before the switch, so a null field of a type that has no number reads as 0
    // instead of throwing.
    if (isNull())
        return 0;
    switch (m_type) {
    case DataType::Float: return value().toDouble();
    case DataType::String: case DataType::Memo: return format::strToFloat(asString());
    case DataType::Boolean: return value().toBool() ? 1 : 0;
    default: throw Error(QStringLiteral("Field '%1' cannot be read as a number").arg(m_name));
    }
}

int Field::asInteger() const
{
    // std::lround takes halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    return int(std::lround(asFloat()));
}

QDateTime Field::asDateTime() const
{
    std::string_view text;
    bool null = false;
    if ((m_type == DataType::Date || m_type == DataType::DateTime) && m_query->plainCell(m_index, text, null))
        return null ? QDateTime() : pg::toDateTime(text);
    // As in asFloat, null comes before the type check: a null numeric field gives an invalid
    // QDateTime, while one with a value throws.
    if (isNull())
        return QDateTime();
    switch (m_type) {
    case DataType::Date: return localDateTime(value().toDate());
    case DataType::DateTime: return value().toDateTime();
    case DataType::String: case DataType::Memo: return textToDateTime(asString());
    default: throw Error(QStringLiteral("Field '%1' cannot be read as a date").arg(m_name));
    }
}

QString Field::displayText() const
{
    return format::formatValue(value(), m_displayFormat);
}

QDate Field::asDate() const
{
    std::string_view text;
    bool null = false;
    if ((m_type == DataType::Date || m_type == DataType::DateTime) && m_query->plainCell(m_index, text, null))
        return null ? QDate() : pg::toDate(text);
    // Text columns are parsed by asDateTime and lose their time here; null stays an invalid date,
    // and types without a date throw there.
    return asDateTime().date();
}

bool Field::asBoolean() const
{
    if (isNull())
        return false;
    if (m_type == DataType::Float)
        return asFloat() != 0;
    if (m_type == DataType::String || m_type == DataType::Memo) {
        // Case and outer blanks do not matter, so " y " counts as true; text outside the list
        // below is false.
        const QString t = asString().trimmed().toUpper();
        return t == QLatin1String("TRUE") || t == QLatin1String("T") || t == QLatin1String("1")
               || t == QLatin1String("S") || t == QLatin1String("Y");
    }
    return value().toBool();
}

QByteArray Field::asBytes() const
{
    const QVariant v = value();
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    // A value that is not a byte array is given as the UTF-8 bytes of its asString text.
    return v.isNull() ? QByteArray() : asString().toUtf8();
}

QVariant Field::oldValue() const
{
    const Query &q = *m_query;
    // An inserted row has no stored version yet, so there is nothing to look up.
    if (q.state() == DataSetState::Insert)
        return QVariant();
    const uint32_t id = q.currentId();
    // UINT32_MAX is the id that means no current record; it must not reach storedCell.
    if (id == UINT32_MAX)
        return QVariant();
    return q.storedCell(id, m_index);
}

void Field::setValue(const QVariant &value)
{
    if (value.isNull()) {
        m_query->setBuffer(m_index, QVariant());
        return;
    }
    // Text goes to setAsString whatever the column type, so empty text becomes null and the rest
    // is parsed by type.
    if (value.typeId() == QMetaType::QString)
        return setAsString(value.toString());
    // A number for a text column is written in the regional format, the same one asFloat reads
    // back through strToFloat.
    if ((m_type == DataType::String || m_type == DataType::Memo) && pg::typeOfVariant(value) == DataType::Float)
        return setAsString(format::floatToStr(value.toDouble()));
    switch (m_type) {
    case DataType::Float:
        // A bool is let through as well and is stored as 1 or 0.
        if (pg::typeOfVariant(value) != DataType::Float && value.typeId() != QMetaType::Bool)
            throw Error(QStringLiteral("Field '%1' takes a number").arg(m_name));
        m_query->setBuffer(m_index, value.toDouble());
        return;
    case DataType::Date:
        // A QDateTime given to a date column loses its time of day.
        return setAsDate(value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate());
    case DataType::DateTime:
        return setAsDateTime(value.typeId() == QMetaType::QDate ? localDateTime(value.toDate())
                                                                : value.toDateTime());
    case DataType::Boolean:
        m_query->setBuffer(m_index, value.toBool());
        return;
    case DataType::Blob:
        return setAsBytes(value.toByteArray());
    default:
        m_query->setBuffer(m_index, value.toString().isEmpty() ? QVariant() : QVariant(value.toString()));
        return;
    }
}

void Field::setAsString(const QString &text)
{
    if (text.isEmpty()) {
        m_query->setBuffer(m_index, QVariant());
        return;
    }
    switch (m_type) {
    case DataType::Float: m_query->setBuffer(m_index, format::strToFloat(text)); return;
    case DataType::Date: m_query->setBuffer(m_index, format::strToDate(text)); return;
    case DataType::DateTime: m_query->setBuffer(m_index, textToDateTime(text)); return;
    case DataType::Boolean: m_query->setBuffer(m_index, text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0); return;
    case DataType::Blob: m_query->setBuffer(m_index, text.toUtf8()); return;
    default: m_query->setBuffer(m_index, text); return;
    }
}

void Field::setAsDateTime(const QDateTime &value)
{
    // An invalid date and time is stored as null, whatever the column type.
    if (!value.isValid())
        return m_query->setBuffer(m_index, QVariant());
    if (m_type == DataType::Date)
        return m_query->setBuffer(m_index, value.date());
    if (m_type == DataType::DateTime)
        return m_query->setBuffer(m_index, value);
    // Remaining types receive the value as text, which setAsString then converts for the column.
    setAsString(TextSettings::dateTimeToText(value));
}

void Field::setAsDate(QDate value)
{
    if (m_type == DataType::Date)
        return m_query->setBuffer(m_index, value.isValid() ? QVariant(value) : QVariant());
    setAsDateTime(value.isValid() ? localDateTime(value) : QDateTime());
}

void Field::setAsBytes(const QByteArray &value)
{
    // Null and empty differ for a blob: a null QByteArray stores null, while an empty one that is
    // not null is kept as an empty value.
    if (m_type == DataType::Blob)
        return m_query->setBuffer(m_index, value.isNull() ? QVariant() : QVariant(value));
    setAsString(QString::fromUtf8(value));
}

bool Field::modified() const
{
    const auto &flags = m_query->m_blobModified;
    // The flags may be fewer than the columns; an index beyond them reads as not modified.
    return size_t(m_index) < flags.size() && flags[size_t(m_index)];
}

} // namespace platform
