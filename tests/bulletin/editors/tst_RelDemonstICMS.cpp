// The demonstrative lines editor, opened by the browser's "Manutenção Demonstrativo"
// on its bulletin, and its "Número" dialog: columns, the validation order, the
// document text's two views, and the dialog's OK and Cancel.
#include "bulletin/forms/U_BoletimAbate.h"
#include "bulletin/forms/U_DocumentoICMS.h"
#include "bulletin/forms/U_RelDemonstICMS.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataMemo.h"
#include "platform/ui/SpeedButton.h"
#include "tests/bulletin/editors/EditoresTeste.h"
#include "tests/bulletin/support/NavegadorTeste.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>

using platform::DataSetState;

namespace {

// Grid order, the same as in linhaCompleta. Two titles occur twice in the grid: Numero and
// NumeroNfe are both "Número", SerieIcms and Serie both "Série", so columns have to be told apart
// by position.
enum Coluna { Data, Especie, SerieIcms, Numero, Municipio, Uf, Base, Aliquota, IcmsPago, NumeroNfe, Serie,
              ValorOperacao, IcmsIncidente, ContaGrafica };

// One acceptable value per column, in Coluna order; a test leaves out the columns it wants empty.
// The amounts agree: 12 % of 900 is 108.
const QStringList linhaCompleta{"09/03/2026", "GNRE", "U", "A-1 A-2", "CAMPO GRANDE", "MS", "900",
                                "12", "108", "5510", "1", "900", "108", "108"};

// Types into the current record, wherever the dataset stands; false means that the grid refused
// the text.
bool digita(TF_RelDemonstICMS &f, int coluna, const QString &texto)
{
    QAbstractItemModel *m = f.DBGrid1->model();
    return m->setData(m->index(f.Q_RelDemonstICMS->recNo(), coluna), texto, Qt::EditRole);
}

// The text as displayed, which for a long document is cut and so can differ from the field's
// value.
QString celula(TF_RelDemonstICMS &f, int linha, int coluna)
{
    return f.DBGrid1->model()->index(linha, coluna).data().toString();
}

// Double-clicks a cell of the first line.
void duploClique(TF_RelDemonstICMS &f, int coluna)
{
    f.DBGrid1->setSelectedIndex(coluna);
    // visualRect answers in viewport coordinates, and an item view receives its mouse events on
    // the viewport, so the click is sent there and not to the grid itself.
    const QRect r = f.DBGrid1->visualRect(f.DBGrid1->model()->index(0, coluna));
    QTest::mouseDClick(f.DBGrid1->viewport(), Qt::LeftButton, {}, r.center());
}

} // namespace

// Besides the editor, these tests deal with the dialog it opens. The handler for that dialog has
// to be queued on nav before the double-click that opens it.
class tst_RelDemonstICMS : public QObject {
    Q_OBJECT
private slots:
    // Runs before each data row too, so every case finds the two seeded lines unchanged.
    void init() { m_base.recria(); }
    void gridShowsTheFourteenColumns();
    void missingValueRefusedInOrder_data();
    void missingValueRefusedInOrder();
    void textLongerThanItsColumnRefused();
    void doubleClickOpensTheDialogOnlyOnNumero_data();
    void doubleClickOpensTheDialogOnlyOnNumero();
    void textConfirmedInTheDialogStoredAndCutInTheCell();
    void cancelaDropsEveryChangeOfTheLine();
    void longDocumentKeptWholeWhenTheCityChanges();

private:
    EditoresTeste m_base{QStringLiteral("rel_demonst_icms")};

    // Opens the editor on a bulletin through the browser's button and runs `acao` in
    // it; the windows the editor opens are queued on `nav`.
    void abre(double boletim, std::function<void(NavegadorTeste &nav, TF_RelDemonstICMS &)> acao)
    {
        NavegadorTeste nav;
        m_base.escolhe(nav, boletim);
        // The wrapper hands nav on to the action along with the form. It holds references to
        // locals, which is sound because the action runs before abre returns.
        QVERIFY(nav.abre<TF_RelDemonstICMS>(nav.form().SpeedButton2,
                                            [&](TF_RelDemonstICMS &f) { acao(nav, f); }));
    }
};

void tst_RelDemonstICMS::gridShowsTheFourteenColumns()
{
    abre(EditoresTeste::comLinhas, [](NavegadorTeste &, TF_RelDemonstICMS &f) {
        QStringList titulos, larguras, linha;
        for (int c = 0; c < f.DBGrid1->columnCountShown(); ++c) {
            titulos << f.DBGrid1->columnTitle(c);
            larguras << QString::number(f.DBGrid1->columnShown(c).width);
            // Reads the second line, whose figures agree: 7 % of 2100,00 is 147,00.
            linha << celula(f, 1, c);
        }
        QCOMPARE(titulos, (QStringList{"Dia/Mês", "Espécie", "Série", "Número", "Múnicipio", "UF", "Base de Cálculo",
                                       "Aliq. %", "ICMS Pago", "Número", "Série", "Valor Operação", "ICMS Incidente",
                                       "Créd. Conta Gráfica"}));
        QCOMPARE(larguras,
                 (QStringList{"67", "88", "33", "86", "111", "31", "87", "44", "82", "64", "64", "94", "91", "101"}));
        QCOMPARE(linha, (QStringList{"09/03/2026", "DARE", "A", "778", "DOURADOS", "MS", "2100,00", "7", "147,00",
                                     "5502", "1", "2100,00", "147,00", "147,00"}));
    });
}

void tst_RelDemonstICMS::missingValueRefusedInOrder_data()
{
    // The columns left unfilled. Only membership counts, so the order inside the list has no
    // effect.
    QTest::addColumn<QList<int>>("vazias");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("every value but the date") << QList<int>{Data} << QStringLiteral("Preencha a data !");
    // The credit is listed first and yet the date's message is expected: the order of the checks
    // decides, and the first missing value ends them.
    QTest::newRow("date and credit missing") << QList<int>{ContaGrafica, Data} << QStringLiteral("Preencha a data !");
    QTest::newRow("only the invoice's series") << QList<int>{Serie} << QStringLiteral("Preencha a série da nfe !");
    QTest::newRow("only the credit") << QList<int>{ContaGrafica} << QStringLiteral("Preencha a conta gráfica !");
}

void tst_RelDemonstICMS::missingValueRefusedInOrder()
{
    QFETCH(QList<int>, vazias);
    QFETCH(QString, mensagem);
    abre(EditoresTeste::comLinhas, [&](NavegadorTeste &, TF_RelDemonstICMS &f) {
        f.B_Inserir->click();
        for (int c = 0; c < linhaCompleta.size(); ++c)
            if (!vazias.contains(c))
                QVERIFY(digita(f, c, linhaCompleta[c]));
        EditoresTeste::posta(*f.Q_RelDemonstICMS);
        // Exactly one message, even when two values are missing.
        QCOMPARE(m_base.mensagens, QStringList{mensagem});
        // The refused line stays an insertion with its input, so the user can fill the gap and
        // post again.
        QCOMPARE(f.Q_RelDemonstICMS->state(), DataSetState::Insert);
        QCOMPARE(f.Q_RelDemonstICMS->fieldByName("CIDADE_ICMS").asString(), QStringLiteral("CAMPO GRANDE"));
    });
    // Still the two seeded lines, counted after the editor has been left.
    QCOMPARE(m_base.conta("select count(*) from kolta_pec.rel_demonstrativo_icms"), 2);
}

void tst_RelDemonstICMS::textLongerThanItsColumnRefused()
{
    abre(EditoresTeste::comLinhas, [&](NavegadorTeste &, TF_RelDemonstICMS &f) {
        QVERIFY(digita(f, Municipio, QStringLiteral("CORUMBÁ")));
        // Four characters against a limit of three. The text is refused at entry and not
        // shortened, and the city typed just before has to survive.
        QVERIFY(!digita(f, Serie, QStringLiteral("1234")));
        QCOMPARE(m_base.mensagens, QStringList{"Série aceita no máximo 3 caracteres"});
        QCOMPARE(celula(f, 0, Serie), QStringLiteral("1"));
        QCOMPARE(celula(f, 0, Municipio), QStringLiteral("CORUMBÁ"));
    });
}

void tst_RelDemonstICMS::doubleClickOpensTheDialogOnlyOnNumero_data()
{
    QTest::addColumn<int>("coluna");
    QTest::addColumn<int>("aberturas");
    QTest::newRow("Número") << int(Numero) << 1;
    QTest::newRow("Múnicipio") << int(Municipio) << 0;
    // Shares its title with the column that opens the dialog, so a check by title alone would open
    // it here too.
    QTest::newRow("the invoice's Número") << int(NumeroNfe) << 0;
}

void tst_RelDemonstICMS::doubleClickOpensTheDialogOnlyOnNumero()
{
    QFETCH(int, coluna);
    QFETCH(int, aberturas);
    int abertas = 0;
    QString texto;
    abre(EditoresTeste::comLinhas, [&](NavegadorTeste &nav, TF_RelDemonstICMS &f) {
        // A window nobody queued fails the test when it opens.
        if (aberturas)
            nav.naJanela<TF_DocumentoICMS>([&](TF_DocumentoICMS &d) {
                ++abertas;
                texto = d.DBMemo1->toPlainText();
                d.SpeedButton2->click();
            });
        duploClique(f, coluna);
    });
    QCOMPARE(abertas, aberturas);
    if (abertas)
        QCOMPARE(texto, QString(QStringLiteral("1234567890")).repeated(30));
}

void tst_RelDemonstICMS::textConfirmedInTheDialogStoredAndCutInTheCell()
{
    // 10 + 290 = 300 characters, longer than the 255 the cell displays.
    const QString documento = QStringLiteral("GNRE 4411-") + QString(QLatin1Char('7')).repeated(290);
    abre(EditoresTeste::semLinhas, [&](NavegadorTeste &nav, TF_RelDemonstICMS &f) {
        QCOMPARE(f.Q_RelDemonstICMS->state(), DataSetState::Insert);   // the empty list started a line
        nav.naJanela<TF_DocumentoICMS>([&](TF_DocumentoICMS &dialogo) {
            dialogo.DBMemo1->setFocus();
            dialogo.DBMemo1->setPlainText(documento);
            dialogo.SpeedButton2->click();
        });
        duploClique(f, Numero);
        // OK puts the text into the field but does not post the line, so the other columns can
        // still be filled.
        QCOMPARE(f.Q_RelDemonstICMS->state(), DataSetState::Insert);
        for (int c = 0; c < linhaCompleta.size(); ++c)
            if (c != Numero)
                QVERIFY(digita(f, c, linhaCompleta[c]));
        EditoresTeste::posta(*f.Q_RelDemonstICMS);
        QVERIFY2(m_base.mensagens.isEmpty(), qPrintable(m_base.mensagens.join(QLatin1Char('\n'))));
        // Only the display is cut, to 255; the query after the editor returns has to give all 300.
        QCOMPARE(celula(f, 0, Numero), documento.left(255));
    });
    QCOMPARE(m_base.valor("select documento_icms from kolta_pec.rel_demonstrativo_icms where id_boletim_abate = 902"),
             documento);
}

void tst_RelDemonstICMS::cancelaDropsEveryChangeOfTheLine()
{
    abre(EditoresTeste::comLinhas, [&](NavegadorTeste &nav, TF_RelDemonstICMS &f) {
        QVERIFY(digita(f, Municipio, QStringLiteral("CORUMBÁ")));
        nav.naJanela<TF_DocumentoICMS>([](TF_DocumentoICMS &dialogo) {
            dialogo.DBMemo1->setFocus();
            dialogo.DBMemo1->setPlainText(QStringLiteral("descartado"));
            // Cancel in the dialog reaches further than its own text: it cancels the whole line's
            // edit, so CORUMBÁ, typed before the dialog opened, is dropped as well.
            dialogo.SpeedButton1->click();
        });
        duploClique(f, Numero);
        QCOMPARE(f.Q_RelDemonstICMS->state(), DataSetState::Browse);
        QVERIFY(!f.Q_RelDemonstICMS->updatesPending());
        QCOMPARE(celula(f, 0, Municipio), QStringLiteral("CAMPO GRANDE"));
        // 26 repetitions make 260 characters, enough to take the 255 that the cell shows of the
        // stored 300.
        QCOMPARE(celula(f, 0, Numero), QString(QStringLiteral("1234567890")).repeated(26).left(255));
    });
    QCOMPARE(m_base.valor("select cidade_icms from kolta_pec.rel_demonstrativo_icms where id_rel_demonstrativo_icms = 1"),
             QStringLiteral("CAMPO GRANDE"));
}

void tst_RelDemonstICMS::longDocumentKeptWholeWhenTheCityChanges()
{
    abre(EditoresTeste::comLinhas, [&](NavegadorTeste &, TF_RelDemonstICMS &f) {
        // The cell's own text written back, as a cell editor closing does.
        QVERIFY(digita(f, Numero, celula(f, 0, Numero)));
        // A real change, so that closing has a line to write; without it the stored document would
        // not be put to the test.
        QVERIFY(digita(f, Municipio, QStringLiteral("CORUMBÁ")));
        f.B_Sair->click();
        QVERIFY(!f.isVisible());
    });
    QCOMPARE(m_base.mensagens, QStringList());
    // The three parts show the new city, the full length of 300 and the unchanged content. The
    // comparison needs its parentheses because || binds tighter than =, and the boolean joins the
    // text as true.
    QCOMPARE(m_base.valor("select cidade_icms || '|' || length(documento_icms) || '|'"
                          " || (documento_icms = repeat('1234567890', 30)) from kolta_pec.rel_demonstrativo_icms"
                          " where id_rel_demonstrativo_icms = 1"),
             QStringLiteral("CORUMBÁ|300|true"));
}

QTEST_MAIN(tst_RelDemonstICMS)
#include "tst_RelDemonstICMS.moc"
