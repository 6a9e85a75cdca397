/*
 * Runs queries against a real PostgreSQL server and checks how statements are parsed, parameters
 * sent, fields read, rows navigated and errors reported. One table of three rows is created at the
 * start, and its raw connection is adopted by a Database that the tests reach directly or by
 * alias. Since rows and session are shared and not rebuilt between tests, a test has to leave both
 * usable: the one UPDATE writes each name back to itself, the date style test returns to an ISO
 * style, and a transaction opened by a test is rolled back in it.
 */
#include "platform/core/Errors.h"
#include "platform/db/ControlsDisabled.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/SqlParameters.h"
#include "tests/support/Raised.h"
#include "tests/support/TestDatabase.h"

#include <QSignalSpy>
#include <QTest>

using namespace platform;

// Statements, parameters, fields and navigation of a query on a real server.
class tst_Query : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_test = std::make_unique<testsupport::TestDatabase>("dbquery");
        m_host = m_test->connect();
        // Row 1 fills every column, row 2 is mostly NULL, and row 3 has an empty obs, which the
        // server keeps distinct from NULL. Expected counts and values below depend on these rows.
        testsupport::TestDatabase::exec(m_host.get(),
            "CREATE TABLE t (id numeric PRIMARY KEY, nome varchar(30), obs text, dia date,"
            " momento timestamp(0), valor numeric(12,2), foto bytea);"
            "INSERT INTO t VALUES (1, 'um', 'memo', '2026-03-05', '2026-03-05 14:30:00', 10.5, '\\x0102'),"
            " (2, 'dois', NULL, NULL, NULL, -3, NULL), (3, 'três', '', '2026-12-31', NULL, 0.1, NULL)");
        // The mixed case is deliberate: later lookups spell the alias "data_base" and "DATA_BASE"
        // and must still find this connection.
        m_db.setAlias("Data_Base");
        m_db.adoptHandle(m_host.get());
    }
    void cleanupTestCase()
    {
        m_db.dropHandle();
    }

    void parameterParsing_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("names");
        // Names match regardless of case and keep their first spelling: :a becomes $1, :b becomes
        // $2, and :A goes back to $1, leaving two names for three markers.
        QTest::newRow("repeated name, one number") << "select :a, :b, :A" << "select $1, $2, $1" << QStringList{"a", "b"};
        QTest::newRow("string literal") << "select ':x', :y" << "select ':x', $1" << QStringList{"y"};
        QTest::newRow("doubled quote") << "select 'it''s :x', :y" << "select 'it''s :x', $1" << QStringList{"y"};
        // The server reads E'\' :x' here. In an escape string a backslash keeps the quote from
        // closing the literal, so :x is still text and :y is the first parameter.
        QTest::newRow("escape string") << "select E'\\' :x', :y" << "select E'\\' :x', $1" << QStringList{"y"};
        // A double colon is a cast, so neither ::numeric nor ::text gives a name, while :v just
        // before one still does.
        QTest::newRow("cast") << "select :v::numeric, x::text" << "select $1::numeric, x::text" << QStringList{"v"};
        // The comment ends at the newline, so :x is skipped and :y on the next line counts.
        QTest::newRow("line comment") << "select 1 -- :x\n, :y" << "select 1 -- :x\n, $1" << QStringList{"y"};
        // PostgreSQL nests block comments: the first closing mark ends only the inner one, and the
        // outer one runs on to the second.
        QTest::newRow("block comment") << "select /* :x /* :z */ */ :y" << "select /* :x /* :z */ */ $1" << QStringList{"y"};
        QTest::newRow("quoted identifier") << "select 1 \"a:b\", :y" << "select 1 \"a:b\", $1" << QStringList{"y"};
        // Text between two equal dollar tags is a literal, so the body of a DO block passes
        // through unchanged and no names are collected.
        QTest::newRow("dollar quote") << "do $f$ select :x $f$" << "do $f$ select :x $f$" << QStringList{};
        // In := the colon is followed by no name, so it stays as it is and only :y is replaced.
        QTest::newRow("assignment") << "x := :y" << "x := $1" << QStringList{"y"};
    }
    void parameterParsing()
    {
        QFETCH(QString, statement);
        QFETCH(QString, sql);
        QFETCH(QStringList, names);
        const ParsedStatement p = parseParameters(statement);
        // The rewritten statement is held as UTF-8 bytes, so it is decoded before the comparison.
        QCOMPARE(QString::fromUtf8(p.sql), sql);
        QCOMPARE(p.names, names);
    }

    void repeatedParameterTakesOneValue()
    {
        Query q;
        // The connection is found by its alias here, not handed over with setDatabase().
        q.setDatabaseName("data_base");
        // With :id set to 1 the condition reads id = 1 or id = 2, so two rows come back only if
        // the one value reached both places.
        q.sql().add("select id from t where id = :id or id = :ID + 1 order by id");
        QCOMPARE(q.paramCount(), 1);
        q.paramByName("Id").setAsFloat(1);
        q.open();
        QCOMPARE(q.recordCount(), 2);
        QCOMPARE(q.field(0).asFloat(), 1.0);
        q.next();
        QCOMPARE(q.field(0).asFloat(), 2.0);
    }

    void unsetAndEmptyParametersAreNull_data()
    {
        QTest::addColumn<bool>("setEmpty");
        QTest::newRow("unset") << false;
        QTest::newRow("empty text") << true;
    }
    void unsetAndEmptyParametersAreNull()
    {
        QFETCH(bool, setEmpty);
        Query q;
        q.setDatabase(&m_db);
        // IS NOT DISTINCT FROM matches NULL with NULL, where a plain = would match nothing. The
        // cast tells the server the type of a parameter that has no value to show it.
        q.sql().setText("select count(*) n from t where obs is not distinct from :o::text");
        if (setEmpty)
            q.paramByName("o").setAsString("");
        q.open();
        QCOMPARE(q.fieldByName("n").asInteger(), 1);
    }

    void typedParametersReachServer()
    {
        Query q;
        q.setDatabase(&m_db);
        // Only row 1 satisfies all four conditions, so one wrongly converted value is enough to
        // leave the result empty.
        q.sql().add("select id from t where dia = :d and momento = :m and valor = :v and nome = :n");
        q.paramByName("d").setAsDate(QDate(2026, 3, 5));
        q.paramByName("m").setAsDateTime(QDateTime(QDate(2026, 3, 5), QTime(14, 30)));
        q.paramByName("v").setAsFloat(10.5);
        q.paramByName("n").setAsString("um");
        q.open();
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.fieldByName("ID").asInteger(), 1);
    }

    // A parameter and a field holding the same value read as the same text.
    void parameterAndFieldReadAsOneText_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("text");
        QTest::newRow("true") << QVariant(true) << "boolean" << "True";
        QTest::newRow("false") << QVariant(false) << "boolean" << "False";
        // Text uses a decimal comma and no thousands separator, so 1234.5 reads "1234,5" from the
        // parameter and from the field.
        QTest::newRow("number") << QVariant(1234.5) << "numeric" << "1234,5";
        QTest::newRow("date") << QVariant(QDate(2026, 3, 5)) << "date" << "05/03/2026";
        // An invalid QVariant stands for NULL, which reads as empty text on both sides.
        QTest::newRow("null") << QVariant() << "text" << "";
    }
    void parameterAndFieldReadAsOneText()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, type);
        QFETCH(QString, text);
        Query q;
        q.setDatabase(&m_db);
        // The type is written into the statement as a cast, for example :v::boolean, so the field
        // comes back with the type the row names.
        q.sql().add(QStringLiteral("select :v::%1 v").arg(type));
        q.paramByName("v").setValue(value);
        q.open();
        QCOMPARE(q.paramByName("v").asString(), text);
        QCOMPARE(q.fieldByName("v").asString(), text);
    }

    // A batch left by a throw gives the controls their notices back.
    void controlsHearAgainAfterBatchThrows()
    {
        Query q;
        q.setDatabase(&m_db);
        q.sql().add("select id from t order by id");
        q.open();
        // The cursor moves to the last row before the refusing handler is set and before the spy
        // exists, so this move is neither refused nor counted.
        q.last();
        q.events().beforeScroll = [](Query &) { throw Error("refused"); };
        QSignalSpy scrolled(&q, &Query::scrolled);
        QVERIFY(testsupport::raised<Error>([&] {
            // The exception from first() destroys batch while unwinding, and that is what enables
            // the controls again before raised() returns.
            const ControlsDisabled batch(q);
            q.first();
        }));
        QVERIFY(!q.controlsDisabled());
        QCOMPARE(scrolled.count(), 1); // the batch's closing notice
        // Without removing the handler the next first() would be refused too. With it gone, one
        // more notice brings the count from 1 to 2.
        q.events().beforeScroll = {};
        q.first();
        QCOMPARE(scrolled.count(), 2);
    }

    void parameterValuesSurviveStatementChange()
    {
        Query q;
        q.setDatabase(&m_db);
        q.sql().add("select id from t where id >= :desde");
        q.sql().add("/* Clausula ORDER BY */");
        q.sql().add("order by id");
        q.paramByName("desde").setAsFloat(2);
        q.open();
        QCOMPARE(q.fieldByName("id").asInteger(), 2);
        // Lines count from zero, so this replaces the third one, the ORDER BY. Changing the text
        // closes the query but keeps the value 2 of "desde": the same two rows return, now
        // starting with 3.
        q.sql().setLine(2, "order by id desc");
        QVERIFY(!q.isActive());
        q.open();
        QCOMPARE(q.fieldByName("id").asInteger(), 3);
        QCOMPARE(q.recordCount(), 2);
    }

    void fieldsByNameIgnoreCase()
    {
        Query q;
        q.setDatabase(&m_db);
        // The server folds unquoted names to lower case and keeps quoted ones, so the fields
        // arrive as id, nome and Data. Lookup ignores case, but fieldName() gives the server's
        // spelling, not the one asked for.
        q.sql().add("SELECT ID, NOME, 1 AS \"Data\" FROM t WHERE id = 1");
        q.open();
        QCOMPARE(q.fieldByName("Nome").asString(), QString("um"));
        QCOMPARE(q.fieldByName("nome").fieldName(), QString("nome"));
        QCOMPARE(q.fieldByName("DATA").fieldName(), QString("Data"));
        // A missing field raises an error that carries the requested name, so the message shows
        // which column was absent.
        const auto e = testsupport::raised<Error>([&] { q.fieldByName("CODIGO_EMPRESA"); });
        QVERIFY2(e, "missing field accepted");
        QVERIFY2(e->message().contains("CODIGO_EMPRESA"), qPrintable(e->message()));
    }

    void fieldTypesAndValues()
    {
        Query q;
        q.setDatabase(&m_db);
        q.sql().add("select id, nome, obs, dia, momento, valor, foto, 'x'::text calc from t order by id");
        q.open();
        QCOMPARE(q.fieldByName("id").dataType(), DataType::Float);
        QCOMPARE(q.fieldByName("nome").dataType(), DataType::String);
        // The size comes from the declared varchar(30), not from the length of the value.
        QCOMPARE(q.fieldByName("nome").size(), 30);
        QCOMPARE(q.fieldByName("obs").dataType(), DataType::Memo);
        QCOMPARE(q.fieldByName("dia").dataType(), DataType::Date);
        QCOMPARE(q.fieldByName("momento").dataType(), DataType::DateTime);
        QCOMPARE(q.fieldByName("foto").dataType(), DataType::Blob);
        // Both obs and calc are text on the server, but the table column reads as Memo and the
        // computed expression as String.
        QCOMPARE(q.fieldByName("calc").dataType(), DataType::String);

        QCOMPARE(q.fieldByName("valor").value(), QVariant(10.5));
        // The column has two decimals, so the server sends 10.50; the trailing zero does not
        // appear in the text.
        QCOMPARE(q.fieldByName("valor").asString(), QString("10,5"));
        QCOMPARE(q.fieldByName("dia").asString(), QString("05/03/2026"));
        QCOMPARE(q.fieldByName("momento").asDateTime(), QDateTime(QDate(2026, 3, 5), QTime(14, 30)));
        QCOMPARE(q.fieldByName("momento").asString(), QString("05/03/2026 14:30:00"));
        QCOMPARE(q.fieldByName("foto").asBytes(), QByteArray("\x01\x02", 2));
        q.next();
        QVERIFY(q.fieldByName("obs").isNull());
        QCOMPARE(q.fieldByName("valor").asFloat(), -3.0);
        // A NULL date gives an invalid QDateTime, not some default day.
        QVERIFY(!q.fieldByName("dia").asDateTime().isValid());
        q.next();
        QCOMPARE(q.fieldByName("nome").asString(), QString("três"));
        QCOMPARE(q.fieldByName("valor").asFloat(), 0.1);
    }

    void navigationAndEndOfData()
    {
        Query q;
        q.setDatabase(&m_db);
        q.sql().add("select id from t order by id");
        q.open();
        QVERIFY(q.isActive());
        QVERIFY(!q.eof());
        // Arriving at row 3 with next() does not yet set eof(); only the next() after it does.
        // That is why the loop still collects "3".
        QStringList seen;
        for (; !q.eof(); q.next())
            seen += q.field(0).asString();
        QCOMPARE(seen, QStringList({"1", "2", "3"}));
        q.first();
        QCOMPARE(q.field(0).asInteger(), 1);
        QVERIFY(q.bof());
        q.last();
        // After last(), eof() is already true although row 3 is current and readable. prior()
        // clears it again.
        QVERIFY(q.eof());
        QCOMPARE(q.field(0).asInteger(), 3);
        q.prior();
        QCOMPARE(q.field(0).asInteger(), 2);
        QVERIFY(!q.eof());
    }

    void emptyQueryReadsAsEmptyTextAndZero()
    {
        Query q;
        q.setDatabase(&m_db);
        // The condition returns the columns without rows, so fieldByName() still finds both fields
        // and reads them as NULL.
        q.sql().add("select id, nome from t where false");
        q.open();
        QVERIFY(q.isEmpty());
        QVERIFY(q.eof());
        QCOMPARE(q.fieldByName("nome").asString(), QString());
        QCOMPARE(q.fieldByName("id").asFloat(), 0.0);
        QCOMPARE(q.fieldByName("id").asInteger(), 0);
        QVERIFY(q.fieldByName("id").isNull());
    }

    void serverErrorCarriesTextAndState()
    {
        Query q;
        q.setDatabase(&m_db);
        q.sql().add("select * from tabela_que_nao_existe");
        const auto e = testsupport::raised<DatabaseError>([&] { q.open(); });
        QVERIFY2(e, "no error");
        // 42P01 is PostgreSQL's code for an undefined table.
        QCOMPARE(e->sqlState(), QString("42P01"));
        QVERIFY(e->message().contains("tabela_que_nao_existe"));
        QVERIFY(!q.isActive());
        QCOMPARE(PQtransactionStatus(m_host.get()), PQTRANS_IDLE);
    }

    // Rows stream in as the server sends them: a failure after the first rows still
    // refuses the open, keeps none of them, and leaves the session (and an open
    // transaction) ready for the next statement, for a prepared statement too.
    void failureAfterRowsArrivedLeavesNothingOpen_data()
    {
        QTest::addColumn<bool>("inTransaction");
        QTest::newRow("idle session") << false;
        QTest::newRow("open transaction") << true;
    }
    void failureAfterRowsArrivedLeavesNothingOpen()
    {
        QFETCH(bool, inTransaction);
        if (inTransaction)
            m_db.startTransaction();
        Query q;
        q.setDatabase(&m_db);
        // With :fim at 15000 the divisor reaches zero at g = 15000, after 14999 good rows, and the
        // server raises 22012, division by zero. With 0 the divisor runs from 1 to 20000 and the
        // same statement completes.
        q.sql().add("select g, 1 / (g - :fim) as v from generate_series(1, 20000) g");
        q.paramByName("fim").setAsFloat(15000);
        for (int run = 0; run < 2; ++run) {   // the second run is prepared
            const auto e = testsupport::raised<DatabaseError>([&] { q.open(); });
            QVERIFY2(e, "no error");
            QCOMPARE(e->sqlState(), QString("22012"));
            QVERIFY(!q.isActive());
            QCOMPARE(q.rowMemoryUsed(), size_t(0));
        }
        // An error normally leaves a PostgreSQL transaction aborted, reported as PQTRANS_INERROR.
        // Finding PQTRANS_INTRANS means the transaction was made usable again, which the
        // successful open below relies on.
        QCOMPARE(PQtransactionStatus(m_host.get()), inTransaction ? PQTRANS_INTRANS : PQTRANS_IDLE);
        q.paramByName("fim").setAsFloat(0);
        q.open();
        QCOMPARE(q.recordCount(), 20000);
        q.last();
        QCOMPARE(q.fieldByName("g").asInteger(), 20000);
        if (inTransaction)
            m_db.rollback();
    }

    void execSqlReportsRowsAffected()
    {
        Query q;
        q.setDatabase(&m_db);
        // The server counts rows matched, not values changed, so ids 1 and 2 give two affected
        // rows while the shared data stays the same.
        q.sql().add("update t set nome = nome where id <= :ate");
        q.paramByName("ate").setAsFloat(2);
        q.execSql();
        QCOMPARE(q.rowsAffected(), 2);
    }

    void datesInAnotherStyleAreRefused()
    {
        // In this style the server writes dates such as 05/03/2026 instead of 2026-03-05. Opening
        // the query must fail rather than misread them, and the same query opens once an ISO style
        // is set.
        testsupport::TestDatabase::exec(m_host.get(), "SET DateStyle = 'SQL, DMY'");
        Query q;
        q.setDatabase(&m_db);
        q.sql().add("select dia from t");
        QVERIFY_THROWS_EXCEPTION(Error, q.open());
        testsupport::TestDatabase::exec(m_host.get(), "SET DateStyle = 'ISO, DMY'");
        q.open();
        QCOMPARE(q.recordCount(), 3);
    }

    void aliasRegistryIgnoresCase()
    {
        QCOMPARE(Database::find("DATA_BASE"), &m_db);
        // find() answers an unknown alias with null, while byAlias() throws, so only callers of
        // find() need to test the result.
        QCOMPARE(Database::find("nothing"), nullptr);
        QVERIFY_THROWS_EXCEPTION(Error, Database::byAlias("nothing"));
        {
            // The newest live connection with the alias wins; a freed one is forgotten.
            Database older, newer;
            // Three live connections now share the alias when case is ignored. After the block
            // frees these two, the lookup falls back to m_db.
            older.setAlias("data_base");
            newer.setAlias("Data_base");
            QCOMPARE(Database::find("DATA_BASE"), &newer);
        }
        QCOMPARE(Database::find("DATA_BASE"), &m_db);
    }

private:
    std::unique_ptr<testsupport::TestDatabase> m_test;
    testsupport::PgConnPtr m_host;
    // Works on the connection held by m_host, so cleanupTestCase() detaches it while that
    // connection still exists.
    Database m_db;
};

QTEST_MAIN(tst_Query)
#include "tst_query.moc"
