#pragma once

#include <QByteArray>
#include <QString>

#include <libpq-fe.h>

#include <memory>

namespace testsupport {

struct PgConnDeleter {
    void operator()(PGconn *c) const { PQfinish(c); }
};
using PgConnPtr = std::unique_ptr<PGconn, PgConnDeleter>;

struct PgResultDeleter {
    void operator()(PGresult *r) const { PQclear(r); }
};
using PgResultPtr = std::unique_ptr<PGresult, PgResultDeleter>;

// A database of the test's own, copied from the database named in KOLTA_DB
// (schema and demonstration data), dropped again when the object goes.
class TestDatabase {
public:
    explicit TestDatabase(const QString &tag);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    // libpq connection string of the copy.
    const QByteArray &conninfo() const { return m_conninfo; }
    const QString &name() const { return m_name; }

    // A new session on the copy; throws std::runtime_error when it fails.
    PgConnPtr connect() const;

    // Runs a statement on a session and throws with the server's text on failure.
    static PgResultPtr exec(PGconn *conn, const QByteArray &sql);

private:
    QByteArray m_adminConninfo;
    QByteArray m_conninfo;
    QString m_name;
};

// The connection string the test programs were given (KOLTA_DB, else libpq's PG* defaults).
QByteArray baseConninfo();

// conninfo with its dbname replaced.
QByteArray withDatabase(const QByteArray &conninfo, const QString &dbname);

} // namespace testsupport
