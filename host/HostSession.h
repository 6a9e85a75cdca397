#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <libpq-fe.h>

#include <memory>

namespace host {

// One connection parameter handed to the module through the session table.
struct SessionParameter {
    QString name;
    QString value;
};

// The host's own database session: opened here, lent to the module, closed here.
class HostSession {
public:
    // conninfo may be empty: libpq then takes the PG* environment variables.
    explicit HostSession(const QByteArray &conninfo);

    PGconn *handle() const { return m_conn.get(); }

    // What the module needs to know of this session; never the password.
    QList<SessionParameter> moduleParameters(int language, int defaultCompany) const;

    // Leaves the parameters for the module as "*BDE*" rows, in the order given.
    void leaveForModule(const QList<SessionParameter> &parameters);

    // Makes the company the session works for current, as the ERP does at login.
    void makeCompanyCurrent(int company);

    // The "*BDE*" rows of this session still in the table.
    int pendingRows();

private:
    struct ConnDeleter {
        void operator()(PGconn *c) const { PQfinish(c); }
    };
    std::unique_ptr<PGconn, ConnDeleter> m_conn;
};

} // namespace host
