// Do listing, recomputing, generating and printing stay sound while purchases
// change on the same days? Copies the demonstration database (KOLTA_DB), gives
// company 1 --days of synthetic history at --per-day purchases a day (bulletins
// filed for all but the last week, which the clients generate), then for
// --seconds runs --clients sessions under the module's role, each listing the
// period's register, recomputing its flagged chains in one transaction
// ("Recalcular saldos"), generating a day of the last week or filling a
// bulletin's form lines, while 4 sessions change purchase lines of the period.
// Then the writers stop, the register is mended once more, and it checks,
// set-based:
//   - every kept movement that stands equals what the purchases give;
//   - every stored balance equals its chain summed from the start;
//   - no bulletin number repeats in a series;
//   - no bulletin has a form line twice (two fills mixed).
// Prints operations per second, p50/p95 per operation, errors by SQLSTATE and
// last `invariants: N broken, deadlocks: N, recompute ok: X%`. Exits 1 when an
// invariant broke or a deadlock happened. Run by hand, not by ctest.
//
//   bench_concorrencia [--clients N] [--seconds N] [--days N] [--per-day N]
//                      [--source DIR]   (where server/tools/generate_history.sql is)
#include "tests/support/BenchFigures.h"
#include "tests/support/TestDatabase.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using testsupport::PgConnPtr;
using testsupport::PgResultPtr;
using testsupport::TestDatabase;

long long number(PGconn *c, const QByteArray &sql)
{
    return std::atoll(PQgetvalue(TestDatabase::exec(c, sql).get(), 0, 0));
}

// A statement's outcome: its SQLSTATE, empty when it succeeded.
std::string run(PGconn *c, const QByteArray &sql, PgResultPtr *out = nullptr)
{
    PgResultPtr r(PQexec(c, sql.constData()));
    const ExecStatusType st = PQresultStatus(r.get());
    if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) {
        if (out)
            *out = std::move(r);
        return {};
    }
    const char *state = PQresultErrorField(r.get(), PG_DIAG_SQLSTATE);
    return state ? state : "connection";
}

struct Figures {
    std::mutex mutex;
    std::map<std::string, std::vector<double>> timings;       // per operation, successful ones
    std::map<std::string, std::map<std::string, int>> errors; // per operation and SQLSTATE
    int recomputes = 0;
    int recomputesOk = 0;

    void record(const std::string &op, double ms, const std::string &state)
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (state.empty())
            timings[op].push_back(ms);
        else
            ++errors[op][state];
        if (op == "recompute") {
            ++recomputes;
            recomputesOk += state.empty();
        }
    }
};

struct Period {
    QByteArray first, last, generatedFrom; // ISO days
};

QByteArray registerSql(const Period &p)
{
    return "SELECT id_boletim_abate, tipo_abate || '/' || id_grupo_especie, id_boletim_anterior,"
           "       saldo_difere, cadeia_quebrada"
           "  FROM pkg_boletim_abate.rol_boletins(1, '"
        + p.first + "', '" + p.last + "', '0', NULL)";
}

// "Recalcular saldos": the register listed, then each chain's first flagged
// row (or the bulletin before it when the chain breaks there) recomputed to the
// chain's end in one transaction.
std::string recompute(PGconn *c, const Period &p)
{
    PgResultPtr rol;
    std::string state = run(c, registerSql(p), &rol);
    if (!state.empty())
        return state;
    state = run(c, "BEGIN");
    std::set<std::string> seen, started;
    for (int i = 0; state.empty() && i < PQntuples(rol.get()); ++i) {
        const std::string chain = PQgetvalue(rol.get(), i, 1);
        const bool firstOfChain = seen.insert(chain).second;
        const bool differs = std::strcmp(PQgetvalue(rol.get(), i, 3), "1") == 0;
        const bool breaks = std::strcmp(PQgetvalue(rol.get(), i, 4), "1") == 0;
        if (started.count(chain) || !(differs || breaks))
            continue;
        started.insert(chain);
        const bool before = firstOfChain && breaks && !PQgetisnull(rol.get(), i, 2);
        state = run(c,
                    QByteArray("SELECT * FROM pkg_boletim_abate.recalcula_saldos(")
                        + PQgetvalue(rol.get(), i, before ? 2 : 0) + ")");
    }
    const std::string end = run(c, state.empty() ? "COMMIT" : "ROLLBACK");
    return state.empty() ? end : state;
}

PgConnPtr moduleSession(const TestDatabase &db)
{
    PgConnPtr c = db.connect();
    TestDatabase::exec(c.get(), "SET ROLE kolta_user");
    TestDatabase::exec(c.get(), "SET lock_timeout = '5s'");
    return c;
}

void client(const TestDatabase &db, const Period &p, unsigned seed, const std::atomic<bool> &stop, Figures &f)
{
    PgConnPtr conn = moduleSession(db);
    PGconn *c = conn.get();
    std::mt19937 random(seed);
    const long long newDays = number(c, "SELECT '" + p.last + "'::date - '" + p.generatedFrom + "'::date + 1");
    while (!stop) {
        const int pick = std::uniform_int_distribution<int>(0, 99)(random);
        std::string op, state;
        const double ms = testsupport::millisecondsOf([&] {
            if (pick < 40) {
                op = "list";
                state = run(c, registerSql(p));
            } else if (pick < 65) {
                op = "recompute";
                state = recompute(c, p);
            } else if (pick < 80) {
                op = "generate";
                const long long day = std::uniform_int_distribution<long long>(0, newDays - 1)(random);
                state = run(c,
                            "CALL pkg_boletim_abate.gerar_boletim_abate('" + p.generatedFrom + "'::date + "
                                + QByteArray::number(day) + ", 1, 1, '" + (pick % 2 ? "P" : "T") + "')");
            } else {
                op = "print";
                // A bulletin of the period at random, its form lines filled afresh.
                PgResultPtr b;
                state = run(c,
                            "SELECT id_boletim_abate, data, id_grupo_especie, coalesce(tipo_abate, 'P')"
                            "  FROM kolta_pec.boletim_abate WHERE codigo_empresa = 1"
                            "   AND data BETWEEN '"
                                + p.first + "' AND '" + p.last
                                + "'"
                                  " ORDER BY random() LIMIT 1",
                            &b);
                if (state.empty() && PQntuples(b.get()) == 1) {
                    const QByteArray id = PQgetvalue(b.get(), 0, 0);
                    state = run(c, "DELETE FROM kolta_pec.rel_boletim_abate WHERE id_boletim_abate = " + id);
                    if (state.empty())
                        state = run(c,
                                    "CALL pkg_boletim_abate.relatorio_boletim_abate(" + id + ", '"
                                        + PQgetvalue(b.get(), 0, 1) + "', 1, " + PQgetvalue(b.get(), 0, 2) + ", 1, '"
                                        + PQgetvalue(b.get(), 0, 3) + "')");
                }
            }
        });
        f.record(op, ms, state);
        if (PQstatus(c) != CONNECTION_OK)
            return;
    }
}

// Adds or takes a head on a producer's invoice line or an entry invoice line of the period.
void writer(const TestDatabase &db, const Period &p, unsigned seed, const std::atomic<bool> &stop, Figures &f)
{
    PgConnPtr conn = db.connect();
    PGconn *c = conn.get();
    TestDatabase::exec(c, "SET lock_timeout = '5s'");
    std::mt19937 random(seed);
    const QByteArray inPeriod = "BETWEEN '" + p.first + "' AND '" + p.last + "'";
    while (!stop) {
        const bool producer = std::uniform_int_distribution<int>(0, 1)(random);
        const QByteArray step = std::uniform_int_distribution<int>(0, 1)(random) ? "+ 1" : "- 1";
        const QByteArray sql = producer
            ? "UPDATE kolta_pec.item_nota_fiscal_produtor SET quantidade = greatest(quantidade " + step
                + ", 1) WHERE id_item_nota_fiscal_produtor = (SELECT i.id_item_nota_fiscal_produtor"
                  " FROM kolta_pec.item_nota_fiscal_produtor i"
                  " JOIN kolta_pec.nota_fiscal_produtor n USING (id_nota_fiscal_produtor)"
                  " JOIN kolta_pec.ordem_compra_gado o USING (id_ordem_compra_gado)"
                  " WHERE o.codigo_empresa = 1 AND o.data_abate "
                + inPeriod + " ORDER BY random() LIMIT 1)"
            : "UPDATE kolta_pec.item_especie_nota SET quantidade = greatest(quantidade " + step
                + ", 1) WHERE id_item_especie_nota = (SELECT i.id_item_especie_nota"
                  " FROM kolta_pec.item_especie_nota i"
                  " JOIN kolta_mat.nota_entrada n USING (sequencial_nota_entrada)"
                  " WHERE n.codigo_empresa = 1 AND CAST(n.data_emissao AS date) "
                + inPeriod + " ORDER BY random() LIMIT 1)";
        std::string state;
        const double ms = testsupport::millisecondsOf([&] { state = run(c, sql); });
        f.record("write", ms, state);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Rows that break an invariant, counted by the database.
long long broken(PGconn *c, const char *what, const QByteArray &sql)
{
    const long long n = number(c, "SELECT count(*) FROM (" + sql + ") x");
    std::printf("  %-40s %lld\n", what, n);
    return n;
}

int runBench(int clients, int seconds, int days, int perDay, const std::string &source)
{
    TestDatabase db(QStringLiteral("bench_concorrencia"));
    PgConnPtr admin = db.connect();
    PGconn *a = admin.get();
    std::printf("history: %d days x %d purchases a day...\n", days, perDay);
    std::fflush(stdout);
    TestDatabase::exec(a, QByteArray::fromStdString(testsupport::readFile(source + "/server/tools/generate_history.sql")));
    Period p;
    p.first = "2025-01-01";
    const QByteArray filed = QByteArray::number(days - 7);
    TestDatabase::exec(a,
                       "CALL kolta_tools.gerar_historico('" + p.first + "', " + filed + ", "
                           + QByteArray::number(perDay) + ", 1, true)");
    TestDatabase::exec(a,
                       "CALL kolta_tools.gerar_historico('" + p.first + "'::date + " + filed + ", 7, "
                           + QByteArray::number(perDay) + ", 1, false)");
    TestDatabase::exec(a, "VACUUM ANALYZE");
    p.generatedFrom = QByteArray(
        PQgetvalue(TestDatabase::exec(a, "SELECT ('" + p.first + "'::date + " + filed + ")::text").get(), 0, 0));
    p.last = QByteArray(PQgetvalue(
        TestDatabase::exec(a, "SELECT ('" + p.first + "'::date + " + QByteArray::number(days - 1) + ")::text").get(), 0,
        0));
    {
        // The history comes without balances: store them first.
        PgConnPtr c = moduleSession(db);
        const std::string s = recompute(c.get(), p);
        if (!s.empty())
            throw std::runtime_error("first recompute failed: " + s);
    }

    std::printf("%d clients and 4 writers for %d s, from %s to %s...\n", clients, seconds, p.first.constData(),
                p.last.constData());
    std::fflush(stdout);
    Figures f;
    std::atomic<bool> stop(false);
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i)
        threads.emplace_back([&, i] { client(db, p, 1000 + i, stop, f); });
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&, i] { writer(db, p, 2000 + i, stop, f); });
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    stop = true;
    for (std::thread &t : threads)
        t.join();

    std::printf("%-10s %8s %8s %10s %10s\n", "operation", "done", "per s", "p50 ms", "p95 ms");
    for (auto &[op, ms] : f.timings) {
        std::sort(ms.begin(), ms.end());
        std::printf("%-10s %8zu %8.2f %10.1f %10.1f\n", op.c_str(), ms.size(), double(ms.size()) / seconds,
                    testsupport::median(ms), ms[std::min(ms.size() - 1, ms.size() * 95 / 100)]);
    }
    int deadlocks = 0;
    for (const auto &[op, states] : f.errors)
        for (const auto &[state, n] : states) {
            std::printf("error %-10s %s: %d\n", op.c_str(), state.c_str(), n);
            deadlocks += state == "40P01" ? n : 0;
        }

    // Mended once more with nothing else running: what the register then
    // stores must be right.
    PgConnPtr last = moduleSession(db);
    const std::string mend = recompute(last.get(), p);
    if (!mend.empty())
        std::printf("final recompute failed: %s\n", mend.c_str());
    const QByteArray all = "ARRAY(SELECT id_boletim_abate FROM kolta_pec.boletim_abate)";
    std::printf("invariants (rows that break them):\n");
    long long n = !mend.empty();
    n += broken(a, "kept movement differs from live",
                "SELECT * FROM pkg_boletim_abate.movimento_guardado(" + all
                    + ")"
                      " EXCEPT SELECT * FROM pkg_boletim_abate.movimento_boletins("
                    + all + ")");
    n += broken(a, "stored balance differs from its chain",
                "SELECT b.id_boletim_abate FROM kolta_pec.boletim_abate b"
                "  JOIN (SELECT m.id_boletim_abate,"
                "               sum(m.soma_entradas - m.soma_saidas) OVER (PARTITION BY x.codigo_empresa,"
                "                   x.id_grupo_especie, coalesce(x.tipo_abate, 'P')"
                "                   ORDER BY x.data, x.id_boletim_abate) AS saldo"
                "          FROM pkg_boletim_abate.movimento_boletins("
                    + all
                    + ") m"
                      "          JOIN kolta_pec.boletim_abate x USING (id_boletim_abate)) s USING (id_boletim_abate)"
                      " WHERE b.codigo_empresa = 1 AND b.data BETWEEN '"
                    + p.first + "' AND '" + p.last
                    + "'"
                      "   AND b.saldo_proximo_boletim IS DISTINCT FROM s.saldo");
    n += broken(a, "bulletin number repeated",
                "SELECT codigo_empresa, ano, numero, coalesce(tipo_abate, 'P') FROM kolta_pec.boletim_abate"
                " GROUP BY 1, 2, 3, 4 HAVING count(*) > 1");
    n += broken(a, "form line twice in a bulletin",
                "SELECT id_boletim_abate, localidade_uf, descricao_especie_grupo, descricao_especie_gado"
                "  FROM kolta_pec.rel_boletim_abate GROUP BY 1, 2, 3, 4 HAVING count(*) > 1");
    const double ok = f.recomputes ? 100.0 * f.recomputesOk / f.recomputes : 100.0;
    std::printf("invariants: %lld broken, deadlocks: %d, recompute ok: %.0f%%\n", n, deadlocks, ok);
    return n == 0 && deadlocks == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    int clients = 10, seconds = 60, days = 120, perDay = 200;
    std::string source = KOLTA_SOURCE_DIR;
    for (int i = 1; i + 1 < argc; i += 2) {
        const char *value = argv[i + 1];
        if (!std::strcmp(argv[i], "--clients"))
            clients = std::atoi(value);
        else if (!std::strcmp(argv[i], "--seconds"))
            seconds = std::atoi(value);
        else if (!std::strcmp(argv[i], "--days"))
            days = std::atoi(value);
        else if (!std::strcmp(argv[i], "--per-day"))
            perDay = std::atoi(value);
        else if (!std::strcmp(argv[i], "--source"))
            source = value;
        else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (clients < 1 || seconds < 1 || days < 8 || perDay < 1) {
        std::fprintf(stderr, "bench_concorrencia: --clients, --seconds, --per-day above 0, --days above 7\n");
        return 2;
    }
    try {
        return runBench(clients, seconds, days, perDay, source);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_concorrencia: %s\n", e.what());
        return 2;
    }
}
