#pragma once

#include <hpdf.h>

#include <zlib.h>

#include <cstddef>
#include <vector>

namespace platform {

// Compresses the content streams of a document's pages as they are drawn, with one
// compressor for the document. The library compresses each stream once the file is
// saved, with a compressor of its own at zlib's default level, which cost as much as
// drawing the page; a lighter level keeps the files nearly as small, since a page of
// text repeats its operators.
class PdfDeflate {
public:
    PdfDeflate();
    ~PdfDeflate();
    PdfDeflate(const PdfDeflate &) = delete;
    PdfDeflate &operator=(const PdfDeflate &) = delete;

    // Starts the content of a page.
    void begin();
    // Takes what the library has written to the page's stream so far, then bytes of
    // the page's content written without it.
    void add(HPDF_Stream stream, const char *bytes, size_t size);
    // Replaces the stream's data by the page's deflated content, marked FlateDecode;
    // the library then writes it as it is.
    void finish(HPDF_Dict contents);
    // Whether the compressor refused its data; the document is not to be written.
    bool failed() const { return m_failed; }

private:
    void feed(const Bytef *bytes, size_t size, int flush);

    z_stream m_zlib{};
    bool m_failed = false;
    std::vector<Bytef> m_out;
};

} // namespace platform
