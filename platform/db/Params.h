#pragma once

#include "platform/db/DataType.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <libpq-fe.h>

#include <functional>
#include <vector>

namespace platform {

// One :name parameter of a statement. Unset, it is null. An empty text is null too,
// as the module's checks for "must not be empty" expect. Values travel typed: Float as
// numeric (meets numeric and integer columns and numeric routine arguments; write
// :n::integer where an integer argument is needed), String as text, Date as date,
// DateTime as timestamp, Blob as bytea; an unset parameter has no type and the server
// infers it.
class Param {
public:
    explicit Param(const QString &name = QString()) : m_name(name) {}

    const QString &name() const { return m_name; }
    DataType dataType() const { return m_type; }
    void setDataType(DataType type) { m_type = type; }

    bool isNull() const { return m_value.isNull(); }
    const QVariant &value() const { return m_value; }
    QString asString() const;
    double asFloat() const;

    void setAsFloat(double value);
    void setAsInteger(int value) { setAsFloat(value); }
    void setAsString(const QString &value);
    void setAsDate(QDate value);
    void setAsDateTime(const QDateTime &value);
    void setAsBoolean(bool value);
    void setAsBlob(const QByteArray &value);
    // Type follows the variant (numbers are Float); a null variant clears the value.
    void setValue(const QVariant &value);
    // Null, keeping the type.
    void clear() { m_value = QVariant(); }

private:
    QString m_name;
    DataType m_type = DataType::Unknown;
    QVariant m_value;
};

// The parameters of a statement, in order of first occurrence, found by name without case.
class Params {
public:
    int count() const { return int(m_items.size()); }
    Param &operator[](int index);
    const Param &operator[](int index) const;
    Param &byName(const QString &name);          // throws platform::Error naming it
    const Param &byName(const QString &name) const;
    Param *find(const QString &name);
    const Param *find(const QString &name) const;
    QStringList names() const;

    // New list of names; values of names that stay are kept.
    void reset(const QStringList &names);
    void clearValues();

private:
    std::vector<Param> m_items;
};

// Parameter values ready for libpq; the pointers stay valid while the object lives.
// A text holding a NUL is refused (platform::Error) when added.
class BoundParams {
public:
    BoundParams() = default;
    explicit BoundParams(const Params &params);
    void add(DataType type, const QVariant &value);

    int count() const { return int(m_types.size()); }
    const Oid *types() const { return m_types.data(); }
    const char *const *values() const { return m_pointers.data(); }
    const int *lengths() const { return m_lengths.data(); }
    const int *formats() const { return m_formats.data(); }
    // Every text-format value passed through `convert` (for a session that does not
    // take UTF-8); binary values and nulls stay as they are.
    void transcode(const std::function<QByteArray(const QByteArray &)> &convert);
    // Key part that tells one typing of a statement from another.
    QByteArray typeSignature() const;

private:
    void fixPointers();

    std::vector<Oid> m_types;
    std::vector<QByteArray> m_texts;
    std::vector<bool> m_null;
    std::vector<const char *> m_pointers;
    std::vector<int> m_lengths;
    std::vector<int> m_formats;
};

} // namespace platform
