// The module's lifetime run in-process, where the test can answer its windows:
// a failing DBSync is shown, not thrown, and a second DBSync replaces the first.
#include "module/ModuloBoletimAbate.h"
#include "session/U_Datamodule_Library.h"
#include "module/U_Erro.h"
#include "platform/db/Database.h"
#include "platform/ui/DialogPoint.h"
#include "platform/ui/LangDispatcher.h"
#include "tests/support/TestDatabase.h"

#include <QPlainTextEdit>
#include <QTest>

using testsupport::TestDatabase;

class tst_Modulo : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void failingDbSyncIsShownNotThrown();
    void secondDbSyncReplacesTheParameters();

private:
    static void deixa(PGconn *conn, const QByteArray &nome, const QByteArray &valor, int ordem);
    // A host keeps its session open until after LibExit.
    PGconn *sessao();

    TestDatabase m_db{QStringLiteral("modulo")};
    std::vector<testsupport::PgConnPtr> m_sessoes;
};

void tst_Modulo::init()
{
    ModuloBoletimAbate::Carrega();
    QCOMPARE(ModuloBoletimAbate::ObjetosModulo(), 5);
}

void tst_Modulo::cleanup()
{
    ModuloBoletimAbate::LibExit();
    QCOMPARE(ModuloBoletimAbate::ObjetosModulo(), 0);
    m_sessoes.clear();
    platform::DialogPoint::setModalResponder({});
}

PGconn *tst_Modulo::sessao()
{
    m_sessoes.push_back(m_db.connect());
    return m_sessoes.back().get();
}

void tst_Modulo::deixa(PGconn *conn, const QByteArray &nome, const QByteArray &valor, int ordem)
{
    TestDatabase::exec(conn, "insert into kolta.kolta_session (name, c_value, n_value) values ('*BDE*" + nome
                                 + "', '" + valor + "', " + QByteArray::number(ordem) + ")");
}

void tst_Modulo::failingDbSyncIsShownNotThrown()
{
    PGconn *perdida = sessao();
    deixa(perdida, "LANGUAGE", "2", 1);
    TestDatabase::exec(sessao(), "select pg_terminate_backend(" + QByteArray::number(PQbackendPID(perdida)) + ")");

    QStringList mostrado;
    platform::DialogPoint::setModalResponder([&mostrado](QDialog &d) {
        if (auto *erro = qobject_cast<TF_Erro *>(&d))
            mostrado << erro->Memo1->toPlainText();
    });
    ModuloBoletimAbate::DBSync(perdida);

    // The server cannot translate over the lost session: the module's own words
    // show, in the language still active, and libpq's text stays for support.
    QCOMPARE(mostrado.size(), 1);
    QCOMPARE(mostrado[0], QStringLiteral("A conexão com o banco de dados foi perdida. Entre novamente no sistema."));
    // libpq words a lost session by how far it got before noticing.
    QVERIFY2(F_Erro->mensagemTecnica().contains(QStringLiteral("server closed the connection"))
                 || F_Erro->mensagemTecnica().contains(QStringLiteral("no connection to the server")),
             qPrintable(F_Erro->mensagemTecnica()));
    QCOMPARE(DataModule_Library->siLangDispatcher_Main->activeLanguage(), 1);
}

void tst_Modulo::secondDbSyncReplacesTheParameters()
{
    PGconn *host = sessao();
    deixa(host, "LANGUAGE", "2", 1);
    deixa(host, "DEFAULT COMPANY", "2", 2);
    ModuloBoletimAbate::DBSync(host);
    QCOMPARE(DataModule_Library->Database1->params(), (QStringList{"LANGUAGE=2", "DEFAULT COMPANY=2"}));
    QCOMPARE(DataModule_Library->siLangDispatcher_Main->activeLanguage(), 2);

    // The host reconnected and left other rows: the whole list is replaced.
    PGconn *novaSessao = sessao();
    deixa(novaSessao, "USER NAME", "kolta", 1);
    ModuloBoletimAbate::DBSync(novaSessao);
    QCOMPARE(DataModule_Library->Database1->params(), QStringList{"USER NAME=kolta"});
    QCOMPARE(DataModule_Library->siLangDispatcher_Main->activeLanguage(), 1);
    QCOMPARE(DataModule_Library->Database1->handle(), novaSessao);
}

QTEST_MAIN(tst_Modulo)
#include "tst_modulo.moc"
