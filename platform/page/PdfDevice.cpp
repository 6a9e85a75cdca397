#include "platform/page/PdfDevice.h"

#include "platform/core/Errors.h"
#include "platform/page/FontFiles.h"
#include "platform/page/PageCanvas.h"
#include "platform/page/PageDocument.h"

#include <QFontMetricsF>
#include <QHash>
#include <QIODevice>
#include <QPainter>

#include <hpdf.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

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

struct DocDeleter {
    void operator()(HPDF_Doc doc) const { HPDF_Free(doc); }
};
using Doc = std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, DocDeleter>;

// Windows-1252 for the characters 0x80..0x9f; the rest of Latin-1 maps to itself.
constexpr std::array<char16_t, 32> cp1252High{
    0x20ac, 0,      0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017d, 0,      0,      0x2018, 0x2019, 0x201c, 0x201d, 0x2022,
    0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0,      0x017e, 0x0178};

// The text in Windows-1252, false when a character has no place there.
bool toCp1252(const QString &text, QByteArray &out)
{
    out.resize(text.size());
    char *o = out.data();
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c == 0)
            return false;
        if (c < 0x80 || (c >= 0xa0 && c <= 0xff)) {
            *o++ = char(c);
            continue;
        }
        int code = -1;
        for (int i = 0; i < 32; ++i)
            if (cp1252High[i] == c) {
                code = 0x80 + i;
                break;
            }
        if (code < 0)
            return false;
        *o++ = char(code);
    }
    return true;
}

// One face of a font file in the document: a one-byte encoding for the common case and
// a Unicode font for texts outside it, loaded when first needed.
struct Face {
    const char *name = nullptr;
    HPDF_Font latin = nullptr;
    HPDF_Font unicode = nullptr;
};

class PdfCanvas : public PageCanvas {
public:
    explicit PdfCanvas(HPDF_Doc doc) : m_doc(doc) {}

    void beginPage(const QSize &sizeUm)
    {
        m_page = HPDF_AddPage(m_doc);
        m_heightPt = sizeUm.height() / umPerPoint;
        HPDF_Page_SetWidth(m_page, HPDF_REAL(sizeUm.width() / umPerPoint));
        HPDF_Page_SetHeight(m_page, HPDF_REAL(m_heightPt));
        m_inText = false;
        m_pageFont = nullptr;
        m_pageSize = -1;
        m_fillColor = Qt::black;
    }

    void endPage() { leaveText(); }

    void setFont(const QFont &font) override
    {
        if (m_face && font == m_font)
            return;
        m_font = font;
        m_face = &faceFor(font);
        m_sizePt = (font.pixelSize() > 0 ? font.pixelSize() / umPerPoint : font.pointSizeF());
        m_underline.reset();
    }

    void setTextColor(const QColor &color) override { m_textColor = color; }

    void drawText(const QPointF &origin, const QString &text) override
    {
        showText(1, 0, 0, 1, origin.x() / umPerPoint, m_heightPt - origin.y() / umPerPoint, text);
        if (m_font.underline())
            underline(QTransform::fromTranslate(origin.x(), origin.y()), text);
    }

    void drawText(const QTransform &t, const QString &text) override
    {
        // From the text's space (y down, micrometres) to the page in points (y up).
        showText(t.m11(), -t.m12(), -t.m21(), t.m22(), t.dx() / umPerPoint, m_heightPt - t.dy() / umPerPoint, text);
        if (m_font.underline())
            underline(t, text);
    }

    void drawLine(const QPointF &from, const QPointF &to, double widthUm) override
    {
        leaveText();
        HPDF_Page_SetLineWidth(m_page, HPDF_REAL(widthUm / umPerPoint));
        HPDF_Page_MoveTo(m_page, x(from.x()), y(from.y()));
        HPDF_Page_LineTo(m_page, x(to.x()), y(to.y()));
        HPDF_Page_Stroke(m_page);
    }

    void drawRect(const QRectF &rect, double penUm, const QColor &fill, double radiusUm) override
    {
        const bool filled = fill.isValid() && fill.alpha() > 0;
        if (!filled && penUm <= 0)
            return;
        leaveText();
        if (filled)
            useFill(fill);
        if (penUm > 0)
            HPDF_Page_SetLineWidth(m_page, HPDF_REAL(penUm / umPerPoint));
        if (radiusUm > 0)
            roundedRectPath(rect, std::min({radiusUm, rect.width() / 2, rect.height() / 2}));
        else
            HPDF_Page_Rectangle(m_page, x(rect.left()), y(rect.bottom()), HPDF_REAL(rect.width() / umPerPoint),
                                HPDF_REAL(rect.height() / umPerPoint));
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
        HPDF_Page_DrawImage(m_page, pdfImage, x(target.left()), y(target.bottom()),
                            HPDF_REAL(target.width() / umPerPoint), HPDF_REAL(target.height() / umPerPoint));
    }

private:
    HPDF_REAL x(double um) const { return HPDF_REAL(um / umPerPoint); }
    HPDF_REAL y(double um) const { return HPDF_REAL(m_heightPt - um / umPerPoint); }

    void leaveText()
    {
        if (m_inText) {
            HPDF_Page_EndText(m_page);
            m_inText = false;
        }
    }

    void useFill(const QColor &color)
    {
        if (color == m_fillColor)
            return;
        m_fillColor = color;
        HPDF_Page_SetRGBFill(m_page, HPDF_REAL(color.redF()), HPDF_REAL(color.greenF()), HPDF_REAL(color.blueF()));
    }

    void showText(double a, double b, double c, double d, double e, double f, const QString &text)
    {
        if (!m_face || text.isEmpty())
            return;
        HPDF_Font font = m_face->latin;
        const char *bytes = nullptr;
        if (toCp1252(text, m_bytes)) {
            bytes = m_bytes.constData();
        } else {
            font = unicodeFont(*m_face);
            m_bytes = text.toUtf8();
            bytes = m_bytes.constData();
        }
        if (!font)
            return;
        if (!m_inText) {
            HPDF_Page_BeginText(m_page);
            m_inText = true;
        }
        useFill(m_textColor);
        if (font != m_pageFont || m_sizePt != m_pageSize) {
            HPDF_Page_SetFontAndSize(m_page, font, HPDF_REAL(m_sizePt));
            m_pageFont = font;
            m_pageSize = m_sizePt;
        }
        HPDF_Page_SetTextMatrix(m_page, HPDF_REAL(a), HPDF_REAL(b), HPDF_REAL(c), HPDF_REAL(d), HPDF_REAL(e),
                                HPDF_REAL(f));
        HPDF_Page_ShowText(m_page, bytes);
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
        const double offset = m_underline->underlinePos();
        const double width = m_underline->horizontalAdvance(text);
        const double thickness = std::max(1.0, m_underline->lineWidth());
        drawLine(t.map(QPointF(0, offset)), t.map(QPointF(width, offset)), thickness);
    }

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

    Face &faceFor(const QFont &font)
    {
        const FontFile file = fontFileFor(font);
        const QByteArray key = file.path + '#' + QByteArray::number(file.index);
        auto it = m_faces.find(key);
        if (it != m_faces.end())
            return it.value();
        Face face;
        if (!file.path.isEmpty()) {
            face.name = file.path.endsWith(".ttc") || file.path.endsWith(".TTC")
                ? HPDF_LoadTTFontFromFile2(m_doc, file.path.constData(), HPDF_UINT(file.index), HPDF_TRUE)
                : HPDF_LoadTTFontFromFile(m_doc, file.path.constData(), HPDF_TRUE);
        }
        if (face.name)
            face.latin = HPDF_GetFont(m_doc, face.name, "CP1252");
        if (!face.latin)
            throw Error(QStringLiteral("A fonte \"%1\" não pode ser gravada em PDF.").arg(font.family()));
        return m_faces.insert(key, face).value();
    }

    HPDF_Font unicodeFont(Face &face)
    {
        if (!face.unicode) {
            if (!m_unicodeReady) {
                HPDF_UseUTFEncodings(m_doc);
                m_unicodeReady = true;
            }
            face.unicode = HPDF_GetFont(m_doc, face.name, "UTF-8");
        }
        return face.unicode;
    }

    // Each picture once per document, however many pages show it.
    HPDF_Image imageFor(const QImage &image)
    {
        auto it = m_images.find(image.cacheKey());
        if (it != m_images.end())
            return it.value();
        QImage rgb(image.size(), QImage::Format_RGB888);
        rgb.fill(Qt::white);   // transparent parts over paper
        {
            QPainter p(&rgb);
            p.drawImage(0, 0, image);
        }
        const int rowBytes = rgb.width() * 3;
        QByteArray packed(qsizetype(rowBytes) * rgb.height(), Qt::Uninitialized);
        for (int row = 0; row < rgb.height(); ++row)
            std::memcpy(packed.data() + qsizetype(row) * rowBytes, rgb.constScanLine(row), size_t(rowBytes));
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
    bool m_unicodeReady = false;
    QHash<QByteArray, Face> m_faces;
    QHash<qint64, HPDF_Image> m_images;

    QFont m_font;
    Face *m_face = nullptr;
    double m_sizePt = 0;
    std::unique_ptr<QFontMetricsF> m_underline;
    QColor m_textColor = Qt::black;
    QByteArray m_bytes;

    // What the page's content stream has set.
    HPDF_Font m_pageFont = nullptr;
    double m_pageSize = -1;
    QColor m_fillColor = Qt::black;
};

} // namespace

void writePdfPages(const PageDocument &document, QIODevice &device, const QString &target)
{
    const auto cannotWrite = [&target] {
        return Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(target));
    };
    Failure failure;
    Doc doc(HPDF_New(recordFailure, &failure));
    if (!doc)
        throw cannotWrite();
    // Text and fonts compressed; the content streams of text pages shrink about four times.
    HPDF_SetCompressionMode(doc.get(), HPDF_COMP_ALL);
    HPDF_SetInfoAttr(doc.get(), HPDF_INFO_CREATOR, "Kolta");
    const QByteArray title = document.title().toLatin1();
    if (!title.isEmpty())
        HPDF_SetInfoAttr(doc.get(), HPDF_INFO_TITLE, title.constData());
    {
        PdfCanvas canvas(doc.get());
        for (int i = 0; i < document.pageCount() && failure.error == HPDF_OK; ++i) {
            canvas.beginPage(document.pageSize(i));
            document.drawPage(i, canvas);
            canvas.endPage();
        }
    }
    if (failure.error == HPDF_OK)
        HPDF_SaveToStream(doc.get());
    if (failure.error != HPDF_OK)
        throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\" (erro %2/%3 da biblioteca PDF).")
                        .arg(target)
                        .arg(failure.error, 0, 16)
                        .arg(failure.detail));
    QByteArray bytes(qsizetype(HPDF_GetStreamSize(doc.get())), Qt::Uninitialized);
    HPDF_UINT32 size = HPDF_UINT32(bytes.size());
    HPDF_ReadFromStream(doc.get(), reinterpret_cast<HPDF_BYTE *>(bytes.data()), &size);
    bytes.truncate(qsizetype(size));
    if (bytes.isEmpty() || device.write(bytes) != bytes.size())
        throw cannotWrite();
}

} // namespace platform
