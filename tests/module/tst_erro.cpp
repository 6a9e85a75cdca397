// The error form: the server's translation, the accounting branch and the
// technical text for support, on a real server.
#include "session/OcultaSenha.h"
#include "module/U_Erro.h"
#include "module/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/core/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/DialogPoint.h"
#include "platform/ui/LangDispatcher.h"
#include "tests/support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

using testsupport::TestDatabase;

namespace {

// What the test saw of each modal window the error path showed.
struct Janela {
    // The meta-object class name, which is how a test tells the error form from the inconsistency
    // report.
    QString classe;
    // Filled only for TF_Erro; any other window leaves it empty.
    QString memo;
    // Stays -1 unless the window is the inconsistency report, so a report with 0 rows can be told
    // from a different window.
    int linhas = -1;
};

} // namespace

// One form and one connection serve the whole run, so what Translate leaves in Memo1 and
// mensagemTecnica() survives from one test to the next. The accounting test depends on that. Each
// test builds an exception, passes it through traduz() and compares the windows recorded there
// with texts it worked out separately.
class tst_Erro : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void ordinaryMessageShowsServerTranslation_data();
    void ordinaryMessageShowsServerTranslation();
    void rawTextWhenServerCannotTranslate();
    void lostConnectionToldInUsersLanguage_data();
    void lostConnectionToldInUsersLanguage();
    void accountingErrorListsInconsistencies_data();
    void accountingErrorListsInconsistencies();
    void maskPasswords_data();
    void maskPasswords();
    void serverReceivesOnlyMaskedText();
    void lockHeldElsewhereToldInUsersLanguage_data();
    void lockHeldElsewhereToldInUsersLanguage();

private:
    int contagem(const char *sql);
    QString traducaoDoServidor(const QString &bruta);
    // Runs Translate and answers every modal window; the error form is answered
    // with "Copiar informações técnicas" and then OK.
    QList<Janela> traduz(const std::exception &e, bool fechaComEnter = false);

    // Members are destroyed in reverse order: the form first, then the Database, then the
    // connection whose raw handle that Database adopted, and the test database last. Reordering
    // them would leave the Database holding a closed handle.
    TestDatabase m_db{QStringLiteral("erro")};
    testsupport::PgConnPtr m_conn;
    std::unique_ptr<platform::Database> m_base;
    std::unique_ptr<TF_Erro> m_erro;
};

void tst_Erro::initTestCase()
{
    m_conn = m_db.connect();
    m_base = std::make_unique<platform::Database>();
    m_base->setAlias(QStringLiteral("Data_Base"));
    // Only the raw handle is passed and m_conn keeps ownership. Statements run through m_conn and
    // through this Database therefore share one session, with its open transaction and temporary
    // tables.
    m_base->adoptHandle(m_conn.get());
    m_erro = std::make_unique<TF_Erro>();
}

// Runs after every test and every data row, failed ones included. The responder set by traduz()
// refers to a local list that is gone once traduz() returns, so it must not stay installed for a
// later window.
void tst_Erro::cleanup()
{
    platform::DialogPoint::setModalResponder({});
}

int tst_Erro::contagem(const char *sql)
{
    // Reads the first column of the first row, so the query must return one number; text that is
    // not a number would count as 0. The result lives until the end of the statement, after
    // QByteArray has copied the value.
    return QByteArray(PQgetvalue(TestDatabase::exec(m_conn.get(), sql).get(), 0, 0)).toInt();
}

// Asks the server function directly, without the form, to obtain the text the form is expected to
// show.
QString tst_Erro::traducaoDoServidor(const QString &bruta)
{
    // Must stay a named variable: valores points into its buffer until the query has run.
    const QByteArray texto = bruta.toUtf8();
    const char *valores[] = {texto.constData()};
    // The text goes as parameter $1, so the quotes and line breaks found in server errors need no
    // escaping. The final 0 asks for the result as text.
    testsupport::PgResultPtr r(PQexecParams(m_conn.get(), "select pkg_erro.mensagem_erro($1)", 1, nullptr, valores,
                                            nullptr, nullptr, 0));
    return QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
}

QList<Janela> tst_Erro::traduz(const std::exception &e, bool fechaComEnter)
{
    QList<Janela> vistas;
    // The list is captured by reference, which holds only while Translate is running; the Enter
    // choice is copied.
    platform::DialogPoint::setModalResponder([&vistas, fechaComEnter](QDialog &d) {
        Janela j;
        j.classe = QString::fromLatin1(d.metaObject()->className());
        if (auto *erro = qobject_cast<TF_Erro *>(&d)) {
            j.memo = erro->Memo1->toPlainText();
            // Done while the form is still open. It leaves on the clipboard the text that the
            // ordinary message test compares.
            erro->Copiarinformaestcnicas1->trigger();
            // Return goes to the memo and not to the button, to show that the key closes the form
            // with OK even when the text has the focus.
            if (fechaComEnter)
                QTest::keyClick(erro->Memo1, Qt::Key_Return);
            else
                QTest::mouseClick(erro->SpeedButton1, Qt::LeftButton);
        } else if (auto *rel = qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(&d)) {
            // Counted while the window is open, because the accounting test expects the table to
            // be empty once Translate returns.
            j.linhas = rel->Q_Inconsistencia->recordCount();
        }
        // Windows of any class are recorded, so the size checks in the tests also catch an
        // unexpected extra window.
        vistas << j;
    });
    m_erro->Translate(nullptr, e);
    return vistas;
}

void tst_Erro::ordinaryMessageShowsServerTranslation_data()
{
    QTest::addColumn<QString>("bruta");
    QTest::addColumn<bool>("reescrita"); // the server words it differently
    QTest::addColumn<bool>("fechaComEnter");

    QTest::newRow("server error")
        << "ERROR:  duplicate key value violates unique constraint \"empresa_pk\"\n"
           "DETAIL:  Key (codigo_empresa)=(1) already exists."
        << true << false;
    // The server has no other wording for this one, so it comes back unchanged, hence false.
    QTest::newRow("module's own message, closed with Enter") << "Sequence KOLTA_PEC.SQ_X não existe!" << false << true;
    // Differs from the accounting rows in letter case: only the upper-case CTB_ONLINE may lead to
    // the inconsistency report.
    QTest::newRow("lower-case ctb_online is ordinary") << "ctb_online: lançamento recusado" << false << false;
    // Carries a password, which has to be masked in the memo, in the technical text and on the
    // clipboard.
    QTest::newRow("echoed connection string")
        << "FATAL:  could not connect: host=db port=5432 password=s3gr3do user=kolta" << true << false;
}

void tst_Erro::ordinaryMessageShowsServerTranslation()
{
    QFETCH(QString, bruta);
    QFETCH(bool, reescrita);
    QFETCH(bool, fechaComEnter);
    const QString exibida = OcultaSenha(traducaoDoServidor(bruta));
    // Checks the row's own claim first, so a server function that merely echoed its input could
    // not pass unnoticed. Both sides are masked, so that masking alone does not count as
    // rewording.
    QCOMPARE(exibida != OcultaSenha(bruta), reescrita);

    // Without this, text copied by an earlier row could satisfy the clipboard check.
    QApplication::clipboard()->clear();
    const QList<Janela> vistas = traduz(platform::DatabaseError(bruta, QStringLiteral("XX000")), fechaComEnter);

    QCOMPARE(vistas.size(), 1);
    QCOMPARE(vistas[0].classe, QStringLiteral("TF_Erro"));
    QCOMPARE(vistas[0].memo, exibida);
    QCOMPARE(m_erro->result(), int(platform::mrOk));
    const QString tecnica = OcultaSenha(bruta);
    QCOMPARE(m_erro->mensagemTecnica(), tecnica);
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("****** Mensagem Exibida ******\n%1\n\n****** Mensagem Técnica ******\n%2\n")
                 .arg(exibida, tecnica));
    // The expected texts above come from OcultaSenha itself and would still match if it masked
    // nothing. Looking for the literal password does not depend on it.
    QVERIFY(!QApplication::clipboard()->text().contains(QStringLiteral("s3gr3do")));
}

void tst_Erro::rawTextWhenServerCannotTranslate()
{
    // A session the server has ended: translating through it fails.
    testsupport::PgConnPtr perdida = m_db.connect();
    // The session is ended from the other connection, so the client side of perdida still holds a
    // handle that fails only when it is used.
    TestDatabase::exec(m_conn.get(), "select pg_terminate_backend(" + QByteArray::number(PQbackendPID(perdida.get())) + ")");
    platform::Database semServidor;
    semServidor.setAlias(QStringLiteral("Data_Base"));
    // perdida is declared before semServidor and so outlives it, which the adopted raw handle
    // needs.
    semServidor.adoptHandle(perdida.get());

    const QString bruta = QStringLiteral("could not write block password=xyz");
    // State 58030 is not one of the lost connection cases tested below, so the fallback is the raw
    // text and not a fixed sentence.
    const QList<Janela> vistas = traduz(platform::DatabaseError(bruta, QStringLiteral("58030")));

    QCOMPARE(vistas.size(), 1);
    // The mask has a fixed length: the three letters of xyz become eight asterisks, which does not
    // reveal the size of the password.
    QCOMPARE(vistas[0].memo, QStringLiteral("could not write block password=********"));
}

void tst_Erro::lostConnectionToldInUsersLanguage_data()
{
    // Language numbers as the dispatcher takes them: 1 Portuguese, 2 Spanish, 3 English.
    QTest::addColumn<int>("idioma");
    QTest::addColumn<QString>("bruta");
    QTest::addColumn<QString>("estado");
    QTest::addColumn<QString>("texto");
    const QString socket =
        QStringLiteral("could not connect to server: No such file or directory\n\tIs the server running"
                       " locally and accepting connections on Unix domain socket"
                       " \"/tmp/kolta-pg-x/.s.PGSQL.5432\"?");
    // The rows mix two states, 57P01 and 08006, and three server wordings; all must end in the
    // same sentence, in the active language.
    QTest::newRow("restarted, Portuguese")
        << 1 << QStringLiteral("terminating connection due to administrator command") << QStringLiteral("57P01")
        << "A conexão com o banco de dados foi perdida. Entre novamente no sistema.";
    QTest::newRow("stopped, Spanish") << 2 << QStringLiteral("server closed the connection unexpectedly")
                                      << QStringLiteral("08006")
                                      << "Se perdió la conexión con la base de datos. Vuelva a entrar en el sistema.";
    QTest::newRow("not back yet, English") << 3 << socket << QStringLiteral("08006")
                                           << "The connection to the database was lost. Log in to the system again.";
}

void tst_Erro::lostConnectionToldInUsersLanguage()
{
    QFETCH(int, idioma);
    QFETCH(QString, bruta);
    QFETCH(QString, estado);
    QFETCH(QString, texto);
    // The session the server ended is the one the module would ask for a translation.
    testsupport::PgConnPtr perdida = m_db.connect();
    TestDatabase::exec(m_conn.get(),
                       "select pg_terminate_backend(" + QByteArray::number(PQbackendPID(perdida.get())) + ")");
    platform::Database semServidor;
    semServidor.setAlias(QStringLiteral("Data_Base"));
    semServidor.adoptHandle(perdida.get());
    platform::LangDispatcher idiomas;
    platform::LangDispatcher::setModuleDispatcher(&idiomas);
    idiomas.setActiveLanguage(idioma);
    const QList<Janela> vistas = traduz(platform::DatabaseError(bruta, estado));
    // Must come before the comparisons: a failed QCOMPARE returns from the function at once, and
    // the dispatcher would stay registered after this local object is destroyed.
    platform::LangDispatcher::setModuleDispatcher(nullptr);

    QCOMPARE(vistas.size(), 1);
    QCOMPARE(vistas[0].memo, texto);
    // The technical text keeps the server's own words, so support still sees the cause behind the
    // friendly sentence.
    QCOMPARE(m_erro->mensagemTecnica(), bruta);
}

void tst_Erro::accountingErrorListsInconsistencies_data()
{
    QTest::addColumn<QString>("mensagem");
    // Both the number of inconsistencies to register and the number of rows the report must show.
    QTest::addColumn<int>("linhas");

    QTest::newRow("with inconsistencies") << "ERROR:  P0001: CTB_ONLINE - lançamento sem conta" << 3;
    QTest::newRow("without inconsistencies") << "falha na contabilização (CTB_ONLINE)" << 0;
}

void tst_Erro::accountingErrorListsInconsistencies()
{
    QFETCH(QString, mensagem);
    QFETCH(int, linhas);

    // A previous ordinary error: this branch must leave its texts alone.
    traduz(platform::Error(QStringLiteral("erro anterior")));
    // The baseline for the branch that lists inconsistencies, where the memo must still hold this
    // text afterwards.
    const QString memoAntes = m_erro->Memo1->toPlainText();

    // Each pass registers a different day, key and document: i = 2 gives 2026-12-03, key 2 and
    // document 102. The fixed 0 before the day allows at most nine rows.
    for (int i = 0; i < linhas; ++i)
        TestDatabase::exec(m_conn.get(),
            "call pkg_inconsistencia_contabil.registra_inconsistencia(1, date '2026-12-0" + QByteArray::number(i + 1)
            + "', " + QByteArray::number(i) + ", 'NFE', '10" + QByteArray::number(i) + "', 'conta não cadastrada')");

    const QList<Janela> vistas = traduz(platform::DatabaseError(mensagem, QStringLiteral("P0001")));

    // Both tables must be empty after the call, whether the rows were shown or there were none to
    // show.
    QCOMPARE(contagem("select count(*) from kolta_fis.inconsistencia_contabilizacao"), 0);
    QCOMPARE(contagem("select count(*) from kolta_fis.inconsistencia_pendente"), 0);
    QCOMPARE(vistas.size(), 1);
    if (linhas == 0) {
        // Nothing to list: the error is not swallowed, it shows like any other.
        QCOMPARE(vistas[0].classe, QStringLiteral("TF_Erro"));
        QCOMPARE(vistas[0].memo, OcultaSenha(traducaoDoServidor(mensagem)));
        QCOMPARE(m_erro->mensagemTecnica(), mensagem);
    } else {
        QCOMPARE(vistas[0].classe, QStringLiteral("TF_ProcessarContabilizacaoInconsistencia"));
        QCOMPARE(vistas[0].linhas, linhas);
        QCOMPARE(m_erro->Memo1->toPlainText(), memoAntes);
        // Still the text of the earlier error, which shows that the report opened without going
        // through the error form.
        QCOMPARE(m_erro->mensagemTecnica(), QStringLiteral("erro anterior"));
    }
}

void tst_Erro::maskPasswords_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mascarado");

    QTest::newRow("key=value") << "host=a password=abc dbname=k" << "host=a password=******** dbname=k";
    // A quoted value runs to its closing quote: the blank and the escaped quote inside it do not
    // end it.
    QTest::newRow("quoted with blanks") << "password = 'a b\\'c' user=u" << "password = ******** user=u";
    // Only the part between the colon and the @ is hidden; user, host and database stay readable.
    QTest::newRow("uri") << "postgresql://kolta:abc@db/k" << "postgresql://kolta:********@db/k";
    QTest::newRow("parameter line") << "USER NAME=u\nPASSWORD=abc" << "USER NAME=u\nPASSWORD=********";
    // The unquoted value runs to the next blank, so the semicolon is masked along with it.
    QTest::newRow("role") << "SET ROLE KOLTA_USER IDENTIFIED BY X1Y2;" << "SET ROLE KOLTA_USER IDENTIFIED BY ********";
    // The word password with no value after it is left alone, so ordinary login errors remain
    // readable.
    QTest::newRow("no secret") << "password authentication failed for user \"u\""
                               << "password authentication failed for user \"u\"";
    QTest::newRow("environment line") << "PGPASSWORD=abc psql -U u" << "PGPASSWORD=******** psql -U u";
    // A doubled quote does not end the literal, and the date literal after VALID UNTIL is
    // untouched.
    QTest::newRow("role literal") << "ALTER ROLE u PASSWORD 'a''b c' VALID UNTIL 'infinity'"
                                  << "ALTER ROLE u PASSWORD ******** VALID UNTIL 'infinity'";
    // The E prefix is replaced with the literal, while the semicolon outside the quotes stays.
    QTest::newRow("encrypted role literal") << "CREATE ROLE u ENCRYPTED PASSWORD E'x\\'y';"
                                            << "CREATE ROLE u ENCRYPTED PASSWORD ********;";
    QTest::newRow("Portuguese key") << "usuario=u senha=abc123 base=k" << "usuario=u senha=******** base=k";
    QTest::newRow("short key") << "Driver=x;Uid=u;PWD=abc"
                               << "Driver=x;Uid=u;PWD=********";
    QTest::newRow("short key with blanks") << "user=u pwd = 'a b' host=h"
                                           << "user=u pwd = ******** host=h";
    QTest::newRow("passwd key") << "uid=u passwd=abc"
                                << "uid=u passwd=********";
}

void tst_Erro::maskPasswords()
{
    QFETCH(QString, texto);
    QFETCH(QString, mascarado);
    QCOMPARE(OcultaSenha(texto), mascarado);
}

// The translation function records what reached the server; no secret may be in it.
void tst_Erro::serverReceivesOnlyMaskedText()
{
    // Everything happens in one open transaction on the session the form also uses, so ROLLBACK
    // undoes the rename, the replacement function and the table. The replacement stores its
    // argument and returns the original's answer, so the form gets its usual translation.
    TestDatabase::exec(m_conn.get(), R"(
        BEGIN;
        CREATE TEMP TABLE recebida (texto text);
        ALTER FUNCTION pkg_erro.mensagem_erro(text) RENAME TO mensagem_erro_original;
        CREATE FUNCTION pkg_erro.mensagem_erro(p text) RETURNS text LANGUAGE sql AS
          'INSERT INTO recebida VALUES (p) RETURNING pkg_erro.mensagem_erro_original(p)';)");
    // Four numbered secrets, each in a different notation, so a failure shows which notation got
    // through.
    const QString bruta = QStringLiteral("falha: PGPASSWORD=Segredo1 ALTER ROLE x PASSWORD 'Segredo2'"
                                         " senha=Segredo3 postgresql://u:Segredo4@db/k");
    const QList<Janela> vistas = traduz(platform::DatabaseError(bruta, QStringLiteral("XX000")));
    // Every text received is joined with a bar, so a second call to the server would also break
    // the exact comparison below.
    const QString recebida = QString::fromUtf8(
        PQgetvalue(TestDatabase::exec(m_conn.get(), "select string_agg(texto, '|') from recebida").get(), 0, 0));
    // Before the comparisons, because a failing one would return with the transaction open and the
    // function still replaced for later tests.
    TestDatabase::exec(m_conn.get(), "ROLLBACK");

    QCOMPARE(recebida, OcultaSenha(bruta));
    QVERIFY(!recebida.contains(QStringLiteral("Segredo")));
    QCOMPARE(vistas.size(), 1);
    QVERIFY(!vistas[0].memo.contains(QStringLiteral("Segredo")));
}

void tst_Erro::lockHeldElsewhereToldInUsersLanguage_data()
{
    QTest::addColumn<int>("idioma");
    QTest::addColumn<QString>("texto");
    QTest::newRow("Portuguese") << 1 << "O banco de dados está ocupado; tente novamente.";
    QTest::newRow("Spanish") << 2 << "La base de datos está ocupada; inténtelo de nuevo.";
    QTest::newRow("English") << 3 << "The database is busy; try again.";
}

void tst_Erro::lockHeldElsewhereToldInUsersLanguage()
{
    QFETCH(int, idioma);
    QFETCH(QString, texto);
    platform::LangDispatcher idiomas;
    platform::LangDispatcher::setModuleDispatcher(&idiomas);
    idiomas.setActiveLanguage(idioma);
    const QString bruta = QStringLiteral("canceling statement due to lock timeout");
    // The session is alive here, unlike in the lost connection test, yet state 55P03 must give the
    // fixed sentence of the active language.
    const QList<Janela> vistas = traduz(platform::DatabaseError(bruta, QStringLiteral("55P03")));
    platform::LangDispatcher::setModuleDispatcher(nullptr);

    QCOMPARE(vistas.size(), 1);
    QCOMPARE(vistas[0].memo, texto);
    QCOMPARE(m_erro->mensagemTecnica(), bruta);
}

// Supplies the main function and the QApplication that the forms and the clipboard need. The moc
// include must follow because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_Erro)
#include "tst_erro.moc"
