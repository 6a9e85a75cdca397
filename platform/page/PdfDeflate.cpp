#include "platform/page/PdfDeflate.h"

#include <algorithm>

namespace platform {

namespace {

// On a 200-page report, level 3 takes a sixth less time than the default 6 and the file
// grows by a twelfth (a bulletin by a fiftieth, its fonts weighing more); level 1 saves
// little more time for a file an eighth larger.
constexpr int contentLevel = 3;

// The stream's filter, written by hand since the library's filter would compress again.
HPDF_STATUS writeFlateFilter(HPDF_Dict, HPDF_Stream stream)
{
    return HPDF_Stream_WriteStr(stream, "/Filter /FlateDecode\012");
}

} // namespace

PdfDeflate::PdfDeflate()
{
    m_failed = deflateInit(&m_zlib, contentLevel) != Z_OK;
}

PdfDeflate::~PdfDeflate()
{
    if (!m_failed)
        deflateEnd(&m_zlib);
}

void PdfDeflate::begin()
{
    if (m_failed)
        return;
    m_failed = deflateReset(&m_zlib) != Z_OK;
    m_zlib.next_out = m_out.data();
    m_zlib.avail_out = uInt(m_out.size());
}

void PdfDeflate::feed(const Bytef *bytes, size_t size, int flush)
{
    m_zlib.next_in = const_cast<Bytef *>(bytes);
    m_zlib.avail_in = uInt(size);
    while (!m_failed) {
        if (m_zlib.avail_out == 0) {
            const size_t done = m_zlib.total_out;
            m_out.resize(std::max<size_t>(m_out.size() * 2, 1 << 16));
            m_zlib.next_out = m_out.data() + done;
            m_zlib.avail_out = uInt(m_out.size() - done);
        }
        const int result = deflate(&m_zlib, flush);
        if (result == Z_STREAM_END)
            return;
        m_failed = result != Z_OK && result != Z_BUF_ERROR;
        if (flush == Z_NO_FLUSH && m_zlib.avail_in == 0 && m_zlib.avail_out > 0)
            return;
    }
}

void PdfDeflate::add(HPDF_Stream stream, const char *bytes, size_t size)
{
    if (m_failed)
        return;
    if (stream->size > 0) {
        const HPDF_UINT buffers = HPDF_MemStream_GetBufCount(stream);
        for (HPDF_UINT i = 0; i < buffers; ++i) {
            HPDF_UINT length = 0;
            const HPDF_BYTE *buffer = HPDF_MemStream_GetBufPtr(stream, i, &length);
            if (buffer && length > 0)
                feed(buffer, length, Z_NO_FLUSH);
        }
        HPDF_MemStream_FreeData(stream);
    }
    if (size > 0)
        feed(reinterpret_cast<const Bytef *>(bytes), size, Z_NO_FLUSH);
}

void PdfDeflate::finish(HPDF_Dict contents)
{
    add(contents->stream, nullptr, 0);
    feed(nullptr, 0, Z_FINISH);
    if (m_failed)
        return;
    HPDF_Stream_Write(contents->stream, m_out.data(), HPDF_UINT(m_zlib.total_out));
    contents->filter = HPDF_STREAM_FILTER_NONE;
    contents->write_fn = writeFlateFilter;
}

} // namespace platform
