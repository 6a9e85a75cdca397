#include "platform/report/RowSource.h"

#include "platform/core/Errors.h"

namespace platform {

TableRowSource::TableRowSource(QStringList fieldNames) : m_names(std::move(fieldNames)) {}

void TableRowSource::addRow(std::vector<QVariant> values)
{
    values.resize(m_names.size());
    m_rows.push_back(std::move(values));
}

QVariant TableRowSource::value(const QString &fieldName) const
{
    qsizetype index = -1;
    for (qsizetype i = 0; i < m_names.size() && index < 0; ++i)
        if (m_names.at(i).compare(fieldName, Qt::CaseInsensitive) == 0)
            index = i;
    if (index < 0)
        throw Error(QStringLiteral("Campo '%1' não encontrado.").arg(fieldName));
    if (eof())
        return QVariant();
    return m_rows.at(m_row).at(index);
}

void TableRowSource::next()
{
    if (!eof())
        ++m_row;
}

} // namespace platform
