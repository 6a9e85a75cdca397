#pragma once

#include "bulletin/model/SelecaoImpressao.h"
#include "tests/support/TestDatabase.h"

#include <QByteArray>
#include <QStringList>

#include <memory>

class NavegadorTeste;

namespace platform {
class Database;
class Query;
}

// The line editors' ground: a database of the test's own holding two bulletins of
// company 1 on one day (the first with report and demonstrative lines, the second,
// of the buffalo group, with none), the module's connection on it, and every message
// box answered with OK and kept.
class EditoresTeste {
public:
    static constexpr double comLinhas = 901;
    static constexpr double semLinhas = 902;

    explicit EditoresTeste(const QString &tag);
    ~EditoresTeste();

    // Puts the two bulletins and their lines back as they were.
    void recria();
    // Lists the bulletins' day in the browser and makes the bulletin current there.
    static void escolhe(NavegadorTeste &navegador, double idBoletim);
    // The bulletin's row as the browser hands it over (with its group name).
    bulletin::SelecaoImpressao selecao(double idBoletim) const;

    void exec(const QByteArray &sql) const;
    QString valor(const QByteArray &sql) const;   // first column of the first row; "" for none or null
    int conta(const QByteArray &sql) const { return valor(sql).toInt(); }
    // Runs a statement on a second session, as another user would.
    void execOutraSessao(const QByteArray &sql) const;

    // Posts a line the way a user's action does: a refusal ends at the guard.
    static void posta(platform::Query &linhas);

    QStringList mensagens;   // texts of the message boxes shown, in order
    QList<int> respostas;    // answers to the next questions, in turn (then OK)

private:
    testsupport::TestDatabase m_db;
    testsupport::PgConnPtr m_conn;
    std::unique_ptr<platform::Database> m_base;
};
