// How long a clerk waits for the bulletin detail: the browser opened by the module's
// export on a copy of the demonstration database (KOLTA_DB) with December's days
// generated, then --reps clicks on "Altera" over bulletin 003/2026, each timed from
// the click until the detail has been shown and painted, and closed again. Prints
// every click, the median, and the machine's load; run by hand.
//
//   bench_detalhe [--reps N]
#include "bulletin/forms/U_BoletimAbate.h"
#include "bulletin/forms/U_BoletimAbateDetalhe.h"
#include "module/ModuloBoletimAbate.h"
#include "module/NavegadorBoletim.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogPoint.h"
#include "platform/ui/Guard.h"
#include "platform/ui/SpeedButton.h"
#include "tests/support/BenchFigures.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Notes when any widget of the watched window paints.
class PinturaObservada : public QObject {
public:
    // Null while nothing is being watched; paint events are then ignored.
    QWidget *janela = nullptr;
    // Stays true once set, until the click loop resets it.
    bool pintou = false;

    // Installed on the application, so it sees the events of all its objects, child widgets
    // included. It returns false so that each event still reaches its target.
    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        // The cast to QWidget is valid only because isWidgetType() has been tested before it.
        if (janela && evento->type() == QEvent::Paint && alvo->isWidgetType()
            && (alvo == janela || janela->isAncestorOf(static_cast<QWidget *>(alvo))))
            pintou = true;
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    // Must be set before the QApplication is built, which is when Qt picks its platform plugin. A
    // value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int reps = 10;
    const QStringList args = app.arguments();
    // The loop stops one short of the end, so a --reps without a value after it is passed over and
    // the default of 10 stays.
    for (qsizetype i = 1; i + 1 < args.size(); ++i)
        if (args[i] == QLatin1String("--reps"))
            reps = args[i + 1].toInt();

    try {
        testsupport::TestDatabase base(QStringLiteral("bench_detalhe"));
        // Declared after the database copy, so the connection is closed before the copy goes.
        const testsupport::PgConnPtr host = base.connect();
        for (const char *sql : {"CALL pkg_kolta.set_empresa(1)",
                                "CALL pkg_boletim_abate.gerar_boletim_abate('2026-12-01', 1, 1, 'P')",
                                "CALL pkg_boletim_abate.gerar_boletim_abate('2026-12-02', 1, 1, 'P')",
                                "CALL pkg_boletim_abate.gerar_boletim_abate('2026-12-03', 1, 1, 'P')"})
            testsupport::TestDatabase::exec(host.get(), sql);

        ModuloBoletimAbate::Carrega();
        ModuloBoletimAbate::DBSync(host.get());
        QStringList falhas;
        // Exceptions that reach the module's handler are collected here and reported after the
        // run.
        platform::setExceptionHandler([&](QObject *, const std::exception &e) { falhas << e.what(); });
        // Closing without a change asks nothing; a stale balance is not kept.
        platform::DialogPoint::setMessageResponder([](const platform::MessageRequest &) { return int(platform::mrNo); });

        PinturaObservada pintura;
        app.installEventFilter(&pintura);
        std::vector<double> tempos;
        // Set just before each click and read by the modal responder, which runs inside that
        // click.
        Clock::time_point inicio;
        // Stands in for the clerk while the detail is open: it waits for the first paint, takes
        // the time and leaves through the exit button.
        platform::DialogPoint::setModalResponder([&](QDialog &d) {
            auto *detalhe = qobject_cast<TF_BoletimAbateDetalhe *>(&d);
            if (!detalhe) {
                // Gives no time for this click; the entry makes the whole run end with exit code 1
                // after the loop.
                falhas << QStringLiteral("an unexpected window opened: ") + d.objectName();
                return;
            }
            pintura.janela = detalhe;
            bool esgotado = false;
            // Besides setting a limit of ten seconds, the timer supplies an event: the loop below
            // sleeps until one arrives and could otherwise wait for good.
            QTimer limite;
            limite.setSingleShot(true);
            QObject::connect(&limite, &QTimer::timeout, [&] { esgotado = true; });
            limite.start(10000);
            while (!pintura.pintou && !esgotado)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            // The flag is tested only after processEvents has returned, so the time includes the
            // painting itself and not just the arrival of the paint event.
            tempos.push_back(std::chrono::duration<double, std::milli>(Clock::now() - inicio).count());
            // Cleared before the detail is closed, so the filter does not hold on to a window that
            // may be gone.
            pintura.janela = nullptr;
            QTest::mouseClick(detalhe->B_Sair, Qt::LeftButton);
        });

        // Non-modal, so the call returns and the clicks can be made from here.
        ModuloBoletimAbate::Ex_F_BoletimAbate(false);
        // The call leaves the browser in this module-wide pointer; if it is null, the collected
        // failures go into the error text.
        TF_BoletimAbate *navegador = F_BoletimAbate;
        if (!navegador || !QTest::qWaitForWindowExposed(navegador))
            throw std::runtime_error("the browser did not open: " + falhas.join(u'\n').toStdString());
        // The range covers the three days generated above, and the click on B_Localiza then fills
        // the list from it.
        navegador->OmbrexDateTimeEdit1->setDate(QDate(2026, 12, 1));
        navegador->OmbrexDateTimeEdit2->setDate(QDate(2026, 12, 3));
        QTest::mouseClick(navegador->B_Localiza, Qt::LeftButton);
        // Besides checking that the bulletin is listed, this puts the cursor on it, and the clicks
        // on "Altera" work on that row.
        if (!navegador->MainTable->locate(QStringLiteral("NUMERO"), 3.0))
            throw std::runtime_error("bulletin 003/2026 is not listed");

        for (int r = 0; r < reps; ++r) {
            // Left over from the previous round, the flag would end the wait at once and give a
            // time without a paint.
            pintura.pintou = false;
            inicio = Clock::now();
            QTest::mouseClick(navegador->B_Altera, Qt::LeftButton);
            // Works off what closing the detail left in the queue, so that it is not charged to
            // the next click.
            QCoreApplication::processEvents();
        }
        // Runs while the responders are still installed and the session is still open, so a
        // message shown during the release would be answered too.
        ModuloBoletimAbate::LibExit();
        platform::DialogPoint::setModalResponder({});
        platform::DialogPoint::setMessageResponder({});
        if (!falhas.isEmpty())
            throw std::runtime_error(falhas.join(u'\n').toStdString());
        // Each click must have given one time; with fewer, the median would rest on other clicks
        // than the line below claims.
        if (int(tempos.size()) != reps)
            throw std::runtime_error("the detail did not show on every click");

        for (size_t i = 0; i < tempos.size(); ++i)
            std::printf("click %zu: %.1f ms\n", i + 1, tempos[i]);
        std::printf("load: %s\n", testsupport::loadAverage().c_str());
        // As a median, the figure is hardly moved by a single slow click, such as a first one that
        // still has to load things.
        std::printf("median of %d clicks to the detail painted: %.1f ms\n", reps, testsupport::median(tempos));
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_detalhe: %s\n", e.what());
        return 1;
    }
}
