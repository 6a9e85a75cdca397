#pragma once

#include <QString>

#include <exception>
#include <stdexcept>

namespace platform {

// Every failure of the module is one of these; the guard hands it to the installed
// exception handler, which shows it to the user.
class Error : public std::runtime_error {
public:
    explicit Error(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const noexcept { return m_message; }

private:
    QString m_message;
};

// A statement refused by the server: its text as the server wrote it and its SQLSTATE.
// Code that branches on the kind of refusal asks the predicates, never the raw code.
class DatabaseError : public Error {
public:
    DatabaseError(const QString &message, const QString &sqlState)
        : Error(message), m_sqlState(sqlState) {}
    const QString &sqlState() const noexcept { return m_sqlState; }

    bool connectionLost() const noexcept;       // the session is gone: nothing more runs on it
    bool uniqueViolation() const noexcept;
    bool checkViolation() const noexcept;
    // Another session holds a lock the statement waited for longer than allowed (or NOWAIT).
    bool lockNotAvailable() const noexcept;
    bool serializationFailure() const noexcept; // the transaction may succeed when run again

private:
    QString m_sqlState;
};

// Ends an action without a message (the user already saw why, or chose to stop).
class SilentAbort : public std::exception {
public:
    const char *what() const noexcept override { return "silent abort"; }
};

} // namespace platform
