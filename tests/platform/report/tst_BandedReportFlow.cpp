// How bands flow over pages: layouts built in code, rows from memory, checked on the
// placed items (micrometres from the paper's corner).
#include "platform/report/BandedReport.h"

#include <QTest>

using namespace platform;

namespace {

ReportItem texto(const QString &name, const QString &field, double y, const QString &source = {})
{
    ReportItem i;
    i.kind = ItemKind::DataText;
    i.name = name;
    i.field = field;
    i.source = source;
    i.rect = QRect(0, mm(y), mm(40), mm(4));
    return i;
}

ReportItem caixa(const QString &name, double y, double height)
{
    ReportItem i;
    i.kind = ItemKind::Box;
    i.name = name;
    i.rect = QRect(0, mm(y), mm(100), mm(height));
    return i;
}

ReportItem lista(const QString &name, double y, double height, bool stretch)
{
    ReportItem i;
    i.kind = ItemKind::SubReport;
    i.name = name;
    i.source = name;
    i.stretch = stretch;
    i.rowHeight = mm(5);
    i.rect = QRect(0, mm(y), mm(100), mm(height));
    i.rowItems.push_back(texto(name + "_V", "V", 0));
    return i;
}

std::unique_ptr<TableRowSource> linhas(int count)
{
    auto rows = std::make_unique<TableRowSource>(QStringList{"V", "TOTAL"});
    for (int i = 1; i <= count; ++i)
        rows->addRow({QString::number(i), count});
    return rows;
}

// Paper 100 x 100 mm, no margins.
ReportLayout papel()
{
    ReportLayout l;
    l.paper = QSize(mm(100), mm(100));
    l.margins = QMargins(0, 0, 0, 0);
    return l;
}

std::vector<int> paginasDe(const RenderedReport &doc, const QString &itemName)
{
    std::vector<int> pages;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const PlacedItem &i : doc.page(p).items)
            if (doc.itemName(i) == itemName)
                pages.push_back(p);
    return pages;
}

const PlacedItem *item(const RenderedReport &doc, int page, const QString &name)
{
    for (const PlacedItem &i : doc.page(page).items)
        if (doc.itemName(i) == name)
            return &i;
    return nullptr;
}

} // namespace

class tst_BandedReportFlow : public QObject {
    Q_OBJECT

private slots:
    // A section that starts a new page is a job of its own; one document holds all.
    void newPageSectionStartsAJob()
    {
        ReportLayout l = papel();
        for (bool novaPagina : {false, true, false}) {
            Section &s = l.sections.emplace_back();
            s.newPage = novaPagina;
            Band &b = s.ensureBand(BandKind::Detail, mm(30));
            ReportItem t;
            t.caption = "x";
            t.rect = QRect(0, 0, mm(10), mm(4));
            b.add(t);
        }
        const auto doc = BandedReport(l).generate();
        QCOMPARE(doc->pageCount(), 2);
        QCOMPARE(doc->jobStarts(), std::vector<int>{1});
    }

    // Rows beyond a fixed area go on with the band repeated; the totals that follow the
    // list print once, after its last row.
    void totalsFollowTheLastRowOfAFixedArea_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<std::vector<int>>("totalPages");
        QTest::addColumn<int>("lastRowPage");
        QTest::newRow("fits") << 4 << std::vector<int>{0} << 0;
        QTest::newRow("one more than the area") << 5 << std::vector<int>{1} << 1;
        QTest::newRow("empty list") << 0 << std::vector<int>{0} << -1;
    }
    void totalsFollowTheLastRowOfAFixedArea()
    {
        QFETCH(int, rows);
        QFETCH(std::vector<int>, totalPages);
        QFETCH(int, lastRowPage);
        ReportLayout l = papel();
        Band &b = l.sections.emplace_back().ensureBand(BandKind::Detail, mm(60));
        b.add(lista("L", 0, 20, false));   // four rows of 5 mm
        ReportItem total = texto("T", "TOTAL", 22, "L");
        total.after = "L";
        b.add(total);
        auto source = linhas(rows);
        BandedReport r(l);
        r.setDataSource("L", *source);
        const auto doc = r.generate();
        QCOMPARE(paginasDe(*doc, "T"), totalPages);
        if (lastRowPage >= 0)
            QCOMPARE(doc->itemsNamed("L_V", lastRowPage).back()->text, QString::number(rows));
    }

    // A box and an upright line around a stretching list grow with it; what lies below
    // moves down by the same amount.
    void framesGrowWithAStretchingList()
    {
        ReportLayout l = papel();
        Band &b = l.sections.emplace_back().ensureBand(BandKind::Detail, mm(30));
        b.add(caixa("Moldura", 5, 10));
        ReportItem linha;
        linha.kind = ItemKind::Line;
        linha.name = "Coluna";
        linha.rect = QRect(mm(50), mm(5), 0, mm(10));
        b.add(linha);
        b.add(lista("L", 5, 10, true));     // two rows designed, five printed
        b.add(caixa("Abaixo", 20, 5));
        auto source = linhas(5);
        BandedReport r(l);
        r.setDataSource("L", *source);
        const auto doc = r.generate();
        QCOMPARE(doc->pageCount(), 1);
        QCOMPARE(item(*doc, 0, "Moldura")->box.height(), mm(25));
        QCOMPARE(item(*doc, 0, "Coluna")->box.height(), mm(25));
        QCOMPARE(item(*doc, 0, "Abaixo")->box.top(), mm(35));
        QCOMPARE(item(*doc, 0, "Abaixo")->box.height(), mm(5));
    }

    // A kept list that does not fit in what is left of the page starts on the next
    // one whole; one taller than a page still splits.
    void keptListMovesWhole_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<int>("firstRowPage");
        QTest::addColumn<int>("lastRowPage");
        QTest::newRow("kept") << 8 << true << 1 << 1;
        QTest::newRow("taller than a page") << 30 << true << 0 << 3;
    }
    void keptListMovesWhole()
    {
        QFETCH(int, rows);
        QFETCH(bool, keep);
        QFETCH(int, firstRowPage);
        QFETCH(int, lastRowPage);
        ReportLayout l = papel();
        Section &s = l.sections.emplace_back();
        s.ensureBand(BandKind::Title, mm(30));   // the band starts 30 mm down
        Band &b = s.ensureBand(BandKind::Detail, mm(60));
        b.add(lista("Primeira", 0, 50, false));
        ReportItem segunda = lista("Segunda", 55, 5, true);
        segunda.keepTogether = keep;
        b.add(segunda);
        auto primeira = linhas(1);
        auto source = linhas(rows);
        BandedReport r(l);
        r.setDataSource("Primeira", *primeira);
        r.setDataSource("Segunda", *source);
        const auto doc = r.generate();
        const auto pages = paginasDe(*doc, "Segunda_V");
        QCOMPARE(int(pages.size()), rows);
        QCOMPARE(pages.front(), firstRowPage);
        QCOMPARE(pages.back(), lastRowPage);
    }
};

QTEST_MAIN(tst_BandedReportFlow)
#include "tst_BandedReportFlow.moc"
