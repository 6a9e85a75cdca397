// A character job written as JSON: what it counts in, pages in order, writes in the
// order the job made them, start columns of right-aligned and narrow-pitch writes.
#include "platform/cellprint/CellJson.h"
#include "platform/cellprint/CellPrint.h"

#include <QTest>

// Drives a CellPrint the way a printing routine does, with setup, Abrir, writes, Novapagina and
// Fechar, and compares json() with literal text. Key order, number format and the absence of
// spaces are therefore fixed by these tests as well as the values.
class tst_CellJson : public QObject {
    Q_OBJECT

private slots:
    void jobAsJson()
    {
        platform::CellPrint job;
        job.setPreviewOnClose(false);
        job.setRowsPerPage(72);
        job.setColumnsPerRow(80);
        job.Abrir();
        job.Imp(3, 70, QStringLiteral("001"));
        // The column given to ImpD is the one just after the text: three characters at 10 cpi
        // start at 28 - 3 = 25, the "col" expected below.
        job.ImpD(19, 28, QStringLiteral("110"), platform::CellStyleFlag::Normal);
        // Four 17-cpi characters take 4 x 7/12 columns: 20 - 2.333333 = 17.666667.
        job.ImpD(20, 20, QStringLiteral("VACA"), platform::CellStyleFlag::Comp17);
        // ImpF keeps the given start column even at 17 cpi, so 7 stays 7. The quotes in the text
        // must come out escaped.
        job.ImpF(29, 7, QStringLiteral("BOI \"Nelore\""), platform::CellStyleFlag::Comp17);
        job.Novapagina();
        // 2 - 5 = -3, so the start is held at column 1 and the text keeps its five characters.
        job.ImpD(5, 2, QStringLiteral("12345"));   // would start before column 1
        job.Imp(57, 22, QStringLiteral("MARÇO"));
        job.Fechar();

        const QByteArray esperado =
            "{\"pitch\":10,\"rows\":72,\"columns\":80,\"lines_per_inch\":6,"
            "\"paper\":{\"size\":\"A4\",\"orientation\":\"portrait\",\"width_mm\":210,\"height_mm\":297},"
            "\"pages\":[[{\"row\":3,\"col\":70,\"pitch\":10,\"text\":\"001\"},"
            "{\"row\":19,\"col\":25,\"pitch\":10,\"text\":\"110\"},"
            "{\"row\":20,\"col\":17.666667,\"pitch\":17,\"text\":\"VACA\"},"
            "{\"row\":29,\"col\":7,\"pitch\":17,\"text\":\"BOI \\\"Nelore\\\"\"}],"
            "[{\"row\":5,\"col\":1,\"pitch\":10,\"text\":\"12345\"},"
            "{\"row\":57,\"col\":22,\"pitch\":10,\"text\":\"MAR\xc3\x87O\"}]]}";
        QCOMPARE(job.json(), esperado);
    }

    // The header follows the job's first page and its paper, turned as printed.
    void headerOfALandscapeJobInCondensedPitch()
    {
        platform::CellPrint job;
        job.setPreviewOnClose(false);
        // Legal is 215.9 x 355.6 mm upright; landscape swaps the two in the header.
        job.setPaper(QPageSize(QPageSize::Legal), QPageLayout::Landscape);
        job.setRowsPerPage(50);
        job.setColumnsPerRow(215);
        job.setDefaultPitch(platform::CellPitch::Cpi17);
        job.Abrir();
        job.Imp(1, 1, QStringLiteral("X"));
        job.Fechar();
        QVERIFY(job.json().startsWith(
            "{\"pitch\":17,\"rows\":50,\"columns\":215,\"lines_per_inch\":6,"
            "\"paper\":{\"size\":\"Legal\",\"orientation\":\"landscape\",\"width_mm\":355.6,\"height_mm\":215.9},"
            "\"pages\":[[{\"row\":1,\"col\":1,\"pitch\":17,"));
    }

    void emptyJobHasNoPages()
    {
        // With no page to read them from, pitch, rows and columns fall back to 10, 66 and 80.
        QCOMPARE(platform::cellJobJson({}, QPageSize(QPageSize::A4), QPageLayout::Portrait),
                 QByteArray("{\"pitch\":10,\"rows\":66,\"columns\":80,\"lines_per_inch\":6,"
                            "\"paper\":{\"size\":\"A4\",\"orientation\":\"portrait\",\"width_mm\":210,"
                            "\"height_mm\":297},\"pages\":[]}"));
    }
};

QTEST_MAIN(tst_CellJson)
#include "tst_CellJson.moc"
