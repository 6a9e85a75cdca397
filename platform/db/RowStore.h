#pragma once

#include <libpq-fe.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

class ClientEncoding;

// The rows of a result as the server sent them, packed: each row is one run of memory,
// the end offsets of its values (with a null bit) followed by the values back to back.
// Rows are appended as they arrive and never move: the store grows by blocks, so a
// result read row by row is never held twice, and nothing is copied to grow.
class RowStore {
public:
    RowStore() = default;
    RowStore(const RowStore &) = delete;
    RowStore &operator=(const RowStore &) = delete;

    // Empties the store for rows of this many columns.
    void start(int columns);
    // Appends every row of a result (a single row in single-row mode, or a whole result).
    // With an encoding, the values are converted from it to UTF-8 as they are copied.
    void append(const PGresult *result, const ClientEncoding *encoding = nullptr);
    void clear();

    int rowCount() const { return m_rows; }
    int columnCount() const { return m_columns; }
    bool isNull(int row, int column) const { return ends(row)[column] & nullBit; }
    std::string_view text(int row, int column) const
    {
        const uint32_t *e = ends(row);
        const uint32_t begin = column == 0 ? 0 : e[column - 1] & ~nullBit;
        const char *values = reinterpret_cast<const char *>(e + m_columns);
        return std::string_view(values + begin, (e[column] & ~nullBit) - begin);
    }
    // Bytes held for the rows.
    size_t memoryUsed() const;

private:
    static constexpr uint32_t nullBit = 0x80000000u;
    static constexpr int rowsPerChunk = 8192;

    const uint32_t *ends(int row) const
    {
        return reinterpret_cast<const uint32_t *>(m_rowStarts[size_t(row) / rowsPerChunk][size_t(row) % rowsPerChunk]);
    }
    // Room for one row of bytes (aligned for its offsets), in the current block or a new one.
    char *reserveRow(size_t bytes);
    void addRowStart(const char *row);
    // Copies row r, whose value of column c is valueOf(c) (a string_view).
    template <typename ValueOf>
    void appendRow(const PGresult *result, int r, ValueOf valueOf);

    int m_rows = 0;
    int m_columns = 0;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::vector<size_t> m_blockSizes;
    char *m_free = nullptr;    // next free byte of the last block
    size_t m_left = 0;         // bytes left there
    std::vector<std::unique_ptr<const char *[]>> m_rowStarts;
};

} // namespace platform
