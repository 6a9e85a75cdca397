/*
 * Checks a banded report engine end to end, from a layout to placed items, PDF and print output. A
 * test takes a layout (the shared sample, inline JSON or one built in code), attaches row sources
 * and hooks by name, and calls generate(). It then compares the text, font and position of the
 * items on the returned pages. Positions are in micrometres from the paper's corner, so A4
 * portrait is 210000 by 297000 and the layout's millimetres appear times 1000. Sources and hooks
 * have to be in place before generate() runs. The last tests call the text measuring and wrapping
 * functions directly, without a report.
 */
#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/report/BandedReport.h"
#include "platform/report/LayoutReader.h"
#include "platform/ui/DialogPoint.h"
#include "tests/support/Raised.h"
#include "tests/support/TestDatabase.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>

using namespace platform;

namespace {

// Six rows: the sub-report's area holds four, so two go to a second page.
std::unique_ptr<TableRowSource> sampleRows()
{
    // The column names are the field names the sample layout's items look up, so renaming one here
    // breaks the tests that use the sample.
    auto rows = std::make_unique<TableRowSource>(QStringList{"DESCRICAO", "VALOR", "TOTAL"});
    // The order matters, because rowsFormattedWithNegativeValues_data addresses these by index:
    // plain, negative, a half cent that rounds up, a small negative that rounds to zero, and a
    // value whose rounding carries into a new thousands group.
    const double values[] = {1234.5, -1234.5, 0.005, -0.004, 999999.999, 10};
    int i = 1;
    for (double v : values)
        rows->addRow({QStringLiteral("Linha %1").arg(i++), v, -1245.0});
    return rows;
}

// Returns null both when nothing was found and when there are several, so QVERIFY(only(...))
// asserts exactly one match. The pointer refers to an item in the generated pages and is good only
// while they live.
const PlacedItem *only(const std::vector<const PlacedItem *> &items)
{
    return items.size() == 1 ? items.front() : nullptr;
}

} // namespace

// QtTest runs the private slots in the order they are declared and calls a slot ending in _data
// first to fill the table of the test it is named after. sample() is not a slot, so it isn't run
// as a test.
class tst_Report : public QObject {
    Q_OBJECT

private slots:
    void sampleLayoutPlacesEveryKindOfItem();
    void subReportOverflowGoesOnWithTheBandRepeated();
    void memoWrapsAndPushesItemsBelow();
    void rowsFormattedWithNegativeValues_data();
    void rowsFormattedWithNegativeValues();
    void hooksRunByBandNameOnEveryPrint();
    void layoutBuiltInCodeTurnsLandscape();
    void hookChangingFieldFormatAndFontReachesRepeatedValues();
    void detailRunsOverTheRowsOfARealQuery();
    void faultsNameWhatIsWrong_data();
    void faultsNameWhatIsWrong();
    void pdfEmbedsTheMetricCompatibleFont();
    void printAsksForThePrinterThroughTheDialogPoint();
    void memoInASubReportRowGrowsTheRow();
    void memoTallerThanAPageGoesOnOnTheNext();
    void emptySourcePrintsHeaderAndFooterOnly();
    void turnedTextStaysInItsBox();
    void numberWidthsAgreeWithShapedText_data();
    void numberWidthsAgreeWithShapedText();
    void longWordIsCutIntoTheWidestPieces();
    void longWordCostGrowsWithItsLength();

private:
    // The source comes in by reference, and the tests keep it in a local declared before the
    // report, so it outlives the report.
    BandedReport sample(TableRowSource &rows)
    {
        // The ":/" prefix makes this a Qt resource path, so the layout has to be compiled into the
        // test binary and doesn't depend on the working directory.
        BandedReport report = BandedReport::fromFile(":/test/sample_layout.json");
        report.setDataSource("Linhas", rows);
        // A fixed print time keeps the printed date predictable: the sample must show 15/12/2026
        // whatever day the test runs.
        report.setPrintTime(QDateTime(QDate(2026, 12, 15), QTime(9, 30)));
        return report;
    }
};

void tst_Report::sampleLayoutPlacesEveryKindOfItem()
{
    auto rows = sampleRows();
    BandedReport report = sample(*rows);
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    report.item("Logo").image = logo;
    // The hook changes items just before the band named Abertura prints. The balance and the check
    // mark asserted below come from here, not from the layout file.
    report.setBeforePrint("Abertura", [](BandedReport &r) {
        r.variable("Saldo").value = -1234.5;
        r.checkBox("Marca").checked = true;
    });
    const auto pages = report.generate();
    // Six rows at four to an area need two pages, which the footer checks at the end rely on.
    QCOMPARE(pages->pageCount(), 2);
    QCOMPARE(pages->pageSize(0), QSize(210000, 297000));

    // Right-aligned bold title: its text ends at the right edge of its box.
    const PlacedItem *title = only(pages->findText("Relação de Teste", 0));
    QVERIFY(title);
    QCOMPARE(title->box.topLeft(), QPoint(110000, 12000));
    QVERIFY(pages->font(title->font).bold);
    // Widths are fractional, so the sum is rounded to whole micrometres before it is compared.
    // 200000 is the 210000 page width less the 10 mm right margin.
    QCOMPARE(qRound(title->origin.x() + TextMetrics::width(pages->font(title->font), title->text)),
             200000);

    const PlacedItem *rule = only(pages->itemsNamed("Regua", 0));
    QVERIFY(rule && rule->kind == PlacedItem::Line);
    // A horizontal line has a box of zero height; its thickness is the shape's weight. The 190000
    // width is the page less 10 mm on both sides.
    QCOMPARE(rule->box, QRect(10000, 28000, 190000, 0));
    QCOMPARE(pages->shape(*rule).weight, 0.75);

    const PlacedItem *image = only(pages->itemsNamed("Logo", 0));
    QVERIFY(image && image->kind == PlacedItem::Image && !pages->shape(*image).image.isNull());

    // The -1234.5 set by the hook comes out in parentheses, as this item's format asks, while the
    // VALOR column shows a negative with a minus sign.
    QVERIFY(only(pages->findText("(1.234,50)", 0)));
    const PlacedItem *mark = only(pages->itemsNamed("Marca"));
    QVERIFY(mark && mark->kind == PlacedItem::CheckBox && pages->shape(*mark).checked);
    // 6350 is 6.35 mm, a quarter of an inch.
    QCOMPARE(mark->box.size(), QSize(6350, 6350));
    QVERIFY(only(pages->findText("15/12/2026", 0)));

    const PlacedItem *frame = pages->itemsNamed("Moldura", 0).at(0);
    QCOMPARE(frame->kind, PlacedItem::Box);
    QCOMPARE(pages->shape(*frame).radius, 2000);
    const PlacedItem *shade = pages->itemsNamed("Sombra", 0).at(0);
    QCOMPARE(pages->shape(*shade).fill, QColor("#d9d9d9"));
    QCOMPARE(pages->shape(*shade).weight, 0.0);

    // The summary follows the detail on the last page, the footer closes every page.
    QVERIFY(only(pages->findText("Fim", 1)));
    QVERIFY(pages->findText("Fim", 0).empty());
    // The footer hangs from the bottom of the page, not from the last band: 297000 less the 10 mm
    // margin less 8 mm of footer, plus 1 mm inside it, gives 280000 on both pages, however much
    // detail came before.
    for (int p = 0; p < 2; ++p) {
        const PlacedItem *number = only(pages->itemsNamed("Pagina", p));
        QCOMPARE(number->text, QString::number(p + 1));
        QCOMPARE(number->box.y(), 297000 - 10000 - 8000 + 1000);
        // The page total already has to read 2 on the first page, although it is known only once
        // the last page has been laid out.
        QCOMPARE(only(pages->itemsNamed("Paginas", p))->text, QStringLiteral("2"));
    }
}

void tst_Report::subReportOverflowGoesOnWithTheBandRepeated()
{
    auto rows = sampleRows();
    BandedReport report = sample(*rows);
    // No hooks are set here, so the page break depends only on the layout and the six rows.
    const auto pages = report.generate();
    QCOMPARE(pages->pageCount(), 2);

    const auto first = pages->itemsNamed("Descricao", 0);
    const auto second = pages->itemsNamed("Descricao", 1);
    QCOMPARE(first.size(), size_t(4));
    QCOMPARE(second.size(), size_t(2));
    QCOMPARE(first.at(0)->text, QStringLiteral("Linha 1"));
    QCOMPARE(second.at(0)->text, QStringLiteral("Linha 5"));
    // Rows 5 and 6 take the first places of the area on the repeated band.
    QCOMPARE(second.at(0)->box.x(), first.at(0)->box.x());
    // The frame sits at the very top of the detail band, so its y is used as the band's top. Rows
    // start 2 mm below it and are 5 mm apart, hence the offsets 2000 and 7000.
    const int bandTopPage2 = pages->itemsNamed("Moldura", 1).at(0)->box.y();
    QCOMPARE(second.at(0)->box.y(), bandTopPage2 + 2000);
    QCOMPARE(second.at(1)->box.y(), bandTopPage2 + 7000);
    // Page 2 starts with the page header, then the band (the title printed once).
    QCOMPARE(bandTopPage2, 10000 + 20000);
    QVERIFY(pages->itemsNamed("Texto", 1).empty());
    // The total after the list reads its source's last row, on both pages.
    QCOMPARE(pages->findText("(1.245,00)").size(), size_t(2));
}

void tst_Report::memoWrapsAndPushesItemsBelow()
{
    auto rows = sampleRows();
    BandedReport report = sample(*rows);
    const auto pages = report.generate();
    // A wrapped memo places one item per line under the memo's own name, from top to bottom.
    const auto lines = pages->itemsNamed("Texto", 0);
    QVERIFY2(lines.size() >= 3, "the memo wraps over several lines");
    QStringList words;
    // Three rules hold for the lines: none is wider than the memo's 60 mm, each starts exactly
    // where the one above ends, and splitting them at spaces gives back the caption's words in
    // order.
    for (size_t i = 0; i < lines.size(); ++i) {
        const PlacedItem *line = lines[i];
        QVERIFY(TextMetrics::width(pages->font(line->font), line->text) <= 60000);
        if (i > 0)
            QCOMPARE(line->box.y(), lines[i - 1]->box.y() + lines[i - 1]->box.height());
        words += line->text.split(u' ');
    }
    QCOMPARE(words.join(u' '), report.label("Texto").caption);

    const int lineHeight = lines.front()->box.height();
    // Growth is the height beyond the 4 mm the layout gives the memo. With, say, three lines of
    // 3500 it would be 10500 - 4000 = 6500, and whatever lies below moves down by that much.
    const int growth = int(lines.size()) * lineHeight - 4000;
    const PlacedItem *below = only(pages->itemsNamed("Abaixo", 0));
    // The title band starts below the 10 mm margin and the 20 mm page header. The item below the
    // memo is declared 6 mm into that band, and the band is 30 mm high before it grows.
    const int titleTop = 10000 + 20000;
    QCOMPARE(below->box.y(), titleTop + 6000 + growth);
    // The detail band starts after the grown title band.
    QCOMPARE(pages->itemsNamed("Moldura", 0).at(0)->box.y(), titleTop + 30000 + growth);
}

// The row column is an index into the values of sampleRows(). Rounding has to come before the
// choice of sign: -0.004 rounds to zero and must print without a minus. 999999.999 must gain both
// a digit and a separator.
void tst_Report::rowsFormattedWithNegativeValues_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::newRow("positive") << 0 << "1.234,50";
    QTest::newRow("negative") << 1 << "-1.234,50";
    QTest::newRow("half cent") << 2 << "0,01";
    QTest::newRow("negative rounding to zero") << 3 << "0,00";
    QTest::newRow("carry") << 4 << "1.000.000,00";
}

void tst_Report::rowsFormattedWithNegativeValues()
{
    QFETCH(int, row);
    QFETCH(QString, text);
    auto rows = sampleRows();
    BandedReport report = sample(*rows);
    const auto pages = report.generate();
    const auto values = pages->itemsNamed("Valor", 0);
    QCOMPARE(values.size(), size_t(4));
    // Joins the four values of the first page and the two of the second into one list, so that a
    // row index such as 4 finds its item although it was printed after the page break.
    const auto all = [&] {
        auto v = values;
        for (const PlacedItem *p : pages->itemsNamed("Valor", 1))
            v.push_back(p);
        return v;
    }();
    QCOMPARE(all.at(row)->text, text);
    // Right-aligned in the 40 mm box that starts 100 mm into the row.
    const PlacedItem *item = all.at(row);
    // Page margin, offset of the sub-report area and offset within the row add up to 115000, so
    // the text has to end at 155000.
    QCOMPARE(item->box.x(), 10000 + 5000 + 100000);
    QCOMPARE(qRound(item->origin.x() + TextMetrics::width(pages->font(item->font), item->text)),
             item->box.x() + 40000);
}

void tst_Report::hooksRunByBandNameOnEveryPrint()
{
    auto rows = sampleRows();
    BandedReport report = sample(*rows);
    int headers = 0;
    // The counter lives outside the report and goes into the caption, which shows at which call a
    // page was printed. The page header runs once per page, so a two-page run adds 2.
    report.setBeforePrint("CABECALHO", [&](BandedReport &r) {
        ++headers;
        r.label("Titulo").caption = QStringLiteral("Página %1").arg(headers);
    });
    int reportStarts = 0;
    // The report's own hook runs once per generate(), before anything is counted by page.
    report.setReportBeforePrint([&](BandedReport &) { ++reportStarts; });
    const auto pages = report.generate();
    QCOMPARE(headers, 2);
    QCOMPARE(reportStarts, 1);
    QVERIFY(only(pages->findText("Página 1", 0)));
    QVERIFY(only(pages->findText("Página 2", 1)));
    // Generating again runs the data again; the pages already made stay as they were.
    const auto again = report.generate();
    // The counter goes on from 2 to 4 because nothing resets it, so the second run starts with
    // "Página 3". The first result still says "Página 1": it holds its own text and doesn't read
    // the label again.
    QCOMPARE(headers, 4);
    QVERIFY(only(pages->findText("Página 1", 0)));
    QVERIFY(only(again->findText("Página 3", 0)));
}

void tst_Report::layoutBuiltInCodeTurnsLandscape()
{
    ReportLayout layout;
    layout.title = QStringLiteral("Listagem");
    Section &section = layout.sections.emplace_back();
    section.source = QStringLiteral("Grade");
    Band &columns = section.ensureBand(BandKind::ColumnHeader, mm(5));
    Band &detail = section.ensureBand(BandKind::Detail, mm(4.5));
    // Each caption is placed from the right edge of those already added, so the rectangle has to
    // be computed before add(). The columns start at 0, 92.6 and 185.2 mm, and the last one ends
    // at 275.2 mm.
    for (int c = 0; c < 3; ++c) {
        ReportItem caption;
        caption.kind = ItemKind::Label;
        caption.caption = QStringLiteral("Coluna %1").arg(c);
        caption.font.bold = true;
        caption.rect = QRect(columns.rightmostEdge() + (c ? mm(2.6) : 0), 0, mm(90), mm(4));
        columns.add(caption);
        ReportItem data;
        data.kind = ItemKind::DataText;
        data.name = QStringLiteral("C%1").arg(c);
        data.field = QStringLiteral("F%1").arg(c);
        data.rect = caption.rect;
        detail.add(data);
    }
    // Three 90 mm columns do not fit across A4 portrait: the page turns.
    QVERIFY(detail.rightmostEdge() > layout.printableWidth());
    layout.setLandscape(true);
    // Landscape leaves 297 - 20 = 277 mm between the margins, just enough for 275.2 mm; portrait
    // leaves only 190 mm.
    QVERIFY(detail.rightmostEdge() <= layout.printableWidth());

    TableRowSource grid({"F0", "F1", "F2"});
    for (int r = 0; r < 50; ++r)
        grid.addRow({r, QStringLiteral("texto %1").arg(r), QDate(2026, 1, 1).addDays(r)});
    BandedReport report(std::move(layout));
    // The section asks for "Grade" and the source is registered as "grade": names match without
    // regard to case.
    report.setDataSource("grade", grid);
    const auto pages = report.generate();
    QCOMPARE(pages->pageSize(0), QSize(297000, 210000));
    // 190 mm of body minus the column header per page, 4.5 mm per row.
    const int perPage = (210000 - 20000 - 5000) / 4500;
    // Rounds up: 185000 / 4500 gives 41 whole rows per page, and (50 + 40) / 41 gives 2 pages. The
    // second page therefore starts with row index 41, whose date is 1 January plus 41 days.
    QCOMPARE(pages->pageCount(), (50 + perPage - 1) / perPage);
    QCOMPARE(pages->findText("Coluna 0").size(), size_t(pages->pageCount()));
    QCOMPARE(pages->itemsNamed("C2", 1).front()->text, format::dateToStr(QDate(2026, 1, 1).addDays(perPage)));
}

void tst_Report::hookChangingFieldFormatAndFontReachesRepeatedValues()
{
    ReportLayout layout;
    layout.title = QStringLiteral("Repetidos");
    Section &section = layout.sections.emplace_back();
    section.source = QStringLiteral("Linhas");
    Band &detail = section.ensureBand(BandKind::Detail, mm(5));
    detail.name = QStringLiteral("Detalhe");
    // The item takes its name from its field, so the hook can reach it by that name even after it
    // points the item at another field.
    for (const char *field : {"QTD", "DIA"}) {
        ReportItem data;
        data.kind = ItemKind::DataText;
        data.name = data.field = QString::fromLatin1(field);
        data.align = HAlign::Right;
        data.rect = QRect(detail.rightmostEdge(), 0, mm(40), mm(4));
        detail.add(data);
    }
    // Few values, each printed many times, under a field, a format and a font that
    // change every third row.
    TableRowSource rows({"QTD", "DIA", "OUTRA"});
    // QTD cycles through four values and DIA through three, so the same values return again and
    // again under different settings. Text or widths remembered by value alone would show up as a
    // wrong text, font or alignment.
    for (int r = 0; r < 60; ++r)
        rows.addRow({double(r % 4) * 1000.5 - 1500, QDate(2026, 1, 1).addDays(r % 3), double(r)});
    BandedReport report(std::move(layout));
    report.setDataSource("Linhas", rows);
    int printed = 0;
    report.setBeforePrint("Detalhe", [&](BandedReport &r) {
        // The post-increment makes the number of the current print equal to the row index, so rows
        // 2, 5, 8 and so on get the other settings. The check loop below repeats the same
        // condition on r.
        const bool other = printed++ % 3 == 2;
        // Both cases assign the field, the formats and the font, so no row depends on what the
        // hook left behind for the row before.
        r.item("QTD").field = other ? QStringLiteral("OUTRA") : QStringLiteral("QTD");
        r.item("QTD").displayFormat = other ? QStringLiteral("0.0") : QStringLiteral("#,0.00;(#,0.00)");
        // An empty format stands for the default date form, the one format::dateToStr gives.
        r.item("DIA").displayFormat = other ? QStringLiteral("dd/mm") : QString();
        r.item("QTD").font.bold = other;
    });
    const auto pages = report.generate();
    const auto quantities = pages->itemsNamed("QTD");
    const auto days = pages->itemsNamed("DIA");
    QCOMPARE(quantities.size(), size_t(60));
    QCOMPARE(days.size(), size_t(60));
    for (int r = 0; r < 60; ++r) {
        const bool other = r % 3 == 2;
        const double quantity = other ? double(r) : double(r % 4) * 1000.5 - 1500;
        const QDate day = QDate(2026, 1, 1).addDays(r % 3);
        // Row 0 prints -1500 through the two-part format, with parentheses for the negative. Row 2
        // prints its own index through OUTRA and "0.0".
        QCOMPARE(quantities[r]->text,
                 format::formatFloat(other ? QStringLiteral("0.0") : QStringLiteral("#,0.00;(#,0.00)"), quantity));
        QCOMPARE(days[r]->text, other ? format::formatDate(QStringLiteral("dd/mm"), day) : format::dateToStr(day));
        // The right edge checked next adds 1 because QRect::right() returns left + width - 1.
        QCOMPARE(pages->font(quantities[r]->font).bold, other);
        // Right-aligned in the font it is drawn in.
        QCOMPARE(qRound(quantities[r]->origin.x()
                        + TextMetrics::width(pages->font(quantities[r]->font), quantities[r]->text)),
                 quantities[r]->box.right() + 1);
    }
}

void tst_Report::detailRunsOverTheRowsOfARealQuery()
{
    testsupport::TestDatabase db("report");
    auto conn = db.connect();
    Database database;
    // The connection stays owned by conn, and the Database only borrows the handle. dropHandle()
    // at the end gives it back before conn closes it.
    database.adoptHandle(conn.get());
    Query query;
    query.setDatabase(&database);
    // Ordering by valor puts 'um' (-1.5) ahead of 'dois' (2345.678), which fixes the row positions
    // asserted below.
    query.sql().setLines({"select descricao, valor",
                          "  from (values ('um', -1.5::float8), ('dois', 2345.678::float8)) t(descricao, valor)",
                          " order by valor"});
    query.open();

    ReportLayout layout = readLayout(R"({"title": "Q", "source": "Dados", "bands": [
        {"kind": "detail", "height": 5, "items": [
          {"type": "text", "name": "D", "field": "DESCRICAO", "x": 0, "y": 0, "width": 30, "height": 4},
          {"type": "text", "name": "V", "field": "VALOR", "x": 30, "y": 0, "width": 30, "height": 4,
           "format": "#,0.00;-#,0.00", "align": "right"}]},
        {"kind": "summary", "height": 5, "items": [
          {"type": "text", "name": "Ultimo", "field": "descricao", "x": 0, "y": 0, "width": 30, "height": 4}]}]})");
    BandedReport report(std::move(layout));
    // The layout writes the source as Dados and its fields in both cases, while the query's
    // columns are lower case; both have to match regardless.
    report.setDataSource("dados", query);
    const auto pages = report.generate();
    QCOMPARE(pages->itemsNamed("V").at(0)->text, QStringLiteral("-1,50"));
    QCOMPARE(pages->itemsNamed("V").at(1)->text, QStringLiteral("2.345,68"));
    QCOMPARE(pages->itemsNamed("D").at(1)->box.y(), pages->itemsNamed("D").at(0)->box.y() + 5000);
    // The summary prints after the detail has run through the query, so its field shows the last
    // row.
    QCOMPARE(pages->itemsNamed("Ultimo").at(0)->text, QStringLiteral("dois"));
    database.dropHandle();
}

// The message column holds only a fragment that the error text must contain: the unknown item
// type, the source nobody set, the field the rows lack or, for JSON that doesn't parse, the name
// handed to readLayout.
void tst_Report::faultsNameWhatIsWrong_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown item") << QByteArray(R"({"bands": [{"kind": "detail", "height": 5,
        "items": [{"type": "chart"}]}]})") << "chart";
    QTest::newRow("no source set") << QByteArray(R"({"source": "Falta", "bands": [{"kind": "detail",
        "height": 5, "items": []}]})") << "Falta";
    QTest::newRow("missing field") << QByteArray(R"({"source": "Linhas", "bands": [{"kind": "detail",
        "height": 5, "items": [{"type": "text", "field": "NAO_HA"}]}]})") << "NAO_HA";
    QTest::newRow("broken json") << QByteArray("{\"bands\": [") << "amostra";
}

void tst_Report::faultsNameWhatIsWrong()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, message);
    auto rows = sampleRows();
    // Reading, attaching the source and generating all run inside the lambda, because some faults
    // appear when the layout is read and others only when the data is needed.
    const auto e = testsupport::raised<Error>([&] {
        BandedReport report(readLayout(json, "amostra"));
        report.setDataSource("Linhas", *rows);
        report.generate();
    });
    QVERIFY2(e, "no error raised");
    QVERIFY2(e->message().contains(message), qPrintable(e->message()));
}

void tst_Report::pdfEmbedsTheMetricCompatibleFont()
{
    // The exact name requires Liberation Sans on the machine running the test. Its letters are as
    // wide as Arial's, so lines break and align as they would in Arial.
    QCOMPARE(resolvedFamily("Arial"), QStringLiteral("Liberation Sans"));
    auto rows = sampleRows();
    BandedReport report = sample(*rows);
    QTemporaryDir dir;
    const QString file = dir.filePath("amostra.pdf");
    report.savePdf(file);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    QVERIFY(pdf.startsWith("%PDF"));
    // The PDF is searched as raw bytes. /FontFile2 is the key of an embedded TrueType font
    // program, and /Count 2 in the page tree gives the number of pages.
    QVERIFY(pdf.contains("LiberationSans"));
    QVERIFY(pdf.contains("/FontFile2"));
    QVERIFY(pdf.contains("/Count 2"));
}

void tst_Report::printAsksForThePrinterThroughTheDialogPoint()
{
    auto rows = sampleRows();
    BandedReport report = sample(*rows);
    QTemporaryDir dir;
    const QString file = dir.filePath("impresso.pdf");
    bool accept = false;
    // The responder stands in for the user whenever a modal dialog opens. It reads accept by
    // reference, so one function serves both the cancelled and the accepted print.
    DialogPoint::setModalResponder([&](QDialog &dialog) {
        auto *print = qobject_cast<QPrintDialog *>(&dialog);
        QVERIFY(print);
        if (!accept)
            return; // left open: closed as cancelled
        // The output has to be sent to the file before the dialog is accepted, since print() goes
        // on with this printer afterwards.
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(file);
        // The qualified call runs QDialog's own done() and bypasses the print dialog's override.
        dialog.QDialog::done(QDialog::Accepted);
    });
    // A cancelled dialog makes print() return false and leaves no file behind.
    QVERIFY(!report.print());
    QVERIFY(!QFile::exists(file));
    accept = true;
    QVERIFY(report.print());
    // The responder is shared by the whole program and captures locals of this test, so it is
    // removed before they go out of scope.
    DialogPoint::setModalResponder({});
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().contains("/Count 2"));
}

void tst_Report::memoInASubReportRowGrowsTheRow()
{
    ReportLayout layout = readLayout(R"({"title": "Docs", "bands": [
        {"kind": "detail", "height": 40, "items": [
          {"type": "subreport", "source": "Docs", "x": 0, "y": 0, "width": 100, "height": 30,
           "rowHeight": 4.2, "items": [
             {"type": "memo", "name": "Doc", "field": "DOC", "x": 0, "y": 0, "width": 20,
              "height": 4, "stretch": true, "align": "right"},
             {"type": "text", "name": "Valor", "field": "VALOR", "x": 30, "y": 0, "width": 20,
              "height": 4, "format": "#,0.00;-#,0.00", "align": "right"}]}]}]})");
    TableRowSource docs({"DOC", "VALOR"});
    docs.addRow({QStringLiteral("101"), 1.0});
    docs.addRow({QStringLiteral("101 a 105 e 110 e 112 e 120 a 125"), 2.0});
    docs.addRow({QStringLiteral("130"), 3.0});
    BandedReport report(std::move(layout));
    report.setDataSource("Docs", docs);
    const auto pages = report.generate();
    const auto values = pages->itemsNamed("Valor");
    QCOMPARE(values.size(), size_t(3));
    const auto docLines = pages->itemsNamed("Doc");
    // The first and third rows take one line each, so the rest belong to the long one, at indexes
    // 1 to longLines.
    const int longLines = int(docLines.size()) - 2;
    QVERIFY2(longLines >= 2, "the long document text wraps");
    const int lineHeight = docLines.front()->box.height();
    QCOMPARE(values[1]->box.y(), values[0]->box.y() + 4200);
    // A row is as high as its memo but no lower than the 4.2 mm rowHeight. Three lines of, say,
    // 3200 would set the next row 9600 lower, while a single line keeps the 4200 step.
    QCOMPARE(values[2]->box.y(), values[1]->box.y() + std::max(4200, longLines * lineHeight));
    // The wrapped lines stay in their row, right-aligned in the memo's width.
    for (int i = 1; i <= longLines; ++i) {
        const PlacedItem *line = docLines[i];
        QVERIFY(line->box.y() < values[2]->box.y());
        QCOMPARE(qRound(line->origin.x() + TextMetrics::width(pages->font(line->font), line->text)),
                 line->box.x() + 20000);
    }
}

void tst_Report::memoTallerThanAPageGoesOnOnTheNext()
{
    // The small paper forces the split: 60 mm less two 5 mm margins and a 6 mm header leave 44 mm
    // for rows on a page, far less than the 120 words take up at 70 mm wide.
    ReportLayout layout = readLayout(R"({"title": "Longo", "source": "Erros",
        "paper": {"width": 100, "height": 60},
        "margins": {"left": 5, "top": 5, "right": 5, "bottom": 5},
        "bands": [
          {"kind": "header", "name": "Topo", "height": 6, "items": [
            {"type": "label", "name": "Cab", "caption": "Erros", "x": 0, "y": 0, "width": 40, "height": 4}]},
          {"kind": "detail", "height": 3.704, "items": [
            {"type": "text", "name": "Chave", "field": "CHAVE", "x": 0, "y": 0, "width": 10, "height": 3.5},
            {"type": "memo", "name": "Desc", "field": "DESCRICAO", "x": 12, "y": 0, "width": 70,
             "height": 3.5, "stretch": true}]}]})");
    QStringList words;
    for (int i = 0; i < 120; ++i)
        words << QStringLiteral("palavra%1").arg(i);
    TableRowSource errors({"CHAVE", "DESCRICAO"});
    errors.addRow({1, QStringLiteral("curta")});
    errors.addRow({2, words.join(u' ')});
    errors.addRow({3, QStringLiteral("depois")});
    BandedReport report(std::move(layout));
    report.setDataSource("Erros", errors);
    const auto pages = report.generate();
    QVERIFY(pages->pageCount() >= 3);

    QStringList printed;
    for (int p = 0; p < pages->pageCount(); ++p) {
        QCOMPARE(pages->itemsNamed("Cab", p).size(), size_t(1));
        for (const PlacedItem *line : pages->itemsNamed("Desc", p)) {
            QVERIFY(line->box.y() + line->box.height() <= 55000);   // above the bottom margin
            printed += line->text.split(u' ');
        }
    }
    // Joining the lines of all pages must give the three texts back in order, so no word is lost
    // or printed twice at a page break.
    QCOMPARE(printed.join(u' '), QStringLiteral("curta ") + words.join(u' ') + QStringLiteral(" depois"));
    // Too long for any page, the row starts right below the first one and goes on at the
    // top of the next pages, its key repeated on each.
    QCOMPARE(pages->itemsNamed("Chave", 0).size(), size_t(2));
    const int lineHeight = pages->itemsNamed("Desc", 0).at(0)->box.height();
    // The first row has a single memo line and grows by what that line exceeds the declared 3.5
    // mm. With a line of, say, 3800 the second row would start at 14704 + 300 = 15004.
    QCOMPARE(pages->itemsNamed("Desc", 0).at(1)->box.y(), 5000 + 6000 + 3704 + (lineHeight - 3500));
    QCOMPARE(pages->itemsNamed("Chave", 1).at(0)->text, QStringLiteral("2"));
    QCOMPARE(pages->itemsNamed("Desc", 1).at(0)->box.y(), 5000 + 6000);
    QCOMPARE(pages->pageSize(0), QSize(100000, 60000));
}

void tst_Report::emptySourcePrintsHeaderAndFooterOnly()
{
    TableRowSource none({"DESCRICAO", "VALOR", "TOTAL"});
    BandedReport report = sample(none);
    const auto pages = report.generate();
    // A source without rows still gives one full page, title included.
    QCOMPARE(pages->pageCount(), 1);
    QVERIFY(pages->itemsNamed("Descricao").empty());
    // The total item is placed all the same, but with no last row to read from its text is empty.
    QCOMPARE(pages->itemsNamed("Total").at(0)->text, QString());
    QVERIFY(only(pages->findText("Relação de Teste")));
    QCOMPARE(only(pages->itemsNamed("Pagina"))->text, QStringLiteral("1"));
}

void tst_Report::turnedTextStaysInItsBox()
{
    ReportLayout layout = readLayout(R"({"title": "Via", "margins": {"left": 0, "top": 0, "right": 0, "bottom": 0},
        "bands": [{"kind": "detail", "height": 60, "items": [
          {"type": "label", "name": "Via", "caption": "1ª via: Posto Fiscal", "x": 10, "y": 10,
           "width": 5, "height": 40, "rotation": 90, "align": "center", "font": {"size": 8}}]}]})");
    BandedReport report(std::move(layout));
    const auto pages = report.generate();
    const PlacedItem *via = only(pages->itemsNamed("Via"));
    QVERIFY(via);
    QCOMPARE(via->rotation, 90);
    // The box stays as declared, 5 mm wide and 40 mm high: turning the text doesn't swap its
    // sides. With zero margins, its position on the page equals the item's own x and y.
    QCOMPARE(via->box, QRect(10000, 10000, 5000, 40000));

    // Drawn at 1 pixel per 0.1 mm, the ink is upright and inside the box.
    QImage image(2100, 2970, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read. The scale of 0.01 turns 100
        // micrometres into one pixel, so the box becomes 50 by 400 pixels at (100, 100).
        QPainter painter(&image);
        painter.scale(0.01, 0.01);
        pages->paintPage(0, painter);
    }
    // Grows from an empty rectangle to the bounds of the dark pixels. The threshold of 128 leaves
    // out the pale fringe of antialiased letters.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    QVERIFY(!ink.isEmpty());
    QVERIFY2(QRect(100, 100, 50, 400).contains(ink), qPrintable(QString("ink %1,%2 %3x%4")
             .arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
    // Text left lying across the box would be wider than it is high, so this ratio shows that it
    // really was turned.
    QVERIFY(ink.height() > 3 * ink.width());
}

void tst_Report::numberWidthsAgreeWithShapedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("amount") << "1.234.567,89";
    QTest::newRow("negative") << "-0,01";
    QTest::newRow("parentheses") << "(1.234,50)";
    QTest::newRow("date and time") << "15/12/2026 10:00:00";
    QTest::newRow("percent") << "12 %";
    // "fi" is a pair that many fonts join into one glyph, and letters may be kerned, so adding up
    // single character widths need not give the shaped width of such words.
    QTest::newRow("words") << "Fornecedor fino";
}

void tst_Report::numberWidthsAgreeWithShapedText()
{
    QFETCH(QString, text);
    for (const ReportFont &font : {ReportFont{"Arial", 8}, ReportFont{"Arial", 14, true},
                                   ReportFont{"Arial", 7, false, true}, ReportFont{"Courier New", 9}}) {
        // Alignment and wrapping depend on width(), so it has to give the same result as full
        // shaping in different sizes, styles and families, the fixed-pitch one included.
        QCOMPARE(TextMetrics::width(font, text), TextMetrics::shapedWidth(font, text));
    }
}

namespace {

const ReportFont memoFont{QStringLiteral("Arial"), 8, false, false, false};
// 60 mm in micrometres, and fractional because measured widths are compared with it.
constexpr double memoWidthUm = 60000;

// One word with no place to break, like an observation typed without spaces.
QString longWord(int length)
{
    QString word;
    for (int i = 0; i < length; ++i)
        word += QChar(u'a' + i % 26);
    return word;
}

} // namespace

void tst_Report::longWordIsCutIntoTheWidestPieces()
{
    const QString word = longWord(2000);
    const QStringList lines = wrapText(memoFont, QStringLiteral("Obs: ") + word, memoWidthUm);
    QVERIFY(lines.size() > 3);
    // The long word doesn't start beside "Obs:" but on a line of its own, and the space at the
    // break is dropped. Joining the remaining lines without a separator must therefore give the
    // word exactly.
    QCOMPARE(lines.first(), QStringLiteral("Obs:"));
    QCOMPARE(lines.mid(1).join(QString()), word);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QVERIFY(TextMetrics::width(memoFont, lines[i]) <= memoWidthUm);
        // A piece is the widest possible if adding the first character of the next one would
        // exceed the width. The last piece has no successor and may be shorter.
        if (i + 1 < lines.size())
            QVERIFY2(TextMetrics::width(memoFont, lines[i] + lines[i + 1].front()) > memoWidthUm,
                     qPrintable(QStringLiteral("line %1 could take one more character").arg(i)));
    }
}

// Cutting a word sixteen times as long costs about sixteen times as much, not the
// square of it. Timed in the thread's own processor time: on a busy machine a
// short run slips between two preemptions and a long one does not.
void tst_Report::longWordCostGrowsWithItsLength()
{
    // Needs the POSIX per-thread clock. Seconds and nanoseconds are combined into one fractional
    // number of seconds.
    const auto cpuSeconds = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + t.tv_nsec / 1e9;
    };
    const auto seconds = [&](const QString &word) {
        // Keeps the fastest of five runs, as disturbances only ever add time. The large start
        // value is replaced by the first run.
        double best = 1e9;
        for (int run = 0; run < 5; ++run) {
            const double start = cpuSeconds();
            const QStringList lines = wrapText(memoFont, word, memoWidthUm);
            best = std::min(best, cpuSeconds() - start);
            // A wrong split returns -1, which the check for positive times below turns into a
            // failure, so a fast but faulty cut can't pass.
            if (lines.join(QString()) != word)
                return -1.0;
        }
        return best;
    };
    const double shortWord = seconds(longWord(1000));
    const double long16 = seconds(longWord(16000));
    // Also rules out a zero time, which would make the ratio meaningless.
    QVERIFY(shortWord > 0 && long16 > 0);
    qInfo("16,000 characters: %.1f ms; 1,000 characters: %.2f ms; ratio %.1f", long16 * 1000, shortWord * 1000,
          long16 / shortWord);
    // Linear cost gives a ratio near 16 and quadratic cost one near 256, so a limit of 20 leaves
    // some room for noise and still tells the two apart.
    QVERIFY2(long16 <= 20 * shortWord, qPrintable(QStringLiteral("ratio %1").arg(long16 / shortWord)));
}

// Creates the application object that fonts and dialogs need, then runs the slots. The moc output
// is included after it because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_Report)
#include "tst_report.moc"
