#pragma once

#include "platform/db/Params.h"
#include "platform/db/PgHandles.h"

#include <QByteArray>
#include <QHash>

namespace platform {

// Statements that repeat within a session are prepared on their second run and
// reused; one-off statements run unnamed, without the extra round trip.
class StatementCache {
public:
    StatementCache();
    ~StatementCache() = default;
    StatementCache(const StatementCache &) = delete;
    StatementCache &operator=(const StatementCache &) = delete;

    // Runs the statement; the result may be an error result, never null.
    PgResultPtr run(PGconn *conn, const QByteArray &sql, const BoundParams &params);
    // Forgets one statement whose plan the server no longer accepts.
    void discard(PGconn *conn, const QByteArray &sql, const BoundParams &params);
    // Deallocates the statements this cache prepared (best effort: the session may be gone).
    void release(PGconn *conn);
    int preparedCount() const;

private:
    struct Entry {
        QByteArray name;   // empty until prepared
        quint64 lastUse = 0;
    };
    void evictOldest(PGconn *conn);

    QHash<QByteArray, Entry> m_entries;
    QByteArray m_prefix;
    quint64 m_clock = 0;
    quint64 m_nextName = 0;
};

} // namespace platform
