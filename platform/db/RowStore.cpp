/*
 * Packs query results into large blocks, one run per row, with a separate table of row starts to
 * find a row by number. start sets the column count that append relies on, so it has to come
 * first. append measures each row, reserves room, copies the values and only then records the
 * row's start. Written rows stay put, so views into their text hold until the store is cleared,
 * restarted or destroyed.
 */
#include "platform/db/RowStore.h"

#include "platform/core/Errors.h"
#include "platform/db/ClientEncoding.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// Blocks start small, so a query of a few rows takes a few kilobytes, and double up to
// a size where one more block is a small share of a large result.
constexpr size_t firstBlock = 4096;
constexpr size_t largestBlock = size_t(1) << 20;

} // namespace

void RowStore::clear()
{
    m_rows = m_columns = 0;
    m_blocks.clear();
    m_blocks.shrink_to_fit();
    m_blockSizes.clear();
    m_blockSizes.shrink_to_fit();
    m_rowStarts.clear();
    m_rowStarts.shrink_to_fit();
    m_free = nullptr;
    m_left = 0;
}

void RowStore::start(int columns)
{
    clear();
    m_columns = columns;
}

char *RowStore::reserveRow(size_t bytes)
{
    // A row opens with uint32_t offsets, but the text before it may end at any address. An address
    // with remainder 3 modulo 4 gets a pad of 1; with remainder 0 the outer modulo turns 4 into 0.
    const size_t pad = (alignof(uint32_t) - reinterpret_cast<uintptr_t>(m_free) % alignof(uint32_t)) % alignof(uint32_t);
    if (m_free && pad + bytes <= m_left) {
        char *row = m_free + pad;
        m_free = row + bytes;
        m_left -= pad + bytes;
        return row;
    }
    // Blocks run 4096, 8192 and so on up to 1048576 bytes. A row larger than the next step gets a
    // block of exactly its own size, and whatever was left in the previous block stays unused.
    const size_t grown = m_blockSizes.empty() ? firstBlock : std::min(largestBlock, m_blockSizes.back() * 2);
    const size_t size = std::max(grown, bytes);
    // Not zero-filled: every byte handed out is written before it is read.
    m_blocks.push_back(std::unique_ptr<char[]>(new char[size]));
    m_blockSizes.push_back(size);
    char *row = m_blocks.back().get();
    m_free = row + bytes;
    m_left = size - bytes;
    return row;
}

void RowStore::addRowStart(const char *row)
{
    const size_t slot = size_t(m_rows) % rowsPerChunk;
    // Rows 0, 8192, 16384 and so on open a new chunk, so filled chunks are not copied; ends()
    // splits a row number the same way.
    if (slot == 0)
        m_rowStarts.push_back(std::unique_ptr<const char *[]>(new const char *[rowsPerChunk]));
    m_rowStarts.back()[slot] = row;
    ++m_rows;
}

// valueOf is called twice per column, first for the size and then for the copy, so both calls must
// give the same view.
template <typename ValueOf>
void RowStore::appendRow(const PGresult *result, int r, ValueOf valueOf)
{
    size_t total = 0;
    for (int c = 0; c < m_columns; ++c)
        total += valueOf(c).size();
    // Offsets within a row are 31-bit; the top bit marks a null.
    if (total >= nullBit)
        throw Error(QStringLiteral("Row too large to hold (%1 bytes)").arg(total));
    const size_t header = size_t(m_columns) * sizeof(uint32_t);
    char *row = reserveRow(header + total);
    auto *ends = reinterpret_cast<uint32_t *>(row);
    char *out = row + header;
    uint32_t offset = 0;
    for (int c = 0; c < m_columns; ++c) {
        const std::string_view v = valueOf(c);
        if (!v.empty()) {
            std::memcpy(out + offset, v.data(), v.size());
            offset += uint32_t(v.size());
            ends[c] = offset;
        } else {
            // An empty value repeats the previous offset, and only the null bit tells null from an
            // empty string. The values ab, null, c store the ends 2, 2 with the null bit, and 3.
            ends[c] = offset | (PQgetisnull(result, r, c) ? nullBit : 0);
        }
    }
    addRowStart(row);
}

void RowStore::append(const PGresult *result, const ClientEncoding *encoding)
{
    const int rows = PQntuples(result);
    // Holds the converted text of one row while appendRow copies from views into it.
    std::vector<QByteArray> converted(encoding ? size_t(m_columns) : 0);
    for (int r = 0; r < rows; ++r) {
        if (!encoding) {
            appendRow(result, r, [&](int c) {
                return std::string_view(PQgetvalue(result, r, c), size_t(PQgetlength(result, r, c)));
            });
            continue;
        }
        for (int c = 0; c < m_columns; ++c) {
            const int len = PQgetlength(result, r, c);
            converted[size_t(c)] = len > 0 ? encoding->toUtf8(PQgetvalue(result, r, c), size_t(len)) : QByteArray();
        }
        appendRow(result, r, [&](int c) {
            const QByteArray &v = converted[size_t(c)];
            return std::string_view(v.constData(), size_t(v.size()));
        });
    }
}

size_t RowStore::memoryUsed() const
{
    size_t bytes = m_rowStarts.size() * rowsPerChunk * sizeof(const char *);
    for (size_t size : m_blockSizes)
        bytes += size;
    return bytes;
}

} // namespace platform
