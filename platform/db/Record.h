#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

namespace platform {

class Query;

// One row's values by field name (case ignored), detached from the query it came
// from, so that it can travel as a plain value.
class Record {
public:
    Record() = default;
    static Record fromCurrent(const Query &query);   // empty when the query has no row

    void setValue(const QString &name, const QVariant &value);
    bool contains(const QString &name) const;
    bool isEmpty() const { return m_values.empty(); }
    QStringList names() const;

    QVariant value(const QString &name) const;       // null QVariant when absent
    bool isNull(const QString &name) const;          // absent counts as null
    double asFloat(const QString &name) const;       // null as 0
    QString asString(const QString &name) const;     // null as empty
    QDate asDate(const QString &name) const;         // date part of a date-time

private:
    const QVariant *find(const QString &name) const;
    std::vector<std::pair<QString, QVariant>> m_values;   // names as given, in field order
};

} // namespace platform
