/*
 * Writes a document as a PDF by replaying its pages on a canvas, letting the library assemble the
 * file in memory and copying that to the device. The canvas turns micrometres from the top left
 * into points from the bottom left. Page content comes from two sources, the library's operators
 * and those composed in m_pending, and writePending keeps them in order. Library failures are
 * recorded by a callback and thrown as an Error after the pages.
 */
#include "platform/page/PdfDevice.h"

#include "platform/core/Errors.h"
#include "platform/page/PageCanvas.h"
#include "platform/page/PageDocument.h"
#include "platform/page/PdfDeflate.h"
#include "platform/page/PdfDocumentParts.h"
#include "platform/page/PdfFonts.h"

#include <QFontMetricsF>
#include <QHash>
#include <QIODevice>
#include <QPainter>

#include <hpdf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <span>
#include <string>

namespace platform {

namespace {

// The first failure of the library; later calls on a failed document do nothing.
struct Failure {
    HPDF_STATUS error = HPDF_OK;
    HPDF_STATUS detail = 0;
};

void recordFailure(HPDF_STATUS error, HPDF_STATUS detail, void *data)
{
    auto *failure = static_cast<Failure *>(data);
    if (failure->error == HPDF_OK) {
        failure->error = error;
        failure->detail = detail;
    }
}

// A number of a content stream as the library writes it: at most five decimals, no
// trailing zeros, followed by a space.
void appendNumber(std::string &out, double value)
{
    // Works in units of 0.00001 and fills the buffer from its end. 12.5 is 1250000 units; dropping
    // four zeros leaves 125, then 5, the point, 2 and 1 are put in front of each other to give
    // "12.5 ".
    unsigned long long units = std::llabs(std::llround(value * 100000));
    // Room enough for the 19 digits of the largest rounded value, a point and a sign.
    char digits[24];
    char *p = digits + sizeof digits;
    int place = 0;
    // The decimals that are not trailing zeros, then the point, then the whole part.
    while (place < 5 && units % 10 == 0) {
        units /= 10;
        ++place;
    }
    const bool fraction = place < 5;
    for (; place < 5; ++place) {
        *--p = char('0' + units % 10);
        units /= 10;
    }
    if (fraction)
        *--p = '.';
    // Runs at least once, so that 0.5 gets its leading zero and 0 is written as "0".
    do {
        *--p = char('0' + units % 10);
        units /= 10;
    } while (units > 0);
    // A negative value that rounds to zero gets no sign.
    if (value < 0 && (fraction || p[0] != '0'))
        *--p = '-';
    out.append(p, digits + sizeof digits);
    out += ' ';
}

// A string shown with Tj: bytes as they are, but for the three a literal string escapes.
void appendShowString(std::string &out, const std::string &bytes)
{
    out += '(';
    for (const char c : bytes) {
        // An unescaped parenthesis could end the string early: a(b becomes (a\(b).
        if (c == '(' || c == ')' || c == '\\')
            out += '\\';
        out += c;
    }
    out += ") Tj\n";
}

// Pages, fonts and images belong to the document and are freed with it, which is why the canvas
// holds them as plain pointers.
struct DocDeleter {
    void operator()(HPDF_Doc doc) const { HPDF_Free(doc); }
};
using Doc = std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, DocDeleter>;

// Draws on one page at a time: beginPage, the drawing calls, endPage, and finish once after the
// last page. The font and text colour asked for carry over from page to page; what the content
// stream has set does not.
class PdfCanvas : public PageCanvas {
public:
    explicit PdfCanvas(HPDF_Doc doc) : m_doc(doc), m_fonts(doc) {}

    HPDF_Page beginPage(const QSize &sizeUm)
    {
        m_page = HPDF_AddPage(m_doc);
        // A4 is 297000 µm high, which makes 841.89 points.
        m_heightPt = sizeUm.height() / umPerPoint;
        HPDF_Page_SetWidth(m_page, HPDF_REAL(sizeUm.width() / umPerPoint));
        HPDF_Page_SetHeight(m_page, HPDF_REAL(m_heightPt));
        m_inText = false;
        m_deflate.begin();
        // A new content stream has no font and a black fill. Without this reset the first text of
        // a page could go without its font operator; a size of -1 matches no real one.
        m_pageFont = nullptr;
        m_pageSize = -1;
        m_fillColor = Qt::black;
        return m_page;
    }

    void endPage()
    {
        // The end of the text object must be in the library's stream before finish deflates it and
        // replaces the content.
        leaveText();
        m_deflate.finish(static_cast<HPDF_PageAttr>(m_page->attr)->contents);
    }
    bool failed() const { return m_deflate.failed(); }
    void finish() { m_fonts.finish(); }

    void setFont(const QFont &font) override
    {
        // m_hasFont lets the first font through even when it equals a default QFont.
        if (m_hasFont && font == m_font)
            return;
        m_font = font;
        m_hasFont = true;
        // The pixel size is in micrometres, so 3528 gives 10 points. A font set in points has no
        // pixel size and is taken as it is.
        m_sizePt = (font.pixelSize() > 0 ? font.pixelSize() / umPerPoint : font.pointSizeF());
        // The metrics belong to the previous font; underline makes new ones when needed.
        m_underline.reset();
    }

    void setTextColor(const QColor &color) override { m_textColor = color; }

    void drawText(const QPointF &origin, const QString &text) override
    {
        showText(1, 0, 0, 1, origin.x() / umPerPoint, m_heightPt - origin.y() / umPerPoint, text);
        if (m_font.underline())
            underline(QTransform::fromTranslate(origin.x(), origin.y()), text);
    }

    // Turning the y axis over on both sides changes the sign of m12 and m21 and leaves m11 and
    // m22. A quarter turn clockwise (0, 1, -1, 0) becomes 0 -1 1 0, text that runs down the page.
    void drawText(const QTransform &t, const QString &text) override
    {
        // From the text's space (y down, micrometres) to the page in points (y up).
        showText(t.m11(), -t.m12(), -t.m21(), t.m22(), t.dx() / umPerPoint, m_heightPt - t.dy() / umPerPoint, text);
        if (m_font.underline())
            underline(t, text);
    }

    void drawLine(const QPointF &from, const QPointF &to, double widthUm) override
    {
        // Path operators are not allowed inside a text object. The canvas sets no stroke colour,
        // so lines take PDF's initial black.
        leaveText();
        // Written here like the text matrix: the library's operators are slow.
        appendNumber(m_pending, widthUm / umPerPoint);
        m_pending += "w\n";
        appendNumber(m_pending, from.x() / umPerPoint);
        appendNumber(m_pending, m_heightPt - from.y() / umPerPoint);
        m_pending += "m\n";
        appendNumber(m_pending, to.x() / umPerPoint);
        appendNumber(m_pending, m_heightPt - to.y() / umPerPoint);
        m_pending += "l\nS\n";
    }

    void drawRect(const QRectF &rect, double penUm, const QColor &fill, double radiusUm) override
    {
        // A fully transparent fill counts as none; with no frame either, nothing is written.
        const bool filled = fill.isValid() && fill.alpha() > 0;
        if (!filled && penUm <= 0)
            return;
        leaveText();
        if (filled)
            useFill(fill);
        if (penUm > 0)
            HPDF_Page_SetLineWidth(m_page, HPDF_REAL(penUm / umPerPoint));
        // The radius is held to half the shorter side, or the corners would overlap: 1500 on a box
        // of 6000 by 2000 becomes 1000.
        if (radiusUm > 0)
            roundedRectPath(rect, std::min({radiusUm, rect.width() / 2, rect.height() / 2}));
        else
            HPDF_Page_Rectangle(m_page, x(rect.left()), y(rect.bottom()), HPDF_REAL(rect.width() / umPerPoint),
                                HPDF_REAL(rect.height() / umPerPoint));
        // A painting operator uses up the path, so fill and frame must go in one operator; a
        // stroke after a fill would find nothing to draw.
        if (filled && penUm > 0)
            HPDF_Page_FillStroke(m_page);
        else if (filled)
            HPDF_Page_Fill(m_page);
        else
            HPDF_Page_Stroke(m_page);
    }

    void drawImage(const QRectF &target, const QImage &image) override
    {
        if (image.isNull())
            return;
        leaveText();
        HPDF_Image pdfImage = imageFor(image);
        if (!pdfImage)
            return;
        // A PDF image is placed by its lower left corner, hence the bottom edge of the target.
        HPDF_Page_DrawImage(m_page, pdfImage, x(target.left()), y(target.bottom()),
                            HPDF_REAL(target.width() / umPerPoint), HPDF_REAL(target.height() / umPerPoint));
    }

private:
    HPDF_REAL x(double um) const { return HPDF_REAL(um / umPerPoint); }
    // On A4, 20000 µm from the top is 841.89 - 56.69 = 785.2 points from the bottom.
    HPDF_REAL y(double um) const { return HPDF_REAL(m_heightPt - um / umPerPoint); }

    void leaveText()
    {
        // Pending text operators belong inside the text object, so they go out before it is
        // closed.
        writePending();
        if (m_inText) {
            HPDF_Page_EndText(m_page);
            m_inText = false;
        }
    }

    // Glyphs and rectangles are both painted with the fill colour, so they share m_fillColor.
    // Pending text was composed for the old colour and is written before the change.
    void useFill(const QColor &color)
    {
        if (color == m_fillColor)
            return;
        writePending();
        m_fillColor = color;
        HPDF_Page_SetRGBFill(m_page, HPDF_REAL(color.redF()), HPDF_REAL(color.greenF()), HPDF_REAL(color.blueF()));
    }

    // Shows one line of text, with a to f as the PDF text matrix. The matrix sets an absolute
    // position, so consecutive texts can share one text object, which stays open until leaveText.
    void showText(double a, double b, double c, double d, double e, double f, const QString &text)
    {
        if (!m_hasFont || text.isEmpty())
            return;
        const std::span<const PdfTextRun> runs = m_fonts.runs(m_font, text);
        if (runs.empty())
            return;
        if (!m_inText) {
            writePending();
            HPDF_Page_BeginText(m_page);
            m_inText = true;
        }
        useFill(m_textColor);
        // The library's own operators write every number through a slow routine and
        // every string a byte at a time: the text matrix (to the same five decimals)
        // and the strings of single-byte fonts are written here, in one piece with
        // their neighbours.
        if (a == 1 && b == 0 && c == 0 && d == 1) {
            m_pending += "1 0 0 1 "; // most texts: not turned
        } else {
            for (const double value : {a, b, c, d})
                appendNumber(m_pending, value);
        }
        appendNumber(m_pending, e);
        appendNumber(m_pending, f);
        m_pending += "Tm\n";
        // Each run goes on where the previous one ended.
        for (const PdfTextRun &run : runs) {
            // Font and size outlast a text object, so within a page they are written again just
            // when one of them changes.
            if (run.font != m_pageFont || m_sizePt != m_pageSize) {
                writePending();
                HPDF_Page_SetFontAndSize(m_page, run.font, HPDF_REAL(m_sizePt));
                m_pageFont = run.font;
                m_pageSize = m_sizePt;
            }
            if (run.singleByte) {
                if (markSingleByteRun(run))
                    appendShowString(m_pending, run.bytes);
            } else {
                writePending();
                HPDF_Page_ShowText(m_page, run.bytes.c_str());
            }
        }
    }

    // What this canvas wrote itself follows what the library wrote before it, and goes
    // to the compressor before the library writes again.
    void writePending()
    {
        if (m_pending.empty())
            return;
        // add first takes what lies in the library's stream, such as the operator that opens a
        // text object, then these bytes, so the matrix in m_pending lands after that opening.
        m_deflate.add(static_cast<HPDF_PageAttr>(m_page->attr)->stream, m_pending.data(), m_pending.size());
        m_pending.clear();
    }

    // The line the painter draws under underlined text: its place and thickness come
    // from the face.
    void underline(const QTransform &t, const QString &text)
    {
        if (!m_underline) {
            QFont plain = m_font;
            plain.setUnderline(false);
            m_underline = std::make_unique<QFontMetricsF>(plain);
        }
        // The font is sized in micrometres, so its metrics are too. Position and width are in the
        // text's own space and pass through the transform, so turned text gets a turned line.
        const double offset = m_underline->underlinePos();
        const double width = m_underline->horizontalAdvance(text);
        // In PDF a width of 0 means the thinnest line the device can draw, so the thickness is
        // kept to at least a micrometre.
        const double thickness = std::max(1.0, m_underline->lineWidth());
        drawLine(t.map(QPointF(0, offset)), t.map(QPointF(width, offset)), thickness);
    }

    // Goes clockwise from the end of the top left corner; each curve starts where the line before
    // it stopped, so the order matters. q is the distance of a Bezier handle from the corner: for
    // a radius of 1000 it is 447.7, which puts the handle 552.3 from the end of the arc.
    void roundedRectPath(const QRectF &r, double radius)
    {
        constexpr double k = 0.5522847498;   // Bezier handles of a quarter circle
        const double l = r.left(), t = r.top(), rt = r.right(), b = r.bottom(), q = radius * (1 - k);
        HPDF_Page_MoveTo(m_page, x(l + radius), y(t));
        HPDF_Page_LineTo(m_page, x(rt - radius), y(t));
        HPDF_Page_CurveTo(m_page, x(rt - q), y(t), x(rt), y(t + q), x(rt), y(t + radius));
        HPDF_Page_LineTo(m_page, x(rt), y(b - radius));
        HPDF_Page_CurveTo(m_page, x(rt), y(b - q), x(rt - q), y(b), x(rt - radius), y(b));
        HPDF_Page_LineTo(m_page, x(l + radius), y(b));
        HPDF_Page_CurveTo(m_page, x(l + q), y(b), x(l), y(b - q), x(l), y(b - radius));
        HPDF_Page_LineTo(m_page, x(l), y(t + radius));
        HPDF_Page_CurveTo(m_page, x(l), y(t + q), x(l + q), y(t), x(l + radius), y(t));
        HPDF_Page_ClosePath(m_page);
    }

    // Each picture once per document, however many pages show it.
    HPDF_Image imageFor(const QImage &image)
    {
        // Copies of a QImage share their cache key until one is changed, so a picture is
        // recognised without comparing pixels.
        auto it = m_images.find(image.cacheKey());
        if (it != m_images.end())
            return it.value();
        QImage rgb(image.size(), QImage::Format_RGB888);
        rgb.fill(Qt::white);   // transparent parts over paper
        {
            QPainter p(&rgb);
            p.drawImage(0, 0, image);
        }
        // QImage pads its rows to four bytes, while the library expects them without gaps: at 5
        // pixels wide, 15 bytes are taken from each 16 byte row.
        const int rowBytes = rgb.width() * 3;
        QByteArray packed(qsizetype(rowBytes) * rgb.height(), Qt::Uninitialized);
        for (int row = 0; row < rgb.height(); ++row)
            std::memcpy(packed.data() + qsizetype(row) * rowBytes, rgb.constScanLine(row), size_t(rowBytes));
        // The library copies the bytes into a stream of its own, so packed may go when the method
        // returns.
        HPDF_Image pdfImage = HPDF_LoadRawImageFromMem(m_doc, reinterpret_cast<const HPDF_BYTE *>(packed.constData()),
                                                       HPDF_UINT(rgb.width()), HPDF_UINT(rgb.height()),
                                                       HPDF_CS_DEVICE_RGB, 8);
        m_images.insert(image.cacheKey(), pdfImage);
        return pdfImage;
    }

    HPDF_Doc m_doc;
    HPDF_Page m_page = nullptr;
    double m_heightPt = 0;
    bool m_inText = false;
    PdfFonts m_fonts;
    PdfDeflate m_deflate;
    QHash<qint64, HPDF_Image> m_images;

    // What the caller last asked for; it reaches the page when text is shown.
    QFont m_font;
    bool m_hasFont = false;
    double m_sizePt = 0;
    std::unique_ptr<QFontMetricsF> m_underline;
    QColor m_textColor = Qt::black;
    // Operators composed here and not yet compressed. It must be empty before the library writes
    // to the page, or the operators would change places.
    std::string m_pending;

    // What the page's content stream has set.
    HPDF_Font m_pageFont = nullptr;
    double m_pageSize = -1;
    QColor m_fillColor = Qt::black;
};

} // namespace

void writePdfPages(const PageDocument &document, QIODevice &device, const QString &target, PdfKind kind)
{
    const auto cannotWrite = [&target] {
        return Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(target));
    };
    // Declared before the document, and so destroyed after it, because the library keeps a pointer
    // to it for its callback.
    Failure failure;
    Doc doc(HPDF_New(recordFailure, &failure));
    if (!doc)
        throw cannotWrite();
    // Text and fonts compressed; the content streams of text pages shrink about four times.
    HPDF_SetCompressionMode(doc.get(), HPDF_COMP_ALL);
    {
        PdfCanvas canvas(doc.get());
        std::vector<HPDF_Page> pages;
        // Stops at the first failure, since further pages could not be saved.
        for (int i = 0; i < document.pageCount() && failure.error == HPDF_OK && !canvas.failed(); ++i) {
            pages.push_back(canvas.beginPage(document.pageSize(i)));
            document.drawPage(i, canvas);
            canvas.endPage();
        }
        // The compressor's failures do not pass through the library's callback, so they are asked
        // for separately.
        if (canvas.failed())
            throw cannotWrite();
        if (failure.error == HPDF_OK) {
            // Fonts are finished after the last page, when no more text can be added to them.
            canvas.finish();
            writeDocumentParts(doc.get(), document, pages, kind);
        }
    }
    if (failure.error == HPDF_OK)
        HPDF_SaveToStream(doc.get());
    if (failure.error != HPDF_OK)
        throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\" (erro %2/%3 da biblioteca PDF).")
                        .arg(target)
                        .arg(failure.error, 0, 16)
                        .arg(failure.detail));
    // The file as the library holds it, piece by piece, without copying it whole.
    HPDF_Stream file = doc->stream;
    const HPDF_UINT pieces = HPDF_MemStream_GetBufCount(file);
    // No pieces means that nothing was saved, although no failure was recorded.
    if (pieces == 0)
        throw cannotWrite();
    for (HPDF_UINT i = 0; i < pieces; ++i) {
        HPDF_UINT length = 0;
        const HPDF_BYTE *piece = HPDF_MemStream_GetBufPtr(file, i, &length);
        // A short write counts as a failure. Pieces written before it stay in the device, so the
        // caller has to discard them.
        if (!piece || device.write(reinterpret_cast<const char *>(piece), qint64(length)) != qint64(length))
            throw cannotWrite();
    }
}

} // namespace platform
