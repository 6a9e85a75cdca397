/*
 * Edits the list of lines and then runs the owner's hook. Index checks throw before the list is
 * touched, so a refused edit leaves the lines alone and the hook uncalled.
 */
#include "platform/db/SqlLines.h"

#include "platform/core/Errors.h"

namespace platform {

namespace {

void checkIndex(const QStringList &lines, int index)
{
    if (index < 0 || index >= lines.size())
        throw Error(QStringLiteral("List index out of bounds (%1)").arg(index));
}

} // namespace

void SqlLines::changed()
{
    // A default-constructed list has no hook, and calling an empty std::function would throw.
    if (m_changed)
        m_changed();
}

void SqlLines::clear()
{
    m_lines.clear();
    changed();
}

void SqlLines::add(const QString &line)
{
    // A line given with line breaks becomes several lines, as when text is pasted.
    m_lines += line.split(QLatin1Char('\n'));
    changed();
}

void SqlLines::insert(int index, const QString &line)
{
    // An index equal to the size is accepted here and appends, unlike in remove and setLine.
    if (index < 0 || index > m_lines.size())
        throw Error(QStringLiteral("List index out of bounds (%1)").arg(index));
    m_lines.insert(index, line);
    changed();
}

void SqlLines::remove(int index)
{
    checkIndex(m_lines, index);
    m_lines.removeAt(index);
    changed();
}

void SqlLines::setLine(int index, const QString &line)
{
    checkIndex(m_lines, index);
    m_lines[index] = line;
    changed();
}

void SqlLines::setText(const QString &text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Splitting an empty string would give one empty line, and isEmpty would then be false.
    m_lines = t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
    changed();
}

void SqlLines::setLines(const QStringList &lines)
{
    m_lines = lines;
    changed();
}

} // namespace platform
