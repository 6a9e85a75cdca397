// pkg_boletim_abate.boletim_anterior: which bulletin's carried balance opens a
// bulletin, on a small hand-made chain of bulletins.
#include "tests/server/ServerTestSession.h"

#include <QTest>

using testsupport::PgConnPtr;
using testsupport::TestDatabase;

namespace {

// id | company | group | type | day | number | year | carried balance
// Ids are given out of day order on purpose (28/02 generated after 01/03).
const char *const fixture = R"SQL(
INSERT INTO kolta_fis.empresa (codigo_empresa, razao_social, uf) VALUES (9, 'SEM PERMISSAO', 'SP');
INSERT INTO kolta_pec.boletim_abate (id_boletim_abate, codigo_empresa, id_grupo_especie, tipo_abate,
                                     data, numero, ano, saldo_proximo_boletim) VALUES
    (9001, 1, 1, 'P',  '2025-12-30', 300, 2025, 17),
    (9002, 1, 2, 'P',  '2025-12-30', 301, 2025, 4),
    (9003, 1, 1, NULL, '2026-01-02',   1, 2026, NULL),
    (9004, 1, 2, 'P',  '2026-01-02',   2, 2026, 6),
    (9005, 2, 1, 'P',  '2026-01-05',   2, 2026, 50),
    (9006, 1, 1, 'T',  '2026-01-05',   1, 2026, 80),
    (9007, 1, 1, 'P',  '2026-01-05',   3, 2026, 12),
    (9008, 1, 1, 'P',  '2026-03-01',   5, 2026, 20),
    (9009, 1, 1, 'P',  '2026-02-28',   6, 2026, 9),
    (9010, 2, 1, 'P',  '2026-01-04',   1, 2026, 33),
    (9011, 9, 1, 'P',  '2026-01-05',   1, 2026, 1);
)SQL";

} // namespace

// Runs the previous-bulletin lookup on one database that is filled once and shared by all the
// cases, so a case must leave the fixture's chains as it found them. The table-driven case checks
// both the id found and the balance it carries, two more cover unknown and forbidden bulletins,
// and the last adds thousands of rows to check the query plan. Those rows go to company 2, group
// 2, which has no fixture bulletin, so they join none of the expected chains.
class tst_BoletimAnterior : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void previousBulletin_data();
    void previousBulletin();
    void unknownBulletinHasNoPrevious();
    void refusedForACompanyTheUserMayNotSee();
    void oneIndexProbePerLookup();

private:
    // Declared before the connection because members are destroyed in reverse order: the
    // connection is released first, then the database object.
    std::unique_ptr<TestDatabase> m_db;
    PgConnPtr m_conn;
};

void tst_BoletimAnterior::initTestCase()
{
    m_db = std::make_unique<TestDatabase>(QStringLiteral("bol_anterior"));
    m_conn = m_db->connect();
    TestDatabase::exec(m_conn.get(), fixture);
}

void tst_BoletimAnterior::previousBulletin_data()
{
    QTest::addColumn<int>("boletim");
    QTest::addColumn<QString>("anterior");     // empty: none
    QTest::addColumn<QString>("saldoAbertura"); // the opening balance A it gives

    QTest::newRow("first of a chain") << 9001 << "" << "0";
    QTest::newRow("other group same day is a chain of its own") << 9002 << "" << "0";
    // The chain ignores the year and the restart of numbers: 9003 is number 1 of 2026 and still
    // follows 9001, number 300 of 2025.
    QTest::newRow("previous in the year before, null type as P") << 9003 << "9001" << "17";
    // Number 1 of 2026 is 9003, but it belongs to group 1, so 9004 goes back to 9002 and its
    // balance of 4.
    QTest::newRow("group's previous, not the number before") << 9004 << "9002" << "4";
    // A null balance does not make the lookup skip a bulletin: 9007 stops at 9003 and opens with
    // 0, not with the 17 of 9001.
    QTest::newRow("previous with a null balance") << 9007 << "9003" << "0";
    QTest::newRow("second company on its own chain") << 9005 << "9010" << "33";
    QTest::newRow("other slaughter type on the same day not taken") << 9006 << "" << "0";
    // The day decides before the id: 9008 has the lower id but is dated 1 March, so 9009 of 28
    // February follows 9007.
    QTest::newRow("day generated after a later day") << 9009 << "9007" << "12";
    QTest::newRow("later day takes the day generated after it") << 9008 << "9009" << "9";
}

void tst_BoletimAnterior::previousBulletin()
{
    QFETCH(int, boletim);
    QFETCH(QString, anterior);
    QFETCH(QString, saldoAbertura);
    const QByteArray id = QByteArray::number(boletim);
    QCOMPARE(servertest::scalar(m_conn.get(), "SELECT pkg_boletim_abate.boletim_anterior(" + id + ")"),
             anterior.isEmpty() ? QString() : anterior);
    // The coalesce stands outside the subquery so that it covers both ways to 0: no previous
    // bulletin, where the subquery gives no row, and a previous one whose balance is null.
    QCOMPARE(servertest::scalar(m_conn.get(),
                                "SELECT coalesce((SELECT saldo_proximo_boletim FROM kolta_pec.boletim_abate"
                                "                  WHERE id_boletim_abate = pkg_boletim_abate.boletim_anterior("
                                    + id + ")), 0)"),
             saldoAbertura);
}

void tst_BoletimAnterior::unknownBulletinHasNoPrevious()
{
    QCOMPARE(servertest::scalar(m_conn.get(), "SELECT pkg_boletim_abate.boletim_anterior(424242)"), QString());
    QCOMPARE(servertest::scalar(m_conn.get(), "SELECT pkg_boletim_abate.boletim_anterior(NULL)"), QString());
}

void tst_BoletimAnterior::refusedForACompanyTheUserMayNotSee()
{
    // Bulletin 9011 exists, so this is a refusal and not a missing row; 42501 is PostgreSQL's
    // insufficient_privilege.
    const servertest::Failure f =
        servertest::failureOf(m_conn.get(), "SELECT pkg_boletim_abate.boletim_anterior(9011)");
    QCOMPARE(f.sqlState, QByteArray("42501"));
    QVERIFY2(f.primary.contains("9"), f.message.constData());
}

void tst_BoletimAnterior::oneIndexProbePerLookup()
{
    // The cost must not grow with the years of bulletins before this one: the
    // lookup's shape is served by the index in order, without sorting history.
    TestDatabase::exec(m_conn.get(),
                       "INSERT INTO kolta_pec.boletim_abate (id_boletim_abate, codigo_empresa, id_grupo_especie,"
                       "                                     tipo_abate, data, numero, ano)"
                       " SELECT 100000 + g, 2, 2, 'P', date '2010-01-01' + g, 1 + g % 366, 2010 + g / 366"
                       "   FROM generate_series(0, 5000) g; ANALYZE kolta_pec.boletim_abate");
    // This plans a written-out query and does not call the function, so a change to the function's
    // search must be repeated here. The row comparison takes earlier days, or the same day with a
    // lower id, and the descending order with LIMIT 1 keeps the nearest.
    testsupport::PgResultPtr r = TestDatabase::exec(
        m_conn.get(),
        "EXPLAIN (COSTS OFF) SELECT a.id_boletim_abate FROM kolta_pec.boletim_abate a"
        " WHERE a.codigo_empresa = 2 AND a.id_grupo_especie = 2 AND coalesce(a.tipo_abate, 'P') = 'P'"
        "   AND (a.data, a.id_boletim_abate) < (date '2026-01-05', 9000)"
        " ORDER BY a.codigo_empresa DESC, a.id_grupo_especie DESC, coalesce(a.tipo_abate, 'P') DESC,"
        "          a.data DESC, a.id_boletim_abate DESC LIMIT 1");
    QString plan;
    for (int i = 0; i < PQntuples(r.get()); ++i)
        plan += QString::fromUtf8(PQgetvalue(r.get(), i, 0)) + QLatin1Char('\n');
    QVERIFY2(plan.contains(QLatin1String("boletim_abate_sequencia_ix")), qPrintable(plan));
    // Naming the index is not enough, as a plan could filter through it and still sort every match
    // before the limit.
    QVERIFY2(!plan.contains(QLatin1String("Sort")), qPrintable(plan));
}

QTEST_MAIN(tst_BoletimAnterior)
#include "tst_BoletimAnterior.moc"
