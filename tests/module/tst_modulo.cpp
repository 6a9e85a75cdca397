// The module's lifetime run in-process, where the test can answer its windows:
// a failing DBSync is shown, not thrown, and a second DBSync replaces the first.
#include "module/ModuloBoletimAbate.h"
#include "module/U_Datamodule_Library.h"
#include "module/U_Erro.h"
#include "platform/db/Database.h"
#include "platform/ui/DialogPoint.h"
#include "platform/ui/LangDispatcher.h"
#include "tests/support/TestDatabase.h"

#include <QPlainTextEdit>
#include <QTest>

using testsupport::TestDatabase;

class Modulo : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void failingDbSyncIsShownNotThrown();
    void secondDbSyncReplacesTheParameters();

private:
    static void deixa(PGconn *conn, const QByteArray &nome, const QByteArray &valor, int ordem);

    TestDatabase m_db{QStringLiteral("modulo")};
};

void Modulo::init()
{
    ModuloBoletimAbate::Carrega();
    QCOMPARE(ModuloBoletimAbate::ObjetosModulo(), 5);
}

void Modulo::cleanup()
{
    ModuloBoletimAbate::LibExit();
    QCOMPARE(ModuloBoletimAbate::ObjetosModulo(), 0);
    platform::DialogPoint::setModalResponder({});
}

void Modulo::deixa(PGconn *conn, const QByteArray &nome, const QByteArray &valor, int ordem)
{
    TestDatabase::exec(conn, "insert into kolta.kolta_session (name, c_value, n_value) values ('*BDE*" + nome
                                 + "', '" + valor + "', " + QByteArray::number(ordem) + ")");
}

void Modulo::failingDbSyncIsShownNotThrown()
{
    testsupport::PgConnPtr perdida = m_db.connect();
    testsupport::PgConnPtr outra = m_db.connect();
    deixa(perdida.get(), "LANGUAGE", "2", 1);
    TestDatabase::exec(outra.get(), "select pg_terminate_backend(" + QByteArray::number(PQbackendPID(perdida.get())) + ")");

    QStringList mostrado;
    platform::DialogPoint::setModalResponder([&mostrado](QDialog &d) {
        if (auto *erro = qobject_cast<TF_Erro *>(&d))
            mostrado << erro->Memo1->toPlainText();
    });
    ModuloBoletimAbate::DBSync(perdida.get());

    // The server cannot translate over the lost session: the raw text shows.
    QCOMPARE(mostrado.size(), 1);
    QVERIFY(mostrado[0].contains(QStringLiteral("server closed the connection")));
    QCOMPARE(mostrado[0], F_Erro->mensagemTecnica());
    QCOMPARE(DataModule_Library->siLangDispatcher_Main->activeLanguage(), 1);
}

void Modulo::secondDbSyncReplacesTheParameters()
{
    testsupport::PgConnPtr host = m_db.connect();
    deixa(host.get(), "LANGUAGE", "2", 1);
    deixa(host.get(), "DEFAULT COMPANY", "2", 2);
    ModuloBoletimAbate::DBSync(host.get());
    QCOMPARE(DataModule_Library->Database1->params(), (QStringList{"LANGUAGE=2", "DEFAULT COMPANY=2"}));
    QCOMPARE(DataModule_Library->siLangDispatcher_Main->activeLanguage(), 2);

    // The host reconnected and left other rows: the whole list is replaced.
    testsupport::PgConnPtr novaSessao = m_db.connect();
    deixa(novaSessao.get(), "USER NAME", "kolta", 1);
    ModuloBoletimAbate::DBSync(novaSessao.get());
    QCOMPARE(DataModule_Library->Database1->params(), QStringList{"USER NAME=kolta"});
    QCOMPARE(DataModule_Library->siLangDispatcher_Main->activeLanguage(), 1);
    QCOMPARE(DataModule_Library->Database1->handle(), novaSessao.get());
}

QTEST_MAIN(Modulo)
#include "tst_modulo.moc"
