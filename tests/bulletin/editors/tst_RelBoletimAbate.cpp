// The report lines editor, opened by the browser's "Manutenção Boletim" on its bulletin:
// its grid and choice lists, new lines, deletions, the validation, closing, and input
// refused by the grid or by the server.
#include "bulletin/forms/U_BoletimAbate.h"
#include "bulletin/forms/U_RelBoletimAbate.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/SpeedButton.h"
#include "tests/bulletin/editors/EditoresTeste.h"
#include "tests/bulletin/support/NavegadorTeste.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using platform::DataSetState;

namespace {

// Positions of the columns as the grid shows them, used both as model indexes and as row numbers
// in valores, so the order here has to follow the grid's. ValorTotal is the column titled "Valor
// Tributado".
enum Coluna { Localidade, EspecieGado, Quantidade, ValorUnitario, ValorTotal, Peso, ValorCredito };

// Writes through the grid's model into the dataset's current record, as a cell editor would, and
// returns false when the grid refuses the text. The row comes from recNo(), which counts from 0,
// so moving the dataset also moves where the text lands.
bool digita(TF_RelBoletimAbate &f, int coluna, const QString &texto)
{
    QAbstractItemModel *m = f.DBGrid1->model();
    return m->setData(m->index(f.Q_RelBoletimAbate->recNo(), coluna), texto, Qt::EditRole);
}

// Fills every value of the current line a user types.
void preencheLinha(TF_RelBoletimAbate &f)
{
    // In Coluna order, with decimal commas. FE and NOVILHA have to be on offer in the choice lists
    // or digita returns false. The amounts agree with each other: 3 x 1900 = 5700, and 684 is 12 %
    // of it.
    const QStringList valores{"FE", "NOVILHA", "3", "1900", "5700", "1210,5", "684"};
    for (int c = 0; c < valores.size(); ++c)
        QVERIFY(digita(f, c, valores[c]));
}

} // namespace

// The tests drive the real form and then look at three places: the dataset's state, the messages
// collected in m_base, and the table itself read by SQL. The last one tells a value that was
// written from one that is merely shown.
class tst_RelBoletimAbate : public QObject {
    Q_OBJECT
private slots:
    void init() { m_base.recria(); }
    void gridShowsTheLinesAsFormatted();
    void choiceListsOfferExactlyTheTableValues();
    void emptyListStartsALineWhenTheGridTakesTheFocus();
    void excluirDeletesAtOnce_data();
    void excluirDeletesAtOnce();
    void newLineTakesTheBulletinsGroup_data();
    void newLineTakesTheBulletinsGroup();
    void closingWithAHalfChangedLine_data();
    void closingWithAHalfChangedLine();
    void badInputRefusedAtOnceKeepingTheLine_data();
    void badInputRefusedAtOnceKeepingTheLine();
    void badHeadCountRefusedKeepingTheLine_data();
    void badHeadCountRefusedKeepingTheLine();
    void lineRefusedByTheServerKeepsTheInput();
    void enterAlsoTabsToTheNextColumn();

private:
    // Shared by the tests: the SQL helpers, the bulletin ids and the messages shown to the user.
    // The argument is the table the editor writes.
    EditoresTeste m_base{QStringLiteral("rel_boletim_abate")};

    // Opens the editor on a bulletin through the browser's button and runs `acao` in it.
    void abre(double boletim, std::function<void(TF_RelBoletimAbate &)> acao)
    {
        NavegadorTeste nav;
        // The bulletin has to be chosen before the button is pressed, because the editor opens on
        // the browser's current one.
        m_base.escolhe(nav, boletim);
        // The action has to be finished when this returns: callers capture locals by reference and
        // read them afterwards.
        QVERIFY(nav.abre<TF_RelBoletimAbate>(nav.form().SpeedButton1, std::move(acao)));
    }
};

void tst_RelBoletimAbate::gridShowsTheLinesAsFormatted()
{
    abre(EditoresTeste::comLinhas, [](TF_RelBoletimAbate &f) {
        QCOMPARE(f.windowTitle(), QStringLiteral("Manutenção Boletim Abate"));
        platform::DataGrid *g = f.DBGrid1;
        QStringList titulos, larguras, linha;
        for (int c = 0; c < g->columnCountShown(); ++c) {
            titulos << g->columnTitle(c);
            larguras << QString::number(g->columnShown(c).width);
            QCOMPARE(g->columnShown(c).titleAlignment, Qt::AlignCenter);
            // data() without a role gives the display text, so the formatting is compared and not
            // the raw number.
            linha << g->model()->index(0, c).data().toString();
        }
        // The extra parentheses keep the commas of the braced list from being read as further
        // macro arguments.
        QCOMPARE(titulos, (QStringList{"Localidade", "Espécie Gado", "Quantidade", "Valor Unitário",
                                       "Valor Tributado", "Peso", "Valor Credito"}));
        QCOMPARE(larguras, (QStringList{"67", "109", "64", "86", "83", "64", "74"}));
        QCOMPARE(linha, (QStringList{"DE", "BOI", "10,00", "2500,00", "25000,00", "5400,50", "3000,00"}));
        QCOMPARE(g->model()->rowCount(), 2);
    });
}

void tst_RelBoletimAbate::choiceListsOfferExactlyTheTableValues()
{
    // Species 7 exists while the editor opens and is deleted once it is open. CABRITO is still
    // expected in the list, so the choices come from the table and are the ones read at opening.
    m_base.exec("insert into kolta_pec.especie_gado values (7, 'CABRITO', 2)");
    abre(EditoresTeste::comLinhas, [&](TF_RelBoletimAbate &f) {
        m_base.exec("delete from kolta_pec.especie_gado where id_especie_gado = 7");
        QCOMPARE(f.DBGrid1->columnShown(Localidade).pickList, (QStringList{"DE", "FE"}));
        QCOMPARE(f.DBGrid1->columnShown(EspecieGado).pickList,
                 (QStringList{"BOI", "VACA", "NOVILHA", "TOURO", "BÚFALO", "BÚFALA", "CABRITO"}));
    });
}

void tst_RelBoletimAbate::emptyListStartsALineWhenTheGridTakesTheFocus()
{
    abre(EditoresTeste::semLinhas, [&](TF_RelBoletimAbate &f) {
        QCOMPARE(QApplication::focusWidget(), f.DBGrid1);
        platform::Query &q = *f.Q_RelBoletimAbate;
        QCOMPARE(q.state(), DataSetState::Insert);
        // The key is drawn from the sequence as the line starts, not when it is posted. Reading
        // last_value does not advance the sequence.
        QCOMPARE(q.fieldByName("ID_REL_BOLETIM_ABATE").asString(),
                 m_base.valor("select last_value from kolta_pec.sq_rel_boletim_abate"));
        QCOMPARE(q.fieldByName("ID_BOLETIM_ABATE").asFloat(), EditoresTeste::semLinhas);
    });
    // Read after abre returns, so a message raised after the lambda ended, with the new line still
    // unfilled, would fail here too.
    QVERIFY(m_base.mensagens.isEmpty());
}

void tst_RelBoletimAbate::excluirDeletesAtOnce_data()
{
    QTest::addColumn<double>("boletim");
    // -1 leaves the dataset on the record it opened with.
    QTest::addColumn<int>("linhaAtual");
    QTest::addColumn<QString>("restantes");
    // Here the deletion meets the line that the empty list started by itself: it has to vanish
    // without a message and leave no row, in the grid or the table.
    QTest::newRow("empty list") << EditoresTeste::semLinhas << -1 << QString();
    QTest::newRow("second of two lines") << EditoresTeste::comLinhas << 1 << QStringLiteral("1");
    QTest::newRow("first of two lines") << EditoresTeste::comLinhas << 0 << QStringLiteral("2");
}

void tst_RelBoletimAbate::excluirDeletesAtOnce()
{
    QFETCH(double, boletim);
    QFETCH(int, linhaAtual);
    QFETCH(QString, restantes);
    abre(boletim, [&](TF_RelBoletimAbate &f) {
        if (linhaAtual >= 0)
            f.Q_RelBoletimAbate->setRecNo(linhaAtual);
        f.B_Deletar->click();
        QVERIFY(m_base.mensagens.isEmpty());
        // Asks the table directly, since a line gone from the grid could still be waiting to be
        // deleted. With no lines left string_agg gives null, which matches the empty QString.
        QCOMPARE(m_base.valor("select string_agg(id_rel_boletim_abate::text, ',') from kolta_pec.rel_boletim_abate"
                              " where id_boletim_abate = " + QByteArray::number(boletim)),
                 restantes);
        QCOMPARE(f.DBGrid1->model()->rowCount(), restantes.isEmpty() ? 0 : 1);
        // Nothing is left in the update cache, so the deletion does not wait for a later post or
        // for closing.
        QVERIFY(!f.Q_RelBoletimAbate->updatesPending());
    });
}

void tst_RelBoletimAbate::newLineTakesTheBulletinsGroup_data()
{
    QTest::addColumn<double>("boletim");
    QTest::addColumn<QString>("gravado");
    QTest::newRow("cattle bulletin") << EditoresTeste::comLinhas << QStringLiteral("BOVINOS");
    // Both cases type the same NOVILHA line, so BUBALINOS can come only from the bulletin and not
    // from the species entered.
    QTest::newRow("buffalo bulletin") << EditoresTeste::semLinhas << QStringLiteral("BUBALINOS");
}

void tst_RelBoletimAbate::newLineTakesTheBulletinsGroup()
{
    QFETCH(double, boletim);
    QFETCH(QString, gravado);
    QByteArray id;
    abre(boletim, [&](TF_RelBoletimAbate &f) {
        // An empty list has already started a line when the grid took the focus, so the button is
        // pressed only when no insertion is under way.
        if (f.Q_RelBoletimAbate->state() != DataSetState::Insert)
            f.B_Inserir->click();
        preencheLinha(f);
        // The key is already there before posting. It is kept outside the lambda to find the
        // stored row afterwards.
        id = f.Q_RelBoletimAbate->fieldByName("ID_REL_BOLETIM_ABATE").asString().toUtf8();
        EditoresTeste::posta(*f.Q_RelBoletimAbate);
        QCOMPARE(f.Q_RelBoletimAbate->state(), DataSetState::Browse);
    });
    QCOMPARE(m_base.mensagens, QStringList());
    // The typed 1210,5 comes back as 1210.500: the decimal comma was understood and the column
    // keeps three decimals.
    QCOMPARE(m_base.valor("select descricao_especie_grupo || '|' || localidade_uf || '|' || peso"
                          " from kolta_pec.rel_boletim_abate where id_rel_boletim_abate = " + id),
             gravado + QStringLiteral("|FE|1210.500"));
}

void tst_RelBoletimAbate::closingWithAHalfChangedLine_data()
{
    QTest::addColumn<QString>("credito");
    QTest::addColumn<bool>("fecha");
    QTest::addColumn<QString>("gravado");
    // gravado is the credit expected in the table, in the server's notation: 3100,25 typed becomes
    // 3100.25.
    QTest::newRow("every value present") << QStringLiteral("3100,25") << true << QStringLiteral("3100.25");
    QTest::newRow("a value cleared") << QString() << false << QStringLiteral("3000.00");
}

void tst_RelBoletimAbate::closingWithAHalfChangedLine()
{
    QFETCH(QString, credito);
    QFETCH(bool, fecha);
    QFETCH(QString, gravado);
    abre(EditoresTeste::comLinhas, [&](TF_RelBoletimAbate &f) {
        QVERIFY(digita(f, Quantidade, QStringLiteral("11")));
        QVERIFY(digita(f, ValorCredito, credito));
        // Leaving posts the open line first. If the post is refused, the window has to stay open
        // with the line still in edit.
        f.B_Sair->click();

        QCOMPARE(f.isVisible(), !fecha);
        QCOMPARE(m_base.mensagens, fecha ? QStringList() : QStringList{"Valor não pode ser nulo!"});
        // Both values are read together because the line is written whole or not at all:
        // 11.00|3100.25 when accepted, 10.00|3000.00 when the credit is missing, although the 11
        // was valid.
        QCOMPARE(m_base.valor("select quantidade || '|' || valor_credito from kolta_pec.rel_boletim_abate"
                              " where id_rel_boletim_abate = 1"),
                 (fecha ? QStringLiteral("11.00|") : QStringLiteral("10.00|")) + gravado);
        if (!fecha) {
            QCOMPARE(f.Q_RelBoletimAbate->state(), DataSetState::Edit);
            QCOMPARE(f.Q_RelBoletimAbate->fieldByName("QUANTIDADE").asFloat(), 11.0);
        }
    });
}

void tst_RelBoletimAbate::badInputRefusedAtOnceKeepingTheLine_data()
{
    QTest::addColumn<int>("coluna");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mensagem");
    // The cast matters: QTest checks each value against the declared column type, and an enum
    // value is not an int.
    QTest::newRow("not a number") << int(Peso) << QStringLiteral("12kg") << QStringLiteral("'12kg' não é um valor numérico");
    QTest::newRow("locality not offered") << int(Localidade) << QStringLiteral("XX")
                                          << QStringLiteral("'XX' não é um valor da lista de Localidade");
    QTest::newRow("species not offered") << int(EspecieGado) << QStringLiteral("CABRA")
                                         << QStringLiteral("'CABRA' não é um valor da lista de Espécie Gado");
}

void tst_RelBoletimAbate::badInputRefusedAtOnceKeepingTheLine()
{
    QFETCH(int, coluna);
    QFETCH(QString, texto);
    QFETCH(QString, mensagem);
    abre(EditoresTeste::comLinhas, [&](TF_RelBoletimAbate &f) {
        // A valid change goes first, so that there is unposted input which the refusal could lose.
        // The end of the test looks for this 12.
        QVERIFY(digita(f, Quantidade, QStringLiteral("12")));
        const QString antes = f.DBGrid1->model()->index(0, coluna).data(Qt::EditRole).toString();
        // The refusal comes from the grid at entry, before any post, and the cell keeps its
        // earlier value.
        QVERIFY(!digita(f, coluna, texto));
        QCOMPARE(m_base.mensagens.size(), 1);
        QVERIFY2(m_base.mensagens.first().contains(mensagem), qPrintable(m_base.mensagens.first()));
        QCOMPARE(f.DBGrid1->model()->index(0, coluna).data(Qt::EditRole).toString(), antes);
        QCOMPARE(f.Q_RelBoletimAbate->state(), DataSetState::Edit);
        QCOMPARE(f.Q_RelBoletimAbate->fieldByName("QUANTIDADE").asFloat(), 12.0);
    });
}

// These texts are well-formed numbers, so the grid takes them and the refusal comes only at the
// post. That is why valor, the rejected number, is expected to stay in the field for correction.
void tst_RelBoletimAbate::badHeadCountRefusedKeepingTheLine_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("negative") << QStringLiteral("-3") << -3.0 << QStringLiteral("Quantidade inválida: -3.");
    QTest::newRow("fraction") << QStringLiteral("2,5") << 2.5 << QStringLiteral("Quantidade inválida: 2,5.");
}

void tst_RelBoletimAbate::badHeadCountRefusedKeepingTheLine()
{
    QFETCH(QString, texto);
    QFETCH(double, valor);
    QFETCH(QString, mensagem);
    abre(EditoresTeste::comLinhas, [&](TF_RelBoletimAbate &f) {
        QVERIFY(digita(f, Quantidade, texto));
        EditoresTeste::posta(*f.Q_RelBoletimAbate);
        QCOMPARE(m_base.mensagens.size(), 1);
        QVERIFY2(m_base.mensagens.first().startsWith(mensagem), qPrintable(m_base.mensagens.first()));
        QCOMPARE(f.Q_RelBoletimAbate->state(), DataSetState::Edit);
        QCOMPARE(f.Q_RelBoletimAbate->fieldByName("QUANTIDADE").asFloat(), valor);
        // The table still holds the original 10 head.
        QCOMPARE(m_base.valor("select quantidade from kolta_pec.rel_boletim_abate where id_rel_boletim_abate = 1"),
                 QStringLiteral("10.00"));
    });
}

void tst_RelBoletimAbate::lineRefusedByTheServerKeepsTheInput()
{
    abre(EditoresTeste::semLinhas, [&](TF_RelBoletimAbate &f) {
        if (f.Q_RelBoletimAbate->state() != DataSetState::Insert)
            f.B_Inserir->click();
        preencheLinha(f);
        // The bulletin disappears while the line is still unposted. No stored line refers to 902
        // yet, so the delete goes through and the foreign key refuses the line later, at its post.
        m_base.execOutraSessao("delete from kolta_pec.boletim_abate where id_boletim_abate = 902");
        EditoresTeste::posta(*f.Q_RelBoletimAbate);

        QCOMPARE(m_base.mensagens.size(), 1);
        QVERIFY2(m_base.mensagens.first().contains(QStringLiteral("rel_boletim_abate_boletim_fk")),
                 qPrintable(m_base.mensagens.first()));
        QCOMPARE(m_base.conta("select count(*) from kolta_pec.rel_boletim_abate where id_boletim_abate = 902"), 0);
        platform::Query &q = *f.Q_RelBoletimAbate;
        // After the server's refusal the line is in Edit, not Insert, with the typed values kept,
        // so it can be posted again as it is.
        QCOMPARE(q.state(), DataSetState::Edit);
        QCOMPARE(q.fieldByName("DESCRICAO_ESPECIE_GADO").asString(), QStringLiteral("NOVILHA"));
        QCOMPARE(q.fieldByName("VALOR_CREDITO").asFloat(), 684.0);
        // Posted again once its bulletin is back, the line is written once.
        m_base.exec("insert into kolta_pec.boletim_abate (id_boletim_abate, codigo_empresa, data, numero, ano,"
                    " id_grupo_especie) values (902, 1, date '2026-03-10', 42, 2026, 2)");
        // The bulletin returned under the same id, so the unchanged line now satisfies the key.
        // The message count staying at 1 shows that the second post raised none.
        EditoresTeste::posta(q);
        QCOMPARE(m_base.mensagens.size(), 1);
        QCOMPARE(m_base.conta("select count(*) from kolta_pec.rel_boletim_abate where id_boletim_abate = 902"), 1);
        QVERIFY(!q.updatesPending());
    });
}

void tst_RelBoletimAbate::enterAlsoTabsToTheNextColumn()
{
    abre(EditoresTeste::comLinhas, [](TF_RelBoletimAbate &f) {
        f.DBGrid1->setSelectedIndex(Quantidade);
        QTest::keyClick(f.DBGrid1, Qt::Key_Return);
        QCOMPARE(f.DBGrid1->selectedIndex(), int(ValorUnitario));
        // Enter moves two columns in all, 2 to 3 to 4. The first step is made during the key press
        // and the second waits in the event queue, so it shows only after the events are
        // processed.
        QCoreApplication::processEvents();
        QCOMPARE(f.DBGrid1->selectedIndex(), int(ValorTotal));
    });
}

// Supplies main with a QApplication, which the widgets need. The moc include below is required
// because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(tst_RelBoletimAbate)
#include "tst_RelBoletimAbate.moc"
