// Does generating a day's bulletins and filling their lines cost the same with
// years of history as without? Builds two copies of the demonstration database
// (KOLTA_DB): one with --days of synthetic history at --per-day purchases a day
// before the measured day, one without; gives both the measured day's
// purchases; then times generation plus both kinds of lines on each, --reps
// times alternately, and prints the times and their ratio (last line
// "ratio: R"). The plans the routines ran on the history copy, caught through
// auto_explain, must reach the large tables through indexes only. The history
// copy also registers a country's postal codes and many suppliers.
//
//   bench_history [--days N] [--per-day N] [--reps N] [--keep] [--reuse]
//
// The timed sessions take the module's role, so the company policies apply.
// --keep leaves both copies behind; --reuse measures again on copies kept
// before, with the schema files of this tree loaded into them again.
#include "tests/support/BenchFigures.h"
#include "tests/support/TestDatabase.h"

#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <string>
#include <vector>

namespace {

using testsupport::median;
using Clock = std::chrono::steady_clock;

struct ConnDeleter {
    void operator()(PGconn *c) const { PQfinish(c); }
};
using Conn = std::unique_ptr<PGconn, ConnDeleter>;
struct ResultDeleter {
    void operator()(PGresult *r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

const char *const measuredDay = "2026-11-30";
const char *const historyName = "bench_history_full";
const char *const aloneName = "bench_history_alone";
const char *const moduleRole = "SET ROLE kolta_user";

Conn open(const std::string &conninfo)
{
    Conn c(PQconnectdb(conninfo.c_str()));
    if (PQstatus(c.get()) != CONNECTION_OK)
        throw std::runtime_error(std::string("cannot connect: ") + PQerrorMessage(c.get()));
    return c;
}

Result exec(PGconn *c, const std::string &sql)
{
    Result r(PQexec(c, sql.c_str()));
    const auto st = PQresultStatus(r.get());
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        throw std::runtime_error(std::string(PQerrorMessage(c)) + "in: " + sql.substr(0, 200));
    return r;
}

std::string quoteIdent(const std::string &name) { return '"' + name + '"'; }

std::string conninfoFor(const std::string &dbname)
{
    return testsupport::withDatabase(testsupport::baseConninfo(), QString::fromStdString(dbname)).toStdString();
}

std::string templateName()
{
    char *err = nullptr;
    PQconninfoOption *opts = PQconninfoParse(testsupport::baseConninfo().constData(), &err);
    if (!opts) {
        PQfreemem(err);
        throw std::runtime_error("KOLTA_DB is not a connection string");
    }
    std::string name = "kolta";
    for (PQconninfoOption *o = opts; o->keyword; ++o)
        if (std::strcmp(o->keyword, "dbname") == 0 && o->val)
            name = o->val;
    PQconninfoFree(opts);
    return name;
}

void createCopy(PGconn *admin, const std::string &name)
{
    exec(admin, "DROP DATABASE IF EXISTS " + quoteIdent(name) + " WITH (FORCE)");
    for (int attempt = 0;; ++attempt) {
        Result r(PQexec(admin, ("CREATE DATABASE " + quoteIdent(name) + " TEMPLATE "
                                + quoteIdent(templateName())).c_str()));
        if (PQresultStatus(r.get()) == PGRES_COMMAND_OK)
            return;
        if (attempt == 50)
            throw std::runtime_error(std::string("cannot copy the database: ") + PQerrorMessage(admin));
        exec(admin, "SELECT pg_sleep(0.2)");
    }
}

double seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// Generation of the measured day, its bulletin and demonstrative lines and the
// entries every bulletin reads, from a day without bulletins; returns the seconds taken.
double generateDay(PGconn *c)
{
    const std::string day = measuredDay;
    exec(c, "DELETE FROM kolta_pec.boletim_abate WHERE codigo_empresa = 1 AND data = '" + day + "'");
    const auto start = Clock::now();
    exec(c, "CALL pkg_boletim_abate.gerar_boletim_abate('" + day + "', 1, 1, 'P')");
    Result ids = exec(c, "SELECT id_boletim_abate, id_grupo_especie FROM kolta_pec.boletim_abate"
                         " WHERE codigo_empresa = 1 AND data = '" + day + "' AND tipo_abate = 'P'");
    if (PQntuples(ids.get()) == 0)
        throw std::runtime_error("the measured day produced no bulletin");
    for (int i = 0; i < PQntuples(ids.get()); ++i) {
        const std::string id = PQgetvalue(ids.get(), i, 0);
        const std::string grupo = PQgetvalue(ids.get(), i, 1);
        exec(c, "CALL pkg_boletim_abate.relatorio_boletim_abate(" + id + ", '" + day + "', 1, " + grupo + ", 1, 'P')");
        exec(c, "CALL pkg_boletim_abate.relatorio_demonst_icms(" + id + ", '" + day + "', 1, " + grupo
                    + ", 'SP', 1, 'P')");
        // The entries the detail and every printout read for the bulletin.
        exec(c, "SELECT * FROM pkg_boletim_abate.entradas_dia('" + day + "', " + grupo + ", 1, 1, 'P', 'SP')");
    }
    return seconds(start);
}

// Each generation deletes the day's bulletins and their lines and writes them again:
// without a vacuum the dead rows pile up on the small copy faster than autovacuum
// clears them, and later repetitions drift. Runs under the login, which owns the
// tables, outside the timing.
void vacuumGenerated(PGconn *c)
{
    exec(c, "RESET ROLE");
    exec(c, "VACUUM (ANALYZE) kolta_pec.boletim_abate, kolta_pec.rel_boletim_abate,"
            " kolta_pec.rel_demonstrativo_icms");
    exec(c, moduleRole);
}

void collectNotice(void *arg, const char *message)
{
    static_cast<std::vector<std::string> *>(arg)->push_back(message);
}

// Runs the day once more with every statement's plan sent back as a notice,
// prints how each large table was reached, and tells whether all were reached
// through an index. A table the history left at a few pages (the generator
// fills no complement taxes) may be read whole: that is the planner's right
// choice there, and says nothing of a plant's years.
bool plansUseIndexes(PGconn *c)
{
    std::vector<std::string> notices;
    PQsetNoticeProcessor(c, collectNotice, &notices);
    // Loading and setting the plan logger takes the login's rights.
    exec(c, "RESET ROLE");
    exec(c, "LOAD 'auto_explain'");
    exec(c, "SET auto_explain.log_min_duration = 0");
    exec(c, "SET auto_explain.log_nested_statements = on");
    exec(c, "SET auto_explain.log_level = 'notice'");
    exec(c, "SET client_min_messages = 'notice'");
    exec(c, moduleRole);
    generateDay(c);
    exec(c, "RESET ROLE");
    exec(c, "SET auto_explain.log_min_duration = -1");
    exec(c, moduleRole);
    PQsetNoticeProcessor(c, nullptr, nullptr);
    std::set<std::string> small;
    Result sizes = exec(c, "SELECT relname FROM pg_catalog.pg_class"
                           " WHERE relkind = 'r' AND relpages < 10"
                           "   AND relnamespace::regnamespace::text IN ('kolta_pec', 'kolta_mat')");
    for (int i = 0; i < PQntuples(sizes.get()); ++i)
        small.insert(PQgetvalue(sizes.get(), i, 0));

    const std::set<std::string> large{
        "ordem_compra_gado", "item_ordem_compra_gado", "recebimento_gado", "nota_fiscal_produtor",
        "item_nota_fiscal_produtor", "nota_entrada", "item_especie_nota", "tributacao_entrada",
        "acerto", "acerto_nota_fiscal", "lote_abate", "acerto_lote", "lote_abate_preco",
        "boletim_abate", "rel_boletim_abate", "rel_demonstrativo_icms"};
    const std::regex scan(R"((Seq Scan|Index Only Scan|Index Scan|Bitmap Heap Scan)(?: using (\S+))? on (\w+))");
    std::map<std::string, int> seen;
    std::set<std::string> sequential;
    for (const std::string &n : notices) {
        for (auto it = std::sregex_iterator(n.begin(), n.end(), scan); it != std::sregex_iterator(); ++it) {
            const std::string table = (*it)[3];
            if (!large.count(table))
                continue;
            const std::string how = (*it)[1].str() + ((*it)[2].matched ? " using " + (*it)[2].str() : "");
            ++seen[table + ": " + how];
            if ((*it)[1] == "Seq Scan" && !small.count(table)) {
                const auto text = n.find("Query Text: ");
                sequential.insert(text == std::string::npos ? n.substr(0, 80)
                                                            : n.substr(text + 12, n.find('\n', text) - text - 12));
            }
        }
    }
    std::printf("plans on the history copy (%zu statements):\n", notices.size());
    for (const auto &[what, count] : seen)
        std::printf("  %-70s x%d\n", what.c_str(), count);
    for (const std::string &q : sequential)
        std::printf("  sequential scan in: %s\n", q.c_str());
    for (const std::string &t : small)
        if (large.count(t))
            std::printf("  below 10 pages, may be read whole: %s\n", t.c_str());
    return sequential.empty() && !seen.empty();
}

// Times the measured day on both copies and prints the figures; closes both
// connections. Returns the exit status.
int measure(PGconn *admin, Conn historyConn, Conn aloneConn, int reps, bool keep)
{
    PGconn *history = historyConn.get();
    PGconn *alone = aloneConn.get();
    // Timed as the module works: under its role, with the company policies in force.
    exec(history, moduleRole);
    exec(alone, moduleRole);
    // Settle the writes of the generation, then warm both copies' caches and
    // plans before timing.
    exec(admin, "CHECKPOINT");
    for (int i = 0; i < 3; ++i) {
        generateDay(history);
        generateDay(alone);
    }
    std::vector<double> withHistory, without;
    for (int i = 0; i < reps; ++i) {
        vacuumGenerated(history);
        withHistory.push_back(generateDay(history));
        vacuumGenerated(alone);
        without.push_back(generateDay(alone));
    }
    const bool indexed = plansUseIndexes(history);

    // Counted, not taken from the options: a reused copy keeps the day it was made with.
    Result lines = exec(history, "SELECT (SELECT count(*) FROM kolta_pec.rel_boletim_abate r"
                                       "         JOIN kolta_pec.boletim_abate b USING (id_boletim_abate)"
                                       "        WHERE b.data = '" + std::string(measuredDay) + "'),"
                                       "       (SELECT count(*) FROM kolta_pec.rel_demonstrativo_icms r"
                                       "         JOIN kolta_pec.boletim_abate b USING (id_boletim_abate)"
                                       "        WHERE b.data = '" + std::string(measuredDay) + "'),"
                                       "       (SELECT count(*) FROM kolta_pec.ordem_compra_gado o"
                                       "        WHERE o.data_abate = '" + std::string(measuredDay) + "')");
    std::printf("measured day %s: %s purchases, %s bulletin lines, %s demonstrative lines\n", measuredDay,
                PQgetvalue(lines.get(), 0, 2), PQgetvalue(lines.get(), 0, 0), PQgetvalue(lines.get(), 0, 1));
    // The machine is shared and its load drifts: each run on the history copy
    // is paired with the run on the other copy right after it, and the ratio
    // is the median of the pairs' ratios.
    std::vector<double> ratios;
    for (size_t i = 0; i < withHistory.size(); ++i)
        ratios.push_back(withHistory[i] / without[i]);
    const double ratio = median(ratios);
    std::printf("with history: %.1f ms median, %.1f ms best of %d\n", median(withHistory) * 1000,
                *std::min_element(withHistory.begin(), withHistory.end()) * 1000, reps);
    std::printf("day alone:    %.1f ms median, %.1f ms best of %d\n", median(without) * 1000,
                *std::min_element(without.begin(), without.end()) * 1000, reps);
    std::printf("pair ratios: %.2f to %.2f\n", *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()));
    std::printf("index use on the large tables: %s\n", indexed ? "yes" : "NO");

    historyConn.reset();
    aloneConn.reset();
    if (!keep) {
        exec(admin, "DROP DATABASE IF EXISTS " + quoteIdent(historyName) + " WITH (FORCE)");
        exec(admin, "DROP DATABASE IF EXISTS " + quoteIdent(aloneName) + " WITH (FORCE)");
    }
    std::printf("ratio: %.2f\n", ratio);
    return indexed && ratio <= 1.2 ? 0 : 1;
}

int run(int argc, char **argv)
{
    int days = 1826, perDay = 2000, reps = 21;
    bool keep = false, reuse = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() {
            if (i + 1 >= argc)
                throw std::runtime_error(a + " needs a value");
            return std::atoi(argv[++i]);
        };
        if (a == "--days")
            days = value();
        else if (a == "--per-day")
            perDay = value();
        else if (a == "--reps")
            reps = value();
        else if (a == "--keep")
            keep = true;
        else if (a == "--reuse")
            reuse = keep = true;
        else
            throw std::runtime_error("unknown option " + a);
    }
    if (days < 1 || perDay < 1 || reps < 1)
        throw std::runtime_error("--days, --per-day and --reps must be positive");

    Conn admin = open(conninfoFor("postgres"));
    if (reuse) {
        Conn history = open(conninfoFor(historyName));
        Conn alone = open(conninfoFor(aloneName));
        std::vector<std::filesystem::path> routines;
        for (const auto &f : std::filesystem::directory_iterator(std::string(KOLTA_SOURCE_DIR) + "/server")) {
            const std::string name = f.path().filename().string();
            if (name.size() > 3 && std::isdigit(static_cast<unsigned char>(name[0])) && name[2] == '_'
                && f.path().extension() == ".sql")
                routines.push_back(f.path());
        }
        std::sort(routines.begin(), routines.end());
        for (PGconn *c : {history.get(), alone.get()})
            exec(c, "SET client_min_messages = warning"); // "already exists, skipping"
        for (const auto &f : routines)
            for (PGconn *c : {history.get(), alone.get()})
                exec(c, testsupport::readFile(f.string()));
        for (PGconn *c : {history.get(), alone.get()})
            exec(c, "RESET client_min_messages");
        std::printf("reusing %s and %s\n", historyName, aloneName);
        return measure(admin.get(), std::move(history), std::move(alone), reps, keep);
    }
    createCopy(admin.get(), historyName);
    createCopy(admin.get(), aloneName);
    Conn history = open(conninfoFor(historyName));
    Conn alone = open(conninfoFor(aloneName));
    const std::string generator = testsupport::readFile(std::string(KOLTA_SOURCE_DIR) + "/server/tools/generate_history.sql");

    std::printf("history: %d days x %d purchases a day before %s\n", days, perDay, measuredDay);
    std::fflush(stdout);
    auto start = Clock::now();
    // Room for the generator's work tables; set before any is made.
    exec(history.get(), "SET temp_buffers = '256MB'");
    exec(history.get(), "SET work_mem = '64MB'");
    exec(history.get(), generator);
    for (int done = 0; done < days;) {
        const int chunk = std::min(365, days - done);
        exec(history.get(), "CALL kolta_tools.gerar_historico(date '" + std::string(measuredDay) + "' - "
                                + std::to_string(days - done) + ", " + std::to_string(chunk) + ", "
                                + std::to_string(perDay) + ")");
        done += chunk;
        std::printf("  %d days generated, %.0f s\n", done, seconds(start));
        std::fflush(stdout);
    }
    // Years of history come with registers of a plant's size: a routine that reads
    // one whole on every call shows here.
    exec(history.get(), "CALL kolta_tools.gerar_cadastros()");
    std::printf("  5570 cities, 900000 postal codes and 300000 suppliers registered, %.0f s\n", seconds(start));
    for (PGconn *c : {history.get(), alone.get()}) {
        exec(c, generator);
        exec(c, "CALL kolta_tools.gerar_historico('" + std::string(measuredDay) + "', 1, "
                    + std::to_string(perDay) + ", 1, false)");
        exec(c, "VACUUM ANALYZE");
    }
    Result size = exec(history.get(), "SELECT count(*), pg_size_pretty(pg_database_size(current_database()))"
                                      "  FROM kolta_mat.nota_entrada");
    std::printf("history copy ready in %.0f s: %s entry invoices, %s\n", seconds(start),
                PQgetvalue(size.get(), 0, 0), PQgetvalue(size.get(), 0, 1));
    // Time on fresh sessions, not on the generator's with its larger memory settings.
    history = open(conninfoFor(historyName));
    alone = open(conninfoFor(aloneName));

    return measure(admin.get(), std::move(history), std::move(alone), reps, keep);
}

} // namespace

int main(int argc, char **argv)
{
    try {
        return run(argc, argv);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_history: %s\n", e.what());
        return 2;
    }
}
