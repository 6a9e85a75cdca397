/*
 * Owns or borrows one libpq session and runs SQL on it for the attached queries. open logs in to a
 * session of its own, adoptHandle takes one from the host, and m_owned tells the two apart where
 * closing, reconnecting or restoring settings differ. The execute calls meet in executeWith, which
 * converts the text, guards the statement with a savepoint when a transaction is open, and hands
 * it to run. A linked list of live objects lets find and byAlias reach a connection by name.
 */
#include "platform/db/Database.h"

#include "platform/core/SqlState.h"
#include "platform/db/ClientEncoding.h"
#include "platform/db/Query.h"
#include "platform/db/SqlParameters.h"

#include <algorithm>
#include <optional>

namespace platform {

namespace {

// Live connections, newest first. A plain pointer has nothing to destroy, so a
// connection freed while a library unloads never meets a destroyed registry.
Database *newestDatabase = nullptr;

QString trimmedError(const char *text, PGconn *conn = nullptr)
{
    if (const ClientEncoding *encoding = ClientEncoding::find(conn))
        return QString::fromUtf8(encoding->toUtf8(text)).trimmed();
    return QString::fromUtf8(text ? text : "").trimmed();
}

// Closes a fresh session unless the login went through to the end.
class LoginGuard {
public:
    explicit LoginGuard(Database &db) : m_db(db) {}
    ~LoginGuard()
    {
        if (!m_done)
            m_db.close();
    }
    void done() { m_done = true; }

private:
    Database &m_db;
    bool m_done = false;
};

} // namespace

// Text and state are copied into the error, so the result may be freed afterwards. A null result
// is reported as a connection failure.
DatabaseError errorFromResult(const PGresult *result, PGconn *conn)
{
    if (!result)
        return DatabaseError(trimmedError(conn ? PQerrorMessage(conn) : "no connection", conn),
                             QLatin1String(sqlstate::connectionFailure));
    const char *primary = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
    const char *state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    QString message = trimmedError(primary ? primary : PQresultErrorMessage(result), conn);
    if (message.isEmpty())
        message = trimmedError(conn ? PQerrorMessage(conn) : "", conn);
    // Errors raised by libpq itself carry no SQLSTATE: the code is then empty on a live session
    // and 08006 on a lost one.
    if (!state)
        state = PQstatus(conn) == CONNECTION_OK ? "" : sqlstate::connectionFailure;
    return DatabaseError(message, QString::fromLatin1(state));
}

Database::Database(QObject *parent) : QObject(parent), m_older(newestDatabase)
{
    if (m_older)
        m_older->m_newer = this;
    newestDatabase = this;
}

Database::~Database()
{
    close();
    // Unlinks from any position: with A, B and C created in that order, destroying B makes C's
    // m_older point to A and A's m_newer to C.
    if (m_newer)
        m_newer->m_older = m_older;
    else
        newestDatabase = m_older;
    if (m_older)
        m_older->m_newer = m_newer;
}

Database *Database::find(const QString &alias)
{
    for (Database *db = newestDatabase; db; db = db->m_older)
        if (db->m_alias.compare(alias, Qt::CaseInsensitive) == 0)
            return db;
    return nullptr;
}

Database &Database::byAlias(const QString &alias)
{
    if (Database *db = find(alias))
        return *db;
    throw Error(QStringLiteral("Database '%1' not found").arg(alias));
}

// The first line with a matching name wins, and the value is everything after the first equals
// sign: "SERVER NAME=a=b" gives "a=b". A missing name is kept apart from an empty value.
std::optional<QString> Database::lookupParam(const QString &name) const
{
    for (const QString &line : m_params) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && QStringView(line).left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return std::nullopt;
}

QString Database::param(const QString &name) const
{
    return lookupParam(name).value_or(QString());
}

bool Database::hasParam(const QString &name) const
{
    return lookupParam(name).has_value();
}

void Database::adoptHandle(PGconn *conn)
{
    if (conn == m_conn)
        return;
    close();
    // Called for its throw alone: a session in an unsupported encoding is refused before the
    // handle is kept, which leaves this object closed.
    if (conn)
        ClientEncoding::ofSession(conn);
    m_conn = conn;
    if (!m_conn)
        return;
    m_statements.retryRelease(m_conn);
    applyLockTimeout();
}

// MATERIALIZED keeps the read of the old value separate from set_config, so v holds what was there
// before. A limit of zero or less leaves the session's own setting alone.
void Database::applyLockTimeout()
{
    if (m_lockTimeout <= 0 || PQstatus(m_conn) != CONNECTION_OK)
        return;
    const QByteArray value = QByteArray::number(m_lockTimeout) + "ms";
    const char *values[] = {value.constData()};
    // The host's value is read before ours is set, to be put back when the session goes.
    PgResultPtr r(PQexecParams(m_conn,
                               "WITH old AS MATERIALIZED (SELECT current_setting('lock_timeout') AS v)"
                               " SELECT v, set_config('lock_timeout', $1, false) FROM old",
                               1, nullptr, values, nullptr, nullptr, 0));
    // A session that refuses it (a failed transaction) refuses the module's statements too.
    if (PQresultStatus(r.get()) == PGRES_TUPLES_OK && !m_owned)
        m_hostLockTimeout = QByteArray(PQgetvalue(r.get(), 0, 0));
}

void Database::restoreHostLockTimeout()
{
    if (!m_hostLockTimeout)
        return;
    const QByteArray value = *m_hostLockTimeout;
    // Cleared before the checks, so a saved value is used at most once and cannot be applied to a
    // later session.
    m_hostLockTimeout.reset();
    if (!m_conn || m_owned || PQstatus(m_conn) != CONNECTION_OK)
        return;
    const char *values[] = {value.constData()};
    PgResultPtr r(PQexecParams(m_conn, "SELECT set_config('lock_timeout', $1, false)", 1, nullptr, values,
                               nullptr, nullptr, 0));
}

void Database::dropHandle()
{
    close();
}

LoginSettings Database::defaultLoginSettings() const
{
    LoginSettings s;
    const auto add = [&](const char *keyword, const QString &name) {
        if (const auto value = lookupParam(name))
            s.emplace_back(keyword, value->toUtf8());
    };
    add("dbname", QStringLiteral("SERVER NAME"));
    add("user", QStringLiteral("USER NAME"));
    add("password", QStringLiteral("PASSWORD"));
    return s;
}

void Database::open()
{
    if (m_conn)
        return;
    LoginSettings settings = m_loginSettings ? m_loginSettings() : defaultLoginSettings();
    // Added last because libpq keeps the last of repeated keywords, so this overrides a
    // client_encoding from the settings callback.
    settings.emplace_back("client_encoding", "UTF8");
    std::vector<const char *> keywords, values;
    // The arrays hold pointers into settings, which must stay unchanged until the connect call
    // returns.
    for (const auto &[k, v] : settings) {
        keywords.push_back(k.constData());
        values.push_back(v.constData());
    }
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    // The final 1 lets dbname be a whole connection string or URI, not just a database name.
    PgConnPtr conn(PQconnectdbParams(keywords.data(), values.data(), 1));
    if (!conn)
        throw DatabaseError(QStringLiteral("out of memory"), QLatin1String(sqlstate::outOfMemory));
    if (PQstatus(conn.get()) != CONNECTION_OK)
        throw DatabaseError(trimmedError(PQerrorMessage(conn.get())), QLatin1String(sqlstate::unableToConnect));
    m_owned = std::move(conn);
    m_conn = m_owned.get();
    // If m_afterConnect throws, the guard closes the session; otherwise m_conn would stay set and
    // the next open would return at once with a half-prepared session.
    LoginGuard guard(*this);
    applyLockTimeout();
    if (m_afterConnect)
        m_afterConnect(*this);
    guard.done();
}

// libpq notices a lost session when a call on it fails, so the statement that meets the loss still
// reports an error and the reconnect happens at the next one.
void Database::openForStatement()
{
    // A session of our own that the server ended (a killed backend, a restart) is made
    // again once; a host's session is the host's to mend.
    if (m_conn && m_owned && PQstatus(m_conn) == CONNECTION_BAD) {
        m_statements.release(nullptr);
        m_owned.reset();
        m_conn = nullptr;
        try {
            open();
        } catch (const Error &e) {
            throw DatabaseError(QStringLiteral("The connection to the server was lost and could not be made again: %1")
                                    .arg(e.message()),
                                QLatin1String(sqlstate::connectionFailure));
        }
        return;
    }
    open();
}

// Order matters: the queries close, and the host's lock timeout and prepared statements are dealt
// with, while m_conn is still set.
void Database::close()
{
    closeDatasets();
    restoreHostLockTimeout();
    // Ending our own session frees its statements; a host's session keeps running.
    m_statements.release(m_owned ? nullptr : m_conn);
    m_conn = nullptr;
    m_owned.reset();
    m_startedTransaction = false;
}

void Database::closeDatasets()
{
    // Closing detaches, so work on a copy.
    const std::vector<Query *> open = m_datasets;
    for (Query *q : open)
        q->close();
    m_datasets.clear();
}

void Database::attach(Query *query)
{
    if (std::find(m_datasets.begin(), m_datasets.end(), query) == m_datasets.end())
        m_datasets.push_back(query);
}

void Database::detach(Query *query)
{
    m_datasets.erase(std::remove(m_datasets.begin(), m_datasets.end(), query), m_datasets.end());
}

bool Database::inTransaction() const
{
    if (!m_conn)
        return false;
    const PGTransactionStatusType st = PQtransactionStatus(m_conn);
    // A failed transaction counts too, since it stays open until it is rolled back; a lost
    // connection reports an unknown status and does not.
    return st == PQTRANS_INTRANS || st == PQTRANS_INERROR || st == PQTRANS_ACTIVE;
}

void Database::command(const char *sql)
{
    PgResultPtr r(PQexec(m_conn, sql));
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK)
        throw errorFromResult(r.get(), m_conn);
}

// The started flag can outlive its transaction, for instance when the session was lost, so it is
// cleared here once no transaction is open.
bool Database::inForeignTransaction() const
{
    if (!inTransaction()) {
        m_startedTransaction = false;   // whatever it was, it has ended
        return false;
    }
    return !m_startedTransaction;
}

void Database::refuseForeignTransaction() const
{
    if (inForeignTransaction())
        throw Error(QStringLiteral("The open transaction was not started here; its owner ends it"));
}

void Database::startTransaction()
{
    openForStatement();
    if (inTransaction())
        throw Error(QStringLiteral("A transaction is already active"));
    command("BEGIN");
    m_startedTransaction = true;
}

void Database::commit()
{
    // Uses open and not openForStatement: on a fresh session after a loss, COMMIT would succeed
    // with a mere warning though the work was gone. Sent on the dead session, it fails.
    open();
    refuseForeignTransaction();
    // A COMMIT that fails, for instance on a deferred constraint, also ends the transaction, so
    // the flag goes first.
    m_startedTransaction = false;
    PgResultPtr r(PQexec(m_conn, "COMMIT"));
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK)
        throw errorFromResult(r.get(), m_conn);
    // The server answers COMMIT of an aborted transaction with a rollback, not an error.
    if (qstrcmp(PQcmdStatus(r.get()), "ROLLBACK") == 0)
        throw DatabaseError(QStringLiteral("The transaction was rolled back: a statement in it had failed"),
                            QLatin1String(sqlstate::inFailedSqlTransaction));
}

void Database::rollback()
{
    open();
    refuseForeignTransaction();
    m_startedTransaction = false;
    command("ROLLBACK");
    m_statements.retryRelease(m_conn);
}

// Runs a statement and, on a 0A000 failure outside a transaction, once more with a new plan. Rows
// already passed to the sink rule out the second run, since the caller would receive them twice.
PgResultPtr Database::run(const QByteArray &sql, const BoundParams &params, const RowSink *sink)
{
    bool rowsGiven = false;
    const RowSink counted = [&](const PGresult *rows) {
        rowsGiven = true;
        (*sink)(rows);
    };
    const RowSink *through = sink ? &counted : nullptr;
    PgResultPtr r = m_statements.run(m_conn, sql, params, through);
    // A prepared plan whose result type changed (a table altered meanwhile): prepare again.
    const char *state = PQresultErrorField(r.get(), PG_DIAG_SQLSTATE);
    // Inside a failed transaction it can only be forgotten, so the next run prepares it anew.
    if (state && qstrcmp(state, sqlstate::featureNotSupported) == 0 && !rowsGiven) {
        const bool idle = PQtransactionStatus(m_conn) == PQTRANS_IDLE;
        m_statements.discard(m_conn, sql, params);
        if (idle)
            r = m_statements.run(m_conn, sql, params, through);
    }
    return r;
}

PgResultPtr Database::execute(const QByteArray &utf8, const BoundParams &utf8Params)
{
    return executeWith(utf8, utf8Params, nullptr);
}

PgResultPtr Database::executeRows(const QByteArray &utf8, const BoundParams &utf8Params, const RowSink &sink)
{
    return executeWith(utf8, utf8Params, &sink);
}

PgResultPtr Database::executeWith(const QByteArray &utf8, const BoundParams &utf8Params, const RowSink *sink)
{
    openForStatement();
    // Checked at every statement: the host may change its session's encoding at any time.
    const ClientEncoding *encoding = ClientEncoding::ofSession(m_conn);
    QByteArray sql = utf8;
    BoundParams converted;
    const BoundParams *paramsToSend = &utf8Params;
    if (encoding) {
        sql = encoding->fromUtf8(utf8);
        converted = utf8Params;
        converted.transcode([encoding](const QByteArray &text) { return encoding->fromUtf8(text); });
        paramsToSend = &converted;
    }
    const BoundParams &params = *paramsToSend;
    if (m_statements.releasePending())
        m_statements.retryRelease(m_conn);
    // Inside a transaction a failed statement is undone alone, and so is one whose
    // rows the caller refused half-way: it sees a failure, so nothing of it stays.
    struct StatementSavepoint {
        PGconn *conn = nullptr;
        bool done = false;
        // Uses plain PQexec, as a throw during unwinding would end the program. ROLLBACK TO leaves
        // the savepoint defined, so RELEASE must follow or one would pile up per failed statement.
        ~StatementSavepoint()
        {
            const PGTransactionStatusType st = conn ? PQtransactionStatus(conn) : PQTRANS_UNKNOWN;
            if (!done && (st == PQTRANS_INTRANS || st == PQTRANS_INERROR))
                PgResultPtr undo(PQexec(conn, "ROLLBACK TO SAVEPOINT platform_statement;"
                                              " RELEASE SAVEPOINT platform_statement"));
        }
    } savepoint;
    // Outside a transaction the statement stands or falls alone, and in a failed one the server
    // would refuse the savepoint. conn is set after SAVEPOINT succeeds, so the destructor does not
    // roll back to one that was not made.
    if (PQtransactionStatus(m_conn) == PQTRANS_INTRANS) {
        command("SAVEPOINT platform_statement");
        savepoint.conn = m_conn;
    }
    PgResultPtr r = run(sql, params, sink);
    const ExecStatusType st = PQresultStatus(r.get());
    const bool ok = st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
    if (!ok) {
        DatabaseError error = errorFromResult(r.get(), m_conn);
        r.reset();
        throw error;
    }
    // The statement may itself have ended the transaction, and the savepoint with it, so the
    // status is checked again. If RELEASE throws, done is still false and the destructor undoes
    // the statement.
    if (savepoint.conn && PQtransactionStatus(m_conn) == PQTRANS_INTRANS)
        command("RELEASE SAVEPOINT platform_statement");
    savepoint.done = true;
    return r;
}

PgResultPtr Database::execute(const QString &statement, const Params &params)
{
    const ParsedStatement parsed = parseParameters(statement);
    BoundParams bound;
    // Values go in the order of parsed.names; a name missing from params is bound as a null of
    // Unknown type.
    for (const QString &name : parsed.names) {
        const Param *p = params.find(name);
        bound.add(p ? p->dataType() : DataType::Unknown, p ? p->value() : QVariant());
    }
    return execute(parsed.sql, bound);
}

} // namespace platform
