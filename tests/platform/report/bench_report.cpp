// bench_report: a 200-page banded report rendered to PDF by the engine (data, layout,
// pagination and replay) against plain QPainter drawing of the same strings at the same
// places into the same kind of PDF, in the same run; and the time until the first page
// of a preview is on screen. Last line: "ratio: R pages/s: P".

#include "platform/report/BandedReport.h"
#include "platform/page/DocumentOutput.h"
#include "platform/report/LayoutReader.h"
#include "platform/page/PageViewer.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

using namespace platform;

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

void engineToPdf(benchmark::State &state)
{
    int pageCount = 0;
    for (auto _ : state) {
        const auto rendered = fixture().report.generate();
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        writePdf(*rendered, buffer);
        pageCount = rendered->pageCount();
        benchmark::DoNotOptimize(buffer.size());
    }
    state.counters["pages"] = pageCount;
}

// The strings, fonts and lines of the engine's pages, drawn with no engine at all.
void plainPainterToPdf(benchmark::State &state)
{
    const auto rendered = fixture().report.generate();
    std::map<int, QFont> fonts;
    for (const RenderedPage &page : rendered->pages())
        for (const PlacedItem &item : page.items)
            if (item.kind == PlacedItem::Text && !fonts.count(item.font))
                fonts[item.font] = qfontFor(rendered->font(item.font));
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        for (int p = 0; p < rendered->pageCount(); ++p) {
            if (p > 0)
                writer.newPage();
            painter.save();
            painter.scale(1200 / umPerInch, 1200 / umPerInch);
            for (const PlacedItem &item : rendered->page(p).items) {
                if (item.kind == PlacedItem::Text) {
                    painter.setFont(fonts[item.font]);
                    painter.drawText(item.origin, item.text);
                } else if (item.kind == PlacedItem::Line) {
                    painter.setPen(QPen(Qt::black, item.weight * umPerPoint));
                    painter.drawLine(item.box.topLeft(), item.box.topLeft() + QPoint(item.box.width(), 0));
                    painter.setPen(Qt::black);
                }
            }
            painter.restore();
        }
        painter.end();
        benchmark::DoNotOptimize(buffer.size());
    }
}

// From the data to the first page drawn at the preview's page-width zoom.
void firstPreviewPage(benchmark::State &state)
{
    PageViewer viewer;
    viewer.resize(1280, 900);
    for (auto _ : state) {
        viewer.setDocument(fixture().report.generate());
        benchmark::DoNotOptimize(viewer.renderedPage().width());
    }
}

BENCHMARK(engineToPdf)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();
BENCHMARK(plainPainterToPdf)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();
BENCHMARK(firstPreviewPage)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();

class Capture : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    std::map<std::string, double> cpuSeconds;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            seconds[run.benchmark_name()] = run.real_accumulated_time / double(run.iterations);
            cpuSeconds[run.benchmark_name()] = run.cpu_accumulated_time / double(run.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

double secondsOf(const std::map<std::string, double> &times, const std::string &prefix)
{
    for (const auto &[name, s] : times)
        if (name.rfind(prefix, 0) == 0)
            return s;
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Capture capture;
    benchmark::RunSpecifiedBenchmarks(&capture);
    benchmark::Shutdown();
    const double engine = secondsOf(capture.seconds, "engineToPdf");
    const double plain = secondsOf(capture.seconds, "plainPainterToPdf");
    const double first = secondsOf(capture.seconds, "firstPreviewPage");
    const int pageCount = fixture().report.generate()->pageCount();
    std::printf("pages: %d; wall clock: engine %.1f ms, plain %.1f ms, first preview page %.1f ms\n",
                pageCount, engine * 1000, plain * 1000, first * 1000);
    // On a shared machine the processor time shows the cost without the waiting.
    const double engineCpu = secondsOf(capture.cpuSeconds, "engineToPdf");
    const double plainCpu = secondsOf(capture.cpuSeconds, "plainPainterToPdf");
    std::printf("processor time: engine %.1f ms, plain %.1f ms, first preview page %.1f ms, "
                "ratio %.2f, pages/s %.0f\n",
                engineCpu * 1000, plainCpu * 1000,
                secondsOf(capture.cpuSeconds, "firstPreviewPage") * 1000,
                plainCpu > 0 ? engineCpu / plainCpu : 0, engineCpu > 0 ? pageCount / engineCpu : 0);
    std::printf("ratio: %.2f pages/s: %.0f\n", plain > 0 ? engine / plain : 0,
                engine > 0 ? pageCount / engine : 0);
    return 0;
}
