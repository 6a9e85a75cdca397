// pkg_boletim_abate.rol_boletins and recalcula_saldos on a chain made from the
// demonstration purchases (server/demo/40_compras_gado.sql) with a few changes
// so that balances move, and two bulletins of the next year without purchases.
#include "tests/server/ServerTestSession.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTest>

#include <stdexcept>
#include <vector>

using servertest::rows;
using testsupport::PgConnPtr;
using testsupport::PgResultPtr;
using testsupport::TestDatabase;

namespace {

// Own slaughter of company 1, BOVINOS (group 1):
//   01/12/2026  entries 25 here (order 101 gets 5 heads more on its producer's
//               invoice than it slaughters) + 35 other states = 60, slaughtered 55
//   02/12/2026  entries 8 + 17 = 25, slaughtered 25, 2 head left on foot
//   04/01/2027  no purchases
//   05/01/2027  no purchases, 1 head in the first described exit
// BUBALINOS (group 2) on 01/12, third-party slaughter of company 1 on 03/12 and
// company 2's own slaughter on 03/12 are chains of their own. Company 9 is one the
// user may not see.
const char *const fixture = R"SQL(
INSERT INTO kolta_pec.item_nota_fiscal_produtor
       (id_item_nota_fiscal_produtor, id_nota_fiscal_produtor, id_especie_gado, quantidade, valor)
VALUES (1901, 1001, 1, 5, 19250.00);
CALL pkg_boletim_abate.gerar_boletim_abate('2026-12-01', 1, 1, 'P');
CALL pkg_boletim_abate.gerar_boletim_abate('2026-12-02', 1, 1, 'P');
CALL pkg_boletim_abate.gerar_boletim_abate('2026-12-03', 1, 1, 'T');
CALL pkg_boletim_abate.gerar_boletim_abate('2026-12-03', 2, 1, 'P');
UPDATE kolta_pec.boletim_abate SET saldo_proximo_boletim = NULL;
UPDATE kolta_pec.boletim_abate SET qtde_saida_empe = 2
 WHERE codigo_empresa = 1 AND data = '2026-12-02' AND id_grupo_especie = 1;
INSERT INTO kolta_pec.boletim_abate (codigo_empresa, data, numero, ano, id_grupo_especie,
                                     agrupado_grupo_especie, tipo_abate, quantidade_saida1)
VALUES (1, '2027-01-04', 1, 2027, 1, 1, 'P', NULL),
       (1, '2027-01-05', 2, 2027, 1, 1, NULL, 1);
INSERT INTO kolta_fis.empresa (codigo_empresa, razao_social, uf) VALUES (9, 'SEM PERMISSAO', 'SP');
INSERT INTO kolta_pec.boletim_abate (codigo_empresa, data, numero, ano, id_grupo_especie, tipo_abate)
VALUES (9, '2026-12-01', 1, 2026, 1, 'P');
)SQL";

// The register as "number|A|here|others|B|C|slaughtered|D|E|stored|differs|breaks".
QStringList rol(PGconn *c, int empresa, const char *de, const char *ate, const char *tipo, const char *grupo)
{
    return rows(c, QStringLiteral("SELECT numero_ano, saldo_anterior, entrada_mesma_uf, entrada_outras_uf,"
                                  "       soma_entradas, subtotal_entradas, qtde_abatida, soma_saidas,"
                                  "       saldo_calculado, saldo_proximo_boletim, saldo_difere, cadeia_quebrada"
                                  "  FROM pkg_boletim_abate.rol_boletins(%1, '%2', '%3', '%4', %5)")
                       .arg(empresa).arg(QLatin1String(de), QLatin1String(ate), QLatin1String(tipo),
                                         QLatin1String(grupo))
                       .toUtf8());
}

QStringList rolBovinos(PGconn *c) { return rol(c, 1, "2026-11-01", "2027-01-31", "P", "1"); }

// "id:stored|new" of what a recompute changed.
QStringList recalcula(PGconn *c, const QByteArray &boletim)
{
    return rows(c, "SELECT numero_ano, saldo_gravado, saldo_novo FROM pkg_boletim_abate.recalcula_saldos("
                       + boletim + ")");
}

QByteArray idDe(PGconn *c, int empresa, const char *dia, int grupo, const char *tipo)
{
    return servertest::scalar(c, QStringLiteral("SELECT id_boletim_abate FROM kolta_pec.boletim_abate"
                                                " WHERE codigo_empresa = %1 AND data = '%2'"
                                                "   AND id_grupo_especie = %3 AND coalesce(tipo_abate, 'P') = '%4'")
                                     .arg(empresa).arg(QLatin1String(dia)).arg(grupo).arg(QLatin1String(tipo))
                                     .toUtf8())
        .toUtf8();
}

QStringList saldosGravados(PGconn *c)
{
    return rows(c, "SELECT codigo_empresa || '/' || id_grupo_especie || '/' || coalesce(tipo_abate, 'P') || '/'"
                   "       || data || ':' || coalesce(saldo_proximo_boletim::text, '-')"
                   "  FROM kolta_pec.boletim_abate ORDER BY codigo_empresa, data, id_grupo_especie, tipo_abate");
}

int marcados(const QStringList &linhas)
{
    int n = 0;
    for (const QString &l : linhas)
        n += l.endsWith(QLatin1String("|1|0")) || l.endsWith(QLatin1String("|0|1")) || l.endsWith(QLatin1String("|1|1"));
    return n;
}

} // namespace

class tst_RolBoletins : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void chainFiguresBeforeAnyBalanceIsStored();
    void generatedBulletinsStoreTheirBalance();
    void recomputeStoresTheChainOnceAndThenChangesNothing();
    void rowFiguresDoNotDependOnThePeriod();
    void correctedOldBulletinFlagsWhereTheChainBreaks_data();
    void correctedOldBulletinFlagsWhereTheChainBreaks();
    void chainBrokenBeforeThePeriodFlagsItsFirstRow();
    void companiesTypesAndGroupsKeptApart();
    void refusedForACompanyTheUserMayNotSee_data();
    void refusedForACompanyTheUserMayNotSee();
    void refusedWithoutTheRightToChangeBulletins();
    void twoSessionsRecomputingAtOnceLeaveOneChain();
    void keptMovementFollowsItsSources_data();
    void keptMovementFollowsItsSources();
    void writeCommittedWhileListingIsSeenNextTime();
    void generationKeepsTheMovementAtOnce();
    void listingWithAnOldSnapshotNeverKeepsStaleFigures();
    void recomputeOfTwoChainsBesideAListingOfTheSecond();
    void companiesListingTheSameDayNeverWaitForEachOther();
    void bulletinDeletedDuringAListingIsLeftOut();
    void onlyTheNotingTriggersWriteNotes();

private:
    std::unique_ptr<TestDatabase> m_db;
    PgConnPtr m_conn;
};

void tst_RolBoletins::init()
{
    m_db = std::make_unique<TestDatabase>(QStringLiteral("rol_boletins"));
    m_conn = m_db->connect();
    // One statement at a time: generation commits, which a multi-statement string forbids.
    for (const QByteArray &comando : QByteArray(fixture).split(';'))
        if (!comando.trimmed().isEmpty())
            TestDatabase::exec(m_conn.get(), comando);
    TestDatabase::exec(m_conn.get(), "SET ROLE kolta_user");
}

void tst_RolBoletins::cleanup()
{
    m_conn.reset();
    m_db.reset();
}

void tst_RolBoletins::chainFiguresBeforeAnyBalanceIsStored()
{
    // Nothing stored yet: every bulletin opens with 0 (A) and shows its own C = A + B
    // and E = C - D, as its detail does; the chain breaks where the previous E is not 0.
    QCOMPARE(rolBovinos(m_conn.get()),
             (QStringList{
                 "001/2026|0|25|35|60|60|55|55|5||1|0",
                 "003/2026|0|8|17|25|25|25|27|-2||1|1",
                 "001/2027|0|0|0|0|0|0|0|0||1|1",
                 "002/2027|0|0|0|0|0|0|1|-1||1|0",
             }));
}

// Generated afresh, a chain opens right: each bulletin stores A + B - slaughtered.
void tst_RolBoletins::generatedBulletinsStoreTheirBalance()
{
    PGconn *c = m_conn.get();
    TestDatabase::exec(c, "RESET ROLE");
    TestDatabase::exec(c, "DELETE FROM kolta_pec.boletim_abate WHERE codigo_empresa = 1");
    TestDatabase::exec(c, "CALL pkg_boletim_abate.gerar_boletim_abate('2026-12-01', 1, 1, 'P')");
    TestDatabase::exec(c, "CALL pkg_boletim_abate.gerar_boletim_abate('2026-12-02', 1, 1, 'P')");
    QCOMPARE(rolBovinos(c), (QStringList{
        "001/2026|0|25|35|60|60|55|55|5|5|0|0",
        "003/2026|5|8|17|25|30|25|25|5|5|0|0",
    }));
}

void tst_RolBoletins::recomputeStoresTheChainOnceAndThenChangesNothing()
{
    PGconn *c = m_conn.get();
    const QByteArray primeiro = idDe(c, 1, "2026-12-01", 1, "P");
    QCOMPARE(recalcula(c, primeiro), (QStringList{"001/2026||5", "003/2026||3", "001/2027||3", "002/2027||2"}));
    QCOMPARE(rolBovinos(c), (QStringList{
        "001/2026|0|25|35|60|60|55|55|5|5|0|0",
        "003/2026|5|8|17|25|30|25|27|3|3|0|0",
        "001/2027|3|0|0|0|3|0|0|3|3|0|0",
        "002/2027|3|0|0|0|3|0|1|2|2|0|0",
    }));
    const QStringList depois = saldosGravados(c);
    QCOMPARE(recalcula(c, primeiro), QStringList());
    QCOMPARE(saldosGravados(c), depois);
}

void tst_RolBoletins::rowFiguresDoNotDependOnThePeriod()
{
    // With stale balances (an exit added after the chain was stored), each bulletin
    // still shows the same A to E and marks from whichever day the listing starts.
    PGconn *c = m_conn.get();
    recalcula(c, idDe(c, 1, "2026-12-01", 1, "P"));
    TestDatabase::exec(c,
                       "UPDATE kolta_pec.boletim_abate SET quantidade_saida2 = 2"
                       " WHERE codigo_empresa = 1 AND data = '2026-12-01' AND id_grupo_especie = 1");
    const QStringList inteiro = rolBovinos(c);
    QCOMPARE(rol(c, 1, "2026-12-02", "2027-01-31", "P", "1"), inteiro.mid(1));
    QCOMPARE(rol(c, 1, "2027-01-05", "2027-01-31", "P", "1"), inteiro.mid(3));
}

void tst_RolBoletins::correctedOldBulletinFlagsWhereTheChainBreaks_data()
{
    QTest::addColumn<QByteArray>("correcao");
    QTest::addColumn<QStringList>("esperado");   // flags per bulletin, "differs|breaks"
    QTest::addColumn<QStringList>("alterados");  // what the recompute changes

    // An exit forgotten and typed later, without the detail: the first bulletin's
    // stored balance differs from its E, and the next one opens with it, not with
    // that E. The later ones stand as they are.
    QTest::newRow("exit added, balance not stored")
        << QByteArray("UPDATE kolta_pec.boletim_abate SET quantidade_saida2 = 2"
                      " WHERE codigo_empresa = 1 AND data = '2026-12-01' AND id_grupo_especie = 1")
        << QStringList{"1|0", "0|1", "0|0", "0|0"}
        << QStringList{"001/2026|5|3", "003/2026|3|1", "001/2027|3|1", "002/2027|2|0"};
    // The same saved through the detail, which stores its own balance: the next
    // bulletin's stored balance differs from its E, and the one after opens with it.
    QTest::newRow("exit added and balance stored")
        << QByteArray("UPDATE kolta_pec.boletim_abate SET quantidade_saida2 = 2, saldo_proximo_boletim = 3"
                      " WHERE codigo_empresa = 1 AND data = '2026-12-01' AND id_grupo_especie = 1")
        << QStringList{"0|0", "1|0", "0|1", "0|0"} << QStringList{"003/2026|3|1", "001/2027|3|1", "002/2027|2|0"};
}

void tst_RolBoletins::correctedOldBulletinFlagsWhereTheChainBreaks()
{
    QFETCH(QByteArray, correcao);
    QFETCH(QStringList, esperado);
    QFETCH(QStringList, alterados);
    PGconn *c = m_conn.get();
    const QByteArray primeiro = idDe(c, 1, "2026-12-01", 1, "P");
    recalcula(c, primeiro);
    TestDatabase::exec(c, correcao);

    QStringList flags;
    for (const QString &linha : rolBovinos(c))
        flags << linha.section(QLatin1Char('|'), -2);
    QCOMPARE(flags, esperado);

    QCOMPARE(recalcula(c, primeiro), alterados);
    QCOMPARE(marcados(rolBovinos(c)), 0);
    QCOMPARE(recalcula(c, primeiro), QStringList());
}

void tst_RolBoletins::chainBrokenBeforeThePeriodFlagsItsFirstRow()
{
    PGconn *c = m_conn.get();
    recalcula(c, idDe(c, 1, "2026-12-01", 1, "P"));
    // The last bulletin of 2026 is changed; the period starts in 2027.
    TestDatabase::exec(c, "UPDATE kolta_pec.boletim_abate SET qtde_saida_empe = 3"
                          " WHERE codigo_empresa = 1 AND data = '2026-12-02' AND id_grupo_especie = 1");
    QCOMPARE(rol(c, 1, "2027-01-01", "2027-01-31", "P", "1"), (QStringList{
        "001/2027|3|0|0|0|3|0|0|3|3|0|1",
        "002/2027|3|0|0|0|3|0|1|2|2|0|0",
    }));
}

void tst_RolBoletins::companiesTypesAndGroupsKeptApart()
{
    PGconn *c = m_conn.get();
    // All groups and both types: one chain after the other, each on its own.
    const QStringList todos = rows(c, "SELECT numero_ano || ':' || tipo_abate || ':' || grupo || ':' || saldo_anterior"
                                      "       || ':' || soma_entradas || ':' || saldo_calculado"
                                      "  FROM pkg_boletim_abate.rol_boletins(1, '2026-12-01', '2026-12-31', '0', NULL)");
    QCOMPARE(todos,
             (QStringList{"001/2026:P:BOVINOS:0:60:5", "003/2026:P:BOVINOS:0:25:-2", "002/2026:P:BUBALINOS:0:10:0",
                          "001/2026:T:BOVINOS:0:15:0"}));
    QCOMPARE(rol(c, 2, "2026-12-01", "2026-12-31", "P", "NULL"),
             QStringList{"001/2026|0|10|12|22|22|22|22|0||1|0"});
    QCOMPARE(rol(c, 1, "2026-12-01", "2026-12-31", "T", "NULL"),
             QStringList{"001/2026|0|5|10|15|15|15|15|0||1|0"});

    // Mending one chain leaves the others as they were.
    const QStringList antes = saldosGravados(c);
    recalcula(c, idDe(c, 1, "2026-12-01", 1, "P"));
    QStringList outros;
    for (const QStringList &lista : {antes, saldosGravados(c)}) {
        QStringList fora;
        for (const QString &s : lista)
            if (!s.startsWith(QLatin1String("1/1/P/")))
                fora << s;
        outros << fora.join(QLatin1Char(','));
    }
    QCOMPARE(outros.at(1), outros.at(0));
}

void tst_RolBoletins::refusedForACompanyTheUserMayNotSee_data()
{
    QTest::addColumn<QByteArray>("sql");
    QTest::newRow("register") << QByteArray("SELECT * FROM pkg_boletim_abate.rol_boletins(9, '2026-12-01', '2026-12-31', 'P', NULL)");
    QTest::newRow("recompute") << QByteArray("SELECT * FROM pkg_boletim_abate.recalcula_saldos("
                                             "(SELECT id_boletim_abate FROM kolta_pec.boletim_abate WHERE codigo_empresa = 9))");
    QTest::newRow("keeping the movement")
        << QByteArray("SELECT pkg_boletim_abate.guarda_movimento(ARRAY(SELECT id_boletim_abate"
                      " FROM kolta_pec.boletim_abate WHERE codigo_empresa IN (1, 9) ORDER BY codigo_empresa))");
}

void tst_RolBoletins::refusedForACompanyTheUserMayNotSee()
{
    QFETCH(QByteArray, sql);
    // The row policies hide company 9's bulletin from the module's role: the
    // recompute looks it up as its owner sees it.
    TestDatabase::exec(m_conn.get(), "RESET ROLE");
    const servertest::Failure f = servertest::failureOf(m_conn.get(), sql);
    QCOMPARE(f.sqlState, QByteArray("42501"));
    QVERIFY2(f.primary.contains("9"), f.message.constData());
}

void tst_RolBoletins::refusedWithoutTheRightToChangeBulletins()
{
    PGconn *c = m_conn.get();
    TestDatabase::exec(c, "RESET ROLE");
    TestDatabase::exec(c, "INSERT INTO kolta.usuario_restricao (usuario, no_update) VALUES (session_user, 1)"
                          " ON CONFLICT (usuario) DO UPDATE SET no_update = 1");
    const QStringList antes = saldosGravados(c);
    const servertest::Failure f = servertest::failureOf(
        c, "SELECT * FROM pkg_boletim_abate.recalcula_saldos(" + idDe(c, 1, "2026-12-01", 1, "P") + ")");
    QCOMPARE(f.sqlState, QByteArray("42501"));
    QCOMPARE(saldosGravados(c), antes);
}

void tst_RolBoletins::twoSessionsRecomputingAtOnceLeaveOneChain()
{
    PGconn *a = m_conn.get();
    PgConnPtr outra = m_db->connect();
    PGconn *b = outra.get();
    TestDatabase::exec(b, "SET ROLE kolta_user");
    const QByteArray primeiro = idDe(a, 1, "2026-12-01", 1, "P");
    const QByteArray segundo = idDe(a, 1, "2026-12-02", 1, "P");

    TestDatabase::exec(a, "BEGIN");
    QCOMPARE(recalcula(a, primeiro).size(), 4);
    // The second session starts from a later bulletin while the first holds the chain.
    QVERIFY(PQsendQuery(b, "SELECT numero_ano FROM pkg_boletim_abate.recalcula_saldos(" + segundo + ")") == 1);
    // Watched from a third session: a transaction keeps its first view of the activity.
    PgConnPtr observador = m_db->connect();
    QTRY_COMPARE_WITH_TIMEOUT(servertest::scalar(observador.get(),
                                                 "SELECT count(*) FROM pg_stat_activity"
                                                 " WHERE wait_event_type = 'Lock'"),
                              QStringLiteral("1"), 10000);
    TestDatabase::exec(a, "COMMIT");

    int linhas = -1;
    QString erro;
    while (PGresult *r = PQgetResult(b)) {
        if (PQresultStatus(r) == PGRES_TUPLES_OK)
            linhas = PQntuples(r);
        else
            erro = QString::fromUtf8(PQresultErrorMessage(r));
        PQclear(r);
    }
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    // It read the chain the first one stored: nothing left to change.
    QCOMPARE(linhas, 0);
    QCOMPARE(marcados(rolBovinos(a)), 0);
}

// The figures kept per bulletin that differ from what the purchases give now.
QStringList keptButStale(PGconn *c)
{
    return rows(c, "WITH todos AS (SELECT array_agg(id_boletim_abate) AS ids FROM kolta_pec.boletim_abate)"
                   " (SELECT * FROM pkg_boletim_abate.movimento_guardado((SELECT ids FROM todos))"
                   "  EXCEPT SELECT * FROM pkg_boletim_abate.movimento_boletins((SELECT ids FROM todos)))"
                   " UNION ALL"
                   " (SELECT * FROM pkg_boletim_abate.movimento_boletins((SELECT ids FROM todos))"
                   "  EXCEPT SELECT * FROM pkg_boletim_abate.movimento_guardado((SELECT ids FROM todos)))");
}

// "here|others|slaughtered" of the register's first row.
QString primeiroMovimento(PGconn *c)
{
    const QStringList campos = rolBovinos(c).value(0).split(QLatin1Char('|'));
    return campos.value(2) + QLatin1Char('|') + campos.value(3) + QLatin1Char('|') + campos.value(6);
}

void tst_RolBoletins::keptMovementFollowsItsSources_data()
{
    // Each write reaches 01/12's figures (25 here, 35 others, 55 slaughtered)
    // through a different table; the register read before it keeps them.
    QTest::addColumn<QByteArray>("escrita");
    QTest::addColumn<QString>("depois");
    QTest::newRow("producer invoice line")
        << QByteArray("UPDATE kolta_pec.item_nota_fiscal_produtor SET quantidade = 9"
                      " WHERE id_item_nota_fiscal_produtor = 1901") << QStringLiteral("29|35|55");
    QTest::newRow("receipt removed")
        << QByteArray("DELETE FROM kolta_pec.recebimento_gado WHERE id_ordem_compra_gado = 103")
        << QStringLiteral("25|25|55");
    QTest::newRow("entry invoice line")
        << QByteArray("UPDATE kolta_pec.item_especie_nota SET quantidade = 18 WHERE id_item_especie_nota = 5002")
        << QStringLiteral("25|35|53");
    QTest::newRow("invoice moved to the next day")
        << QByteArray("UPDATE kolta_mat.nota_entrada SET data_emissao = '2026-12-02 08:00'"
                      " WHERE sequencial_nota_entrada = 5001") << QStringLiteral("25|35|35");
    QTest::newRow("settlement cancelled")
        << QByteArray("UPDATE kolta_pec.acerto SET cancelado = 1 WHERE id_acerto = 504")
        << QStringLiteral("25|35|45");
    QTest::newRow("settlement's lot unlinked")
        << QByteArray("DELETE FROM kolta_pec.acerto_lote WHERE id_acerto = 501") << QStringLiteral("25|35|35");
    QTest::newRow("lot's species weights removed")
        << QByteArray("DELETE FROM kolta_pec.lote_abate_preco WHERE id_lote_abate = 601")
        << QStringLiteral("25|35|35");
    QTest::newRow("order turned to third-party slaughter")
        << QByteArray("UPDATE kolta_pec.ordem_compra_gado SET tipo_abate = 'T' WHERE id_ordem_compra_gado = 101")
        << QStringLiteral("0|35|35");
    QTest::newRow("farm moved to another state")
        << QByteArray("UPDATE kolta_pec.propriedade_rural SET cep = '79002000' WHERE id_propriedade_rural = 1")
        << QStringLiteral("0|60|55");
    QTest::newRow("bulletin counts every group")
        << QByteArray("UPDATE kolta_pec.boletim_abate SET agrupado_grupo_especie = 0"
                      " WHERE codigo_empresa = 1 AND data = '2026-12-01' AND id_grupo_especie = 1")
        << QStringLiteral("35|35|65");
}

void tst_RolBoletins::keptMovementFollowsItsSources()
{
    QFETCH(QByteArray, escrita);
    QFETCH(QString, depois);
    PGconn *c = m_conn.get();
    QCOMPARE(primeiroMovimento(c), QStringLiteral("25|35|55"));
    QVERIFY(servertest::scalar(c, "SELECT count(*) FROM kolta_pec.movimento_boletim").toInt() >= 4);

    TestDatabase::exec(c, "RESET ROLE");
    TestDatabase::exec(c, escrita);
    TestDatabase::exec(c, "SET ROLE kolta_user");
    QCOMPARE(primeiroMovimento(c), depois);
    QCOMPARE(keptButStale(c), QStringList());
}

void tst_RolBoletins::writeCommittedWhileListingIsSeenNextTime()
{
    PGconn *c = m_conn.get();
    PgConnPtr outra = m_db->connect();
    PGconn *escritor = outra.get();
    TestDatabase::exec(escritor, "BEGIN");
    TestDatabase::exec(escritor, "UPDATE kolta_pec.item_especie_nota SET quantidade = 18"
                                 " WHERE id_item_especie_nota = 5002");
    // Listed while the write is open: the old figures are kept...
    QCOMPARE(primeiroMovimento(c), QStringLiteral("25|35|55"));
    TestDatabase::exec(escritor, "COMMIT");
    // ...and do not stand once it commits.
    QCOMPARE(primeiroMovimento(c), QStringLiteral("25|35|53"));
    QCOMPARE(keptButStale(c), QStringList());
}

namespace {

// A statement sent on a session of its own without waiting for its end.
class Pendente {
public:
    Pendente(PGconn *c, const QByteArray &sql) : m_conn(c)
    {
        if (PQsendQuery(c, sql.constData()) != 1)
            throw std::runtime_error(PQerrorMessage(c));
    }

    // Waits until the statement ended or waits for a lock another session holds,
    // as a third session sees it; true when it ended.
    bool terminaOuEspera(PGconn *observador)
    {
        const QByteArray espera = "SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' AND pid = "
            + QByteArray::number(PQbackendPID(m_conn));
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 20000) {
            PQconsumeInput(m_conn);
            if (!PQisBusy(m_conn))
                return true;
            if (servertest::scalar(observador, espera) == QLatin1String("1"))
                return false;
            QTest::qWait(20);
        }
        throw std::runtime_error("the statement neither ended nor waited");
    }

    // The SQLSTATE of its error ("" when it succeeded) and the first column of its rows.
    QString fim()
    {
        QString estado;
        m_linhas.clear();
        while (PGresult *r = PQgetResult(m_conn)) {
            if (PQresultStatus(r) == PGRES_TUPLES_OK)
                for (int i = 0; i < PQntuples(r); ++i)
                    m_linhas << QString::fromUtf8(PQgetvalue(r, i, 0));
            else if (PQresultStatus(r) == PGRES_FATAL_ERROR)
                estado = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_SQLSTATE)) + QLatin1Char(' ')
                    + QString::fromUtf8(PQresultErrorMessage(r));
            PQclear(r);
        }
        return estado;
    }

    const QStringList &linhas() const { return m_linhas; }

private:
    PGconn *m_conn;
    QStringList m_linhas;
};

QByteArray rolSql(int empresa, const char *de, const char *ate, const char *grupo)
{
    return QStringLiteral("SELECT numero_ano FROM pkg_boletim_abate.rol_boletins(%1, '%2', '%3', 'P', %4)")
        .arg(empresa)
        .arg(QLatin1String(de), QLatin1String(ate), QLatin1String(grupo))
        .toUtf8();
}

// Sessions of the restricted login (company 1, read only) and of a member login
// of both companies, each under the module's role.
struct Sessoes {
    explicit Sessoes(const TestDatabase &db)
    {
        PgConnPtr admin = db.connect();
        servertest::ensureModuleLogin(admin.get(), servertest::memberLogin);
        TestDatabase::exec(admin.get(),
                           "INSERT INTO kolta.usuario_empresa (usuario, codigo_empresa)"
                           " VALUES ('"
                               + servertest::memberLogin + "', 1), ('" + servertest::memberLogin
                               + "', 2) ON CONFLICT DO NOTHING");
        for (int i = 0; i < 3; ++i)
            consulta.push_back(servertest::connectAs(db.conninfo(), servertest::restrictedLogin));
        membro = servertest::connectAs(db.conninfo(), servertest::memberLogin);
        observador = db.connect();
    }
    std::vector<PgConnPtr> consulta;
    PgConnPtr membro;
    PgConnPtr observador;
};

} // namespace

void tst_RolBoletins::generationKeepsTheMovementAtOnce()
{
    PGconn *c = m_conn.get();
    // Nothing was listed yet: the five generated bulletins' movement stands as
    // the purchases give it; those typed in by hand are worked out on listing.
    QCOMPARE(servertest::scalar(c, "SELECT count(*) FROM kolta_pec.movimento_boletim_valido"), QStringLiteral("5"));
    QCOMPARE(keptButStale(c), QStringList());
}

void tst_RolBoletins::listingWithAnOldSnapshotNeverKeepsStaleFigures()
{
    PGconn *c = m_conn.get();
    Sessoes s(*m_db);
    PGconn *primeira = s.consulta[0].get();
    rol(c, 1, "2026-11-01", "2027-01-31", "0", "NULL");
    // 01/12 of company 1 is noted.
    TestDatabase::exec(s.observador.get(),
                       "UPDATE kolta_pec.item_nota_fiscal_produtor SET quantidade = quantidade"
                       " WHERE id_item_nota_fiscal_produtor = 1001");
    // One listing of BOVINOS on 01/12 stays open; another of BUBALINOS starts
    // the same day beside it.
    TestDatabase::exec(primeira, "BEGIN");
    servertest::rows(primeira, rolSql(1, "2026-12-01", "2026-12-01", "1"));
    Pendente bubalinos(s.consulta[1].get(), rolSql(1, "2026-12-01", "2026-12-01", "2"));
    bubalinos.terminaOuEspera(s.observador.get());
    // The farm of the BUBALINOS (and BOVINOS' 02/12) moves to another state,
    // and a listing of another day follows.
    TestDatabase::exec(s.observador.get(), "UPDATE kolta_fin.cidade SET uf = 'PR' WHERE id_cidade = 7");
    Pendente outroDia(s.consulta[2].get(), rolSql(1, "2026-12-02", "2026-12-02", "1"));
    outroDia.terminaOuEspera(s.observador.get());
    TestDatabase::exec(primeira, "COMMIT");
    QCOMPARE(bubalinos.fim(), QString());
    QCOMPARE(outroDia.fim(), QString());

    // Whatever was kept on the way stands only if it is what the purchases give now.
    QCOMPARE(keptButStale(c), QStringList());
    QCOMPARE(rows(c,
                  "SELECT entrada_mesma_uf || '|' || entrada_outras_uf"
                  "  FROM pkg_boletim_abate.rol_boletins(1, '2026-12-01', '2026-12-01', 'P', 2)"),
             QStringList{"0|10"});
}

void tst_RolBoletins::recomputeOfTwoChainsBesideAListingOfTheSecond()
{
    PGconn *c = m_conn.get();
    Sessoes s(*m_db);
    PGconn *r = s.membro.get();
    TestDatabase::exec(s.observador.get(),
                       "UPDATE kolta_pec.item_especie_nota SET quantidade = quantidade"
                       " WHERE id_item_especie_nota = 5002");
    // "Recalcular saldos": both chains of 01/12 in one transaction; between
    // them, the day's BUBALINOS are listed.
    TestDatabase::exec(r, "BEGIN");
    QCOMPARE(recalcula(r, idDe(c, 1, "2026-12-01", 1, "P")).size(), 4);
    Pendente listagem(s.consulta[0].get(), rolSql(1, "2026-12-01", "2026-12-01", "2"));
    listagem.terminaOuEspera(s.observador.get());
    const servertest::Failure segunda = servertest::failureOf(
        r, "SELECT * FROM pkg_boletim_abate.recalcula_saldos(" + idDe(c, 1, "2026-12-01", 2, "P") + ")");
    QVERIFY2(segunda.sqlState.isEmpty(), segunda.message.constData());
    TestDatabase::exec(r, "COMMIT");
    QCOMPARE(listagem.fim(), QString());
    QCOMPARE(listagem.linhas(), QStringList{"002/2026"});

    QCOMPARE(marcados(rol(c, 1, "2026-11-01", "2027-01-31", "P", "NULL")), 0);
    QCOMPARE(keptButStale(c), QStringList());
}

void tst_RolBoletins::companiesListingTheSameDayNeverWaitForEachOther()
{
    PGconn *c = m_conn.get();
    Sessoes s(*m_db);
    PGconn *umaEmpresa = s.consulta[0].get();
    PGconn *outra = s.membro.get();
    // Both companies slaughter on 03/12 (company 1 for third parties); both change.
    TestDatabase::exec(s.observador.get(),
                       "UPDATE kolta_pec.item_nota_fiscal_produtor SET quantidade = quantidade"
                       " WHERE id_item_nota_fiscal_produtor IN (1018, 1021)");
    TestDatabase::exec(umaEmpresa, "BEGIN");
    QCOMPARE(rows(umaEmpresa,
                  "SELECT numero_ano FROM pkg_boletim_abate.rol_boletins("
                  "1, '2026-12-03', '2026-12-03', 'T', NULL)"),
             QStringList{"001/2026"});
    // Company 2's listing of the same day goes ahead while company 1's is open.
    TestDatabase::exec(outra, "SET lock_timeout = '3s'");
    const servertest::Failure f = servertest::failureOf(outra, rolSql(2, "2026-12-03", "2026-12-03", "NULL"));
    QVERIFY2(f.sqlState.isEmpty(), f.message.constData());
    TestDatabase::exec(umaEmpresa, "COMMIT");
    QCOMPARE(keptButStale(c), QStringList());
}

void tst_RolBoletins::bulletinDeletedDuringAListingIsLeftOut()
{
    PGconn *c = m_conn.get();
    Sessoes s(*m_db);
    PGconn *quemExclui = s.membro.get();
    TestDatabase::exec(s.observador.get(),
                       "UPDATE kolta_pec.item_nota_fiscal_produtor SET quantidade = quantidade"
                       " WHERE id_item_nota_fiscal_produtor = 1010");
    const QByteArray segundo = idDe(c, 1, "2026-12-02", 1, "P");
    TestDatabase::exec(quemExclui, "BEGIN");
    TestDatabase::exec(quemExclui, "DELETE FROM kolta_pec.boletim_abate WHERE id_boletim_abate = " + segundo);
    Pendente listagem(s.consulta[0].get(), rolSql(1, "2026-11-01", "2027-01-31", "1"));
    const bool terminou = listagem.terminaOuEspera(s.observador.get());
    TestDatabase::exec(quemExclui, "COMMIT");
    QCOMPARE(listagem.fim(), QString());
    // Listed before the deletion committed, or left out once it did.
    QCOMPARE(listagem.linhas().contains(QLatin1String("003/2026")), terminou);
    QCOMPARE(rows(c, rolSql(1, "2026-11-01", "2027-01-31", "1")), (QStringList{"001/2026", "001/2027", "002/2027"}));
    QCOMPARE(keptButStale(c), QStringList());
}

void tst_RolBoletins::onlyTheNotingTriggersWriteNotes()
{
    PGconn *c = m_conn.get();
    rol(c, 1, "2026-11-01", "2027-01-31", "0", "NULL");
    for (const QByteArray &sql :
         {QByteArray("DELETE FROM kolta_pec.alteracao_movimento"),
          QByteArray("INSERT INTO kolta_pec.alteracao_movimento (codigo_empresa, dia) VALUES (1, '2026-12-01')"),
          QByteArray("UPDATE kolta_pec.movimento_boletim SET qtde_abatida = 0"),
          QByteArray("CREATE TEMP TABLE t (x int); CREATE TRIGGER t AFTER INSERT ON t"
                     " FOR EACH STATEMENT EXECUTE FUNCTION pkg_boletim_abate.anota_alteracao_geral()")}) {
        const servertest::Failure f = servertest::failureOf(c, sql);
        QVERIFY2(f.sqlState == "42501", sql.constData());
    }
    // Nor does the noting function itself on another table, even when its owner attaches it.
    TestDatabase::exec(c, "RESET ROLE");
    TestDatabase::exec(c, "CREATE TEMP TABLE t (x int)");
    TestDatabase::exec(c,
                       "CREATE TRIGGER t AFTER INSERT ON t FOR EACH STATEMENT"
                       " EXECUTE FUNCTION pkg_boletim_abate.anota_alteracao_geral()");
    QVERIFY(!servertest::failureOf(c, "INSERT INTO t VALUES (1)").sqlState.isEmpty());
    QCOMPARE(keptButStale(c), QStringList());
}

QTEST_MAIN(tst_RolBoletins)
#include "tst_RolBoletins.moc"
