/*
 * Holds statement parameters and lays them out as the parallel arrays libpq expects. Param pairs a
 * value with a type, and its setters turn empty text and invalid dates into null while keeping
 * that type. Params finds them by name and carries values over when the statement changes.
 * BoundParams copies the values as text or raw bytes and rebuilds its pointer array after each
 * change to them.
 */
#include "platform/db/Params.h"

#include "platform/core/Errors.h"
#include "platform/db/PgValues.h"
#include "platform/core/Format.h"
#include "platform/db/TextSettings.h"

namespace platform {

QString Param::asString() const
{
    return TextSettings::valueToText(m_type, m_value);
}

double Param::asFloat() const
{
    if (m_value.isNull())
        return 0;
    if (m_type == DataType::String || m_type == DataType::Memo)
        return format::strToFloat(m_value.toString());
    return m_value.toDouble();
}

void Param::setAsFloat(double value)
{
    m_type = DataType::Float;
    m_value = value;
}

void Param::setAsString(const QString &value)
{
    m_type = DataType::String;
    // In Qt 6 a variant that holds a null string or an invalid date is not itself null, so the
    // setters store an empty QVariant for isNull() to work.
    m_value = value.isEmpty() ? QVariant() : QVariant(value);
}

void Param::setAsDate(QDate value)
{
    m_type = DataType::Date;
    m_value = value.isValid() ? QVariant(value) : QVariant();
}

void Param::setAsDateTime(const QDateTime &value)
{
    m_type = DataType::DateTime;
    m_value = value.isValid() ? QVariant(value) : QVariant();
}

void Param::setAsBoolean(bool value)
{
    m_type = DataType::Boolean;
    m_value = value;
}

void Param::setAsBlob(const QByteArray &value)
{
    m_type = DataType::Blob;
    // Tests for null, not for emptiness: a zero-length blob stays a value, unlike an empty text.
    m_value = value.isNull() ? QVariant() : QVariant(value);
}

void Param::setValue(const QVariant &value)
{
    if (value.isNull()) {
        // The type stays, so a Date parameter set to null is still sent as a typed null.
        m_value = QVariant();
        return;
    }
    switch (pg::typeOfVariant(value)) {
    case DataType::Float: setAsFloat(value.toDouble()); break;
    case DataType::Boolean: setAsBoolean(value.toBool()); break;
    case DataType::Date: setAsDate(value.toDate()); break;
    case DataType::DateTime: setAsDateTime(value.toDateTime()); break;
    case DataType::Blob: setAsBlob(value.toByteArray()); break;
    default: setAsString(value.toString()); break;
    }
}

Param &Params::operator[](int index)
{
    if (index < 0 || index >= count())
        throw Error(QStringLiteral("Parameter index out of bounds (%1)").arg(index));
    return m_items[size_t(index)];
}

const Param &Params::operator[](int index) const
{
    return const_cast<Params &>(*this)[index];
}

Param *Params::find(const QString &name)
{
    for (Param &p : m_items)
        if (p.name().compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

const Param *Params::find(const QString &name) const
{
    return const_cast<Params &>(*this).find(name);
}

Param &Params::byName(const QString &name)
{
    if (Param *p = find(name))
        return *p;
    throw Error(QStringLiteral("Parameter '%1' not found").arg(name));
}

const Param &Params::byName(const QString &name) const
{
    return const_cast<Params &>(*this).byName(name);
}

QStringList Params::names() const
{
    QStringList out;
    for (const Param &p : m_items)
        out += p.name();
    return out;
}

void Params::reset(const QStringList &names)
{
    // Built aside because find() still reads m_items. Going from names a, b to b, c keeps b with
    // its type and value and starts c as null. References into the old list end with the move
    // below.
    std::vector<Param> next;
    next.reserve(size_t(names.size()));
    for (const QString &name : names) {
        if (const Param *old = find(name))
            next.push_back(*old);
        else
            next.emplace_back(name);
    }
    m_items = std::move(next);
}

void Params::clearValues()
{
    for (Param &p : m_items)
        p.clear();
}

BoundParams::BoundParams(const Params &params)
{
    for (int i = 0; i < params.count(); ++i)
        add(params[i].dataType(), params[i].value());
}

void BoundParams::add(DataType type, const QVariant &value)
{
    m_types.push_back(pg::parameterOid(type));
    // An empty string given for a typed value counts as null; sent as a date, for example, it
    // would be refused by the server. Blob and Unknown values are exempt.
    const bool null = value.isNull() || (type != DataType::Blob && type != DataType::Unknown
                                         && value.typeId() == QMetaType::QString
                                         && value.toString().isEmpty());
    QByteArray text = null ? QByteArray() : pg::parameterText(type, value);
    // Texts travel NUL-terminated: the server would silently get only what precedes it.
    if (type != DataType::Blob && text.contains('\0'))
        throw Error(QStringLiteral("A text value holds a NUL character, which the database cannot store"));
    m_null.push_back(null);
    m_texts.push_back(std::move(text));
    m_lengths.push_back(int(m_texts.back().size()));
    // Blobs go in binary format, the one for which libpq reads the length.
    m_formats.push_back(type == DataType::Blob ? 1 : 0);
    fixPointers();
}

void BoundParams::fixPointers()
{
    // Growing m_texts or replacing a text can move the bytes, so no old pointer is kept. A null
    // pointer means SQL NULL; an empty blob keeps a real pointer with length 0.
    m_pointers.resize(m_texts.size());
    for (size_t i = 0; i < m_texts.size(); ++i)
        m_pointers[i] = m_null[i] ? nullptr : m_texts[i].constData();
}

void BoundParams::transcode(const std::function<QByteArray(const QByteArray &)> &convert)
{
    for (size_t i = 0; i < m_texts.size(); ++i) {
        if (m_null[i] || m_formats[i] != 0)
            continue;
        m_texts[i] = convert(m_texts[i]);
        m_lengths[i] = int(m_texts[i].size());
    }
    fixPointers();
}

QByteArray BoundParams::typeSignature() const
{
    // The raw bytes of the OIDs: Float then String gives 1700 and 25 in 8 bytes.
    return QByteArray(reinterpret_cast<const char *>(m_types.data()), qsizetype(m_types.size() * sizeof(Oid)));
}

} // namespace platform
