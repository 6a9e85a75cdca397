#include "platform/page/PdfDeflate.h"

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
    m_ready = deflateInit(&m_zlib, contentLevel) == Z_OK;
}

PdfDeflate::~PdfDeflate()
{
    if (m_ready)
        deflateEnd(&m_zlib);
}

void PdfDeflate::compress(HPDF_Dict dict)
{
    HPDF_Stream stream = dict->stream;
    if (!m_ready || !stream || stream->type != HPDF_STREAM_MEMORY)
        return;
    if (deflateReset(&m_zlib) != Z_OK)
        return;
    m_out.resize(deflateBound(&m_zlib, stream->size));
    m_zlib.next_out = m_out.data();
    m_zlib.avail_out = uInt(m_out.size());
    const HPDF_UINT buffers = HPDF_MemStream_GetBufCount(stream);
    for (HPDF_UINT i = 0; i < buffers; ++i) {
        HPDF_UINT length = 0;
        m_zlib.next_in = HPDF_MemStream_GetBufPtr(stream, i, &length);
        m_zlib.avail_in = length;
        if (length > 0 && deflate(&m_zlib, Z_NO_FLUSH) != Z_OK)
            return;
    }
    if (deflate(&m_zlib, Z_FINISH) != Z_STREAM_END)
        return; // left as it was, for the library to compress
    HPDF_MemStream_FreeData(stream);
    HPDF_Stream_Write(stream, m_out.data(), HPDF_UINT(m_zlib.total_out));
    dict->filter = HPDF_STREAM_FILTER_NONE;
    dict->write_fn = writeFlateFilter;
}

} // namespace platform
