#include "platform/report/RowSource.h"

#include "platform/core/Errors.h"

namespace platform {

int RowSource::columnOf(const QString &fieldName) const
{
    for (int i = 0; i < fieldCount(); ++i)
        if (this->fieldName(i).compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    throw Error(QStringLiteral("Campo '%1' não encontrado.").arg(fieldName));
}

QVariant RowSource::valueAt(int column) const
{
    return value(fieldName(column));
}

TableRowSource::TableRowSource(QStringList fieldNames) : m_names(std::move(fieldNames)) {}

void TableRowSource::addRow(std::vector<QVariant> values)
{
    values.resize(m_names.size());
    m_rows.push_back(std::move(values));
}

QVariant TableRowSource::value(const QString &fieldName) const
{
    // A report asks for the same few names, from the same strings, on every row: those
    // are known by their storage before any comparing of letters.
    for (const auto &[name, index] : m_asked)
        if (name.constData() == fieldName.constData() && name.size() == fieldName.size())
            return valueAt(int(index));
    const int index = columnOf(fieldName);
    if (m_asked.size() < 32)
        m_asked.emplace_back(fieldName, index);
    return valueAt(index);
}

void TableRowSource::next()
{
    if (!eof())
        ++m_row;
}

} // namespace platform
