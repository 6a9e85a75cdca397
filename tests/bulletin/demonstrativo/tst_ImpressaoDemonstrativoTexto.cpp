// The values-only ICMS credit demonstrative on the days of demonstrativo.sql, each
// figure worked out by hand beside its case. Rows and columns are the pre-printed
// form's (17 cpi); a right-aligned value is found by the column it ends at.
#include "bulletin/model/DemonstrativoCreditoICMS.h"
#include "bulletin/print/ImpressaoDemonstrativoTexto.h"
#include "platform/cellprint/CellJson.h"
#include "tests/bulletin/support/PaginasTexto.h"
#include "tests/bulletin/support/SelecaoBoletim.h"
#include "tests/support/ModuleDatabase.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTest>

namespace {

// Everything a line prints on its last row, by the form's columns.
QStringList valoresLinha(const platform::CellPage &p, int row)
{
    // inicio finds a value by the column it starts at, fim by the column it ends at. The row must
    // be the last one of the line's document: a document on rows 5 and 6 has these values on row
    // 6. The document itself and the invoice number at column 126 are left out and compared apart.
    return {inicio(p, row, 41), inicio(p, row, 64), fim(p, row, 91),  inicio(p, row, 95),  fim(p, row, 120),
            inicio(p, row, 137), fim(p, row, 162),  fim(p, row, 185), fim(p, row, 208)};
}

// Puts row, column and text of each write into one string, so that two printouts can be compared
// whole. Pitch and page breaks are not part of it. Rows are read up to 60, past the 50 of the
// sheet, so a write below its end would show too.
QString textoPaginas(const std::vector<platform::CellPage> &pages)
{
    QString t;
    for (const platform::CellPage &p : pages)
        for (int row = 1; row <= 60; ++row)
            for (const platform::CellWrite *w : p.rowWrites(row))
                t += QStringLiteral("%1:%2:%3|").arg(row).arg(w->x).arg(w->text);
    return t;
}

} // namespace

// A slot builds a selection with selecao, prints it with imprime and reads the pages by row and
// column. The database is shared by the slots, so one that changes a bulletin has to put it back.
class tst_ImpressaoDemonstrativoTexto : public QObject {
    Q_OBJECT

private:
    // Created in initTestCase and kept for the whole run; null before that.
    std::unique_ptr<testsupport::ModuleDatabase> m_base;

    // The same session and grouping for each print; just the bulletin and the slaughter type
    // chosen in the browser vary.
    bulletin::SelecaoImpressao selecao(double idBoletim, const QString &escolha = QStringLiteral("P"))
    {
        bulletin::SelecaoImpressao s = SelecaoBoletim(idBoletim);
        s.tipoAbateEscolha = escolha;
        s.agrupado = 1;
        s.layoutFormulario = false;
        s.empresaSessao = 1;
        return s;
    }

    // Hands the print function itself to PaginasTexto, which returns the finished pages. They come
    // back by value, so a printout can be kept and compared with a later one.
    static std::vector<platform::CellPage> imprime(const bulletin::SelecaoImpressao &s)
    {
        return PaginasTexto(bulletin::ImprimeDemonstrativoTexto, s);
    }

    // Takes dia as yyyy-MM-dd. The condition complemento = 0 leaves out complementary invoices,
    // such as the one that closes bulletin 9101, so the number is that of the purchase itself.
    QString numeroNota(const QString &dia, int fazenda)
    {
        return m_base->value(QStringLiteral("SELECT nota_entrada FROM kolta_mat.nota_entrada WHERE complemento = 0"
                                            " AND CAST(data_emissao AS date) = '%1' AND id_propriedade_rural = %2")
                                 .arg(dia)
                                 .arg(fazenda));
    }

    // The company block under a total on `total`, for bulletin no. `numero` of `dia`.
    void confereEmpresa(const platform::CellPage &p, int total, const QString &numero, const QDate &dia)
    {
        // The rows count from the total, so the block moves with it: a total on row 37 puts the
        // name on row 40 and the registrations on row 46, a total on row 41 puts them on rows 44
        // and 50, the last row of the sheet.
        QCOMPARE(inicio(p, total + 3, 44), QStringLiteral("FRIGORÍFICO VALE DO PARANAPANEMA LTDA"));
        QCOMPARE(inicio(p, total + 3, 134), dia.toString(QStringLiteral("dd/MM/yyyy")));
        // Day and month stand here without a leading zero, 5 and 4 for 05/04, unlike the full date
        // on the row above.
        QCOMPARE((QStringList{fim(p, total + 4, 11), inicio(p, total + 4, 15), inicio(p, total + 4, 23),
                              inicio(p, total + 4, 30), inicio(p, total + 4, 35)}),
                 (QStringList{numero, QStringLiteral("2027"), QString::number(dia.day()), QString::number(dia.month()),
                              QStringLiteral("2027")}));
        QCOMPARE(inicio(p, total + 5, 44), QStringLiteral("RODOVIA RAPOSO TAVARES, KM 572"));
        QCOMPARE(inicio(p, total + 7, 44), QStringLiteral("PRESIDENTE PRUDENTE"));
        QCOMPARE((QStringList{inicio(p, total + 9, 44), inicio(p, total + 9, 66), inicio(p, total + 9, 104)}),
                 (QStringList{"1011-2/01", "12.345.678/0001-95", "562.118.430.117"}));
    }

private slots:
    void initTestCase()
    {
        m_base = std::make_unique<testsupport::ModuleDatabase>(QStringLiteral("demonstrativo_texto"));
        // Both scripts are loaded once, so the slots work on the same bulletins and none may count
        // on a fresh copy.
        m_base->execFile(QStringLiteral(TEXTPRINT_DIR "/compra.sql"));
        m_base->execFile(QStringLiteral(DEMONSTRATIVO_DIR "/demonstrativo.sql"));
    }

    // A text of up to 13 characters stays whole. In a longer one the 13th character decides:
    // inside or at the start of a word, the row ends at the last space before it and that space is
    // dropped; if it is itself a space, the row ends before it and the space goes down; with no
    // space to break at, the row is cut after 13.
    void documentWrapsAtThirteen_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("pedacos");
        QTest::newRow("13 characters, one row") << "1234567890123" << QStringList{"1234567890123"};
        QTest::newRow("14 digits cut at 13") << "12345678901234" << QStringList{"1234567890123", "4"};
        QTest::newRow("word at the 13th goes down") << "101 a 105 e 110 e 112" << QStringList{"101 a 105 e", "110 e 112"};
        // The "e" is the 13th character and would still fit, but it goes down with 1250.
        QTest::newRow("last word starts at the 13th") << "1234 a 1240 e 1250" << QStringList{"1234 a 1240", "e 1250"};
        // The space is kept at the head of the second row; it is not trimmed.
        QTest::newRow("space at the 13th") << "123456789012 345" << QStringList{"123456789012", " 345"};
        // Both rules in turn: the 7 is the 13th character, so the first row ends at the space
        // before it. In the rest, "7 a 9 e 11 a 13 e 20", the 13th is a space, which therefore
        // opens the third row.
        QTest::newRow("three rows") << "1 a 3 e 5 e 7 a 9 e 11 a 13 e 20"
                                    << QStringList{"1 a 3 e 5 e", "7 a 9 e 11 a", " 13 e 20"};
    }

    void documentWrapsAtThirteen()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, pedacos);
        QCOMPARE(bulletin::QuebraDocumento(texto), pedacos);
    }

    // 05/04/2027: MS line (settlement's document, 10.000,00 at 12 %; producers 8.000,00
    // at 7 % = 560,00 less 5 % = 532,00, below 1.200,00); PR line (1.000,00 at 7 % caps
    // the producers' 5.000,00 x 12 % = 600,00 less 10 % = 540,00 to 70,00); the MS
    // complement (350,00 credited). Total 532 + 70 + 350 = 952,00.
    void linesTotalAndCompanyBlock()
    {
        const auto pages = imprime(selecao(9101));
        QCOMPARE(int(pages.size()), 1);
        const platform::CellPage &p = pages[0];
        QCOMPARE(inicio(p, 3, 9), QStringLiteral("2027"));

        // The document has 21 characters and takes rows 5 and 6, each piece ending at column 39.
        // Date, species and series stand on its first row, the figures on its last.
        QCOMPARE((QStringList{inicio(p, 5, 5), inicio(p, 5, 15), inicio(p, 5, 22), fim(p, 5, 39), fim(p, 6, 39)}),
                 (QStringList{"03/04", "GNRE", "UNI", "101 a 105 e", "110 e 112"}));
        QCOMPARE(valoresLinha(p, 6), (QStringList{"CAMPO GRANDE", "MS", "8.000,00", "7", "532,00", "NFF2", "10.000,00",
                                                  "1.200,00", "532,00"}));
        // The number is read back from the database by the bulletin's day and farm 3, and not
        // written here.
        QCOMPARE(inicio(p, 6, 126), numeroNota(QStringLiteral("2027-04-05"), 3));

        // Without a document of its own: the producers' invoice, issued two days before.
        QCOMPARE((QStringList{inicio(p, 7, 5), inicio(p, 7, 15), inicio(p, 7, 22)}), (QStringList{"03/04", "NFP", "1"}));
        // Of the producers' invoice number only the first digit is checked.
        QVERIFY(fim(p, 7, 39).startsWith(u'9'));
        QCOMPARE(valoresLinha(p, 7), (QStringList{"UMUARAMA", "PR", "5.000,00", "12", "540,00", "NFF2", "1.000,00",
                                                  "70,00", "70,00"}));

        // The complement: no date, species or document; its own figures, no operation value.
        for (int col : {5, 15, 22})
            QCOMPARE(inicio(p, 8, col), QString());
        QCOMPARE(fim(p, 8, 39), QString());
        QCOMPARE(valoresLinha(p, 8), (QStringList{"TRÊS LAGOAS", "MS", "5.000,00", "7", "350,00", "NFF2", QString(),
                                                  "350,00", "350,00"}));
        QCOMPARE(inicio(p, 8, 126), QStringLiteral("999001"));

        // Three lines use rows 5 to 8, yet the total keeps its fixed row 37 and what lies between
        // stays blank.
        for (int row = 9; row <= 36; ++row)
            QVERIFY(p.rowWrites(row).empty());
        QCOMPARE(fim(p, 37, 208), QStringLiteral("952,00"));
        confereEmpresa(p, 37, QStringLiteral("011"), QDate(2027, 4, 5));
        // The write is known to exist, since the city was compared at this row and column above.
        QCOMPARE(p.writeAt(6, 41)->pitch, platform::CellPitch::Cpi17);

        // The job's JSON form: the total starts 6 columns before column 208, at 17 cpi,
        // and the job says it counts its columns in 17 cpi.
        const QJsonObject job =
            QJsonDocument::fromJson(platform::cellJobJson(pages, QPageSize(QPageSize::Legal), QPageLayout::Landscape))
                .object();
        QCOMPARE(job.value(u"pitch").toInt(), 17);
        QCOMPARE(job.value(u"columns").toInt(), 215);
        QCOMPARE(job.value(u"rows").toInt(), 50);
        const QJsonArray escritas = job.value(u"pages").toArray().at(0).toArray();
        // Takes the first write of row 37, which is the total. The check against end() has to
        // stand before the lines that read through the iterator.
        const auto total = std::find_if(escritas.begin(), escritas.end(), [](const QJsonValue &w) {
            return w.toObject().value(u"row").toInt() == 37;
        });
        QVERIFY(total != escritas.end());
        QCOMPARE(total->toObject().value(u"text").toString(), QStringLiteral("952,00"));
        QCOMPARE(total->toObject().value(u"col").toDouble(), 202.0);
        QCOMPARE(total->toObject().value(u"pitch").toInt(), 17);
    }

    // Documents of 13, 14 and 18 characters take one, two and two rows, so the three lines end on
    // rows 5, 7 and 9. The credit column stays blank on rows 6 and 8, where a document is still
    // going on. Total 3 x 66,50 = 199,50.
    void documentsOfThirteenFourteenAndEighteen()
    {
        // The page is copied out of the returned vector; a reference to it would dangle once the
        // statement ends.
        const platform::CellPage p = imprime(selecao(9106))[0];
        QCOMPARE(fim(p, 5, 39), QStringLiteral("1234567890123"));
        QCOMPARE(fim(p, 6, 39), QStringLiteral("1234567890123"));
        QCOMPARE(fim(p, 7, 39), QStringLiteral("4"));
        QCOMPARE(fim(p, 8, 39), QStringLiteral("1234 a 1240"));
        QCOMPARE(fim(p, 9, 39), QStringLiteral("e 1250"));
        // Each line's figures on the last row of its document.
        for (int row : {5, 7, 9})
            QCOMPARE(fim(p, row, 208), QStringLiteral("66,50"));
        for (int row : {6, 8})
            QCOMPARE(fim(p, row, 208), QString());
        QCOMPARE(fim(p, 37, 208), QStringLiteral("199,50"));
    }

    // A day with nothing to list still gives one sheet: the year at the top, no lines, a total of
    // 0,00 instead of a blank, and the company block in its usual place.
    void dayWithoutOtherStatesPrintsZeroTotal()
    {
        const auto pages = imprime(selecao(9103));
        QCOMPARE(int(pages.size()), 1);
        const platform::CellPage &p = pages[0];
        QCOMPARE(inicio(p, 3, 9), QStringLiteral("2027"));
        for (int row = 4; row <= 36; ++row)
            QVERIFY(p.rowWrites(row).empty());
        QCOMPARE(fim(p, 37, 208), QStringLiteral("0,00"));
        confereEmpresa(p, 37, QStringLiteral("013"), QDate(2027, 4, 7));
    }

    // 37 lines of 66,50 (1.000,00 at 7 % less 5 %): rows 5 to 40 hold 36; the total
    // follows one row below the last line and carries 36 x 66,50 = 2.394,00 to a second
    // sheet, whose total is 37 x 66,50 = 2.460,50.
    void linesPastRowFortyGoOnANewSheet()
    {
        const auto pages = imprime(selecao(9102));
        QCOMPARE(int(pages.size()), 2);
        const platform::CellPage &primeira = pages[0];
        // Each document here fits on one row, so 36 lines fill exactly these 36 rows.
        for (int row = 5; row <= 40; ++row)
            QCOMPARE(fim(primeira, row, 208), QStringLiteral("66,50"));
        QCOMPARE(fim(primeira, 41, 208), QStringLiteral("2.394,00"));
        confereEmpresa(primeira, 41, QStringLiteral("012"), QDate(2027, 4, 6));
        // Row 40 is the last for lines because the block under the total needs nine more rows: 41
        // + 9 = 50.
        QVERIFY(primeira.rowWrites(51).empty());

        const platform::CellPage &segunda = pages[1];
        QCOMPARE(inicio(segunda, 3, 9), QStringLiteral("2027"));
        QCOMPARE(fim(segunda, 5, 208), QStringLiteral("66,50"));
        QVERIFY(segunda.rowWrites(6).empty());
        QCOMPARE(fim(segunda, 37, 208), QStringLiteral("2.460,50"));
        confereEmpresa(segunda, 37, QStringLiteral("012"), QDate(2027, 4, 6));
    }

    // Special regime: the producers' 10.000,00 x 7 % = 700,00 without the 3 % discount,
    // under the cap of 7 % x 30.000,00.
    void specialRegimeTakesTheIcmsWithoutDiscount()
    {
        const platform::CellPage p = imprime(selecao(9107))[0];
        // With the 3 % discount the credit would be 679,00. The cap of 2.100,00 lies above 700,00
        // and does not cut it.
        QCOMPARE(valoresLinha(p, 5), (QStringList{"RIO VERDE", "GO", "10.000,00", "7", "700,00", "NFF2", "30.000,00",
                                                  "2.100,00", "700,00"}));
        QCOMPARE(fim(p, 37, 208), QStringLiteral("700,00"));
    }

    // The bulletin's own slaughter type decides, whatever the browser's choice.
    void slaughterTypeIsTheBulletinsOwn_data()
    {
        // tipo is put into the UPDATE as it stands, so a letter carries its SQL quotes and NULL
        // has none; escolha is a plain value.
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("escolha");
        QTest::addColumn<QString>("total");
        QTest::newRow("own, Próprio") << "'P'"
                                      << "P"
                                      << "952,00";
        QTest::newRow("own, Todos") << "'P'"
                                    << "0"
                                    << "952,00";
        // Without a type of its own the bulletin still gives the full total, although the choice
        // is another type.
        QTest::newRow("null type, Terceiro") << "NULL"
                                             << "T"
                                             << "952,00";
    }

    void slaughterTypeIsTheBulletinsOwn()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, escolha);
        QFETCH(QString, total);
        const auto tipoDo = [this](const QString &t) {
            m_base->exec(
                QStringLiteral("UPDATE kolta_pec.boletim_abate SET tipo_abate = %1 WHERE id_boletim_abate = 9101")
                    .arg(t));
        };
        tipoDo(tipo);
        // Runs even when the comparison below fails and leaves the slot, so the next data row and
        // the buffalo slot, which prints 9101 too, find type P again.
        const auto devolve = qScopeGuard([&] { tipoDo(QStringLiteral("'P'")); });
        QCOMPARE(fim(imprime(selecao(9101, escolha))[0], 37, 208), total);
    }

    // 08/04/2027 has two bulletins. The buffalo order: BÚFALO 6.000,00 x 7 % = 420,00
    // less 5 % = 399,00 and BÚFALA 3.000,00 x 7 % = 210,00 less 5 % = 199,50, credit
    // 598,50 under the cap of 12 % x 10.000,00; base the producer's invoice, 6.000,00,
    // as on a day of one bulletin. The own-state buffalo purchase is not listed.
    void buffaloBulletinSameWhateverPrintedBefore()
    {
        const auto primeiro = imprime(selecao(9105));
        QCOMPARE(int(primeiro.size()), 1);
        const platform::CellPage &p = primeiro[0];
        // Both buffalo kinds come together in one line: 399,00 + 199,50 = 598,50, below the
        // 1.200,00 of the operation.
        QCOMPARE(
            valoresLinha(p, 5),
            (QStringList{"TRÊS LAGOAS", "MS", "6.000,00", "7", "598,50", "NFF2", "10.000,00", "1.200,00", "598,50"}));
        QVERIFY(p.rowWrites(6).empty());
        QCOMPARE(fim(p, 37, 208), QStringLiteral("598,50"));

        // A print of another bulletin comes between the two, so anything it left behind in the
        // session would show as a difference from the first printout.
        imprime(selecao(9101));
        QCOMPARE(textoPaginas(imprime(selecao(9105))), textoPaginas(primeiro));
    }
};

// Supplies main() for this test; the moc include has to follow the class, which is declared in
// this .cpp.
QTEST_MAIN(tst_ImpressaoDemonstrativoTexto)
#include "tst_ImpressaoDemonstrativoTexto.moc"
