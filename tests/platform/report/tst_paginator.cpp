/*
 * Checks how Paginator breaks bands, stretching memos, sub-report lists and sections over pages,
 * on a page whose body is 80 mm high. Each test builds a ReportLayout from small item helpers,
 * gives the Paginator in-memory rows by source name where rows are needed, and reads the placed
 * items back from what run() returns. Items are found again by the name they had in the layout, so
 * those names tie the two halves of a test together. Expected places come from the body's edges
 * plus the design measures, and page indexes count from zero.
 */
#include "platform/report/BandFit.h"
#include "platform/report/Paginator.h"

#include <QTest>

using namespace platform;

namespace {

// A 100 mm square page with 10 mm margins: the body runs from 10 to 90 mm.
constexpr Um bodyTop = mm(10);
// Must agree with squarePage(): 100 mm of paper less the 10 mm lower margin. Changing the paper or
// margins there shifts every expected position that rests on these two constants.
constexpr Um bodyBottom = mm(90);

// Comes without sections, so each test adds its own before it builds the Paginator.
ReportLayout squarePage()
{
    ReportLayout layout;
    layout.title = QStringLiteral("Quadro");
    layout.paper = QSize(mm(100), mm(100));
    layout.margins = QMargins(mm(10), mm(10), mm(10), mm(10));
    return layout;
}

// The rect is measured from the top of the band, or from the top of the row when the item goes
// into a list's rowItems. Field, caption or system value is left for the caller to fill in.
ReportItem textItem(ItemKind kind, const QString &name, QRect rect)
{
    ReportItem item;
    item.kind = kind;
    item.name = name;
    item.rect = rect;
    return item;
}

// The text printed comes from the column fieldName of the current row, so that name has to be
// among the columns of the TableRowSource.
ReportItem field(const QString &name, const QString &fieldName, QRect rect)
{
    ReportItem item = textItem(ItemKind::DataText, name, rect);
    item.field = fieldName;
    return item;
}

ReportItem label(const QString &name, const QString &caption, QRect rect)
{
    ReportItem item = textItem(ItemKind::Label, name, rect);
    item.caption = caption;
    return item;
}

// Drawn as tall as its band, a frame shows in its placed box where the band starts and how far it
// has grown.
ReportItem frame(const QString &name, QRect rect)
{
    ReportItem item;
    item.kind = ItemKind::Box;
    item.name = name;
    item.rect = rect;
    return item;
}

// A page without the item counts as 0 and still takes an entry, so comparing the whole list checks
// the number of pages too: {0, 10} means two pages, the first without rows.
QList<int> countsPerPage(const RenderedReport &pages, const QString &itemName)
{
    QList<int> counts;
    for (int p = 0; p < pages.pageCount(); ++p)
        counts.append(int(pages.itemsNamed(itemName, p).size()));
    return counts;
}

// Gives the first page, from zero, with an item of that name and exactly that text, or -1 when no
// page has one.
int pageOf(const RenderedReport &pages, const QString &itemName, const QString &text)
{
    for (int p = 0; p < pages.pageCount(); ++p)
        for (const PlacedItem *item : pages.itemsNamed(itemName, p))
            if (item->text == text)
                return p;
    return -1;
}

} // namespace

// Qt Test calls the slot ending in _data first, then runs its partner once for each row added
// there. The column names and types must match the QFETCH lines, or the fetch fails at run time.
class tst_Paginator : public QObject {
    Q_OBJECT

private slots:
    void bandThatDoesNotFitMovesWhole_data();
    void bandThatDoesNotFitMovesWhole();
    void stretchingMemoGrowsItsBandOrMovesIt_data();
    void stretchingMemoGrowsItsBandOrMovesIt();
    void subReportRowsSplitOverPages_data();
    void subReportRowsSplitOverPages();
    void stackedListsPushEachOtherDown_data();
    void stackedListsPushEachOtherDown();
    void sectionStartsANewPage_data();
    void sectionStartsANewPage();
};

void tst_Paginator::bandThatDoesNotFitMovesWhole_data()
{
    QTest::addColumn<double>("bandMm");
    QTest::addColumn<double>("footerMm");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("perPage");
    // 2 x 40 mm is just the 80 mm body, so a band ending exactly on the body's edge still fits.
    QTest::newRow("two fill the body exactly") << 40.0 << 0.0 << 5 << QList<int>{2, 2, 1};
    // 2 x 40.001 mm is 80.002 mm, so the second band has to move.
    QTest::newRow("a micrometre too tall") << 40.001 << 0.0 << 3 << QList<int>{1, 1, 1};
    // The 10 mm footer leaves 70 mm for details, which 2 x 35 mm fills exactly; in the next row 2
    // x 36 mm is 72 mm and only one fits.
    QTest::newRow("footer takes its room") << 35.0 << 10.0 << 5 << QList<int>{2, 2, 1};
    QTest::newRow("footer leaves room for one") << 36.0 << 10.0 << 3 << QList<int>{1, 1, 1};
    // Taller than any body: one a page, never an empty page in between.
    QTest::newRow("taller than the body") << 85.0 << 0.0 << 2 << QList<int>{1, 1};
}

void tst_Paginator::bandThatDoesNotFitMovesWhole()
{
    QFETCH(double, bandMm);
    QFETCH(double, footerMm);
    QFETCH(int, rows);
    QFETCH(QList<int>, perPage);

    ReportLayout layout = squarePage();
    Section &section = layout.sections.emplace_back();
    section.source = QStringLiteral("Linhas");
    section.ensureBand(BandKind::Detail, mm(bandMm))
        .add(field("Chave", "CHAVE", QRect(0, 0, mm(20), mm(4))));
    if (footerMm > 0)
        section.ensureBand(BandKind::Footer, mm(footerMm))
            .add(label("Rodape", "fim", QRect(0, 0, mm(20), mm(4))));
    TableRowSource lines({"CHAVE"});
    for (int r = 1; r <= rows; ++r)
        lines.addRow({r});

    Paginator paginator(layout);
    // The layout spells this source "Linhas"; the rows are found only if the lookup ignores case.
    paginator.setSource("linhas", lines);
    const auto pages = paginator.run();

    QCOMPARE(countsPerPage(*pages, "Chave"), perPage);
    // Runs on over the pages without a reset, so a row lost, repeated or out of order at a page
    // break shows as a wrong key.
    int key = 1;
    for (int p = 0; p < pages->pageCount(); ++p) {
        const auto keys = pages->itemsNamed("Chave", p);
        for (size_t i = 0; i < keys.size(); ++i, ++key) {
            QCOMPARE(keys[i]->text, QString::number(key));
            // Bands stack without gaps from the top of the body: the second 35 mm band of a page
            // starts at 10 + 35 = 45 mm.
            QCOMPARE(keys[i]->box.y(), bodyTop + int(i) * mm(bandMm));
        }
        // The footer stands on the body's lower edge, at 80 mm for a 10 mm footer, even on a last
        // page that is not full.
        if (footerMm > 0)
            QCOMPARE(pages->itemsNamed("Rodape", p).at(0)->box.y(), bodyBottom - mm(footerMm));
    }
}

void tst_Paginator::stretchingMemoGrowsItsBandOrMovesIt_data()
{
    // Lines of the second row's memo, counted from the lines a page holds for that band
    // (its memo and the key under it); the first row takes two lines' height.
    QTest::addColumn<int>("linesFromPage");
    QTest::addColumn<int>("firstPage");
    QTest::addColumn<bool>("split");
    QTest::newRow("fills the rest of the page") << -2 << 0 << false;
    QTest::newRow("a line too many: moves to the next page") << -1 << 1 << false;
    QTest::newRow("a whole page: moves to the next page") << 0 << 1 << false;
    QTest::newRow("more than a page: starts where it is") << 1 << 0 << true;
    QTest::newRow("several pages") << 30 << 0 << true;
}

void tst_Paginator::stretchingMemoGrowsItsBandOrMovesIt()
{
    QFETCH(int, linesFromPage);
    QFETCH(int, firstPage);
    QFETCH(bool, split);

    ReportLayout layout = squarePage();
    Section &section = layout.sections.emplace_back();
    section.source = QStringLiteral("Textos");
    // All heights are multiples of the font's own line height, so the cases hold whatever that
    // font measures.
    const Um line = lineHeightOf(layout.defaultFont);
    Band &detail = section.ensureBand(BandKind::Detail, 2 * line);
    ReportItem memo = textItem(ItemKind::Memo, "Texto", QRect(0, 0, mm(60), line));
    memo.field = QStringLiteral("TEXTO");
    // The memo is designed one line high; stretching lets it print all its lines and push the key
    // below it down.
    memo.stretch = true;
    detail.add(memo);
    detail.add(field("Chave", "CHAVE", QRect(0, line, mm(20), line)));

    // Whole lines in the body less one for the key. If a line were 4 mm, the body would hold 20
    // and pageLines would be 19. With -2 the memo has 17 lines; its key and the first row's two
    // lines make 20, a full page. With -1 they make 21 and the band moves. With 0 memo and key
    // alone make 20, and with 1 they make 21, more than a page can hold, so the memo splits.
    const int pageLines = (bodyBottom - bodyTop - line) / line;
    const int lines = pageLines + linesFromPage;
    QStringList text;
    for (int i = 1; i <= lines; ++i)
        text << QStringLiteral("linha%1").arg(i);
    TableRowSource rows({"CHAVE", "TEXTO"});
    rows.addRow({1, QStringLiteral("curta")});
    rows.addRow({2, text.join(u'\n')});

    Paginator paginator(layout);
    paginator.setSource("Textos", rows);
    const auto pages = paginator.run();

    QStringList printed;
    // -1 means that no line of the second memo has been met yet.
    int firstLinePage = -1, lastLinePage = -1;
    const PlacedItem *lastLine = nullptr;
    for (int p = 0; p < pages->pageCount(); ++p) {
        for (const PlacedItem *item : pages->itemsNamed("Texto", p)) {
            QVERIFY(item->box.y() >= bodyTop && item->box.bottom() < bodyBottom);
            // The first row's memo is checked against the body's edges like the others, but is
            // kept out of the text collected from the second.
            if (item->text == QLatin1String("curta"))
                continue;
            printed << item->text;
            if (firstLinePage < 0)
                firstLinePage = p;
            lastLinePage = p;
            lastLine = item;
        }
    }
    // Each memo line is placed as an item of its own, so the collected texts must equal the source
    // lines in order, also across page breaks.
    QCOMPARE(printed, text);
    QCOMPARE(firstLinePage, firstPage);
    QCOMPARE(lastLinePage > firstLinePage, split);
    // Right under the first row when it stays, at the top of the body when it moves.
    const PlacedItem *first = pages->itemsNamed("Texto", firstPage).at(firstPage == 0 ? 1 : 0);
    QCOMPARE(first->box.y(), firstPage == 0 ? bodyTop + 2 * line : bodyTop);
    // The key under the memo is pushed down below the memo's last line.
    const auto keys = pages->itemsNamed("Chave", lastLinePage);
    // The last key on the page is taken because page 0 also holds the first row's key when the
    // memo stays there.
    QCOMPARE(keys.back()->text, QStringLiteral("2"));
    QCOMPARE(keys.back()->box.y(), lastLine->box.y() + line);
}

void tst_Paginator::subReportRowsSplitOverPages_data()
{
    // The sub-report's area holds four 5 mm rows; its band is 30 mm high with a frame
    // around it and a label under the area.
    QTest::addColumn<bool>("stretch");
    // Height of a title band printed above the list's band; it leaves 80 mm less this for the
    // first page.
    QTest::addColumn<double>("titleMm");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("perPage");
    QTest::addColumn<double>("labelMm");   // label's top on the last page, from the band's
    // Three rows take 15 of the 20 mm, yet the label stays at its designed 26 mm: an area is not
    // closed up when rows are few.
    QTest::newRow("fixed area, fewer rows") << false << 0.0 << 3 << QList<int>{3} << 26.0;
    QTest::newRow("fixed area, full") << false << 0.0 << 4 << QList<int>{4} << 26.0;
    // Each repeat goes to a new page, although two 30 mm bands would fit in one body.
    QTest::newRow("fixed area overflows: band repeated")
        << false << 0.0 << 9 << QList<int>{4, 4, 1} << 26.0;
    // Rows going on from a fixed area are its rule, not a split: the band stays.
    QTest::newRow("fixed area overflowing low on the page")
        << false << 50.0 << 6 << QList<int>{4, 2} << 26.0;
    QTest::newRow("stretching, within its area") << true << 0.0 << 3 << QList<int>{3} << 26.0;
    // Six rows need 30 mm in a 20 mm area; the extra 10 mm moves the label from 26 to 36 mm.
    QTest::newRow("stretching grows the band") << true << 0.0 << 6 << QList<int>{6} << 36.0;
    // Ten rows need 50 mm, so the band grows by 30 to 60 mm. Only 40 mm are left under the title,
    // so it moves whole, with its label at 26 + 30 = 56 mm.
    QTest::newRow("stretching, kept together on the next page")
        << true << 40.0 << 10 << QList<int>{0, 10} << 56.0;
    // The band keeps 5 mm above and 5 mm below the area on each page, which leaves 70 mm, or 14
    // rows. The other six need 30 mm on the last page, hence the label at 36 mm.
    QTest::newRow("stretching, taller than a page") << true << 0.0 << 20 << QList<int>{14, 6}
                                                    << 36.0;
}

void tst_Paginator::subReportRowsSplitOverPages()
{
    QFETCH(bool, stretch);
    QFETCH(double, titleMm);
    QFETCH(int, rows);
    QFETCH(QList<int>, perPage);
    QFETCH(double, labelMm);

    ReportLayout layout = squarePage();
    Section &section = layout.sections.emplace_back();
    if (titleMm > 0)
        section.ensureBand(BandKind::Title, mm(titleMm));
    Band &detail = section.ensureBand(BandKind::Detail, mm(30), "Lista");
    detail.add(frame("Moldura", QRect(0, 0, mm(80), mm(30))));
    ReportItem list;
    list.kind = ItemKind::SubReport;
    list.source = QStringLiteral("Itens");
    list.rect = QRect(0, mm(5), mm(80), mm(20));
    list.rowHeight = mm(5);
    list.stretch = stretch;
    list.rowItems.push_back(field("Item", "ITEM", QRect(mm(2), 0, mm(30), mm(4))));
    detail.add(list);
    detail.add(label("Abaixo", "total", QRect(0, mm(26), mm(30), mm(4))));
    TableRowSource items({"ITEM"});
    for (int r = 1; r <= rows; ++r)
        items.addRow({r});

    int hookRuns = 0;
    Paginator paginator(layout);
    paginator.setSource("itens", items);
    // Called with a band's name; an empty function means that the band has no hook. The hook
    // counts through a reference to hookRuns, which therefore has to outlive run().
    paginator.setHookFinder([&](const QString &band) -> std::function<void()> {
        if (band.compare("lista", Qt::CaseInsensitive) != 0)
            return {};
        return [&] { ++hookRuns; };
    });
    const auto pages = paginator.run();

    QCOMPARE(countsPerPage(*pages, "Item"), perPage);
    // One run for the one band, even where it is repeated on three pages.
    QCOMPARE(hookRuns, 1);
    int next = 1;
    for (int p = 0; p < pages->pageCount(); ++p) {
        const auto shown = pages->itemsNamed("Item", p);
        // The band (its frame) is on every page that shows rows of the list, and only there.
        QCOMPARE(pages->itemsNamed("Moldura", p).size(), size_t(shown.empty() ? 0 : 1));
        // A page with only the title has no frame, so reading its first frame below would go past
        // the end of the list.
        if (shown.empty())
            continue;
        const int bandTop = pages->itemsNamed("Moldura", p).at(0)->box.y();
        for (size_t i = 0; i < shown.size(); ++i, ++next) {
            QCOMPARE(shown[i]->text, QString::number(next));
            // Rows start 5 mm below the band's top on every page, as the area comes back at its
            // designed place when the band is repeated.
            QCOMPARE(shown[i]->box.y(), bandTop + mm(5) + int(i) * mm(5));
        }
    }
    // Ends one past the last row, which proves that all rows were printed.
    QCOMPARE(next, rows + 1);
    const int last = pages->pageCount() - 1;
    const int bandTop = pages->itemsNamed("Moldura", last).at(0)->box.y();
    QCOMPARE(pages->itemsNamed("Abaixo", last).at(0)->box.y(), bandTop + mm(labelMm));
}

void tst_Paginator::stackedListsPushEachOtherDown_data()
{
    // A 40 mm band framed whole: list A (10 mm area at 5 mm), list B under it (10 mm area
    // at 20 mm), a label at 32 mm; rows are 5 mm and the body 80 mm.
    QTest::addColumn<int>("rowsA");
    QTest::addColumn<int>("rowsB");
    QTest::addColumn<bool>("keepB");       // list B kept together
    QTest::addColumn<QList<int>>("perPageA");
    QTest::addColumn<QList<int>>("perPageB");
    // -1 stands for no row of B on page 1, and the test then skips this check.
    QTest::addColumn<double>("bMm");       // B's first row on page 1, from the band's top
    QTest::addColumn<double>("labelMm");   // the label on the last page, from the band's top
    QTest::newRow("both within their areas") << 1 << 2 << false << QList<int>{1} << QList<int>{2} << 20.0 << 32.0;
    // Four rows of A need 20 mm in a 10 mm area, so B goes from 20 to 30 mm and the label from 32
    // to 42 mm.
    QTest::newRow("upper grows: lower and label move") << 4 << 2 << false << QList<int>{4} << QList<int>{2} << 30.0 << 42.0;
    // A and B each grow by 10 mm: B moves by the first growth only, the label by both, 32 + 20 =
    // 52 mm.
    QTest::newRow("both grow: the growths add up") << 4 << 4 << false << QList<int>{4} << QList<int>{4} << 30.0 << 52.0;
    QTest::newRow("lower grows alone") << 2 << 5 << false << QList<int>{2} << QList<int>{5} << 20.0 << 47.0;
    // Ten rows of A push B to 60 mm. With the 10 mm kept below B's area, 10 mm are left, room for
    // two rows. The other two fit B's area on the next page, where A has no rows and nothing
    // grows, so the label is back at 32 mm.
    QTest::newRow("together past the page: lower goes on")
        << 10 << 4 << false << QList<int>{10, 0} << QList<int>{2, 2} << 60.0 << 32.0;
    // The upper list alone fills the page: the lower one, kept together, goes whole to the
    // next page, where its band comes again.
    QTest::newRow("lower kept together moves whole")
        << 10 << 4 << true << QList<int>{10, 0} << QList<int>{0, 4} << -1.0 << 42.0;
}

void tst_Paginator::stackedListsPushEachOtherDown()
{
    QFETCH(int, rowsA);
    QFETCH(int, rowsB);
    QFETCH(bool, keepB);
    QFETCH(QList<int>, perPageA);
    QFETCH(QList<int>, perPageB);
    QFETCH(double, bMm);
    QFETCH(double, labelMm);

    ReportLayout layout = squarePage();
    Section &section = layout.sections.emplace_back();
    Band &detail = section.ensureBand(BandKind::Detail, mm(40));
    detail.add(frame("Moldura", QRect(0, 0, mm(80), mm(40))));
    TableRowSource a({"ITEM"}), b({"ITEM"});
    // The tuples carry pointers to the tables, so the rows land in a and b themselves and not in
    // copies.
    for (const auto &[name, top, count, source] :
         {std::tuple{"A", 5, rowsA, &a}, std::tuple{"B", 20, rowsB, &b}}) {
        ReportItem list;
        list.kind = ItemKind::SubReport;
        list.source = QString::fromLatin1(name);
        list.rect = QRect(0, mm(top), mm(80), mm(10));
        list.rowHeight = mm(5);
        list.stretch = true;
        // Only B is ever kept together; A may split in every case.
        list.keepTogether = keepB && list.source == u"B";
        list.rowItems.push_back(field(QString::fromLatin1(name), "ITEM", QRect(mm(2), 0, mm(30), mm(4))));
        detail.add(list);
        for (int r = 1; r <= count; ++r)
            source->addRow({r});
    }
    detail.add(label("Abaixo", "total", QRect(0, mm(32), mm(30), mm(4))));

    Paginator paginator(layout);
    paginator.setSource("a", a);
    paginator.setSource("b", b);
    const auto pages = paginator.run();

    QCOMPARE(countsPerPage(*pages, "A"), perPageA);
    QCOMPARE(countsPerPage(*pages, "B"), perPageB);
    const int top = pages->itemsNamed("Moldura", 0).at(0)->box.y();
    if (bMm >= 0)
        QCOMPARE(pages->itemsNamed("B", 0).at(0)->box.y(), top + mm(bMm));
    // No row of B under a row of A, nothing past the body.
    for (int p = 0; p < pages->pageCount(); ++p) {
        const auto rowsOfA = pages->itemsNamed("A", p);
        const auto rowsOfB = pages->itemsNamed("B", p);
        // front() and back() need at least one element, so pages that show just one of the lists
        // are passed over.
        if (!rowsOfA.empty() && !rowsOfB.empty())
            QVERIFY(rowsOfB.front()->box.y() >= rowsOfA.back()->box.bottom());
        for (const PlacedItem *item : pages->itemsNamed("Moldura", p))
            QVERIFY(item->box.bottom() <= bodyBottom);
    }
    const int last = pages->pageCount() - 1;
    const PlacedItem *frameOnLast = pages->itemsNamed("Moldura", last).at(0);
    const PlacedItem *labelOnLast = pages->itemsNamed("Abaixo", last).at(0);
    QCOMPARE(labelOnLast->box.y(), frameOnLast->box.y() + mm(labelMm));
    // The frame reaches down past the label's design gap below the lowest list.
    QCOMPARE(frameOnLast->box.y() + frameOnLast->box.height(), labelOnLast->box.y() + mm(8));
}

void tst_Paginator::sectionStartsANewPage_data()
{
    QTest::addColumn<bool>("newPage");
    QTest::addColumn<bool>("firstPrints");
    QTest::addColumn<int>("secondPage");     // page of the second section's detail
    // Measured from the paper's edge, so it includes the 10 mm margin, unlike the label tops of
    // the tests above.
    QTest::addColumn<int>("secondTopMm");    // its top on that page
    QTest::addColumn<QString>("firstFooter");   // footer that closes page 1
    // Margin and header take 10 mm each, so the detail starts at 20 mm.
    QTest::newRow("starts a new page") << true << true << 1 << 20 << "Rodapé 1";
    // The first header ends at 20 mm and the first detail at 40 mm, where the second detail
    // follows at once: the second section prints no header in mid-page. Its footer closes the
    // page, as it is the section in force when the page ends.
    QTest::newRow("goes on on the same page") << false << true << 0 << 40 << "Rodapé 2";
    // A first section without a detail does not count as printed, so the new page asked for by the
    // second leaves no page with only a header and footer.
    QTest::newRow("nothing printed yet: stays on the page") << true << false << 0 << 20
                                                            << "Rodapé 2";
}

void tst_Paginator::sectionStartsANewPage()
{
    QFETCH(bool, newPage);
    QFETCH(bool, firstPrints);
    QFETCH(int, secondPage);
    QFETCH(int, secondTopMm);
    QFETCH(QString, firstFooter);

    ReportLayout layout = squarePage();
    for (int s = 1; s <= 2; ++s) {
        Section &section = layout.sections.emplace_back();
        // The flag is set on the second section only, since the break between the two is what is
        // tested.
        section.newPage = s == 2 && newPage;
        section.ensureBand(BandKind::Header, mm(10))
            .add(label("Cabecalho", QStringLiteral("Cabeçalho %1").arg(s), QRect(0, 0, mm(40), mm(4))));
        if (s == 2 || firstPrints)
            section.ensureBand(BandKind::Detail, mm(20))
                .add(label("Corpo", QStringLiteral("Corpo %1").arg(s), QRect(0, 0, mm(40), mm(4))));
        Band &footer = section.ensureBand(BandKind::Footer, mm(10));
        footer.add(label("Rodape", QStringLiteral("Rodapé %1").arg(s), QRect(0, 0, mm(40), mm(4))));
        // Placed in both footers, so the page number is printed whichever section closes the page.
        ReportItem number = textItem(ItemKind::SystemValue, "Pagina", QRect(mm(50), 0, mm(20), mm(4)));
        number.system = SystemValueKind::PageNumber;
        footer.add(number);
    }

    Paginator paginator(layout);
    const auto pages = paginator.run();

    // The second detail is on the last page, so no page may follow it.
    QCOMPARE(pages->pageCount(), secondPage + 1);
    QCOMPARE(pageOf(*pages, "Corpo", "Corpo 2"), secondPage);
    const auto second = pages->findText("Corpo 2", secondPage);
    QCOMPARE(second.at(0)->box.y(), mm(secondTopMm));
    if (firstPrints)
        QCOMPARE(pageOf(*pages, "Corpo", "Corpo 1"), 0);
    // Every page has one header and one footer, and is numbered.
    for (int p = 0; p < pages->pageCount(); ++p) {
        // Both sections use the same item names, so a second header or footer on a page would make
        // the count 2.
        QCOMPARE(pages->itemsNamed("Cabecalho", p).size(), size_t(1));
        QCOMPARE(pages->itemsNamed("Rodape", p).size(), size_t(1));
        QCOMPARE(pages->itemsNamed("Pagina", p).at(0)->text, QString::number(p + 1));
    }
    QCOMPARE(pages->itemsNamed("Rodape", 0).at(0)->text, firstFooter);
    // With a new page, the header and footer there must be the second section's own, not carried
    // over from the first.
    if (secondPage > 0) {
        QCOMPARE(pages->itemsNamed("Cabecalho", secondPage).at(0)->text, QStringLiteral("Cabeçalho 2"));
        QCOMPARE(pages->itemsNamed("Rodape", secondPage).at(0)->text, QStringLiteral("Rodapé 2"));
    }
}

QTEST_MAIN(tst_Paginator)
#include "tst_paginator.moc"
