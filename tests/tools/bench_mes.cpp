// How fast does a month of bulletins go to PDF from the command line? Copies the
// demonstration database (KOLTA_DB), gives it a January of synthetic purchases
// (--per-day a day) with the days' bulletins, keeps one bulletin a day (own
// slaughter, the first species group), and times, --rounds times:
//   kolta-boletim imprimir --empresa 1 --data 01/01/2026 --ate 31/01/2026
//                 --documento boletim --modo formulario --saida F.pdf
// against `kolta-boletim empresas`, which logs in the same way and prints nothing:
// the rate is the pages over the difference of the medians (pages a second after
// login). The memory peak is the print's largest resident set. --earlier PROGRAM
// times another build of the tool in the same rounds, one run beside the other.
//
//   bench_mes [--per-day N] [--rounds N] [--earlier PROGRAM]
//
// Last line: "pages/s: P peak: M MB [earlier: P2 pages/s, M2 MB] load: L1 L5 L15".
#include "tests/support/BenchFigures.h"
#include "tests/support/TestDatabase.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

extern char **environ;

namespace {

using testsupport::median;
using testsupport::TestDatabase;

// One run of a program: its wall time and its largest resident set.
struct Run {
    double ms = 0;
    long peakKb = 0;
};

Run runProgram(const std::string &program, const std::vector<std::string> &arguments,
               const std::vector<std::string> &environment)
{
    std::vector<char *> argv{const_cast<char *>(program.c_str())};
    for (const std::string &a : arguments)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char *> envp;
    for (const std::string &e : environment)
        envp.push_back(const_cast<char *>(e.c_str()));
    envp.push_back(nullptr);

    // The tool's progress lines and result stay out of the benchmark's output.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::runtime_error("cannot start " + program + ": " + std::strerror(spawned));
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        throw std::runtime_error("lost " + program);
    Run r;
    r.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    r.peakKb = usage.ru_maxrss;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(program + " " + arguments.front() + " failed with status "
                                 + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1));
    return r;
}

// Pages of a PDF the tool wrote: its page objects (the page tree is "/Pages").
int pdfPages(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("no PDF at " + path.toStdString());
    const QByteArray bytes = f.readAll();
    int pages = 0;
    for (qsizetype at = bytes.indexOf("/Type /Page"); at >= 0; at = bytes.indexOf("/Type /Page", at + 1))
        if (at + 11 >= bytes.size() || bytes.at(at + 11) != 's')
            ++pages;
    return pages;
}

// A build of the tool and what it measured.
struct Tool {
    std::string program;
    std::vector<double> login, print;
    long peakKb = 0;
    int pages = 0;

    double pagesPerSecond() const { return pages / ((median(print) - median(login)) / 1000); }
};

int run(int perDay, int rounds, const std::string &earlier)
{
    TestDatabase db(QStringLiteral("bench_mes"));
    testsupport::PgConnPtr conn = db.connect();
    PGconn *c = conn.get();
    std::printf("January 2026: %d purchases a day...\n", perDay);
    std::fflush(stdout);
    TestDatabase::exec(c, QByteArray::fromStdString(testsupport::readFile(
                              std::string(KOLTA_SOURCE_DIR) + "/server/tools/generate_history.sql")));
    TestDatabase::exec(c, "CALL kolta_tools.gerar_historico('2026-01-01', 31, " + QByteArray::number(perDay)
                              + ", 1, true)");
    // One bulletin a day: the month the clerk prints.
    TestDatabase::exec(c, "DELETE FROM kolta_pec.boletim_abate WHERE id_grupo_especie <> 1");
    TestDatabase::exec(c, "VACUUM ANALYZE");
    const QByteArray bulletins(PQgetvalue(
        TestDatabase::exec(c, "SELECT count(*) FROM kolta_pec.boletim_abate WHERE codigo_empresa = 1"
                              " AND coalesce(tipo_abate, 'P') = 'P' AND data BETWEEN '2026-01-01' AND '2026-01-31'")
            .get(),
        0, 0));
    conn.reset();

    QTemporaryDir work;
    if (!work.isValid())
        throw std::runtime_error("no temporary folder");
    const std::vector<std::string> environment{
        "KOLTA_DB=" + db.conninfo().toStdString(),
        "KOLTA_CONFIG=" + work.filePath(QStringLiteral("none.ini")).toStdString(),
        "QT_QPA_PLATFORM=offscreen",
        "HOME=" + work.path().toStdString(),
        "PATH=/usr/bin:/bin",
    };
    const QString pdf = work.filePath(QStringLiteral("mes.pdf"));
    const std::vector<std::string> print{"imprimir", "--empresa", "1", "--data", "01/01/2026", "--ate",
                                         "31/01/2026", "--documento", "boletim", "--modo", "formulario",
                                         "--saida", pdf.toStdString()};

    std::vector<Tool> tools{{KOLTA_BOLETIM, {}, {}, 0, 0}};
    if (!earlier.empty())
        tools.push_back({earlier, {}, {}, 0, 0});
    for (Tool &t : tools) {   // warm the server's and the file system's caches
        runProgram(t.program, print, environment);
        t.pages = pdfPages(pdf);
    }
    // Interleaved, the order turning each round: load that comes and goes falls on
    // every side alike.
    for (int round = 0; round < rounds; ++round)
        for (size_t k = 0; k < tools.size(); ++k) {
            Tool &t = tools[(k + size_t(round)) % tools.size()];
            t.login.push_back(runProgram(t.program, {"empresas"}, environment).ms);
            const Run r = runProgram(t.program, print, environment);
            t.print.push_back(r.ms);
            t.peakKb = std::max(t.peakKb, r.peakKb);
        }

    std::printf("%s bulletins, %d rounds\n", bulletins.constData(), rounds);
    for (const Tool &t : tools)
        std::printf("  %s: %d pages, print %.0f ms median (best %.0f), login alone %.0f ms,"
                    " %.0f pages/s after login, peak %.0f MB\n",
                    t.program.c_str(), t.pages, median(t.print), *std::min_element(t.print.begin(), t.print.end()),
                    median(t.login), t.pagesPerSecond(), t.peakKb / 1024.0);
    double load[3] = {0, 0, 0};
    getloadavg(load, 3);
    std::printf("pages/s: %.0f peak: %.0f MB", tools[0].pagesPerSecond(), tools[0].peakKb / 1024.0);
    if (tools.size() > 1)
        std::printf(" earlier: %.0f pages/s, %.0f MB", tools[1].pagesPerSecond(), tools[1].peakKb / 1024.0);
    std::printf(" load: %.2f %.2f %.2f\n", load[0], load[1], load[2]);
    return tools[0].pagesPerSecond() >= 150 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    int perDay = 40, rounds = 7;
    std::string earlier;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--per-day"))
            perDay = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--rounds"))
            rounds = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--earlier"))
            earlier = argv[i + 1];
        else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }
    try {
        return run(perDay, rounds, earlier);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_mes: %s\n", e.what());
        return 2;
    }
}
