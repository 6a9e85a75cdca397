#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

namespace platform {

// What the banded engine reads its rows through. The caller opens the data before the
// report runs; the engine moves through it (first, next) like any reader of the data.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int fieldCount() const = 0;
    virtual QString fieldName(int index) const = 0;
    // Value of a field of the current row, name without regard to case; throws
    // platform::Error naming the field when there is none.
    virtual QVariant value(const QString &fieldName) const = 0;
    // The column of a field, name without regard to case, for reading the rows by
    // valueAt without finding the name again; throws platform::Error naming the field
    // when there is none. It holds while the source keeps its fields.
    virtual int columnOf(const QString &fieldName) const;
    // Value of a column of the current row.
    virtual QVariant valueAt(int column) const;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    virtual bool isEmpty() const = 0;
};

// Rows held in memory: for reports built at run time and for tests.
class TableRowSource final : public RowSource {
public:
    explicit TableRowSource(QStringList fieldNames);
    void addRow(std::vector<QVariant> values);

    int fieldCount() const override { return int(m_names.size()); }
    QString fieldName(int index) const override { return m_names.at(index); }
    QVariant value(const QString &fieldName) const override;
    QVariant valueAt(int column) const override { return eof() ? QVariant() : m_rows[size_t(m_row)].at(column); }
    void first() override { m_row = 0; }
    void next() override;
    bool eof() const override { return m_row >= int(m_rows.size()); }
    bool isEmpty() const override { return m_rows.empty(); }
    int rowCount() const { return int(m_rows.size()); }

private:
    QStringList m_names;
    std::vector<std::vector<QVariant>> m_rows;
    int m_row = 0;
    // Names asked for before and their columns; each name held, so its storage stays its own.
    mutable std::vector<std::pair<QString, qsizetype>> m_asked;
};

} // namespace platform
