#include "platform/db/RowStore.h"

#include "platform/core/Errors.h"
#include "platform/db/ClientEncoding.h"

#include <cstring>
#include <limits>

namespace platform {

void RowStore::clear()
{
    m_rows = m_columns = 0;
    std::vector<char>().swap(m_text);
    std::vector<uint32_t>().swap(m_ends);
    std::vector<uint64_t>().swap(m_nulls);
}

void RowStore::assign(const PGresult *result, const ClientEncoding *encoding)
{
    clear();
    m_rows = PQntuples(result);
    m_columns = PQnfields(result);
    const size_t cells = size_t(m_rows) * size_t(m_columns);
    if (encoding) {
        assignConverted(result, *encoding);
        return;
    }
    size_t total = 0;
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_columns; ++c)
            total += size_t(PQgetlength(result, r, c));
    // Offsets are 32-bit to keep the per-value overhead at four bytes.
    if (total > std::numeric_limits<uint32_t>::max())
        throw Error(QStringLiteral("Result too large to hold (%1 bytes)").arg(total));
    m_text.resize(total);
    m_ends.resize(cells);
    m_nulls.assign((cells + 63) / 64, 0);
    char *out = m_text.data();
    size_t offset = 0, cell = 0;
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_columns; ++c, ++cell) {
            const int len = PQgetlength(result, r, c);
            if (len > 0) {
                std::memcpy(out + offset, PQgetvalue(result, r, c), size_t(len));
                offset += size_t(len);
            } else if (PQgetisnull(result, r, c)) {
                m_nulls[cell >> 6] |= uint64_t(1) << (cell & 63);
            }
            m_ends[cell] = uint32_t(offset);
        }
    }
}

void RowStore::assignConverted(const PGresult *result, const ClientEncoding &encoding)
{
    const size_t cells = size_t(m_rows) * size_t(m_columns);
    m_ends.resize(cells);
    m_nulls.assign((cells + 63) / 64, 0);
    size_t cell = 0;
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_columns; ++c, ++cell) {
            const int len = PQgetlength(result, r, c);
            if (len > 0) {
                const QByteArray utf8 = encoding.toUtf8(PQgetvalue(result, r, c), size_t(len));
                m_text.insert(m_text.end(), utf8.constData(), utf8.constData() + utf8.size());
                if (m_text.size() > std::numeric_limits<uint32_t>::max())
                    throw Error(QStringLiteral("Result too large to hold (%1 bytes)").arg(m_text.size()));
            } else if (PQgetisnull(result, r, c)) {
                m_nulls[cell >> 6] |= uint64_t(1) << (cell & 63);
            }
            m_ends[cell] = uint32_t(m_text.size());
        }
    }
}

size_t RowStore::memoryUsed() const
{
    return m_text.capacity() + m_ends.capacity() * sizeof(uint32_t) + m_nulls.capacity() * sizeof(uint64_t);
}

} // namespace platform
