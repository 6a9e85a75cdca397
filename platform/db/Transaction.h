#pragma once

#include <functional>

namespace platform {

class Database;
class Query;

// One unit of work on the connection, as a scoped object. It commits when told; left
// any other way (an exception on its way) it undoes its statements on the server and
// then runs its undo step, which puts the caller's own state back (a dataset into
// edit state, a deleted row back). It never ends a transaction someone else opened.
//
//     platform::Transaction t(db, platform::Transaction::Mode::JoinOrOwn);
//     t.onFailure([&] { query.edit(); });
//     ...writes...
//     t.commit();
class Transaction {
public:
    enum class Mode {
        // Opens the connection's transaction; refused when one is already open.
        Own,
        // Inside an open transaction (the module's or a host's) it runs under a
        // savepoint, and commit() only keeps its work there: the transaction's owner
        // commits or rolls back. With none open it is Own.
        JoinOrOwn,
    };
    enum class State {
        Open,
        Committed,   // Own: on the server; joined: handed to the open transaction
        RolledBack,  // undone on the server (or the session is gone) and the undo step ran
    };

    explicit Transaction(Database &db, Mode mode = Mode::Own);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // The caller's own undo, run once when the work does not commit. It must not
    // count on the server: the session may be gone. A throw from it is logged.
    void onFailure(std::function<void()> undo) { m_undo = std::move(undo); }

    // A failed commit throws with the transaction already RolledBack and its undo
    // step run: a refused COMMIT has ended the transaction on the server.
    void commit();

    bool joined() const { return m_joined; }
    State state() const { return m_state; }

private:
    void abandon() noexcept;

    Database &m_db;
    bool m_joined = false;
    State m_state = State::Open;
    std::function<void()> m_undo;
};

// Runs a statement that ends its own transaction: a CALL of a procedure that commits.
// Inside an open transaction its COMMIT would end work that is not its own (or fail
// with "invalid transaction termination"), so it is refused there with a clear message
// (a DatabaseError with SQLSTATE 25001) before anything reaches the server.
void execCommitting(Query &statement);

} // namespace platform
