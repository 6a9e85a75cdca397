// A host that ends without LibExit: it opens a browser non-modally, then destroys
// its application object and leaves, the library still loaded.
// host_sem_libexit <library> <conninfo>
#include <QApplication>
#include <QTimer>

#include <libpq-fe.h>

#include <dlfcn.h>

#include <memory>

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    auto app = std::make_unique<QApplication>(argc, argv);
    PGconn *sessao = PQconnectdb(argv[2]);
    if (PQstatus(sessao) != CONNECTION_OK)
        return 3;
    PQclear(PQexec(sessao, "CALL pkg_kolta.set_empresa(1)"));
    void *biblioteca = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!biblioteca)
        return 4;
    auto dbSync = reinterpret_cast<void (*)(void *, void *)>(dlsym(biblioteca, "DBSync"));
    auto exF = reinterpret_cast<void (*)(void *, bool)>(dlsym(biblioteca, "Ex_F_BoletimAbate"));
    if (!dbSync || !exF)
        return 5;
    dbSync(app.get(), sessao);
    exF(app.get(), false);
    QTimer::singleShot(300, app.get(), &QCoreApplication::quit);
    app->exec();
    app.reset();
    PQfinish(sessao);
    return 0;
}
