#pragma once

#include <hpdf.h>

#include <zlib.h>

#include <vector>

namespace platform {

// Compresses the content streams of a document's pages, reusing one compressor. The
// library compresses each stream with a compressor of its own at zlib's default level,
// which cost as much as drawing the page; a lighter level keeps the files nearly as
// small, since a page of text repeats its operators.
class PdfDeflate {
public:
    PdfDeflate();
    ~PdfDeflate();
    PdfDeflate(const PdfDeflate &) = delete;
    PdfDeflate &operator=(const PdfDeflate &) = delete;

    // Replaces the data of the stream (in memory, not yet compressed) by its deflated
    // bytes, marked FlateDecode; the library then writes them as they are.
    void compress(HPDF_Dict stream);

private:
    z_stream m_zlib{};
    bool m_ready = false;
    std::vector<Bytef> m_out;
};

} // namespace platform
