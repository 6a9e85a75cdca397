// The connection against what a host session and the server may do to it: odd client
// encodings, failed transactions holding prepared statements, locks held elsewhere,
// texts the server cannot store.
#include "platform/core/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "tests/support/Raised.h"
#include "tests/support/TestDatabase.h"

#include <QElapsedTimer>
#include <QTest>

using namespace platform;
using testsupport::TestDatabase;

namespace {

QByteArray scalar(PGconn *conn, const QByteArray &sql)
{
    auto r = TestDatabase::exec(conn, sql);
    return PQntuples(r.get()) ? QByteArray(PQgetvalue(r.get(), 0, 0)) : QByteArray();
}

// Ends a backend and waits until the server has let it go.
void terminate(PGconn *admin, PGconn *victim)
{
    const QByteArray pid = QByteArray::number(PQbackendPID(victim));
    TestDatabase::exec(admin, "SELECT pg_terminate_backend(" + pid + ")");
    for (int i = 0; i < 200 && scalar(admin, "SELECT count(*) FROM pg_stat_activity WHERE pid = " + pid) != "0"; ++i)
        QThread::msleep(10);
}

} // namespace

class tst_Database : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_test = std::make_unique<TestDatabase>("database");
        m_host = m_test->connect();
        m_other = m_test->connect();
        TestDatabase::exec(m_host.get(), "CREATE TABLE t (id numeric PRIMARY KEY, nome text);"
                                         "INSERT INTO t VALUES (1, 'um'), (2, 'dois')");
        m_db.setAlias("Data_Base");
    }

    void cleanup()
    {
        m_db.close();
        for (PGconn *c : {m_host.get(), m_other.get()}) {
            if (PQtransactionStatus(c) != PQTRANS_IDLE)
                TestDatabase::exec(c, "ROLLBACK");
            PQsetClientEncoding(c, "UTF8");
            TestDatabase::exec(c, "RESET ALL");
        }
        TestDatabase::exec(m_host.get(), "DELETE FROM t WHERE id > 2");
    }

    void nulInTextIsRefusedNotCut_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("in the middle") << QStringLiteral("kolta") + QChar(0) + QStringLiteral("x");
        QTest::newRow("alone") << QString(QChar(0));
    }
    void nulInTextIsRefusedNotCut()
    {
        QFETCH(QString, value);
        m_db.adoptHandle(m_host.get());
        Query q;
        q.setDatabase(&m_db);
        q.sql().setText("INSERT INTO t VALUES (3, :nome)");
        q.paramByName("nome").setAsString(value);
        const auto e = testsupport::raised<Error>([&] { q.execSql(); });
        QVERIFY2(e, "a text with a NUL reached the server");
        QVERIFY2(e->message().contains("NUL"), qPrintable(e->message()));
        Params params;
        params.reset({"nome"});
        params.byName("nome").setValue(value);
        QVERIFY_THROWS_EXCEPTION(Error, m_db.execute(QStringLiteral("SELECT :nome::text"), params));
        QCOMPARE(scalar(m_host.get(), "SELECT count(*) FROM t"), QByteArray("2"));
    }

    // A host session in a single-byte encoding gets its texts in that encoding, and
    // the module reads them back as they were typed; the stored value is what a UTF-8
    // session sees too.
    void singleByteEncodingConvertedBothWays_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QString>("text");
        QTest::newRow("LATIN1") << QByteArray("LATIN1") << QStringLiteral("Ávila, Conceição & Müller");
        QTest::newRow("WIN1252") << QByteArray("WIN1252") << QStringLiteral("Preço € 10 – “aspas”");
        QTest::newRow("KOI8R") << QByteArray("KOI8R") << QStringLiteral("мясо");
    }
    void singleByteEncodingConvertedBothWays()
    {
        QFETCH(QByteArray, encoding);
        QFETCH(QString, text);
        QCOMPARE(PQsetClientEncoding(m_host.get(), encoding.constData()), 0);
        m_db.adoptHandle(m_host.get());
        Query q;
        q.setDatabase(&m_db);
        q.sql().setText("INSERT INTO t VALUES (3, :nome)");
        q.paramByName("nome").setAsString(text);
        q.execSql();
        // The same text as a literal of the statement, and read back with its name.
        QString literal = text;
        literal.replace('\'', "''");
        q.sql().setText("SELECT nome AS \"" + text.left(4) + "\", nome = '" + literal + "' AS igual FROM t WHERE id = 3");
        q.open();
        QCOMPARE(q.field(0).fieldName(), text.left(4));
        QCOMPARE(q.field(0).asString(), text);
        QCOMPARE(q.fieldByName("igual").asBoolean(), true);
        QCOMPARE(QString::fromUtf8(scalar(m_other.get(), "SELECT nome FROM t WHERE id = 3")), text);
        // The server's message comes back readable too.
        const auto e = testsupport::raised<DatabaseError>([&] {
            m_db.execute(QStringLiteral("SELECT 1 FROM \"nao_existe_") + text.left(2) + QStringLiteral("\""), Params());
        });
        QVERIFY2(e, "accepted");
        QVERIFY2(e->message().contains(QStringLiteral("nao_existe_") + text.left(2)), qPrintable(e->message()));
    }

    void characterOutsideTheEncodingIsRefused()
    {
        QCOMPARE(PQsetClientEncoding(m_host.get(), "LATIN1"), 0);
        m_db.adoptHandle(m_host.get());
        Query q;
        q.setDatabase(&m_db);
        q.sql().setText("INSERT INTO t VALUES (3, :nome)");
        q.paramByName("nome").setAsString(QStringLiteral("10 €"));
        QVERIFY_THROWS_EXCEPTION(Error, q.execSql());
        QCOMPARE(scalar(m_other.get(), "SELECT count(*) FROM t"), QByteArray("2"));
    }

    // Client-only multibyte encodings can hide a quote inside a character: refused
    // before the module sends anything on the session.
    void otherEncodingsRefusedBeforeAnythingIsSent_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::newRow("SJIS") << QByteArray("SJIS");
        QTest::newRow("BIG5") << QByteArray("BIG5");
        QTest::newRow("EUC_JP") << QByteArray("EUC_JP");
        QTest::newRow("SQL_ASCII") << QByteArray("SQL_ASCII");
    }
    void otherEncodingsRefusedBeforeAnythingIsSent()
    {
        QFETCH(QByteArray, encoding);
        QCOMPARE(PQsetClientEncoding(m_host.get(), encoding.constData()), 0);
        m_db.setLockTimeout(1500);
        const auto e = testsupport::raised<Error>([&] { m_db.adoptHandle(m_host.get()); });
        QVERIFY2(e, "session adopted");
        QVERIFY2(e->message().contains(QString::fromLatin1(encoding)), qPrintable(e->message()));
        m_db.setLockTimeout(0);
        QVERIFY(!m_db.connected());
        QCOMPARE(scalar(m_host.get(), "SHOW lock_timeout"), QByteArray("0"));
        // A host that switches afterwards is refused at the next statement.
        QCOMPARE(PQsetClientEncoding(m_host.get(), "UTF8"), 0);
        m_db.adoptHandle(m_host.get());
        QCOMPARE(PQsetClientEncoding(m_host.get(), encoding.constData()), 0);
        QVERIFY_THROWS_EXCEPTION(Error, m_db.execute(QStringLiteral("SELECT 1"), Params()));
    }

    // A host session left in a failed transaction cannot free the module's prepared
    // statements; they go once that transaction has ended.
    void statementsReleasedAfterFailedTransactionEnds()
    {
        m_db.adoptHandle(m_host.get());
        Query q;
        q.setDatabase(&m_db);
        q.sql().setText("SELECT nome FROM t WHERE id = :id");
        for (int i = 1; i <= 2; ++i) {
            q.paramByName("id").setAsFloat(i);
            q.close();
            q.open();
        }
        QCOMPARE(m_db.preparedStatementCount(), 1);
        TestDatabase::exec(m_host.get(), "BEGIN");
        testsupport::PgResultPtr falha(PQexec(m_host.get(), "SELECT 1/0"));
        QCOMPARE(PQtransactionStatus(m_host.get()), PQTRANS_INERROR);
        m_db.dropHandle();
        TestDatabase::exec(m_host.get(), "ROLLBACK");
        QCOMPARE(scalar(m_host.get(), "SELECT count(*) FROM pg_prepared_statements"), QByteArray("1"));
        m_db.adoptHandle(m_host.get());
        QCOMPARE(scalar(m_host.get(), "SELECT count(*) FROM pg_prepared_statements"), QByteArray("0"));
    }

    // Rows refused half-way inside a host's transaction: the statement is undone and
    // its savepoint gone, as when the server refuses it; the transaction goes on.
    void statementWhoseRowsAreRefusedIsUndoneInATransaction()
    {
        m_db.adoptHandle(m_host.get());
        TestDatabase::exec(m_host.get(), "BEGIN");
        TestDatabase::exec(m_host.get(), "INSERT INTO t VALUES (3, 'tres')");
        BoundParams none;
        const auto e = testsupport::raised<std::runtime_error>([&] {
            m_db.executeRows("INSERT INTO t VALUES (4, 'quatro'), (5, 'cinco') RETURNING id", none,
                             [](const PGresult *) { throw std::runtime_error("row refused"); });
        });
        QVERIFY2(e, "the refused rows were taken");
        QCOMPARE(PQtransactionStatus(m_host.get()), PQTRANS_INTRANS);
        QCOMPARE(scalar(m_host.get(), "SELECT string_agg(id::text, ',' ORDER BY id) FROM t"), QByteArray("1,2,3"));
        testsupport::PgResultPtr release(PQexec(m_host.get(), "RELEASE SAVEPOINT platform_statement"));
        QCOMPARE(QByteArray(PQresultErrorField(release.get(), PG_DIAG_SQLSTATE)), QByteArray("3B001"));
        m_db.dropHandle();
    }

    // A row another session holds refuses the statement after the lock timeout instead
    // of freezing the window; the host's own setting comes back when the session goes.
    void lockHeldElsewhereRefusedAfterTimeout()
    {
        TestDatabase::exec(m_host.get(), "SET lock_timeout = '7s'; SET statement_timeout = '15s'");
        TestDatabase::exec(m_other.get(), "BEGIN; SELECT * FROM t WHERE id = 1 FOR UPDATE");
        m_db.setLockTimeout(300);
        m_db.adoptHandle(m_host.get());
        Query q;
        q.setDatabase(&m_db);
        q.sql().setText("UPDATE t SET nome = 'outro' WHERE id = :id");
        q.paramByName("id").setAsFloat(1);
        QElapsedTimer relogio;
        relogio.start();
        const auto e = testsupport::raised<DatabaseError>([&] { q.execSql(); });
        QVERIFY2(e, "the locked row was written");
        QVERIFY2(e->lockNotAvailable(), qPrintable(e->sqlState() + ' ' + e->message()));
        QVERIFY(relogio.elapsed() < 5000);
        m_db.dropHandle();
        m_db.setLockTimeout(0);
        QCOMPARE(scalar(m_host.get(), "SHOW lock_timeout"), QByteArray("7s"));
    }

    // A session of the connection's own that the server ended: the statement that finds
    // it fails, the next logs in again and runs the after-connect steps.
    void ownSessionLoggedInAgainAfterBackendDied()
    {
        Database own;
        int logins = 0;
        QByteArray conninfo = m_test->conninfo();
        own.setLoginSettings([&conninfo] { return LoginSettings{{"dbname", conninfo}}; });
        own.setAfterConnect([&logins](Database &db) {
            ++logins;
            db.execute(QStringLiteral("SELECT set_config('application_name', 'depois_do_login', false)"), Params());
        });
        own.setLockTimeout(2000);
        const auto applicationName = [&own] {
            PgResultPtr r = own.execute(QStringLiteral("SELECT current_setting('application_name') || ' '"
                                                       " || current_setting('lock_timeout')"), Params());
            return QByteArray(PQgetvalue(r.get(), 0, 0));
        };
        QCOMPARE(applicationName(), QByteArray("depois_do_login 2s"));
        terminate(m_other.get(), own.handle());
        QVERIFY_THROWS_EXCEPTION(DatabaseError, applicationName());
        QCOMPARE(applicationName(), QByteArray("depois_do_login 2s"));
        QCOMPARE(logins, 2);

        // When the server cannot be reached again, it says so.
        terminate(m_other.get(), own.handle());
        QVERIFY_THROWS_EXCEPTION(DatabaseError, applicationName());
        conninfo += " host=/nao/existe";
        const auto e = testsupport::raised<DatabaseError>([&] { applicationName(); });
        QVERIFY2(e, "no server, yet a result");
        QVERIFY2(e->message().contains("lost"), qPrintable(e->message()));
        QCOMPARE(logins, 2);
    }

private:
    std::unique_ptr<TestDatabase> m_test;
    testsupport::PgConnPtr m_host;
    testsupport::PgConnPtr m_other;
    Database m_db;
};

QTEST_GUILESS_MAIN(tst_Database)
#include "tst_database.moc"
