// Units of work on a session shared with a host: own and joined transactions, their
// undo step, failed commits and rollbacks, and procedures that commit by themselves.
#include "platform/core/Errors.h"
#include "platform/core/SqlState.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "tests/support/Raised.h"
#include "tests/support/TestDatabase.h"

#include <QRegularExpression>
#include <QTest>

#include <stdexcept>

using namespace platform;
using testsupport::TestDatabase;

namespace {

// Names in the table as one session sees them.
QStringList names(PGconn *conn)
{
    // A session sees its own uncommitted rows, while another sees only committed ones. An aborted
    // transaction would refuse this SELECT, so reading through the host's session also shows that
    // it is still usable.
    auto r = TestDatabase::exec(conn, "SELECT nome FROM item ORDER BY id");
    QStringList out;
    for (int i = 0; i < PQntuples(r.get()); ++i)
        out += QString::fromUtf8(PQgetvalue(r.get(), i, 0));
    return out;
}

// Goes through the data layer, so the row joins whatever transaction is open on the session, the
// host's or the unit's own.
void insertName(Database &db, int id, const char *nome)
{
    Query q;
    q.setDatabase(&db);
    q.sql().add(QStringLiteral("INSERT INTO item VALUES (:id, :nome)"));
    q.paramByName(QStringLiteral("id")).setAsFloat(id);
    q.paramByName(QStringLiteral("nome")).setAsString(QString::fromLatin1(nome));
    q.execSql();
}

// Leaves a scope the way a failing save does.
struct Failure : std::runtime_error {
    // The tests catch just this type, so an error raised by the data layer is not swallowed along
    // with the planned failure.
    Failure() : std::runtime_error("failure on the way") {}
};

} // namespace

// Lets the mode travel through a QTest data column, which stores it as QVariant.
Q_DECLARE_METATYPE(Transaction::Mode)

class tst_Transaction : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_test;
    testsupport::PgConnPtr m_host;    // the host's session, adopted by m_db
    testsupport::PgConnPtr m_other;   // sees only what was committed
    Database m_db;

    // Asks libpq directly, so the answer is the session's real state and not what m_db believes
    // about it.
    PGTransactionStatusType hostStatus() const { return PQtransactionStatus(m_host.get()); }
    // The host opens a transaction of its own holding one row, "anfitriao".
    void hostBegins() { TestDatabase::exec(m_host.get(), "BEGIN; INSERT INTO item VALUES (1, 'anfitriao')"); }

private slots:
    void initTestCase()
    {
        m_test = std::make_unique<TestDatabase>("dbtransaction");
        m_host = m_test->connect();
        m_other = m_test->connect();
        m_db.adoptHandle(m_host.get());
    }

    void cleanupTestCase()
    {
        m_db.dropHandle();
    }

    void init()
    {
        // Both tables are dropped in one statement because filho refers to item. Its foreign key
        // is checked only at COMMIT, and the procedure commits by itself; the later tests build on
        // these two traits.
        TestDatabase::exec(m_host.get(),
            "DROP TABLE IF EXISTS filho, item;"
            "CREATE TABLE item (id int PRIMARY KEY, nome text NOT NULL CHECK (nome <> 'proibido'));"
            "CREATE TABLE filho (id int, item int REFERENCES item (id) DEFERRABLE INITIALLY DEFERRED);"
            "CREATE OR REPLACE PROCEDURE grava_e_confirma(p_id numeric, p_nome text) LANGUAGE plpgsql AS"
            " $$BEGIN INSERT INTO item VALUES (p_id, p_nome); COMMIT; END$$");
    }

    void cleanup()
    {
        // A transaction left open, by the host or by a failed check, would otherwise take in the
        // next init(), and an aborted one would refuse it.
        if (hostStatus() != PQTRANS_IDLE)
            TestDatabase::exec(m_host.get(), "ROLLBACK");
    }

    void ownOrJoinedWork_data()
    {
        QTest::addColumn<Transaction::Mode>("mode");
        QTest::addColumn<bool>("hostOpen");
        QTest::addColumn<bool>("commits");
        QTest::addColumn<bool>("joined");
        // The three lists are read in order: by the host's session after the unit ends, by the
        // other session at the same moment, and by the other session once the host has committed.
        QTest::addColumn<QStringList>("inSession");
        QTest::addColumn<QStringList>("committed");       // before the host ends its own
        QTest::addColumn<QStringList>("afterHostCommit");
        using M = Transaction::Mode;
        const QStringList none, modulo{"modulo"}, anfitriao{"anfitriao"}, both{"anfitriao", "modulo"};
        QTest::newRow("own, committed") << M::Own << false << true << false << modulo << modulo << modulo;
        QTest::newRow("own, exception") << M::Own << false << false << false << none << none << none;
        QTest::newRow("none open, committed") << M::JoinOrOwn << false << true << false << modulo << modulo << modulo;
        QTest::newRow("none open, exception") << M::JoinOrOwn << false << false << false << none << none << none;
        // A joined commit makes nothing durable by itself: the host's session sees both names, the
        // other session none, and both appear there only after the host's COMMIT.
        QTest::newRow("host's, committed") << M::JoinOrOwn << true << true << true << both << none << both;
        // The joined unit takes back only its own row, so "anfitriao" remains in the host's
        // transaction and is committed later.
        QTest::newRow("host's, exception") << M::JoinOrOwn << true << false << true << anfitriao << none << anfitriao;
    }

    void ownOrJoinedWork()
    {
        QFETCH(Transaction::Mode, mode);
        QFETCH(bool, hostOpen);
        QFETCH(bool, commits);
        QFETCH(bool, joined);
        QFETCH(QStringList, inSession);
        QFETCH(QStringList, committed);
        QFETCH(QStringList, afterHostCommit);
        if (hostOpen)
            hostBegins();
        int undos = 0;
        // Stays Open if commit() is never reached, which is what the exception rows expect below.
        Transaction::State stateAtCommit = Transaction::State::Open;
        try {
            // Declared inside the try so that Failure destroys it before the handler runs. An
            // uncommitted unit rolls back and calls its undo step at that point, so the checks
            // after the catch see the final state.
            Transaction t(m_db, mode);
            t.onFailure([&] { ++undos; });
            QCOMPARE(t.joined(), joined);
            insertName(m_db, 2, "modulo");
            if (!commits)
                throw Failure();
            t.commit();
            stateAtCommit = t.state();
        } catch (const Failure &) {
        }
        QCOMPARE(undos, commits ? 0 : 1);
        QCOMPARE(stateAtCommit, commits ? Transaction::State::Committed : Transaction::State::Open);
        // The host's transaction is still open and usable: neither ended nor aborted.
        QCOMPARE(hostStatus(), hostOpen ? PQTRANS_INTRANS : PQTRANS_IDLE);
        QCOMPARE(names(m_host.get()), inSession);
        QCOMPARE(names(m_other.get()), committed);
        if (hostOpen)
            TestDatabase::exec(m_host.get(), "COMMIT");
        QCOMPARE(names(m_other.get()), afterHostCommit);
    }

    void foreignTransactionIsNeverEnded()
    {
        hostBegins();
        QVERIFY(m_db.inForeignTransaction());
        // The host began this transaction on the raw connection, not through m_db. A unit in Own
        // mode cannot start inside it, and m_db may neither commit nor roll it back.
        QVERIFY_THROWS_EXCEPTION(Error, Transaction(m_db, Transaction::Mode::Own));
        QVERIFY_THROWS_EXCEPTION(Error, m_db.commit());
        QVERIFY_THROWS_EXCEPTION(Error, m_db.rollback());
        QCOMPARE(hostStatus(), PQTRANS_INTRANS);
        QCOMPARE(names(m_host.get()), QStringList{"anfitriao"});
        TestDatabase::exec(m_host.get(), "ROLLBACK");
        // Once the host's is over, one of the connection's own is not foreign.
        Transaction t(m_db);
        // This unit is never committed, so it is rolled back when it goes out of scope at the end
        // of the test.
        QVERIFY(!m_db.inForeignTransaction());
    }

    void failedCommitEndsTransactionAndRunsUndo_data()
    {
        QTest::addColumn<bool>("hostOpen");
        QTest::addColumn<QByteArray>("breaking");   // run beside the data layer
        QTest::addColumn<QString>("sqlState");
        // Checked only when the transaction ends, so COMMIT itself is refused.
        QTest::newRow("deferred constraint") << false << QByteArray("INSERT INTO filho VALUES (1, 99)")
                                             << QString::fromLatin1(sqlstate::foreignKeyViolation);
        // The server answers COMMIT of an aborted transaction with ROLLBACK, not an error.
        QTest::newRow("statement failed earlier") << false << QByteArray("SELECT 1/0")
                                                  << QString::fromLatin1(sqlstate::inFailedSqlTransaction);
        // The division by zero aborts the host's whole transaction, not just the unit's part, so
        // the joined unit has to bring it back to a usable state.
        QTest::newRow("joined, statement failed earlier") << true << QByteArray("SELECT 1/0")
                                                          << QString::fromLatin1(sqlstate::inFailedSqlTransaction);
    }

    void failedCommitEndsTransactionAndRunsUndo()
    {
        QFETCH(bool, hostOpen);
        QFETCH(QByteArray, breaking);
        QFETCH(QString, sqlState);
        if (hostOpen)
            hostBegins();
        int undos = 0;
        {
            Transaction t(m_db, Transaction::Mode::JoinOrOwn);
            t.onFailure([&] { ++undos; });
            insertName(m_db, 2, "modulo");
            // Sent on the raw connection and its result discarded, so no exception is raised here
            // and the data layer is not told of a failure. commit() has to find out by itself. The
            // row pointing to the missing item 99 is even accepted at this point.
            PQclear(PQexec(m_host.get(), breaking.constData()));
            const auto refused = testsupport::raised<DatabaseError>([&] { t.commit(); });
            QVERIFY2(refused, "a commit that did not happen was reported as done");
            QCOMPARE(refused->sqlState(), sqlState);
            // By the time commit() has thrown, the rollback is done and the undo step has run, so
            // a caller can rely on both in its handler.
            QCOMPARE(t.state(), Transaction::State::RolledBack);
            QCOMPARE(undos, 1);
        }
        // The unit has been destroyed by now. The count still being 1 shows that its destructor
        // does not undo a second time.
        QCOMPARE(undos, 1);
        // A joined one went back to its savepoint: the host's work is intact and usable.
        QCOMPARE(hostStatus(), hostOpen ? PQTRANS_INTRANS : PQTRANS_IDLE);
        QCOMPARE(names(m_host.get()), hostOpen ? QStringList{"anfitriao"} : QStringList());
        QCOMPARE(names(m_other.get()), QStringList{});
    }

    void failedRollbackIsLoggedAndUndoStillRuns()
    {
        // A separate connection is ended here, so the shared m_host keeps working for the other
        // tests.
        auto lost = m_test->connect();
        const QByteArray pid = QByteArray::number(PQbackendPID(lost.get()));
        Database db;
        db.adoptHandle(lost.get());
        int undos = 0;
        // Must be announced before the warning is logged. QTest also fails the test if the message
        // never comes, so this checks the logging as well as silencing it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^rollback failed: .+"));
        try {
            // Its destructor tries to roll back on a dead session while Failure is already
            // unwinding. A second exception escaping there would end the program, so the error is
            // logged and the undo step still runs.
            Transaction t(db);
            t.onFailure([&] { ++undos; });
            // Waits until the session is gone.
            TestDatabase::exec(m_other.get(), "SELECT pg_terminate_backend(" + pid + ", 10000)");
            throw Failure();
        } catch (const Failure &) {
        }
        QCOMPARE(undos, 1);
        db.dropHandle();
    }

    void committingProcedureRefusedInsideTransaction_data()
    {
        QTest::addColumn<bool>("hostOpen");
        QTest::newRow("outside a transaction: runs and commits") << false;
        QTest::newRow("inside the host's: refused") << true;
    }

    void committingProcedureRefusedInsideTransaction()
    {
        QFETCH(bool, hostOpen);
        if (hostOpen)
            hostBegins();
        // One query serves both calls, so the statement text stays the same and only the id
        // changes between them.
        Query call;
        call.setDatabase(&m_db);
        call.sql().add(QStringLiteral("CALL grava_e_confirma(:id, :nome)"));
        call.paramByName(QStringLiteral("nome")).setAsString(QStringLiteral("procedimento"));
        // Twice: a repeated statement runs prepared, and its COMMIT must work there too.
        for (int id : {2, 3}) {
            call.paramByName(QStringLiteral("id")).setAsFloat(id);
            const auto refused = testsupport::raised<DatabaseError>([&] { execCommitting(call); });
            QCOMPARE(bool(refused), hostOpen);
            if (refused) {
                // The state is the standard one for a statement that may not run inside an open
                // transaction, so callers can branch on it without reading the text.
                QCOMPARE(refused->sqlState(), QString::fromLatin1(sqlstate::activeSqlTransaction));
                QVERIFY(refused->message().contains(QStringLiteral("transação aberta")));
            }
        }
        // PQTRANS_INTRANS, not PQTRANS_INERROR: after two refused calls the host's transaction is
        // still usable.
        QCOMPARE(hostStatus(), hostOpen ? PQTRANS_INTRANS : PQTRANS_IDLE);
        // Ids 2 and 3 are stored with the same name, so two successful calls list it twice. If
        // refused, only the host's own row is there.
        const QStringList inSession = hostOpen ? QStringList{"anfitriao"} : QStringList{"procedimento", "procedimento"};
        // Outside a transaction the procedure's own COMMIT makes the rows visible to the other
        // session at once. Inside the host's, that session sees nothing.
        const QStringList committed = hostOpen ? QStringList() : inSession;
        QCOMPARE(names(m_host.get()), inSession);
        QCOMPARE(names(m_other.get()), committed);
    }
};

QTEST_MAIN(tst_Transaction)
#include "tst_transaction.moc"
