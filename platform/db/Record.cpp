/*
 * Copies the current row of a query into a list of name and value pairs and reads it back by name.
 * The typed getters share one lookup and turn an absent or null value into a default, so a caller
 * that must tell the two apart asks contains.
 */
#include "platform/db/Record.h"

#include "platform/db/Query.h"

#include <QDateTime>

namespace platform {

Record Record::fromCurrent(const Query &query)
{
    Record record;
    if (!query.isActive() || query.isEmpty())
        return record;
    record.m_values.reserve(size_t(query.fieldCount()));
    for (int i = 0; i < query.fieldCount(); ++i) {
        const Field &field = query.field(i);
        record.m_values.emplace_back(field.fieldName(), field.value());
    }
    return record;
}

// The first match wins: when two columns share a name, fromCurrent keeps both, but only the
// earlier one can be reached by name.
const QVariant *Record::find(const QString &name) const
{
    for (const auto &[key, value] : m_values)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return &value;
    return nullptr;
}

void Record::setValue(const QString &name, const QVariant &value)
{
    // A match keeps its place and its first spelling, so setting ID over a stored Id still lists
    // Id in names().
    for (auto &[key, stored] : m_values)
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            stored = value;
            return;
        }
    m_values.emplace_back(name, value);
}

bool Record::contains(const QString &name) const { return find(name) != nullptr; }

QStringList Record::names() const
{
    QStringList names;
    for (const auto &entry : m_values)
        names << entry.first;
    return names;
}

QVariant Record::value(const QString &name) const
{
    const QVariant *v = find(name);
    return v ? *v : QVariant();
}

bool Record::isNull(const QString &name) const
{
    const QVariant *v = find(name);
    return !v || v->isNull();
}

double Record::asFloat(const QString &name) const
{
    const QVariant *v = find(name);
    return v && !v->isNull() ? v->toDouble() : 0.0;
}

QString Record::asString(const QString &name) const
{
    const QVariant *v = find(name);
    return v && !v->isNull() ? v->toString() : QString();
}

QDate Record::asDate(const QString &name) const
{
    const QVariant *v = find(name);
    if (!v || v->isNull())
        return {};
    if (v->typeId() == QMetaType::QDateTime)
        return v->toDateTime().date();
    return v->toDate();
}

} // namespace platform
