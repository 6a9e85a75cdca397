/*
 * Edits a three-row PostgreSQL table through Query, cached and uncached, and compares what the
 * server holds with what the dataset reports. One connection serves most tests: the fixture opens
 * it, lends it to the Database with adoptHandle and also sends raw SQL over it, so a test can
 * change rows or open a transaction without the Database's calls. Each test starts with a rebuilt
 * table and a freshly opened query on row 1. The cached tests edit and post first, then apply, and
 * finally commit or cancel the updates, while later tests look at events, the DataSource relay,
 * transactions and prepared statements.
 */
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/db/UpdateSql.h"
#include "tests/support/Raised.h"
#include "tests/support/TestDatabase.h"

#include <QSignalSpy>
#include <QTest>

using namespace platform;
using testsupport::TestDatabase;

namespace {

// Rows of the table as "id:nome:valor" lines, read straight from the server.
QStringList tableRows(PGconn *conn)
{
    // In SQL, joining text with NULL gives NULL, so without coalesce a row with an empty column
    // would lose its whole line. Row 3 has no valor and reads "3:c:-"; row 1 reads "1:a:1.50", as
    // numeric(10,2) prints both decimals.
    auto r = TestDatabase::exec(conn, "select id || ':' || coalesce(nome, '-') || ':' || coalesce(valor::text, '-')"
                                      " from item order by id");
    QStringList out;
    for (int i = 0; i < PQntuples(r.get()); ++i)
        out += QString::fromUtf8(PQgetvalue(r.get(), i, 0));
    return out;
}

} // namespace

// Edit states, cached updates through OLD_ parameters, transactions and statement reuse.
class tst_Updates : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests. m_host keeps ownership of the connection; the Database only
    // borrows the raw handle.
    void initTestCase()
    {
        m_test = std::make_unique<TestDatabase>("dbupdates");
        m_host = m_test->connect();
        m_db.adoptHandle(m_host.get());
    }

    void init()
    {
        TestDatabase::exec(m_host.get(),
            "DROP TABLE IF EXISTS item; CREATE TABLE item (id numeric PRIMARY KEY, nome varchar(20) NOT NULL,"
            " valor numeric(10,2), obs text);"
            "INSERT INTO item VALUES (1, 'a', 1.5, NULL), (2, 'b', 2, NULL), (3, 'c', NULL, 'x')");
        m_query = std::make_unique<Query>();
        m_update = std::make_unique<UpdateSql>();
        m_query->setDatabase(&m_db);
        m_query->sql().setText("select id, nome, valor, obs from item order by id");
        // The key itself can change, so the where clause needs the value the row had when read:
        // turning id 1 into 10 must send "set id = 10 ... where id = 1".
        m_update->modifySql().setText("update item set id = :id, nome = :nome, valor = :valor, obs = :obs\n"
                                      "where id = :OLD_id");
        m_update->insertSql().setText("insert into item (id, nome, valor, obs) values (:id, :nome, :valor, :obs)");
        // The odd case is deliberate input: both the prefix and the field name must be matched
        // without regard to case for the delete of row 2 to work.
        m_update->deleteSql().setText("delete from item where id = :old_ID");
        m_query->setCachedUpdates(true);
        m_query->setUpdateObject(m_update.get());
        m_query->open();
    }

    // A check that fails leaves its test at once, possibly with a transaction open on the shared
    // connection. The state is asked of libpq, so a transaction begun by raw SQL is ended too,
    // before the next init rebuilds the table. The query goes before the UpdateSql it was given a
    // bare pointer to.
    void cleanup()
    {
        if (PQtransactionStatus(m_host.get()) != PQTRANS_IDLE)
            TestDatabase::exec(m_host.get(), "ROLLBACK");
        m_query.reset();
        m_update.reset();
    }

    void cleanupTestCase()
    {
        m_db.dropHandle();
    }

    void cachedChangesWrittenThroughOldParameters()
    {
        Query &q = *m_query;
        q.edit();                                   // row 1: key and value change
        q.fieldByName("ID").setAsFloat(10);
        // Text is read with a decimal comma here: "7,25" arrives in the table as 7.25.
        q.fieldByName("valor").setAsString("7,25");
        QCOMPARE(q.fieldByName("id").oldValue(), QVariant(1.0));
        QCOMPARE(q.fieldByName("id").newValue(), QVariant(10.0));
        q.post();
        q.next();
        q.deleteRecord();                           // row 2
        q.append();
        q.fieldByName("id").setAsFloat(4);
        q.fieldByName("nome").setAsString("d");
        q.post();
        QVERIFY(q.updatesPending());
        // Three changes are posted, yet the server still has its first rows: a cached post sends
        // nothing.
        QCOMPARE(tableRows(m_host.get()), QStringList({"1:a:1.50", "2:b:2.00", "3:c:-"}));

        // applyUpdates writes the changes, and commitUpdates then takes them as the stored state,
        // so nothing is pending.
        q.applyUpdates();
        q.commitUpdates();
        QVERIFY(!q.updatesPending());
        // The sort is on the numeric id, so 10 comes after 4 and not before it as text would.
        QCOMPARE(tableRows(m_host.get()), QStringList({"3:c:-", "4:d:-", "10:a:7.25"}));
        q.first();
        QCOMPARE(q.fieldByName("id").oldValue(), QVariant(10.0));   // committed values are the stored ones now
    }

    void cancelUpdatesRestoresStoredValues()
    {
        Query &q = *m_query;
        q.edit();                                   // row 1 changed, then a row inserted before it
        q.fieldByName("nome").setAsString("zz");
        q.post();
        q.insert();
        // nome stays empty although the column is NOT NULL. The cached post accepts it, since the
        // server would check it only on apply.
        q.fieldByName("id").setAsFloat(9);
        q.post();
        q.next();
        q.deleteRecord();                           // row 1 goes
        q.last();
        q.append();                                 // an inserted row deleted again
        q.fieldByName("id").setAsFloat(8);
        q.post();
        q.deleteRecord();
        // Three stored rows, plus id 9, minus row 1, plus id 8, minus id 8, leaves 3.
        QCOMPARE(q.recordCount(), 3);
        q.cancelUpdates();
        QVERIFY(!q.updatesPending());
        // Walking the whole set shows that the deleted row is back, the inserted ones are gone and
        // the order is the first one again.
        QStringList seen;
        for (q.first(); !q.eof(); q.next())
            seen += q.fieldByName("id").asString() + ":" + q.fieldByName("nome").asString();
        QCOMPARE(seen, QStringList({"1:a", "2:b", "3:c"}));
    }

    void failedApplyInTransactionKeepsRowsPending()
    {
        Query &q = *m_query;
        q.edit();
        q.fieldByName("nome").setAsString("novo");
        q.post();
        q.append();
        q.fieldByName("id").setAsFloat(2);         // duplicate key: refused
        q.fieldByName("nome").setAsString("dup");
        q.post();

        m_db.startTransaction();
        // One valid change and one refused one are pending, so this shows what a partly failing
        // apply leaves behind.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, q.applyUpdates());
        QVERIFY(m_db.inTransaction());
        // The whole apply was undone, as the cache still holds every change, and the
        // transaction still takes statements.
        Query probe;
        probe.setDatabase(&m_db);
        probe.sql().add("select nome from item where id = 1");
        // PostgreSQL refuses further statements in a transaction that has failed until something
        // is rolled back, so this open succeeds only if the failed apply was undone within the
        // transaction.
        probe.open();
        // The probe shares the connection and would see uncommitted writes; "a" therefore proves
        // that the change to "novo" was taken back.
        QCOMPARE(probe.field(0).asString(), QString("a"));
        m_db.rollback();
        QVERIFY(q.updatesPending());
        QCOMPARE(tableRows(m_host.get()), QStringList({"1:a:1.50", "2:b:2.00", "3:c:-"}));

        // The last row is the refused insert, still in the cache. Correcting its key from 2 to 5
        // is enough for the second apply to send both changes.
        q.last();
        q.edit();
        q.fieldByName("id").setAsFloat(5);
        q.post();
        m_db.startTransaction();
        q.applyUpdates();
        m_db.commit();
        // Called only after the server has committed. Until then the cache is the one place from
        // which the changes could be applied again.
        q.commitUpdates();
        QCOMPARE(tableRows(m_host.get()), QStringList({"1:novo:1.50", "2:b:2.00", "3:c:-", "5:dup:-"}));
    }

    void applyOutsideTransactionIsAllOrNothing()
    {
        Query &q = *m_query;
        q.edit();
        q.fieldByName("nome").setAsString("novo");
        q.post();
        q.next();
        q.edit();
        q.fieldByName("nome").clear();             // NOT NULL: refused
        q.post();
        // Row 1's change is valid by itself, but row 2's is refused; the table must show neither,
        // and no transaction may be left open.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, q.applyUpdates());
        QVERIFY(!m_db.inTransaction());
        QCOMPARE(tableRows(m_host.get()), QStringList({"1:a:1.50", "2:b:2.00", "3:c:-"}));
    }

    void rowChangedMeanwhileIsNotOverwritten()
    {
        Query &q = *m_query;
        TestDatabase::exec(m_host.get(), "update item set id = 100 where id = 1");
        q.edit();
        q.fieldByName("nome").setAsString("perdido");
        q.post();
        // The row now has id 100, so "where id = 1" matches nothing. The server counts zero rows
        // as success, so the error has to come from checking the number of rows changed.
        const auto e = testsupport::raised<Error>([&] { q.applyUpdates(); });
        QVERIFY2(e, "lost update accepted");
        QCOMPARE(e->message(), QString("Update failed"));
        QVERIFY(q.updatesPending());
    }

    void postWithoutCacheWritesAtOnce()
    {
        Query &q = *m_query;
        q.setCachedUpdates(false);
        q.edit();
        q.fieldByName("valor").setAsFloat(9);
        q.post();
        QVERIFY(!q.updatesPending());
        QCOMPARE(tableRows(m_host.get()).first(), QString("1:a:9.00"));
        q.append();
        q.fieldByName("nome").setAsString("sem id");   // NOT NULL id: refused, still inserting
        QVERIFY_THROWS_EXCEPTION(DatabaseError, q.post());
        // A refused post keeps the new row and its Insert state, so the user's input survives for
        // correction; cancel then drops the row and the count returns to 3.
        QCOMPARE(q.state(), DataSetState::Insert);
        q.cancel();
        QCOMPARE(q.recordCount(), 3);
    }

    void editStatesAndBlobModifiedFlag()
    {
        Query &q = *m_query;
        QCOMPARE(q.state(), DataSetState::Browse);
        // Row 3 is the only one with a value in obs, which gives oldValue something other than
        // null to return.
        q.last();
        q.edit();
        QCOMPARE(q.state(), DataSetState::Edit);
        QVERIFY(!q.fieldByName("obs").modified());
        q.fieldByName("obs").setAsString("y");
        QVERIFY(q.fieldByName("obs").modified());
        QCOMPARE(q.fieldByName("obs").oldValue(), QVariant(QString("x")));
        q.cancel();
        QCOMPARE(q.fieldByName("obs").asString(), QString("x"));
        QVERIFY(!q.fieldByName("obs").modified());
        q.insert();
        QCOMPARE(q.state(), DataSetState::Insert);
        // A new row has no stored version, so its old value is null.
        QVERIFY(q.fieldByName("id").oldValue().isNull());
        QCOMPARE(q.updateStatus(), UpdateStatus::Inserted);
        q.cancel();
        QCOMPARE(q.recordCount(), 3);
        // After the cancel the query is back in Browse state, where assigning a field is an error.
        QVERIFY_THROWS_EXCEPTION(Error, q.fieldByName("nome").setAsString("fora de edição"));
    }

    void eventsRunInOrder()
    {
        Query &q = *m_query;
        QStringList log;
        // Makes a handler that appends its event's name. The handlers share one list, which is
        // what lets the order across different events be compared.
        auto hook = [&log](const char *name) { return [&log, name](Query &) { log += name; }; };
        q.events().beforeOpen = hook("beforeOpen");
        q.events().afterOpen = hook("afterOpen");
        q.events().afterScroll = hook("afterScroll");
        q.events().afterInsert = hook("afterInsert");
        q.events().beforePost = hook("beforePost");
        q.events().afterPost = hook("afterPost");
        q.events().afterDelete = hook("afterDelete");
        // The fixture opened the query before the hooks were set, so it is closed and opened again
        // to record the open events.
        q.close();
        q.open();
        q.append();
        q.fieldByName("id").setAsFloat(8);
        q.post();
        q.deleteRecord();
        // Opening ends with a scroll, appending logs the insert before its scroll, posting moves
        // nothing, and a delete scrolls to the row that takes its place.
        QCOMPARE(log, QStringList({"beforeOpen", "afterOpen", "afterScroll", "afterInsert", "afterScroll",
                                   "beforePost", "afterPost", "afterDelete", "afterScroll"}));
    }

    void beforePostThrowAbandonsPost()
    {
        Query &q = *m_query;
        // An exception from the handler must leave post before anything is stored: the row stays
        // in Edit state and the cache stays empty.
        q.events().beforePost = [](Query &) { throw SilentAbort(); };
        q.edit();
        q.fieldByName("nome").setAsString("q");
        QVERIFY_THROWS_EXCEPTION(SilentAbort, q.post());
        QCOMPARE(q.state(), DataSetState::Edit);
        QVERIFY(!q.updatesPending());
    }

    void dataSourceRelaysChanges()
    {
        Query &q = *m_query;
        DataSource ds;
        ds.setDataSet(&q);
        // The spies are created after setDataSet, so signals from attaching are not in the counts.
        QSignalSpy state(&ds, &DataSource::stateChanged);
        QSignalSpy scrolled(&ds, &DataSource::scrolled);
        QSignalSpy record(&ds, &DataSource::recordChanged);
        QSignalSpy data(&ds, &DataSource::dataChanged);
        q.next();
        QCOMPARE(scrolled.count(), 1);
        QVERIFY(ds.edit());
        QCOMPARE(state.count(), 1);
        QCOMPARE(ds.state(), DataSetState::Edit);
        q.fieldByName("nome").setAsString("k");
        QCOMPARE(record.count(), 1);
        // The argument is the field's position in the select: id is 0, nome is 1.
        QCOMPARE(record.first().first().toInt(), 1);
        q.post();
        // Two moves with controls disabled emit nothing, so the count stays at 1; enabling them
        // sends a single signal for both and brings it to 2.
        q.disableControls();
        q.next();
        q.next();
        QCOMPARE(scrolled.count(), 1);
        q.enableControls();
        QCOMPARE(scrolled.count(), 2);
        q.close();
        QVERIFY(data.count() >= 2);
        QCOMPARE(ds.state(), DataSetState::Inactive);
    }

    void transactionStateComesFromServer()
    {
        QVERIFY(!m_db.inTransaction());
        TestDatabase::exec(m_host.get(), "BEGIN");     // the host opens it
        QVERIFY(m_db.inTransaction());
        // The Database issued no BEGIN itself, yet it must refuse a second one, so it has to go by
        // the connection's state and not by a flag of its own.
        QVERIFY_THROWS_EXCEPTION(Error, m_db.startTransaction());
        TestDatabase::exec(m_host.get(), "ROLLBACK");
        QVERIFY(!m_db.inTransaction());
        {
            Transaction t(m_db);
            QVERIFY(m_db.inTransaction());
        }
        QVERIFY(!m_db.inTransaction());               // left without commit: rolled back
    }

    void repeatedStatementsArePreparedOnce()
    {
        // Statements prepared by earlier tests may still be counted on the shared Database, so
        // only the difference matters.
        const int before = m_db.preparedStatementCount();
        for (int i = 0; i < 4; ++i) {
            // A new Query each time: the reuse must come from the Database, keyed on text that
            // stays equal while the parameter runs from 0 to 3.
            Query q;
            q.setDatabase(&m_db);
            q.sql().add("select nome from item where id = :id /* reuse */");
            q.paramByName("id").setAsFloat(i);
            q.open();
        }
        QCOMPARE(m_db.preparedStatementCount(), before + 1);
        // pg_prepared_statements lists only the current session's statements, so this must run on
        // the same connection. The SQL comment in the text singles out the statement.
        auto r = TestDatabase::exec(m_host.get(),
            "select count(*) from pg_prepared_statements where statement like '%/* reuse */%'");
        QCOMPARE(QByteArray(PQgetvalue(r.get(), 0, 0)), QByteArray("1"));
    }

    void statementOutdatedInTransactionIsPreparedAgain()
    {
        const auto openAll = [this] {
            Query q;
            q.setDatabase(&m_db);
            q.sql().add("select * from item /* outdated */");
            q.open();
            return q.fieldCount();
        };
        // One run is not enough: a statement is prepared when its text comes round again.
        openAll();
        openAll();                                   // prepared now
        TestDatabase::exec(m_host.get(), "ALTER TABLE item ADD COLUMN extra int");
        Transaction t(m_db);
        // The plan no longer fits; the statement fails once, then runs prepared anew.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, openAll());
        // The four columns of the table plus extra make 5, so the new shape was read, and the
        // earlier failure did not spoil the transaction.
        QCOMPARE(openAll(), 5);
        QVERIFY(m_db.inTransaction());
    }

    void droppingTheHostHandleReleasesStatements()
    {
        // A connection of its own keeps the statements of m_db out of the count, so exactly 0 can
        // be expected.
        auto other = m_test->connect();
        {
            // The inner scope ends the Database without a dropHandle call; its destructor must
            // release the statement but leave the borrowed connection open.
            Database db;
            db.adoptHandle(other.get());
            for (int i = 0; i < 2; ++i) {
                Query q;
                q.setDatabase(&db);
                q.sql().add("select 1 x");
                q.open();
            }
            QCOMPARE(db.preparedStatementCount(), 1);
        }
        auto r = TestDatabase::exec(other.get(), "select count(*) from pg_prepared_statements");
        QCOMPARE(QByteArray(PQgetvalue(r.get(), 0, 0)), QByteArray("0"));
        QCOMPARE(PQstatus(other.get()), CONNECTION_OK);   // the host's session stays open
    }

private:
    std::unique_ptr<TestDatabase> m_test;
    // Declared before m_db and so destroyed after it, which keeps the borrowed handle valid for
    // the Database's whole life.
    testsupport::PgConnPtr m_host;
    Database m_db;
    std::unique_ptr<Query> m_query;
    std::unique_ptr<UpdateSql> m_update;
};

QTEST_MAIN(tst_Updates)
#include "tst_updates.moc"
