#pragma once

#include "platform/db/Database.h"
#include "tests/support/TestDatabase.h"

#include <QString>

namespace testsupport {

// A database of the test's own (see TestDatabase) with the module's connection,
// Data_Base, open on one session of it: what forms, printouts and queries by alias
// read, and what the test's own statements change.
class ModuleDatabase {
public:
    explicit ModuleDatabase(const QString &tag);
    ~ModuleDatabase();
    ModuleDatabase(const ModuleDatabase &) = delete;
    ModuleDatabase &operator=(const ModuleDatabase &) = delete;

    PGconn *conn() const { return m_conn.get(); }
    platform::Database &database() { return m_db; }

    // Runs statements on the session; throws with the server's text on failure.
    void exec(const QString &sql) const;
    // First column of the first row; "" when there is none.
    QString value(const QString &sql) const;
    // Runs the statements a file holds; throws when it cannot be read.
    void execFile(const QString &path) const;

private:
    TestDatabase m_test;
    PgConnPtr m_conn;
    platform::Database m_db;
};

} // namespace testsupport
