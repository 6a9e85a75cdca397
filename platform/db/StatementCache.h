#pragma once

#include "platform/db/Params.h"
#include "platform/db/PgHandles.h"

#include <QByteArray>
#include <QHash>

#include <functional>
#include <utility>
#include <vector>

namespace platform {

// Takes the rows of a result as they arrive: one row at a time in single-row mode.
using RowSink = std::function<void(const PGresult *rows)>;

// Statements that repeat within a session are prepared on their second run and
// reused; one-off statements run unnamed, without the extra round trip.
class StatementCache {
public:
    StatementCache();
    ~StatementCache() = default;
    StatementCache(const StatementCache &) = delete;
    StatementCache &operator=(const StatementCache &) = delete;

    // Runs the statement; the result may be an error result, never null. With a sink,
    // the rows go to it as the server sends them (libpq's single-row mode) and the
    // result returned is the closing one, without rows.
    PgResultPtr run(PGconn *conn, const QByteArray &sql, const BoundParams &params,
                    const RowSink *sink = nullptr);
    // Forgets one statement whose plan the server no longer accepts.
    void discard(PGconn *conn, const QByteArray &sql, const BoundParams &params);
    // Deallocates the statements this cache prepared (best effort: the session may be gone).
    // A session in a failed transaction refuses it: the names are kept and released by
    // retryRelease once that transaction has ended.
    void release(PGconn *conn);
    void retryRelease(PGconn *conn);
    bool releasePending() const { return !m_unreleased.empty(); }
    int preparedCount() const;
    // The start of every name this cache gives: unique to the loaded copy of this code
    // and to the cache, so modules sharing one host session never collide.
    const QByteArray &namePrefix() const { return m_prefix; }

private:
    struct Entry {
        QByteArray name;   // empty until prepared
        quint64 lastUse = 0;
    };
    void evictOldest(PGconn *conn);
    void deallocate(PGconn *conn, const QByteArray &name);

    QHash<QByteArray, Entry> m_entries;
    std::vector<std::pair<PGconn *, QByteArray>> m_unreleased;
    QByteArray m_prefix;
    quint64 m_clock = 0;
    quint64 m_nextName = 0;
};

} // namespace platform
