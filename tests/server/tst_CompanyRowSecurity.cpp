// Company permission and user restrictions enforced by the server, tried with
// plain SQL and the bulletin procedures by a member of kolta_user that may work
// with company 1 only, and by the demo's restricted login (company 1, may not
// insert, change or delete) under the module's role.

#include "tests/server/ServerTestSession.h"

#include <QTest>

#include <memory>
#include <utility>

using servertest::failureOf;
using servertest::memberLogin;
using servertest::restrictedLogin;
using servertest::scalar;
using testsupport::PgConnPtr;
using testsupport::TestDatabase;

namespace {

// What another company has on the server, as its owner sees it.
const QByteArray otherCompanyRows =
    "SELECT (SELECT count(*) || '/' || coalesce(sum(length(coalesce(observacao, ''))), 0)"
    "          FROM kolta_pec.boletim_abate WHERE codigo_empresa = 2)"
    "    || ' ' || (SELECT count(*) FROM kolta_pec.boletim_abate_certificado c"
    "                 JOIN kolta_pec.boletim_abate b USING (id_boletim_abate) WHERE b.codigo_empresa = 2)"
    "    || ' ' || (SELECT count(*) FROM kolta_pec.rel_boletim_abate r"
    "                 JOIN kolta_pec.boletim_abate b USING (id_boletim_abate) WHERE b.codigo_empresa = 2)"
    "    || ' ' || (SELECT count(*) || '/' || sum(r.icms_pago) FROM kolta_pec.rel_demonstrativo_icms r"
    "                 JOIN kolta_pec.boletim_abate b USING (id_boletim_abate) WHERE b.codigo_empresa = 2)";

// A statement run when the scope ends, also when a check fails: the fixture
// stays as the other tests expect it.
class AtScopeEnd {
public:
    // The connection is only borrowed, so it must outlive this object. Where a test opens the
    // connection itself, declare the guard in an order that lets its statement run at the right
    // moment: locals are destroyed in reverse order of declaration.
    AtScopeEnd(PGconn *conn, QByteArray sql) : m_conn(conn), m_sql(std::move(sql)) {}
    // The result is freed without a look at its status, so a statement that fails here does not
    // show in the test's outcome. A string holding several statements goes to the server in one
    // call and, outside BEGIN, runs as a single transaction.
    ~AtScopeEnd() { PQclear(PQexec(m_conn, m_sql.constData())); }
    // A copy would run the statement a second time, for instance a second ROLLBACK that could end
    // a transaction opened later.
    AtScopeEnd(const AtScopeEnd &) = delete;
    AtScopeEnd &operator=(const AtScopeEnd &) = delete;

private:
    PGconn *m_conn;
    QByteArray m_sql;
};

} // namespace

// One database serves the whole class: initTestCase fills it once and later functions count on
// what it holds. Qt Test runs the slots in the order declared here, so a test that writes through
// the owner's connection has to undo the change, on failed checks as well.
class tst_CompanyRowSecurity : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    // Qt Test pairs each function with the slot of the same name plus _data and runs it once per
    // row, so the two must be renamed together.
    void otherCompanyIsOutOfSight_data();
    void otherCompanyIsOutOfSight();
    void otherCompanyCannotBeChanged_data();
    void otherCompanyCannotBeChanged();
    void restrictionsHoldOnEveryWrite_data();
    void restrictionsHoldOnEveryWrite();
    void demonstrativeTakesTheCompanysState();
    void newRowTakesItsParentsCompany_data();
    void newRowTakesItsParentsCompany();
    void companyFollowsTheParent_data();
    void companyFollowsTheParent();
    void rowAddedDuringACompanyChangeTakesTheNewCompany();
    void planEstimatesTellNothingOfOtherCompanies();
    void seriesLockIsOnlyForTheCompanysUsers();
    void settlementAndItsInvoicesStayInOneCompany_data();
    void settlementAndItsInvoicesStayInOneCompany();

private:
    // A separate session under the given login; the caller owns it. Tests keep it in a local
    // variable, so a transaction left open by a failed check ends when the session closes.
    PgConnPtr login(const QByteArray &name) const { return servertest::connectAs(m_db->conninfo(), name); }
    // Puts the ids of the fixture's bulletins into a statement.
    QByteArray withIds(QByteArray sql) const
    {
        // Plain text replacement of each occurrence, not bound parameters, so a marker also works
        // inside ARRAY[:outro]. With id 7, "id_boletim_abate = :outro" becomes "id_boletim_abate =
        // 7". The argument is a copy, so test data stays unchanged, and a statement without
        // markers comes back as it was.
        return sql.replace(":outro", m_otherBulletin).replace(":proprio", m_ownBulletin).replace(":vazio", m_bareBulletin);
    }

    // Declared before m_admin so that, with members destroyed in reverse order, the connection is
    // gone before the database object.
    std::unique_ptr<TestDatabase> m_db;
    // The owner's session, shared by the tests: it builds the fixture and reads the true state
    // that the restricted sessions are compared with. A transaction left open on it would leak
    // into the next test.
    PgConnPtr m_admin;
    QByteArray m_otherBulletin; // company 2, with certificate and both kinds of lines
    QByteArray m_ownBulletin;   // company 1, likewise
    QByteArray m_bareBulletin;  // company 1, no lines yet
};

// The order matters: bulletins first, then their ids, then the lines and certificates that hang on
// those ids, and last the key table, which copies the companies as they stand at that moment.
void tst_CompanyRowSecurity::initTestCase()
{
    m_db = std::make_unique<TestDatabase>(QStringLiteral("company_rows"));
    m_admin = m_db->connect();
    servertest::ensureModuleLogin(m_admin.get(), memberLogin);
    servertest::ensureModuleLogin(m_admin.get(), restrictedLogin);
    // This row is what ties the member to company 1. No such row is added for company 2, and the
    // tests below rest on that.
    TestDatabase::exec(m_admin.get(), "INSERT INTO kolta.usuario_empresa (usuario, codigo_empresa)"
                                      " VALUES ('" + memberLogin + "', 1)");

    PGconn *a = m_admin.get();
    // One bulletin for company 2 and two for company 1. The id of company 2's is then read without
    // a date, which relies on its being the sole one; those of company 1 are told apart by their
    // dates.
    TestDatabase::exec(a, "CALL pkg_boletim_abate.gerar_boletim_abate('2026-12-03', 2, 0, 'P')");
    TestDatabase::exec(a, "CALL pkg_boletim_abate.gerar_boletim_abate('2026-12-01', 1, 0, 'P')");
    TestDatabase::exec(a, "CALL pkg_boletim_abate.gerar_boletim_abate('2026-12-02', 1, 0, 'P')");
    m_otherBulletin = scalar(a, "SELECT id_boletim_abate FROM kolta_pec.boletim_abate WHERE codigo_empresa = 2").toUtf8();
    m_ownBulletin = scalar(a, "SELECT id_boletim_abate FROM kolta_pec.boletim_abate"
                              " WHERE codigo_empresa = 1 AND data = '2026-12-01'").toUtf8();
    m_bareBulletin = scalar(a, "SELECT id_boletim_abate FROM kolta_pec.boletim_abate"
                               " WHERE codigo_empresa = 1 AND data = '2026-12-02'").toUtf8();
    // The ids are pasted into SQL text, so an empty one would leave a broken statement such as
    // "WHERE id_boletim_abate = ". Failing in initTestCase makes Qt Test skip the test functions.
    QVERIFY(!m_otherBulletin.isEmpty() && !m_ownBulletin.isEmpty() && !m_bareBulletin.isEmpty());
    // There is no WHERE, so the bulletins of both companies hold a balance, and neither side of a
    // comparison is null.
    TestDatabase::exec(a, "UPDATE kolta_pec.boletim_abate SET saldo_proximo_boletim = 5");
    // Both companies get the same treatment, so that each count of foreign rows has a counterpart
    // of its own kind. The bulletin of 2026-12-02 is left out: the test that fills lines by
    // procedure needs one without lines.
    for (const auto &[id, empresa] : {std::pair{m_otherBulletin, QByteArray("2")}, std::pair{m_ownBulletin, QByteArray("1")}}) {
        TestDatabase::exec(a, "CALL pkg_boletim_abate.relatorio_boletim_abate(" + id + ", NULL, " + empresa
                                  + ", 1, 0, 'P')");
        // The state argument is NULL here. The lines this call writes are the reference that
        // demonstrativeTakesTheCompanysState later compares with calls naming a state.
        TestDatabase::exec(a, "CALL pkg_boletim_abate.relatorio_demonst_icms(" + id + ", NULL, " + empresa
                                  + ", 1, NULL, 0, 'P')");
        TestDatabase::exec(a, "INSERT INTO kolta_pec.boletim_abate_certificado"
                              " (id_boletim_abate, numero_certificado, uf, valor_credito, tipo)"
                              " VALUES (" + id + ", 'C-1', 'MS', 100, 1)");
    }
    // The query returns four fields parted by spaces, and sections 0 to 2 keep the first three:
    // "1/0" is one bulletin with no characters of observacao, then one certificate, then two
    // bulletin lines. The fourth, the demonstrative's count and sum, is not compared here.
    QCOMPARE(scalar(a, otherCompanyRows).section(QLatin1Char(' '), 0, 2), QStringLiteral("1/0 1 2"));
    // A tax line on company 2's side too, so that its table is tried as well.
    TestDatabase::exec(a, "INSERT INTO kolta_mat.tributacao_entrada (sequencial_nota_entrada, codigo_tipo_imposto,"
                          " base_calculo, aliquota, valor_imposto, imposto_creditado)"
                          " SELECT sequencial_nota_entrada, 1, 100, 7, 7, 7 FROM kolta_mat.nota_entrada"
                          "  WHERE codigo_empresa = 2 AND nota_entrada = 8001");
    // Which company the rows below orders and invoices belong to, by their
    // parents' keys as the owner sees them, so that a table without a policy
    // of its own cannot pass behind its parent's.
    TestDatabase::exec(a, "CREATE TABLE public.chave_empresa AS"
                          " SELECT 'pedido' tipo, id_ordem_compra_gado id, codigo_empresa FROM kolta_pec.ordem_compra_gado"
                          " UNION ALL SELECT 'nota', sequencial_nota_entrada, codigo_empresa FROM kolta_mat.nota_entrada"
                          " UNION ALL SELECT 'nfp', n.id_nota_fiscal_produtor, o.codigo_empresa"
                          "  FROM kolta_pec.nota_fiscal_produtor n JOIN kolta_pec.ordem_compra_gado o USING (id_ordem_compra_gado)"
                          " UNION ALL SELECT 'acerto', c.id_acerto, o.codigo_empresa"
                          "  FROM kolta_pec.acerto c JOIN kolta_pec.ordem_compra_gado o USING (id_ordem_compra_gado)"
                          " UNION ALL SELECT 'lote', l.id_lote_abate, o.codigo_empresa"
                          "  FROM kolta_pec.lote_abate l JOIN kolta_pec.ordem_compra_gado o USING (id_ordem_compra_gado);"
                          "GRANT SELECT ON public.chave_empresa TO kolta_user");
}

// The connection is closed before the database object is released, the same order that the
// members' declaration gives.
void tst_CompanyRowSecurity::cleanupTestCase()
{
    m_admin.reset();
    m_db.reset();
}

// Each row holds two queries of the same shape. The first must give 0 to the logins; the second
// must give them something, which shows that the 0 comes from the company and not from a missing
// grant on the table. Where several counts are added up, the sum is 0 only if each of them is.
void tst_CompanyRowSecurity::otherCompanyIsOutOfSight_data()
{
    QTest::addColumn<QByteArray>("otherRows"); // counts company 2's rows
    QTest::addColumn<QByteArray>("ownRows");   // counts company 1's rows of the same kind

    QTest::newRow("bulletins") << QByteArray("SELECT count(*) FROM kolta_pec.boletim_abate WHERE codigo_empresa = 2")
                               << QByteArray("SELECT count(*) FROM kolta_pec.boletim_abate WHERE codigo_empresa = 1");
    QTest::newRow("certificates")
        << QByteArray("SELECT count(*) FROM kolta_pec.boletim_abate_certificado WHERE id_boletim_abate = :outro")
        << QByteArray("SELECT count(*) FROM kolta_pec.boletim_abate_certificado WHERE id_boletim_abate = :proprio");
    QTest::newRow("bulletin lines")
        << QByteArray("SELECT count(*) FROM kolta_pec.rel_boletim_abate WHERE id_boletim_abate = :outro")
        << QByteArray("SELECT count(*) FROM kolta_pec.rel_boletim_abate WHERE id_boletim_abate = :proprio");
    QTest::newRow("demonstrative lines")
        << QByteArray("SELECT count(*) FROM kolta_pec.rel_demonstrativo_icms WHERE id_boletim_abate = :outro")
        << QByteArray("SELECT count(*) FROM kolta_pec.rel_demonstrativo_icms WHERE id_boletim_abate = :proprio");
    QTest::newRow("entry invoices")
        << QByteArray("SELECT count(*) FROM kolta_mat.nota_entrada WHERE codigo_empresa = 2")
        << QByteArray("SELECT count(*) FROM kolta_mat.nota_entrada WHERE codigo_empresa = 1");
    QTest::newRow("purchase orders")
        << QByteArray("SELECT count(*) FROM kolta_pec.ordem_compra_gado WHERE codigo_empresa = 2")
        << QByteArray("SELECT count(*) FROM kolta_pec.ordem_compra_gado WHERE codigo_empresa = 1");
    // Rows below orders and invoices, found by the keys of the rows they hang on.
    const std::pair<const char *, const char *> hanging[] = {
        {"order lines and receipts",
         "SELECT (SELECT count(*) FROM kolta_pec.item_ordem_compra_gado WHERE id_ordem_compra_gado IN (:pedidos))"
         "     + (SELECT count(*) FROM kolta_pec.recebimento_gado WHERE id_ordem_compra_gado IN (:pedidos))"},
        {"producer invoices and their lines",
         "SELECT (SELECT count(*) FROM kolta_pec.nota_fiscal_produtor WHERE id_ordem_compra_gado IN (:pedidos))"
         "     + (SELECT count(*) FROM kolta_pec.item_nota_fiscal_produtor WHERE id_nota_fiscal_produtor IN (:nfps))"},
        {"settlements and lots",
         "SELECT (SELECT count(*) FROM kolta_pec.acerto WHERE id_ordem_compra_gado IN (:pedidos))"
         "     + (SELECT count(*) FROM kolta_pec.lote_abate WHERE id_ordem_compra_gado IN (:pedidos))"
         "     + (SELECT count(*) FROM kolta_pec.acerto_lote WHERE id_acerto IN (:acertos))"
         "     + (SELECT count(*) FROM kolta_pec.acerto_nota_fiscal WHERE id_acerto IN (:acertos))"
         "     + (SELECT count(*) FROM kolta_pec.lote_abate_preco WHERE id_lote_abate IN (:lotes))"},
        {"entry invoice lines and taxes",
         "SELECT (SELECT count(*) FROM kolta_pec.item_especie_nota WHERE sequencial_nota_entrada IN (:notas))"
         "     + (SELECT count(*) FROM kolta_mat.tributacao_entrada WHERE sequencial_nota_entrada IN (:notas))"},
    };
    // These queries look rows up by their parents' keys, taken from public.chave_empresa, which
    // the logins can read in full. If the keys came from the parent tables, the parent's policy
    // would already yield none and the child table would not be tried.
    for (const auto &[name, sql] : hanging) {
        // The text is captured through an initializer because C++17 does not let a lambda capture
        // a structured binding directly. The copy made inside is the one that changes, so the
        // lambda can be called once per company.
        const auto ofCompany = [sql = QByteArray(sql)](const QByteArray &empresa) {
            QByteArray query = sql;
            // The marker without its last letter is the tipo in the key table: for company 2,
            // ":pedidos" becomes a subselect with tipo = 'pedido' AND codigo_empresa = 2, placed
            // inside the parentheses of IN. A new marker must therefore be its tipo plus one
            // letter.
            for (const char *tipo : {"pedidos", "nfps", "acertos", "lotes", "notas"})
                query.replace(":" + QByteArray(tipo), "SELECT id FROM public.chave_empresa WHERE tipo = '"
                                                          + QByteArray(tipo).chopped(1) + "' AND codigo_empresa = "
                                                          + empresa);
            return query;
        };
        QTest::newRow(name) << ofCompany("2") << ofCompany("1");
    }
    QTest::newRow("company and settings")
        << QByteArray("SELECT (SELECT count(*) FROM kolta_fis.empresa WHERE codigo_empresa = 2)"
                      "     + (SELECT count(*) FROM kolta_pec.parametros WHERE codigo_empresa = 2)")
        << QByteArray("SELECT (SELECT count(*) FROM kolta_fis.empresa WHERE codigo_empresa = 1)"
                      "     + (SELECT count(*) FROM kolta_pec.parametros WHERE codigo_empresa = 1)");
    // The routines that read with their owner's rights, so that keys reach their indexes.
    QTest::newRow("day's lines and entries by routine")
        << QByteArray("SELECT (SELECT count(*) FROM pkg_boletim_abate.linhas_boletim('2026-12-03', 2, 1, 0, 'P', 'SP'))"
                      "     + (SELECT count(qtde_total) FROM pkg_boletim_abate.entradas_dia('2026-12-03', 1, 0, 2, 'P', 'SP'))")
        << QByteArray("SELECT (SELECT count(*) FROM pkg_boletim_abate.linhas_boletim('2026-12-01', 1, 1, 0, 'P', 'SP'))"
                      "     + (SELECT count(qtde_total) FROM pkg_boletim_abate.entradas_dia('2026-12-01', 1, 0, 1, 'P', 'SP'))");
    // The routines take a bulletin's id straight from the caller, so these rows try whether
    // knowing the id of company 2's bulletin is enough to read it.
    QTest::newRow("bulletin's demonstrative and movement by routine")
        << QByteArray("SELECT (SELECT count(*) FROM pkg_boletim_abate.linhas_demonstrativo(:outro, 0))"
                      "     + (SELECT count(*) FROM pkg_boletim_abate.movimento_boletins(ARRAY[:outro]::numeric[]))")
        << QByteArray("SELECT (SELECT count(*) FROM pkg_boletim_abate.linhas_demonstrativo(:proprio, 0))"
                      "     + (SELECT count(*) FROM pkg_boletim_abate.movimento_boletins(ARRAY[:proprio]::numeric[]))");
    // With no FROM clause, count() sees one value: it gives 1 for a balance and 0 for null. The
    // foreign company's balance must come back as null, not as an error and not as the number 0,
    // which would count as 1.
    QTest::newRow("carried balance")
        << QByteArray("SELECT count(pkg_boletim_abate.saldo_proximo_boletim(2, 2026, 1, 'P'))")
        << QByteArray("SELECT count(pkg_boletim_abate.saldo_proximo_boletim(1, 2026, 1, 'P'))");
}

void tst_CompanyRowSecurity::otherCompanyIsOutOfSight()
{
    QFETCH(QByteArray, otherRows);
    QFETCH(QByteArray, ownRows);
    // The owner must see something first; otherwise the 0 expected from the logins would prove
    // nothing. Text that is not a number converts to 0 and fails here too.
    QVERIFY(scalar(m_admin.get(), withIds(otherRows)).toInt() > 0);
    for (const QByteArray &name : {memberLogin, restrictedLogin}) {
        PgConnPtr s = login(name);
        // Compared as text with "0", so that an empty answer does not pass for a count of none.
        QCOMPARE(scalar(s.get(), withIds(otherRows)), QStringLiteral("0"));
        QVERIFY(scalar(s.get(), withIds(ownRows)).toInt() > 0);
    }
}

// The rows reach company 2 in different ways: by its bulletin's id, by its code in a new row, by
// moving a row of company 1 over, and through the procedures.
void tst_CompanyRowSecurity::otherCompanyCannotBeChanged_data()
{
    QTest::addColumn<QByteArray>("statement");

    QTest::newRow("delete bulletin") << QByteArray("DELETE FROM kolta_pec.boletim_abate WHERE id_boletim_abate = :outro");
    QTest::newRow("change bulletin")
        << QByteArray("UPDATE kolta_pec.boletim_abate SET observacao = 'x' WHERE id_boletim_abate = :outro");
    QTest::newRow("new bulletin")
        << QByteArray("INSERT INTO kolta_pec.boletim_abate (codigo_empresa, data, numero, ano, id_grupo_especie)"
                      " VALUES (2, '2026-12-20', 900, 2026, 1)");
    // The row is company 1's before the change and company 2's after it, so a rule that looked at
    // the old row alone would let it through. The new values have to be checked as well.
    QTest::newRow("move own bulletin there")
        << QByteArray("UPDATE kolta_pec.boletim_abate SET codigo_empresa = 2, numero = 901"
                      " WHERE id_boletim_abate = :proprio");
    // The statement names no company; the link to company 2 is the bulletin's id alone. A
    // certificate that got in would raise the second field of otherCompanyRows.
    QTest::newRow("false certificate")
        << QByteArray("INSERT INTO kolta_pec.boletim_abate_certificado (id_boletim_abate, numero_certificado, tipo)"
                      " VALUES (:outro, 'FALSO', 1)");
    QTest::newRow("move own certificate there")
        << QByteArray("UPDATE kolta_pec.boletim_abate_certificado SET id_boletim_abate = :outro"
                      " WHERE id_boletim_abate = :proprio");
    QTest::newRow("delete bulletin lines")
        << QByteArray("DELETE FROM kolta_pec.rel_boletim_abate WHERE id_boletim_abate = :outro");
    QTest::newRow("change demonstrative lines")
        << QByteArray("UPDATE kolta_pec.rel_demonstrativo_icms SET icms_pago = 0 WHERE id_boletim_abate = :outro");
    QTest::newRow("fill lines by procedure")
        << QByteArray("CALL pkg_boletim_abate.relatorio_boletim_abate(:outro, NULL, 2, 1, 0, 'P')");
    QTest::newRow("generate by procedure")
        << QByteArray("CALL pkg_boletim_abate.gerar_boletim_abate('2026-12-04', 2, 0, 'P')");
}

// Refused or touching nothing: company 2's rows stay as they were.
void tst_CompanyRowSecurity::otherCompanyCannotBeChanged()
{
    QFETCH(QByteArray, statement);
    // Besides counts, this text holds the total length of observacao and the sum of icms_pago, so
    // changes that add or remove nothing show too: setting observacao to 'x' would turn "1/0" into
    // "1/1".
    const QString before = scalar(m_admin.get(), otherCompanyRows);
    for (const QByteArray &name : {memberLogin, restrictedLogin}) {
        PgConnPtr s = login(name);
        // The outcome is ignored on purpose. Under row security, UPDATE and DELETE pass over
        // hidden rows without an error, while an INSERT that breaks the policy is refused; both
        // are right as long as the comparison below holds.
        failureOf(s.get(), withIds(statement));
        // Read again after each login, and through the owner, whose view the policies under test
        // do not narrow for company 2's rows.
        QCOMPARE(scalar(m_admin.get(), otherCompanyRows), before);
    }
}

void tst_CompanyRowSecurity::restrictionsHoldOnEveryWrite_data()
{
    QTest::addColumn<QByteArray>("statement"); // on company 1, which both logins may work with
    QTest::addColumn<QByteArray>("effect");    // what the write would change, read by the owner

    // Shared by the insert and the delete of a certificate. The fixture leaves one on this
    // bulletin, so the count can move either way.
    const QByteArray certificates =
        "SELECT count(*) FROM kolta_pec.boletim_abate_certificado WHERE id_boletim_abate = :proprio";
    QTest::newRow("insert certificate")
        << QByteArray("INSERT INTO kolta_pec.boletim_abate_certificado (id_boletim_abate, numero_certificado, tipo)"
                      " VALUES (:proprio, 'C-2', 1)")
        << certificates;
    QTest::newRow("change bulletin")
        << QByteArray("UPDATE kolta_pec.boletim_abate SET observacao = 'alterado' WHERE id_boletim_abate = :proprio")
        << QByteArray("SELECT observacao FROM kolta_pec.boletim_abate WHERE id_boletim_abate = :proprio");
    QTest::newRow("delete certificate")
        << QByteArray("DELETE FROM kolta_pec.boletim_abate_certificado WHERE id_boletim_abate = :proprio")
        << certificates;
    QTest::newRow("delete bulletin")
        << QByteArray("DELETE FROM kolta_pec.boletim_abate WHERE id_boletim_abate = :proprio")
        << QByteArray("SELECT count(*) FROM kolta_pec.boletim_abate WHERE id_boletim_abate = :proprio");
    // Type 'T' is not among the bulletins that initTestCase generates, so the count is not mixed
    // with the fixture's own, which are of type 'P'.
    QTest::newRow("generate by procedure")
        << QByteArray("CALL pkg_boletim_abate.gerar_boletim_abate('2026-12-03', 1, 0, 'T')")
        << QByteArray("SELECT count(*) FROM kolta_pec.boletim_abate WHERE codigo_empresa = 1 AND tipo_abate = 'T'");
    // This uses the bulletin left without lines, where lines written in spite of the restriction
    // would show as a change in the count.
    QTest::newRow("fill lines by procedure")
        << QByteArray("CALL pkg_boletim_abate.relatorio_boletim_abate(:vazio, NULL, 1, 1, 0, 'P')")
        << QByteArray("SELECT count(*) FROM kolta_pec.rel_boletim_abate WHERE id_boletim_abate = :vazio");
}

// The restricted login is refused with a reason and changes nothing; the same
// write by the unrestricted member (undone afterwards) goes through.
void tst_CompanyRowSecurity::restrictionsHoldOnEveryWrite()
{
    QFETCH(QByteArray, statement);
    QFETCH(QByteArray, effect);
    // Taken once, before either login writes, and used twice: the refused write must leave this
    // value, the permitted one must change it.
    const QString before = scalar(m_admin.get(), withIds(effect));

    PgConnPtr restricted = login(restrictedLogin);
    const servertest::Failure refused = failureOf(restricted.get(), withIds(statement));
    // 42501 is PostgreSQL's code for insufficient privilege. A missing grant or a row policy gives
    // the same code, so the message is checked too: its opening words tell the module's own
    // refusal from the server's. They contain an accent and are compared byte by byte, so the
    // encodings of source and session must agree.
    QCOMPARE(refused.sqlState, QByteArray("42501"));
    QVERIFY2(refused.primary.startsWith("Usuário sem permissão"), refused.primary.constData());
    QCOMPARE(scalar(m_admin.get(), withIds(effect)), before);

    // PostgreSQL refuses a COMMIT inside a procedure called within an open transaction block, so
    // the BEGIN and ROLLBACK used below cannot wrap these statements.
    if (statement.startsWith("CALL"))
        return; // the procedures commit: their success is shown by the bulletin routines' tests
    PgConnPtr member = login(memberLogin);
    // The effect is read in the member's own session, because the owner's cannot see uncommitted
    // changes. For the new certificate the count goes from 1 to 2, for the deleted one from 1 to
    // 0. If the check fails, closing the session discards the change.
    TestDatabase::exec(member.get(), "BEGIN");
    TestDatabase::exec(member.get(), withIds(statement));
    QVERIFY(scalar(member.get(), withIds(effect)) != before);
    TestDatabase::exec(member.get(), "ROLLBACK");
}

// The demonstrative's own-state invoices are those of the company's state,
// whatever state the caller names.
void tst_CompanyRowSecurity::demonstrativeTakesTheCompanysState()
{
    // The order inside string_agg makes the text comparable between runs. Each line becomes
    // number:state:tax, joined by spaces; a line with a null in any of the three parts would drop
    // out of the text.
    const QByteArray lines = "SELECT string_agg(numero_nfe || ':' || uf || ':' || icms_pago, ' ' ORDER BY numero_nfe)"
                             "  FROM kolta_pec.rel_demonstrativo_icms WHERE id_boletim_abate = " + m_ownBulletin;
    const QString companysState = scalar(m_admin.get(), lines);
    // Without lines to start from, the comparisons below would match one empty text with another.
    QVERIFY(!companysState.isEmpty());

    PgConnPtr member = login(memberLogin);
    // The quotes belong to the values, since each is pasted into the CALL as an SQL literal.
    for (const char *claimed : {"'MS'", "'GO'", "''"}) {
        // The old lines go first, so that what is read afterwards was written by this call.
        // Nothing is rolled back here: when the checks pass, the last round has put back the same
        // lines that the fixture had.
        TestDatabase::exec(m_admin.get(), "DELETE FROM kolta_pec.rel_demonstrativo_icms WHERE id_boletim_abate = "
                                              + m_ownBulletin);
        TestDatabase::exec(member.get(), "CALL pkg_boletim_abate.relatorio_demonst_icms(" + m_ownBulletin
                                             + ", NULL, 1, 1, " + claimed + ", 0, 'P')");
        QCOMPARE(scalar(m_admin.get(), lines), companysState);
    }
}

// Rows that name a company name the wrong one on purpose: order 110 and the bulletin :outro belong
// to company 2, yet the statements say 1. The expected value is the parent's company, so a value
// merely kept from the statement fails.
void tst_CompanyRowSecurity::newRowTakesItsParentsCompany_data()
{
    QTest::addColumn<QByteArray>("statement"); // inserts one row, returning its company
    QTest::addColumn<QString>("empresa");      // the parent's; empty: refused for want of a parent

    QTest::newRow("settlement naming another company")
        << QByteArray("INSERT INTO kolta_pec.acerto (id_ordem_compra_gado, codigo_empresa) VALUES (110, 1)"
                      " RETURNING codigo_empresa")
        << QStringLiteral("2");
    // The lot's weight has no order key of its own; its company has to come through lote_abate,
    // which in turn took it from the order.
    QTest::newRow("lot weight, two levels below the order")
        << QByteArray("INSERT INTO kolta_pec.lote_abate_preco (id_lote_abate, id_especie_gado_nota, peso)"
                      " SELECT id_lote_abate, 1, 10 FROM kolta_pec.lote_abate WHERE id_ordem_compra_gado = 110"
                      " RETURNING codigo_empresa")
        << QStringLiteral("2");
    QTest::newRow("tax line of an entry invoice")
        << QByteArray("INSERT INTO kolta_mat.tributacao_entrada (sequencial_nota_entrada, codigo_tipo_imposto)"
                      " SELECT sequencial_nota_entrada, 2 FROM kolta_mat.nota_entrada WHERE nota_entrada = 5013"
                      " RETURNING codigo_empresa")
        << QStringLiteral("1");
    QTest::newRow("certificate naming another company")
        << QByteArray("INSERT INTO kolta_pec.boletim_abate_certificado"
                      " (id_boletim_abate, codigo_empresa, numero_certificado, tipo)"
                      " VALUES (:outro, 1, 'C-9', 1) RETURNING codigo_empresa")
        << QStringLiteral("2");
    QTest::newRow("demonstrative line") << QByteArray(
        "INSERT INTO kolta_pec.rel_demonstrativo_icms (id_boletim_abate, documento_icms)"
        " VALUES (:proprio, 'x') RETURNING codigo_empresa")
                                        << QStringLiteral("1");
    // No RETURNING is needed, as no row may result. Company 1 is named to show that a company
    // given by hand does not make up for a missing parent.
    QTest::newRow("settlement of no order")
        << QByteArray("INSERT INTO kolta_pec.acerto (id_ordem_compra_gado, codigo_empresa) VALUES (999999, 1)")
        << QString();
}

// Done by the owner, who loads the purchases, and undone afterwards.
void tst_CompanyRowSecurity::newRowTakesItsParentsCompany()
{
    QFETCH(QByteArray, statement);
    QFETCH(QString, empresa);
    PGconn *a = m_admin.get();
    TestDatabase::exec(a, "BEGIN");
    // Declared after BEGIN, so it also runs when a check returns early. After the refused insert
    // the transaction is in a failed state, and ROLLBACK is what makes the shared connection
    // usable again.
    const AtScopeEnd undo(a, "ROLLBACK");
    if (empresa.isEmpty()) {
        const servertest::Failure refused = failureOf(a, withIds(statement));
        // 23503 is PostgreSQL's foreign key violation. The wording is checked as well, so that a
        // refusal raised elsewhere under the same code does not count; this expects the server's
        // messages in English.
        QCOMPARE(refused.sqlState, QByteArray("23503"));
        QVERIFY2(refused.primary.contains("violates foreign key constraint"), refused.primary.constData());
    } else {
        QCOMPARE(scalar(a, withIds(statement)), empresa);
    }
}

void tst_CompanyRowSecurity::companyFollowsTheParent_data()
{
    QTest::addColumn<QByteArray>("change");
    QTest::addColumn<QByteArray>("rows");   // count and companies of the rows that must follow
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // The rows are found through their keys, not their company, so one that failed to follow is
    // still counted. A result of "12:2" would mean twelve rows, all of company 2; "12:1,2" would
    // mean that some stayed behind. UNION ALL is needed, as plain UNION would merge rows with
    // equal companies and spoil the count.
    const QByteArray belowOrder =
        "SELECT count(*) || ':' || string_agg(DISTINCT codigo_empresa::text, ',') FROM ("
        "       SELECT codigo_empresa FROM kolta_pec.item_ordem_compra_gado WHERE id_ordem_compra_gado = 110"
        " UNION ALL SELECT codigo_empresa FROM kolta_pec.recebimento_gado WHERE id_ordem_compra_gado = 110"
        " UNION ALL SELECT codigo_empresa FROM kolta_pec.nota_fiscal_produtor WHERE id_ordem_compra_gado = 110"
        " UNION ALL SELECT i.codigo_empresa FROM kolta_pec.item_nota_fiscal_produtor i"
        "             JOIN kolta_pec.nota_fiscal_produtor n USING (id_nota_fiscal_produtor)"
        "            WHERE n.id_ordem_compra_gado = 110"
        " UNION ALL SELECT codigo_empresa FROM kolta_pec.acerto WHERE id_ordem_compra_gado = 110"
        " UNION ALL SELECT f.codigo_empresa FROM kolta_pec.acerto_nota_fiscal f"
        "             JOIN kolta_pec.acerto c USING (id_acerto) WHERE c.id_ordem_compra_gado = 110"
        " UNION ALL SELECT f.codigo_empresa FROM kolta_pec.acerto_lote f"
        "             JOIN kolta_pec.acerto c USING (id_acerto) WHERE c.id_ordem_compra_gado = 110"
        " UNION ALL SELECT codigo_empresa FROM kolta_pec.lote_abate WHERE id_ordem_compra_gado = 110"
        " UNION ALL SELECT p.codigo_empresa FROM kolta_pec.lote_abate_preco p"
        "             JOIN kolta_pec.lote_abate l USING (id_lote_abate) WHERE l.id_ordem_compra_gado = 110) x";
    // A subselect in parentheses, usable wherever an id fits; min() makes it a single value. It
    // goes through the invoice link, which the move to another order does not touch, so it finds
    // the same settlement before and after the change.
    const QByteArray settlement = "(SELECT min(id_acerto) FROM kolta_pec.acerto_nota_fiscal f"
                                  "   JOIN kolta_mat.nota_entrada n USING (sequencial_nota_entrada)"
                                  "  WHERE n.nota_entrada = 8001)";
    // This moves the order without its invoice, which breaks the rule that
    // settlementAndItsInvoicesStayInOneCompany tries. That rule is checked at the end of a
    // transaction, and this one is rolled back before then.
    QTest::newRow("order to another company")
        << QByteArray("UPDATE kolta_pec.ordem_compra_gado SET codigo_empresa = 1 WHERE id_ordem_compra_gado = 110")
        << belowOrder << QStringLiteral("2") << QStringLiteral("1");
    QTest::newRow("entry invoice to another company")
        << QByteArray("UPDATE kolta_mat.nota_entrada SET codigo_empresa = 2 WHERE nota_entrada = 5013")
        << QByteArray("SELECT count(*) || ':' || string_agg(DISTINCT x.codigo_empresa::text, ',') FROM ("
                      "       SELECT codigo_empresa, sequencial_nota_entrada FROM kolta_pec.item_especie_nota"
                      " UNION ALL SELECT codigo_empresa, sequencial_nota_entrada FROM kolta_mat.tributacao_entrada) x"
                      " JOIN kolta_mat.nota_entrada n USING (sequencial_nota_entrada) WHERE n.nota_entrada = 5013")
        << QStringLiteral("1") << QStringLiteral("2");
    QTest::newRow("settlement moved to another company's order")
        << QByteArray("UPDATE kolta_pec.acerto SET id_ordem_compra_gado = 101 WHERE id_acerto = " + settlement)
        << QByteArray("SELECT count(*) || ':' || string_agg(DISTINCT codigo_empresa::text, ',') FROM ("
                      "       SELECT codigo_empresa FROM kolta_pec.acerto WHERE id_acerto = " + settlement
                      + " UNION ALL SELECT codigo_empresa FROM kolta_pec.acerto_nota_fiscal WHERE id_acerto = "
                      + settlement + " UNION ALL SELECT codigo_empresa FROM kolta_pec.acerto_lote WHERE id_acerto = "
                      + settlement + ") x")
        << QStringLiteral("2") << QStringLiteral("1");
    QTest::newRow("bulletin to another company")
        << QByteArray("UPDATE kolta_pec.boletim_abate SET codigo_empresa = 1, numero = 950"
                      " WHERE id_boletim_abate = :outro")
        << QByteArray(
               "SELECT count(*) || ':' || string_agg(DISTINCT codigo_empresa::text, ',') FROM ("
               "       SELECT codigo_empresa FROM kolta_pec.boletim_abate_certificado WHERE id_boletim_abate = :outro"
               " UNION ALL SELECT codigo_empresa FROM kolta_pec.rel_boletim_abate WHERE id_boletim_abate = :outro"
               " UNION ALL SELECT codigo_empresa FROM kolta_pec.rel_demonstrativo_icms"
               "            WHERE id_boletim_abate = :outro) x")
        << QStringLiteral("2") << QStringLiteral("1");
    // Before and after are both 2: the statement must run without an error and still leave the
    // weights with their order's company.
    QTest::newRow("company set by hand")
        << QByteArray("UPDATE kolta_pec.lote_abate_preco SET codigo_empresa = 1 WHERE id_lote_abate IN"
                      " (SELECT id_lote_abate FROM kolta_pec.lote_abate WHERE id_ordem_compra_gado = 110)")
        << belowOrder << QStringLiteral("2") << QStringLiteral("2");
}

// A parent's company reaches every row below it, however many levels down;
// done by the owner and undone afterwards.
void tst_CompanyRowSecurity::companyFollowsTheParent()
{
    QFETCH(QByteArray, change);
    QFETCH(QByteArray, rows);
    QFETCH(QString, before);
    QFETCH(QString, after);
    PGconn *a = m_admin.get();
    // Read before the transaction starts, and its count is reused for the second comparison. With
    // "7:2" before, the result must be "7:1": a lost or extra row fails just as a wrong company
    // does.
    const QString initially = scalar(a, withIds(rows));
    const QString count = initially.section(QLatin1Char(':'), 0, 0);
    QVERIFY2(count.toInt() > 0, qPrintable(initially));
    QCOMPARE(initially, count + QLatin1Char(':') + before);
    TestDatabase::exec(a, "BEGIN");
    const AtScopeEnd undo(a, "ROLLBACK");
    TestDatabase::exec(a, withIds(change));
    QCOMPARE(scalar(a, withIds(rows)), count + QLatin1Char(':') + after);
}

// A settlement added to an order while another session moves the order to
// another company ends with the company that session commits.
void tst_CompanyRowSecurity::rowAddedDuringACompanyChangeTakesTheNewCompany()
{
    // Made before the sessions, so that they end first and release the order.
    // The order's invoice moves with it: a settlement and its invoices stay in one company.
    const AtScopeEnd restore(m_admin.get(),
                             "UPDATE kolta_pec.ordem_compra_gado SET codigo_empresa = 2"
                             " WHERE id_ordem_compra_gado = 110;"
                             "UPDATE kolta_mat.nota_entrada SET codigo_empresa = 2"
                             " WHERE sequencial_nota_entrada = 8001");
    // Two sessions besides the owner's, because this one thread has to commit the first while the
    // second waits, and still look at the server's activity through a third.
    PgConnPtr changer = m_db->connect();
    PgConnPtr adder = m_db->connect();

    TestDatabase::exec(changer.get(), "BEGIN");
    // The uncommitted update keeps its lock on order 110 until COMMIT, and other sessions still
    // see company 2 until then.
    TestDatabase::exec(changer.get(), "UPDATE kolta_pec.ordem_compra_gado SET codigo_empresa = 1"
                                      " WHERE id_ordem_compra_gado = 110");
    // Without this the COMMIT below would be refused, as order and invoice would end in different
    // companies.
    TestDatabase::exec(changer.get(),
                       "UPDATE kolta_mat.nota_entrada SET codigo_empresa = 1"
                       " WHERE sequencial_nota_entrada = 8001");
    TestDatabase::exec(adder.get(), "BEGIN");
    // Sent without waiting for the answer. A blocking call could wait for the lock held by
    // changer, which this same thread has yet to commit, and the test would hang.
    QVERIFY(PQsendQuery(adder.get(), "INSERT INTO kolta_pec.acerto (id_ordem_compra_gado) VALUES (110)"
                                     " RETURNING codigo_empresa"));
    // Until the insert has finished or waits for the change.
    const QByteArray waits = "SELECT count(*) FROM pg_catalog.pg_stat_activity WHERE wait_event_type = 'Lock'"
                             " AND pid = " + QByteArray::number(PQbackendPID(adder.get()));
    // PQconsumeInput takes in what has arrived, and PQisBusy then tells whether the result is
    // complete. If it is not, the owner's session looks for that backend waiting on a lock. Either
    // state ends the wait, within ten seconds; the company checked below decides the test.
    QTRY_VERIFY_WITH_TIMEOUT((PQconsumeInput(adder.get()), !PQisBusy(adder.get()))
                                 || scalar(m_admin.get(), waits) == QLatin1String("1"),
                             10000);
    TestDatabase::exec(changer.get(), "COMMIT");

    // This blocks until the insert is done, which the COMMIT just above makes possible.
    testsupport::PgResultPtr added(PQgetResult(adder.get()));
    QCOMPARE(PQresultStatus(added.get()), PGRES_TUPLES_OK);
    QCOMPARE(QByteArray(PQgetvalue(added.get(), 0, 0)), QByteArray("1"));
    // libpq regards a sent query as finished once PQgetResult returns null; each result on the way
    // is freed by its PgResultPtr.
    while (testsupport::PgResultPtr(PQgetResult(adder.get())))
        ;
    // This takes the new settlement away again. The sessions are destroyed before restore runs, so
    // its updates find no lock of theirs on the order.
    TestDatabase::exec(adder.get(), "ROLLBACK");
}

// The planner may read a column's statistics for a login bound by a policy
// only through comparisons marked leakproof: were they so marked, the estimate
// of rows with a value would tell whether another company holds it.
void tst_CompanyRowSecurity::planEstimatesTellNothingOfOtherCompanies()
{
    // Committed at once, since other sessions do not use uncommitted rows' statistics. All 300
    // share one value, which makes it by far the most frequent in the column and easy to recognise
    // in an estimate.
    TestDatabase::exec(m_admin.get(),
                       withIds("INSERT INTO kolta_pec.boletim_abate_certificado"
                               " (id_boletim_abate, numero_certificado, uf, valor_credito, tipo)"
                               " SELECT :outro, 'L-' || i, 'MS', 98765.43, 1"
                               "   FROM generate_series(1, 300) i"));
    // The pattern matches the numbers L-1 to L-300 and leaves the fixture's C-1 alone.
    AtScopeEnd removed(m_admin.get(),
                       "DELETE FROM kolta_pec.boletim_abate_certificado"
                       " WHERE numero_certificado LIKE 'L-%'");
    // The planner works from collected statistics, so they have to be refreshed after the insert
    // for the value to weigh in the estimates.
    TestDatabase::exec(m_admin.get(), "ANALYZE kolta_pec.boletim_abate_certificado");
    // EXPLAIN plans the query without running it. In the JSON the outermost node comes first, so
    // the text after the first "Plan Rows" mark, up to the next comma, is the estimate for the
    // whole query: from "Plan Rows": 300, it takes 300.
    const auto estimate = [](PGconn *c, const char *value) {
        return scalar(c,
                      QByteArray("EXPLAIN (FORMAT JSON) SELECT * FROM kolta_pec.boletim_abate_certificado"
                                 " WHERE valor_credito = ")
                          + value)
            .section(QStringLiteral("\"Plan Rows\": "), 1)
            .section(QLatin1Char(','), 0, 0)
            .toInt();
    };
    // A control: the owner's estimate must reflect the 300 rows, with room for inexact figures.
    // Otherwise equal estimates below could simply mean that the statistics say nothing.
    QVERIFY(estimate(m_admin.get(), "98765.43") >= 250);
    for (const QByteArray &name : {memberLogin, restrictedLogin}) {
        PgConnPtr s = login(name);
        // The first value is held by company 2, the second is not put in by the fixture. Equal
        // estimates mean that a login cannot tell them apart; the figure itself does not matter.
        QCOMPARE(estimate(s.get(), "98765.43"), estimate(s.get(), "12345.67"));
    }
}

// A login that may not work with company 2 holds whatever it can reach of
// company 2's numbering series; company 2's generation must not wait for it.
void tst_CompanyRowSecurity::seriesLockIsOnlyForTheCompanysUsers()
{
    // This login gets no row in kolta.usuario_empresa here, so it is tried beside the member, who
    // has company 1.
    const QByteArray nobody = "kolta_sem_empresa";
    servertest::ensureModuleLogin(m_admin.get(), nobody);
    for (const QByteArray &name : {nobody, memberLogin}) {
        PgConnPtr holder = login(name);
        PGconn *h = holder.get();
        // Taken before BEGIN and at session level, so it lasts until the holder disconnects. The
        // second key is company, year and type, the same three values that trava_serie is given
        // below. Advisory locks need no right on a table, so any login can hold this pair.
        TestDatabase::exec(h,
                           "SELECT pg_catalog.pg_advisory_lock(hashtext('kolta_pec.boletim_abate'),"
                           " hashtext('2/2026/P'))");
        TestDatabase::exec(h, "BEGIN");
        // The same pair at transaction level, kept until the transaction ends; a session may hold
        // both kinds together.
        TestDatabase::exec(h,
                           "SELECT pg_catalog.pg_advisory_xact_lock(hashtext('kolta_pec.boletim_abate'),"
                           " hashtext('2/2026/P'))");
        for (const char *attempt :
             {"SELECT pkg_boletim_abate.trava_serie(2, 2026, 'P')", "SELECT * FROM kolta_pec.serie_boletim FOR UPDATE",
              "LOCK TABLE kolta_pec.serie_boletim IN EXCLUSIVE MODE",
              "SELECT * FROM kolta_pec.boletim_abate WHERE codigo_empresa = 2 FOR UPDATE"}) {
            // An error would otherwise abort the whole transaction and block the attempts after
            // it. Rolling back to the savepoint undoes the failed one alone, while RELEASE keeps
            // the locks that a successful one obtained.
            TestDatabase::exec(h, "SAVEPOINT tentativa");
            // An empty state means that the statement went through. Either outcome is accepted;
            // what counts is whether the generation below has to wait.
            if (failureOf(h, attempt).sqlState.isEmpty())
                TestDatabase::exec(h, "RELEASE SAVEPOINT tentativa");
            else
                TestDatabase::exec(h, "ROLLBACK TO SAVEPOINT tentativa");
        }

        // Opened while the holder's transaction is still running, so that whatever it locked is in
        // force during the call.
        PgConnPtr company2 = m_db->connect();
        TestDatabase::exec(company2.get(), "SET ROLE kolta_user");
        // A wait for a lock becomes an error after two seconds instead of hanging the test, so a
        // blocked generation shows up as a non-empty state.
        TestDatabase::exec(company2.get(), "SET lock_timeout = '2s'");
        const servertest::Failure waited =
            failureOf(company2.get(), "CALL pkg_boletim_abate.gerar_boletim_abate('2026-12-03', 2, 0, 'P')");
        QVERIFY2(waited.sqlState.isEmpty(), waited.message.constData());
    }
}

// The first three rows each leave a settlement and its invoice in different companies, reached
// from the link, the order and the invoice; the last moves both sides and must pass.
void tst_CompanyRowSecurity::settlementAndItsInvoicesStayInOneCompany_data()
{
    QTest::addColumn<QByteArray>("change");
    QTest::addColumn<bool>("refused");

    // Order 110 of company 2 has one settlement, which links entry invoice 8001 alone.
    QTest::newRow("link to another company's invoice")
        << QByteArray("INSERT INTO kolta_pec.acerto_nota_fiscal (id_acerto, sequencial_nota_entrada)"
                      " SELECT min(c.id_acerto), 8001 FROM kolta_pec.acerto c WHERE c.codigo_empresa = 1")
        << true;
    QTest::newRow("order moved without its invoices")
        << QByteArray("UPDATE kolta_pec.ordem_compra_gado SET codigo_empresa = 1 WHERE id_ordem_compra_gado = 110")
        << true;
    QTest::newRow("invoice moved without its settlement")
        << QByteArray("UPDATE kolta_mat.nota_entrada SET codigo_empresa = 1 WHERE sequencial_nota_entrada = 8001")
        << true;
    // Between the two updates the companies differ, so a check made after each statement would
    // refuse this legitimate move.
    QTest::newRow("order moved with its invoices")
        << QByteArray("UPDATE kolta_pec.ordem_compra_gado SET codigo_empresa = 1 WHERE id_ordem_compra_gado = 110;"
                      "UPDATE kolta_mat.nota_entrada SET codigo_empresa = 1 WHERE sequencial_nota_entrada = 8001")
        << false;
}

// Checked when the transaction ends (here forced at once, then undone).
void tst_CompanyRowSecurity::settlementAndItsInvoicesStayInOneCompany()
{
    QFETCH(QByteArray, change);
    QFETCH(bool, refused);
    PGconn *a = m_admin.get();
    TestDatabase::exec(a, "BEGIN");
    const AtScopeEnd undo(a, "ROLLBACK");
    // The change itself has to go through in all rows, the refused ones too; the verdict comes
    // with the next statement.
    TestDatabase::exec(a, change);
    // This makes PostgreSQL check at once what it had put off until COMMIT, so the verdict is
    // known without committing anything.
    const servertest::Failure checked = failureOf(a, "SET CONSTRAINTS ALL IMMEDIATE");
    // 23000 is the general code for an integrity violation, distinct from the 23503 of a missing
    // parent. An accepted change gives an empty state, which equals an empty QByteArray.
    QCOMPARE(checked.sqlState, refused ? QByteArray("23000") : QByteArray());
    if (refused)
        QVERIFY2(checked.primary.contains("empresas diferentes"), checked.primary.constData());
}

// The guiless main creates a QCoreApplication, so the tests run without a display. The .moc file
// is included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(tst_CompanyRowSecurity)
#include "tst_CompanyRowSecurity.moc"
