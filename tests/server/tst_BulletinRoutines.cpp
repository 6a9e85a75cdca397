// The slaughter bulletin's server routines against the demonstration purchases
// (server/demo/40_compras_gado.sql). Expected figures are worked out by hand
// from those purchases in the comments beside them.
#include "tests/server/ServerTestSession.h"

#include <QStringList>
#include <QTest>

#include <vector>

using servertest::rows;
using testsupport::PgConnPtr;
using testsupport::PgResultPtr;
using testsupport::TestDatabase;

namespace {

PgResultPtr exec(PGconn *c, const QByteArray &sql) { return TestDatabase::exec(c, sql); }

QString scalar(PGconn *c, const QByteArray &sql)
{
    const QStringList r = rows(c, sql);
    return r.isEmpty() ? QString() : r.first();
}

QByteArray gerar(const QString &day, int empresa, int agrupado, const QString &tipo)
{
    return QStringLiteral("CALL pkg_boletim_abate.gerar_boletim_abate('%1', %2, %3, '%4')")
        .arg(day).arg(empresa).arg(agrupado).arg(tipo).toUtf8();
}

// The day's bulletins as "numero:group", in number order.
QStringList boletins(PGconn *c, const QString &day, int empresa, const QString &tipo)
{
    return rows(c, QStringLiteral("SELECT b.numero || ':' || g.descricao || ':' || b.agrupado_grupo_especie"
                                  "  FROM kolta_pec.boletim_abate b"
                                  "  JOIN kolta_pec.grupo_especie g USING (id_grupo_especie)"
                                  " WHERE b.data = '%1' AND b.codigo_empresa = %2 AND b.tipo_abate = '%3'"
                                  " ORDER BY b.numero")
                       .arg(day).arg(empresa).arg(tipo).toUtf8());
}

// Id of the bulletin of a day, company and group (own slaughter), generated grouped.
QByteArray boletimId(PGconn *c, const QString &day, int grupo)
{
    return scalar(c, QStringLiteral("SELECT id_boletim_abate FROM kolta_pec.boletim_abate"
                                    " WHERE data = '%1' AND codigo_empresa = 1 AND id_grupo_especie = %2"
                                    "   AND tipo_abate = 'P'")
                         .arg(day).arg(grupo).toUtf8())
        .toUtf8();
}

void fillLines(PGconn *c, const QByteArray &id, const QString &day)
{
    exec(c, "CALL pkg_boletim_abate.relatorio_boletim_abate(" + id + ", '" + day.toUtf8() + "', 1, 1, 1, 'P')");
}

void fillDemonstrative(PGconn *c, const QByteArray &id, const QString &day)
{
    exec(c, "CALL pkg_boletim_abate.relatorio_demonst_icms(" + id + ", '" + day.toUtf8()
                + "', 1, 1, 'SP', 1, 'P')");
}

// Sends a statement without waiting; the result is collected by finish().
void send(PGconn *c, const QByteArray &sql)
{
    QVERIFY2(PQsendQuery(c, sql.constData()) == 1, PQerrorMessage(c));
}

QString finish(PGconn *c)
{
    QString error;
    while (PGresult *r = PQgetResult(c)) {
        if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
            error = QString::fromUtf8(PQresultErrorMessage(r));
        PQclear(r);
    }
    return error;
}

const QString dayA = QStringLiteral("2026-12-01");
const QString dayB = QStringLiteral("2026-12-02");
const QString dayC = QStringLiteral("2026-12-03");

} // namespace

class TestBulletinRoutines : public QObject {
    Q_OBJECT

private slots:
    void generationCreatesTheDaysBulletins_data();
    void generationCreatesTheDaysBulletins();
    void generationTwiceCreatesNothingMore();
    void generationRefusesBadArgumentsAndLeavesNothing();
    void concurrentGenerationsMakeOneSet();
    void bulletinLines_data();
    void bulletinLines();
    void bulletinTotalsByLocality();
    void eachLocalityIsItsShareOfBoth();
    void linesAreFilledOnceAndKeepCorrections();
    void lineProceduresRefuseAnotherCompanysBulletin();
    void demonstrativeLines_data();
    void demonstrativeLines();
    void carriedBalanceFoundByYearAndNumber();
    void callsTakeTheModulesParameterTypes();
};

void TestBulletinRoutines::generationCreatesTheDaysBulletins_data()
{
    QTest::addColumn<QStringList>("before");   // days generated first (company 1, grouped, P)
    QTest::addColumn<QString>("day");
    QTest::addColumn<int>("empresa");
    QTest::addColumn<int>("agrupado");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QStringList>("expected"); // numero:group:grouping

    // 01/12: cattle of both groups; grouped gives one bulletin each, in group order.
    QTest::newRow("grouped, two groups") << QStringList() << dayA << 1 << 1 << "P"
                                         << QStringList{"1:BOVINOS:1", "2:BUBALINOS:1"};
    // All species: one bulletin, under BOVINOS (55 heads against 10).
    QTest::newRow("all species") << QStringList() << dayA << 1 << 0 << "P"
                                 << QStringList{"1:BOVINOS:0"};
    // 02/12 follows 01/12 in the series; the buffalo order 112 was not received.
    QTest::newRow("series runs on") << QStringList{dayA} << dayB << 1 << 1 << "P"
                                    << QStringList{"3:BOVINOS:1"};
    // 03/12 company 1 slaughtered only for third parties.
    QTest::newRow("day without purchases") << QStringList() << dayC << 1 << 1 << "P" << QStringList();
    QTest::newRow("third party has its own series") << QStringList{dayA, dayB} << dayC << 1 << 1 << "T"
                                                    << QStringList{"1:BOVINOS:1"};
    QTest::newRow("other company") << QStringList{dayA} << dayC << 2 << 1 << "P"
                                   << QStringList{"1:BOVINOS:1"};
}

void TestBulletinRoutines::generationCreatesTheDaysBulletins()
{
    QFETCH(QStringList, before);
    QFETCH(QString, day);
    QFETCH(int, empresa);
    QFETCH(int, agrupado);
    QFETCH(QString, tipo);
    QFETCH(QStringList, expected);

    TestDatabase db(QStringLiteral("bsql_gen"));
    PgConnPtr c = db.connect();
    for (const QString &d : before)
        exec(c.get(), gerar(d, 1, 1, QStringLiteral("P")));
    exec(c.get(), gerar(day, empresa, agrupado, tipo));
    QCOMPARE(boletins(c.get(), day, empresa, tipo), expected);
    QCOMPARE(scalar(c.get(), "SELECT count(*) FROM kolta_pec.boletim_abate WHERE ano <> 2026"), QString("0"));
}

void TestBulletinRoutines::generationTwiceCreatesNothingMore()
{
    TestDatabase db(QStringLiteral("bsql_twice"));
    PgConnPtr c = db.connect();
    exec(c.get(), gerar(dayA, 1, 1, QStringLiteral("P")));
    const QStringList ids = rows(c.get(), "SELECT id_boletim_abate FROM kolta_pec.boletim_abate ORDER BY 1");
    exec(c.get(), gerar(dayA, 1, 1, QStringLiteral("P")));
    exec(c.get(), gerar(dayA, 1, 0, QStringLiteral("P")));  // another grouping changes nothing either
    QCOMPARE(rows(c.get(), "SELECT id_boletim_abate FROM kolta_pec.boletim_abate ORDER BY 1"), ids);
    QCOMPARE(boletins(c.get(), dayA, 1, QStringLiteral("P")), (QStringList{"1:BOVINOS:1", "2:BUBALINOS:1"}));
}

void TestBulletinRoutines::generationRefusesBadArgumentsAndLeavesNothing()
{
    TestDatabase db(QStringLiteral("bsql_bad"));
    PgConnPtr c = db.connect();
    const QList<QByteArray> calls{
        gerar(dayA, 1, 1, QStringLiteral("X")),  // unknown slaughter type
        gerar(dayA, 1, 2, QStringLiteral("P")),  // unknown grouping
        "CALL pkg_boletim_abate.gerar_boletim_abate(NULL, 1, 1, 'P')",
        gerar(dayA, 99, 1, QStringLiteral("P")), // company the user may not see
        "CALL pkg_boletim_abate.relatorio_boletim_abate(999999, '2026-12-01', 1, 1, 1, 'P')",
    };
    for (const QByteArray &sql : calls)
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, exec(c.get(), sql));
    QCOMPARE(scalar(c.get(), "SELECT count(*) FROM kolta_pec.boletim_abate"), QString("0"));

    // A failure after the first bulletin was written (here a trigger refusing
    // the second group) commits none of them.
    exec(c.get(), "CREATE FUNCTION pg_temp.falha() RETURNS trigger LANGUAGE plpgsql AS "
                  "$$BEGIN IF NEW.id_grupo_especie = 2 THEN RAISE EXCEPTION 'falha'; END IF; RETURN NEW; END$$");
    exec(c.get(), "CREATE TRIGGER falha BEFORE INSERT ON kolta_pec.boletim_abate "
                  "FOR EACH ROW EXECUTE FUNCTION pg_temp.falha()");
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, exec(c.get(), gerar(dayA, 1, 1, QStringLiteral("P"))));
    exec(c.get(), "DROP TRIGGER falha ON kolta_pec.boletim_abate");
    QCOMPARE(scalar(c.get(), "SELECT count(*) FROM kolta_pec.boletim_abate"), QString("0"));
}

void TestBulletinRoutines::concurrentGenerationsMakeOneSet()
{
    TestDatabase db(QStringLiteral("bsql_conc"));
    PgConnPtr c1 = db.connect();
    PgConnPtr c2 = db.connect();
    struct Round {
        QString day1, day2;
        int agrupado1, agrupado2;
    };
    // The same day twice, then the next day with both groupings at once: one
    // set each, numbers never reused.
    const std::vector<Round> rounds{{dayA, dayA, 1, 1}, {dayB, dayB, 1, 0}};
    for (const Round &r : rounds) {
        send(c1.get(), gerar(r.day1, 1, r.agrupado1, QStringLiteral("P")));
        send(c2.get(), gerar(r.day2, 1, r.agrupado2, QStringLiteral("P")));
        QCOMPARE(finish(c1.get()), QString());
        QCOMPARE(finish(c2.get()), QString());
    }
    QCOMPARE(rows(c1.get(), "SELECT data || ':' || numero || ':' || id_grupo_especie FROM kolta_pec.boletim_abate"
                            " ORDER BY numero"),
             (QStringList{"2026-12-01:1:1", "2026-12-01:2:2", "2026-12-02:3:1"}));
}

void TestBulletinRoutines::bulletinLines_data()
{
    QTest::addColumn<QString>("day");
    QTest::addColumn<QStringList>("expected"); // locality|species|heads|unit|taxed|kg|credit

    // 01/12 BOVINOS.
    //  DE BOI, NF-e 5001: 20 x 3.850,00; credit 12% = 9.240,00.
    //  FE BOI, NF-e 5002 (MS) and 5003 (GO, special regime); the cancelled
    //   settlement's NF-e 5000 stays out.
    //   5002: producers' ICMS 3 x 1.293,60 = 3.880,80, less 5% = 3 x 1.228,92 = 3.686,76;
    //         taxed 57.000,00 + 3.880,80 = 60.880,80; cap 7% = 4.261,66 -> 3.686,76.
    //   5003: special regime takes the ICMS without discount: 2.560,25;
    //         taxed 37.000,00 + 2.560,25 = 39.560,25; cap 2.769,22 -> 2.560,25.
    //   25 heads, 100.441,05, 4.017,64 a head, 3.990 + 2.650 kg, credit 6.247,01.
    //  FE VACA, NF-e 5002: ICMS 1.982,40, less 5% = 1.883,28; taxed 30.982,40.
    QTest::newRow("01/12 BOVINOS")
        << dayA << QStringList{"DE|BOVINOS|BOI|20.00|3850.0000|77000.00|5280.500|9240.00",
                               "FE|BOVINOS|BOI|25.00|4017.6400|100441.05|6640.000|6247.01",
                               "FE|BOVINOS|VACA|10.00|3098.2400|30982.40|2210.000|1883.28"};
    // 02/12 BOVINOS.
    //  DE VACA, NF-e 5012: 8 x 2.900,00; 12% = 2.784,00.
    //  FE NOVILHA, NF-e 5010 (MT, 4% discount): ICMS 2 x 532,98 + 3 x 355,32 = 2.131,92;
    //   less 4% = 2 x 511,66 + 3 x 341,11 = 2.046,65; taxed 32.131,92; cap 2.249,23.
    //  FE TOURO, NF-e 5011 (PR, 10% discount): ICMS 2.444,40, less 10% = 2.199,96;
    //   taxed 17.444,40; cap 12% = 2.093,328, rounded to 2.093,33 (half away from zero).
    QTest::newRow("02/12 BOVINOS, capped credit")
        << dayB
        << QStringList{"DE|BOVINOS|VACA|8.00|2900.0000|23200.00|1720.000|2784.00",
                       "FE|BOVINOS|NOVILHA|12.00|2677.6600|32131.92|2760.000|2046.65",
                       "FE|BOVINOS|TOURO|5.00|3488.8800|17444.40|1650.000|2093.33"};
}

void TestBulletinRoutines::bulletinLines()
{
    QFETCH(QString, day);
    QFETCH(QStringList, expected);

    TestDatabase db(QStringLiteral("bsql_lines"));
    PgConnPtr c = db.connect();
    exec(c.get(), gerar(day, 1, 1, QStringLiteral("P")));
    const QByteArray id = boletimId(c.get(), day, 1);
    fillLines(c.get(), id, day);
    QCOMPARE(rows(c.get(), "SELECT localidade_uf, descricao_especie_grupo, descricao_especie_gado, quantidade,"
                           "       valor_unitario, valor_total, peso, valor_credito"
                           "  FROM kolta_pec.rel_boletim_abate WHERE id_boletim_abate = " + id
                           + " ORDER BY id_rel_boletim_abate"),
             expected);
}

void TestBulletinRoutines::bulletinTotalsByLocality()
{
    // The totals the form layout sums, equal to the text-mode printout's sheet
    // totals for 01/12 BOVINOS: DE 20 heads, 77.000,00, 5.280,5 kg, 9.240,00;
    // FE 35 heads, 131.423,45, 8.850,0 kg, 3.686,76 + 2.560,25 + 1.883,28 = 8.130,29.
    TestDatabase db(QStringLiteral("bsql_tot"));
    PgConnPtr c = db.connect();
    exec(c.get(), gerar(dayA, 1, 1, QStringLiteral("P")));
    const QByteArray id = boletimId(c.get(), dayA, 1);
    fillLines(c.get(), id, dayA);
    QCOMPARE(rows(c.get(), "SELECT localidade_uf, sum(quantidade), sum(valor_total), sum(peso), sum(valor_credito)"
                           "  FROM kolta_pec.rel_boletim_abate WHERE id_boletim_abate = " + id
                           + " GROUP BY 1 ORDER BY 1"),
             (QStringList{"DE|20.00|77000.00|5280.500|9240.00", "FE|35.00|131423.45|8850.000|8130.29"}));
}

// A locality asked for alone reads only its own farms, also for the producers'
// ICMS: its rows must be exactly its share of both read together, on every day,
// company, type, group and grouping, with an order whose producers' invoices
// come from farms of both localities (order 102, farms 3 in MS and 1 in SP).
void TestBulletinRoutines::eachLocalityIsItsShareOfBoth()
{
    TestDatabase db(QStringLiteral("bsql_loc"));
    PgConnPtr c = db.connect();
    exec(c.get(), "BEGIN");
    exec(c.get(), "INSERT INTO kolta_pec.nota_fiscal_produtor"
                  "       (id_nota_fiscal_produtor, id_ordem_compra_gado, id_propriedade_rural, id_entidade,"
                  "        numero_nota_fiscal_produtor, serie, data_emissao, aliquota_icms, valor_total, valor_icms)"
                  " VALUES (1901, 102, 1, 3, 1206, '1', '2026-11-29', 12, 10000.00, 1200.00);"
                  "INSERT INTO kolta_pec.item_nota_fiscal_produtor"
                  "       (id_item_nota_fiscal_produtor, id_nota_fiscal_produtor, id_especie_gado, quantidade, valor)"
                  " VALUES (1901, 1901, 1, 3, 10000.00)");
    const QByteArray linhas =
        "pkg_boletim_abate.linhas_boletim(d.dia, e.codigo_empresa, g.id_grupo_especie, a.agrupado, t.tipo, e.uf";
    const QByteArray combinacoes =
        " FROM unnest(ARRAY[DATE '2026-12-01', '2026-12-02', '2026-12-03']) d(dia)"
        " CROSS JOIN kolta_fis.empresa e CROSS JOIN kolta_pec.grupo_especie g"
        " CROSS JOIN unnest(ARRAY[0, 1]::numeric[]) a(agrupado) CROSS JOIN unnest(ARRAY['P', 'T']) t(tipo)";
    const QByteArray cada = "SELECT d.dia, e.codigo_empresa, g.id_grupo_especie, a.agrupado, t.tipo, l.*" + combinacoes
                            + " CROSS JOIN LATERAL ";
    const QByteArray separadas = "(" + cada + linhas + ", 'DE') l UNION ALL " + cada + linhas + ", 'FE') l)";
    const QByteArray juntas = "(" + cada + linhas + ") l)";
    QVERIFY(scalar(c.get(), "SELECT count(*) FROM " + juntas + " x").toInt() > 10);
    QCOMPARE(scalar(c.get(), "SELECT count(*) FROM (" + separadas + " EXCEPT ALL " + juntas + ") x"),
             QStringLiteral("0"));
    QCOMPARE(scalar(c.get(), "SELECT count(*) FROM (" + juntas + " EXCEPT ALL " + separadas + ") x"),
             QStringLiteral("0"));
    exec(c.get(), "ROLLBACK");
}

void TestBulletinRoutines::linesAreFilledOnceAndKeepCorrections()
{
    TestDatabase db(QStringLiteral("bsql_once"));
    PgConnPtr c = db.connect();
    exec(c.get(), gerar(dayA, 1, 1, QStringLiteral("P")));
    const QByteArray id = boletimId(c.get(), dayA, 1);
    fillLines(c.get(), id, dayA);
    fillDemonstrative(c.get(), id, dayA);
    exec(c.get(), "UPDATE kolta_pec.rel_boletim_abate SET peso = 5300 WHERE id_boletim_abate = " + id
                      + " AND localidade_uf = 'DE'");
    exec(c.get(), "UPDATE kolta_pec.rel_demonstrativo_icms SET conta_grafica = 1 WHERE id_boletim_abate = " + id);
    fillLines(c.get(), id, dayA);
    fillDemonstrative(c.get(), id, dayA);
    QCOMPARE(scalar(c.get(), "SELECT count(*) || '|' || sum(peso) FROM kolta_pec.rel_boletim_abate"
                             " WHERE id_boletim_abate = " + id),
             QString("3|14150.000"));
    QCOMPARE(scalar(c.get(), "SELECT count(*) || '|' || sum(conta_grafica) FROM kolta_pec.rel_demonstrativo_icms"
                             " WHERE id_boletim_abate = " + id),
             QString("2|2.00"));
    // With every line deleted the next call fills them again.
    exec(c.get(), "DELETE FROM kolta_pec.rel_boletim_abate WHERE id_boletim_abate = " + id);
    fillLines(c.get(), id, dayA);
    QCOMPARE(scalar(c.get(), "SELECT sum(peso) FROM kolta_pec.rel_boletim_abate WHERE id_boletim_abate = " + id),
             QString("14130.500"));
}

void TestBulletinRoutines::lineProceduresRefuseAnotherCompanysBulletin()
{
    TestDatabase db(QStringLiteral("bsql_company"));
    PgConnPtr c = db.connect();
    exec(c.get(), gerar(dayA, 1, 1, QStringLiteral("P")));
    const QByteArray id = boletimId(c.get(), dayA, 1);
    const QList<QByteArray> calls{
        "CALL pkg_boletim_abate.relatorio_boletim_abate(" + id + ", '2026-12-01', 2, 1, 1, 'P')",
        "CALL pkg_boletim_abate.relatorio_demonst_icms(" + id + ", '2026-12-01', 2, 1, 'SP', 1, 'P')",
        "CALL pkg_boletim_abate.relatorio_demonst_icms(999999, '2026-12-01', 1, 1, 'SP', 1, 'P')",
    };
    for (const QByteArray &sql : calls)
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, exec(c.get(), sql));
    QCOMPARE(scalar(c.get(), "SELECT (SELECT count(*) FROM kolta_pec.rel_boletim_abate)"
                             " + (SELECT count(*) FROM kolta_pec.rel_demonstrativo_icms)"),
             QString("0"));
}

void TestBulletinRoutines::demonstrativeLines_data()
{
    QTest::addColumn<QString>("day");
    QTest::addColumn<QStringList>("expected");
    // date|kind|series|document|city|state|base|rate|paid (A)|NF-e|series|operation|due (B)|credit (C)

    // 01/12 BOVINOS: the cancelled settlement's NF-e 5000 is not listed.
    //  5002 (MS): no document at origin, so the producers' invoices 1201-1203 and
    //   1205, the last of them issued 29/11 in Três Lagoas; base 83.760,00;
    //   A = 3.686,76 + 1.883,28 = 5.570,04; B = 7% of 86.000,00 = 6.020,00.
    //  5003 (GO, special regime): the GNRE paid at origin; A = 2.560,25 without
    //   the 3% discount; B = 7% of 37.000,00 = 2.590,00.
    QTest::newRow("01/12, special regime")
        << dayA << QStringList{
               "2026-11-29|NFP|1|1201 a 1203 e 1205|TRÊS LAGOAS|MS|83760.00|7.00|5570.04|5002|1|86000.00|6020.00|5570.04",
               "2026-11-30|GNRE|1|000118734|RIO VERDE|GO|36575.00|7.00|2560.25|5003|1|37000.00|2590.00|2560.25"};
    // 02/12 BOVINOS:
    //  5010 (MT): invoices 450-452 and 460-461; base 30.456,00; A = 2.046,65; B = 2.100,00.
    //  5011 (PR): A = 2.199,96 exceeds B = 12% of 15.000,00 = 1.800,00: C = 1.800,00.
    //  5013: complement of 5002 with 350,00 ICMS credited; no document, no operation value.
    QTest::newRow("02/12, cap and complement")
        << dayB << QStringList{
               "2026-11-30|NFP|1|450 a 452 e 460 a 461|CÁCERES|MT|30456.00|7.00|2046.65|5010|1|30000.00|2100.00|2046.65",
               "2026-11-30|NFP|3|9001|UMUARAMA|PR|20370.00|12.00|2199.96|5011|1|15000.00|1800.00|1800.00",
               "||||TRÊS LAGOAS|MS|5000.00|7.00|350.00|5013|1||350.00|350.00"};
}

void TestBulletinRoutines::demonstrativeLines()
{
    QFETCH(QString, day);
    QFETCH(QStringList, expected);

    TestDatabase db(QStringLiteral("bsql_dem"));
    PgConnPtr c = db.connect();
    exec(c.get(), gerar(day, 1, 1, QStringLiteral("P")));
    const QByteArray id = boletimId(c.get(), day, 1);
    fillDemonstrative(c.get(), id, day);
    QCOMPARE(rows(c.get(), "SELECT data_icms, especie_icms, serie_icms, documento_icms, cidade_icms, uf,"
                           "       base_calculo, aliquota_icms, icms_pago, numero_nfe, serie, valor_operacao,"
                           "       icms_incidente, conta_grafica"
                           "  FROM kolta_pec.rel_demonstrativo_icms WHERE id_boletim_abate = " + id
                           + " ORDER BY id_rel_demonstrativo_icms"),
             expected);
}

void TestBulletinRoutines::carriedBalanceFoundByYearAndNumber()
{
    TestDatabase db(QStringLiteral("bsql_saldo"));
    PgConnPtr c = db.connect();
    exec(c.get(), gerar(dayA, 1, 1, QStringLiteral("P")));
    exec(c.get(), gerar(dayC, 1, 1, QStringLiteral("T")));
    exec(c.get(), "UPDATE kolta_pec.boletim_abate SET saldo_proximo_boletim = 7 WHERE numero = 1 AND tipo_abate = 'P'");
    exec(c.get(), "UPDATE kolta_pec.boletim_abate SET saldo_proximo_boletim = 4 WHERE numero = 1 AND tipo_abate = 'T'");
    exec(c.get(), "UPDATE kolta_pec.boletim_abate SET tipo_abate = NULL WHERE numero = 2 AND tipo_abate = 'P'");
    exec(c.get(), "UPDATE kolta_pec.boletim_abate SET saldo_proximo_boletim = 3 WHERE numero = 2");
    const QStringList expected{"7", "4", "3", "", "", "7"};
    QCOMPARE(rows(c.get(), "SELECT coalesce(pkg_boletim_abate.saldo_proximo_boletim(1, a, n, t)::text, '')"
                           "  FROM (VALUES (1, '2026', '001', 'P'), (2, '2026', '001', 'T'),"
                           "               (3, '2026', '002', 'P'), (4, '2025', '001', 'P'),"
                           "               (5, '####', '###', 'P'), (6, '2026', ' 001', NULL)) v(k, a, n, t)"
                           " ORDER BY k"),
             expected);
    QCOMPARE(scalar(c.get(), "SELECT pkg_boletim_abate.saldo_proximo_boletim(1, 2026, 2, 'P')"), QString("3"));
}

void TestBulletinRoutines::callsTakeTheModulesParameterTypes()
{
    // The module binds numbers as float8, days as date (the demonstrative's as
    // timestamp) and texts as text.
    TestDatabase db(QStringLiteral("bsql_types"));
    PgConnPtr c = db.connect();
    const Oid date = 1082, float8 = 701, text = 25, timestamp = 1114;
    auto call = [&](const char *sql, std::vector<Oid> types, std::vector<const char *> values) {
        PgResultPtr r(PQexecParams(c.get(), sql, int(types.size()), types.data(), values.data(), nullptr,
                                   nullptr, 0));
        const auto st = PQresultStatus(r.get());
        QVERIFY2(st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK, PQerrorMessage(c.get()));
    };
    call("CALL pkg_boletim_abate.gerar_boletim_abate($1, $2, $3, $4)", {date, float8, float8, text},
         {"2026-12-01", "1", "1", "P"});
    const QByteArray id = boletimId(c.get(), dayA, 1);
    call("CALL pkg_boletim_abate.relatorio_boletim_abate($1, $2, $3, $4, $5, $6)",
         {float8, date, float8, float8, float8, text}, {id.constData(), "2026-12-01", "1", "1", "1", "P"});
    call("CALL pkg_boletim_abate.relatorio_demonst_icms($1, $2, $3, $4, $5, $6, $7)",
         {float8, timestamp, float8, float8, text, float8, text},
         {id.constData(), "2026-12-01 00:00:00", "1", "1", "SP", "1", "P"});
    call("SELECT coalesce(pkg_boletim_abate.saldo_proximo_boletim($1, $2, $3, $4), 0)",
         {float8, text, text, text}, {"1", "2026", "001", "P"});
    QCOMPARE(scalar(c.get(), "SELECT (SELECT count(*) FROM kolta_pec.rel_boletim_abate) || '|'"
                             "    || (SELECT count(*) FROM kolta_pec.rel_demonstrativo_icms)"),
             QString("3|2"));
}

QTEST_GUILESS_MAIN(TestBulletinRoutines)
#include "tst_BulletinRoutines.moc"
