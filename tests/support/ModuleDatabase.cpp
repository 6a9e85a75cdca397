/*
 * Opens one session on a fresh test database and lends it to the module's Database object, so the
 * statements run here and the module's queries share that session.
 */
#include "tests/support/ModuleDatabase.h"

#include <QFile>

#include <stdexcept>

namespace testsupport {

// Members are built in declaration order, so m_test must stay ahead of m_conn: connect() needs the
// database to exist.
ModuleDatabase::ModuleDatabase(const QString &tag) : m_test(tag), m_conn(m_test.connect())
{
    m_db.setAlias(QStringLiteral("Data_Base"));
    m_db.adoptHandle(m_conn.get());
}

ModuleDatabase::~ModuleDatabase()
{
    // The session is the test's: the module lets go of it before it closes.
    m_db.dropHandle();
}

void ModuleDatabase::exec(const QString &sql) const
{
    TestDatabase::exec(m_conn.get(), sql.toUtf8());
}

QString ModuleDatabase::value(const QString &sql) const
{
    const PgResultPtr r = TestDatabase::exec(m_conn.get(), sql.toUtf8());
    return PQntuples(r.get()) ? QString::fromUtf8(PQgetvalue(r.get(), 0, 0)) : QString();
}

void ModuleDatabase::execFile(const QString &path) const
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    TestDatabase::exec(m_conn.get(), f.readAll());
}

} // namespace testsupport
