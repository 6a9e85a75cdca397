// What does the company rule cost on the rows below a bulletin? Copies the
// demonstration database (KOLTA_DB), gives one bulletin --lines report lines,
// demonstrative lines and certificates, and times counting each table as the
// owner (no policy) and as a login of company 1 under the module's role; each
// figure the median of --reps runs. Prints the times and, as its last line,
// "ratio: R", the worst ratio of a company user's count to the owner's.
//
//   bench_policy [--lines N] [--reps N]
#include "tests/support/BenchFigures.h"
#include "tests/support/TestDatabase.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <vector>

namespace {

using testsupport::median;
using testsupport::millisecondsOf;
using testsupport::PgConnPtr;
using testsupport::TestDatabase;

double medianCount(PGconn *c, const QByteArray &table, int reps)
{
    std::vector<double> times;
    for (int i = 0; i < reps; ++i)
        times.push_back(millisecondsOf([&] { TestDatabase::exec(c, "SELECT count(*) FROM " + table); }));
    return median(times);
}

int run(int lines, int reps)
{
    TestDatabase db(QStringLiteral("bench_policy"));
    PgConnPtr owner = db.connect();
    PGconn *o = owner.get();
    TestDatabase::exec(o, "CALL pkg_boletim_abate.gerar_boletim_abate('2026-12-01', 1, 0, 'P')");
    const QByteArray id = PQgetvalue(
        TestDatabase::exec(o, "SELECT min(id_boletim_abate) FROM kolta_pec.boletim_abate WHERE codigo_empresa = 1")
            .get(),
        0, 0);
    const QByteArray n = QByteArray::number(lines);
    // Loaded as a bulk loader does: triggers off, the company filled by hand.
    TestDatabase::exec(o, "SET session_replication_role = replica");
    TestDatabase::exec(o,
                       "INSERT INTO kolta_pec.rel_boletim_abate (id_boletim_abate, codigo_empresa, localidade_uf,"
                       " quantidade, valor_total) SELECT "
                           + id + ", 1, 'DE', 1, i FROM generate_series(1, " + n + ") i");
    TestDatabase::exec(o,
                       "INSERT INTO kolta_pec.rel_demonstrativo_icms (id_boletim_abate, codigo_empresa,"
                       " documento_icms, icms_pago) SELECT "
                           + id + ", 1, 'NF ' || i, i FROM generate_series(1, " + n + ") i");
    TestDatabase::exec(o,
                       "INSERT INTO kolta_pec.boletim_abate_certificado (id_boletim_abate, codigo_empresa,"
                       " numero_certificado, tipo) SELECT "
                           + id + ", 1, 'C-' || i, 1 FROM generate_series(1, " + n + ") i");
    TestDatabase::exec(o, "SET session_replication_role = origin");
    TestDatabase::exec(o,
                       "VACUUM ANALYZE kolta_pec.rel_boletim_abate, kolta_pec.rel_demonstrativo_icms,"
                       " kolta_pec.boletim_abate_certificado");

    TestDatabase::exec(o,
                       "DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname ="
                       " 'kolta_bench_empresa1') THEN CREATE ROLE kolta_bench_empresa1 LOGIN; END IF; END $$");
    TestDatabase::exec(o, "GRANT kolta_user TO kolta_bench_empresa1");
    TestDatabase::exec(o,
                       "INSERT INTO kolta.usuario_empresa (usuario, codigo_empresa)"
                       " VALUES ('kolta_bench_empresa1', 1)");
    testsupport::PgConnPtr user(PQconnectdb((db.conninfo() + " user='kolta_bench_empresa1'").constData()));
    if (PQstatus(user.get()) != CONNECTION_OK)
        throw std::runtime_error(PQerrorMessage(user.get()));
    TestDatabase::exec(user.get(), "SET ROLE kolta_user");

    double worst = 0;
    for (const char *table :
         {"kolta_pec.rel_boletim_abate", "kolta_pec.rel_demonstrativo_icms", "kolta_pec.boletim_abate_certificado"}) {
        medianCount(o, table, 2); // warm both sessions' caches and plans
        medianCount(user.get(), table, 2);
        const double asOwner = medianCount(o, table, reps);
        const double asUser = medianCount(user.get(), table, reps);
        worst = std::max(worst, asUser / asOwner);
        std::printf("%-40s %d rows: owner %.1f ms, company user %.1f ms (%.2fx)\n", table, lines, asOwner, asUser,
                    asUser / asOwner);
    }
    std::printf("ratio: %.2f\n", worst);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    int lines = 200000;
    int reps = 7;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--lines") == 0)
            lines = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--reps") == 0)
            reps = std::atoi(argv[i + 1]);
    }
    try {
        return run(lines, std::max(1, reps));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_policy: %s\n", e.what());
        return 1;
    }
}
