/*
 * Checks that the words of a written PDF lie where the painter's font metrics put them.
 * compareWords writes a document to a file and collects its words twice, once by drawing the pages
 * into a recording canvas and once by running pdftotext on the file. Both lists use micrometres
 * and pages counted from 0, so words can be paired by page and text and their boxes compared edge
 * by edge. A banded report and a character-grid job are compared this way, and a last test checks
 * the error for a path whose folder is absent.
 */
#include "platform/cellprint/CellDocument.h"
#include "platform/cellprint/CellPrint.h"
#include "platform/core/Errors.h"
#include "platform/page/DocumentOutput.h"
#include "platform/page/PageCanvas.h"
#include "platform/report/BandedReport.h"
#include "platform/report/LayoutReader.h"
#include "tests/support/Raised.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;

namespace {

// A word where it lands on the page: the box from its start to its end and from its
// font's ascent to its descent, in micrometres (turned text turns the box).
struct Word {
    QString text;
    QRectF box;
    int page = 0;
};

// Records what a page draws and turns every text into its words, measured with the
// font that draws them: the painter's model of where each word goes.
class WordModel : public PageCanvas {
public:
    // Set by modelOf before each page is drawn, since the drawing calls carry no page number.
    int page = 0;
    std::vector<Word> words;

    void setFont(const QFont &font) override
    {
        // Must be called before the first drawText, which uses m_metrics without a check. The
        // metrics belong to one font, so they are rebuilt with each change.
        m_font = font;
        m_metrics = std::make_unique<QFontMetricsF>(font);
    }
    void setTextColor(const QColor &) override {}
    void drawText(const QPointF &origin, const QString &text) override
    {
        // A plain origin is just a shift, so both overloads measure words in the same code.
        drawText(QTransform::fromTranslate(origin.x(), origin.y()), text);
    }
    void drawText(const QTransform &toPage, const QString &text) override
    {
        // Words are runs without white space, the unit in which pdftotext reports text.
        static const QRegularExpression word(QStringLiteral("\\S+"));
        for (auto it = word.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            // The start is the width of everything before the word, spaces included: in "fim da
            // página" the word "da" starts after the width of "fim ".
            const double start = m_metrics->horizontalAdvance(text.left(m.capturedStart()));
            const double end = start + m_metrics->horizontalAdvance(m.captured());
            // The text's origin lies on the baseline with y growing downwards, so the top edge is
            // minus the ascent and the bottom edge plus the descent.
            const QRectF box(QPointF(start, -m_metrics->ascent()), QPointF(end, m_metrics->descent()));
            // mapRect returns the upright rectangle around the turned box; at 90 degrees, width
            // and height change places.
            words.push_back({m.captured(), toPage.mapRect(box), page});
        }
    }
    void drawLine(const QPointF &, const QPointF &, double) override {}
    void drawRect(const QRectF &, double, const QColor &, double) override {}
    void drawImage(const QRectF &, const QImage &) override {}

private:
    QFont m_font;
    std::unique_ptr<QFontMetricsF> m_metrics;
};

std::vector<Word> modelOf(const PageDocument &document)
{
    WordModel model;
    // The model's own page field is the loop counter, so each recorded word is stamped with the
    // page being drawn.
    for (model.page = 0; model.page < document.pageCount(); ++model.page)
        document.drawPage(model.page, model);
    return model.words;
}

// The words of a PDF as a reader finds them (pdftotext -bbox), in micrometres.
struct ReadWord {
    QString text;
    QRectF box;
    int page;
};

std::vector<ReadWord> wordsReadBack(const QString &pdfFile)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // A missing tool aborts the whole run, so the comparison cannot be passed over unnoticed.
    if (tool.isEmpty())
        qFatal("pdftotext (poppler-utils) is needed to read the PDF back");
    QProcess run;
    // The last "-" sends the result to standard output, where it is read below.
    run.start(tool, {QStringLiteral("-bbox"), pdfFile, QStringLiteral("-")});
    // Waits at most a minute. waitForFinished also returns false if the program could not be
    // started.
    if (!run.waitForFinished(60000) || run.exitCode() != 0)
        qFatal("pdftotext failed on %s", qPrintable(pdfFile));
    const QString html = QString::fromUtf8(run.readAllStandardOutput());
    // One pattern matches either a page tag or a word, so the matches come in file order and a
    // word belongs to the last page tag before it. For a page tag the five groups are empty.
    static const QRegularExpression page(QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                                                        "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<ReadWord> out;
    // The first page tag raises this to 0, which matches the model's numbering.
    int pageNo = -1;
    for (auto it = page.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(u"<page")) {
            ++pageNo;
            continue;
        }
        QString text = m.captured(5);
        text.replace(u"&amp;"_qs, u"&"_qs).replace(u"&lt;"_qs, u"<"_qs).replace(u"&gt;"_qs, u">"_qs)
            .replace(u"&quot;"_qs, u"\""_qs).replace(u"&apos;"_qs, u"'"_qs);
        // pdftotext measures in points from the top left corner; one point is 25400 / 72, about
        // 352.8 µm.
        out.push_back({text,
                       QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) * umPerPoint,
                              QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()) * umPerPoint),
                       pageNo});
    }
    return out;
}

constexpr double toleranceUm = 100;   // 0.1 mm

// Every word of the model is found once in the PDF, with the same text, each edge of its
// box within the tolerance; and the PDF holds no other word.
void compareWords(const PageDocument &document)
{
    // The checks below return from this function only, not from the test that called it, so a
    // caller should do nothing after it that relies on success.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("palavras.pdf"));
    writePdf(document, file);
    const std::vector<Word> expected = modelOf(document);
    std::vector<ReadWord> found = wordsReadBack(file);
    // Two empty lists would agree with each other, so a document that draws no text must fail
    // here.
    QVERIFY(!expected.empty());
    // With equal counts and each PDF word used at most once, pairing all expected words also
    // proves that the PDF has no extra one.
    QCOMPARE(found.size(), expected.size());
    // Words repeat, such as "Fornecedor" on each detail row, so a PDF word already paired must not
    // serve a second time.
    std::vector<bool> used(found.size(), false);
    for (const Word &w : expected) {
        double best = 1e12;
        size_t bestIndex = found.size();
        for (size_t i = 0; i < found.size(); ++i) {
            const ReadWord &r = found[i];
            if (used[i] || r.page != w.page || r.text != w.text)
                continue;
            // The distance is that of the worst edge: 20 µm off at the left and 60 µm at the right
            // counts as 60.
            const double off = std::max({std::abs(r.box.left() - w.box.left()),
                                         std::abs(r.box.right() - w.box.right()),
                                         std::abs(r.box.top() - w.box.top()),
                                         std::abs(r.box.bottom() - w.box.bottom())});
            // Among equal words on the page the nearest one is taken, so a repeated word is
            // compared with its own row and not with another.
            if (off < best) {
                best = off;
                bestIndex = i;
            }
        }
        // An index still at the list's size means that no unused word had this text on this page;
        // one that is merely misplaced fails the next check instead.
        QVERIFY2(bestIndex < found.size(),
                 qPrintable(QStringLiteral("\"%1\" on page %2 is not in the PDF").arg(w.text).arg(w.page + 1)));
        QVERIFY2(best <= toleranceUm, qPrintable(QStringLiteral("\"%1\" on page %2 is %3 µm off (x %4 µm)")
                                                     .arg(w.text).arg(w.page + 1).arg(best, 0, 'f', 1)
                                                     .arg(w.box.left(), 0, 'f', 0)));
        used[bestIndex] = true;
    }
}

// The delimiter "json" is needed because the text itself holds a bracket followed by a quote, as
// in "(R$)", which would end a plain raw string. The labels mix faces, sizes, alignments,
// underline, Greek letters and a 90 degree turn.
const char *const layoutJson = R"json({
  "title": "Palavras", "paper": "A4", "source": "Linhas",
  "margins": {"left": 12, "top": 10, "right": 10, "bottom": 10},
  "font": {"family": "Arial", "size": 8},
  "bands": [
    {"kind": "header", "height": 30, "items": [
      {"type": "label", "caption": "Relação de Movimentação — Março", "x": 60, "y": 2, "width": 128,
       "height": 7, "align": "right", "font": {"size": 14, "bold": true}},
      {"type": "label", "caption": "Demonstrativo do crédito de ICMS (R$)", "x": 0, "y": 12, "width": 120,
       "height": 5, "align": "center", "font": {"family": "Times New Roman", "size": 11, "italic": true}},
      {"type": "label", "caption": "Sublinhado à direita", "x": 130, "y": 12, "width": 58, "height": 5,
       "font": {"size": 9, "underline": true}},
      {"type": "label", "caption": "Código fixo 0123", "x": 0, "y": 20, "width": 60, "height": 5,
       "font": {"family": "Courier New", "size": 10}},
      {"type": "label", "caption": "Variação Δ ≥ 5% em Ω", "x": 70, "y": 20, "width": 60, "height": 5},
      {"type": "label", "caption": "Vertical à esquerda", "x": 180, "y": 18, "width": 5, "height": 12,
       "rotation": 90, "font": {"size": 6}}]},
    {"kind": "detail", "height": 5, "items": [
      {"type": "text", "field": "NOME", "x": 0, "y": 0, "width": 90, "height": 4},
      {"type": "text", "field": "VALOR", "x": 120, "y": 0, "width": 40, "height": 4, "align": "right",
       "format": "#,0.00;(#,0.00)"}]},
    {"kind": "footer", "height": 8, "items": [
      {"type": "system", "system": "page", "x": 150, "y": 1, "width": 38, "height": 4, "align": "right"}]}
  ]})json";

} // namespace

// The first two tests need pdftotext installed; the third only tries to write.
class tst_PdfDevice : public QObject {
    Q_OBJECT

private slots:
    void bandedReportWordsWhereThePainterPutsThem();
    void characterJobWordsWhereThePainterPutsThem();
    void unwritableFileIsAnError();
};

void tst_PdfDevice::bandedReportWordsWhereThePainterPutsThem()
{
    // VALOR runs through both signs, (i - 30) * 1234.567: row 29 gives -1234.567 and uses the
    // bracketed half of the format, row 31 the plain one.
    TableRowSource rows(QStringList{"NOME", "VALOR"});
    // Two pages: faces, accents and numbers of the kind the printouts carry.
    for (int i = 0; i < 60; ++i)
        rows.addRow({QStringLiteral("Fornecedor nº %1 — São João, Ávila & Irmãos").arg(i), (i - 30) * 1234.567});
    BandedReport report(readLayout(layoutJson, "palavras"));
    // The name must be the one the layout gives as its "source".
    report.setDataSource("Linhas", rows);
    const auto document = report.generate();
    // A4 leaves 297 - 20 - 30 - 8 = 239 mm for details of 5 mm, so 47 rows fit and the other 13 go
    // to page two.
    QCOMPARE(document->pageCount(), 2);
    compareWords(*document);
}

void tst_PdfDevice::characterJobWordsWhereThePainterPutsThem()
{
    // Both pitches, right-aligned numbers, and a grid shrunk to fit the paper.
    CellPrint job;
    job.setPreviewOnClose(false);
    job.setRowsPerPage(50);
    job.setColumnsPerRow(215);
    job.setDefaultPitch(CellPitch::Cpi17);
    job.setPaper(QPageSize(QPageSize::Legal), QPageLayout::Landscape);
    job.Abrir();
    job.Imp(3, 9, "BOLETIM DE ABATE 2026");
    job.ImpF(5, 20, "Fazenda Boa Esperança", CellStyleFlag::Bold);
    // The two numbers share column 208 but differ in pitch, so right alignment is checked for both
    // character widths.
    job.ImpD(37, 208, "1.234,56", CellStyleFlag::Comp17);
    job.ImpD(38, 208, "(99,00)", CellStyleFlag::Normal);
    // The second page makes the comparison depend on page numbers as well as on positions.
    job.Novapagina();
    job.Imp(1, 1, "fim da página");
    job.Fechar();
    // The document is read after Fechar has ended the job.
    compareWords(*job.document());
}

void tst_PdfDevice::unwritableFileIsAnError()
{
    TableRowSource rows(QStringList{"NOME", "VALOR"});
    BandedReport report(readLayout(layoutJson, "palavras"));
    report.setDataSource("Linhas", rows);
    const auto document = report.generate();
    QTemporaryDir dir;
    // The temporary folder exists, but "falta" inside it is never created, so the file cannot be
    // opened.
    const QString file = dir.filePath(QStringLiteral("falta/arquivo.pdf"));
    const auto e = testsupport::raised<Error>([&] { writePdf(*document, file); });
    // Checked first because the message is read through e, which is empty when nothing was thrown.
    QVERIFY(e);
    // The message must name the full path and end with the reason, so that a user can see which
    // folder is absent.
    QVERIFY2(e->message().contains(file), qPrintable(e->message()));
    QVERIFY2(e->message().endsWith(QStringLiteral(": a pasta não existe.")), qPrintable(e->message()));
}

QTEST_MAIN(tst_PdfDevice)
#include "tst_pdfdevice.moc"
