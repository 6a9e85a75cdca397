// The module's browser export as a host calls it through dlopen: the clock check of
// the modal call, non-modal browsers that stay until LibExit, and the browser of a
// call whose clock read fails.
#include "tests/host/SimboloBiblioteca.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QDateTime>
#include <QTest>
#include <QWidget>

#include <dlfcn.h>

using testsupport::TestDatabase;

namespace {

// Compared in full with the last message box's text, so a change to the module's wording, accents
// included, must be made here too.
const QString avisoRelogio = QStringLiteral("Data/hora do servidor é muito diferente do computador local.");

} // namespace

// All the tests share one load of the library. Qt Test runs the slots in the order they are
// declared, and the last one calls LibExit and closes the library, so a new test belongs above it:
// after that the function pointers below lead nowhere.
class tst_Ex_F_BoletimAbate : public QObject {
    Q_OBJECT

    TestDatabase m_db{QStringLiteral("exfboletim")};
    // Declared after m_db and so destroyed before it: the connection closes while the database
    // helper still exists.
    testsupport::PgConnPtr m_host;
    // Null before initTestCase and again after the last test. The pointers below are good only
    // while this handle is open.
    void *m_biblioteca = nullptr;
    void (*m_exF)(void *, bool) = nullptr;
    void (*m_responde)() = nullptr;
    int (*m_mensagens)() = nullptr;
    const char *(*m_ultimaMensagem)() = nullptr;
    // The text belongs to the library and is cleared by m_responde, so each test reads it before
    // the next init().
    const char *(*m_modais)() = nullptr;
    int (*m_navegadores)(int *) = nullptr;
    // Takes the server's instant first, then the local one.
    int (*m_relogios)(long long, long long) = nullptr;

    // Moves the server's clock this many hours away from the local one: the session
    // finds a now() of its own before the catalog's.
    void adiantaServidor(int horas)
    {
        // PostgreSQL searches pg_catalog first unless the path names it, so it is named here,
        // after public. The function calls pg_catalog.now() in full, or it would call itself. With
        // -4 the interval reads '-4 hours'.
        TestDatabase::exec(m_host.get(),
                           "CREATE OR REPLACE FUNCTION public.now() RETURNS timestamptz LANGUAGE sql"
                           " AS $$ SELECT pg_catalog.now() + interval '"
                               + QByteArray::number(horas)
                               + " hours' $$;"
                                 "SET search_path = \"$user\", public, pg_catalog");
    }

    int navegadores(int *visiveis = nullptr)
    {
        // The probe writes through its pointer without a null check, so it gets a local even when
        // the caller wants only the count.
        int v = 0;
        const int vivos = m_navegadores(&v);
        if (visiveis)
            *visiveis = v;
        return vivos;
    }

private slots:
    void initTestCase()
    {
        m_host = m_db.connect();
        TestDatabase::exec(m_host.get(), "CALL pkg_kolta.set_empresa(1)");
        // RTLD_NOW resolves the library's function symbols here, so an unresolved one fails the
        // load and not some later test.
        m_biblioteca = dlopen(BOLETIM_ABATE_TESTE, RTLD_NOW | RTLD_LOCAL);
        QVERIFY2(m_biblioteca, dlerror());
        m_exF = simbolo<void (*)(void *, bool)>(m_biblioteca, "Ex_F_BoletimAbate");
        m_responde = simbolo<void (*)()>(m_biblioteca, "BoletimAbateSonda_Responde");
        m_mensagens = simbolo<int (*)()>(m_biblioteca, "BoletimAbateSonda_Mensagens");
        m_ultimaMensagem = simbolo<const char *(*)()>(m_biblioteca, "BoletimAbateSonda_UltimaMensagem");
        m_modais = simbolo<const char *(*)()>(m_biblioteca, "BoletimAbateSonda_Modais");
        m_navegadores = simbolo<int (*)(int *)>(m_biblioteca, "BoletimAbateSonda_Navegadores");
        m_relogios = simbolo<int (*)(long long, long long)>(m_biblioteca, "BoletimAbateSonda_RelogiosProximos");
        // The application object and the session are handed over once, here; the browser calls in
        // the tests pass null for the application.
        simbolo<void (*)(void *, void *)>(m_biblioteca, "DBSync")(qApp, m_host.get());
    }

    void init()
    {
        // Clears the counters and installs the responders again, so that a modal window is closed
        // by the probe and does not wait for a person. The two steps after it undo the clock shift
        // and time zone of the previous test or data row.
        m_responde();
        adiantaServidor(0);
        TestDatabase::exec(m_host.get(), "SET TIME ZONE 'UTC'");
    }

    void clockRuleHasInclusiveBounds_data()
    {
        QTest::addColumn<qint64>("diferenca");   // server minus local, ms
        QTest::addColumn<bool>("proximos");
        // 3,600,000 ms, so the limit of three hours is 10,800,000 ms; the rows one second past it
        // use 10,801,000 ms, on either side.
        const qint64 hora = 3600 * 1000;
        QTest::newRow("equal") << qint64(0) << true;
        QTest::newRow("exactly 3 h ahead") << 3 * hora << true;
        QTest::newRow("3 h and 1 s ahead") << 3 * hora + 1000 << false;
        QTest::newRow("exactly 3 h behind") << -3 * hora << true;
        QTest::newRow("3 h and 1 s behind") << -3 * hora - 1000 << false;
    }

    void clockRuleHasInclusiveBounds()
    {
        QFETCH(qint64, diferenca);
        QFETCH(bool, proximos);
        // A fixed instant, so the result does not depend on when the test runs; only the
        // difference between the two arguments varies.
        const qint64 local = QDateTime(QDate(2026, 12, 15), QTime(10, 0)).toMSecsSinceEpoch();
        QCOMPARE(bool(m_relogios(local + diferenca, local)), proximos);
    }

    void modalShowsOnlyWhenClocksAgree_data()
    {
        QTest::addColumn<int>("horas");
        QTest::addColumn<QByteArray>("zona"); // the server session's time zone
        QTest::addColumn<bool>("mostrado");
        // The shifts of 2 and 4 hours each lie an hour from the limit, so the moments that pass
        // between reading the two clocks cannot change the answer. The exact bounds are tested on
        // fixed instants above.
        QTest::newRow("server 2 h ahead") << 2 << QByteArray("UTC") << true;
        QTest::newRow("server 2 h behind") << -2 << QByteArray("UTC") << true;
        QTest::newRow("server 4 h ahead") << 4 << QByteArray("UTC") << false;
        QTest::newRow("server 4 h behind") << -4 << QByteArray("UTC") << false;
        // Another time zone is not another time.
        QTest::newRow("same time, zone 3 h behind") << 0 << QByteArray("America/Sao_Paulo") << true;
        // Kiritimati is at UTC+14. On a machine set to UTC the wall clocks would differ by 14
        // hours, and the browser would be refused if they were compared instead of the instants.
        QTest::newRow("same time, zone 14 h ahead") << 0 << QByteArray("Pacific/Kiritimati") << true;
        // On a machine set to UTC the wall clocks would differ by only 4 - 3 = 1 hour, so
        // comparing them would wrongly let this one through.
        QTest::newRow("4 h ahead, zone 3 h behind") << 4 << QByteArray("America/Sao_Paulo") << false;
    }

    void modalShowsOnlyWhenClocksAgree()
    {
        QFETCH(int, horas);
        QFETCH(QByteArray, zona);
        QFETCH(bool, mostrado);
        adiantaServidor(horas);
        TestDatabase::exec(m_host.get(), "SET TIME ZONE '" + zona + "'");
        // The responder closes the window at once, so the call returns by itself and the results
        // can be read straight after it.
        m_exF(nullptr, true);
        // The whole list is compared, which also shows that the browser opened once and that no
        // other modal window came with it.
        QCOMPARE(QString::fromUtf8(m_modais()), mostrado ? QStringLiteral("Boletim Abate\n") : QString());
        QCOMPARE(m_mensagens(), mostrado ? 0 : 1);
        // When the browser is shown there is no message, and the last text is still empty from
        // init().
        if (!mostrado)
            QCOMPARE(QString::fromUtf8(m_ultimaMensagem()), avisoRelogio);
        QCOMPARE(navegadores(), 0);   // freed in both cases
    }

    void failingClockReadFreesTheBrowser()
    {
        // Every statement of an aborted transaction fails, the clock read included.
        PQclear(PQexec(m_host.get(), "BEGIN; SELECT 1/0"));
        // The modal call is the one that reads the server's clock; a non-modal call would not
        // reach the failure.
        m_exF(nullptr, true);
        // Comes before the checks, because a failing check leaves the test at once and the shared
        // session would stay in the aborted transaction.
        TestDatabase::exec(m_host.get(), "ROLLBACK");
        // Only the browser's own title is ruled out; another modal window may have been shown.
        QVERIFY(!QString::fromUtf8(m_modais()).contains(QStringLiteral("Boletim Abate")));
        QCOMPARE(navegadores(), 0);
    }

    void nonModalSkipsTheClockAndStaysUntilLibExit()
    {
        // Four hours would make a modal call refuse, so zero messages below means that the clock
        // was not compared.
        adiantaServidor(4);
        m_exF(nullptr, false);
        m_exF(nullptr, false);
        QCOMPARE(m_mensagens(), 0);
        int visiveis = 0;
        // Each non-modal call creates a browser of its own; the second call does not bring the
        // first one back.
        QCOMPARE(navegadores(&visiveis), 2);
        QCOMPARE(visiveis, 2);
        for (QWidget *w : QApplication::topLevelWidgets()) {
            // This program knows the library only by its exports, so the window is found by its
            // object name. The break leaves the other browser open, which the counts below rely
            // on.
            if (w->objectName() == QStringLiteral("F_BoletimAbate") && w->isVisible()) {
                w->close();
                break;
            }
        }
        QCOMPARE(navegadores(&visiveis), 2);   // closing only hides
        QCOMPARE(visiveis, 1);
        // LibExit must run while the library is still loaded, and the count after it needs the
        // probe, so dlclose comes last.
        simbolo<void (*)()>(m_biblioteca, "LibExit")();
        QCOMPARE(navegadores(), 0);
        QCOMPARE(dlclose(m_biblioteca), 0);
        m_biblioteca = nullptr;
    }
};

// QTEST_MAIN creates the application object that initTestCase hands to DBSync as qApp.
QTEST_MAIN(tst_Ex_F_BoletimAbate)
#include "tst_Ex_F_BoletimAbate.moc"
