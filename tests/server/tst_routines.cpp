// Contracts of the session-level server routines: current company, session
// hand-over table, user restrictions and company permissions, date settings,
// accounting inconsistencies, and what the role kolta_user may do.

#include "tests/server/ServerTestSession.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include <memory>

using servertest::rowCount;
using servertest::scalar;
using testsupport::PgConnPtr;
using testsupport::TestDatabase;

// The tests share one database made in initTestCase, but open connections of their own, because
// the contracts hold per session. Statements outside a BEGIN commit at once, so what one test
// writes stays for the later ones unless it is deleted; cleanup does that only for the login
// user's restriction row.
class RoutinesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void currentCompanyBelongsToItsSession();
    void currentCompanyAcceptsDoubleParameter();
    void sessionRowsStayWithTheirSession();
    void sessionHandOverWorksUnderModuleRole();
    void rowsOfEndedSessionAreNeverSeenAndSwept();
    void restrictionsFollowLoginUser_data();
    void restrictionsFollowLoginUser();
    void companyListHoldsPermittedCompaniesOnly();
    void nlsParametersReadDayFirst();
    void inconsistenciesSurviveFailedPostingAndStayInSession();
    void moduleRoleReadsSourcesButCannotChangeThem();

private:
    // Each call opens a new connection owned by the caller, so two calls give two server sessions
    // and resetting the pointer ends one.
    PgConnPtr session() const { return m_db->connect(); }

    std::unique_ptr<TestDatabase> m_db;
    // The connection for set-up and for looking at other sessions' rows. It stays on the login
    // user and never issues SET ROLE.
    PgConnPtr m_admin;
};

void RoutinesTest::initTestCase()
{
    m_db = std::make_unique<TestDatabase>(QStringLiteral("routines"));
    m_admin = m_db->connect();
}

void RoutinesTest::cleanupTestCase()
{
    // The connection goes before the database object, since PostgreSQL refuses a plain DROP
    // DATABASE while a session is connected to it.
    m_admin.reset();
    m_db.reset();
}

void RoutinesTest::cleanup()
{
    // Runs after every test function and every data row, so the restriction row inserted for one
    // data row cannot meet the insert of the next. The row of 'outro_usuario' stays, which is why
    // its insert has ON CONFLICT DO NOTHING.
    TestDatabase::exec(m_admin.get(), "DELETE FROM kolta.usuario_restricao WHERE usuario = session_user");
}

void RoutinesTest::currentCompanyBelongsToItsSession()
{
    PgConnPtr a = session(), b = session();
    // Before any set_empresa the company is null, not 0 or a default.
    QVERIFY(scalar(a.get(), "SELECT pkg_kolta.get_empresa() empresa").isNull());

    TestDatabase::exec(a.get(), "CALL pkg_kolta.set_empresa(1)");
    // Both sessions set their value before either is read. A store shared by the sessions would
    // then give 2 for a as well, and the next comparison would fail.
    TestDatabase::exec(b.get(), "CALL pkg_kolta.set_empresa(2)");
    QCOMPARE(scalar(a.get(), "SELECT pkg_kolta.get_empresa() empresa"), QStringLiteral("1"));
    QCOMPARE(scalar(b.get(), "SELECT pkg_kolta.get_empresa() empresa"), QStringLiteral("2"));

    // A session opened after the other two have chosen starts without a company, so nothing is
    // inherited from them.
    PgConnPtr c = session();
    QVERIFY(scalar(c.get(), "SELECT pkg_kolta.get_empresa() empresa").isNull());

    // Statements filter on it.
    QCOMPARE(scalar(b.get(), "SELECT codigo_empresa FROM kolta_fis.empresa"
                             " WHERE codigo_empresa = pkg_kolta.get_empresa()"),
             QStringLiteral("2"));
}

void RoutinesTest::currentCompanyAcceptsDoubleParameter()
{
    PgConnPtr a = session();
    // The type OID of double precision in pg_type. Naming it makes the server look for a procedure
    // that takes a double; with OID 0 the type would be inferred, and the test would pass without
    // covering that call.
    const Oid float8Oid = 701;
    const char *values[] = {"2"};
    testsupport::PgResultPtr r(
        PQexecParams(a.get(), "CALL pkg_kolta.set_empresa($1)", 1, &float8Oid, values, nullptr, nullptr, 0));
    QVERIFY2(PQresultStatus(r.get()) == PGRES_COMMAND_OK, PQerrorMessage(a.get()));
    // The double 2 must come back as "2", without decimals, since callers compare the text.
    QCOMPARE(scalar(a.get(), "SELECT pkg_kolta.get_empresa() empresa"), QStringLiteral("2"));
}

void RoutinesTest::sessionRowsStayWithTheirSession()
{
    PgConnPtr host = session(), other = session();
    TestDatabase::exec(host.get(), "INSERT INTO kolta.kolta_session (name, n_value, c_value)"
                                   " VALUES ('*BDE*USER NAME', 2, 'joao'), ('*BDE*LANGUAGE', 1, '3')");
    // The same name is used in both sessions on purpose: the insert would fail if names had to be
    // unique across sessions.
    TestDatabase::exec(other.get(), "INSERT INTO kolta.kolta_session (name, n_value, c_value)"
                                    " VALUES ('*BDE*USER NAME', 1, 'maria')");

    // The other session, a superuser, sees and deletes only its own row.
    QCOMPARE(rowCount(other.get(), "SELECT name, n_value, c_value FROM kolta.kolta_session"
                                   " WHERE name LIKE '*BDE*%'"), 1);
    // Three rows match the pattern over both sessions, two of host and one of other. A delete
    // count of 1 shows that the statement reached only the caller's row.
    testsupport::PgResultPtr del =
        TestDatabase::exec(other.get(), "DELETE FROM kolta.kolta_session WHERE name LIKE '*BDE*%'");
    QCOMPARE(QByteArray(PQcmdTuples(del.get())), QByteArray("1"));

    testsupport::PgResultPtr rows = TestDatabase::exec(
        host.get(), "select * from kolta.kolta_session where name like '*BDE*%' order by n_value");
    // Sorted by n_value, LANGUAGE (1) precedes USER NAME (2) although it was inserted second.
    // Columns are looked up by name because the statement selects * and fixes no order.
    QCOMPARE(PQntuples(rows.get()), 2);
    QCOMPARE(QByteArray(PQgetvalue(rows.get(), 0, PQfnumber(rows.get(), "name"))), QByteArray("*BDE*LANGUAGE"));
    QCOMPARE(QByteArray(PQgetvalue(rows.get(), 1, PQfnumber(rows.get(), "c_value"))), QByteArray("joao"));
}

void RoutinesTest::sessionHandOverWorksUnderModuleRole()
{
    PgConnPtr s = session();
    // The rows are written as the login user and read after SET ROLE in the same session, so they
    // must belong to the session and not to the role that wrote them.
    TestDatabase::exec(s.get(), "INSERT INTO kolta.kolta_session (name, n_value, c_value)"
                                " VALUES ('*BDE*LANGUAGE', 1, '2'), ('OUTRO', 0, 'x')");
    TestDatabase::exec(s.get(), "SET ROLE kolta_user");
    // One of the two rows matches: 'OUTRO' lacks the *BDE* marker and has to outlive the delete
    // below.
    QCOMPARE(rowCount(s.get(), "SELECT name, n_value, c_value FROM kolta.kolta_session"
                               " WHERE name LIKE '*BDE*%' ORDER BY n_value"), 1);
    TestDatabase::exec(s.get(), "DELETE FROM kolta.kolta_session WHERE name LIKE '*BDE*%'");
    TestDatabase::exec(s.get(), "INSERT INTO kolta.kolta_session (name, n_value, c_value) VALUES ('X', 1, 'y')");
    // The two rows left are 'OUTRO', written before the role change, and 'X', written after it.
    QCOMPARE(rowCount(s.get(), "SELECT name FROM kolta.kolta_session"), 2);
    // The rows of all sessions are out of the role's reach.
    QCOMPARE(servertest::failureOf(s.get(), "SELECT * FROM kolta.kolta_session_linha").sqlState,
             QByteArray("42501"));
}

void RoutinesTest::rowsOfEndedSessionAreNeverSeenAndSwept()
{
    PgConnPtr ended = session();
    TestDatabase::exec(ended.get(), "INSERT INTO kolta.kolta_session (name, n_value, c_value)"
                                    " VALUES ('*BDE*USER NAME', 1, 'joao')");
    // The key and the process id must be read while the session lives. The key finds its rows in
    // the underlying table later, the process id tells when the server process is gone.
    const QString key = scalar(ended.get(), "SELECT kolta.chave_sessao()");
    const QString pid = scalar(ended.get(), "SELECT pg_backend_pid()");
    ended.reset();

    QElapsedTimer waited;
    waited.start();
    // Closing the client side does not end the server process at once. The loop asks every 50 ms
    // until the process has left pg_stat_activity and fails after 10 s; without it the checks
    // below could run while the old session still counts as alive.
    while (scalar(m_admin.get(), "SELECT count(*) FROM pg_stat_activity WHERE pid = " + pid.toUtf8())
           != QStringLiteral("0")) {
        QVERIFY(waited.elapsed() < 10000);
        QThread::msleep(50);
    }

    PgConnPtr next = session();
    // Read before this session writes anything, so the old rows must be hidden even if they are
    // still stored.
    QCOMPARE(rowCount(next.get(), "SELECT * FROM kolta.kolta_session WHERE name LIKE '*BDE*%'"), 0);
    // The leftovers are counted after another session has inserted, and in the table that holds
    // the rows of all sessions, where the old key would still be found if nothing had removed
    // them.
    TestDatabase::exec(next.get(), "INSERT INTO kolta.kolta_session (name, n_value, c_value) VALUES ('A', 1, 'b')");
    QCOMPARE(scalar(m_admin.get(), "SELECT count(*) FROM kolta.kolta_session_linha WHERE chave_sessao = '"
                                       + key.toUtf8() + "'"),
             QStringLiteral("0"));
}

void RoutinesTest::restrictionsFollowLoginUser_data()
{
    QTest::addColumn<QByteArray>("restriction"); // values for the login user, empty: no row
    QTest::addColumn<QString>("expected");       // NO_INSERT NO_UPDATE NO_DELETE

    // A missing row and a row of zeros must give the same answer; the other rows set each flag
    // alone and then all three.
    QTest::newRow("no row: unrestricted") << QByteArray() << QStringLiteral("0 0 0");
    QTest::newRow("row without restriction") << QByteArray("0, 0, 0") << QStringLiteral("0 0 0");
    QTest::newRow("no insert") << QByteArray("1, 0, 0") << QStringLiteral("1 0 0");
    QTest::newRow("no update") << QByteArray("0, 1, 0") << QStringLiteral("0 1 0");
    QTest::newRow("no delete") << QByteArray("0, 0, 1") << QStringLiteral("0 0 1");
    QTest::newRow("read only") << QByteArray("1, 1, 1") << QStringLiteral("1 1 1");
}

void RoutinesTest::restrictionsFollowLoginUser()
{
    QFETCH(QByteArray, restriction);
    QFETCH(QString, expected);
    // An empty value inserts nothing, which leaves the login user without a row.
    if (!restriction.isEmpty())
        TestDatabase::exec(m_admin.get(), "INSERT INTO kolta.usuario_restricao"
                                          " (usuario, no_insert, no_update, no_delete) VALUES (session_user, "
                                              + restriction + ")");
    // Another user's restrictions never count.
    TestDatabase::exec(m_admin.get(), "INSERT INTO kolta.usuario_restricao (usuario, no_insert, no_update, no_delete)"
                                      " VALUES ('outro_usuario', 1, 1, 1) ON CONFLICT DO NOTHING");

    PgConnPtr s = session();
    TestDatabase::exec(s.get(), "SET ROLE kolta_user"); // the module's role; the login user decides
    // COALESCE turns a null from a getter into 0, so a user without a row compares as "0 0 0".
    // With "1, 0, 0" inserted, the three columns give "1 0 0".
    testsupport::PgResultPtr r = TestDatabase::exec(s.get(),
        "SELECT COALESCE(pkg_kolta.get_no_insert(), 0) no_insert, COALESCE(pkg_kolta.get_no_update(), 0) no_update,"
        " COALESCE(pkg_kolta.get_no_delete(), 0) no_delete");
    const QString got = QStringLiteral("%1 %2 %3")
                            .arg(QString::fromLatin1(PQgetvalue(r.get(), 0, 0)),
                                 QString::fromLatin1(PQgetvalue(r.get(), 0, 1)),
                                 QString::fromLatin1(PQgetvalue(r.get(), 0, 2)));
    QCOMPARE(got, expected);
}

void RoutinesTest::companyListHoldsPermittedCompaniesOnly()
{
    // Clears whatever permissions the login user already has, so the list depends on the one row
    // inserted next. Company 1 is given to another user and must not show up.
    TestDatabase::exec(m_admin.get(), "DELETE FROM kolta.usuario_empresa WHERE usuario = session_user");
    TestDatabase::exec(m_admin.get(), "INSERT INTO kolta.usuario_empresa (usuario, codigo_empresa)"
                                      " VALUES (session_user, 2), ('outro_usuario', 1)");
    PgConnPtr s = session();
    TestDatabase::exec(s.get(), "SET ROLE kolta_user");
    testsupport::PgResultPtr r = TestDatabase::exec(s.get(),
        "select * from(\n"
        "select codigo_empresa,\n"
        "       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social,\n"
        "       uf\n"
        "from kolta_fis.empresa\n"
        "where kolta.permissao_empresa(empresa.codigo_empresa) = 1\n"
        ") empresas order by razao_social");
    QCOMPARE(PQntuples(r.get()), 1);
    QCOMPARE(QByteArray(PQgetvalue(r.get(), 0, 0)), QByteArray("2"));
    // The function answers 0 and not null, both for an existing company without permission and for
    // the code 99.
    QCOMPARE(scalar(s.get(), "SELECT kolta.permissao_empresa(1)"), QStringLiteral("0"));
    QCOMPARE(scalar(s.get(), "SELECT kolta.permissao_empresa(99)"), QStringLiteral("0"));

    TestDatabase::exec(m_admin.get(), "INSERT INTO kolta.usuario_empresa (usuario, codigo_empresa)"
                                      " VALUES (session_user, 1)");
    // The session was opened before this permission was inserted, yet sees it: the permission is
    // looked up at the call, not fixed at login.
    QCOMPARE(scalar(s.get(), "SELECT kolta.permissao_empresa(1)"), QStringLiteral("1"));
}

void RoutinesTest::nlsParametersReadDayFirst()
{
    PgConnPtr s = session();
    // Starts from month first, so the test does not lean on the server's default. If the procedure
    // changed nothing, '05/03/2026' would be read as 3 May and give 2026-05-03.
    TestDatabase::exec(s.get(), "SET datestyle = 'ISO, MDY'");
    TestDatabase::exec(s.get(), "SET ROLE kolta_user");
    TestDatabase::exec(s.get(), "CALL kolta.set_nls_parameters()");
    QCOMPARE(scalar(s.get(), "SELECT CAST('05/03/2026' AS date)"), QStringLiteral("2026-03-05"));
}

void RoutinesTest::inconsistenciesSurviveFailedPostingAndStayInSession()
{
    PgConnPtr posting = session(), other = session();
    // Dated before both rows of the posting session, so it would come first in the listing below
    // if it leaked into it.
    TestDatabase::exec(other.get(), "INSERT INTO kolta_fis.inconsistencia_contabilizacao"
                                    " (codigo_empresa, data, chave, especie, documento, descricao_erro)"
                                    " VALUES (2, DATE '2026-03-01', 7, 'NFE', '99', 'de outra sessão')");

    // A posting records what it found, commits, then fails.
    TestDatabase::exec(posting.get(),
        "CALL pkg_inconsistencia_contabil.registra_inconsistencia(1, DATE '2026-03-05', 10, 'NFE', '1234',"
        " 'Conta contábil não informada')");
    // Registered second but dated a day earlier, so the listing has to sort it first. The
    // description is 38 characters repeated ten times, 380 in all, which gives substr something to
    // cut.
    TestDatabase::exec(posting.get(),
        "CALL pkg_inconsistencia_contabil.registra_inconsistencia(1, DATE '2026-03-04', 11, 'ACERTO', '55',"
        " repeat('Histórico sem conta de contrapartida. ', 10))");
    QVERIFY(!servertest::failureOf(posting.get(), "DO $$ BEGIN RAISE EXCEPTION 'CTB_ONLINE: lançamento recusado';"
                                                  " END $$").sqlState.isEmpty());

    // Written after the failed statement, from what was registered before it; the failure must not
    // have emptied the pending list.
    TestDatabase::exec(posting.get(), "CALL pkg_inconsistencia_contabil.grava_inconsistencia()");
    testsupport::PgResultPtr r = TestDatabase::exec(posting.get(),
        "select i.*,\nsubstr(i.descricao_erro, 1, 250) descricao\nfrom kolta_fis.inconsistencia_contabilizacao i\n"
        "order by i.data,\ni.especie");
    QCOMPARE(PQntuples(r.get()), 2);
    QCOMPARE(QByteArray(PQgetvalue(r.get(), 0, PQfnumber(r.get(), "chave"))), QByteArray("11"));
    QCOMPARE(QByteArray(PQgetvalue(r.get(), 1, PQfnumber(r.get(), "documento"))), QByteArray("1234"));
    // Decoded before counting, because "ó" takes two bytes in UTF-8 and a byte count would exceed
    // 250.
    QCOMPARE(QString::fromUtf8(PQgetvalue(r.get(), 0, PQfnumber(r.get(), "descricao"))).size(), 250);

    // Recorded once: a second grava adds nothing; zera forgets what is pending.
    TestDatabase::exec(posting.get(), "CALL pkg_inconsistencia_contabil.grava_inconsistencia()");
    QCOMPARE(rowCount(posting.get(), "SELECT * FROM kolta_fis.inconsistencia_contabilizacao"), 2);
    TestDatabase::exec(posting.get(),
        "CALL pkg_inconsistencia_contabil.registra_inconsistencia(1, DATE '2026-03-05', 12, 'NFE', '1', 'x')");
    TestDatabase::exec(posting.get(), "CALL pkg_inconsistencia_contabil.zera_inconsistencia()");
    // Unquoted names fold to lower case, so this is the same table as above. It is emptied after
    // zera so that a row found after the next grava could come only from entries still pending.
    TestDatabase::exec(posting.get(), "DELETE FROM KOLTA_FIS.INCONSISTENCIA_CONTABILIZACAO");
    TestDatabase::exec(posting.get(), "CALL pkg_inconsistencia_contabil.grava_inconsistencia()");
    QCOMPARE(rowCount(posting.get(), "SELECT * FROM kolta_fis.inconsistencia_contabilizacao"), 0);

    // Neither the listing nor the emptying reached the other session's row.
    QCOMPARE(rowCount(other.get(), "SELECT * FROM kolta_fis.inconsistencia_contabilizacao"), 1);
}

void RoutinesTest::moduleRoleReadsSourcesButCannotChangeThem()
{
    PgConnPtr s = session();
    TestDatabase::exec(s.get(), "SET ROLE kolta_user");
    QVERIFY(rowCount(s.get(), "SELECT * FROM kolta_mat.estado") > 0);
    // The inserts run in a transaction that is rolled back, so bulletin 950 is not left behind;
    // the sequence numbers drawn stay used.
    TestDatabase::exec(s.get(), "BEGIN");
    TestDatabase::exec(s.get(),
        "INSERT INTO kolta_pec.boletim_abate (id_boletim_abate, codigo_empresa, data, numero, ano, id_grupo_especie)"
        " VALUES (nextval('kolta_pec.sq_boletim_abate'), 1, DATE '2026-03-05', 950, 2026, 1)");
    // currval gives the id that nextval drew for the bulletin in this session, so the bulletin has
    // to be inserted first.
    TestDatabase::exec(s.get(),
        "INSERT INTO kolta_pec.boletim_abate_certificado (id_boletim_abate_certificado, id_boletim_abate, tipo)"
        " VALUES (nextval('kolta_pec.sq_boletim_abate_certificado'), currval('kolta_pec.sq_boletim_abate'), 1)");
    TestDatabase::exec(s.get(), "ROLLBACK");
    // 42501 is insufficient privilege. Comparing the code shows that the delete failed for want of
    // rights and not, say, on a foreign key, which would give 23503.
    QCOMPARE(servertest::failureOf(s.get(), "DELETE FROM kolta_mat.estado").sqlState, QByteArray("42501"));
    QCOMPARE(servertest::failureOf(s.get(), "SELECT * FROM kolta.usuario_restricao").sqlState, QByteArray("42501"));
}

QTEST_GUILESS_MAIN(RoutinesTest)
#include "tst_routines.moc"
