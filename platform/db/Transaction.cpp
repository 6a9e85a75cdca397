#include "platform/db/Transaction.h"

#include "platform/core/Errors.h"
#include "platform/core/SqlState.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QLoggingCategory>
#include <QScopeGuard>

#include <utility>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcTransaction, "platform.db.transaction")

// Savepoints nest by scope, so one name serves every level: the server always
// picks the newest savepoint of that name.
constexpr char setSavepoint[] = "SAVEPOINT platform_transaction";
constexpr char releaseSavepoint[] = "RELEASE SAVEPOINT platform_transaction";
constexpr char undoToSavepoint[] =
    "ROLLBACK TO SAVEPOINT platform_transaction; RELEASE SAVEPOINT platform_transaction";

} // namespace

Transaction::Transaction(Database &db, Mode mode) : m_db(db)
{
    m_db.open();
    if (mode == Mode::JoinOrOwn && m_db.inTransaction()) {
        // Not through execute(), whose statement savepoint would wrap it.
        m_db.command(setSavepoint);
        m_joined = true;
    } else {
        m_db.startTransaction();
    }
}

Transaction::~Transaction()
{
    if (m_state == State::Open)
        abandon();
}

void Transaction::commit()
{
    if (m_state != State::Open)
        throw Error(QStringLiteral("The transaction has already ended"));
    // Whatever makes the commit fail, the caller's undo runs before the failure leaves.
    auto undoOnFailure = qScopeGuard([this] { abandon(); });
    if (m_joined) {
        // A release that fails leaves the savepoint in place for abandon() to return to.
        m_db.command(releaseSavepoint);
    } else {
        // A refused COMMIT ends the transaction on the server: nothing is left to roll back.
        m_state = State::RolledBack;
        m_db.commit();
    }
    undoOnFailure.dismiss();
    m_state = State::Committed;
}

void Transaction::abandon() noexcept
{
    // Runs while another failure travels on: its own failures are logged, not thrown.
    // Outside Open only the undo step is left to run.
    if (m_state == State::Open && m_db.connected()) {
        try {
            if (m_joined)
                m_db.command(undoToSavepoint);
            else
                m_db.rollback();
        } catch (const std::exception &e) {
            qCWarning(lcTransaction, "rollback failed: %s", e.what());
        }
    }
    m_state = State::RolledBack;
    if (const std::function<void()> undo = std::exchange(m_undo, {})) {
        try {
            undo();
        } catch (const std::exception &e) {
            qCWarning(lcTransaction, "undo step after a rollback failed: %s", e.what());
        } catch (...) {
            qCWarning(lcTransaction, "undo step after a rollback failed");
        }
    }
}

void execCommitting(Query &statement)
{
    Database &db = statement.database();
    db.open();
    if (db.inTransaction())
        throw DatabaseError(
            QStringLiteral("Este procedimento grava e encerra a própria transação, mas há uma transação "
                           "aberta nesta sessão do banco de dados. Conclua essa transação (grave ou "
                           "desfaça as alterações) e tente novamente."),
            QLatin1String(sqlstate::activeSqlTransaction));
    statement.execSql();
}

} // namespace platform
