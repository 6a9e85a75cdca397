// Reference host: does what the ERP host does with the module. It opens the
// database session, leaves the module's parameters in the session table, loads
// the library, calls its exports in their order and unloads it.
#include "host/HostSession.h"
#include "host/ModuleLibrary.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

struct Options {
    QByteArray conninfo;
    int language = 1;
    int company = 1;
    bool modal = true;
    bool withApplication = true;
    int quitAfter = -1; // ms after which the module's windows are closed; -1: never
    QString library;
    QString help; // set when only the usage was asked for
};

void say(const QString &text)
{
    std::fprintf(stdout, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stdout);
}

int languageNumber(const QString &text)
{
    static const QStringList names{QStringLiteral("pt"), QStringLiteral("es"), QStringLiteral("en")};
    const int byName = int(names.indexOf(text.toLower()));
    if (byName >= 0)
        return byName + 1;
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < 1 || n > 3)
        throw std::invalid_argument("--language takes 1 (pt), 2 (es) or 3 (en)");
    return n;
}

Options parseOptions(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Opens the slaughter bulletin module on a database session."));
    parser.addHelpOption();
    const QCommandLineOption db(QStringLiteral("db"), QStringLiteral("libpq connection string (default: KOLTA_DB, else the PG* variables)."), QStringLiteral("conninfo"));
    const QCommandLineOption service(QStringLiteral("service"), QStringLiteral("libpq service name to connect to."), QStringLiteral("name"));
    const QCommandLineOption language(QStringLiteral("language"), QStringLiteral("module language: 1/pt, 2/es, 3/en (default 1)."), QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption company(
        QStringLiteral("company"),
        QStringLiteral("company made current in the session and handed to the module (default 1)."),
        QStringLiteral("code"), QStringLiteral("1"));
    const QCommandLineOption modal(QStringLiteral("modal"), QStringLiteral("open the bulletin browser modally (default)."));
    const QCommandLineOption nonModal(QStringLiteral("non-modal"), QStringLiteral("open the bulletin browser without waiting."));
    const QCommandLineOption noApp(QStringLiteral("without-application"), QStringLiteral("create no application object: the module brings its own."));
    const QCommandLineOption library(QStringLiteral("library"), QStringLiteral("path of libboletim_abate.so."), QStringLiteral("path"));
    const QCommandLineOption quitAfter(QStringLiteral("quit-after"), QStringLiteral("close the bulletin browser after this many milliseconds (scripted runs); prints how long the browser took to show."), QStringLiteral("ms"));
    parser.addOptions({db, service, language, company, modal, nonModal, noApp, library, quitAfter});
    if (!parser.parse(arguments))
        throw std::invalid_argument(parser.errorText().toStdString());
    Options o;
    if (parser.isSet(QStringLiteral("help"))) {
        o.help = parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("kolta-host"));
        return o;
    }
    if (parser.isSet(db) && parser.isSet(service))
        throw std::invalid_argument("give either --db or --service");
    if (parser.isSet(modal) && parser.isSet(nonModal))
        throw std::invalid_argument("give either --modal or --non-modal");
    if (parser.isSet(db))
        o.conninfo = parser.value(db).toUtf8();
    else if (parser.isSet(service))
        o.conninfo = "service=" + parser.value(service).toUtf8();
    else
        o.conninfo = qgetenv("KOLTA_DB");
    o.language = languageNumber(parser.value(language));
    bool ok = false;
    o.company = parser.value(company).toInt(&ok);
    if (!ok)
        throw std::invalid_argument("--company takes a company code");
    o.modal = !parser.isSet(nonModal);
    o.withApplication = !parser.isSet(noApp);
    // A window that stays open needs the host's event loop, hence its application object.
    if (!o.modal && !o.withApplication)
        throw std::invalid_argument("--non-modal needs the host's application object (drop --without-application)");
    o.library = parser.isSet(library) ? parser.value(library) : host::defaultModulePath();
    if (parser.isSet(quitAfter)) {
        o.quitAfter = parser.value(quitAfter).toInt(&ok);
        if (!ok || o.quitAfter < 0)
            throw std::invalid_argument("--quit-after takes a number of milliseconds");
    }
    return o;
}

bool anyWindowShown()
{
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](const QWidget *w) { return w->isVisible(); });
}

// Closes the shown windows once an event loop runs them: a window closed while it
// is still being shown (its show handler processes events) would leave its modal
// loop waiting.
void closeWindowsInLoop()
{
    if (QThread::currentThread()->loopLevel() == 0) {
        QTimer::singleShot(0, [] { closeWindowsInLoop(); });
        return;
    }
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            w->close();
    }
}

// For scripted runs: once the event loop turns with the browser shown (its list
// is loaded while it is shown), say how long that took and close it after a while.
void closeWindowsLater(int after, const QElapsedTimer &sinceLoad)
{
    QTimer::singleShot(0, [&sinceLoad] {
        say(QStringLiteral("Bulletin browser shown %1 ms after loading the module.").arg(sinceLoad.elapsed()));
    });
    QTimer::singleShot(after, [] { closeWindowsInLoop(); });
}

int run(const Options &o, QApplication *app)
{
    host::HostSession session(o.conninfo);
    const QList<host::SessionParameter> parameters = session.moduleParameters(o.language, o.company);
    session.leaveForModule(parameters);
    // The module opens on the session's current company.
    session.makeCompanyCurrent(o.company);
    say(QStringLiteral("Company %1 made current in the session.").arg(o.company));

    QElapsedTimer sinceLoad;
    sinceLoad.start();
    host::ModuleLibrary module(o.library);
    say(QStringLiteral("Module loaded: %1").arg(o.library));
    module.dbSync()(app, session.handle());

    // The module deletes the rows it took; rows left over mean DBSync failed.
    const int left = session.pendingRows();
    if (left != 0) {
        say(QStringLiteral("DBSync did not take the session parameters (%1 rows left).").arg(left));
    } else {
        say(QStringLiteral("DBSync took these parameters:"));
        for (const host::SessionParameter &p : parameters)
            say(QStringLiteral("  %1=%2").arg(p.name, p.value));
    }
    // The module runs in this thread's event loop: a non-modal browser needs the
    // loop to run until it is closed; a modal one runs its own.
    if (left == 0) {
        if (o.quitAfter >= 0 && QCoreApplication::instance())
            closeWindowsLater(o.quitAfter, sinceLoad);
        module.exFBoletimAbate()(app, o.modal);
        if (!o.modal && app && anyWindowShown())
            app->exec();
        say(QStringLiteral("Bulletin browser closed (%1 use).").arg(o.modal ? QStringLiteral("modal") : QStringLiteral("non-modal")));
    }

    module.libExit()();
    QString error;
    if (!module.unload(&error)) {
        say(QStringLiteral("Unloading the module failed: %1").arg(error));
        return 1;
    }
    say(QStringLiteral("Module released and unloaded."));
    return left == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    try {
        const Options o = parseOptions(arguments);
        if (!o.help.isEmpty()) {
            say(o.help);
            return 0;
        }
        std::unique_ptr<QApplication> app;
        if (o.withApplication)
            app = std::make_unique<QApplication>(argc, argv);
        return run(o, app.get());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "kolta-host: %s\n", e.what());
        return 2;
    }
}
