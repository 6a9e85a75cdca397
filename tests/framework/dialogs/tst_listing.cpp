// The run-time listing of a grid, checked on the pages the report engine places.
#include "framework/U_Listagem5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/report/RenderedReport.h"
#include "platform/ui/DataGrid.h"
#include "session/Utilitarios.h"
#include "tests/support/TestDatabase.h"

#include <QTest>

using platform::DataGridColumn;
using platform::HAlign;
using testsupport::TestDatabase;

namespace {

// Widths are in pixels. An empty title is left as it is here; the listing then prints the field
// name as the heading.
DataGridColumn col(const char *field, int width, const char *title = "", bool visible = true)
{
    DataGridColumn c;
    c.fieldName = QString::fromUtf8(field);
    c.title = QString::fromUtf8(title);
    c.width = width;
    c.visible = visible;
    return c;
}

// The expected left edge of something placed at a pixel offset: a 10 mm page margin plus the
// pixels converted by the report's own px, so expected and placed positions are rounded alike.
platform::Um x(int pixels)
{
    return platform::mm(10) + TF_Relatorio_Default5::px(pixels);
}

} // namespace

// One open query and one data source serve each test; what varies is the grid built over them.
// Tests read the data and must not change it.
class tst_Listing : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_test;
    testsupport::PgConnPtr m_host;
    std::unique_ptr<platform::Database> m_db;
    std::unique_ptr<platform::Query> m_query;
    std::unique_ptr<platform::DataSource> m_source;

    // Columns keep the order given, and their index in that order is the number the report puts
    // into names such as QRLabelColuna_1. The caller owns the grid and declares it before the
    // report, so the report is destroyed first.
    std::unique_ptr<platform::DataGrid> grade(const QList<DataGridColumn> &columns)
    {
        auto grid = std::make_unique<platform::DataGrid>();
        grid->setDataSource(m_source.get());
        for (const DataGridColumn &c : columns)
            grid->addColumn(c);
        return grid;
    }

    // Looks at the first page and takes the first item when a name was placed several times, as a
    // detail field is for each row. It gives null when there is none, so use it for names that
    // must be on the page.
    static const platform::PlacedItem *unico(const platform::RenderedReport &r, const QString &name)
    {
        const auto items = r.itemsNamed(name, 0);
        return items.empty() ? nullptr : items.front();
    }

private slots:
    void initTestCase()
    {
        m_test = std::make_unique<TestDatabase>(QStringLiteral("listing"));
        m_host = m_test->connect();
        // The CALL runs on the connection later handed to m_db, so whatever it sets for the
        // session also holds for the reports.
        TestDatabase::exec(m_host.get(), R"(
            CREATE TABLE gado (codigo numeric, nome varchar(40), dia date, obs varchar(200));
            INSERT INTO gado VALUES (1, 'Nelore', '2026-12-01', 'primeiro lote'), (2, 'Gir', '2026-12-10', NULL);
            CALL pkg_kolta.set_empresa(1);)");
        m_db = std::make_unique<platform::Database>();
        m_db->setAlias(QStringLiteral("Data_Base"));
        m_db->adoptHandle(m_host.get());
        m_query = std::make_unique<platform::Query>();
        m_query->setDatabaseName(QStringLiteral("Data_Base"));
        m_query->sql().setText(QStringLiteral("SELECT codigo, nome, dia, obs FROM gado ORDER BY codigo"));
        m_query->open();
        m_source = std::make_unique<platform::DataSource>();
        m_source->setDataSet(m_query.get());
        // As the module's start-up does.
        TF_Relatorio_Default5::setFonteLogotipo(LogotipoEmpresa);
    }

    void cleanupTestCase()
    {
        // Taken down from the user to the used: the source refers to the query, the query to the
        // database, and that to the connection.
        m_source.reset();
        m_query.reset();
        m_db.reset();
        m_host.reset();
        m_test.reset();
    }

    void narrowGridStaysPortrait()
    {
        auto grid = grade({col("codigo", 100, "Código"),
                           col("nome", 200)});
        TF_Listagem5 r;
        r.CriaRelatorio(*grid);
        // The heading is set between building the report and generating it, since generate lays
        // out the captions as they stand.
        r.QRLabel1().caption = QStringLiteral("Listagem Gado");
        const auto pages = r.QuickRep().generate();
        QCOMPARE(pages->pageCount(), 1);
        QVERIFY(pages->pageSize(0).height() > pages->pageSize(0).width());
        const auto titulo = pages->findText(QStringLiteral("Código"), 0);
        QCOMPARE(titulo.size(), size_t(1));
        // The first column starts at pixel 1. The second is at 1 + 100 + 10 = 111, its neighbour's
        // width plus a gap of 10.
        QCOMPARE(titulo.front()->box.x(), x(1));
        // This column was given no title, so the heading falls back to the field name.
        QCOMPARE(unico(*pages, QStringLiteral("QRLabelColuna_1"))->text, QStringLiteral("nome"));
        QCOMPARE(unico(*pages, QStringLiteral("QRLabelColuna_1"))->box.x(), x(111));
        QCOMPARE(pages->findText(QStringLiteral("Nelore"), 0).size(), size_t(1));
        QCOMPARE(pages->findText(QStringLiteral("Listagem Gado"), 0).size(), size_t(1));
        QCOMPARE(unico(*pages, QStringLiteral("QRLabel5"))->box.x(), x(393));
        // The company's logo, loaded once for the report.
        QCOMPARE(r.QRImage1Tag, 1);
        // An image item can be placed without a picture, so only those whose shape holds one are
        // counted.
        const auto images =
            std::count_if(pages->page(0).items.begin(), pages->page(0).items.end(), [&](const platform::PlacedItem &i) {
                return i.kind == platform::PlacedItem::Image && !pages->shape(i).image.isNull();
            });
        QCOMPARE(images, 1);
    }

    void listingWithoutLogoSourcePrintsNoLogo()
    {
        // The logo source is static and shared by all reports, so it has to be put back for the
        // tests that follow.
        TF_Relatorio_Default5::setFonteLogotipo({});
        auto grid = grade({col("nome", 200)});
        TF_Listagem5 r;
        r.CriaRelatorio(*grid);
        const auto pages = r.QuickRep().generate();
        // Restored before the checks, because a failing QVERIFY returns at once and would leave
        // the later tests without a source.
        TF_Relatorio_Default5::setFonteLogotipo(LogotipoEmpresa);
        for (const platform::PlacedItem &i : pages->page(0).items)
            QVERIFY(i.kind != platform::PlacedItem::Image || pages->shape(i).image.isNull());
        QCOMPARE(pages->findText(QStringLiteral("Nelore"), 0).size(), size_t(1));
    }

    void wideGridTurnsLandscapeAndLeavesOutWhatDoesNotFit()
    {
        // 1300 pixels of columns in all. The first two start at 1 and 311, so the next free place
        // is 311 + 300 + 10 = 621. There obs would end at 1121, which is too far even in
        // landscape, while dia ends at 821 and fits.
        auto grid = grade({col("codigo", 300),
                           col("nome", 300),
                           col("obs", 500),
                           col("dia", 200)});
        TF_Listagem5 r;
        r.CriaRelatorio(*grid);
        // Counts the columns printed, not those of the grid: three of four.
        QCOMPARE(r.colunas(), 3);
        const auto pages = r.QuickRep().generate();
        QVERIFY(pages->pageSize(0).width() > pages->pageSize(0).height());
        // Heading, field and data of obs must all be missing; a heading without its data, or the
        // reverse, would shift the meaning of the columns.
        QVERIFY(pages->itemsNamed(QStringLiteral("QRLabelColuna_2")).empty());
        QVERIFY(pages->itemsNamed(QStringLiteral("QRDBText_2")).empty());
        QVERIFY(pages->findText(QStringLiteral("primeiro lote")).empty());
        // The narrower column after it takes the place next to the last one printed.
        QCOMPARE(unico(*pages, QStringLiteral("QRLabelColuna_3"))->box.x(), x(621));
        QCOMPARE(unico(*pages, QStringLiteral("QRDBText_3"))->box.x(), x(621));
        // These items keep their distance from the right edge: each moves 328 pixels with the
        // wider page, so QRLabel5 goes from the portrait 393 to 721.
        for (auto [name, at] : {std::pair{"QRLabel5", 393}, std::pair{"QRSysData1", 451},
                                std::pair{"QRLabel6", 624}, std::pair{"QRSysData2", 672}})
            QCOMPARE(unico(*pages, QString::fromLatin1(name))->box.x(), x(at + 328));
    }

    void alignmentAndColumnsByKindOfSource_data()
    {
        QTest::addColumn<int>("kind"); // 0 data grid, 1 table view, 2 banded view
        QTest::addColumn<bool>("textRight");
        QTest::addColumn<bool>("hiddenPrinted");
        // The three sources differ in two ways: whether a text column is set to the right, and
        // whether a column marked invisible is still printed.
        QTest::newRow("data grid") << 0 << false << true;
        QTest::newRow("table view") << 1 << true << true;
        QTest::newRow("banded view") << 2 << true << false;
    }

    void alignmentAndColumnsByKindOfSource()
    {
        QFETCH(int, kind);
        QFETCH(bool, textRight);
        QFETCH(bool, hiddenPrinted);
        auto grid = grade({col("codigo", 80),
                           col("nome", 150),
                           col("obs", 150, "", false)});
        TF_Listagem5 r;
        // The views wrap the same grid, so any difference in the output comes from the overload of
        // CriaRelatorio that was chosen.
        if (kind == 0)
            r.CriaRelatorio(*grid);
        else if (kind == 1)
            r.CriaRelatorio(VisaoTabela{*grid});
        else
            r.CriaRelatorio(VisaoBandas{*grid});
        const auto pages = r.QuickRep().generate();
        // The number is on the right for each kind of source; the text in the next check is what
        // varies.
        QCOMPARE(pages->findText(QStringLiteral("2"), 0).front()->align, HAlign::Right);
        QCOMPARE(pages->findText(QStringLiteral("Nelore"), 0).front()->align, textRight ? HAlign::Right : HAlign::Left);
        // "primeiro lote" occurs in obs alone, the hidden column, so finding it means that column
        // was printed.
        QCOMPARE(!pages->findText(QStringLiteral("primeiro lote"), 0).empty(), hiddenPrinted);
    }

    void sourceWithoutDataSetGivesFrameOnly()
    {
        // No data source is set, so there are no fields to build columns from; the report must
        // still come out as one page with its frame.
        platform::DataGrid grid;
        TF_Listagem5 r;
        r.CriaRelatorio(grid);
        QCOMPARE(r.colunas(), 0);
        const auto pages = r.QuickRep().generate();
        QCOMPARE(pages->pageCount(), 1);
        QCOMPARE(pages->findText(QStringLiteral(" KOLTA - Sistemas Corporativos"), 0).size(), size_t(1));
        // No caption was assigned, so the heading's preset text is what gets printed.
        QCOMPARE(pages->findText(QStringLiteral("Título do Relatório"), 0).size(), size_t(1));
    }
};

// Supplies main with a QApplication for the grid widgets, and the moc output of the class follows
// as it is defined in this file.
QTEST_MAIN(tst_Listing)
#include "tst_listing.moc"
