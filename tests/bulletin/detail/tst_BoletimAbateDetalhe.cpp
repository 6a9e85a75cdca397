// The bulletin detail and its certificate editors, opened from the browser and driven
// as a user would, over the demonstration purchases of December 2026: 01/12 gives
// bulletins 1 (BOVINOS, 55 head slaughtered) and 2 (BUBALINOS), 02/12 bulletin 3
// (BOVINOS). Bulletin 3's entries, all slaughtered that day, are 8 head from São
// Paulo (order 107) and 17 from other states (105 MT 12, 106 PR 5).
#include "bulletin/forms/U_BoletimAbate.h"
#include "bulletin/forms/U_BoletimAbateCertificadoII.h"
#include "bulletin/forms/U_BoletimAbateCertificadoIV.h"
#include "bulletin/forms/U_BoletimAbateDetalhe.h"
#include "platform/core/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/DataComboBox.h"
#include "platform/ui/DataEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataLabel.h"
#include "platform/ui/DialogPoint.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LangDispatcher.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/DateEdit.h"
#include "tests/bulletin/support/NavegadorTeste.h"
#include "tests/support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>

using namespace platform;
using testsupport::TestDatabase;

namespace {

// One message box as the responder of initTestCase recorded it, kept so that a test can check its
// wording and default button after the form has closed.
struct Aviso {
    MessageKind tipo;
    QString texto;
    int padrao; // the answer given by Enter
};

} // namespace

// The tests share one database, one connection and the three bulletins generated in initTestCase;
// init puts the editable columns back and builds a new browser before each test. A test queues
// what to do in the windows (noEditor for the certificate editor, abre for the detail), and abre
// then clicks the browser's button, which runs it all. Message boxes are answered from m_respostas
// and logged in m_avisos, and exceptions land in m_falhas. Results are mostly read back from the
// server, past the forms.
class tst_BoletimAbateDetalhe : public QObject {
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so the browser goes before the database object, the
    // connection and, last, the test database they depend on.
    std::unique_ptr<TestDatabase> m_test;
    testsupport::PgConnPtr m_conn;
    Database m_db;
    std::unique_ptr<LangDispatcher> m_dispatcher;
    std::unique_ptr<NavegadorTeste> m_nav;
    // Texts of exceptions that reached the handler. cleanup fails the test if one is left, so a
    // test that provokes an error has to clear the list itself.
    QStringList m_falhas;
    QList<Aviso> m_avisos;

    // The first thing the user was told: a warning box or the error form's text.
    QString primeiraMensagem() const
    {
        // An exception text takes precedence over a recorded box; with neither, the result is an
        // empty string.
        if (!m_falhas.isEmpty())
            return m_falhas.first();
        return m_avisos.isEmpty() ? QString() : m_avisos.first().texto;
    }
    // Answers for the coming message boxes, used from the front, one per box. Tests assign the
    // whole list just before the click that raises the question; once it is empty, a box gets
    // mrCancel.
    QList<int> m_respostas;

    TF_BoletimAbateDetalhe &detalhe() { return *m_nav->form().F_BoletimAbateDetalhe; }
    void sql(const QString &s) { TestDatabase::exec(m_conn.get(), s.toUtf8()); }
    // Returns the first column of the result, rows joined by semicolons. A null comes back from
    // PQgetvalue as empty text, the same as no row at all, which is why some callers wrap columns
    // in coalesce(..., 'NULL').
    QString servidor(const QString &s)
    {
        auto r = TestDatabase::exec(m_conn.get(), s.toUtf8());
        QStringList linhas;
        for (int i = 0; i < PQntuples(r.get()); ++i)
            linhas << QString::fromUtf8(PQgetvalue(r.get(), i, 0));
        return linhas.join(QLatin1Char(';'));
    }
    // `colunas` is pasted in as SQL, so it may hold expressions as well as names. concat_ws leaves
    // nulls out: a null followed by 4 reads "4", not "|4".
    QString boletim(int numero, const char *colunas)
    {
        return servidor(QStringLiteral("SELECT concat_ws('|', %1) FROM kolta_pec.boletim_abate"
                                       " WHERE codigo_empresa = 1 AND numero = %2")
                            .arg(QLatin1String(colunas)).arg(numero));
    }
    // One entry per certificate in identifier order, such as "1|C-100|SP|1500.50": kind, number,
    // state, credit. An empty string means the bulletin has none.
    QString certificados(int numero)
    {
        return servidor(QStringLiteral("SELECT concat_ws('|', c.tipo, c.numero_certificado, c.uf, c.valor_credito)"
                                       "  FROM kolta_pec.boletim_abate_certificado c"
                                       "  JOIN kolta_pec.boletim_abate b USING (id_boletim_abate)"
                                       " WHERE b.codigo_empresa = 1 AND b.numero = %1"
                                       " ORDER BY c.id_boletim_abate_certificado")
                            .arg(numero));
    }

    // Opens the detail on bulletin `numero` of company 1; `acao` runs while it is
    // shown, and the windows queued after it run as they open inside it.
    void abre(int numero, std::function<void(TF_BoletimAbateDetalhe &)> acao)
    {
        // Queued before the click, since the form is modal and the click comes back only when
        // `acao` has closed it. That is why the tests can read what `acao` captured as soon as
        // abre returns.
        m_nav->naJanela<TF_BoletimAbateDetalhe>(std::move(acao), true);
        // The browser lists both days; the bulletin is chosen in its list.
        m_nav->escolhe(QDate(2026, 12, 1), QDate(2026, 12, 2), QStringLiteral("NUMERO"), double(numero));
        QVERIFY(m_nav->clica(m_nav->form().B_Altera));
    }

    template<typename Editor>
    void noEditor(std::function<void(Editor &)> acao)
    {
        // Call this before abre: the editor opens from inside the detail's action, and by then its
        // own action must be waiting. One call serves one opening, so a test that opens the editor
        // twice queues it twice.
        m_nav->naJanela<Editor>(std::move(acao));
    }

    static void digita(QWidget *w, const QString &texto)
    {
        // Selecting the old text makes the typing replace it. No Tab follows, so focus stays in
        // the box, and its exit happens when the test moves focus or clicks save.
        w->setFocus();
        // A combo box has no selectAll of its own; its line edit does, so the combo passed here
        // must be editable.
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->selectAll();
        else if (auto *c = qobject_cast<QComboBox *>(w))
            c->lineEdit()->selectAll();
        QTest::keyClicks(w, texto);
    }

    static QStringList rotulos(TF_BoletimAbateDetalhe &f)
    {
        QStringList r;
        // The order is that of the `esperado` lists in showingComputesTheMovement_data. DBText1 is
        // cast because a braced list in a range-for needs a single element type.
        for (QLabel *l : {f.lblSaldoAnterior, f.lblQuantidadeAnterior, f.lblEntradaMesmaUF, f.lblEntradaOutrasUF,
                          f.lblEntradaSoma, f.lblEntradaSubtotal, f.lblSaidaAbates, f.lblSaidasSoma,
                          static_cast<QLabel *>(f.DBText1)})
            r << l->text();
        return r;
    }

    void restringe(bool noUpdate)
    {
        // Deleting first leaves one row for the session user however often this is called.
        // `noUpdate` goes into the third column as 0 or 1; false still leaves a row, with no
        // restriction set in it.
        sql(QStringLiteral("DELETE FROM kolta.usuario_restricao WHERE usuario = session_user;"
                           "INSERT INTO kolta.usuario_restricao VALUES (session_user, 0, %1, 0)")
                .arg(int(noUpdate)));
    }

private slots:
    void initTestCase()
    {
        m_test = std::make_unique<TestDatabase>(QStringLiteral("detalhe"));
        m_conn = m_test->connect();
        sql(QStringLiteral("CALL pkg_kolta.set_empresa(1)"));
        m_db.setAlias(QStringLiteral("Data_Base"));
        // The forms work on the very connection that sql() and servidor() use. The company set
        // above therefore holds for both, and the tests see the forms' writes even before a
        // commit. m_conn keeps ownership of the handle.
        m_db.adoptHandle(m_conn.get());
        m_dispatcher = std::make_unique<LangDispatcher>();
        LangDispatcher::setModuleDispatcher(m_dispatcher.get());
        // Errors raised inside the forms are collected here, so the test goes on and can check the
        // text afterwards.
        setExceptionHandler([this](QObject *, const std::exception &e) { m_falhas << QString::fromUtf8(e.what()); });
        DialogPoint::setMessageResponder([this](const MessageRequest &r) {
            m_avisos << Aviso{r.kind, r.text, r.defaultResult};
            // An unplanned question gets mrCancel and no window waits for a user; it still shows
            // in m_avisos, where the tests that expect silence look for it.
            return m_respostas.isEmpty() ? int(mrCancel) : m_respostas.takeFirst();
        });
        // Generated once for the whole run and in date order, because the tests address the
        // bulletins by the numbers 1, 2 and 3.
        sql(QStringLiteral("CALL pkg_boletim_abate.gerar_boletim_abate('2026-12-01', 1, 1, 'P')"));
        sql(QStringLiteral("CALL pkg_boletim_abate.gerar_boletim_abate('2026-12-02', 1, 1, 'P')"));
    }

    void cleanupTestCase()
    {
        // Both handlers capture this object, so they are removed before it is destroyed.
        setExceptionHandler({});
        DialogPoint::setMessageResponder({});
        // Lets go of the borrowed connection while m_conn still holds it open.
        m_db.dropHandle();
    }

    void init()
    {
        // Clears what the tests write: certificates, the balance and the exit columns. With all
        // balances null, bulletin 3 starts from C = 0 + 25 and D = 25, which is the base for the
        // numbers expected below.
        sql(QStringLiteral("DELETE FROM kolta_pec.boletim_abate_certificado;"
                           "UPDATE kolta_pec.boletim_abate SET saldo_proximo_boletim = NULL, qtde_saida_empe = NULL,"
                           " quantidade_saida1 = NULL, quantidade_saida2 = NULL, descricao_saida1 = NULL,"
                           " descricao_saida2 = NULL"));
        // Also lifts a restriction left behind by a test that stopped halfway.
        restringe(false);
        m_falhas.clear();
        m_avisos.clear();
        m_respostas.clear();
        // Built after the reset, so that its list and its detail form start from the restored
        // rows.
        m_nav = std::make_unique<NavegadorTeste>();
    }

    void cleanup()
    {
        // The browser and its forms go first, so that the checks below see the state they leave.
        // On the shared connection a transaction still open here would run on into the next test.
        m_nav.reset();
        QVERIFY(!m_db.inTransaction());
        QVERIFY2(m_falhas.isEmpty(), qPrintable(m_falhas.join('\n')));
    }

    // Labels after showing bulletin `antes` and then `numero` on the one instance:
    // A, own state, other states, B, C, slaughtered, D, balance.
    void showingComputesTheMovement_data()
    {
        // `antes` is a bulletin shown beforehand, 0 for none; `preparo` is SQL run before the
        // opening, empty to keep the nulls set by init.
        QTest::addColumn<int>("antes");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<QStringList>("esperado");

        const QString saldos = "UPDATE kolta_pec.boletim_abate SET saldo_proximo_boletim ="
                               " CASE numero WHEN 1 THEN 7 WHEN 2 THEN 100 END WHERE numero < 3;"
                               "UPDATE kolta_pec.boletim_abate SET qtde_saida_empe = 1, quantidade_saida1 = 2,"
                               " quantidade_saida2 = 4 WHERE numero = 3";
        // C = 7 + 25 = 32; D = 25 + 1 + 2 + 4 = 32; balance 0. Bulletin 2 (buffalo) is
        // not bulletin 3's previous one.
        QTest::newRow("previous balance of the same group")
            << 0 << 3 << saldos << QStringList{"1", "7", "8", "17", "25", "32", "25", "32", "0"};
        // 01/12 BOVINOS: 20 from SP (101), 35 from MS and GO (102, 103); nothing before it.
        QTest::newRow("first bulletin after one with a previous")
            << 3 << 1 << saldos << QStringList{"-", "0", "20", "35", "55", "55", "55", "55", "0"};
        // A null balance counts as 0, yet the previous bulletin's number still shows: "1" with
        // "0", against "-" with "0" when there is no previous one.
        QTest::newRow("previous with a null balance")
            << 0 << 3 << QString() << QStringList{"1", "0", "8", "17", "25", "25", "25", "25", "0"};
    }

    void showingComputesTheMovement()
    {
        QFETCH(int, antes);
        QFETCH(int, numero);
        QFETCH(QString, preparo);
        QFETCH(QStringList, esperado);
        if (!preparo.isEmpty())
            sql(preparo);
        if (antes) {
            // Bulletin 3 has no stored balance, so leaving it raises the question; No keeps this
            // first visit from writing anything. Its labels, "1" and 7 carried in, must not
            // survive into bulletin 1, which expects "-" and "0".
            m_respostas = {mrNo};
            abre(antes, [](TF_BoletimAbateDetalhe &f) { f.B_Sair->click(); });
        }
        m_avisos.clear();
        QStringList vistos;
        // In each data row the stored balance is null or differs from the computed one (bulletin 1
        // holds 7 against 0), so closing asks, and Yes is what saves the balance checked at the
        // end.
        m_respostas = {mrYes};
        abre(numero, [&](TF_BoletimAbateDetalhe &f) {
            vistos = rotulos(f);
            f.B_Sair->click();
        });
        // Compared after the form has closed: a QCOMPARE failing inside the lambda would leave the
        // lambda alone, with the form still open.
        QCOMPARE(vistos, esperado);
        // The balance written is saved with the row.
        QCOMPARE(boletim(numero, "saldo_proximo_boletim"), esperado.last());
    }

    // Each quantity box recomputes D and the balance when it is left, and again when
    // it is entered. Bulletin 3 after bulletin 1's 10 head: C = 35, slaughtered 25.
    void quantityBoxRecomputes_data()
    {
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("coluna");
        QTest::newRow("alive") << "DBEdit1" << "qtde_saida_empe";
        QTest::newRow("first exit") << "DBEdit3" << "quantidade_saida1";
        QTest::newRow("second exit") << "DBEdit5" << "quantidade_saida2";
    }

    void quantityBoxRecomputes()
    {
        QFETCH(QString, caixa);
        QFETCH(QString, coluna);
        sql(QStringLiteral("UPDATE kolta_pec.boletim_abate SET saldo_proximo_boletim = 10 WHERE numero = 1"));
        QStringList aoSair, aoEntrar;
        abre(3, [&](TF_BoletimAbateDetalhe &f) {
            auto *e = f.findChild<DataEdit *>(caixa);
            QVERIFY(e);
            // D becomes 25 + 3 = 28 and the balance 35 - 28 = 7. The 4 set later behind the box
            // gives 29 and 6, the pair that is finally saved.
            digita(e, "3");
            f.DBEdit2->setFocus(); // leaving writes 3 first
            aoSair << f.lblSaidasSoma->text() << f.DBText1->text();
            // Changed behind the box (as another box would): entering recomputes.
            f.MainTable->fieldByName(coluna).setAsFloat(4);
            e->setFocus();
            aoEntrar << f.lblSaidasSoma->text() << f.DBText1->text();
            f.B_Grava->click();
        });
        QCOMPARE(aoSair, (QStringList{"28", "7"}));
        QCOMPARE(aoEntrar, (QStringList{"29", "6"}));
        QCOMPARE(boletim(3, qPrintable(coluna + ", saldo_proximo_boletim")), QStringLiteral("4|6"));
        // The balance stays positive and is saved with the row, so neither the negative-balance
        // question nor the one on closing may appear.
        QVERIFY(m_avisos.isEmpty());
    }

    void toolbarSaveRecomputesTheFocusedBoxOnce()
    {
        sql(QStringLiteral("UPDATE kolta_pec.boletim_abate SET saldo_proximo_boletim = 10 WHERE numero = 1"));
        int vezes = 0;
        abre(3, [&](TF_BoletimAbateDetalhe &f) {
            digita(f.DBEdit5, "6");
            // Keeps a copy of the form's own handler and captures it by value, because
            // setExitHandler replaces it. The wrapper counts and then passes the call on, so the
            // recomputation still takes place.
            const NotifyHandler saida = f.DBEdit5->exitHandler();
            f.DBEdit5->setExitHandler([&, saida](QObject *s) {
                ++vezes;
                saida(s);
            });
            // Focus is still in DBEdit5, so the save itself has to bring about the exit. With no
            // exit the 6 would be missing from the total: C = 35, D = 25 + 6 = 31, balance 4.
            f.B_Grava->click();
        });
        QCOMPARE(vezes, 1);
        QCOMPARE(boletim(3, "quantidade_saida2, saldo_proximo_boletim"), QStringLiteral("6|4"));
    }

    void closingAsksOnlyForAStaleBalance_data()
    {
        QTest::addColumn<QString>("saldo");
        QTest::addColumn<int>("perguntas");
        // Bulletin 3 computes 25 - 25 = 0 here. A stored 0 matches; a null does not count as 0 and
        // is asked about like the stale 9.
        QTest::newRow("stored balance right") << "0" << 0;
        QTest::newRow("stored balance stale") << "9" << 1;
        QTest::newRow("no stored balance") << "NULL" << 1;
    }

    void closingAsksOnlyForAStaleBalance()
    {
        QFETCH(QString, saldo);
        QFETCH(int, perguntas);
        // The text goes in unquoted, so the row "NULL" becomes the SQL keyword. The comparison at
        // the end turns a null back into the same word.
        sql(QStringLiteral("UPDATE kolta_pec.boletim_abate SET saldo_proximo_boletim = %1 WHERE numero = 3").arg(saldo));
        // Answering No closes without writing, so the stored value must be found as it was, stale
        // or null.
        m_respostas = {mrNo};
        abre(3, [](TF_BoletimAbateDetalhe &f) { f.B_Sair->click(); });
        QCOMPARE(m_avisos.size(), perguntas);
        QCOMPARE(boletim(3, "coalesce(saldo_proximo_boletim::text, 'NULL')"), saldo);
    }

    // The head boxes take digits only: whatever else is typed never reaches them.
    void headCountBoxesTakeOnlyDigits_data()
    {
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("naCaixa");
        QTest::newRow("letters") << "DBEdit1"
                                 << "dez"
                                 << "";
        QTest::newRow("minus sign") << "DBEdit3"
                                    << "-3"
                                    << "3";
        // The comma is dropped and both digits stay, so 2,5 becomes 25, not 2.
        QTest::newRow("decimal comma") << "DBEdit5"
                                       << "2,5"
                                       << "25";
    }

    void headCountBoxesTakeOnlyDigits()
    {
        QFETCH(QString, caixa);
        QFETCH(QString, texto);
        QFETCH(QString, naCaixa);
        // Makes C = 100 + 25 = 125, enough for the largest entry: 25 typed gives D = 50 and leaves
        // 75. With a lower balance the negative-balance question would disturb the check for no
        // messages.
        sql(QStringLiteral("UPDATE kolta_pec.boletim_abate SET saldo_proximo_boletim = 100 WHERE numero = 1"));
        QString visto;
        abre(3, [&](TF_BoletimAbateDetalhe &f) {
            auto *e = f.findChild<DataEdit *>(caixa);
            digita(e, texto);
            visto = e->text();
            f.B_Grava->click();
        });
        QCOMPARE(visto, naCaixa);
        // A box left empty must be stored as null, not as 0, hence the coalesce to a visible word.
        QCOMPARE(boletim(3,
                         qPrintable(QStringLiteral("coalesce(%1::text, 'NULL')")
                                        .arg(caixa == "DBEdit1"       ? "qtde_saida_empe"
                                                 : caixa == "DBEdit3" ? "quantidade_saida1"
                                                                      : "quantidade_saida2"))),
                 naCaixa.isEmpty() ? QStringLiteral("NULL") : naCaixa);
        QVERIFY(m_avisos.isEmpty());
    }

    // More heads out than in: saving asks first, "Não" by default, naming C and D;
    // declined, the form stays open with what was typed. Bulletin 3: C = 25, 25 slaughtered.
    void negativeBalanceAsksBeforeSaving_data()
    {
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("gravado");
        QTest::newRow("declined") << int(mrNo) << false;
        QTest::newRow("accepted") << int(mrYes) << true;
    }

    void negativeBalanceAsksBeforeSaving()
    {
        QFETCH(int, resposta);
        QFETCH(bool, gravado);
        bool aberto = false;
        QString naCaixa;
        abre(3, [&](TF_BoletimAbateDetalhe &f) {
            // D = 25 + 4 = 29 against C = 25, which leaves the -4 quoted in the message.
            digita(f.DBEdit1, "4");
            m_respostas = {resposta};
            f.B_Grava->click();
            aberto = f.isVisible();
            naCaixa = f.DBEdit1->text();
            // After a refusal the form is still open and has to be closed, or abre would not
            // return. Two answers are queued in case closing asks more than once; init discards
            // any left over.
            if (aberto) {
                m_respostas = {mrNo, mrNo};
                f.B_Sair->click();
            }
        });
        QVERIFY(!m_avisos.isEmpty());
        // Looks at the first box, because in the declined case closing the form may add others
        // after it.
        QCOMPARE(m_avisos.first().texto,
                 QStringLiteral("O saldo para o próximo boletim fica negativo: -4 (C = 25, D = 29). Gravar assim?"));
        QCOMPARE(m_avisos.first().padrao, int(mrNo));
        QCOMPARE(aberto, !gravado);
        QCOMPARE(naCaixa, QStringLiteral("4"));
        QCOMPARE(
            boletim(3,
                    "coalesce(qtde_saida_empe::text, 'NULL') || '|' || coalesce(saldo_proximo_boletim::text, 'NULL')"),
            gravado ? QStringLiteral("4|-4") : QStringLiteral("NULL|NULL"));
    }

    // Adding, changing and deleting in each group.
    void certificatesInBothGroups_data()
    {
        QTest::addColumn<bool>("grupoII");
        QTest::addColumn<QString>("uf");       // typed; empty keeps the preselection
        QTest::addColumn<QString>("ufVista");  // selected when the editor shows
        QTest::addColumn<QString>("esperado"); // kind, number, state, credit on the server
        // Group II stores tipo 1 and group IV tipo 0. Number and state are typed in lower case and
        // expected in capitals, and 1500,5 becomes 1500.50.
        QTest::newRow("group II, SP preselected") << true << "" << "SP" << "1|C-100|SP|1500.50";
        QTest::newRow("group IV, state typed") << false << "mg" << "" << "0|C-100|MG|1500.50";
    }

    void certificatesInBothGroups()
    {
        QFETCH(bool, grupoII);
        QFETCH(QString, uf);
        QFETCH(QString, ufVista);
        QFETCH(QString, esperado);
        // `acao` is an index: 0 adds, 1 changes, 2 deletes. The button numbers follow no common
        // pattern in the two groups, so they are listed one by one.
        const auto botao = [grupoII](TF_BoletimAbateDetalhe &f, int acao) {
            SpeedButton *ii[] = {f.SpeedButton4, f.SpeedButton5, f.SpeedButton6};
            SpeedButton *iv[] = {f.SpeedButton2, f.SpeedButton3, f.SpeedButton7};
            (grupoII ? ii : iv)[acao]->click();
        };
        const auto lista = [grupoII](TF_BoletimAbateDetalhe &f) { return grupoII ? f.DBGrid1 : f.DBGrid2; };

        QString vista;
        // First of two editor actions in this test: this one serves the adding, and the one queued
        // later serves the change.
        noEditor<TCF_BoletimAbateCertificado>([&](TCF_BoletimAbateCertificado &e) {
            vista = e.DBComboBox1->currentText();
            digita(e.DBEdit1, "c-100");
            if (!uf.isEmpty())
                digita(e.DBComboBox1, uf);
            digita(e.DBEdit3, "1500,5");
            e.B_Grava->click();
        });
        int linhas = 0;
        abre(3, [&](TF_BoletimAbateDetalhe &f) {
            botao(f, 0);
            // The click returns once the editor has closed, so the new line must already be in the
            // grid, before the detail itself is saved.
            linhas = lista(f)->model()->rowCount();
            f.B_Grava->click();
        });
        QCOMPARE(vista, ufVista);
        QCOMPARE(linhas, 1);
        QCOMPARE(certificados(3), esperado);
        // Identifier from the sequence, owned by the bulletin shown.
        QCOMPARE(servidor("SELECT count(*) FROM kolta_pec.boletim_abate_certificado c"
                          "  JOIN kolta_pec.boletim_abate b USING (id_boletim_abate)"
                          " WHERE b.numero = 3 AND c.id_boletim_abate_certificado ="
                          "       (SELECT last_value FROM kolta_pec.sq_boletim_abate_certificado)"),
                 QStringLiteral("1"));

        // Changing, then deleting: declined first, accepted next.
        noEditor<TCF_BoletimAbateCertificado>([&](TCF_BoletimAbateCertificado &e) {
            digita(e.DBEdit3, "99");
            e.B_Grava->click();
        });
        QString depoisDeRecusar;
        abre(3, [&](TF_BoletimAbateDetalhe &f) {
            botao(f, 1);
            m_respostas = {mrNo};
            botao(f, 2);
            // Read while the detail is still open and unsaved: the changed credit is expected on
            // the server already, so the editor's save does not wait for the detail's.
            depoisDeRecusar = certificados(3);
            m_respostas = {mrYes};
            botao(f, 2);
            linhas = lista(f)->model()->rowCount();
            f.B_Grava->click();
        });
        QCOMPARE(depoisDeRecusar, QString(esperado).replace("1500.50", "99.00"));
        // One question per deletion attempt, the declined and the accepted; adding, changing and
        // saving must raise none.
        QCOMPARE(m_avisos.size(), 2);
        QCOMPARE(m_avisos.first().texto, QStringLiteral("Deseja excluir registro?"));
        QCOMPARE(linhas, 0);
        QCOMPARE(certificados(3), QString());
    }

    // Group IV already holds C-7.
    void certificateInputRefusedBeforeWriting_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("uf");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("credit not a number") << "C-1"
                                             << "mil"
                                             << "MG"
                                             << "'mil' não é um valor numérico válido";
        QTest::newRow("negative credit") << "C-1"
                                         << "-5"
                                         << "MG"
                                         << "Valor do Crédito inválido: -5";
        // The comma is the decimal separator, so this is one and a fraction with a third decimal,
        // not a thousand.
        QTest::newRow("credit below cents") << "C-1"
                                            << "1,234"
                                            << "MG"
                                            << "Valor do Crédito inválido: 1,234";
        QTest::newRow("not a state") << "C-1"
                                     << "10"
                                     << "XY"
                                     << "U.F. inválida: \"XY\"";
        QTest::newRow("no number") << ""
                                   << "10"
                                   << "MG"
                                   << "Informe o número do certificado.";
        // Typed in lower case to show that the comparison with C-7 is made on the capitalized
        // number.
        QTest::newRow("number repeated in the group") << "c-7"
                                                      << "10"
                                                      << "MG"
                                                      << "O certificado C-7 já está neste grupo do boletim.";
    }

    void certificateInputRefusedBeforeWriting()
    {
        QFETCH(QString, numero);
        QFETCH(QString, valor);
        QFETCH(QString, uf);
        QFETCH(QString, mensagem);
        // Inserted with tipo 0, the group that SpeedButton2 adds to below; in the other group it
        // would not count as a repetition.
        sql("INSERT INTO kolta_pec.boletim_abate_certificado (id_boletim_abate, numero_certificado, uf,"
            " valor_credito, tipo) SELECT id_boletim_abate, 'C-7', 'MT', 70, 0 FROM kolta_pec.boletim_abate"
            " WHERE codigo_empresa = 1 AND numero = 3");
        bool aberto = false;
        QString naCaixa;
        noEditor<TCF_BoletimAbateCertificado>([&](TCF_BoletimAbateCertificado &e) {
            digita(e.DBEdit1, numero);
            digita(e.DBComboBox1, uf);
            digita(e.DBEdit3, valor);
            e.B_Grava->click();
            // Noted before the editor is closed: after a refusal it must still be open with the
            // number as typed, apart from the capitals.
            aberto = e.isVisible();
            naCaixa = e.DBEdit1->text();
            m_respostas = {mrNo};
            e.B_Sair->click();
        });
        abre(3, [](TF_BoletimAbateDetalhe &f) {
            f.SpeedButton2->click();
            f.B_Grava->click();
        });
        QVERIFY(aberto);
        QCOMPARE(naCaixa, numero.toUpper());
        // A refusal may arrive as an exception or as a box, and primeiraMensagem covers both. Only
        // the start is compared, so the message may go on after it.
        QVERIFY2(primeiraMensagem().startsWith(mensagem), qPrintable(primeiraMensagem()));
        QCOMPARE(certificados(3), QStringLiteral("0|C-7|MT|70.00"));
        m_falhas.clear(); // the box's own conversion error for a text that is no number
    }

    // After setval to 500 the sequence hands out 501, the identifier already taken on bulletin 1,
    // so the insert passes the editor's own checks and fails on the server's primary key. Using
    // another bulletin keeps certificados(3) empty unless something was wrongly written.
    void refusedCertificateSaveKeepsInputAndRollsBack()
    {
        // Another bulletin's certificate already holds the next identifier.
        sql("SELECT setval('kolta_pec.sq_boletim_abate_certificado', 500);"
            "INSERT INTO kolta_pec.boletim_abate_certificado (id_boletim_abate_certificado, id_boletim_abate,"
            " numero_certificado, uf, valor_credito, tipo) SELECT 501, id_boletim_abate, 'X', 'SP', 1, 1"
            " FROM kolta_pec.boletim_abate WHERE codigo_empresa = 1 AND numero = 1");
        QString depois;
        // The starting values are the failing ones: if the editor's action never ran, the checks
        // at the end would not pass by accident.
        bool aberto = false, emTransacao = true;
        noEditor<TCF_BoletimAbateCertificado>([&](TCF_BoletimAbateCertificado &e) {
            digita(e.DBEdit1, "c-1");
            digita(e.DBEdit3, "10");
            e.B_Grava->click();
            aberto = e.isVisible();
            // Taken while the editor is still open, to show that the failed save itself ended the
            // transaction. PostgreSQL refuses further statements in a failed transaction until it
            // is rolled back.
            emTransacao = m_db.inTransaction();
            depois = e.DBEdit1->text() + "|" + e.DBComboBox1->currentText() + "|" + e.DBEdit3->text();
            m_respostas = {mrNo};
            e.B_Sair->click();
        });
        abre(3, [](TF_BoletimAbateDetalhe &f) {
            f.SpeedButton4->click();
            f.B_Grava->click();
        });
        QVERIFY(aberto);
        QVERIFY(!emTransacao);
        QCOMPARE(depois, QStringLiteral("C-1|SP|10"));
        QCOMPARE(m_falhas.size(), 1);
        QVERIFY2(m_falhas.first().contains("boletim_abate_certificado_pk"), qPrintable(m_falhas.first()));
        QCOMPARE(certificados(3), QString());
        // The error was expected and has been checked; left in the list it would make cleanup fail
        // the test.
        m_falhas.clear();
    }

    void noUpdateUserSeesCertificateReadOnly()
    {
        // The balance of 0 equals what bulletin 3 computes, so closing the detail asks nothing and
        // a recorded box could come only from the editor.
        sql("INSERT INTO kolta_pec.boletim_abate_certificado (id_boletim_abate, numero_certificado, uf,"
            " valor_credito, tipo) SELECT id_boletim_abate, 'C-7', 'SP', 70, 1 FROM kolta_pec.boletim_abate"
            " WHERE codigo_empresa = 1 AND numero = 3;"
            "UPDATE kolta_pec.boletim_abate SET saldo_proximo_boletim = 0 WHERE numero = 3");
        QStringList ativos;
        noEditor<TCF_BoletimAbateCertificado>([&](TCF_BoletimAbateCertificado &e) {
            // Buttons and menu actions share no base with isEnabled, so they are listed as
            // QObject; whatever is not a widget in this list is a QAction, which makes the cast
            // valid. The names are collected in list order, as the comparison expects.
            for (QObject *o : QList<QObject *>{e.B_Novo, e.B_Grava, e.B_Sair, e.Novo1, e.Grava1, e.Sair1}) {
                auto *w = qobject_cast<QWidget *>(o);
                if (w ? w->isEnabled() : static_cast<QAction *>(o)->isEnabled())
                    ativos << o->objectName();
            }
            // The typed 1 must not get into the credit, and Escape must then close the editor
            // without a question; the 70.00 read at the end confirms that nothing was written.
            digita(e.DBEdit3, "1");
            QTest::keyClick(e.DBEdit3, Qt::Key_Escape);
        });
        // Only the certificate editor is opened by the restricted user.
        abre(3, [this](TF_BoletimAbateDetalhe &f) {
            // The restriction is set before the editor opens and lifted when the click returns,
            // after the editor has closed.
            restringe(true);
            f.SpeedButton5->click();
            restringe(false);
            f.B_Sair->click();
        });
        QCOMPARE(ativos, (QStringList{"B_Sair", "Sair1"}));
        QVERIFY(m_avisos.isEmpty());
        QCOMPARE(certificados(3), QStringLiteral("1|C-7|SP|70.00"));
    }
};

// Creates the QApplication the widgets need and runs the private slots. Since the Q_OBJECT class
// is defined in a .cpp file, its generated moc code has to be included after it.
QTEST_MAIN(tst_BoletimAbateDetalhe)
#include "tst_BoletimAbateDetalhe.moc"
