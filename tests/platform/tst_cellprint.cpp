/*
 * Checks print jobs addressed by row and column, as plain text, as ESC/P bytes for a dot-matrix
 * printer, as a preview document and as PDF. A job is configured, opened with Abrir, filled with
 * Imp, ImpF and ImpD, split by Novapagina and closed with Fechar; its results are then read from
 * the recorded pages. Rows and columns count from 1, while pages() is indexed from 0. Horizontal
 * positions are in 1/120 inch, so a character is 12 units wide at 10 cpi and 7 when condensed.
 * Tests that don't need the presenter switch the preview on closing off.
 */
#include "platform/cellprint/CellDocument.h"
#include "platform/cellprint/CellPrint.h"
#include "platform/cellprint/Escp.h"
#include "platform/core/Errors.h"
#include "tests/support/EscpReader.h"

#include <QTemporaryDir>
#include <QTest>

using namespace platform;

// QtTest stores the values of a data table by meta-type, so these two have to be declared before
// addColumn and QFETCH use them. The macro must stand at global scope.
Q_DECLARE_METATYPE(platform::CellPitch)
Q_DECLARE_METATYPE(platform::CellStyle)

class tst_CellPrint : public QObject {
    Q_OBJECT

private slots:
    void rightAlignmentEndsAtColumn_data();
    void rightAlignmentEndsAtColumn();
    void multiPageJobRowsRestartOnEveryPage();
    void escpBytesOfSmallPage();
    void escpPageLengthOfEveryPage();
    void escpPrintsTheSameWhateverThePanel();
    void controlCharactersNeverReachTheJob();
    void accentsForThePrinter();
    void writePastThePageIsKeptAndReported();
    void appendedJobFollowsWithItsOverflows();
    void invalidAddressOrClosedJobRaises();
    void closingHandsTheJobToThePresenter();
    void pdfHasOnePagePerSheetWithEmbeddedFont();
};

// The column is where the text stops, not its last character. "25" at column 18 in 10 cpi ends at
// 17 * 12 = 204 and starts at 204 - 24 = 180, which is column 16. Condensed text in the same place
// takes 7 units a character: 204 - 49 = 155, a fractional column.
void tst_CellPrint::rightAlignmentEndsAtColumn_data()
{
    QTest::addColumn<CellPitch>("defaultPitch");
    QTest::addColumn<CellStyle>("style");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("x");          // 1/120 inch
    QTest::addColumn<double>("start");   // default-pitch column

    QTest::newRow("normal in 10 cpi") << CellPitch::Cpi10 << CellStyle(CellStyleFlag::Normal) << 18
                                      << "25" << 180 << 16.0;
    QTest::newRow("default style in 10 cpi") << CellPitch::Cpi10 << CellStyle() << 75
                                             << "1.234,57" << 792 << 67.0;
    QTest::newRow("condensed in 10 cpi takes fewer columns")
        << CellPitch::Cpi10 << CellStyle(CellStyleFlag::Comp17) << 18 << "BOVINOS" << 155
        << 18 - 7 * 7 / 12.0;
    QTest::newRow("condensed in 17 cpi") << CellPitch::Cpi17 << CellStyle(CellStyleFlag::Comp17)
                                         << 208 << "1.234,56" << 1393 << 200.0;
    QTest::newRow("normal in 17 cpi takes more columns")
        << CellPitch::Cpi17 << CellStyle(CellStyleFlag::Normal) << 100 << "12345" << 633
        << 100 - 5 * 12 / 7.0;
    // Six characters would need 72 units where only 24 lie before column 3, so the text is moved
    // right to start at 0 and runs past its column.
    QTest::newRow("never before column 1") << CellPitch::Cpi10 << CellStyle() << 3 << "123456"
                                           << 0 << 1.0;
}

void tst_CellPrint::rightAlignmentEndsAtColumn()
{
    QFETCH(CellPitch, defaultPitch);
    QFETCH(CellStyle, style);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(int, x);
    QFETCH(double, start);

    CellPrint job;
    job.setPreviewOnClose(false);
    // Wide enough for the case that ends at column 208.
    job.setColumnsPerRow(215);
    job.setDefaultPitch(defaultPitch);
    job.Abrir();
    job.ImpD(4, column, text, style);
    job.Fechar();

    const CellWrite &w = job.pages().at(0).writes.at(0);
    QCOMPARE(w.row, 4);
    QCOMPARE(w.x, x);
    // Looking up by row and default-pitch column must find this very write, even where the column
    // is fractional; comparing addresses rules out an equal copy.
    QVERIFY(job.pages().at(0).writeAt(4, start) == &w);
    // Ends at the column unless it had to be pushed right of column 1.
    if (start > 1.0)
        QCOMPARE(w.x + w.width(), (column - 1) * cellCharUnits(defaultPitch));
}

void tst_CellPrint::multiPageJobRowsRestartOnEveryPage()
{
    CellPrint job;
    job.setPreviewOnClose(false);
    job.setRowsPerPage(4);
    job.setColumnsPerRow(20);
    job.Abrir();
    job.Imp(1, 3, "NUMERO");
    job.ImpD(1, 20, "001");
    job.Imp(3, 1, "A");
    job.Imp(3, 5, "B");          // same row, any order
    job.Imp(3, 2, "C");
    job.Novapagina();
    job.Imp(2, 4, "SEGUNDA");
    job.Novapagina();            // break just before closing
    job.Fechar();

    QCOMPARE(job.pages().size(), size_t(2));
    QVERIFY(job.overflows().empty());
    // Each page gives as many lines as it has rows, blank ones included, with a form feed between
    // pages. Row 3 comes out by column, not in the order written. The break just before closing
    // leaves no third page.
    QCOMPARE(job.text(), QStringLiteral("  NUMERO        001\n"
                                        "\n"
                                        "AC  B\n"
                                        "\n"
                                        "\f"
                                        "\n"
                                        "   SEGUNDA\n"
                                        "\n"
                                        "\n"));
}

void tst_CellPrint::escpBytesOfSmallPage()
{
    CellPrint job;
    job.setPreviewOnClose(false);
    job.setRowsPerPage(3);
    job.setColumnsPerRow(20);
    job.Abrir();
    job.Imp(1, 2, "Ab");
    job.ImpF(2, 1, "x", CellStyleFlag::Comp17 | CellStyleFlag::Bold);
    job.ImpD(2, 11, "9", CellStyleFlag::Normal);
    job.Novapagina();
    job.Imp(1, 1, "Z");
    job.Fechar();

    // The job's own settings first, then every write with its own pitch.
    const QByteArray start("\033@\033R\0\0332\033C\003\033P\022", 13);
    // ESC $ sets the position in 1/60 inch, low byte first: "9" starts at 120 - 12 = 108 units,
    // which is 54 or hex 36. The pitch bytes are separate literals because a hex escape takes in
    // all hex digits after it, and "\x12Ab" would swallow the text. Row 3 is empty, so the form
    // feed follows row 2 directly.
    const QByteArray expected = start + QByteArray("\x1b$\x06\x00", 4) + QByteArray("\x1bP\x12") + "Ab\r\n"
        + QByteArray("\x1b$\x00\x00", 4) + QByteArray("\x1bP\x0f") + "\033Ex\033F" + QByteArray("\x1b$\x36\x00", 4)
        + QByteArray("\x1bP\x12") + "9\r\n\f" + QByteArray("\x1b$\x00\x00", 4) + QByteArray("\x1bP\x12") + "Z\r\n\f";
    QCOMPARE(job.escp(), expected);
}

void tst_CellPrint::escpPageLengthOfEveryPage()
{
    // A page longer than ESC C counts in lines is set in whole inches; a page whose
    // length differs from the one before sets its own.
    CellPrint job;
    job.setPreviewOnClose(false);
    job.setRowsPerPage(200);
    job.Abrir();
    job.Imp(1, 1, "A");
    job.Novapagina();
    // Set after the page break, so it applies to the second page while the first keeps its 200
    // rows.
    job.setRowsPerPage(50);
    job.Imp(1, 1, "B");
    job.Fechar();
    const QByteArray bytes = job.escp();
    // Octal 26 is 22, the largest number of inches ESC C NUL accepts; 200 rows at six to the inch
    // would come to more than 33. On the second page octal 62 is 50, counted in lines again.
    QVERIFY(bytes.startsWith(QByteArray("\033@\033R\0\0332\033C\0\026", 11)));
    QVERIFY(bytes.contains(QByteArray("\f\033C\062", 4)));
}

// A printer whose panel holds 11-inch pages, the German character set and 12 cpi
// prints a job on the same places of the paper as one set to the job's own form.
void tst_CellPrint::escpPrintsTheSameWhateverThePanel()
{
    CellPrint job;
    job.setPreviewOnClose(false);
    // 72 rows are 12 inches, so a printer left at its panel's 11 would end the page too early. The
    // brackets in the text are codes that the German character set prints as letters with umlauts.
    job.setRowsPerPage(72);
    job.setColumnsPerRow(80);
    job.Abrir();
    job.Imp(3, 70, "001");
    job.Imp(13, 52, "SÃO PAULO [DE]");
    job.ImpF(29, 7, "NOVILHA", CellStyleFlag::Comp17 | CellStyleFlag::Bold);
    job.ImpD(29, 75, "1.234,56");
    job.Imp(70, 5, "ÚLTIMA LINHA");
    job.Novapagina();
    job.Imp(2, 1, "SEGUNDA");
    job.Fechar();

    const testsupport::EscpPanel own;
    testsupport::EscpPanel other;
    other.pageInches = 11;
    other.characterSet = testsupport::EscpPanel::CharacterSet::Germany;
    other.cpi = 12;

    const testsupport::EscpPaper expected = testsupport::readEscp(job.escp(), own);
    QCOMPARE(expected.fault, QString());
    // The reader puts the job where its rows and columns say.
    QCOMPARE(expected.row(13).mid(51), QStringLiteral("SAO PAULO [DE]"));
    // The key is the vertical position in 1/360 inch, 60 to a row, and the horizontal one in 1/120
    // inch. Row 13 starts at 12 * 60, and the second letter of the text written at column 52
    // starts at 52 * 12. The accent is struck over its letter, so one cell holds both.
    QCOMPARE(expected.cells.at({12 * 60, 52 * 12}), QStringLiteral("A~"));
    QCOMPARE(expected.row(70).mid(4), QStringLiteral("ULTIMA LINHA"));
    // The reader numbers rows straight through the paper, so row 2 of the second page is row 74.
    QCOMPARE(expected.row(72 + 2), QStringLiteral("SEGUNDA"));
    QCOMPARE(expected.formFeeds, 2);

    const testsupport::EscpPaper printed = testsupport::readEscp(job.escp(), other);
    QCOMPARE(printed.fault, QString());
    QVERIFY(printed.cells == expected.cells);

    // Without its settings the same job lands elsewhere on that printer.
    QByteArray bare = job.escp();
    // Replaces the opening settings with a bare reset and line spacing, which leaves the rest to
    // the panel. If this printed the same, the match above would say nothing about those settings.
    bare.replace(0, escpJobStart(job.pages().front()).size(), QByteArray("\033@\0332"));
    QVERIFY(testsupport::readEscp(bare, other).cells != expected.cells);
}

void tst_CellPrint::controlCharactersNeverReachTheJob()
{
    // Carriage return, form feed, line feed, bell, backspace, escape, DEL and a C1
    // control: each prints as a space, so the columns stay where they were.
    const QString hostile = QStringLiteral("Venda\rXX\f\nINJ\x1b@\a\b\x7f\u0085\u2028!");
    CellPrint job;
    job.setPreviewOnClose(false);
    job.setRowsPerPage(10);
    job.Abrir();
    job.Imp(2, 3, hostile);
    job.ImpD(3, 40, hostile);
    job.Fechar();
    // One space per character replaced, including the Unicode line separator U+2028, keeps the
    // length at 21.
    const QString clean = QStringLiteral("Venda XX  INJ @     !");
    QCOMPARE(job.pages().at(0).rowText(2), QStringLiteral("  ") + clean);
    // The right-aligned text ends in column 39, one before the column given, so 39 - 21 = 18
    // spaces come before it.
    QCOMPARE(job.pages().at(0).rowText(3), QString(39 - clean.size(), u' ') + clean);
    QCOMPARE(job.text().count(u'\f'), 0);
    const testsupport::EscpPaper paper = testsupport::readEscp(job.escp(), {});
    QCOMPARE(paper.fault, QString());
    // The only form feed is the one that ends the page; the one inside the text was replaced.
    QCOMPARE(paper.formFeeds, 1);
    QCOMPARE(escpText(hostile, CellAccents::Transliterate), clean.toLatin1());
}

void tst_CellPrint::accentsForThePrinter()
{
    // Transliterating prints the plain letter, a backspace and then a mark such as a comma or a
    // tilde over it, so the line grows in bytes but not in columns. Dropping leaves just the
    // letter, and a character without any equivalent becomes a question mark.
    QCOMPARE(escpText(QStringLiteral("Março São nº"), CellAccents::Transliterate),
             QByteArray("Marc\b,o Sa\b~o no"));
    QCOMPARE(escpText(QStringLiteral("Março São nº"), CellAccents::Drop), QByteArray("Marco Sao no"));
    QCOMPARE(escpText(QStringLiteral("€"), CellAccents::Drop), QByteArray("?"));
}

void tst_CellPrint::writePastThePageIsKeptAndReported()
{
    CellPrint job;
    job.setPreviewOnClose(false);
    job.setRowsPerPage(5);
    job.setColumnsPerRow(10);
    job.Abrir();
    job.Imp(1, 1, "dentro");
    job.Novapagina();
    // Row 6 lies below the five rows of the page, and "largo" at column 8 runs to column 12 of 10.
    // Both stay in the job, and both are listed in the order they were written.
    job.Imp(6, 1, "abaixo");
    job.Imp(2, 8, "largo");
    job.Fechar();

    QCOMPARE(job.overflows().size(), size_t(2));
    // The reported page counts from 1, so it names the page found at index 1 below.
    QCOMPARE(job.overflows().at(0).page, 2);
    QCOMPARE(job.overflows().at(0).row, 6);
    QCOMPARE(job.overflows().at(1).text, QStringLiteral("largo"));
    const CellPage &page = job.pages().at(1);
    QCOMPARE(page.usedRows(), 6);
    QCOMPARE(page.rowText(6), QStringLiteral("abaixo"));
    QCOMPARE(page.rowText(2), QStringLiteral("       largo"));

    const auto doc = job.document();
    QVERIFY(doc->statusText().contains(QStringLiteral("página 2, linha 6")));
    QCOMPARE(doc->scale(0), 1.0);
    // The grown page is shrunk so that nothing falls off the paper.
    job.setPaper(QPageSize(QSizeF(30, 30), QPageSize::Millimeter), QPageLayout::Portrait);
    job.setMarginsMm(QMarginsF(1, 1, 1, 1));
    // Taken again because the paper has changed. With 1 mm margins 28 mm remain, while the twelve
    // columns of the second page take 30.48 mm at 10 cpi; the ten columns of the first take only
    // 25.4 mm.
    const auto small = job.document();
    QVERIFY(small->scale(1) < small->scale(0));
    // The height of the six rows after scaling, in micrometres, has to fit in the 28 mm; the extra
    // half micrometre allows for rounding.
    QVERIFY(small->scale(1) * 6 * cellRowUnits * umPerInch / cellUnitsPerInch <= 28000.5);
}

void tst_CellPrint::appendedJobFollowsWithItsOverflows()
{
    CellPrint primeiro;
    primeiro.setPreviewOnClose(false);
    primeiro.Abrir();
    primeiro.Imp(1, 1, "um");
    primeiro.Novapagina();
    primeiro.Imp(1, 1, "dois");
    primeiro.Fechar();
    CellPrint segundo;
    segundo.setPreviewOnClose(false);
    segundo.setRowsPerPage(5);
    segundo.Abrir();
    segundo.Imp(7, 1, "abaixo");
    segundo.Fechar();

    CellPrint tudo;
    // Appending works on a job that was never opened, and the pages keep their own row counts: the
    // third still has 5 rows.
    tudo.appendJob(primeiro);
    tudo.appendJob(segundo);
    QCOMPARE(tudo.pages().size(), size_t(3));
    QCOMPARE(tudo.pages().at(2).rows, 5);
    QCOMPARE(tudo.text(), primeiro.text() + u'\f' + segundo.text());
    // The overflow now sits on the third page of the whole job.
    QCOMPARE(tudo.overflows().size(), size_t(1));
    QCOMPARE(tudo.overflows().front().page, 3);

    // Opening the job again makes it unfinished, and such a job can't be appended. The failed call
    // must leave the pages already collected as they were.
    segundo.Abrir();
    QVERIFY_THROWS_EXCEPTION(Error, tudo.appendJob(segundo));
    QCOMPARE(tudo.pages().size(), size_t(3));
}

void tst_CellPrint::invalidAddressOrClosedJobRaises()
{
    CellPrint job;
    job.setPreviewOnClose(false);
    // Writing needs an open job, and both the row and the column start at 1. After Fechar a page
    // break is refused as well.
    QVERIFY_THROWS_EXCEPTION(Error, job.Imp(1, 1, "x"));
    job.Abrir();
    QVERIFY_THROWS_EXCEPTION(Error, job.Imp(0, 1, "x"));
    QVERIFY_THROWS_EXCEPTION(Error, job.Imp(1, 0, "x"));
    job.Fechar();
    QVERIFY_THROWS_EXCEPTION(Error, job.Novapagina());
}

void tst_CellPrint::closingHandsTheJobToThePresenter()
{
    std::shared_ptr<CellDocument> shown;
    // The preview stays at its default here, so Fechar builds the document and calls this
    // function. The copied shared pointer keeps the document alive after the call returns.
    CellPrint::setPresenter([&](std::shared_ptr<CellDocument> doc) { shown = doc; });
    CellPrint job;
    job.Abrir();
    job.Imp(1, 1, "x");
    QVERIFY(!shown);
    job.Fechar();
    // The presenter is shared by all jobs and refers to a local of this test, so it is removed
    // before the test ends.
    CellPrint::setPresenter({});
    QVERIFY(shown);
    QCOMPARE(shown->pageCount(), 1);
    QCOMPARE(shown->page(0).rowText(1), QStringLiteral("x"));
}

void tst_CellPrint::pdfHasOnePagePerSheetWithEmbeddedFont()
{
    CellPrint job;
    job.setPreviewOnClose(false);
    job.setRowsPerPage(50);
    job.setColumnsPerRow(215);
    job.setDefaultPitch(CellPitch::Cpi17);
    job.setPaper(QPageSize(QPageSize::Legal), QPageLayout::Landscape);
    job.Abrir();
    job.Imp(3, 9, "2026");
    job.ImpD(37, 208, "1.234,56", CellStyleFlag::Comp17);
    job.Novapagina();
    job.Imp(1, 1, "fim");
    job.Fechar();
    // 50 rows of 1/6 inch are taller than legal paper inside its margins: shrunk evenly.
    QCOMPARE(job.document()->scale(0), (215.9 - 20) / (50 / 6.0 * 25.4));

    QTemporaryDir dir;
    const QString file = dir.filePath("job.pdf");
    job.savePdf(file);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    QVERIFY(pdf.startsWith("%PDF"));
    // The character after the name is part of each pattern, so the page tree's /Type /Pages isn't
    // counted as a page.
    QCOMPARE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "),
             qsizetype(2));
    QVERIFY(pdf.contains("/FontFile2"));
}

QTEST_MAIN(tst_CellPrint)
#include "tst_cellprint.moc"
