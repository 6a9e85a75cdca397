/*
 * Runs the session layer against a real PostgreSQL database, along the two ways it can get a
 * connection. Before each test, init lends the connection m_host to the module's Database1, so
 * rows and settings written directly through m_host are met by the functions under test. The login
 * tests drop that handle, set environment variables and parameters, and let the next call connect
 * by itself. cleanup takes the handle back and rolls back an open transaction; committed rows and
 * the parameters of Database1 stay for the tests that follow. The free functions are called after
 * initTestCase has set the global DataModule_Library.
 */
#include "session/ConfiguracaoLogin.h"
#include "session/U_Datamodule_Library.h"
#include "session/Utilitarios.h"
#include "platform/core/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/Localizer.h"
#include "platform/db/Query.h"
#include "tests/support/Raised.h"
#include "tests/support/TestDatabase.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using testsupport::TestDatabase;

namespace {

// Gives the first column of the first row. No row gives a null array and an SQL NULL an empty one;
// both compare equal to "". The bytes are copied because r frees the result on return.
QByteArray scalar(PGconn *conn, const QByteArray &sql)
{
    auto r = TestDatabase::exec(conn, sql);
    return PQntuples(r.get()) ? QByteArray(PQgetvalue(r.get(), 0, 0)) : QByteArray();
}

// Restores an environment variable when the test leaves.
class EnvScope {
public:
    // The old state is read in the initialisers, before the body changes the variable. Whether it
    // was set is kept apart from its value, since an unset variable and an empty one both read as
    // empty.
    EnvScope(const char *name, const QByteArray &value) : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        // A null value removes the variable, while an empty but non-null one sets it to nothing.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    // Runs also when a failing QVERIFY leaves the test early, so a changed login setting does not
    // reach the next test.
    ~EnvScope()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Holds the pointer and not a copy, so the name must outlive the object; the tests pass
    // literals.
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

// The data module on a real server: the host's session, self-login, the company and
// the utility routines.
class tst_DataModule : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_test = std::make_unique<TestDatabase>("datamodule");
        m_host = m_test->connect();
        // A temporary table is visible only in the session that made it. registroAlterado can read
        // it because the module works on this same connection.
        TestDatabase::exec(m_host.get(), "CREATE TEMP TABLE reg (id numeric, valor numeric, obs text)");
        m_module = std::make_unique<TDataModule_Library>();
        DataModule_Library = m_module.get();
    }

    void init()
    {
        // Runs before every test and data row. Closing first ends a login that a failed test may
        // have left open, so that Database1 is free to take the host's connection.
        m_module->Database1->close();
        m_module->Database1->adoptHandle(m_host.get());
    }

    void cleanup()
    {
        // The module lets go of the connection before the rollback is sent on it directly.
        m_module->Database1->dropHandle();
        // Covers a transaction left open by a test as well as one that has failed, since neither
        // state is idle. Without the rollback, its uncommitted rows would be visible to the next
        // test.
        if (PQtransactionStatus(m_host.get()) != PQTRANS_IDLE)
            TestDatabase::exec(m_host.get(), "ROLLBACK");
    }

    void cleanupTestCase()
    {
        // The global is cleared before the object goes, so it does not point at a destroyed
        // module.
        DataModule_Library = nullptr;
        m_module.reset();
    }

    void adoptedSessionSeesHostsUncommittedRowsAndCompany()
    {
        // The transaction stays open on purpose. Company 77 exists only inside it, so a module
        // working on a connection of its own could not find the name.
        TestDatabase::exec(m_host.get(),
            "BEGIN; INSERT INTO kolta_fis.empresa (codigo_empresa, razao_social, uf) VALUES (77, 'Nova Empresa', 'SP');"
            "CALL pkg_kolta.set_empresa(77::numeric)");
        // The BEGIN was sent past the module, so the state has to come from the connection and not
        // from a flag kept by Database1.
        QVERIFY(m_module->Database1->inTransaction());
        QCOMPARE(EmpresaAtual(), QVariant(77));
        // Stored as 'Nova Empresa' and returned in capitals.
        QCOMPARE(NomeEmpresa(77), QString("NOVA EMPRESA"));
        QVERIFY(LogotipoEmpresa().isNull());           // the company has no logo
        // Giving back a lent connection must neither close it nor end its transaction: the
        // uncommitted row is still counted below, and cleanup rolls it back.
        m_module->Database1->dropHandle();
        QCOMPARE(PQstatus(m_host.get()), CONNECTION_OK);
        QCOMPARE(scalar(m_host.get(), "select count(*) from kolta_fis.empresa where codigo_empresa = 77"), QByteArray("1"));
    }

    void nomeEmpresa_data()
    {
        // An unknown code gives an empty name and no error, while zero and negative codes stand
        // for all companies.
        QTest::addColumn<double>("codigo");
        QTest::addColumn<QString>("nome");
        QTest::newRow("company") << 1.0 << "FRIGORÍFICO VALE DO PARANAPANEMA LTDA";
        QTest::newRow("no such company") << 999.0 << "";
        QTest::newRow("zero") << 0.0 << "<Todas>";
        QTest::newRow("negative") << -1.0 << "<Todas>";
    }
    void nomeEmpresa()
    {
        QFETCH(double, codigo);
        QFETCH(QString, nome);
        QCOMPARE(NomeEmpresa(codigo), nome);
    }

    void allCompaniesNeedNoServer()
    {
        m_module->Database1->dropHandle();
        // Names a database that does not exist, so an attempt to connect would fail. The name must
        // therefore be given without one, which the check of connected() confirms.
        const EnvScope db("KOLTA_DB", "dbname=nao_existe_kolta");
        QCOMPARE(NomeEmpresa(0), QString("<Todas>"));
        QVERIFY(!m_module->Database1->connected());
    }

    void setEmpresaChangesCurrentCompanyAndLogo()
    {
        // The change is checked through the module and directly on m_host. Both see it because the
        // current company belongs to the session they share.
        m_module->SetEmpresa(2);
        QCOMPARE(EmpresaAtual(), QVariant(2));
        QCOMPARE(scalar(m_host.get(), "select pkg_kolta.get_empresa()"), QByteArray("2"));
        const QImage logo = LogotipoEmpresa();
        QVERIFY(!logo.isNull());
        QCOMPARE(logo.size(), QSize(120, 48));
    }

    void proximoSequencial()
    {
        // Blanks around the name are ignored. The second call, without them, must give the next
        // number, which shows that both spellings reach the same sequence.
        const double first = ProximoSequencial("  KOLTA_PEC.SQ_REL_BOLETIM_ABATE  ");
        QCOMPARE(ProximoSequencial("KOLTA_PEC.SQ_REL_BOLETIM_ABATE"), first + 1);
    }

    void proximoSequencialRefusesWhatIsNoSequence_data()
    {
        // Three kinds of refusal: a name that does not exist, an existing object that is no
        // sequence, and a text that would end the quoted name and add a statement.
        QTest::addColumn<QString>("nome");
        QTest::newRow("missing") << " KOLTA_PEC.SQ_NAO_EXISTE ";
        QTest::newRow("a table") << "KOLTA_FIS.EMPRESA";
        QTest::newRow("statement text") << "kolta_fis.empresa'); delete from kolta_fis.empresa; --";
    }
    void proximoSequencialRefusesWhatIsNoSequence()
    {
        QFETCH(QString, nome);
        // In PostgreSQL a failed statement blocks its transaction until the rollback. With a
        // transaction open, the count at the end passes only if the refusal has left it usable.
        TestDatabase::exec(m_host.get(), "BEGIN");
        const auto e = testsupport::raised<platform::Error>([&] { ProximoSequencial(nome); });
        QVERIFY2(e, "accepted");
        // The message carries the name without the outer blanks: " KOLTA_PEC.SQ_NAO_EXISTE " is
        // reported as "Sequence KOLTA_PEC.SQ_NAO_EXISTE não existe!".
        QCOMPARE(e->message(), "Sequence " + nome.trimmed() + " não existe!");
        // The host's transaction is still usable.
        QCOMPARE(scalar(m_host.get(), "select count(*) > 0 from kolta_fis.empresa"), QByteArray("t"));
    }

    void dataHoraServidorIsServerClock()
    {
        const QDateTime server = DataHoraServidor();
        QVERIFY(server.isValid());
        // The time comes in whole seconds.
        QCOMPARE(server.time().msec(), 0);
        const QByteArray expected = scalar(m_host.get(), "select to_char(localtimestamp, 'YYYY-MM-DD HH24:MI')");
        // The expected value is cut to the minute, so 10:15:59 is compared with 10:15 and differs
        // by 59 s before any delay. The limit of 120 s leaves room for that.
        QVERIFY(qAbs(server.secsTo(QDateTime::fromString(QString::fromLatin1(expected), "yyyy-MM-dd HH:mm"))) <= 120);
    }

    void registroAlterado_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<bool>("alterado");
        QTest::newRow("browse") << "browse" << false;
        QTest::newRow("insert, one field set") << "insert-one" << true;
        QTest::newRow("insert, nothing set") << "insert-none" << false;
        QTest::newRow("edit, 1 to 1.0") << "edit-same" << false;
        QTest::newRow("edit, 1 to 2") << "edit-other" << true;
        QTest::newRow("edit, memo written with its own text") << "edit-memo" << true;
        QTest::newRow("closed") << "closed" << false;
    }
    void registroAlterado()
    {
        QFETCH(QString, acao);
        QFETCH(bool, alterado);
        // Puts back the one known row, so each action starts from the value 1 and the text
        // 'texto'.
        TestDatabase::exec(m_host.get(), "TRUNCATE reg; INSERT INTO reg VALUES (1, 1, 'texto')");
        platform::Query q;
        q.setDatabaseName("data_base");
        q.setCachedUpdates(true);
        q.sql().add("select id, valor, obs from reg");
        q.open();
        // The prefix covers both insert cases, so "insert-none" appends a row and sets nothing.
        // "browse" matches none of the conditions and leaves the query as opened.
        if (acao.startsWith("insert"))
            q.append();
        if (acao == "insert-one")
            q.fieldByName("valor").setAsFloat(5);
        if (acao.startsWith("edit"))
            q.edit();
        // The text uses a decimal comma. "1,0" must count as the stored 1, so the comparison is by
        // number and not by text.
        if (acao == "edit-same")
            q.fieldByName("valor").setAsString("1,0");
        if (acao == "edit-other")
            q.fieldByName("valor").setAsFloat(2);
        // Unlike the number above, the memo counts as changed once it is written, even with the
        // text it already had.
        if (acao == "edit-memo")
            q.fieldByName("obs").setAsString("texto");
        if (acao == "closed")
            q.close();
        QCOMPARE(RegistroAlterado(&q), alterado);
    }

    void registroAlteradoWithoutQuery()
    {
        // A null pointer is answered with false, so callers need not check it first.
        QVERIFY(!RegistroAlterado(nullptr));
    }

    void iif_data()
    {
        // An invalid esperado stands for an expected error. Null and text that is neither true nor
        // false must raise one and not fall to either side; any number other than zero, such as
        // -3.0, counts as true.
        QTest::addColumn<QVariant>("condicao");
        QTest::addColumn<QVariant>("esperado");
        QTest::newRow("true") << QVariant(true) << QVariant("a");
        QTest::newRow("zero") << QVariant(0) << QVariant(2.5);
        QTest::newRow("number") << QVariant(-3.0) << QVariant("a");
        QTest::newRow("text True") << QVariant("True") << QVariant("a");
        QTest::newRow("text 0") << QVariant("0") << QVariant(2.5);
        QTest::newRow("null") << QVariant() << QVariant();
        QTest::newRow("other text") << QVariant("talvez") << QVariant();
    }
    void iif()
    {
        QFETCH(QVariant, condicao);
        QFETCH(QVariant, esperado);
        if (!esperado.isValid()) {
            // The case ends here, because without an expected value there is nothing for the
            // comparison below to check.
            QVERIFY_THROWS_EXCEPTION(platform::Error, IIF(condicao, "a", 2.5));
            return;
        }
        QCOMPARE(IIF(condicao, "a", 2.5), esperado);
    }

    void leParametrosSessao_data()
    {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << QByteArray() << "";
        // Inserted with n_value 2 first, so the result shows that the lines follow n_value and not
        // the order of insertion.
        QTest::newRow("n_value order") << QByteArray("('*BDE*USER NAME', 2, 'joao'), ('*BDE*LANGUAGE', 1, '3')")
                                       << "LANGUAGE=3\nUSER NAME=joao";
        // The marker is removed wherever it stands, so "*BDE*A*BDE*B" becomes "AB", and a null
        // value leaves nothing after the equals sign.
        QTest::newRow("marker twice, null value") << QByteArray("('*BDE*A*BDE*B', 1, NULL)") << "AB=";
        // A value is one line: what follows a control character would be a parameter of its own.
        QTest::newRow("line break in a value")
            << QByteArray("('*BDE*USER NAME', 1, 'kolta' || chr(10) || 'PASSWORD=x'), ('*BDE*LANGUAGE', 2, '2')")
            << "USER NAME=kolta\nLANGUAGE=2";
        // Names are cut like values: "A", a tab and "B" give the name "A", and the value "k" ends
        // at the carriage return.
        QTest::newRow("carriage return and tab")
            << QByteArray("('*BDE*SERVER NAME', 1, 'k' || chr(13) || 'DEFAULT COMPANY=9'), ('*BDE*A' || chr(9) || 'B', 2, 'v')")
            << "SERVER NAME=k\nA=v";
    }
    void leParametrosSessao()
    {
        QFETCH(QByteArray, rows);
        QFETCH(QString, text);
        // Clears what the previous data row left. 'OUTRO' has no marker and must be neither listed
        // nor removed.
        TestDatabase::exec(m_host.get(), "DELETE FROM kolta.kolta_session;"
                                         "INSERT INTO kolta.kolta_session (name, n_value, c_value) VALUES ('OUTRO', 9, 'x')");
        if (!rows.isEmpty())
            TestDatabase::exec(m_host.get(), "INSERT INTO kolta.kolta_session (name, n_value, c_value) VALUES " + rows);
        QCOMPARE(LeParametrosSessao(), text);
        // Reading consumes the marked rows, so a second read would find none; the unmarked row is
        // all that remains.
        QCOMPARE(scalar(m_host.get(), "select string_agg(name, ',') from kolta.kolta_session"), QByteArray("OUTRO"));
    }

    void selfLoginRunsAfterConnect_data()
    {
        // A null text leaves the parameter out altogether. A missing or unreadable company falls
        // back to 1, and "2,0" is read with a decimal comma as 2.
        QTest::addColumn<QString>("defaultCompany");
        QTest::addColumn<int>("company");
        QTest::newRow("missing") << QString() << 1;
        QTest::newRow("given") << "2" << 2;
        QTest::newRow("with decimal comma") << "2,0" << 2;
        QTest::newRow("not a number") << "dois" << 1;
    }
    void selfLoginRunsAfterConnect()
    {
        QFETCH(QString, defaultCompany);
        QFETCH(int, company);
        platform::Database &db = *m_module->Database1;
        // Without a lent connection, the next call that needs the server has to log in by itself.
        db.dropHandle();
        const EnvScope server("KOLTA_DB", m_test->conninfo());
        db.setParams(defaultCompany.isNull() ? QStringList{"LANGUAGE=1"}
                                             : QStringList{"LANGUAGE=1", "DEFAULT COMPANY=" + defaultCompany});
        // This call opens the connection. The company it returns was therefore set during the
        // login, since the test itself never calls SetEmpresa.
        QCOMPARE(EmpresaAtual(), QVariant(company));
        // Ownership separates this connection from a lent one: close() may end it, whereas the
        // host's must stay open.
        QVERIFY(db.ownsHandle());
        // The login user has been exchanged for the module's role, and the date setting below must
        // be in force as well.
        QCOMPARE(scalar(db.handle(), "select current_user"), QByteArray("kolta_user"));
        QCOMPARE(scalar(db.handle(), "show datestyle"), QByteArray("ISO, DMY"));
        db.close();
    }

    // The module's own login whose backend the server ended: the action that meets it
    // fails, the next logs in again with role, settings and company.
    void selfLoginReconnectsAfterBackendDied()
    {
        platform::Database &db = *m_module->Database1;
        db.dropHandle();
        const EnvScope server("KOLTA_DB", m_test->conninfo());
        db.setParams({"LANGUAGE=1", "DEFAULT COMPANY=2"});
        QCOMPARE(EmpresaAtual(), QVariant(2));
        // Moves away from the default company, so the 2 found after the new login must come from
        // DEFAULT COMPANY and not from the last choice.
        m_module->SetEmpresa(1);
        const QByteArray pid = QByteArray::number(PQbackendPID(db.handle()));
        TestDatabase::exec(m_host.get(), "SELECT pg_terminate_backend(" + pid + ")");
        // pg_terminate_backend only sends a signal. The loop looks up to 200 times, 10 ms apart,
        // until the process is gone; otherwise the next call might still be served by the old
        // connection.
        for (int i = 0; i < 200 && scalar(m_host.get(), "SELECT count(*) FROM pg_stat_activity WHERE pid = " + pid) != "0"; ++i)
            QThread::msleep(10);
        // The call that meets the dead connection reports the error and is not repeated silently.
        // The one after it connects anew, as the different process id shows.
        QVERIFY_THROWS_EXCEPTION(platform::DatabaseError, EmpresaAtual());
        QCOMPARE(EmpresaAtual(), QVariant(2));
        QVERIFY(db.ownsHandle());
        QVERIFY(QByteArray::number(PQbackendPID(db.handle())) != pid);
        QCOMPARE(scalar(db.handle(), "select current_user"), QByteArray("kolta_user"));
        db.close();
        // Database1 serves the later tests too. With DEFAULT COMPANY=2 left in place, the
        // configuration file test, which expects company 1, would fail.
        db.setParams({"LANGUAGE=1"});
    }

    void lockTimeoutSetting_data()
    {
        // Seconds become milliseconds, so "0,5" gives 500. A missing, unreadable or zero value
        // gives 5000; PostgreSQL takes a lock timeout of 0 as no limit.
        QTest::addColumn<QString>("linha");
        QTest::addColumn<int>("milissegundos");
        QTest::newRow("missing: a few seconds") << QString() << 5000;
        QTest::newRow("seconds") << "LOCK TIMEOUT=2" << 2000;
        QTest::newRow("decimal comma") << "LOCK TIMEOUT=0,5" << 500;
        QTest::newRow("not a number") << "LOCK TIMEOUT=muito" << 5000;
        QTest::newRow("zero would wait forever") << "LOCK TIMEOUT=0" << 5000;
    }
    void lockTimeoutSetting()
    {
        QFETCH(QString, linha);
        QFETCH(int, milissegundos);
        // A local object that is never connected: the setting is worked out from the parameters
        // alone.
        platform::Database db;
        db.setParams(linha.isNull() ? QStringList{"LANGUAGE=1"} : QStringList{"LANGUAGE=1", linha});
        QCOMPARE(TempoEsperaBloqueio(db), milissegundos);
    }

    void failedAfterConnectAbortsLogin()
    {
        // Roles belong to the whole server and outlive the test database, so the role may exist
        // from an earlier run. It may log in and connect but is not granted kolta_user.
        TestDatabase::exec(m_host.get(), "DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'kolta_intruso')"
                                         " THEN CREATE ROLE kolta_intruso LOGIN; END IF; END $$;"
                                         "GRANT CONNECT ON DATABASE \"" + m_test->name().toUtf8() + "\" TO kolta_intruso");
        platform::Database &db = *m_module->Database1;
        db.dropHandle();
        const EnvScope server("KOLTA_DB", m_test->conninfo());
        const EnvScope user("KOLTA_LOGIN_USER", "kolta_intruso");
        const auto e = testsupport::raised<platform::DatabaseError>([] { EmpresaAtual(); });
        QVERIFY2(e, "login without the role accepted");
        QCOMPARE(e->sqlState(), QString("42501"));
        // The connection itself succeeded and a later step was refused. A session without role and
        // settings must not stay open for the next call.
        QVERIFY(!db.connected());
    }

    void loginFailureNeverShowsPassword()
    {
        platform::Database &db = *m_module->Database1;
        db.dropHandle();
        // In a connection string the last of two equal keywords counts, so this host replaces the
        // one before it. A host that starts with a slash is a socket directory, and the attempt
        // fails without using the network.
        const EnvScope server("KOLTA_DB", m_test->conninfo() + " host=/nao/existe");
        const EnvScope password("KOLTA_LOGIN_PASSWORD", "Segredo-Da-Senha-42");
        const auto e = testsupport::raised<platform::Error>([] { EmpresaAtual(); });
        QVERIFY2(e, "login accepted");
        // Looks for a part of the password, so a shortened or cut form would be noticed as well.
        // The text from what() is checked separately, since it can reach a log by another way.
        QVERIFY(!e->message().contains("Segredo"));
        QVERIFY(!QByteArray(e->what()).contains("Segredo"));
        QVERIFY(!db.connected());
    }

    void configurationFileReadableByOthersIsRefused_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("owner only") << 0600 << true;
        QTest::newRow("group and others") << 0644 << false;
    }
    void configurationFileReadableByOthersIsRefused()
    {
        QFETCH(int, mode);
        QFETCH(bool, accepted);
        QTemporaryDir dir;
        const QString path = dir.filePath("boletim.ini");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[conexao]\nservidor=" + m_test->conninfo() + "\n");
        // Closed before the module reads it, so the contents are written out.
        file.close();
        // Translates the octal mode into Qt's flags. 0600 & 0044 is 0, which leaves the owner
        // alone; 0644 & 0044 is not 0, which adds reading for group and others.
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions(
            (mode & 0600 ? QFileDevice::ReadOwner | QFileDevice::WriteOwner : QFileDevice::Permissions())
            | (mode & 0044 ? QFileDevice::ReadGroup | QFileDevice::ReadOther : QFileDevice::Permissions()))));
        platform::Database &db = *m_module->Database1;
        db.dropHandle();
        // The null value removes the variable, so the server has to come from the file.
        const EnvScope server("KOLTA_DB", QByteArray());
        const EnvScope config("KOLTA_CONFIG", path.toUtf8());
        if (accepted) {
            QCOMPARE(EmpresaAtual(), QVariant(1));
        } else {
            const auto e = testsupport::raised<platform::Error>([] { EmpresaAtual(); });
            QVERIFY2(e, "file readable by others accepted");
            // The message must name the file, so the user knows which permissions to change.
            QVERIFY(e->message().contains(path));
        }
        db.close();
    }

    void translationFileBesideExecutable_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("text");
        QTest::newRow("no file") << QByteArray() << "Group by";
        QTest::newRow("second language taken") << QByteArray("; grid texts\n[English]\nGroupBy=Group by\n"
                                                             "[Português]\nGroupBy=Agrupar por\n")
                                               << "Agrupar por";
    }
    void translationFileBesideExecutable()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, text);
        // The name and folder are fixed, so a file left by a stopped run would be picked up. It is
        // removed before the test and again after it.
        const QString path = QCoreApplication::applicationDirPath() + "/traducaodevexpress.ini";
        QFile::remove(path);
        if (!contents.isNull()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
        {
            // The block limits the module's life. The localizer is asked right after construction,
            // so the file has to be read by the constructor; the check after the block shows that
            // the translation ends with the module.
            TDataModule_Library module;
            QCOMPARE(module.cxLocalizer->isActive(), !contents.isNull());
            QCOMPARE(platform::Localizer::text("GroupBy", "Group by"), text);
        }
        QFile::remove(path);
        QCOMPARE(platform::Localizer::active(), nullptr);
    }

private:
    // Members are destroyed in reverse order: first the module that borrows the connection, then
    // the connection, then the database.
    std::unique_ptr<TestDatabase> m_test;
    testsupport::PgConnPtr m_host;
    std::unique_ptr<TDataModule_Library> m_module;
};

QTEST_MAIN(tst_DataModule)
#include "tst_datamodule.moc"
