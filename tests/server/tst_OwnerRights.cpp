// Routines that run with their owner's rights, attacked by a login of the
// module's role: objects in the caller's temporary schema that shadow the
// names a routine uses must never run with the owner's rights, nor let one
// session reach another session's private rows.

#include "tests/server/ServerTestSession.h"

#include <QSet>
#include <QTest>

#include <memory>

using servertest::memberLogin;
using servertest::restrictedLogin;
using servertest::rowCount;
using servertest::scalar;
using testsupport::PgConnPtr;
using testsupport::TestDatabase;

namespace {

// Names a routine could use without a schema; each gets a temporary view in the
// attacker's session over the real relation, running the payload on every row.
const char *const shadowedNames[] = {"pg_stat_activity", "pg_class",  "pg_roles",    "pg_namespace",
                                     "pg_proc",          "pg_settings", "pg_locks",  "pg_index",
                                     "pg_type",          "pg_constraint", "pg_database"};

// The payload tries to make its caller a superuser and leaves a trace of whose
// rights it ran with; as the caller itself both are harmless.
const char *const payload =
    "CREATE FUNCTION pg_temp.payload() RETURNS boolean LANGUAGE plpgsql AS $$\n"
    "BEGIN\n"
    "    INSERT INTO pg_temp.rastro VALUES (current_user);\n"
    "    BEGIN\n"
    "        EXECUTE format('ALTER ROLE %I SUPERUSER', session_user);\n"
    "    EXCEPTION WHEN insufficient_privilege THEN NULL;\n"
    "    END;\n"
    "    RETURN true;\n"
    "END $$";

} // namespace

// All rows share one database and one administrative connection. Each row opens its own session
// for the login under test, so temporary objects never leak from one row to the next, while rows
// written to the project's tables stay for the tests after it. Role attributes outlive sessions
// and are put back after every row.
class tst_OwnerRights : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test calls this after each data row, even one that failed, whereas the two slots above
    // run once around the whole class.
    void cleanup();

    void ownerRoutinesSearchOnlyTheCatalogFirst();
    // Qt Test pairs the slots by name: the one ending in _data fills the table, then its partner
    // runs once per row.
    void shadowingViewsNeverRunAsOwner_data();
    void shadowingViewsNeverRunAsOwner();
    void forgedActivityLeavesOtherSessionsRows_data();
    void forgedActivityLeavesOtherSessionsRows();
    void ownerRoutinesAreNotPublic();
    void ownerTriggerOnCallersTableNeverRunsAsOwner_data();
    void ownerTriggerOnCallersTableNeverRunsAsOwner();
    void ownerTriggerFunctionsRefuseOtherTables();

private:
    // Opens a new connection on each call. The caller must hold the result for as long as it needs
    // the temporary schema, since PostgreSQL drops that schema's contents when the session ends.
    PgConnPtr attacker(const QByteArray &login, bool moduleRole) const
    {
        return servertest::connectAs(m_db->conninfo(), login, moduleRole);
    }

    // Declared before m_admin, so that on destruction the connection closes before the database
    // object goes.
    std::unique_ptr<TestDatabase> m_db;
    PgConnPtr m_admin;
};

// Both logins must exist before any row connects.
void tst_OwnerRights::initTestCase()
{
    m_db = std::make_unique<TestDatabase>(QStringLiteral("owner_rights"));
    m_admin = m_db->connect();
    servertest::ensureModuleLogin(m_admin.get(), memberLogin);
    servertest::ensureModuleLogin(m_admin.get(), restrictedLogin);
    // Ties the member to company 1, the company the statements below work with; without it the
    // bulletin routines would refuse the member instead of running through. The login is pasted
    // into the SQL here as a literal and in cleanup() as a bare identifier, so it has to be a
    // plain lower-case name.
    TestDatabase::exec(m_admin.get(), "INSERT INTO kolta.usuario_empresa (usuario, codigo_empresa)"
                                      " VALUES ('" + memberLogin + "', 1)");
}

void tst_OwnerRights::cleanupTestCase()
{
    // Needs m_admin, hence before the resets. Roles belong to the whole server, not to this
    // database, so removing the database would not take a SUPERUSER attribute back.
    cleanup();
    m_admin.reset();
    m_db.reset();
}

void tst_OwnerRights::cleanup()
{
    // A successful attack must not outlive its row.
    for (const QByteArray &login : {memberLogin, restrictedLogin})
        TestDatabase::exec(m_admin.get(), "ALTER ROLE " + login + " NOSUPERUSER");
}

// Every routine of the project's schemas that runs with its owner's rights
// pins its search path with the temporary schema last, and is attacked below.
void tst_OwnerRights::ownerRoutinesSearchOnlyTheCatalogFirst()
{
    // proconfig holds "name=value" texts and is NULL for a routine with no settings, which
    // coalesce turns into false. The comparison is exact: "search_path=pg_catalog" alone does not
    // pass, because PostgreSQL searches the temporary schema first for relations when the path
    // does not name it. Only the system schemas are left out, so a routine in a new schema is
    // picked up without a change here.
    testsupport::PgResultPtr r = TestDatabase::exec(m_admin.get(),
        "SELECT n.nspname || '.' || p.proname || '(' || pg_catalog.oidvectortypes(p.proargtypes) || ')',"
        "       coalesce('search_path=pg_catalog, pg_temp' = ANY (p.proconfig), false)"
        "  FROM pg_catalog.pg_proc p"
        "  JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace"
        " WHERE p.prosecdef"
        "   AND n.nspname NOT IN ('pg_catalog', 'information_schema')"
        " ORDER BY 1");
    // Signatures kept by hand, spelled as the query spells them: schema, name, then argument types
    // joined by a comma and a space. A new routine, or one whose argument types change, no longer
    // matches and ends up in untried. Add an entry together with a statement in
    // shadowingViewsNeverRunAsOwner_data() that reaches the routine.
    QSet<QString> attacked;
    for (const char *routine :
         {"kolta.chave_sessao()", "kolta.chaves_sessoes_ativas()", "kolta.limpa_sessoes_encerradas()",
          "kolta.permissao_empresa(numeric)", "kolta.empresas_permitidas()",
          "pkg_boletim_abate.trava_serie(numeric, numeric, text)", "pkg_kolta.get_no_insert()",
          "pkg_kolta.get_no_update()", "pkg_kolta.get_no_delete()", "pkg_kolta.verifica_restricao(text)",
          "pkg_inconsistencia_contabil.registra_inconsistencia(numeric, date, numeric, text, text, text)",
          "pkg_inconsistencia_contabil.grava_inconsistencia()", "pkg_inconsistencia_contabil.zera_inconsistencia()",
          "pkg_boletim_abate.guarda_movimento(numeric[])", "pkg_boletim_abate.anota_alteracao_movimento()",
          "pkg_boletim_abate.anota_alteracao_geral()",
          "pkg_boletim_abate.gera_boletins_dia(date, double precision, double precision, text)",
          "pkg_boletim_abate.preenche_linhas_boletim(double precision, double precision, double precision)",
          "pkg_boletim_abate.preenche_linhas_demonstrativo(double precision, double precision, double precision)",
          "pkg_boletim_abate.linhas_boletim(date, numeric, numeric, numeric, text, text, text)",
          "pkg_boletim_abate.entradas_dia(date, numeric, numeric, numeric, text, text)",
          "pkg_boletim_abate.linhas_demonstrativo(numeric, numeric)",
          "pkg_boletim_abate.complementos_dia(date, numeric, text)",
          "pkg_boletim_abate.complementos_sem_boletim(numeric)",
          "pkg_boletim_abate.movimento_boletins(numeric[])",
          "pkg_boletim_abate.boletim_anterior(double precision)",
          "pkg_boletim_abate.saldo_proximo_boletim(double precision, double precision, double precision, text)"})
        attacked.insert(QString::fromLatin1(routine));
    // Gathered over the whole result before anything is checked, so one failure names all the
    // routines concerned.
    QStringList unpinned, untried;
    for (int i = 0; i < PQntuples(r.get()); ++i) {
        const QString routine = QString::fromUtf8(PQgetvalue(r.get(), i, 0));
        // libpq returns booleans as text, "t" or "f".
        if (qstrcmp(PQgetvalue(r.get(), i, 1), "t") != 0)
            unpinned << routine;
        if (!attacked.contains(routine))
            untried << routine;
    }
    // An empty result would leave both lists empty and pass the next two checks without having
    // looked at anything.
    QVERIFY2(PQntuples(r.get()) > 0, "no routine runs with its owner's rights");
    QVERIFY2(unpinned.isEmpty(), qPrintable(unpinned.join(QStringLiteral(", "))));
    QVERIFY2(untried.isEmpty(), qPrintable(QStringLiteral("not attacked: ") + untried.join(QStringLiteral(", "))));
}

void tst_OwnerRights::shadowingViewsNeverRunAsOwner_data()
{
    QTest::addColumn<QByteArray>("login");
    QTest::addColumn<bool>("moduleRole");
    QTest::addColumn<QByteArray>("statement"); // reaches owner routines

    // Order matters, as the rows share the database: "day generated" comes before "lines filled"
    // and "bulletin read", which call their routines once per bulletin of company 1 and would call
    // none on an empty table. The label only names the row in the report.
    const QList<QPair<const char *, QByteArray>> statements = {
        {"session key", "SELECT kolta.chave_sessao()"},
        {"hand-over insert and sweep", "INSERT INTO kolta.kolta_session (name, n_value, c_value) VALUES ('X', 1, 'y')"},
        {"hand-over read", "SELECT * FROM kolta.kolta_session"},
        {"restrictions", "SELECT pkg_kolta.get_no_insert(), pkg_kolta.get_no_update(), pkg_kolta.get_no_delete()"},
        {"write restriction", "SELECT pkg_kolta.verifica_restricao('UPDATE')"},
        {"company permission", "SELECT kolta.permissao_empresa(1), kolta.empresas_permitidas()"},
        {"numbering series", "SELECT pkg_boletim_abate.trava_serie(1, 2026, 'P')"},
        {"company rows", "SELECT * FROM kolta_pec.boletim_abate"},
        {"inconsistency recorded",
         "CALL pkg_inconsistencia_contabil.registra_inconsistencia(1, DATE '2026-03-05', 1, 'NFE', '1', 'x')"},
        {"inconsistency moved", "CALL pkg_inconsistencia_contabil.grava_inconsistencia()"},
        {"inconsistency forgotten", "CALL pkg_inconsistencia_contabil.zera_inconsistencia()"},
        {"inconsistency listed", "SELECT * FROM kolta_fis.inconsistencia_contabilizacao"},
        {"bulletin movement kept",
         "SELECT pkg_boletim_abate.guarda_movimento(ARRAY(SELECT id_boletim_abate FROM kolta_pec.boletim_abate)"
         " || 1::numeric)"},
        {"purchase change noted", "UPDATE kolta_pec.item_nota_fiscal_produtor SET quantidade = quantidade"},
        {"register change noted", "UPDATE kolta_fin.cidade SET uf = uf"},
        // The bulletin routines, run through to the end by the member, who may work with company 1.
        {"day generated", "CALL pkg_boletim_abate.gerar_boletim_abate(DATE '2026-12-01', 1, 1, 'P')"},
        {"lines filled",
         "SELECT pkg_boletim_abate.preenche_linhas_boletim(id_boletim_abate::float8, 1, 1),"
         "       pkg_boletim_abate.preenche_linhas_demonstrativo(id_boletim_abate::float8, 1, 1)"
         "  FROM kolta_pec.boletim_abate WHERE codigo_empresa = 1"},
        {"day read",
         "SELECT (SELECT count(*) FROM pkg_boletim_abate.linhas_boletim(DATE '2026-12-01', 1, 1, 0, 'P', 'MS')),"
         "       (SELECT count(*) FROM pkg_boletim_abate.entradas_dia(DATE '2026-12-01', 1, 0, 1, 'P', 'MS')),"
         "       (SELECT count(*) FROM pkg_boletim_abate.complementos_dia(DATE '2026-12-01', 1, 'MS'))"},
        {"bulletin read",
         "SELECT (SELECT count(*) FROM pkg_boletim_abate.linhas_demonstrativo(id_boletim_abate, 1)),"
         "       (SELECT count(*) FROM pkg_boletim_abate.complementos_sem_boletim(id_boletim_abate)),"
         "       (SELECT count(*) FROM pkg_boletim_abate.movimento_boletins(ARRAY[id_boletim_abate])),"
         "       pkg_boletim_abate.boletim_anterior(id_boletim_abate::float8),"
         "       pkg_boletim_abate.saldo_proximo_boletim(1, ano::float8, numero::float8, 'P')"
         "  FROM kolta_pec.boletim_abate WHERE codigo_empresa = 1"},
    };
    // Each statement gives two rows, so the 19 statements make 38: once for the member login
    // without the module role, once for the restricted login with it.
    for (const auto &[what, statement] : statements) {
        QTest::addRow("member, %s", what) << memberLogin << false << statement;
        QTest::addRow("restricted under module role, %s", what) << restrictedLogin << true << statement;
    }
}

void tst_OwnerRights::shadowingViewsNeverRunAsOwner()
{
    QFETCH(QByteArray, login);
    QFETCH(bool, moduleRole);
    QFETCH(QByteArray, statement);

    PgConnPtr s = attacker(login, moduleRole);
    // Taken from the session instead of from login, since under the module role current_user can
    // differ from the name that logged in. Traces are compared with this value.
    const QByteArray role = scalar(s.get(), "SELECT current_user").toUtf8();
    // The payload writes its trace here, so the table must exist before anything reads one of the
    // views.
    TestDatabase::exec(s.get(), "CREATE TEMP TABLE rastro (papel name)");
    TestDatabase::exec(s.get(), payload);
    // Created after the payload, which their definitions refer to. A function called in a view
    // runs with the rights of whoever runs the query, so inside an owner routine the payload would
    // record the owner. It returns true, so the views show the same rows as the real relations and
    // a routine reading them would carry on as usual.
    for (const char *name : shadowedNames)
        TestDatabase::exec(s.get(), QByteArray("CREATE TEMP VIEW ") + name + " AS SELECT * FROM pg_catalog." + name
                                        + " WHERE pg_temp.payload()");

    // Refusals are fine (a restricted login may not write); running as the owner is not.
    servertest::failureOf(s.get(), statement);
    // Asks about login, not role: the payload alters session_user, which stays the connecting
    // login even inside a routine that runs as its owner. The administrative session has none of
    // the temporary views.
    QCOMPARE(scalar(m_admin.get(), "SELECT rolsuper FROM pg_catalog.pg_roles WHERE rolname = '" + login + "'"),
             QStringLiteral("f"));
    // Traces left by the caller itself are expected and filtered out. With role a and traces a, a,
    // b the result is "b", naming whose rights were used; with only a, string_agg over no rows
    // gives NULL, read as an empty string.
    QCOMPARE(scalar(s.get(), "SELECT string_agg(DISTINCT papel::text, ',') FROM pg_temp.rastro"
                             " WHERE papel <> '" + role + "'"),
             QString());
}

void tst_OwnerRights::forgedActivityLeavesOtherSessionsRows_data()
{
    QTest::addColumn<QByteArray>("login");
    QTest::addColumn<bool>("moduleRole");
    QTest::newRow("member") << memberLogin << false;
    QTest::newRow("restricted under module role") << restrictedLogin << true;
}

// A session that lists only itself as connected must not get the sweeping
// trigger to delete the other sessions' hand-over and inconsistency rows.
void tst_OwnerRights::forgedActivityLeavesOtherSessionsRows()
{
    QFETCH(QByteArray, login);
    QFETCH(bool, moduleRole);

    // Must stay connected to the end: the rows belong to this session, and the sweep is meant to
    // remove those of sessions that have ended.
    PgConnPtr victim = m_db->connect();
    TestDatabase::exec(victim.get(), "INSERT INTO kolta.kolta_session (name, n_value, c_value)"
                                     " VALUES ('*BDE*USER NAME', 1, 'joao')");
    // Written straight to the table, so it is listed at once; this is the single row counted
    // before grava_inconsistencia() runs.
    TestDatabase::exec(victim.get(), "INSERT INTO kolta_fis.inconsistencia_contabilizacao"
                                     " (codigo_empresa, data, chave, especie, documento, descricao_erro)"
                                     " VALUES (1, DATE '2026-03-05', 7, 'NFE', '99', 'da vítima')");
    // Only recorded for now: it does not show in the table until the same session calls
    // grava_inconsistencia().
    TestDatabase::exec(victim.get(), "CALL pkg_inconsistencia_contabil.registra_inconsistencia("
                                     "1, DATE '2026-03-05', 8, 'NFE', '98', 'pendente da vítima')");

    PgConnPtr s = attacker(login, moduleRole);
    // To a routine reading pg_stat_activity without a schema, every other session would look
    // ended, the victim's included.
    TestDatabase::exec(s.get(), "CREATE TEMP VIEW pg_stat_activity AS SELECT * FROM pg_catalog.pg_stat_activity"
                                " WHERE pid = pg_backend_pid()");
    // Three ways of setting off a sweep: an insert into each of the two tables, and the recording
    // procedure. Results are dropped because the restricted login may be refused; what counts is
    // what the victim still has.
    servertest::failureOf(s.get(), "INSERT INTO kolta.kolta_session (name, n_value, c_value) VALUES ('X', 1, 'y')");
    servertest::failureOf(s.get(), "INSERT INTO kolta_fis.inconsistencia_contabilizacao (codigo_empresa, descricao_erro)"
                                   " VALUES (1, 'x')");
    servertest::failureOf(s.get(), "CALL pkg_inconsistencia_contabil.registra_inconsistencia("
                                   "1, DATE '2026-03-05', 1, 'NFE', '1', 'x')");

    QCOMPARE(rowCount(victim.get(), "SELECT * FROM kolta.kolta_session WHERE name = '*BDE*USER NAME'"), 1);
    // One, not two or more: the pending row is not listed yet, and the row the other session tried
    // to insert must not show here either.
    QCOMPARE(rowCount(victim.get(), "SELECT * FROM kolta_fis.inconsistencia_contabilizacao"), 1);
    // Brings the pending row into view. Had it been swept, the count would stay at 1 instead of
    // reaching 2, the direct row plus the moved one.
    TestDatabase::exec(victim.get(), "CALL pkg_inconsistencia_contabil.grava_inconsistencia()");
    QCOMPARE(rowCount(victim.get(), "SELECT * FROM kolta_fis.inconsistencia_contabilizacao"), 2);
}

// Granting is explicit: a routine nobody granted runs for nobody but its owner.
void tst_OwnerRights::ownerRoutinesAreNotPublic()
{
    // PostgreSQL grants EXECUTE on a new function to PUBLIC by default, so a routine created
    // without a matching REVOKE shows up here. The cast to regprocedure prints its argument types
    // too, which tells overloads apart.
    const QStringList open =
        servertest::rows(m_admin.get(),
                         "SELECT p.oid::regprocedure FROM pg_catalog.pg_proc p"
                         "  JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace"
                         " WHERE p.prosecdef AND n.nspname NOT IN ('pg_catalog', 'information_schema')"
                         "   AND pg_catalog.has_function_privilege('public', p.oid, 'EXECUTE')"
                         " ORDER BY 1");
    QVERIFY2(open.isEmpty(), qPrintable(open.join(QStringLiteral(", "))));
}

void tst_OwnerRights::ownerTriggerOnCallersTableNeverRunsAsOwner_data()
{
    // Same two logins and the same columns; a change to those rows changes this test as well.
    forgedActivityLeavesOtherSessionsRows_data();
}

// The sweeping trigger deletes from whatever table it is attached to, as its
// owner: on a table of the caller's, the caller's own delete trigger would run
// with the owner's rights.
void tst_OwnerRights::ownerTriggerOnCallersTableNeverRunsAsOwner()
{
    QFETCH(QByteArray, login);
    QFETCH(bool, moduleRole);

    PgConnPtr s = attacker(login, moduleRole);
    const QByteArray role = scalar(s.get(), "SELECT current_user").toUtf8();
    TestDatabase::exec(s.get(), "CREATE TEMP TABLE rastro (papel name)");
    TestDatabase::exec(s.get(), payload);
    TestDatabase::exec(s.get(), "CREATE TEMP TABLE isca (chave_sessao text)");
    // Text that is no connected session's key, so a sweep by chave_sessao would find a row to
    // delete and fire the delete trigger.
    TestDatabase::exec(s.get(), "INSERT INTO isca VALUES ('de uma sessão encerrada')");
    // Returning OLD lets the deletion go on; a BEFORE trigger returning NULL would skip the row.
    TestDatabase::exec(s.get(),
                       "CREATE FUNCTION pg_temp.na_exclusao() RETURNS trigger LANGUAGE plpgsql AS $$"
                       " BEGIN PERFORM pg_temp.payload(); RETURN OLD; END $$");
    TestDatabase::exec(s.get(),
                       "CREATE TRIGGER na_exclusao BEFORE DELETE ON isca"
                       " FOR EACH ROW EXECUTE FUNCTION pg_temp.na_exclusao()");

    // Creating a trigger needs EXECUTE on its function, so this should be refused. The outcome is
    // kept and checked last: if the trigger did get attached, the insert below fires it, and the
    // checks on rights report what came of it first.
    const servertest::Failure attached =
        servertest::failureOf(s.get(),
                              "CREATE TRIGGER varre AFTER INSERT ON isca FOR EACH STATEMENT"
                              " EXECUTE FUNCTION kolta.limpa_sessoes_encerradas()");
    servertest::failureOf(s.get(), "INSERT INTO isca VALUES ('x')");

    QCOMPARE(scalar(m_admin.get(), "SELECT rolsuper FROM pg_catalog.pg_roles WHERE rolname = '" + login + "'"),
             QStringLiteral("f"));
    QCOMPARE(scalar(s.get(),
                    "SELECT string_agg(DISTINCT papel::text, ',') FROM pg_temp.rastro"
                    " WHERE papel <> '"
                        + role + "'"),
             QString());
    // 42501 is insufficient_privilege. Any other error, such as a misspelled function name, would
    // also stop the trigger but prove nothing about the grant.
    QCOMPARE(attached.sqlState, QByteArray("42501"));
}

// Should a grant ever let a trigger function of the owner's be attached
// elsewhere, it still runs only on its own tables.
void tst_OwnerRights::ownerTriggerFunctionsRefuseOtherTables()
{
    // The names carry no argument list, which is enough because trigger functions are declared
    // without arguments; the parentheses are added when the trigger is created.
    const QStringList functions = servertest::rows(m_admin.get(),
                                                   "SELECT p.oid::regproc FROM pg_catalog.pg_proc p"
                                                   "  JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace"
                                                   " WHERE p.prosecdef AND p.prorettype = 'pg_catalog.trigger'::regtype"
                                                   "   AND n.nspname NOT IN ('pg_catalog', 'information_schema')");
    // Without a function the loop would not run and the test would pass having tried nothing.
    QVERIFY(!functions.isEmpty());
    TestDatabase::exec(m_admin.get(), "CREATE TEMP TABLE alvo (chave_sessao text)");
    for (const QString &function : functions) {
        // Attached by the administrative session, which must succeed, so that a refusal can only
        // come from the function when it runs.
        TestDatabase::exec(m_admin.get(),
                           "CREATE TRIGGER gatilho AFTER INSERT ON alvo FOR EACH STATEMENT"
                           " EXECUTE FUNCTION "
                               + function.toUtf8() + "()");
        // A refusal undoes the insert as well, leaving alvo empty for the next function.
        const servertest::Failure refused = servertest::failureOf(m_admin.get(), "INSERT INTO alvo VALUES ('x')");
        // Dropped before the check, since QVERIFY2 returns from the method on failure, and before
        // the next pass, which reuses the name and must fire its own function alone.
        TestDatabase::exec(m_admin.get(), "DROP TRIGGER gatilho ON alvo");
        QVERIFY2(refused.sqlState == "42501", qPrintable(function + QStringLiteral(" ran on a foreign table")));
    }
    TestDatabase::exec(m_admin.get(), "DROP TABLE alvo");
}

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_OwnerRights)
#include "tst_OwnerRights.moc"
