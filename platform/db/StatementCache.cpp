/*
 * Runs SQL on a libpq session and learns from use which statements deserve preparing on the
 * server. The first run of a text with given parameter types goes out unnamed and leaves an entry
 * without a name; the second prepares it, and later runs reuse that name. Entries carry no
 * session, so a cache belongs to one connection until release() empties it. Names that a failed
 * transaction keeps from being deallocated wait in m_unreleased, beside their session, for
 * retryRelease().
 */
#include "platform/db/StatementCache.h"

#include <QRandomGenerator>

#include <atomic>

namespace platform {

namespace {

constexpr int MaxEntries = 256;

// The parameter types are part of the key because a prepared statement fixes them. The NUL keeps
// the halves apart: libpq takes the SQL as a C string, so none can stand inside it.
QByteArray keyOf(const QByteArray &sql, const BoundParams &params)
{
    return sql + '\0' + params.typeSignature();
}

// After an error inside a transaction the server refuses ordinary commands, DEALLOCATE included,
// until a rollback.
bool acceptsCommands(PGconn *conn)
{
    return conn && PQstatus(conn) == CONNECTION_OK && PQtransactionStatus(conn) != PQTRANS_INERROR;
}

// Drawn once per loaded copy of this code: two copies of a library in one process each
// count their caches from one, and their statements may share a host's session.
const QByteArray &loadToken()
{
    static const QByteArray token = QByteArray::number(QRandomGenerator::system()->generate64(), 36);
    return token;
}

// Reads what a sent statement returns: rows to the sink, then the closing result. Every
// result is read, also when the sink throws, so the session is ready for the next
// statement.
class Reader {
public:
    explicit Reader(PGconn *conn) : m_conn(conn) {}
    ~Reader()
    {
        while (PgResultPtr r{PQgetResult(m_conn)}) {
        }
    }
    Reader(const Reader &) = delete;
    Reader &operator=(const Reader &) = delete;

    PgResultPtr read(const RowSink &sink)
    {
        PgResultPtr last;
        // Three rows arrive as three single-row results, then an empty PGRES_TUPLES_OK that
        // becomes the closing one. A single-row result lasts for one turn of the loop, so the sink
        // must copy what it keeps.
        while (PgResultPtr r{PQgetResult(m_conn)}) {
            const ExecStatusType st = PQresultStatus(r.get());
            if (st == PGRES_SINGLE_TUPLE || (st == PGRES_TUPLES_OK && PQntuples(r.get()) > 0))
                sink(r.get());
            if (st != PGRES_SINGLE_TUPLE)
                last = std::move(r);
        }
        // libpq copies the connection's error text into an empty result made with an error status.
        if (!last)
            last.reset(PQmakeEmptyPGresult(m_conn, PGRES_FATAL_ERROR));
        return last;
    }

private:
    PGconn *m_conn;
};

PgResultPtr sendFailure(PGconn *conn)
{
    return PgResultPtr(PQmakeEmptyPGresult(conn, PGRES_FATAL_ERROR));
}

} // namespace

StatementCache::StatementCache()
{
    static std::atomic<int> instances{0};
    m_prefix = "platform_stmt_" + loadToken() + '_' + QByteArray::number(++instances) + '_';
}

void StatementCache::deallocate(PGconn *conn, const QByteArray &name)
{
    if (!acceptsCommands(conn)) {
        // A closed session has already dropped its prepared statements, so only a live one is
        // worth remembering.
        if (conn && PQstatus(conn) == CONNECTION_OK)
            m_unreleased.emplace_back(conn, name);
        return;
    }
    // The name needs no quotes: it is made of lower-case letters, digits and underscores, which
    // case folding leaves alone.
    PgResultPtr r(PQexec(conn, QByteArray("DEALLOCATE " + name).constData()));
}

void StatementCache::retryRelease(PGconn *conn)
{
    if (m_unreleased.empty() || !acceptsCommands(conn))
        return;
    std::vector<std::pair<PGconn *, QByteArray>> kept;
    for (auto &[session, name] : m_unreleased) {
        if (session == conn) {
            // Not through deallocate(), which may append to the list this loop walks.
            PgResultPtr r(PQexec(conn, QByteArray("DEALLOCATE " + name).constData()));
        } else {
            kept.emplace_back(session, std::move(name));
        }
    }
    m_unreleased = std::move(kept);
}

PgResultPtr StatementCache::run(PGconn *conn, const QByteArray &sql, const BoundParams &params,
                                const RowSink *sink)
{
    const QByteArray key = keyOf(sql, params);
    auto it = m_entries.find(key);
    QByteArray name;
    if (it == m_entries.end()) {
        if (m_entries.size() >= MaxEntries)
            evictOldest(conn);
        m_entries.insert(key, Entry{QByteArray(), ++m_clock});
    } else {
        it->lastUse = ++m_clock;
        if (it->name.isEmpty()) {
            const QByteArray fresh = m_prefix + QByteArray::number(++m_nextName);
            PgResultPtr prepared(PQprepare(conn, fresh.constData(), sql.constData(), params.count(), params.types()));
            // The entry keeps its empty name, so the next run prepares again, under a new number.
            if (PQresultStatus(prepared.get()) != PGRES_COMMAND_OK)
                return prepared;
            it->name = fresh;
        }
        name = it->name;
    }
    if (!sink) {
        if (name.isEmpty())
            return PgResultPtr(PQexecParams(conn, sql.constData(), params.count(), params.types(),
                                            params.values(), params.lengths(), params.formats(), 0));
        return PgResultPtr(PQexecPrepared(conn, name.constData(), params.count(), params.values(),
                                          params.lengths(), params.formats(), 0));
    }
    const int sent = name.isEmpty()
        ? PQsendQueryParams(conn, sql.constData(), params.count(), params.types(), params.values(),
                            params.lengths(), params.formats(), 0)
        : PQsendQueryPrepared(conn, name.constData(), params.count(), params.values(), params.lengths(),
                              params.formats(), 0);
    if (!sent)
        return sendFailure(conn);
    // Refused only when the statement already went; the rows then come in one result.
    PQsetSingleRowMode(conn);
    Reader reader(conn);
    return reader.read(*sink);
}

void StatementCache::discard(PGconn *conn, const QByteArray &sql, const BoundParams &params)
{
    const auto it = m_entries.find(keyOf(sql, params));
    if (it == m_entries.end())
        return;
    if (!it->name.isEmpty())
        deallocate(conn, it->name);
    m_entries.erase(it);
}

// Scans for the smallest lastUse; m_clock rises with each run, so no two entries tie.
void StatementCache::evictOldest(PGconn *conn)
{
    auto oldest = m_entries.begin();
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (it->lastUse < oldest->lastUse)
            oldest = it;
    if (oldest == m_entries.end())
        return;
    if (!oldest->name.isEmpty())
        deallocate(conn, oldest->name);
    m_entries.erase(oldest);
}

void StatementCache::release(PGconn *conn)
{
    for (const Entry &e : std::as_const(m_entries))
        if (!e.name.isEmpty())
            deallocate(conn, e.name);
    // Names that had to wait are in m_unreleased by now. m_nextName is not reset, so new names
    // cannot meet those.
    m_entries.clear();
}

int StatementCache::preparedCount() const
{
    int n = 0;
    for (const Entry &e : m_entries)
        if (!e.name.isEmpty())
            ++n;
    return n;
}

} // namespace platform
