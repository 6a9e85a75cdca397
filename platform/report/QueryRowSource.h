#pragma once

#include "platform/report/RowSource.h"

namespace platform {

class Query;

// A report's rows read from a query of the data layer; the query stays the caller's.
class QueryRowSource final : public RowSource {
public:
    explicit QueryRowSource(Query &query) : m_query(query) {}

    int fieldCount() const override;
    QString fieldName(int index) const override;
    QVariant value(const QString &fieldName) const override;
    int columnOf(const QString &fieldName) const override;
    QVariant valueAt(int column) const override;
    void first() override;
    void next() override;
    bool eof() const override;
    bool isEmpty() const override;

private:
    Query &m_query;
};

} // namespace platform
