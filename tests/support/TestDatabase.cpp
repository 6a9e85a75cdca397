/*
 * Gives a test its own PostgreSQL database, copied from a template, and drops it afterwards. The
 * connection string from KOLTA_DB names the template and is rewritten twice by withDatabase: once
 * for the administrative session on "postgres", once for the copy that connect() opens. Creating
 * and dropping go through the administrative session, because a session cannot drop the database
 * it is connected to.
 */
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>

#include <stdexcept>

namespace testsupport {

namespace {

// Quotes a value for a libpq connection string, where a backslash escapes quotes and backslashes:
// o'k becomes 'o\'k'. The value must not be null.
QByteArray quotedValue(const char *value)
{
    QByteArray out = "'";
    for (const char *p = value; *p; ++p) {
        if (*p == '\'' || *p == '\\')
            out += '\\';
        out += *p;
    }
    return out + "'";
}

QByteArray quotedIdent(const QString &name)
{
    QByteArray n = name.toUtf8();
    n.replace('"', "\"\"");
    return '"' + n + '"';
}

// The database the string names, else PGDATABASE, else "kolta".
QString templateName(const QByteArray &conninfo)
{
    char *err = nullptr;
    PQconninfoOption *opts = PQconninfoParse(conninfo.constData(), &err);
    if (!opts) {
        QString msg = QString::fromUtf8(err ? err : "invalid connection string");
        PQfreemem(err);
        throw std::runtime_error(msg.toStdString());
    }
    QString name;
    for (PQconninfoOption *o = opts; o->keyword; ++o)
        if (qstrcmp(o->keyword, "dbname") == 0 && o->val)
            name = QString::fromUtf8(o->val);
    PQconninfoFree(opts);
    if (name.isEmpty())
        name = qEnvironmentVariable("PGDATABASE", QStringLiteral("kolta"));
    return name;
}

} // namespace

QByteArray baseConninfo()
{
    return qgetenv("KOLTA_DB");
}

// Parsing first lets a URI work as well as keyword form. The old dbname is left out and the new
// one appended: "host=db dbname=a" with b becomes "host='db' dbname='b'".
QByteArray withDatabase(const QByteArray &conninfo, const QString &dbname)
{
    char *err = nullptr;
    PQconninfoOption *opts = PQconninfoParse(conninfo.constData(), &err);
    if (!opts) {
        PQfreemem(err);
        throw std::runtime_error("invalid connection string in KOLTA_DB");
    }
    QByteArray out;
    for (PQconninfoOption *o = opts; o->keyword; ++o) {
        if (!o->val || qstrcmp(o->keyword, "dbname") == 0)
            continue;
        out += o->keyword;
        out += '=';
        out += quotedValue(o->val);
        out += ' ';
    }
    PQconninfoFree(opts);
    return out + "dbname=" + quotedValue(dbname.toUtf8().constData());
}

PgResultPtr TestDatabase::exec(PGconn *conn, const QByteArray &sql)
{
    // PQexec can return null, which PQresultStatus reports as a fatal error, so that case throws
    // too.
    PgResultPtr r(PQexec(conn, sql.constData()));
    const auto st = PQresultStatus(r.get());
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        throw std::runtime_error(std::string(PQerrorMessage(conn)) + " in: " + sql.toStdString());
    return r;
}

static PgConnPtr open(const QByteArray &conninfo)
{
    PgConnPtr c(PQconnectdb(conninfo.constData()));
    if (PQstatus(c.get()) != CONNECTION_OK)
        throw std::runtime_error(std::string("cannot connect: ") + PQerrorMessage(c.get()));
    return c;
}

TestDatabase::TestDatabase(const QString &tag)
{
    const QByteArray base = baseConninfo();
    const QString source = templateName(base);
    // Tag "Forms" in process 4711 gives t_forms_4711. A second object with the same tag in one
    // process would drop the first one's database.
    m_name = QStringLiteral("t_%1_%2").arg(tag.toLower()).arg(QCoreApplication::applicationPid());
    m_adminConninfo = withDatabase(base, QStringLiteral("postgres"));
    m_conninfo = withDatabase(base, m_name);
    PgConnPtr admin = open(m_adminConninfo);
    // FORCE ends sessions still open on a leftover copy, which would otherwise block the drop.
    exec(admin.get(), "DROP DATABASE IF EXISTS " + quotedIdent(m_name) + " WITH (FORCE)");
    // Copies made at the same moment from one template collide; retry briefly.
    for (int attempt = 0;; ++attempt) {
        PgResultPtr r(PQexec(admin.get(), ("CREATE DATABASE " + quotedIdent(m_name) + " TEMPLATE "
                                           + quotedIdent(source)).constData()));
        if (PQresultStatus(r.get()) == PGRES_COMMAND_OK)
            break;
        // Any failure is retried, whatever its cause, so a lasting error such as a missing
        // template surfaces only after 51 tries and about ten seconds.
        if (attempt == 50)
            throw std::runtime_error(std::string("cannot create test database: ") + PQerrorMessage(admin.get()));
        PQexec(admin.get(), "SELECT pg_sleep(0.2)");
    }
}

TestDatabase::~TestDatabase()
{
    // An exception leaving a destructor would end the program, so a failed connection is swallowed
    // here.
    try {
        PgConnPtr admin = open(m_adminConninfo);
        PgResultPtr r(PQexec(admin.get(), ("DROP DATABASE IF EXISTS " + quotedIdent(m_name) + " WITH (FORCE)").constData()));
    } catch (...) {
        // The cluster is thrown away after the run; a copy left behind is harmless.
    }
}

PgConnPtr TestDatabase::connect() const
{
    return open(m_conninfo);
}

} // namespace testsupport
