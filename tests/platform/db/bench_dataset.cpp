// Opens and reads 100,000 rows of 10 columns three ways in the same run, with the same
// conversions (numbers to double, text to QString, dates to QDate, timestamps to
// QDateTime): through a Query, through bare libpq written the careful way (the zone
// offset taken once per result), and through the toolkit's SQL module (QPSQL), the peer
// a Qt developer would pick. The sides run in interleaved rounds in a rotating order, and
// each ratio is the median of the rounds' ratios, so load that comes and goes on a
// shared machine falls on all sides alike.
//
// The time zone decides how dear a local date-time is, so the whole measurement runs
// twice, in child processes: with TZ unset (the zone file is consulted) and with TZ set.
// Memory: the peak of the process while a Query opens (the result and its copy), and
// what stays once open, both against the size of the rows' text.
//
//   bench_dataset [--rounds N]        last line: "ratio: R", the larger Query/libpq ratio
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "tests/support/BenchFigures.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>

#include <algorithm>
#include <chrono>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using testsupport::median;
using testsupport::TestDatabase;

namespace {

constexpr int Rows = 100000;
const char *const Statement =
    "select id, codigo, nome, descricao, dia, momento, valor, peso, quantidade, uf from bench order by id";
const char *const ZoneSet = "America/Sao_Paulo";

using Clock = std::chrono::steady_clock;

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

// What a reader checks at the end, so that no side can skip its work.
struct Totals {
    double sum = 0;
    qsizetype chars = 0;
    qint64 days = 0;
    qint64 seconds = 0;
};

Totals readBareLibpq(PGconn *conn)
{
    testsupport::PgResultPtr r(PQexecParams(conn, Statement, 0, nullptr, nullptr, nullptr, nullptr, 0));
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK)
        throw std::runtime_error(PQresultErrorMessage(r.get()));
    const int n = PQntuples(r.get());
    Totals t;
    // The data hold no zone transition: one offset for the whole result.
    int offset = 0;
    bool offsetKnown = false;
    for (int row = 0; row < n; ++row) {
        for (int c : {0, 1, 6, 7, 8})
            t.sum += PQgetisnull(r.get(), row, c) ? 0 : number(PQgetvalue(r.get(), row, c), PQgetlength(r.get(), row, c));
        for (int c : {2, 3, 9})
            t.chars += QString::fromUtf8(PQgetvalue(r.get(), row, c), PQgetlength(r.get(), row, c)).size();
        const char *d = PQgetvalue(r.get(), row, 4);
        const QDate day = PQgetisnull(r.get(), row, 4) ? QDate() : QDate(digits(d, 4), digits(d + 5, 2), digits(d + 8, 2));
        t.days += day.toJulianDay();
        if (!PQgetisnull(r.get(), row, 5)) {
            const char *m = PQgetvalue(r.get(), row, 5);
            const QDate date(digits(m, 4), digits(m + 5, 2), digits(m + 8, 2));
            const QTime time(digits(m + 11, 2), digits(m + 14, 2), digits(m + 17, 2));
            if (!offsetKnown) {
                offset = QDateTime(date, time).offsetFromUtc();
                offsetKnown = true;
            }
            t.seconds += QDateTime(date, time, Qt::OffsetFromUTC, offset).toSecsSinceEpoch();
        }
    }
    return t;
}

Totals readQuery(platform::Database &db)
{
    platform::Query q;
    q.setDatabase(&db);
    q.sql().add(Statement);
    q.open();
    std::vector<platform::Field *> numbers, texts;
    for (const char *name : {"id", "codigo", "valor", "peso", "quantidade"})
        numbers.push_back(&q.fieldByName(name));
    for (const char *name : {"nome", "descricao", "uf"})
        texts.push_back(&q.fieldByName(name));
    platform::Field &dia = q.fieldByName("dia");
    platform::Field &momento = q.fieldByName("momento");
    Totals t;
    for (; !q.eof(); q.next()) {
        for (platform::Field *f : numbers)
            t.sum += f->asFloat();
        for (platform::Field *f : texts)
            t.chars += f->asString().size();
        t.days += dia.asDate().toJulianDay();
        t.seconds += momento.asDateTime().toSecsSinceEpoch();
    }
    return t;
}

Totals readQpsql(QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QString::fromLatin1(Statement)))
        throw std::runtime_error(q.lastError().text().toStdString());
    Totals t;
    while (q.next()) {
        for (int c : {0, 1, 6, 7, 8})
            t.sum += q.value(c).toDouble();
        for (int c : {2, 3, 9})
            t.chars += q.value(c).toString().size();
        t.days += q.value(4).toDate().toJulianDay();
        t.seconds += q.value(5).toDateTime().toSecsSinceEpoch();
    }
    return t;
}

long statusKb(const char *key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const size_t len = std::strlen(key);
    while (std::getline(in, line))
        if (line.compare(0, len, key) == 0)
            return std::atol(line.c_str() + len + 1);
    return -1;
}

// The process's peak resident size is set back to its current size (Linux).
bool resetPeak()
{
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
    out.flush();
    return bool(out);
}

size_t textSize(PGconn *conn)
{
    auto r = TestDatabase::exec(conn, Statement);
    size_t total = 0;
    for (int row = 0; row < PQntuples(r.get()); ++row)
        for (int c = 0; c < PQnfields(r.get()); ++c)
            total += size_t(PQgetlength(r.get(), row, c));
    return total;
}

QSqlDatabase openQpsql(const QByteArray &conninfo)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("bench"));
    char *err = nullptr;
    PQconninfoOption *opts = PQconninfoParse(conninfo.constData(), &err);
    if (!opts) {
        PQfreemem(err);
        throw std::runtime_error("not a connection string");
    }
    for (PQconninfoOption *o = opts; o->keyword; ++o) {
        if (!o->val)
            continue;
        const QString v = QString::fromUtf8(o->val);
        if (std::strcmp(o->keyword, "host") == 0)
            db.setHostName(v);
        else if (std::strcmp(o->keyword, "port") == 0)
            db.setPort(v.toInt());
        else if (std::strcmp(o->keyword, "dbname") == 0)
            db.setDatabaseName(v);
        else if (std::strcmp(o->keyword, "user") == 0)
            db.setUserName(v);
        else if (std::strcmp(o->keyword, "password") == 0)
            db.setPassword(v);
    }
    PQconninfoFree(opts);
    if (!db.open())
        throw std::runtime_error("QPSQL: " + db.lastError().text().toStdString());
    return db;
}

// One time-zone setting: the three sides in rounds, then the memory of an open.
int measureHere(int rounds)
{
    TestDatabase test("bench");
    auto conn = test.connect();
    TestDatabase::exec(conn.get(),
        "CREATE TABLE bench (id integer PRIMARY KEY, codigo numeric(10), nome varchar(40), descricao varchar(60),"
        " dia date, momento timestamp(0), valor numeric(12,2), peso numeric(12,3), quantidade integer, uf char(2));"
        "INSERT INTO bench SELECT g, 100000 + g % 5000, 'PRODUTOR ' || g, 'FAZENDA SANTA MARIA DO ' || (g % 977),"
        " date '2026-01-01' + g % 365, timestamp '2026-01-01 06:00' + g * interval '37 seconds',"
        " round((g % 100000) * 1.37, 2), round((g % 7919) * 3.141, 3), g % 200, 'SP'"
        " FROM generate_series(1, " + QByteArray::number(Rows) + ") g;"
        "ANALYZE bench");
    platform::Database db;
    db.adoptHandle(conn.get());
    auto peerConn = test.connect();   // the peer's own session: same server, same work
    QSqlDatabase peer = openQpsql(test.conninfo());

    struct Side {
        const char *name;
        std::function<Totals()> read;
        std::vector<double> ms;
        Totals totals;
    };
    std::vector<Side> sides;
    sides.push_back({"libpq", [&] { return readBareLibpq(peerConn.get()); }, {}, {}});
    sides.push_back({"Query", [&] { return readQuery(db); }, {}, {}});
    sides.push_back({"QPSQL", [&] { return readQpsql(peer); }, {}, {}});
    for (Side &s : sides)   // warm caches and plans
        s.totals = s.read();
    for (int round = 0; round < rounds; ++round) {
        for (size_t k = 0; k < sides.size(); ++k) {
            Side &s = sides[(k + size_t(round)) % sides.size()];
            const auto start = Clock::now();
            const Totals t = s.read();
            s.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            if (t.sum != s.totals.sum || t.chars != s.totals.chars)
                throw std::runtime_error(std::string(s.name) + " read different values between rounds");
        }
    }
    for (const Side &s : sides)
        if (s.totals.chars != sides[0].totals.chars || s.totals.days != sides[0].totals.days
            || s.totals.seconds != sides[0].totals.seconds || std::abs(s.totals.sum - sides[0].totals.sum) > 1e-3)
            throw std::runtime_error(std::string(s.name) + " read other values than libpq");

    auto pairRatios = [&](size_t a, size_t b) {
        std::vector<double> r;
        for (int i = 0; i < rounds; ++i)
            r.push_back(sides[a].ms[i] / sides[b].ms[i]);
        return r;
    };
    for (const Side &s : sides)
        std::printf("  %-6s %7.1f ms median, %7.1f ms best of %d\n", s.name, median(s.ms),
                    *std::min_element(s.ms.begin(), s.ms.end()), rounds);
    const std::vector<double> queryOverBare = pairRatios(1, 0);
    const std::vector<double> qpsqlOverQuery = pairRatios(2, 1);
    std::printf("  Query/libpq %.3f (rounds %.2f to %.2f); QPSQL/Query %.2f\n", median(queryOverBare),
                *std::min_element(queryOverBare.begin(), queryOverBare.end()),
                *std::max_element(queryOverBare.begin(), queryOverBare.end()), median(qpsqlOverQuery));

    // Memory: peak while opening against the text, and what stays.
    const size_t text = textSize(conn.get());
    malloc_trim(0);
    const long before = statusKb("VmRSS:");
    const bool peakKnown = resetPeak();
    platform::Query q;
    q.setDatabase(&db);
    q.sql().add(Statement);
    q.open();
    const long peak = statusKb("VmHWM:");
    malloc_trim(0);
    const long after = statusKb("VmRSS:");
    const double textMb = double(text) / 1e6;
    if (peakKnown)
        std::printf("  memory during open: +%.1f MB peak (%.2fx the text of %.1f MB)\n", (peak - before) / 1e3,
                    (peak - before) * 1e3 / double(text), textMb);
    std::printf("  memory once open: +%.1f MB resident (%.2fx), %zu bytes held for the rows (%.2fx)\n",
                (after - before) / 1e3, (after - before) * 1e3 / double(text), q.rowMemoryUsed(),
                double(q.rowMemoryUsed()) / double(text));
    q.close();
    db.dropHandle();
    peer.close();
    std::printf("ratio: %.3f\n", median(queryOverBare));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int rounds = 15;
    bool child = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--child") == 0)
            child = true;
    }
    try {
        if (child) {
            const int status = measureHere(rounds);
            QSqlDatabase::removeDatabase(QStringLiteral("bench"));
            return status;
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_dataset: %s\n", e.what());
        return 2;
    }

    // Each zone setting in a process of its own: a process reads its zone once.
    double worst = 0;
    for (const char *zone : {static_cast<const char *>(nullptr), ZoneSet}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (zone)
            env.insert(QStringLiteral("TZ"), QString::fromLatin1(zone));
        else
            env.remove(QStringLiteral("TZ"));
        std::printf("%d rows x 10 columns, TZ %s:\n", Rows, zone ? zone : "unset");
        std::fflush(stdout);
        QProcess run;
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        run.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--child"), QStringLiteral("--rounds"), QString::number(rounds)});
        if (!run.waitForFinished(-1) || run.exitCode() != 0) {
            std::fprintf(stderr, "bench_dataset: the run with TZ %s failed\n", zone ? zone : "unset");
            return 2;
        }
        const QString out = QString::fromUtf8(run.readAllStandardOutput());
        std::fputs(out.toUtf8().constData(), stdout);
        const auto m = QRegularExpression(QStringLiteral("ratio: ([0-9.]+)\\s*$")).match(out);
        if (!m.hasMatch()) {
            std::fprintf(stderr, "bench_dataset: no ratio from the run with TZ %s\n", zone ? zone : "unset");
            return 2;
        }
        worst = std::max(worst, m.captured(1).toDouble());
    }
    std::printf("ratio: %.3f\n", worst);
    return 0;
}
