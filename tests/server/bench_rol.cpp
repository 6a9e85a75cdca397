// How long do listing and recomputing a year's chain of bulletins take on years
// of history? Copies the demonstration database (KOLTA_DB), gives it --days of
// synthetic history at --per-day purchases a day with the days' bulletins, and
// times, as the module's role, for the chain of company 1, own slaughter,
// BOVINOS in --year:
//   - the first listing, which reads the movement the history kept as
//     generation keeps it (goal: under a second);
//   - listing again, and listing every chain of the company that year;
//   - listing after one invoice line of a day in the middle of the year changed;
//   - recomputing the chain from that day, and recomputing it again;
//   - filling the form lines of a day that got one purchase entered today (its
//     keys above every other) against its neighbour day's (goal: ratio <= 1.5);
// each warm figure the median of --reps runs. Exits 1 when the first listing, a
// warm listing or a recompute takes a second or more, or the late day's ratio
// is above 1.5.
//
//   bench_rol [--days N] [--per-day N] [--year YYYY] [--reps N]
#include "tests/support/BenchFigures.h"
#include "tests/support/TestDatabase.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using testsupport::median;
using testsupport::millisecondsOf;
using testsupport::PgConnPtr;
using testsupport::TestDatabase;

int count(PGconn *c, const QByteArray &sql)
{
    return std::atoi(PQgetvalue(TestDatabase::exec(c, "SELECT count(*) FROM (" + sql + ") x").get(), 0, 0));
}

int run(int days, int perDay, int year, int reps)
{
    TestDatabase db(QStringLiteral("bench_rol"));
    PgConnPtr conn = db.connect();
    PGconn *c = conn.get();

    std::printf("history: %d days x %d purchases a day...\n", days, perDay);
    std::fflush(stdout);
    TestDatabase::exec(c, QByteArray::fromStdString(testsupport::readFile(std::string(KOLTA_SOURCE_DIR) + "/server/tools/generate_history.sql")));
    // The history ends on the year's last day.
    const QByteArray first = "'" + QByteArray::number(year + 1) + "-01-01'::date - " + QByteArray::number(days);
    TestDatabase::exec(c, "CALL kolta_tools.gerar_historico(" + first + ", " + QByteArray::number(days) + ", "
                              + QByteArray::number(perDay) + ", 1, true)");
    TestDatabase::exec(c, "VACUUM ANALYZE");

    const QByteArray y = QByteArray::number(year);
    const QByteArray chain = "SELECT * FROM pkg_boletim_abate.rol_boletins(1, '" + y + "-01-01', '" + y
                             + "-12-31', 'P', 1)";
    const QByteArray everyChain = "SELECT * FROM pkg_boletim_abate.rol_boletins(1, '" + y + "-01-01', '" + y
                                  + "-12-31', '0', NULL)";
    const QByteArray middle = y + "-06-10";
    // The chain's first bulletin on or after a day: a small history skips days.
    const auto firstFrom = [&](const QByteArray &day) {
        return "SELECT id_boletim_abate FROM kolta_pec.boletim_abate WHERE codigo_empresa = 1"
               " AND data >= '" + day + "' AND id_grupo_especie = 1 AND coalesce(tipo_abate, 'P') = 'P'"
               " ORDER BY data, id_boletim_abate LIMIT 1";
    };
    const QByteArray fromMiddle = firstFrom(middle);
    const QByteArray fromStart = firstFrom(y + "-01-01");
    const QByteArray recompute = "SELECT * FROM pkg_boletim_abate.recalcula_saldos((";
    // One invoice line of the middle day's chain gets a head more.
    const QByteArray correction =
        "UPDATE kolta_pec.item_especie_nota SET quantidade = quantidade + 1 WHERE id_item_especie_nota ="
        " (SELECT min(i.id_item_especie_nota) FROM kolta_pec.item_especie_nota i"
        "    JOIN kolta_mat.nota_entrada n ON n.sequencial_nota_entrada = i.sequencial_nota_entrada"
        "    JOIN kolta_pec.especie_gado e ON e.id_especie_gado = i.id_especie_gado"
        "    JOIN kolta_pec.acerto_nota_fiscal f ON f.sequencial_nota_entrada = n.sequencial_nota_entrada"
        "    JOIN kolta_pec.acerto a ON a.id_acerto = f.id_acerto AND a.cancelado = 0"
        "    JOIN kolta_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = a.id_ordem_compra_gado"
        "   WHERE CAST(n.data_emissao AS date) = '" + middle + "' AND n.codigo_empresa = 1"
        "     AND n.tipo IS NULL AND n.complemento = 0 AND o.tipo_abate = 'P' AND e.id_grupo_especie = 1)";

    TestDatabase::exec(c, "SET ROLE kolta_user");
    int rows = 0;
    const double cold = millisecondsOf([&] { rows = count(c, chain); });
    if (count(c, fromMiddle) == 0)
        throw std::runtime_error("the chain has no bulletin from " + middle.toStdString()
                                 + " on: give the history more purchases a day");
    // The history comes without balances: store them so that a later change shows.
    TestDatabase::exec(c, recompute + fromStart + "))");

    std::vector<double> warm, every, changed, mend, again;
    int flagged = 0, mended = 0;
    for (int i = 0; i < reps; ++i) {
        warm.push_back(millisecondsOf([&] { count(c, chain); }));
        every.push_back(millisecondsOf([&] { count(c, everyChain); }));
        TestDatabase::exec(c, "RESET ROLE");
        TestDatabase::exec(c, correction);
        TestDatabase::exec(c, "SET ROLE kolta_user");
        changed.push_back(millisecondsOf([&] {
            flagged = count(c, chain + " WHERE saldo_difere = 1 OR cadeia_quebrada = 1");
        }));
        mend.push_back(millisecondsOf([&] { mended = count(c, recompute + fromMiddle + "))"); }));
        again.push_back(millisecondsOf([&] { count(c, recompute + fromStart + "))"); }));
    }

    // One purchase entered today for a day of the year, its rows above every
    // key in use, against the day after it, which has none of that.
    const QByteArray late = y + "-03-10", neighbour = y + "-03-11";
    TestDatabase::exec(c, "RESET ROLE");
    TestDatabase::exec(c, "CALL kolta_tools.gerar_historico('" + late + "', 1, 1, 1, false)");
    TestDatabase::exec(c, "ANALYZE");
    TestDatabase::exec(c, "SET ROLE kolta_user");
    const auto fill = [&](const QByteArray &day) {
        const QByteArray bulletin(PQgetvalue(
            TestDatabase::exec(c, "SELECT id_boletim_abate FROM kolta_pec.boletim_abate WHERE codigo_empresa = 1"
                                  " AND data = '" + day + "' AND id_grupo_especie = 1 AND tipo_abate = 'P'")
                .get(),
            0, 0));
        if (bulletin.isEmpty())
            throw std::runtime_error("no bulletin on " + day.toStdString());
        std::vector<double> ms;
        for (int i = 0; i < reps; ++i) {
            TestDatabase::exec(c,
                               "RESET ROLE; DELETE FROM kolta_pec.rel_boletim_abate WHERE id_boletim_abate = "
                                   + bulletin + "; SET ROLE kolta_user");
            ms.push_back(millisecondsOf([&] {
                TestDatabase::exec(
                    c, "CALL pkg_boletim_abate.relatorio_boletim_abate(" + bulletin + ", '" + day + "', 1, 1, 1, 'P')");
            }));
        }
        return median(ms);
    };
    const double lateFill = fill(late), neighbourFill = fill(neighbour);
    const double ratio = lateFill / std::max(neighbourFill, 0.001);

    std::printf("chain of %s: %d bulletins\n", y.constData(), rows);
    std::printf("first listing of the year: %.0f ms (goal: under 1000 ms)\n", cold);
    std::printf("listing again: %.1f ms\n", median(warm));
    std::printf("listing every chain of the year: %.1f ms\n", median(every));
    std::printf("listing after a change on %s: %.1f ms (%d rows flagged)\n", middle.constData(), median(changed),
                flagged);
    std::printf("recompute from %s: %.1f ms (%d balances changed)\n", middle.constData(), median(mend), mended);
    std::printf("recompute from the year's start, nothing to change: %.1f ms\n", median(again));
    const double worst = std::max({median(warm), median(changed), median(mend), median(again)});
    std::printf("slowest warm operation: %.1f ms (goal: under 1000 ms)\n", worst);
    std::printf("form lines of %s, a purchase entered late: %.1f ms; of %s: %.1f ms\n", late.constData(), lateFill,
                neighbour.constData(), neighbourFill);
    std::printf("ratio: %.2f (goal: at most 1.5)\n", ratio);
    return worst < 1000 && cold < 1000 && ratio <= 1.5 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    int days = 1095, perDay = 200, year = 2025, reps = 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        const int value = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--days"))
            days = value;
        else if (!std::strcmp(argv[i], "--per-day"))
            perDay = value;
        else if (!std::strcmp(argv[i], "--year"))
            year = value;
        else if (!std::strcmp(argv[i], "--reps"))
            reps = value;
        else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }
    try {
        return run(days, perDay, year, std::max(1, reps));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_rol: %s\n", e.what());
        return 2;
    }
}
