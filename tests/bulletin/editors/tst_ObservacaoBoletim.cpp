// The observation dialog opened by the browser's "Observação Boletim" on its bulletin
// row: how each way of closing leaves the text and the row, Enter in the memo, and a
// save the server refuses.
#include "bulletin/forms/U_BoletimAbate.h"
#include "bulletin/forms/U_ObservacaoBoletim.h"
#include "platform/db/Query.h"
#include "platform/ui/DataMemo.h"
#include "platform/ui/DialogPoint.h"
#include "platform/ui/SpeedButton.h"
#include "tests/bulletin/editors/EditoresTeste.h"
#include "tests/bulletin/support/NavegadorTeste.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using platform::DataSetState;

class tst_ObservacaoBoletim : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and each data row, so every case starts from
    // the stored text "sem ocorrências" with no messages or answers left over.
    void init() { m_base.recria(); }
    void closingStoresOrDropsTheText_data();
    void closingStoresOrDropsTheText();
    void closeBoxKeepsTypedTextWhenCancelled();
    void enterIsALineBreak();
    void saveRefusedByTheServerKeepsTheText();

private:
    // One database and connection serve all the tests of the class; only the rows are renewed
    // between them.
    EditoresTeste m_base{QStringLiteral("observacao_boletim")};

    // Opens the dialog on bulletin 901 through the browser's button and runs `acao` in it.
    void abre(NavegadorTeste &nav, std::function<void(TF_ObservacaoBoletim &)> acao)
    {
        // Lists the day again on each call, so a second opening in the same test starts from a
        // fresh choice of the row.
        m_base.escolhe(nav, EditoresTeste::comLinhas);
        // A failed check here or inside `acao` returns only from that function, and the calling
        // test goes on to its next lines.
        QVERIFY(nav.abre<TF_ObservacaoBoletim>(nav.form().SpeedButton3, std::move(acao)));
    }
};

void tst_ObservacaoBoletim::closingStoresOrDropsTheText_data()
{
    QTest::addColumn<QString>("fecho");
    // mrNone marks the ways of closing that should ask nothing; the answer then stays in the queue
    // until the next recria().
    QTest::addColumn<int>("resposta"); // to the close box's question
    QTest::addColumn<QString>("gravado");
    QTest::addColumn<bool>("perguntou");
    const QString digitado = QStringLiteral("gado chegou molhado");
    QTest::newRow("Gravar") << QStringLiteral("gravar") << int(platform::mrNone) << digitado << false;
    QTest::newRow("Esc") << QStringLiteral("esc") << int(platform::mrNone) << digitado << false;
    QTest::newRow("close box, Sim") << QStringLiteral("caixa") << int(platform::mrYes) << digitado << true;
    // The typed text is dropped, so the value expected is the one recria() stored.
    QTest::newRow("close box, Não") << QStringLiteral("caixa") << int(platform::mrNo)
                                    << QStringLiteral("sem ocorrências") << true;
}

// One body serves the three ways of closing: `fecho` picks the action, and any value other than
// "gravar" or "esc" closes the window itself.
void tst_ObservacaoBoletim::closingStoresOrDropsTheText()
{
    QFETCH(QString, fecho);
    QFETCH(int, resposta);
    QFETCH(QString, gravado);
    QFETCH(bool, perguntou);
    NavegadorTeste nav;
    abre(nav, [&](TF_ObservacaoBoletim &f) {
        QCOMPARE(f.B_Sair->text(), QStringLiteral("&Gravar"));
        QCOMPARE(f.DBMemo1->toPlainText(), QStringLiteral("sem ocorrências"));
        // With everything selected, the typing replaces the old text instead of being added to it.
        f.DBMemo1->selectAll();
        QTest::keyClicks(f.DBMemo1, QStringLiteral("gado chegou molhado"));
        // Queued before the window is closed, because the question is answered during the close.
        m_base.respostas = {resposta};
        if (fecho == QLatin1String("gravar"))
            f.B_Sair->click();
        else if (fecho == QLatin1String("esc"))
            QTest::keyClick(f.DBMemo1, Qt::Key_Escape);
        else
            f.close();   // what the window's close box asks for
        QVERIFY(!f.isVisible());
    });

    // The list holds every box since recria(), so this also shows that no error message came up on
    // the way.
    QCOMPARE(m_base.mensagens,
             perguntou ? QStringList{QStringLiteral("Dados alterados. Deseja gravar o registro?")} : QStringList());
    QCOMPARE(m_base.valor("select observacao from kolta_pec.boletim_abate where id_boletim_abate = 901"), gravado);
    // The browser's row is back in browse state, holding what the table holds.
    platform::Query &lista = *nav.form().MainTable;
    QCOMPARE(lista.state(), DataSetState::Browse);
    QVERIFY(!lista.updatesPending());
    // After "Não" this shows that the typed text left the browser's row too, and not just that the
    // table was spared.
    QCOMPARE(lista.fieldByName("OBSERVACAO").asString(), gravado);
}

// Cancelled, the close box leaves the window open with the text typed; untouched,
// it closes without a question.
void tst_ObservacaoBoletim::closeBoxKeepsTypedTextWhenCancelled()
{
    NavegadorTeste nav;
    abre(nav, [&](TF_ObservacaoBoletim &f) {
        f.DBMemo1->selectAll();
        QTest::keyClicks(f.DBMemo1, QStringLiteral("quase perdido"));
        // Only one answer is queued at a time: Cancel is used up by the first close, and the
        // second close needs its own.
        m_base.respostas = {platform::mrCancel};
        f.close();
        QVERIFY(f.isVisible());
        QCOMPARE(f.DBMemo1->toPlainText(), QStringLiteral("quase perdido"));
        m_base.respostas = {platform::mrNo};
        f.close();
        QVERIFY(!f.isVisible());
    });

    // Forgets the questions asked above, so that the last check covers the untouched opening
    // alone.
    m_base.mensagens.clear();
    abre(nav, [&](TF_ObservacaoBoletim &f) {
        // The same browser row is opened again, so text left in it after the "Não" would show
        // here.
        QCOMPARE(f.DBMemo1->toPlainText(), QStringLiteral("sem ocorrências"));
        f.close();
        QVERIFY(!f.isVisible());
    });
    QCOMPARE(m_base.mensagens, QStringList());
}

void tst_ObservacaoBoletim::enterIsALineBreak()
{
    NavegadorTeste nav;
    abre(nav, [&](TF_ObservacaoBoletim &f) {
        f.DBMemo1->selectAll();
        QTest::keyClicks(f.DBMemo1, QStringLiteral("linha 1"));
        // Return must reach the memo as text. Had it pressed a button, the focus check or the
        // stored value below would fail.
        QTest::keyClick(f.DBMemo1, Qt::Key_Return);
        QTest::keyClicks(f.DBMemo1, QStringLiteral("linha 2"));
        QCOMPARE(QApplication::focusWidget(), f.DBMemo1);
        f.B_Sair->click();
    });
    // Both lines come back joined by a single line feed, with nothing left of the text that was
    // selected.
    QCOMPARE(m_base.valor("select observacao from kolta_pec.boletim_abate where id_boletim_abate = 901"),
             QStringLiteral("linha 1\nlinha 2"));
}

void tst_ObservacaoBoletim::saveRefusedByTheServerKeepsTheText()
{
    NavegadorTeste nav;
    // The browser's own query, taken before the dialog opens so that its state can be checked both
    // during and after it.
    platform::Query &lista = *nav.form().MainTable;
    abre(nav, [&](TF_ObservacaoBoletim &f) {
        f.DBMemo1->selectAll();
        QTest::keyClicks(f.DBMemo1, QStringLiteral("texto novo"));
        // The row disappears after the dialog has opened on it and before the save, so the update
        // no longer finds bulletin 901.
        m_base.execOutraSessao("delete from kolta_pec.boletim_abate where id_boletim_abate = 901");
        f.B_Sair->click();

        // Exactly one box: the refusal is told once, and the button asks no question of its own.
        QCOMPARE(m_base.mensagens.size(), 1);
        QVERIFY(f.isVisible());
        QCOMPARE(f.DBMemo1->toPlainText(), QStringLiteral("texto novo"));
        // Still editing, so the typed text stays in the row and the user can try again or give up.
        QCOMPARE(lista.state(), DataSetState::Edit);
        // Given up by the close box, nothing of it stays behind.
        m_base.respostas = {platform::mrNo};
        // Without the queued mrNo the box would be answered with OK.
        f.close();
    });
    QCOMPARE(lista.state(), DataSetState::Browse);
    QVERIFY(!lista.updatesPending());
    // The table has no row 901 any more, so this text can only come from what the list itself
    // still holds: the edit was undone there.
    QCOMPARE(lista.fieldByName("OBSERVACAO").asString(), QStringLiteral("sem ocorrências"));
}

QTEST_MAIN(tst_ObservacaoBoletim)
#include "tst_ObservacaoBoletim.moc"
