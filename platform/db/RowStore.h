#pragma once

#include <libpq-fe.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

// The rows of a result as the server sent them, packed: all values back to back in one
// buffer, one end offset per cell and one null bit per cell. The result itself is freed
// as soon as its rows are copied.
class ClientEncoding;

class RowStore {
public:
    // With an encoding, the values are converted from it to UTF-8 as they are copied.
    void assign(const PGresult *result, const ClientEncoding *encoding = nullptr);
    void clear();

    int rowCount() const { return m_rows; }
    int columnCount() const { return m_columns; }
    bool isNull(int row, int column) const
    {
        const size_t cell = size_t(row) * size_t(m_columns) + size_t(column);
        return (m_nulls[cell >> 6] >> (cell & 63)) & 1u;
    }
    std::string_view text(int row, int column) const
    {
        const size_t cell = size_t(row) * size_t(m_columns) + size_t(column);
        const size_t begin = cell == 0 ? 0 : m_ends[cell - 1];
        return std::string_view(m_text.data() + begin, m_ends[cell] - begin);
    }
    // Bytes held for the rows.
    size_t memoryUsed() const;

private:
    void assignConverted(const PGresult *result, const ClientEncoding &encoding);

    int m_rows = 0;
    int m_columns = 0;
    std::vector<char> m_text;
    std::vector<uint32_t> m_ends;
    std::vector<uint64_t> m_nulls;
};

} // namespace platform
