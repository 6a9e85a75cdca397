#pragma once

// Small libpq helpers shared by the server tests.

#include "tests/support/TestDatabase.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <libpq-fe.h>

#include <stdexcept>

namespace servertest {

// First column of the first row as text; a null reads as a null QString.
inline QString scalar(PGconn *conn, const QByteArray &sql)
{
    testsupport::PgResultPtr r = testsupport::TestDatabase::exec(conn, sql);
    if (PQntuples(r.get()) == 0 || PQgetisnull(r.get(), 0, 0))
        return QString();
    return QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
}

// Every row of a result as one text: its columns joined by '|', nulls empty.
inline QStringList rows(PGconn *conn, const QByteArray &sql)
{
    testsupport::PgResultPtr r = testsupport::TestDatabase::exec(conn, sql);
    QStringList out;
    for (int i = 0; i < PQntuples(r.get()); ++i) {
        QStringList cols;
        for (int j = 0; j < PQnfields(r.get()); ++j)
            cols << QString::fromUtf8(PQgetvalue(r.get(), i, j));
        out << cols.join(QLatin1Char('|'));
    }
    return out;
}

// One-parameter statement with the parameter sent as text.
inline QString scalarWithText(PGconn *conn, const char *sql, const QByteArray &value)
{
    const char *values[] = {value.constData()};
    testsupport::PgResultPtr r(PQexecParams(conn, sql, 1, nullptr, values, nullptr, nullptr, 0));
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK)
        throw std::runtime_error(PQerrorMessage(conn));
    return PQgetisnull(r.get(), 0, 0) ? QString() : QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
}

// Number of rows a statement returns.
inline int rowCount(PGconn *conn, const QByteArray &sql)
{
    return PQntuples(testsupport::TestDatabase::exec(conn, sql).get());
}

struct Failure {
    QByteArray sqlState;
    QByteArray message; // as the client library reports it
    QByteArray primary; // the primary text alone
};

// Runs a statement that must fail and returns what the server said. An empty
// sqlState means the statement unexpectedly succeeded.
inline Failure failureOf(PGconn *conn, const QByteArray &sql, PGVerbosity verbosity = PQERRORS_DEFAULT)
{
    const PGVerbosity before = PQsetErrorVerbosity(conn, verbosity);
    testsupport::PgResultPtr r(PQexec(conn, sql.constData()));
    PQsetErrorVerbosity(conn, before);
    if (PQresultStatus(r.get()) != PGRES_FATAL_ERROR)
        return {};
    return {PQresultErrorField(r.get(), PG_DIAG_SQLSTATE), PQresultErrorMessage(r.get()),
            PQresultErrorField(r.get(), PG_DIAG_MESSAGE_PRIMARY)};
}

// The member of kolta_user the tests make (see ensureModuleLogin), and the
// restricted login of the demonstration data.
inline const QByteArray memberLogin = "kolta_membro";
inline const QByteArray restrictedLogin = "consulta";

// A login that may take the module's role (member of kolta_user) and owns
// nothing; made once per cluster, as roles are. `login` is a plain lower-case
// name of the test's own.
inline void ensureModuleLogin(PGconn *admin, const QByteArray &login)
{
    testsupport::TestDatabase::exec(admin,
        "DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = '" + login
            + "') THEN CREATE ROLE " + login + " LOGIN; END IF; END $$");
    testsupport::TestDatabase::exec(admin, "GRANT kolta_user TO " + login);
}

// A session on the database of `conninfo` as `login` (the user given last wins),
// under the module's role when `moduleRole`; throws when the login is refused.
inline testsupport::PgConnPtr connectAs(const QByteArray &conninfo, const QByteArray &login, bool moduleRole = true)
{
    testsupport::PgConnPtr c(PQconnectdb((conninfo + " user='" + login + "'").constData()));
    if (PQstatus(c.get()) != CONNECTION_OK)
        throw std::runtime_error(PQerrorMessage(c.get()));
    if (moduleRole)
        testsupport::TestDatabase::exec(c.get(), "SET ROLE kolta_user");
    return c;
}

} // namespace servertest
