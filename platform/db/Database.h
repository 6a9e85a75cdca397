#pragma once

#include "platform/core/Errors.h"
#include "platform/db/Params.h"
#include "platform/db/PgHandles.h"
#include "platform/db/StatementCache.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

class Query;

// libpq keywords and values for a login the connection makes by itself.
using LoginSettings = std::vector<std::pair<QByteArray, QByteArray>>;

// The one connection of a module: adopts a host's PGconn* without owning it, or logs
// in by itself on first use and then runs its after-connect handler. Found by alias
// without regard to case. One transaction for the whole connection; inside it every
// statement runs under a savepoint, so a refused statement leaves it usable.
class Database : public QObject {
    Q_OBJECT
public:
    explicit Database(QObject *parent = nullptr);
    ~Database() override;

    // Registry: the most recent live connection with that alias (case ignored), or null.
    static Database *find(const QString &alias);
    static Database &byAlias(const QString &alias);   // throws platform::Error
    void setAlias(const QString &alias) { m_alias = alias; }
    const QString &alias() const { return m_alias; }

    // Parameters as name=value lines; value(name) reads one by name (case ignored).
    void setParams(const QStringList &lines) { m_params = lines; }
    const QStringList &params() const { return m_params; }
    QString param(const QString &name) const;
    bool hasParam(const QString &name) const;

    // Login made by the connection itself. Without a provider the settings come from
    // the parameters SERVER NAME (a database name or connection string), USER NAME and
    // PASSWORD. The provider keeps secrets out of params() and out of every message.
    void setLoginSettings(std::function<LoginSettings()> provider) { m_loginSettings = std::move(provider); }
    // Runs after a login made by the connection itself; a throw aborts the login.
    void setAfterConnect(std::function<void(Database &)> handler) { m_afterConnect = std::move(handler); }

    // How long a statement waits for a lock another session holds before it is refused
    // (SQLSTATE 55P03); 0 waits as long as the server's own setting says. Applied to
    // every session the connection opens or adopts; a host's own value comes back
    // when the connection lets its session go.
    void setLockTimeout(int milliseconds) { m_lockTimeout = milliseconds; }
    int lockTimeout() const { return m_lockTimeout; }

    // Host's session: no login, no after-connect; dropHandle() never closes it. The host
    // keeps the handle open until dropHandle(), close() or the adoption of another
    // handle, which deallocate on it the statements this connection prepared. A session
    // whose client encoding is neither UTF-8 nor single-byte is refused before anything
    // is sent on it.
    void adoptHandle(PGconn *conn);
    void dropHandle();
    PGconn *handle() const { return m_conn; }
    bool connected() const { return m_conn != nullptr; }
    bool ownsHandle() const { return bool(m_owned); }

    // Logs in when it holds no handle. A session of its own that the server has ended
    // is logged in again by the next statement or transaction (after-connect included).
    void open();
    void close();             // closes the datasets, then drops or closes the session
    void closeDatasets();
    int datasetCount() const { return int(m_datasets.size()); }

    // Transactions, from the server's own state (a host's open transaction counts).
    // A transaction this connection did not start is foreign: commit() and rollback()
    // refuse to end it, as it belongs to whoever opened it on the shared session.
    // Routines open theirs through platform::Transaction.
    void startTransaction();
    bool inTransaction() const;
    bool inForeignTransaction() const;
    void commit();   // a transaction the server had already aborted throws, never "succeeds"
    void rollback();

    // Runs one statement (opening the connection first if needed) and returns its
    // result; a refusal throws platform::DatabaseError with the server's text and SQLSTATE.
    PgResultPtr execute(const QByteArray &sql, const BoundParams &params = BoundParams());
    // The same for a select whose rows go to sink as the server sends them, one at a
    // time, so the whole result is never held at once; returns the closing result
    // (columns described, no rows). On a refusal the rows already given are to be dropped.
    PgResultPtr executeRows(const QByteArray &sql, const BoundParams &params, const RowSink &sink);
    // Convenience for statements with plain text: one :name parameter set per entry.
    PgResultPtr execute(const QString &statement, const Params &params);
    int preparedStatementCount() const { return m_statements.preparedCount(); }

private:
    friend class Query;
    friend class Transaction;
    void attach(Query *query);
    void detach(Query *query);

    PgResultPtr executeWith(const QByteArray &sql, const BoundParams &params, const RowSink *sink);
    PgResultPtr run(const QByteArray &sql, const BoundParams &params, const RowSink *sink);
    void command(const char *sql);
    void openForStatement();
    void applyLockTimeout();
    void restoreHostLockTimeout();
    void refuseForeignTransaction() const;
    LoginSettings defaultLoginSettings() const;
    std::optional<QString> lookupParam(const QString &name) const;

    QString m_alias;
    QStringList m_params;
    std::function<LoginSettings()> m_loginSettings;
    std::function<void(Database &)> m_afterConnect;
    PGconn *m_conn = nullptr;
    PgConnPtr m_owned;
    // Set by startTransaction; only meaningful while the server reports a transaction.
    mutable bool m_startedTransaction = false;
    StatementCache m_statements;
    int m_lockTimeout = 0;
    std::optional<QByteArray> m_hostLockTimeout;   // the host's value while adopted
    std::vector<Query *> m_datasets;
    Database *m_older = nullptr;   // registry links
    Database *m_newer = nullptr;
};

// The server's refusal in a result, as an exception.
DatabaseError errorFromResult(const PGresult *result, PGconn *conn);

} // namespace platform
