#include "platform/db/StatementCache.h"

#include <atomic>

namespace platform {

namespace {

constexpr int MaxEntries = 256;

QByteArray keyOf(const QByteArray &sql, const BoundParams &params)
{
    return sql + '\0' + params.typeSignature();
}

void deallocate(PGconn *conn, const QByteArray &name)
{
    PgResultPtr r(PQexec(conn, QByteArray("DEALLOCATE " + name).constData()));
}

} // namespace

StatementCache::StatementCache()
{
    // Names unique in the process, so two caches sharing one session never collide.
    static std::atomic<int> instances{0};
    m_prefix = "platform_stmt_" + QByteArray::number(++instances) + '_';
}

PgResultPtr StatementCache::run(PGconn *conn, const QByteArray &sql, const BoundParams &params)
{
    const QByteArray key = keyOf(sql, params);
    auto it = m_entries.find(key);
    if (it == m_entries.end()) {
        if (m_entries.size() >= MaxEntries)
            evictOldest(conn);
        m_entries.insert(key, Entry{QByteArray(), ++m_clock});
        return PgResultPtr(PQexecParams(conn, sql.constData(), params.count(), params.types(),
                                        params.values(), params.lengths(), params.formats(), 0));
    }
    it->lastUse = ++m_clock;
    if (it->name.isEmpty()) {
        const QByteArray name = m_prefix + QByteArray::number(++m_nextName);
        PgResultPtr prepared(PQprepare(conn, name.constData(), sql.constData(), params.count(), params.types()));
        if (PQresultStatus(prepared.get()) != PGRES_COMMAND_OK)
            return prepared;
        it->name = name;
    }
    return PgResultPtr(PQexecPrepared(conn, it->name.constData(), params.count(), params.values(),
                                      params.lengths(), params.formats(), 0));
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
    if (conn && PQstatus(conn) == CONNECTION_OK && PQtransactionStatus(conn) != PQTRANS_INERROR) {
        for (const Entry &e : std::as_const(m_entries))
            if (!e.name.isEmpty())
                deallocate(conn, e.name);
    }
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
