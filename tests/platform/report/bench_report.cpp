// bench_report: a 200-page banded report rendered to PDF by the engine (data, layout,
// pagination and the PDF device) against plain QPainter drawing of the same strings at
// the same places into a PDF, written the usual way; the PDF device alone on the
// finished pages; and the time until the first page of a preview is on screen. The
// sides run in interleaved rounds.
//
//   bench_report [--rounds N]     last line: "ratio: R pages/s: P" (engine over plain
//                                 painter, median of the rounds; engine pages a second)
//   bench_report --only SIDE [--rounds N]
//                                 runs one side alone (engine, plain, device, preview),
//                                 for a profiler
//   bench_report --pdf FILE       writes the device's PDF of the pages, to look at

#include "platform/page/FontFaces.h"
#include "platform/report/BandedReport.h"
#include "platform/page/DocumentOutput.h"
#include "platform/report/LayoutReader.h"
#include "platform/page/PageViewer.h"
#include "tests/support/BenchFigures.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <vector>

using namespace platform;
using testsupport::median;
using testsupport::millisecondsOf;

namespace {

constexpr int rowsPerPage = 50;
constexpr int pages = 200;

const char *layoutJson = R"({
  "title": "Bench", "paper": "A4", "source": "Dados",
  "margins": {"left": 10, "top": 10, "right": 10, "bottom": 10},
  "font": {"family": "Arial", "size": 8},
  "bands": [
    {"kind": "header", "name": "Cabecalho", "height": 15, "items": [
      {"type": "label", "caption": "Relação de movimento", "x": 100, "y": 2, "width": 90,
       "height": 6, "align": "right", "font": {"size": 14, "bold": true}},
      {"type": "system", "system": "date", "x": 0, "y": 3, "width": 30, "height": 4},
      {"type": "line", "x": 0, "y": 13, "width": 190, "height": 0}]},
    {"kind": "detail", "height": 5, "items": [
      {"type": "text", "field": "CODIGO", "x": 0, "y": 0, "width": 15, "height": 4, "align": "right", "format": "000"},
      {"type": "text", "field": "NOME", "x": 18, "y": 0, "width": 70, "height": 4},
      {"type": "text", "field": "DATA", "x": 90, "y": 0, "width": 20, "height": 4},
      {"type": "text", "field": "QUANTIDADE", "x": 112, "y": 0, "width": 25, "height": 4, "align": "right", "format": "#,0;-#,0"},
      {"type": "text", "field": "VALOR", "x": 140, "y": 0, "width": 50, "height": 4, "align": "right", "format": "#,0.00;-#,0.00"}]},
    {"kind": "footer", "height": 8, "items": [
      {"type": "line", "x": 0, "y": 0, "width": 190, "height": 0, "weight": 0.5},
      {"type": "label", "caption": "Sistema de teste", "x": 0, "y": 1, "width": 60, "height": 4},
      {"type": "system", "system": "page", "x": 170, "y": 1, "width": 20, "height": 4, "align": "right"}]}
  ]})";

std::unique_ptr<TableRowSource> makeRows()
{
    auto rows = std::make_unique<TableRowSource>(
        QStringList{"CODIGO", "NOME", "DATA", "QUANTIDADE", "VALOR"});
    // The detail band fills the body: (297 - 20 - 15 - 8) / 5 = 50 rows a page.
    for (int i = 0; i < rowsPerPage * pages; ++i)
        rows->addRow({i, QStringLiteral("Fornecedor de gado número %1").arg(i),
                      QDate(2026, 1, 1).addDays(i % 365), double(i % 97 - 40),
                      (i - 5000) * 123.456});
    return rows;
}

struct Fixture {
    std::unique_ptr<TableRowSource> rows = makeRows();
    BandedReport report{readLayout(layoutJson, "bench")};
    Fixture()
    {
        report.setDataSource("Dados", *rows);
        report.setPrintTime(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

// The engine from the data: layout, pagination and replay into a PDF.
int engineToPdf()
{
    const auto rendered = fixture().report.generate();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writePdf(*rendered, buffer);
    benchmark::DoNotOptimize(buffer.size());
    return rendered->pageCount();
}

// The PDF device alone, on pages generated once.
void pdfDevice(const RenderedReport &rendered)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writePdf(rendered, buffer);
    benchmark::DoNotOptimize(buffer.size());
}

// The same strings, fonts and lines drawn the usual way with no engine at all: a painter
// on a PDF writer in its own units, fonts sized in points.
void plainPainterToPdf(const RenderedReport &rendered)
{
    std::map<int, QFont> fonts;
    for (const RenderedPage &page : rendered.pages())
        for (const PlacedItem &item : page.items)
            if (item.kind == PlacedItem::Text && !fonts.count(item.font)) {
                const ReportFont &f = rendered.font(item.font);
                QFont font(resolvedFamily(f.family));
                font.setPointSizeF(f.size);
                font.setBold(f.bold);
                font.setItalic(f.italic);
                font.setUnderline(f.underline);
                fonts[item.font] = font;
            }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    const double perUm = writer.resolution() / umPerInch;
    QPainter painter(&writer);
    for (int p = 0; p < rendered.pageCount(); ++p) {
        if (p > 0)
            writer.newPage();
        for (const PlacedItem &item : rendered.page(p).items) {
            if (item.kind == PlacedItem::Text) {
                painter.setFont(fonts[item.font]);
                painter.drawText(item.origin * perUm, item.text);
            } else if (item.kind == PlacedItem::Line) {
                painter.setPen(QPen(Qt::black, rendered.shape(item).weight * umPerPoint * perUm));
                painter.drawLine(QPointF(item.box.topLeft()) * perUm,
                                 QPointF(item.box.left() + item.box.width(), item.box.top()) * perUm);
                painter.setPen(Qt::black);
            }
        }
    }
    painter.end();
    benchmark::DoNotOptimize(buffer.size());
}

// From the data to the first page drawn at the preview's page-width zoom.
void firstPreviewPage(PageViewer &viewer)
{
    viewer.setDocument(fixture().report.generate());
    benchmark::DoNotOptimize(viewer.renderedPage().width());
}


// Processor time of this process so far (the painter and the PDF device run on this
// thread alone).
double cpuMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    int rounds = 15;
    const char *only = nullptr;
    const char *pdfFile = nullptr;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--rounds") == 0)
            rounds = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--only") == 0)
            only = argv[i + 1];
        else if (std::strcmp(argv[i], "--pdf") == 0)
            pdfFile = argv[i + 1];
    const auto rendered = fixture().report.generate();
    const int pageCount = rendered->pageCount();
    if (pdfFile) {
        writePdf(*rendered, QString::fromLocal8Bit(pdfFile));
        return 0;
    }
    PageViewer viewer;
    viewer.resize(1280, 900);

    // Interleaved rounds in a rotating order: load that comes and goes on a shared
    // machine falls on every side alike, and each ratio is the median of the rounds'.
    struct Side {
        const char *name;
        const char *key;
        std::function<void()> work;
        std::vector<double> ms;
        std::vector<double> cpuMs;
    };
    std::vector<Side> sides{
        {"engine to PDF", "engine", [] { engineToPdf(); }, {}, {}},
        {"plain painter to PDF", "plain", [&] { plainPainterToPdf(*rendered); }, {}, {}},
        {"PDF device alone", "device", [&] { pdfDevice(*rendered); }, {}, {}},
        {"first preview page", "preview", [&] { firstPreviewPage(viewer); }, {}, {}},
    };
    if (only) {
        const auto side = std::find_if(sides.begin(), sides.end(),
                                       [&](const Side &s) { return std::strcmp(s.key, only) == 0; });
        if (side == sides.end()) {
            std::fprintf(stderr, "--only: engine, plain, device or preview\n");
            return 2;
        }
        side->work();
        std::vector<double> ms, cpuMs;
        for (int round = 0; round < rounds; ++round) {
            const double cpuBefore = cpuMilliseconds();
            ms.push_back(millisecondsOf(side->work));
            cpuMs.push_back(cpuMilliseconds() - cpuBefore);
        }
        std::printf("%s: %.1f ms median (CPU %.1f ms), %.0f pages/s\n", side->name, median(ms), median(cpuMs),
                    pageCount / (median(ms) / 1000));
        return 0;
    }
    for (Side &s : sides)   // warm fonts and caches
        s.work();
    for (int round = 0; round < rounds; ++round)
        for (size_t k = 0; k < sides.size(); ++k) {
            Side &s = sides[(k + size_t(round)) % sides.size()];
            const double cpuBefore = cpuMilliseconds();
            s.ms.push_back(millisecondsOf(s.work));
            s.cpuMs.push_back(cpuMilliseconds() - cpuBefore);
        }
    std::printf("%d pages, %d rounds:\n", pageCount, rounds);
    for (const Side &s : sides)
        std::printf("  %-22s %8.1f ms median, %8.1f ms best, CPU %8.1f ms median\n", s.name, median(s.ms),
                    *std::min_element(s.ms.begin(), s.ms.end()), median(s.cpuMs));
    std::vector<double> ratios;
    for (int i = 0; i < rounds; ++i)
        ratios.push_back(sides[0].ms[i] / sides[1].ms[i]);
    const double engineMs = median(sides[0].ms);
    std::printf("  engine/plain %.2f (rounds %.2f to %.2f); PDF device alone %.0f pages/s\n", median(ratios),
                *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()),
                pageCount / (median(sides[2].ms) / 1000));
    // On a loaded machine the wall clock mostly counts the wait for a core; the
    // processor time each side used tells the work apart from the wait.
    std::printf("  engine to PDF over the device alone (pages/s): %.2f wall, %.2f CPU\n",
                median(sides[2].ms) / engineMs, median(sides[2].cpuMs) / median(sides[0].cpuMs));
    std::printf("ratio: %.2f pages/s: %.0f\n", median(ratios), pageCount / (engineMs / 1000));
    return 0;
}
