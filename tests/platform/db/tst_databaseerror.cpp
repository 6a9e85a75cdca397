// The kinds of refusal code branches on, told apart on errors the server really raised.
#include "platform/core/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "tests/support/Raised.h"
#include "tests/support/TestDatabase.h"

#include <QTest>

using namespace platform;
using testsupport::TestDatabase;

namespace {

// Each value names one way provoke() makes the server raise an error. The data table pairs it with
// the exact list kinds() must return.
enum class Provoca { Duplicate, Check, NotNull, Locked, ConcurrentUpdate, Terminated };

// Every predicate that holds for the error, by name.
QStringList kinds(const DatabaseError &e)
{
    // Every predicate is asked, with no else between them, so an error claimed by two kinds yields
    // two names and fails the comparison with a one-name list.
    QStringList out;
    if (e.connectionLost())
        out << "connection lost";
    if (e.uniqueViolation())
        out << "unique";
    if (e.checkViolation())
        out << "check";
    if (e.lockNotAvailable())
        out << "lock";
    if (e.serializationFailure())
        out << "serialization";
    return out;
}

// A refusal by the server leaves execSql() as an exception and passes through here to the raised()
// call in the test.
void run(Database &db, const QString &statement)
{
    Query q;
    q.setDatabase(&db);
    q.sql().add(statement);
    q.execSql();
}

} // namespace

// QTest data columns hold their values as QVariant, which needs the enum known as a metatype.
Q_DECLARE_METATYPE(Provoca)

class tst_DatabaseError : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_test;
    testsupport::PgConnPtr m_host;
    testsupport::PgConnPtr m_other;
    Database m_db;

    // Runs what provokes the error on the data layer.
    void provoke(Provoca how)
    {
        switch (how) {
        case Provoca::Duplicate:
            run(m_db, QStringLiteral("INSERT INTO item VALUES (1, 'dup')"));
            break;
        case Provoca::Check:
            run(m_db, QStringLiteral("INSERT INTO item VALUES (2, 'proibido')"));
            break;
        case Provoca::NotNull:
            // A NOT NULL violation is an integrity error like the two above, yet it has no
            // predicate of its own, so the expected list is empty.
            run(m_db, QStringLiteral("INSERT INTO item VALUES (3, NULL)"));
            break;
        case Provoca::Locked:
            // The second session keeps the row locked in a transaction left open until cleanup().
            // NOWAIT makes the next statement fail at once; without it this single thread would
            // wait for a lock that only it can release.
            TestDatabase::exec(m_other.get(), "BEGIN; SELECT * FROM item WHERE id = 1 FOR UPDATE");
            run(m_db, QStringLiteral("SELECT * FROM item WHERE id = 1 FOR UPDATE NOWAIT"));
            break;
        case Provoca::ConcurrentUpdate:
            // BEGIN alone takes no snapshot, so the SELECT fixes it before the other session
            // commits its change. Without it, the snapshot would date from the last UPDATE, which
            // would then succeed.
            TestDatabase::exec(m_host.get(), "BEGIN ISOLATION LEVEL REPEATABLE READ; SELECT * FROM item");
            TestDatabase::exec(m_other.get(), "UPDATE item SET nome = 'outra' WHERE id = 1");
            run(m_db, QStringLiteral("UPDATE item SET nome = 'esta' WHERE id = 1"));
            break;
        case Provoca::Terminated: {
            // A connection of its own is sacrificed, so m_host and m_other survive for the rows
            // that follow.
            auto lost = m_test->connect();
            Database lostDb;
            lostDb.adoptHandle(lost.get());
            // Waits until the session is gone.
            TestDatabase::exec(m_other.get(), "SELECT pg_terminate_backend("
                                                  + QByteArray::number(PQbackendPID(lost.get())) + ", 10000)");
            run(lostDb, QStringLiteral("SELECT 1"));
            break;
        }
        }
    }

private slots:
    void initTestCase()
    {
        m_test = std::make_unique<TestDatabase>("dberror");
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
        // Row 1 is there for the duplicate, lock and concurrent update cases; the table is rebuilt
        // because the latter may change it.
        TestDatabase::exec(m_host.get(),
            "DROP TABLE IF EXISTS item;"
            "CREATE TABLE item (id int PRIMARY KEY, nome text NOT NULL CHECK (nome <> 'proibido'));"
            "INSERT INTO item VALUES (1, 'um')");
    }

    void cleanup()
    {
        // Both sessions can be left in an open or aborted transaction. A lock still held by
        // m_other would block the DROP TABLE in the next init().
        for (PGconn *c : {m_host.get(), m_other.get()})
            if (PQtransactionStatus(c) != PQTRANS_IDLE)
                TestDatabase::exec(c, "ROLLBACK");
    }

    void eachRefusalHasExactlyItsKind_data()
    {
        QTest::addColumn<Provoca>("how");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("duplicate key") << Provoca::Duplicate << QStringList{"unique"};
        QTest::newRow("check constraint") << Provoca::Check << QStringList{"check"};
        QTest::newRow("other integrity refusal") << Provoca::NotNull << QStringList{};
        QTest::newRow("row locked, no wait") << Provoca::Locked << QStringList{"lock"};
        QTest::newRow("concurrent update") << Provoca::ConcurrentUpdate << QStringList{"serialization"};
        QTest::newRow("session terminated") << Provoca::Terminated << QStringList{"connection lost"};
    }

    void eachRefusalHasExactlyItsKind()
    {
        QFETCH(Provoca, how);
        QFETCH(QStringList, expected);
        const auto e = testsupport::raised<DatabaseError>([&] { provoke(how); });
        QVERIFY2(e, "the server accepted it");
        QCOMPARE(kinds(*e), expected);
    }
};

QTEST_MAIN(tst_DatabaseError)
#include "tst_databaseerror.moc"
