// The reference host program run as a user runs it, against a database of its own:
// it opens the bulletin browser after DBSync and unloads the module once it is closed.
#include "tests/support/TestDatabase.h"

#include <QProcess>
#include <QTest>

// The programs run as separate processes, so a crash at their end shows up as an exit status and
// does not take the test down.
class tst_KoltaHost : public QObject {
    Q_OBJECT
private slots:
    void opensTheBrowserAndUnloads_data();
    void opensTheBrowserAndUnloads();
    void refusesAConnectionItCannotOpen();
    void hostEndingWithoutLibExitEndsCleanly();

private:
    // The caller owns the returned process and takes it into a unique_ptr.
    static QProcess *roda(const QStringList &argumentos);
    testsupport::TestDatabase m_db{QStringLiteral("koltahost")};
};

QProcess *tst_KoltaHost::roda(const QStringList &argumentos)
{
    auto *p = new QProcess;
    p->start(QStringLiteral(KOLTA_HOST), argumentos);
    // Waits at most two minutes. A process still running after that is killed when the caller
    // destroys the object.
    p->waitForFinished(120000);
    return p;
}

void tst_KoltaHost::opensTheBrowserAndUnloads_data()
{
    QTest::addColumn<QStringList>("opcoes");
    // The line DBSync is expected to report. The first row names the language as "es" and expects
    // 2; the second gives the number 3 itself.
    QTest::addColumn<QString>("idioma");
    QTest::addColumn<QString>("uso");

    // Without its own application object the host makes the module bring one.
    QTest::newRow("module's own application") << QStringList{"--without-application", "--language", "es"}
                                              << "LANGUAGE=2" << "modal";
    QTest::newRow("host's application, non-modal") << QStringList{"--language", "3", "--non-modal"}
                                                   << "LANGUAGE=3" << "non-modal";
}

void tst_KoltaHost::opensTheBrowserAndUnloads()
{
    QFETCH(QStringList, opcoes);
    QFETCH(QString, idioma);
    QFETCH(QString, uso);

    // The options common to both rows follow the row's own. --quit-after ends the session with the
    // browser, so nobody has to close it.
    std::unique_ptr<QProcess> host(roda(opcoes + QStringList{"--company", "2", "--db", QString::fromUtf8(m_db.conninfo()),
                                                             "--library", QStringLiteral(BOLETIM_ABATE),
                                                             "--quit-after", "300"}));
    // Reading empties the buffer, so the output is kept in a variable for the checks and for the
    // failure text.
    const QString saida = QString::fromLocal8Bit(host->readAllStandardOutput());
    // NormalExit only says that the process did not crash; the exit code has to be zero as well.
    QVERIFY2(host->exitStatus() == QProcess::NormalExit && host->exitCode() == 0,
             qPrintable(saida + QString::fromLocal8Bit(host->readAllStandardError())));
    QVERIFY(saida.contains(QStringLiteral("DBSync took these parameters:")));
    // The indent and the line break are part of the match, so a longer value such as "LANGUAGE=20"
    // would not pass for "LANGUAGE=2".
    QVERIFY(saida.contains(QStringLiteral("  ") + idioma + QLatin1Char('\n')));
    // The number given with --company reaches the module as this parameter.
    QVERIFY(saida.contains(QStringLiteral("  DEFAULT COMPANY=2\n")));
    QVERIFY(saida.contains(QStringLiteral("Company 2 made current in the session.\n")));
    QVERIFY2(saida.contains(QStringLiteral("Bulletin browser shown ")), qPrintable(saida));
    QVERIFY(saida.contains(QStringLiteral("Bulletin browser closed (%1 use).").arg(uso)));
    QVERIFY(saida.contains(QStringLiteral("Module released and unloaded.")));
    // The word may not appear in any letter case, neither as a parameter name nor as part of a
    // connection string.
    QVERIFY(!saida.contains(QStringLiteral("PASSWORD"), Qt::CaseInsensitive));
}

void tst_KoltaHost::refusesAConnectionItCannotOpen()
{
    // The password is made up and stands in the connection string only so that the error output
    // can be searched for it.
    std::unique_ptr<QProcess> host(roda({"--db", "dbname=kolta_nao_existe password=segredo-do-host",
                                         "--library", QStringLiteral(BOLETIM_ABATE)}));
    const QString erro = QString::fromLocal8Bit(host->readAllStandardError());
    // A refused connection has its own exit code, which the text on standard error accompanies.
    QCOMPARE(host->exitCode(), 2);
    QVERIFY(erro.contains(QStringLiteral("kolta-host: ")));
    QVERIFY(!erro.contains(QStringLiteral("segredo-do-host")));
}

// Its application object goes first, a non-modal browser still open, and the
// library is never told: the process still ends normally.
void tst_KoltaHost::hostEndingWithoutLibExitEndsCleanly()
{
    // This program takes two bare arguments in a fixed order, the library and then the connection
    // string.
    QProcess host;
    host.start(QStringLiteral(HOST_SEM_LIBEXIT), {QStringLiteral(BOLETIM_ABATE), QString::fromUtf8(m_db.conninfo())});
    QVERIFY(host.waitForFinished(120000));
    const QString erro = QString::fromLocal8Bit(host.readAllStandardError());
    // A crash during the process's last steps ends up here. Its return codes 2 to 5, for a setup
    // step that failed, are caught by the next check.
    QVERIFY2(host.exitStatus() == QProcess::NormalExit, qPrintable(erro));
    QCOMPARE(host.exitCode(), 0);
}

QTEST_MAIN(tst_KoltaHost)
#include "tst_kolta_host.moc"
