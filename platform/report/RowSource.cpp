#include "platform/report/RowSource.h"

#include "platform/core/Errors.h"

namespace platform {

namespace {

Error noField(const QString &fieldName)
{
    return Error(QStringLiteral("Campo '%1' não encontrado.").arg(fieldName));
}

} // namespace

int RowSource::columnOf(const QString &fieldName) const
{
    for (int i = 0; i < fieldCount(); ++i)
        if (this->fieldName(i).compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    throw noField(fieldName);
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
            return eof() ? QVariant() : m_rows.at(m_row).at(index);
    qsizetype index = -1;
    for (qsizetype i = 0; i < m_names.size() && index < 0; ++i)
        if (m_names.at(i).compare(fieldName, Qt::CaseInsensitive) == 0)
            index = i;
    if (index >= 0 && m_asked.size() < 32)
        m_asked.emplace_back(fieldName, index);
    if (index < 0)
        throw noField(fieldName);
    if (eof())
        return QVariant();
    return m_rows.at(m_row).at(index);
}

int TableRowSource::columnOf(const QString &fieldName) const
{
    for (qsizetype i = 0; i < m_names.size(); ++i)
        if (m_names.at(i).compare(fieldName, Qt::CaseInsensitive) == 0)
            return int(i);
    throw noField(fieldName);
}

void TableRowSource::next()
{
    if (!eof())
        ++m_row;
}

} // namespace platform
