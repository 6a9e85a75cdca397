// The detail form's record protocol on a real table, driven as a user would: the
// modal window and its questions are answered through the dialog point.
#include "platform/core/Errors.h"
#include "platform/core/SqlState.h"
#include "platform/db/Database.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DataEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataMemo.h"
#include "platform/ui/DialogPoint.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LangDispatcher.h"
#include "platform/ui/SpeedButton.h"
#include "tests/framework/forms/TestForms.h"
#include "tests/support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

using namespace platform;
using testsupport::TestDatabase;

namespace {

// One exception as the handler saw it; sqlState stays empty when it did not come from the
// database.
struct Falha {
    QString texto;
    QString sqlState;
};

} // namespace

// Each test gets a freshly filled table and a new browse form. A test queues its answers in
// m_respostas, registers what to do inside the modal window with enquantoAberto, and then clicks a
// button; the click returns once the window has closed. Results are checked in the form, in the
// query and on the server.
class tst_DetailGrid : public QObject {
    Q_OBJECT

private:
    // Declared before the connections, so it is destroyed after them.
    std::unique_ptr<TestDatabase> m_test;
    // The session m_db works on as well, so queries through it also see what the form has not yet
    // committed.
    testsupport::PgConnPtr m_host;
    testsupport::PgConnPtr m_outra;   // sees only what was committed
    Database m_db;
    std::unique_ptr<LangDispatcher> m_dispatcher;
    std::unique_ptr<TF_TesteBrowse> m_browse;
    TF_TesteDetalhe *m_detalhe = nullptr;
    QList<Falha> m_falhas;
    QList<MessageRequest> m_perguntas;
    // When the list runs out, a question is answered with mrCancel.
    QList<int> m_respostas; // answers given in turn to the questions asked

    // Looked up on each call because init() replaces the browse form for every test.
    Query &tabela() { return *m_browse->MainTable; }

    // What the server holds for a row: "nome|valor", or "-" when it is gone; by default
    // as the shared session sees it.
    QString noServidor(int id, PGconn *sessao = nullptr)
    {
        // The column is numeric(12,2), so its text has two decimals: a saved 7 reads "NOVO|7.00".
        // The coalesce keeps a null valor from turning the whole string into null, which would
        // look like an empty result.
        auto r = TestDatabase::exec(sessao ? sessao : m_host.get(), QStringLiteral(
            "SELECT nome || '|' || coalesce(valor::text, '') FROM teste_item WHERE id = %1").arg(id).toUtf8());
        return PQntuples(r.get()) ? QString::fromUtf8(PQgetvalue(r.get(), 0, 0)) : QStringLiteral("-");
    }

    // Leaves exactly one restriction row for the session user, with the flag as 0 or 1. The row
    // outlives a test, which is why init() resets it.
    void restringe(bool noUpdate)
    {
        TestDatabase::exec(m_host.get(), QStringLiteral(
            "DELETE FROM kolta.usuario_restricao WHERE usuario = session_user;"
            "INSERT INTO kolta.usuario_restricao VALUES (session_user, 0, %1, 0)")
            .arg(int(noUpdate)).toUtf8());
    }

    // Runs `acao` while the detail form is shown modally.
    void enquantoAberto(std::function<void(TF_TesteDetalhe &)> acao)
    {
        // The responder stays registered until it is replaced or cleanup() clears it, so one call
        // can serve several showings. Most actions capture a test's locals by reference and must
        // not run after that test ends.
        DialogPoint::setModalResponder([acao](QDialog &d) {
            auto *f = qobject_cast<TF_TesteDetalhe *>(&d);
            // A failed check here returns from the lambda alone: acao is skipped and the test
            // function carries on after its click. That is why tests record values inside the
            // action and compare them outside.
            QVERIFY(f);
            QTRY_COMPARE(QApplication::activeWindow(), f); // activation handlers ran
            acao(*f);
        });
    }

    // Selecting everything first makes the typed text replace the old value. Real key events are
    // sent so that the control's own input handling, such as upper-casing, takes part.
    static void digita(DataEdit *edit, const QString &texto)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, texto);
    }

    // A failed QVERIFY leaves this helper but not the calling test, which would go on with
    // whatever row is current.
    void posiciona(int id) { QVERIFY(tabela().locate("ID", double(id))); }

private slots:
    void initTestCase()
    {
        m_test = std::make_unique<TestDatabase>("fwdetailgrid");
        m_host = m_test->connect();
        m_outra = m_test->connect();
        m_db.setAlias("Data_Base");
        // m_db borrows the connection that m_host owns; cleanupTestCase() gives it up before
        // m_host closes it.
        m_db.adoptHandle(m_host.get());
        m_dispatcher = std::make_unique<LangDispatcher>();
        LangDispatcher::setModuleDispatcher(m_dispatcher.get());
        // Exceptions raised behind a click end up here instead of in the test. A method the test
        // calls directly throws straight to the test, as in deleteRefusedBringsRowBack.
        setExceptionHandler([this](QObject *, const std::exception &e) {
            const auto *db = dynamic_cast<const DatabaseError *>(&e);
            m_falhas << Falha{QString::fromUtf8(e.what()), db ? db->sqlState() : QString()};
        });
        // Records the request before answering, so tests can check both the wording and the number
        // of questions.
        DialogPoint::setMessageResponder([this](const MessageRequest &r) {
            m_perguntas << r;
            return m_respostas.isEmpty() ? int(mrCancel) : m_respostas.takeFirst();
        });
    }

    // Both handlers capture this object, so they are removed while it still exists.
    void cleanupTestCase()
    {
        setExceptionHandler({});
        DialogPoint::setMessageResponder({});
        m_db.dropHandle();
    }

    void init()
    {
        // The test of a refused delete leaves teste_ref behind with a foreign key to teste_item.
        // PostgreSQL does not drop a referenced table on its own without CASCADE, so both are
        // dropped in one statement.
        TestDatabase::exec(m_host.get(), "DROP TABLE IF EXISTS teste_ref, teste_item;");
        TestDatabase::exec(m_host.get(), testTableSql);
        restringe(false);
        m_falhas.clear();
        m_perguntas.clear();
        m_respostas.clear();
        // The language test leaves another language active, and the question texts checked
        // elsewhere are the ones of language 1.
        m_dispatcher->setActiveLanguage(1);
        m_browse = std::make_unique<TF_TesteBrowse>();
        // A plain pointer into the browse form, valid until cleanup() resets m_browse.
        m_detalhe = m_browse->F_TesteDetalhe;
        m_browse->show();
        // Focus and key events depend on an active window, so the test waits for it before going
        // on.
        QVERIFY(QTest::qWaitForWindowActive(m_browse.get()));
        QCOMPARE(tabela().recordCount(), 4);
    }

    void cleanup()
    {
        // Dropped first, since the stored action may refer to locals of the test that has just
        // ended.
        DialogPoint::setModalResponder({});
        m_browse.reset();
        // Checked after every test: whatever was saved, refused or abandoned, no transaction may
        // stay open on the shared session.
        QVERIFY(!m_db.inTransaction());
    }

    // Tries to save a new record with -5, which the CHECK refuses, then corrects it to 7 within
    // the same showing. The refusal must end the transaction but leave the window open with the
    // typed input intact.
    void saveRefusedByServerKeepsInput()
    {
        QString estadoAposFalha, textoAposFalha, valorAposFalha;
        // The starting values are the opposite of the expected ones, so the test fails if the
        // action never runs.
        bool abertoAposFalha = false, transacaoAposFalha = true;
        enquantoAberto([&](TF_TesteDetalhe &f) {
            digita(f.DBEdit1, "novo");
            digita(f.DBEdit2, "-5");
            f.B_Grava->click();
            abertoAposFalha = f.isVisible();
            transacaoAposFalha = m_db.inTransaction();
            // Edit is expected even though the record is new: after the refusal it is open for
            // editing again, not in the insert state.
            estadoAposFalha = tabela().state() == DataSetState::Edit ? "edit" : "other";
            textoAposFalha = f.DBEdit1->text() + "|" + f.DBEdit2->text();
            valorAposFalha = tabela().fieldByName("VALOR").asString();
            // The user corrects the value and saves again.
            digita(f.DBEdit2, "7");
            f.B_Grava->click();
        });
        m_browse->B_Novo->click();
        // A single failure for two saves shows that the second one raised nothing.
        QCOMPARE(m_falhas.size(), 1);
        QCOMPARE(m_falhas.first().sqlState, QString::fromLatin1(sqlstate::checkViolation));
        QVERIFY(abertoAposFalha);
        QVERIFY(!transacaoAposFalha);
        QCOMPARE(estadoAposFalha, QStringLiteral("edit"));
        QCOMPARE(textoAposFalha, QStringLiteral("NOVO|-5"));
        QCOMPARE(valorAposFalha, QStringLiteral("-5"));
        // The second save went through: committed, browse state, cache empty.
        QVERIFY(!m_detalhe->isVisible());
        QCOMPARE(tabela().state(), DataSetState::Browse);
        QVERIFY(!tabela().updatesPending());
        // The key was assigned by onNewRecord, so it is read from the current row instead of being
        // written out here.
        QCOMPARE(noServidor(tabela().fieldByName("ID").asInteger()), QStringLiteral("NOVO|7.00"));
        QCOMPARE(tabela().recordCount(), 5);
        m_falhas.clear();
    }

    // Saves with the keyboard shortcut while the focus is still in DBEdit2. The save itself must
    // run that control's exit handler, once, and the typed value must already be in the field by
    // then.
    void saveSucceedsAndRunsExitHandlerOnce()
    {
        QStringList saidas;
        m_detalhe->DBEdit2->setExitHandler([&](QObject *sender) {
            saidas << (sender == m_detalhe->DBEdit2 ? "DBEdit2 " : "other ")
                          + tabela().fieldByName("VALOR").asString();
        });
        QList<bool> commits;
        bool emTransacao = false;
        // The flag is false after a save and true after a delete. Reading the transaction state
        // inside the callback shows that it runs before the transaction ends.
        m_detalhe->OnCommit = [&](bool exclusao) {
            commits << exclusao;
            emTransacao = m_db.inTransaction();
        };
        posiciona(2);
        enquantoAberto([&](TF_TesteDetalhe &f) {
            QCOMPARE(QApplication::focusWidget(), f.DBEdit1); // FirstTabField
            // Typed with a decimal comma; the field shows "41,25" while the server holds 41.25.
            digita(f.DBEdit2, "41,25");
            QTest::keyClick(f.DBEdit2, Qt::Key_S, Qt::ControlModifier); // Grava1
        });
        m_browse->B_Altera->click();
        QVERIFY(m_falhas.isEmpty());
        QCOMPARE(saidas, QStringList{"DBEdit2 41,25"});
        QCOMPARE(commits, QList<bool>{false});
        QVERIFY(emTransacao);
        QCOMPARE(noServidor(2), QStringLiteral("Alfa|41.25"));
        QCOMPARE(tabela().state(), DataSetState::Browse);
        QVERIFY(!tabela().updatesPending());
        QVERIFY(m_perguntas.isEmpty());
    }

    void saveInsideHostTransactionLeavesItToTheHost_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("naSessao"); // row 1 as the shared session sees it
        QTest::newRow("accepted") << "33" << "Bravo|33.00";
        // The refused value leaves row 1 as it was seeded, even inside the host's own transaction.
        QTest::newRow("refused") << "-1" << "Bravo|20.00";
    }

    // The host has already begun a transaction and changed row 3 when the form saves row 1. The
    // form must neither commit nor roll back that work, whether its own save is accepted or
    // refused.
    void saveInsideHostTransactionLeavesItToTheHost()
    {
        QFETCH(QString, valor);
        QFETCH(QString, naSessao);
        const bool aceito = !valor.startsWith('-');
        TestDatabase::exec(m_host.get(), "BEGIN; UPDATE teste_item SET nome = 'Anfitriao' WHERE id = 3");
        // Used only in the refused case; an accepted save closes the form without a question.
        m_respostas = {mrNo}; // leaving a refused record without saving
        posiciona(1);
        enquantoAberto([&](TF_TesteDetalhe &f) {
            digita(f.DBEdit2, valor);
            f.B_Grava->click();
            // An accepted save has already closed the window, so only the refused case needs
            // Escape.
            if (f.isVisible())
                QTest::keyClick(f.DBEdit2, Qt::Key_Escape);
        });
        m_browse->B_Altera->click();
        QCOMPARE(m_falhas.size(), aceito ? 0 : 1);
        m_falhas.clear();
        // Neither committed nor rolled back, and still usable: the host's work is there.
        QCOMPARE(PQtransactionStatus(m_host.get()), PQTRANS_INTRANS);
        // In PostgreSQL a failed statement aborts the transaction until it returns to a savepoint
        // or ends. Finding PQTRANS_INTRANS and the host's change to row 3 after a refusal means
        // that only the form's part was undone.
        QCOMPARE(noServidor(3), QStringLiteral("Anfitriao|10.00"));
        QCOMPARE(noServidor(1), naSessao);
        // The second session still reads the seeded values, so nothing has been committed yet.
        QCOMPARE(noServidor(1, m_outra.get()), QStringLiteral("Bravo|20.00"));
        QCOMPARE(noServidor(3, m_outra.get()), QStringLiteral("Charlie|10.00"));
        TestDatabase::exec(m_host.get(), "COMMIT");   // the host decides
        QCOMPARE(noServidor(1, m_outra.get()), naSessao);
        QCOMPARE(noServidor(3, m_outra.get()), QStringLiteral("Anfitriao|10.00"));
    }

    // The last two columns differ in format: the server text has two decimals, "99.00", while the
    // field's own text is "99".
    void closeQuestion_data()
    {
        QTest::addColumn<QList<int>>("respostas");
        QTest::addColumn<int>("perguntas");
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<QString>("campo");
        QTest::newRow("yes saves") << QList<int>{mrYes} << 1 << "Bravo|99.00" << "99";
        QTest::newRow("no restores") << QList<int>{mrNo} << 1 << "Bravo|20.00" << "20";
        QTest::newRow("cancel stays, then no") << QList<int>{mrCancel, mrNo} << 2 << "Bravo|20.00" << "20";
    }

    // Changes the value to 99 and presses Escape until the form closes, noting after each key
    // whether it is still open. For the answers cancel and no the list is true, false; for a
    // single yes or no it is just false.
    void closeQuestion()
    {
        QFETCH(QList<int>, respostas);
        QFETCH(int, perguntas);
        QFETCH(QString, servidor);
        QFETCH(QString, campo);
        m_respostas = respostas;
        QList<bool> abertoAposResposta;
        posiciona(1);
        enquantoAberto([&](TF_TesteDetalhe &f) {
            digita(f.DBEdit2, "99");
            // The limit of three keeps a form that refuses to close from looping forever.
            while (f.isVisible() && abertoAposResposta.size() < 3) {
                QTest::keyClick(f.DBEdit2, Qt::Key_Escape); // through Sair1 and B_Sair
                abertoAposResposta << f.isVisible();
            }
        });
        m_browse->B_Altera->click();
        QCOMPARE(m_perguntas.size(), perguntas);
        QCOMPARE(m_perguntas.first().text, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        QCOMPARE(m_perguntas.first().buttons, MessageButtons::YesNoCancel);
        QCOMPARE(abertoAposResposta.size(), perguntas);
        // The form is still open after the first answer only in the row that expects two
        // questions.
        QCOMPARE(abertoAposResposta.first(), perguntas == 2);
        QCOMPARE(noServidor(1), servidor);
        QCOMPARE(tabela().state(), DataSetState::Browse);
        QCOMPARE(tabela().fieldByName("VALOR").asString(), campo);
        QVERIFY(!tabela().updatesPending());
    }

    // Nothing is typed, yet the ID set by onNewRecord is enough for the form to ask. Answering no
    // removes the record, so the count is back at four.
    void closingNewRecordWithDefaultsAsks()
    {
        m_respostas = {mrNo};
        enquantoAberto([](TF_TesteDetalhe &f) { QTest::keyClick(f.DBEdit1, Qt::Key_Escape); });
        m_browse->Novo1->trigger();
        QCOMPARE(m_perguntas.size(), 1);
        QCOMPARE(tabela().recordCount(), 4);
        QVERIFY(!tabela().updatesPending());
    }

    // Yes leads to a save that the CHECK refuses, so the first Escape must not close the form. The
    // second Escape asks again, and no restores the old value.
    void closeAnsweredYesWithRefusedSaveStaysOpen()
    {
        m_respostas = {mrYes, mrNo};
        bool abertoAposFalha = false;
        posiciona(3);
        enquantoAberto([&](TF_TesteDetalhe &f) {
            digita(f.DBEdit2, "-1");
            QTest::keyClick(f.DBEdit2, Qt::Key_Escape);
            abertoAposFalha = f.isVisible();
            QTest::keyClick(f.DBEdit2, Qt::Key_Escape);
        });
        m_browse->B_Altera->click();
        QVERIFY(abertoAposFalha);
        QCOMPARE(m_falhas.size(), 1);
        m_falhas.clear();
        QCOMPARE(noServidor(3), QStringLiteral("Charlie|10.00"));
        QCOMPARE(tabela().fieldByName("VALOR").asString(), QStringLiteral("10"));
    }

    // Shows the form read-only twice and then for a new record. The states it changes for
    // read-only showing must come back as they were before the first one, not simply as enabled.
    void readOnlyShowingAndItsExactUndoing()
    {
        // Disabled beforehand so that an undo which enabled everything would be noticed.
        m_detalhe->SpeedButton1->setEnabled(false); // the descendant's own state
        restringe(true);
        struct Visto {
            QStringList ativos;
            bool gradeSomenteLeitura = false;
            bool edicaoLivre = false;
        } vistoLeitura, vistoNovo;
        // Lists the enabled objects by name in a fixed order, so the expected lists must follow
        // the order written here.
        const auto olha = [](TF_TesteDetalhe &f, Visto &v) {
            for (QObject *o : QList<QObject *>{f.B_Novo, f.B_Grava, f.B_Sair, f.SpeedButton1, f.Novo1,
                                               f.Grava1, f.Sair1, f.Adiciona1, f.Modifica1, f.Exclui1}) {
                // QWidget and QAction have no common base that offers isEnabled(), hence the two
                // casts.
                const bool on = qobject_cast<QWidget *>(o) ? static_cast<QWidget *>(o)->isEnabled()
                                                           : static_cast<QAction *>(o)->isEnabled();
                if (on)
                    v.ativos << o->objectName();
            }
            v.gradeSomenteLeitura = f.DBGrid1->isReadOnly();
            v.edicaoLivre = !f.DBEdit2->isReadOnly();
        };
        posiciona(1);
        int mostrasAntes = m_detalhe->showsRun;
        enquantoAberto([&](TF_TesteDetalhe &f) {
            olha(f, vistoLeitura);
            // The edit accepts typing even in a read-only showing; the change has to be dropped on
            // closing, without a question or a write.
            digita(f.DBEdit2, "55");
            QTest::keyClick(f.DBEdit2, Qt::Key_Escape);
        });
        m_browse->B_Altera->click();
        QCOMPARE(vistoLeitura.ativos, (QStringList{"B_Sair", "Sair1"}));
        QVERIFY(vistoLeitura.gradeSomenteLeitura);
        QVERIFY(vistoLeitura.edicaoLivre);
        QCOMPARE(m_detalhe->showsRun, mostrasAntes + 1);
        QVERIFY(m_perguntas.isEmpty()); // closing asks nothing
        QCOMPARE(tabela().state(), DataSetState::Browse);
        QCOMPARE(tabela().fieldByName("VALOR").asString(), QStringLiteral("20"));
        QCOMPARE(noServidor(1), QStringLiteral("Bravo|20.00"));
        QVERIFY(!m_detalhe->OnShow); // parked

        // A second read-only showing keeps what the first one parked.
        enquantoAberto([](TF_TesteDetalhe &f) { QTest::keyClick(f.DBEdit2, Qt::Key_Escape); });
        m_browse->B_Altera->click();

        // The next new record gives back exactly what was parked.
        restringe(false);
        m_respostas = {mrNo};
        mostrasAntes = m_detalhe->showsRun;
        enquantoAberto([&](TF_TesteDetalhe &f) {
            olha(f, vistoNovo);
            QTest::keyClick(f.DBEdit1, Qt::Key_Escape);
        });
        m_browse->B_Novo->click();
        // The same list as olha() without SpeedButton1, which was disabled before the first
        // showing and must remain so.
        QCOMPARE(vistoNovo.ativos, (QStringList{"B_Novo", "B_Grava", "B_Sair", "Novo1", "Grava1", "Sair1",
                                                "Adiciona1", "Modifica1", "Exclui1"}));
        QVERIFY(!vistoNovo.gradeSomenteLeitura);
        QCOMPARE(m_detalhe->showsRun, mostrasAntes + 1);
        // Zero means that nothing is still parked.
        QCOMPARE(m_detalhe->SavedObjectsCount, 0);
    }

    // The detail form's own B_Novo saves the current record and goes straight on to another insert
    // in the same window.
    void novoSavesAndStartsTheNextRecord()
    {
        m_respostas = {mrNo};
        int mostras = 0;
        QString estadoDepois;
        bool aberto = false;
        enquantoAberto([&](TF_TesteDetalhe &f) {
            mostras = f.showsRun;
            digita(f.DBEdit1, "primeiro");
            digita(f.DBEdit2, "3");
            f.B_Novo->click();
            aberto = f.isVisible();
            estadoDepois = tabela().state() == DataSetState::Insert ? "insert" : "other";
            // Turns the starting count into the number of shows caused by B_Novo.
            mostras = f.showsRun - mostras;
            QTest::keyClick(f.DBEdit1, Qt::Key_Escape); // the fresh record holds only defaults
        });
        m_browse->B_Novo->click();
        QVERIFY(aberto);
        QCOMPARE(estadoDepois, QStringLiteral("insert"));
        QCOMPARE(mostras, 1); // the show handler prepared the next record
        // The one question belongs to the fresh record abandoned at the end; saving the first
        // record asked nothing.
        QCOMPARE(m_perguntas.size(), 1);
        // Four seeded rows plus the saved one; the abandoned record is gone.
        QCOMPARE(tabela().recordCount(), 5);
        auto r = TestDatabase::exec(m_host.get(), "SELECT count(*) FROM teste_item WHERE nome = 'PRIMEIRO'");
        QCOMPARE(QByteArray(PQgetvalue(r.get(), 0, 0)), QByteArray("1"));
    }

    void deleteWithAndWithoutQuestion_data()
    {
        QTest::addColumn<bool>("pergunta");
        QTest::addColumn<int>("retorno");
        QTest::addColumn<QList<int>>("respostas");
        QTest::addColumn<int>("perguntas");
        QTest::addColumn<bool>("excluido");
        QTest::newRow("asked, yes") << true << 0 << QList<int>{mrYes} << 1 << true;
        // Passes mrYes as the preset answer although the user says no: when the question is asked,
        // the user's answer decides and the row stays.
        QTest::newRow("asked, no") << true << int(mrYes) << QList<int>{mrNo} << 1 << false;
        // Without a question the preset answer decides alone.
        QTest::newRow("not asked, yes") << false << int(mrYes) << QList<int>{} << 0 << true;
        QTest::newRow("not asked, no") << false << int(mrNo) << QList<int>{} << 0 << false;
    }

    // Calls ExcluiRegistro directly, with no detail window involved.
    void deleteWithAndWithoutQuestion()
    {
        QFETCH(bool, pergunta);
        QFETCH(int, retorno);
        QFETCH(QList<int>, respostas);
        QFETCH(int, perguntas);
        QFETCH(bool, excluido);
        m_respostas = respostas;
        QList<bool> commits;
        m_detalhe->OnCommit = [&](bool exclusao) { commits << exclusao; };
        posiciona(3);
        m_detalhe->ExcluiRegistro(tabela(), pergunta, retorno);
        QCOMPARE(m_perguntas.size(), perguntas);
        if (perguntas) {
            QCOMPARE(m_perguntas.first().text, QStringLiteral("Deseja excluir registro?"));
            QCOMPARE(m_perguntas.first().buttons, MessageButtons::YesNo);
        }
        QCOMPARE(noServidor(3), excluido ? QStringLiteral("-") : QStringLiteral("Charlie|10.00"));
        QCOMPARE(tabela().recordCount(), excluido ? 3 : 4);
        // A delete reports true once through OnCommit; a declined one does not call it at all.
        QCOMPARE(commits, excluido ? QList<bool>{true} : QList<bool>{});
        QVERIFY(!tabela().updatesPending());
    }

    // A row in teste_ref points at item 4, so the server refuses the delete. The row must be in
    // the query again afterwards, with no pending change and no open transaction.
    void deleteRefusedBringsRowBack()
    {
        TestDatabase::exec(m_host.get(),
                           "CREATE TABLE teste_ref (id numeric REFERENCES teste_item (id)); INSERT INTO teste_ref VALUES (4)");
        posiciona(4);
        // A direct call, so the error reaches the test itself and is not added to m_falhas.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, m_detalhe->ExcluiRegistro(tabela(), false, mrYes));
        QVERIFY(!m_db.inTransaction());
        QCOMPARE(tabela().recordCount(), 4);
        QVERIFY(!tabela().updatesPending());
        QVERIFY(tabela().locate("ID", 4.0));
        QCOMPARE(noServidor(4), QStringLiteral("Delta|0.00"));
    }

    void consultaRestoresTheFourStates_data()
    {
        QTest::addColumn<QList<bool>>("antes"); // B_Grava, B_Novo, Grava1, Novo1
        QTest::newRow("all enabled") << QList<bool>{true, true, true, true};
        // Mixed states tell restoring apart from simply enabling all four.
        QTest::newRow("mixed") << QList<bool>{false, true, true, false};
    }

    // ConsultaRegistro shows the record for viewing only: the save and new commands are disabled
    // while the window is open and return to their earlier states when it closes.
    void consultaRestoresTheFourStates()
    {
        QFETCH(QList<bool>, antes);
        TF_TesteDetalhe &f = *m_detalhe;
        const auto estados = [&f] {
            return QList<bool>{f.B_Grava->isEnabled(), f.B_Novo->isEnabled(), f.Grava1->isEnabled(),
                               f.Novo1->isEnabled()};
        };
        f.B_Grava->setEnabled(antes[0]);
        f.B_Novo->setEnabled(antes[1]);
        f.Grava1->setEnabled(antes[2]);
        f.Novo1->setEnabled(antes[3]);
        QList<bool> durante;
        posiciona(2);
        enquantoAberto([&](TF_TesteDetalhe &d) {
            durante = estados();
            d.B_Sair->click();
        });
        // Returns after the window has closed, so durante is already filled in.
        f.ConsultaRegistro(tabela());
        QCOMPARE(durante, (QList<bool>{false, false, false, false}));
        QCOMPARE(estados(), antes);
        QCOMPARE(tabela().state(), DataSetState::Browse);
        QVERIFY(m_perguntas.isEmpty());
    }

    // Return in DBEdit1 moves the focus to DBEdit2, but in the memo it must insert a line break.
    void enterMovesOnInEditButNotInMemo()
    {
        QWidget *aposEdit = nullptr;
        QString memo;
        m_respostas = {mrNo};
        posiciona(2);
        enquantoAberto([&](TF_TesteDetalhe &f) {
            f.DBEdit1->setFocus();
            QTest::keyClick(f.DBEdit1, Qt::Key_Return);
            aposEdit = QApplication::focusWidget();
            f.DBMemo1->setFocus();
            // Puts the cursor after the existing "nota", so that the break and "mais" are appended
            // to it.
            f.DBMemo1->moveCursor(QTextCursor::End);
            QTest::keyClick(f.DBMemo1, Qt::Key_Return);
            QTest::keyClicks(f.DBMemo1, "mais");
            memo = f.DBMemo1->toPlainText();
            QTest::keyClick(f.DBMemo1, Qt::Key_Escape);
        });
        m_browse->B_Altera->click();
        QCOMPARE(aposEdit, m_detalhe->DBEdit2);
        QCOMPARE(memo, QStringLiteral("nota\nmais"));
    }

    void languageSwitchChangesCaptionsAndQuestions()
    {
        // The forms already exist at this point, so the switch has to reach their captions without
        // rebuilding them.
        m_dispatcher->setActiveLanguage(3);
        QCOMPARE(m_detalhe->B_Novo->text(), QStringLiteral("&New"));
        QCOMPARE(m_detalhe->B_Grava->text(), QStringLiteral("&Save"));
        QCOMPARE(m_detalhe->Adiciona1->text(), QStringLiteral("&Add"));
        QCOMPARE(m_browse->B_Exclui->text(), QStringLiteral("&Delete"));
        m_respostas = {mrNo};
        posiciona(1);
        m_detalhe->ExcluiRegistro(tabela(), true, 0);
        // Questions pile up in m_perguntas over the test, so the latest one is the one to compare.
        QCOMPARE(m_perguntas.last().text, QStringLiteral("Delete this record?"));
        QCOMPARE(m_perguntas.last().captions.yes, QStringLiteral("&Yes"));

        // The second switch goes from one foreign language straight to another, and this time the
        // closing question is checked.
        m_dispatcher->setActiveLanguage(2);
        m_respostas = {mrNo};
        enquantoAberto([](TF_TesteDetalhe &f) {
            digita(f.DBEdit2, "1");
            QTest::keyClick(f.DBEdit2, Qt::Key_Escape);
        });
        m_browse->B_Altera->click();
        QCOMPARE(m_perguntas.last().text, QStringLiteral("Los datos cambiaron. ¿Desea guardar el registro?"));
        QCOMPARE(m_perguntas.last().captions.no, QStringLiteral("&No"));
        QCOMPARE(m_detalhe->Sair1->text(), QStringLiteral("&Salir"));
    }

    void restrictionFailureKeepsFormHidden()
    {
        // Renaming the function makes the restriction lookup fail, which has to happen before the
        // window is shown.
        TestDatabase::exec(m_host.get(), "ALTER FUNCTION pkg_kolta.get_no_update() RENAME TO get_no_update_x");
        bool mostrado = false;
        enquantoAberto([&](TF_TesteDetalhe &) { mostrado = true; });
        m_browse->B_Altera->click();
        // Renamed back before any check, because a failed check leaves the test at once and later
        // tests need the function.
        TestDatabase::exec(m_host.get(), "ALTER FUNCTION pkg_kolta.get_no_update_x() RENAME TO get_no_update");
        QVERIFY(!mostrado);
        QCOMPARE(m_falhas.size(), 1);
        m_falhas.clear();
        // The attempt to edit must not leave the record in the edit state.
        QCOMPARE(tabela().state(), DataSetState::Browse);
    }
};

// Creates the application object and runs the tests. The moc output is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_DetailGrid)
#include "tst_detail_grid.moc"
