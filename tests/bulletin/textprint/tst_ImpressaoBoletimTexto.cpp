// The text-mode bulletin printout on purchase days made for it (company 1, own
// slaughter, BOVINOS), each figure worked out by hand beside its case:
//   05/03/2027  no. 1  10 own-state lines, line i with i head, i x 1.000,00 at 12 %,
//                      i x 100 kg; 3 credit-used certificates; 1 + 2 head left alive
//   10/03/2027  no. 2  20 own-state lines (1 head, 3.000,00 at 12 %, 250,5 kg) and 36
//                      other-state lines (MS, 2 head, 1.000,00 at 7 %, 500 kg, no
//                      producer invoice); 2 graphic-account certificates
//   15/03/2027  no. 3  the other-state credit rule, one line per case
//   20/03/2027  no. 4  a credit of 1.234,5672 in each block
#include "bulletin/model/Truncar.h"
#include "bulletin/print/ImpressaoBoletimTexto.h"
#include "bulletin/print/VisualizaBoletimTexto.h"
#include "platform/cellprint/CellDocument.h"
#include "platform/cellprint/Escp.h"
#include "platform/core/Errors.h"
#include "platform/ui/DialogPoint.h"
#include "tests/bulletin/support/PaginasTexto.h"
#include "tests/bulletin/support/SelecaoBoletim.h"
#include "tests/support/ModuleDatabase.h"

#include <QFile>
#include <QTest>

namespace {

// Quantity, taxed value, weight and credit of a block's totals row.
QStringList totais(const platform::CellPage &p, int row)
{
    // The figures are right-aligned, so each is looked up by the column where it ends. Column 28,
    // the unit value, has no total.
    return {fim(p, row, 18), fim(p, row, 40), fim(p, row, 52), fim(p, row, 75)};
}

} // namespace

// Prints whole bulletins from a prepared database into character pages and reads single cells back
// by row and column. initTestCase creates the four purchase days once, selecao picks a day's
// bulletin and imprime returns its pages: the sheets first, the movement page last. On a sheet the
// upper block fills rows 29 to 45 with its totals in row 47, and the lower block rows 53 to 69
// with its totals in row 70. The database is shared, so what one test changes is seen by those
// after it.
class tst_ImpressaoBoletimTexto : public QObject {
    Q_OBJECT

private:
    // Made once in initTestCase and kept for the whole run; nothing is rolled back between tests.
    std::unique_ptr<testsupport::ModuleDatabase> m_base;

    void exec(const QString &sql) { m_base->exec(sql); }

    // The day's bulletin.
    bulletin::SelecaoImpressao selecao(const QString &dia, double empresaSessao = 1,
                                       const QString &escolha = QStringLiteral("P"))
    {
        // The id is looked up by date alone, which works because initTestCase creates one bulletin
        // per day. A second bulletin on a day would make the choice ambiguous.
        bulletin::SelecaoImpressao s = SelecaoBoletim(
            m_base->value(QStringLiteral("SELECT id_boletim_abate FROM kolta_pec.boletim_abate WHERE data = '%1'").arg(dia))
                .toDouble());
        s.tipoAbateEscolha = escolha;
        s.agrupado = 1;
        s.layoutFormulario = false;
        // The bulletins belong to company 1. With that company in the session the mark in row 15
        // goes to column 31, with another to column 48.
        s.empresaSessao = empresaSessao;
        return s;
    }

    // Returns the pages by value. A caller that wants one page must copy it, since a reference
    // into the temporary vector would dangle.
    static std::vector<platform::CellPage> imprime(const bulletin::SelecaoImpressao &s)
    {
        return PaginasTexto(bulletin::ImprimeBoletimTexto, s);
    }

private slots:
    void initTestCase()
    {
        m_base = std::make_unique<testsupport::ModuleDatabase>(QStringLiteral("textprint"));
        m_base->execFile(QStringLiteral(TEXTPRINT_DIR "/compra.sql"));
        // The arguments of fixture.compra are day, farm, head, value, ICMS rate and weight, then
        // optionally the value and rate of the producers' invoices. Leaving out the last two makes
        // a line without producer invoice. Purchases are created in the order in which the tests
        // expect their lines. Certificates of tipo 1 are listed in the upper block with their
        // state, those of tipo 0 in the lower block without one.
        exec(QStringLiteral(
            "INSERT INTO kolta_pec.boletim_abate (id_boletim_abate, codigo_empresa, data, numero, ano, id_grupo_especie,"
            "  agrupado_grupo_especie, tipo_abate, qtde_saida_empe, descricao_saida1, quantidade_saida1)"
            " VALUES (9001, 1, '2027-03-05', 1, 2027, 1, 1, 'P', 2, 'VENDA EM PÉ', 1),"
            "        (9002, 1, '2027-03-10', 2, 2027, 1, 1, 'P', NULL, NULL, NULL),"
            "        (9003, 1, '2027-03-15', 3, 2027, 1, 1, 'P', NULL, NULL, NULL),"
            "        (9004, 1, '2027-03-20', 4, 2027, 1, 1, 'P', NULL, NULL, NULL);"
            // Farm 1 SP, 3 MS, 5 GO (special regime), 8 PR.
            "CALL fixture.compra('2027-03-05', 1, 1, 1000, 12, 100, 1000, 12);"
            "DO $$ BEGIN FOR i IN 2..10 LOOP"
            "  CALL fixture.compra('2027-03-05', 1, i, i * 1000, 12, i * 100, i * 1000, 12);"
            " END LOOP; END $$;"
            "INSERT INTO kolta_pec.boletim_abate_certificado (id_boletim_abate, numero_certificado, uf, valor_credito, tipo)"
            " VALUES (9001, 'CII-1', 'MS', 100.00, 1), (9001, 'CII-2', 'GO', 200.50, 1),"
            "        (9001, 'CII-3', 'PR', 300.25, 1), (9002, 'CIV-1', NULL, 100.00, 0),"
            "        (9002, 'CIV-2', NULL, 50.25, 0);"
            "DO $$ BEGIN"
            "  FOR i IN 1..20 LOOP CALL fixture.compra('2027-03-10', 1, 1, 3000, 12, 250.5); END LOOP;"
            "  FOR i IN 1..36 LOOP CALL fixture.compra('2027-03-10', 3, 2, 1000, 7, 500); END LOOP;"
            " END $$;"
            "CALL fixture.compra('2027-03-15', 3, 5, 10000, 7, 1000, 20000, 12);"
            "CALL fixture.compra('2027-03-15', 5, 10, 30000, 7, 2000, 10000, 7);"
            "CALL fixture.compra('2027-03-15', 8, 5, 5000, 12, 1000);"
            "CALL fixture.compra('2027-03-15', 3, 4, 20000, 7, 800, 15000, 7);"
            "CALL fixture.compra('2027-03-20', 1, 3, 10288.06, 12, 600);"
            "CALL fixture.compra('2027-03-20', 8, 3, 10288.06, 12, 600);"));
    }

    void oneSheetHoldsLinesThenCertificates()
    {
        const auto pages = imprime(selecao(QStringLiteral("2027-03-05")));
        QCOMPARE(int(pages.size()), 2);   // the sheet and the movement page
        const platform::CellPage &p = pages[0];
        QCOMPARE(inicio(p, 3, 70), QStringLiteral("001"));
        QCOMPARE(inicio(p, 3, 73), QString());   // a single sheet has no letter
        QCOMPARE(inicio(p, 3, 75), QStringLiteral("2027"));
        QCOMPARE(inicio(p, 7, 8), QStringLiteral("FRIGORÍFICO VALE DO PARANAPANEMA LTDA"));
        QCOMPARE(inicio(p, 7, 61), QStringLiteral("562.118.430.117"));
        QCOMPARE(inicio(p, 9, 8), QStringLiteral("RODOVIA RAPOSO TAVARES, KM 572"));
        QCOMPARE(inicio(p, 9, 61), QStringLiteral("12.345.678/0001-95"));
        QCOMPARE(inicio(p, 11, 32), QStringLiteral("PRESIDENTE PRUDENTE - SP"));
        QCOMPARE(inicio(p, 11, 61), QStringLiteral("1011-2/01"));
        QCOMPARE(inicio(p, 13, 52), QStringLiteral("BOVINOS"));
        // Day, month and year are three separate writes at columns 67, 71 and 74; joined they read
        // 05032027.
        QCOMPARE(inicio(p, 15, 67) + inicio(p, 15, 71) + inicio(p, 15, 74), QStringLiteral("05032027"));
        QCOMPARE(fim(p, 19, 28), QStringLiteral("110"));
        QCOMPARE(inicio(p, 19, 31), QStringLiteral("2022"));

        // Line i: i head, 1.000,00 each, i x 1.000,00, i x 100 kg, 12 % credit.
        const QStringList valores{"1.000,00", "2.000,00", "3.000,00", "4.000,00", "5.000,00",
                                  "6.000,00", "7.000,00", "8.000,00", "9.000,00", "10.000,00"};
        const QStringList pesos{"100,0", "200,0", "300,0", "400,0", "500,0",
                                "600,0", "700,0", "800,0", "900,0", "1.000,0"};
        const QStringList creditos{"120,00", "240,00", "360,00", "480,00", "600,00",
                                   "720,00", "840,00", "960,00", "1.080,00", "1.200,00"};
        for (int i = 1; i <= 10; ++i) {
            const int row = 28 + i;
            QCOMPARE(inicio(p, row, 7), QStringLiteral("BOI"));
            // The animal's description is written in condensed pitch.
            QCOMPARE(p.writeAt(row, 7)->pitch, platform::CellPitch::Cpi17);
            const QStringList esperado{QString::number(i), QStringLiteral("1.000,00"), valores[i - 1],
                                       pesos[i - 1], creditos[i - 1]};
            QCOMPARE((QStringList{fim(p, row, 18), fim(p, row, 28), fim(p, row, 40), fim(p, row, 52), fim(p, row, 75)}),
                     esperado);
        }
        const QStringList certificados[] = {{"CII-1", "MS", "100,00"}, {"CII-2", "GO", "200,50"}, {"CII-3", "PR", "300,25"}};
        // Certificates go on directly below the last purchase line, here in rows 39 to 41. Their
        // value ends in column 75, the credit column, and so counts in the credit total.
        for (int i = 0; i < 3; ++i)
            QCOMPARE((QStringList{inicio(p, 39 + i, 56), inicio(p, 39 + i, 64), fim(p, 39 + i, 75)}), certificados[i]);
        // Unused rows down to the totals must hold no write at all, not even blanks.
        for (int row = 42; row <= 46; ++row)
            QVERIFY(p.rowWrites(row).empty());
        // 55 head, 55.000,00, 5.500,0 kg, 6.600,00 + 600,75 of certificates.
        QCOMPARE(totais(p, 47), (QStringList{"55", "55.000,00", "5.500,0", "7.200,75"}));
        // A block without lines still prints its totals row, with zeros.
        QCOMPARE(totais(p, 70), (QStringList{"0", "0,00", "0,0", "0,00"}));
        for (int row = 53; row <= 69; ++row)
            QVERIFY(p.rowWrites(row).empty());
    }

    void sheetsContinueListsWithLetters()
    {
        const auto pages = imprime(selecao(QStringLiteral("2027-03-10")));
        // The longer list decides the number of sheets: 36 lines + 2 certificates = 38 rows, at 17
        // a sheet 17 + 17 + 4, so three sheets. The movement page is the fourth.
        QCOMPARE(int(pages.size()), 4);
        const QStringList letras{"A", "B", "C"};
        // Upper: 17 + 3 own-state lines of 3.000,00 (360,00 credit, 250,5 kg).
        const QList<QStringList> superior{{"17", "51.000,00", "4.258,5", "6.120,00"},
                                          {"3", "9.000,00", "751,5", "1.080,00"},
                                          {"0", "0,00", "0,0", "0,00"}};
        // Lower: 17 + 17 + 2 lines of 2 head and 1.000,00 (70,00 credit), then the
        // certificates 100,00 and 50,25; the credit runs on: 1.190, 2.380, 2.670,25.
        const QList<QStringList> inferior{{"34", "17.000,00", "8.500,0", "1.190,00"},
                                          {"34", "17.000,00", "8.500,0", "2.380,00"},
                                          {"4", "2.000,00", "1.000,0", "2.670,25"}};
        // Rows taken on each sheet: 20 own-state lines give 17 + 3, and the shorter list leaves
        // the third sheet's upper block empty. The last 4 of the lower block are two lines and two
        // certificates.
        const int linhasSuperior[] = {17, 3, 0};
        const int linhasInferior[] = {17, 17, 4};
        for (int k = 0; k < 3; ++k) {
            const platform::CellPage &p = pages[size_t(k)];
            QCOMPARE(inicio(p, 3, 70), QStringLiteral("002"));
            QCOMPARE(inicio(p, 3, 73), letras[k]);
            // The upper credit covers its own sheet: 17 x 360,00 = 6.120,00, then 3 x 360,00 =
            // 1.080,00.
            QCOMPARE(totais(p, 47), superior[k]);
            // Head, value and weight are again per sheet, but the lower credit carries the earlier
            // sheets: 2.380,00 + 2 x 70,00 + 150,25 = 2.670,25.
            QCOMPARE(totais(p, 70), inferior[k]);
            for (int n = 1; n <= 17; ++n) {
                // Purchase lines and certificates both write a figure ending in column 75, so that
                // column tells whether a row is taken. The comparison also fails when a row beyond
                // the expected count is filled.
                QCOMPARE(!fim(p, 28 + n, 75).isEmpty(), n <= linhasSuperior[k]);
                QCOMPARE(!fim(p, 52 + n, 75).isEmpty(), n <= linhasInferior[k]);
            }
        }
        // Its lower block holds two purchase lines in rows 53 and 54, then the certificates from
        // row 55 on.
        const platform::CellPage &terceira = pages[2];
        QCOMPARE((QStringList{fim(terceira, 53, 28), fim(terceira, 53, 40), fim(terceira, 53, 75)}),
                 (QStringList{"500,00", "1.000,00", "70,00"}));
        QCOMPARE((QStringList{inicio(terceira, 55, 56), fim(terceira, 55, 75)}), (QStringList{"CIV-1", "100,00"}));
        QCOMPARE((QStringList{inicio(terceira, 56, 56), fim(terceira, 56, 75)}), (QStringList{"CIV-2", "50,25"}));
        QCOMPARE(inicio(terceira, 55, 64), QString());   // this kind names no state
    }

    // The taxed value is the purchase value plus the ICMS of the producers' invoices, and the unit
    // value is that divided by the head: 12.400,00 / 5 = 2.480,00. For the two MS lines the credit
    // is the smaller of 7 % of the taxed value and the producers' ICMS less 5 %; one row covers
    // each side. The other two rows leave that rule: special regime, and no producer invoice.
    void otherStateCreditRule_data()
    {
        QTest::addColumn<int>("linha");
        QTest::addColumn<QStringList>("figuras");   // unit value, taxed value, credit

        // 10.000,00 + producers' 12 % of 20.000,00 = 12.400,00; 7 % of it, 868,00, is
        // below the producers' 2.400,00 less 5 %.
        QTest::newRow("credit capped at rate times taxed value") << 1 << QStringList{"2.480,00", "12.400,00", "868,00"};
        // Special regime: the producers' 700,00 without the price table's 3 %.
        QTest::newRow("special regime producer") << 2 << QStringList{"3.070,00", "30.700,00", "700,00"};
        // No producer invoice: the line's own 12 % of 5.000,00.
        QTest::newRow("line without producer invoices") << 3 << QStringList{"1.000,00", "5.000,00", "600,00"};
        // 1.050,00 less 5 % = 997,50, below 7 % of 21.050,00.
        QTest::newRow("producers' ICMS less discount") << 4 << QStringList{"5.262,50", "21.050,00", "997,50"};
    }

    void otherStateCreditRule()
    {
        QFETCH(int, linha);
        QFETCH(QStringList, figuras);
        // The page is copied out because the vector returned by imprime is gone at the end of the
        // statement.
        const platform::CellPage p = imprime(selecao(QStringLiteral("2027-03-15")))[0];
        // The lower block starts in row 53, so linha 1 to 4 follow the order of the day's four
        // purchases.
        const int row = 52 + linha;
        QCOMPARE((QStringList{fim(p, row, 28), fim(p, row, 40), fim(p, row, 75)}), figuras);
        // The same for every data row, as the whole day is printed each time. Head: 5 + 10 + 5 + 4
        // = 24; credit: 868,00 + 700,00 + 600,00 + 997,50 = 3.165,50.
        QCOMPARE(totais(p, 70), (QStringList{"24", "69.150,00", "4.800,0", "3.165,50"}));
    }

    // A credit of 1.234,567 is rounded once, with its line: both totals add the
    // rounded lines.
    void creditTotalsAddTheRoundedLines()
    {
        const platform::CellPage p = imprime(selecao(QStringLiteral("2027-03-20")))[0];
        // 12 % of 10.288,06 is 1.234,5672. The result ends in 57, so the credit is rounded;
        // cutting it as Truncar does would give 56.
        QCOMPARE(fim(p, 29, 75), QStringLiteral("1.234,57"));
        QCOMPARE(fim(p, 53, 75), QStringLiteral("1.234,57"));
        QCOMPARE(fim(p, 47, 75), QStringLiteral("1.234,57"));
        QCOMPARE(fim(p, 70, 75), QStringLiteral("1.234,57"));
    }

    void truncarCutsToCents_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<double>("esperado");
        QTest::newRow("cut, not rounded") << 2.349 << 2.34;
        // 1.15 is stored slightly below its decimal value, and times 100 it comes to
        // 114.99999999999999. Simply dropping the fraction would give 1.14, so Truncar has to
        // allow for this.
        QTest::newRow("binary value just below the cent") << 1.15 << 1.15;
        // Rounding down instead of toward zero would give -2.35.
        QTest::newRow("negative toward zero") << -2.349 << -2.34;
        QTest::newRow("thousands") << 1234.567 << 1234.56;
    }

    void truncarCutsToCents()
    {
        QFETCH(double, valor);
        QFETCH(double, esperado);
        // QCOMPARE compares doubles with a relative tolerance, so the last binary digit does not
        // matter here.
        QCOMPARE(bulletin::Truncar(valor), esperado);
    }

    // coluna is where the X is expected. The slaughter type changes between rows with the same
    // company to show that it does not move the mark.
    void localMarkFollowsSessionCompany_data()
    {
        QTest::addColumn<double>("empresaSessao");
        QTest::addColumn<QString>("escolha");
        QTest::addColumn<int>("coluna");
        QTest::newRow("own company") << 1.0 << "P" << 31;
        QTest::newRow("own company, third party") << 1.0 << "T" << 31;
        QTest::newRow("other company") << 2.0 << "P" << 48;
        QTest::newRow("other company, all types") << 2.0 << "0" << 48;
    }

    void localMarkFollowsSessionCompany()
    {
        QFETCH(double, empresaSessao);
        QFETCH(QString, escolha);
        QFETCH(int, coluna);
        const platform::CellPage p = imprime(selecao(QStringLiteral("2027-03-20"), empresaSessao, escolha))[0];
        QCOMPARE(inicio(p, 15, coluna), QStringLiteral("X"));
        // The other of the two columns must stay empty, so that one place is marked, not both.
        QCOMPARE(inicio(p, 15, coluna == 31 ? 48 : 31), QString());
    }

    // Row 14 is the previous balance plus the entries, row 25 the sum of what left, and row 27 the
    // difference. For 10/03 that is 7 + 0 = 7, then 20 x 1 + 36 x 2 = 92 slaughtered, and 7 - 92 =
    // -85. Counts are padded to three digits, with the minus sign in front: -085.
    void movementPage_data()
    {
        QTest::addColumn<QString>("dia");
        QTest::addColumn<QStringList>("anterior");   // row 5: number, balance
        // Rows 7, 9, 12, 14, 16, 18, 20, 21, 25, 27.
        QTest::addColumn<QStringList>("figuras");
        QTest::addColumn<QStringList>("data");       // row 57

        // First of its chain: entries are the 55 head of the producers' invoices;
        // 55 slaughtered + 2 alive + 1 sold = 58; 55 - 58 = -3.
        QTest::newRow("without previous bulletin")
            << "2027-03-05" << QStringList{"", ""}
            << QStringList{"055", "000", "055", "055", "055", "002", "001", "000", "058", "-003"}
            << QStringList{"5", "MARÇO", "2027"};
        // Previous: no. 1 carrying 7; no entries; 20 + 72 slaughtered.
        QTest::newRow("with previous bulletin")
            << "2027-03-10" << QStringList{"001", "007"}
            << QStringList{"000", "000", "000", "007", "092", "000", "000", "000", "092", "-085"}
            << QStringList{"10", "MARÇO", "2027"};
    }

    void movementPage()
    {
        QFETCH(QString, dia);
        QFETCH(QStringList, anterior);
        QFETCH(QStringList, figuras);
        QFETCH(QStringList, data);
        // Gives bulletin no. 1 the balance that no. 2 must pick up as its previous one. It runs
        // before both data rows, so their order does not matter. Printing no. 1 itself still gives
        // -003, because its closing balance is worked out from the day's figures and not read from
        // this column.
        exec(QStringLiteral("UPDATE kolta_pec.boletim_abate SET saldo_proximo_boletim = 7 WHERE id_boletim_abate = 9001"));
        const auto pages = imprime(selecao(dia));
        // Taken from the end because the number of sheets before it varies: one on 05/03, three on
        // 10/03.
        const platform::CellPage &p = pages.back();
        QCOMPARE((QStringList{inicio(p, 5, 22), fim(p, 5, 72)}), anterior);
        QCOMPARE((QStringList{fim(p, 7, 61), fim(p, 9, 61), fim(p, 12, 61), fim(p, 14, 73), fim(p, 16, 62),
                              fim(p, 18, 62), fim(p, 20, 62), fim(p, 21, 62), fim(p, 25, 62), fim(p, 27, 72)}),
                 figuras);
        // Here the day has no leading zero and the month is spelled out, unlike the digits in the
        // sheet's header.
        QCOMPARE((QStringList{inicio(p, 57, 17), inicio(p, 57, 22), inicio(p, 57, 34)}), data);
    }

    void escpOfOneSheetMatchesStoredBytes()
    {
        const auto pages = imprime(selecao(QStringLiteral("2027-03-05")));
        // Encodes the sheet alone, without the movement page, so the balance stored by
        // movementPage has no part in the stored bytes. The accent mode must be the one the file
        // was written with.
        const QByteArray bytes = platform::encodeEscp({pages[0]}, platform::CellAccents::Transliterate);
        QFile esperado(QStringLiteral(TEXTPRINT_DIR "/folha_05_03_2027.escp"));
        // With this variable set the run records the current bytes as the expected ones. It ends
        // as skipped, not passed, since nothing was compared.
        if (qEnvironmentVariableIsSet("KOLTA_GRAVA_ESPERADO")) {
            QVERIFY(esperado.open(QIODevice::WriteOnly));
            esperado.write(bytes);
            QSKIP("stored bytes rewritten");
        }
        QVERIFY2(esperado.open(QIODevice::ReadOnly), "stored ESC/P sheet missing");
        QCOMPARE(bytes, esperado.readAll());
    }

    void noBulletinPrintsNothing()
    {
        platform::CellPrint job;
        job.setPreviewOnClose(false);
        // An empty selection names no bulletin. The error must come before the job is opened, so
        // that the caller is not left with an open job or a started page.
        QVERIFY_THROWS_EXCEPTION(platform::Error, bulletin::ImprimeBoletimTexto(bulletin::SelecaoImpressao{}, job));
        QVERIFY(!job.isOpen());
        QVERIFY(job.pages().empty());
    }

    // The browser's command: the preview gets the pages, or without a bulletin the
    // user is told and nothing reaches the preview.
    void commandShowsPreviewOrSaysThereIsNoBulletin()
    {
        QStringList mensagens;
        // Answers the message in place of a user and keeps its text; without an answer the command
        // would wait for someone to press OK.
        platform::DialogPoint::setMessageResponder([&](const platform::MessageRequest &r) {
            mensagens << r.text;
            return int(platform::mrOk);
        });
        // -1 tells "the preview was never called" apart from a document with no pages.
        int paginas = -1;
        platform::CellPrint::setPresenter([&](std::shared_ptr<platform::CellDocument> d) { paginas = d->pageCount(); });

        // The same empty selection that makes ImprimeBoletimTexto throw; the command turns the
        // error into a message.
        bulletin::VisualizaBoletimTexto(nullptr, bulletin::SelecaoImpressao{});
        QCOMPARE(mensagens, QStringList{QStringLiteral("Não há boletim para imprimir.")});
        QCOMPARE(paginas, -1);

        bulletin::VisualizaBoletimTexto(nullptr, selecao(QStringLiteral("2027-03-10")));
        // Three sheets and the movement page, as in sheetsContinueListsWithLetters.
        QCOMPARE(paginas, 4);
        // Still the one message from the first call: a successful preview says nothing.
        QCOMPARE(mensagens.size(), 1);
        // Both handlers refer to local variables of this test and must not outlive them.
        platform::CellPrint::setPresenter({});
        platform::DialogPoint::setMessageResponder({});
    }

    // Sheets count from 1, and the letters run like spreadsheet columns, with no digit for zero:
    // 26 is Z, 27 is AA, and 53 = 2 x 26 + 1 is BA.
    void continuationLetters_data()
    {
        QTest::addColumn<int>("folha");
        QTest::addColumn<QString>("letra");
        QTest::newRow("first") << 1 << "A";
        QTest::newRow("fifteenth") << 15 << "O";
        QTest::newRow("sixteenth") << 16 << "P";
        QTest::newRow("last single") << 26 << "Z";
        QTest::newRow("after Z") << 27 << "AA";
        QTest::newRow("next") << 28 << "AB";
        QTest::newRow("after AZ") << 53 << "BA";
    }

    void continuationLetters()
    {
        QFETCH(int, folha);
        QFETCH(QString, letra);
        QCOMPARE(bulletin::LetraContinuacao(folha), letra);
    }
};

QTEST_MAIN(tst_ImpressaoBoletimTexto)
#include "tst_ImpressaoBoletimTexto.moc"
