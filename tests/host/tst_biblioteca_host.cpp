// A host written in C++ that loads the library's test build with dlopen, hands
// it a session holding "*BDE*" rows, and checks what the module took and that
// LibExit and the unload leave nothing of it behind.
#include "tests/host/SimboloBiblioteca.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QWidget>

#include <dlfcn.h>

using testsupport::TestDatabase;

namespace {

// One row of kolta_session: name, c_value and n_value, in that order.
struct Linha {
    QString name;
    QString value;
    // Goes into n_value, which decides the order of the parameters whatever the order of
    // insertion.
    int order;
};

} // namespace

// The macro must stand at global scope, hence the break between the two unnamed namespaces. With
// it Qt can also carry QList<Linha> as a test data column.
Q_DECLARE_METATYPE(Linha)

namespace {

// Gives each top-level window as "class:objectName", for example "TF_Erro:F_Erro". It is a set, so
// two windows alike in both count once.
QSet<QString> janelas()
{
    QSet<QString> nomes;
    for (QWidget *w : QApplication::topLevelWidgets())
        nomes.insert(QStringLiteral("%1:%2").arg(w->metaObject()->className(), w->objectName()));
    return nomes;
}

// The kernel's names of this process's threads, one entry per thread, so equal names are kept.
// They are sorted because the directory lists them by thread id, and ids differ from one moment to
// the next.
QStringList threads()
{
    QStringList nomes;
    const QDir tarefas(QStringLiteral("/proc/self/task"));
    for (const QString &t : tarefas.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tarefas.filePath(t + QStringLiteral("/comm")));
        // A thread that ends between the listing and this open gives an empty name; the caller
        // compares repeatedly and so gets past it.
        comm.open(QIODevice::ReadOnly);
        nomes << QString::fromUtf8(comm.readAll().trimmed());
    }
    nomes.sort();
    return nomes;
}

// A zero from dlclose says only that the call succeeded; the library may stay mapped, for instance
// while something else refers to it. The process's own map settles the question. Only the file
// name is looked for, without its directory.
bool bibliotecaMapeada()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    maps.open(QIODevice::ReadOnly);
    return maps.readAll().contains(QFileInfo(QStringLiteral(BOLETIM_ABATE_TESTE)).fileName().toUtf8());
}

// Reads the first column of the first row. The result lives until the end of the statement, so its
// text is copied before it is freed.
int contagem(PGconn *conn, const char *sql)
{
    return QByteArray(PQgetvalue(TestDatabase::exec(conn, sql).get(), 0, 0)).toInt();
}

void insere(PGconn *conn, const Linha &l)
{
    // The array below holds bare pointers into these three, so they must be named variables that
    // outlive the call.
    const QByteArray name = l.name.toUtf8(), value = l.value.toUtf8(), order = QByteArray::number(l.order);
    const char *values[] = {name.constData(), value.constData(), order.constData()};
    // All the values travel as text and the server converts them, n_value included. As parameters
    // they need no quoting.
    testsupport::PgResultPtr r(PQexecParams(conn,
        "insert into kolta.kolta_session (name, c_value, n_value) values ($1, $2, $3)",
        3, nullptr, values, nullptr, nullptr, 0));
    // In a helper a failing QCOMPARE marks the test as failed but returns only from the helper;
    // the test itself goes on.
    QCOMPARE(PQresultStatus(r.get()), PGRES_COMMAND_OK);
}

} // namespace

class tst_BibliotecaHost : public QObject {
    Q_OBJECT
private slots:
    void dbSyncTakesTheSessionRows_data();
    void dbSyncTakesTheSessionRows();
    void loadsAgainOnTheSameSession();
    void twoCopiesShareOneSession();

private:
    TestDatabase m_db{QStringLiteral("bibliotecahost")};
};

void tst_BibliotecaHost::dbSyncTakesTheSessionRows_data()
{
    // The rows put into the session come first, then what the module should have made of them, and
    // last whether the host calls LibExit before unloading.
    QTest::addColumn<QList<Linha>>("linhas");
    QTest::addColumn<QStringList>("parametros");
    QTest::addColumn<int>("idioma");
    QTest::addColumn<bool>("chamaLibExit");

    // The rows go in with n_value 2, 1, 3 and are expected back as 1, 2, 3, so LANGUAGE comes
    // first.
    QTest::newRow("in n_value order")
        << QList<Linha>{{"*BDE*USER NAME", "kolta", 2}, {"*BDE*LANGUAGE", "2", 1}, {"*BDE*SERVER NAME", "srv", 3}}
        << QStringList{"LANGUAGE=2", "USER NAME=kolta", "SERVER NAME=srv"} << 2 << true;
    // The prefix is removed wherever it occurs, not just at the start: "*BDE*DEFAULT *BDE*COMPANY"
    // becomes "DEFAULT COMPANY".
    QTest::newRow("prefix twice in a name")
        << QList<Linha>{{"*BDE*DEFAULT *BDE*COMPANY", "7", 1}, {"*BDE*LANGUAGE", "3", 2}}
        << QStringList{"DEFAULT COMPANY=7", "LANGUAGE=3"} << 3 << true;
    // Without a LANGUAGE row the active language is 1.
    QTest::newRow("no rows") << QList<Linha>{} << QStringList{} << 1 << true;
    // The text is kept as a parameter just as it came, accent included, while the active language
    // falls back to 1.
    QTest::newRow("language not a number")
        << QList<Linha>{{"*BDE*LANGUAGE", "inglês", 1}} << QStringList{"LANGUAGE=inglês"} << 1 << true;
    // A name without the prefix is neither taken as a parameter nor deleted from the session.
    QTest::newRow("rows of the host itself stay")
        << QList<Linha>{{"HOST_JANELA", "principal", 1}, {"*BDE*LANGUAGE", "2", 2}}
        << QStringList{"LANGUAGE=2"} << 2 << true;
    // A host that forgets LibExit: the unload still frees what the module holds.
    QTest::newRow("unloaded without LibExit")
        << QList<Linha>{{"*BDE*LANGUAGE", "3", 1}} << QStringList{"LANGUAGE=3"} << 3 << false;
}

void tst_BibliotecaHost::dbSyncTakesTheSessionRows()
{
    QFETCH(QList<Linha>, linhas);
    QFETCH(QStringList, parametros);
    QFETCH(int, idioma);
    QFETCH(bool, chamaLibExit);

    testsupport::PgConnPtr host = m_db.connect();
    testsupport::PgConnPtr outraSessao = m_db.connect();
    // A row that DBSync must leave alone, since it belongs to another session; it is counted again
    // further down.
    insere(outraSessao.get(), {"*BDE*LANGUAGE", "3", 1});
    int linhasDoHost = 0;
    for (const Linha &l : linhas) {
        insere(host.get(), l);
        // Adds 1 for each row without the prefix, which gives the number of rows that should
        // remain after DBSync.
        linhasDoHost += !l.name.startsWith(QLatin1String("*BDE*"));
    }

    // Taken before dlopen, because loading alone already creates windows, as the check for F_Erro
    // below shows.
    const QSet<QString> janelasAntes = janelas();
    // Ends idle pool threads first, so that the list holds none that would be gone by the final
    // comparison.
    QThreadPool::globalInstance()->waitForDone();
    const QStringList threadsAntes = threads();

    void *biblioteca = dlopen(BOLETIM_ABATE_TESTE, RTLD_NOW | RTLD_LOCAL);
    QVERIFY2(biblioteca, dlerror());
    auto dbSync = simbolo<void (*)(void *, void *)>(biblioteca, "DBSync");
    auto libExit = simbolo<void (*)()>(biblioteca, "LibExit");
    auto sondaParametros = simbolo<const char *(*)()>(biblioteca, "BoletimAbateSonda_Parametros");
    auto sondaIdioma = simbolo<int (*)()>(biblioteca, "BoletimAbateSonda_Idioma");
    auto sondaObjetos = simbolo<int (*)()>(biblioteca, "BoletimAbateSonda_Objetos");
    auto sondaSessao = simbolo<int (*)(void *)>(biblioteca, "BoletimAbateSonda_CompartilhaSessao");

    // The module-wide objects exist as soon as the library is loaded, before DBSync.
    QCOMPARE(sondaObjetos(), 5);
    QVERIFY(janelas().contains(QStringLiteral("TF_Erro:F_Erro")));

    dbSync(qApp, host.get());

    const QString tomados = QString::fromUtf8(sondaParametros());
    // Splitting an empty string gives a list with one empty entry, not an empty list, so the case
    // without parameters is handled apart.
    QCOMPARE(tomados.isEmpty() ? QStringList() : tomados.split(QLatin1Char('\n')), parametros);
    QCOMPARE(sondaIdioma(), idioma);
    // The module must work on the very connection it was given, not on a second one to the same
    // database.
    QVERIFY(sondaSessao(host.get()));
    // In a LIKE pattern the asterisks stand for themselves; only the percent sign is a wildcard.
    QCOMPARE(contagem(host.get(), "select count(*) from kolta.kolta_session where name like '*BDE*%'"), 0);
    // The other session's row is not counted here: a session sees only its own rows of this table.
    QCOMPARE(contagem(host.get(), "select count(*) from kolta.kolta_session"), linhasDoHost);
    QCOMPARE(contagem(outraSessao.get(), "select count(*) from kolta.kolta_session where name like '*BDE*%'"), 1);

    if (chamaLibExit) {
        libExit();
        // Asked before dlclose, since the probe lives in the library. In the row without LibExit
        // the cleanup shows only in the checks after the unload.
        QCOMPARE(sondaObjetos(), 0);
    }
    QCOMPARE(dlclose(biblioteca), 0);

    QVERIFY(!bibliotecaMapeada());
    QCOMPARE(janelas(), janelasAntes);
    // The data module must not outlive the library as a child of the host's application: its code
    // would be unmapped.
    QVERIFY(!qApp->findChild<QObject *>(QStringLiteral("DataModule_Library")));
    // Qt's raster engine fills through its global pool; those threads are Qt's and
    // idle. Joined, they leave only threads someone else started; a joined thread
    // can linger in /proc for a moment.
    QThreadPool::globalInstance()->waitForDone();
    QTRY_COMPARE(threads(), threadsAntes);
    // The host's session is still the host's, open and usable.
    QCOMPARE(PQstatus(host.get()), CONNECTION_OK);
    QCOMPARE(contagem(host.get(), "select 1"), 1);
}

// A host that unloads the module and loads it again keeps its session: nothing
// the first load left on the server may disturb the second.
void tst_BibliotecaHost::loadsAgainOnTheSameSession()
{
    testsupport::PgConnPtr host = m_db.connect();
    for (const QString &idioma : {QStringLiteral("2"), QStringLiteral("3")}) {
        // Needed in each round, because DBSync removes the rows it takes. The value changes from 2
        // to 3, so a setting left over from the first load would show.
        insere(host.get(), {"*BDE*LANGUAGE", idioma, 1});
        void *biblioteca = dlopen(BOLETIM_ABATE_TESTE, RTLD_NOW | RTLD_LOCAL);
        QVERIFY2(biblioteca, dlerror());
        simbolo<void (*)(void *, void *)>(biblioteca, "DBSync")(qApp, host.get());
        QCOMPARE(QString::fromUtf8(simbolo<const char *(*)()>(biblioteca, "BoletimAbateSonda_Parametros")()),
                 QStringLiteral("LANGUAGE=") + idioma);
        QCOMPARE(simbolo<int (*)()>(biblioteca, "BoletimAbateSonda_Idioma")(), idioma.toInt());
        simbolo<void (*)()>(biblioteca, "LibExit")();
        QCOMPARE(dlclose(biblioteca), 0);
    }
    // The view lists the statements of the asking session only, so the question has to go through
    // the host's own connection.
    QCOMPARE(contagem(host.get(), "select count(*) from pg_prepared_statements"), 0);
}

// Two copies of the library loaded side by side (two modules of one host) prepare
// their repeated statements on the same session without taking each other's names.
void tst_BibliotecaHost::twoCopiesShareOneSession()
{
    QTemporaryDir pasta;
    // The loader recognises a file it has already loaded and would return the same handle again. A
    // copy is another file and gets its own set of module-wide objects.
    const QString copia = pasta.filePath(QStringLiteral("libboletim_abate_copia.so"));
    QVERIFY(QFile::copy(QStringLiteral(BOLETIM_ABATE_TESTE), copia));
    testsupport::PgConnPtr host = m_db.connect();
    void *primeira = dlopen(BOLETIM_ABATE_TESTE, RTLD_NOW | RTLD_LOCAL);
    QVERIFY2(primeira, dlerror());
    void *segunda = dlopen(QFile::encodeName(copia).constData(), RTLD_NOW | RTLD_LOCAL);
    QVERIFY2(segunda, dlerror());
    QVERIFY(primeira != segunda);
    for (void *biblioteca : {primeira, segunda})
        simbolo<void (*)(void *, void *)>(biblioteca, "DBSync")(qApp, host.get());
    // The second run of a statement prepares it.
    for (int vez = 0; vez < 2; ++vez)
        for (void *biblioteca : {primeira, segunda})
            QCOMPARE(simbolo<int (*)(const char *)>(biblioteca, "BoletimAbateSonda_Executa")("SELECT 1 WHERE 1 = 1"), 1);
    // The same text was run twice by each copy, four runs in all, and leaves one prepared
    // statement per copy, each under its own name.
    QCOMPARE(contagem(host.get(), "select count(distinct name) from pg_prepared_statements"), 2);
    // The copies go in the reverse order of loading, each with its own LibExit while its code is
    // still mapped.
    for (void *biblioteca : {segunda, primeira}) {
        simbolo<void (*)()>(biblioteca, "LibExit")();
        QCOMPARE(dlclose(biblioteca), 0);
    }
    QCOMPARE(contagem(host.get(), "select count(*) from pg_prepared_statements"), 0);
}

QTEST_MAIN(tst_BibliotecaHost)
#include "tst_biblioteca_host.moc"
