#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// A statement held as a list of lines. Every change calls the owner's hook, which
// closes the query and re-reads its parameters.
class SqlLines {
public:
    SqlLines() = default;
    explicit SqlLines(std::function<void()> changed) : m_changed(std::move(changed)) {}

    void clear();
    void add(const QString &line);
    void insert(int index, const QString &line);
    void remove(int index);
    void setLine(int index, const QString &line);
    void setText(const QString &text);
    void setLines(const QStringList &lines);

    QString text() const { return m_lines.join(QLatin1Char('\n')); }
    const QStringList &lines() const { return m_lines; }
    QString line(int index) const { return m_lines.value(index); }
    QString operator[](int index) const { return line(index); }
    int count() const { return int(m_lines.size()); }
    bool isEmpty() const { return m_lines.isEmpty(); }

private:
    void changed();

    QStringList m_lines;
    std::function<void()> m_changed;
};

} // namespace platform
