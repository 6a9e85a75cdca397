// Opens and reads 100,000 rows of 10 columns through a Query and through bare libpq,
// in the same run, with the same conversions (numbers to double, text to QString,
// dates to QDate/QDateTime). Last line: "ratio: R", Query time over libpq time.
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>

#include <charconv>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

using testsupport::TestDatabase;

namespace {

constexpr int Rows = 100000;
const char *const Statement =
    "select id, codigo, nome, descricao, dia, momento, valor, peso, quantidade, uf from bench order by id";

std::unique_ptr<TestDatabase> g_test;
testsupport::PgConnPtr g_conn;
std::unique_ptr<platform::Database> g_db;

double number(const char *text, int len)
{
    double v = 0;
    std::from_chars(text, text + len, v);
    return v;
}

int digits(const char *s, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i)
        v = v * 10 + (s[i] - '0');
    return v;
}

void BM_BareLibpq(benchmark::State &state)
{
    for (auto _ : state) {
        testsupport::PgResultPtr r(PQexecParams(g_conn.get(), Statement, 0, nullptr, nullptr, nullptr, nullptr, 0));
        if (PQresultStatus(r.get()) != PGRES_TUPLES_OK) {
            state.SkipWithError(PQresultErrorMessage(r.get()));
            return;
        }
        const int n = PQntuples(r.get());
        double sum = 0;
        qsizetype chars = 0;
        for (int row = 0; row < n; ++row) {
            for (int c : {0, 1, 6, 7, 8})
                sum += PQgetisnull(r.get(), row, c) ? 0 : number(PQgetvalue(r.get(), row, c), PQgetlength(r.get(), row, c));
            for (int c : {2, 3, 9})
                chars += QString::fromUtf8(PQgetvalue(r.get(), row, c), PQgetlength(r.get(), row, c)).size();
            const char *d = PQgetvalue(r.get(), row, 4);
            const QDate day = PQgetisnull(r.get(), row, 4) ? QDate() : QDate(digits(d, 4), digits(d + 5, 2), digits(d + 8, 2));
            const char *m = PQgetvalue(r.get(), row, 5);
            const QDateTime moment = PQgetisnull(r.get(), row, 5)
                ? QDateTime()
                : QDateTime(QDate(digits(m, 4), digits(m + 5, 2), digits(m + 8, 2)),
                            QTime(digits(m + 11, 2), digits(m + 14, 2), digits(m + 17, 2)));
            benchmark::DoNotOptimize(day);
            benchmark::DoNotOptimize(moment);
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
    }
}

void BM_Query(benchmark::State &state)
{
    size_t memory = 0;
    for (auto _ : state) {
        platform::Query q;
        q.setDatabase(g_db.get());
        q.sql().add(Statement);
        q.open();
        std::vector<platform::Field *> numbers, texts;
        for (const char *name : {"id", "codigo", "valor", "peso", "quantidade"})
            numbers.push_back(&q.fieldByName(name));
        for (const char *name : {"nome", "descricao", "uf"})
            texts.push_back(&q.fieldByName(name));
        platform::Field &dia = q.fieldByName("dia");
        platform::Field &momento = q.fieldByName("momento");
        double sum = 0;
        qsizetype chars = 0;
        for (; !q.eof(); q.next()) {
            for (platform::Field *f : numbers)
                sum += f->asFloat();
            for (platform::Field *f : texts)
                chars += f->asString().size();
            benchmark::DoNotOptimize(dia.asDate());
            benchmark::DoNotOptimize(momento.asDateTime());
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
        memory = q.rowMemoryUsed();
    }
    state.counters["row_bytes"] = double(memory);
}

BENCHMARK(BM_BareLibpq)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_Query)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Keeps the mean time of each benchmark for the ratio printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration) {
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
                cpuTimes[run.benchmark_name()] = run.GetAdjustedCPUTime();
            }
    }
    std::map<std::string, double> times;
    std::map<std::string, double> cpuTimes;
};

size_t textSize()
{
    auto r = TestDatabase::exec(g_conn.get(), Statement);
    size_t total = 0;
    for (int row = 0; row < PQntuples(r.get()); ++row)
        for (int c = 0; c < PQnfields(r.get()); ++c)
            total += size_t(PQgetlength(r.get(), row, c));
    return total;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    g_test = std::make_unique<TestDatabase>("bench");
    g_conn = g_test->connect();
    TestDatabase::exec(g_conn.get(),
        "CREATE TABLE bench (id integer PRIMARY KEY, codigo numeric(10), nome varchar(40), descricao varchar(60),"
        " dia date, momento timestamp(0), valor numeric(12,2), peso numeric(12,3), quantidade integer, uf char(2));"
        "INSERT INTO bench SELECT g, 100000 + g % 5000, 'PRODUTOR ' || g, 'FAZENDA SANTA MARIA DO ' || (g % 977),"
        " date '2026-01-01' + g % 365, timestamp '2026-01-01 06:00' + g * interval '37 seconds',"
        " round((g % 100000) * 1.37, 2), round((g % 7919) * 3.141, 3), g % 200, 'SP'"
        " FROM generate_series(1, " + QByteArray::number(Rows) + ") g;"
        "ANALYZE bench");
    g_db = std::make_unique<platform::Database>();
    g_db->adoptHandle(g_conn.get());

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    platform::Query q;
    q.setDatabase(g_db.get());
    q.sql().add(Statement);
    q.open();
    const size_t text = textSize();
    std::printf("memory: %zu bytes for the rows, %zu bytes of text (%.2fx)\n", q.rowMemoryUsed(), text,
                double(q.rowMemoryUsed()) / double(text));
    q.close();
    g_db->dropHandle();
    g_db.reset();
    g_conn.reset();
    g_test.reset();
    const std::string bareName = "BM_BareLibpq/min_time:3.000", queryName = "BM_Query/min_time:3.000";
    const double bareCpu = reporter.cpuTimes[bareName];
    std::printf("client cpu ratio: %.3f\n", bareCpu > 0 ? reporter.cpuTimes[queryName] / bareCpu : 0.0);
    const double bare = reporter.times[bareName];
    const double query = reporter.times[queryName];
    std::printf("ratio: %.3f\n", bare > 0 ? query / bare : 0.0);
    return 0;
}
