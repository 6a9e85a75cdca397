/*
 * Owns one libpq connection and uses it to pass parameters to the module through rows of a session
 * table. The rows are written before the module reads them; counting them afterwards shows whether
 * they were taken. Failed statements and a failed connection throw with libpq's message.
 */
#include "host/HostSession.h"

#include <stdexcept>

namespace host {

namespace {

struct ResultDeleter {
    void operator()(PGresult *r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// Values go as text and the server infers their types. The raw pointers borrow from values, which
// must outlive the call; an empty value is sent as an empty string, not as NULL.
Result execParams(PGconn *conn, const char *sql, const QList<QByteArray> &values)
{
    QList<const char *> raw;
    for (const QByteArray &v : values)
        raw.append(v.constData());
    // Owned before the status check, so a failed result is freed when the throw leaves.
    Result r(PQexecParams(conn, sql, int(raw.size()), nullptr, raw.constData(), nullptr, nullptr, 0));
    const auto status = PQresultStatus(r.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error(PQerrorMessage(conn));
    return r;
}

QString serverName(PGconn *conn)
{
    const QString host = QString::fromUtf8(PQhost(conn));
    const QString port = QString::fromUtf8(PQport(conn));
    const QString db = QString::fromUtf8(PQdb(conn));
    return QStringLiteral("%1:%2/%3").arg(host, port, db);
}

} // namespace

HostSession::HostSession(const QByteArray &conninfo)
    : m_conn(PQconnectdb(conninfo.constData()))
{
    // Null only when memory runs out; a refused connection still gives an object, which holds the
    // error text.
    if (!m_conn)
        throw std::runtime_error("out of memory");
    if (PQstatus(m_conn.get()) != CONNECTION_OK)
        throw std::runtime_error(PQerrorMessage(m_conn.get()));
}

QList<SessionParameter> HostSession::moduleParameters(int language, int defaultCompany) const
{
    return {
        {QStringLiteral("SERVER NAME"), serverName(m_conn.get())},
        {QStringLiteral("USER NAME"), QString::fromUtf8(PQuser(m_conn.get()))},
        {QStringLiteral("LANGUAGE"), QString::number(language)},
        {QStringLiteral("DEFAULT COMPANY"), QString::number(defaultCompany)},
    };
}

void HostSession::leaveForModule(const QList<SessionParameter> &parameters)
{
    // Rows left by an earlier load of this session would be read as well.
    execParams(m_conn.get(), "delete from kolta.kolta_session where name like '*BDE*%'", {});
    // Numbering starts at 1 and goes into n_value, since table rows have no order of their own. No
    // transaction is opened here, so a failure midway can leave earlier rows behind.
    int order = 0;
    for (const SessionParameter &p : parameters) {
        execParams(m_conn.get(),
                   "insert into kolta.kolta_session (name, c_value, n_value) values ($1, $2, $3)",
                   {("*BDE*" + p.name).toUtf8(), p.value.toUtf8(), QByteArray::number(++order)});
    }
}

void HostSession::makeCompanyCurrent(int company)
{
    execParams(m_conn.get(), "call pkg_kolta.set_empresa($1::numeric)", {QByteArray::number(company)});
}

int HostSession::pendingRows()
{
    Result r = execParams(m_conn.get(), "select count(*) from kolta.kolta_session where name like '*BDE*%'", {});
    // count(*) gives exactly one row, so cell 0,0 exists even when nothing matches.
    return QByteArray(PQgetvalue(r.get(), 0, 0)).toInt();
}

} // namespace host
