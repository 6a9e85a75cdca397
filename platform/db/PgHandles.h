#pragma once

#include <libpq-fe.h>

#include <memory>

namespace platform {

// libpq resources are only ever held by these owners.
struct PgResultDeleter {
    void operator()(PGresult *r) const noexcept { PQclear(r); }
};
using PgResultPtr = std::unique_ptr<PGresult, PgResultDeleter>;

struct PgConnDeleter {
    void operator()(PGconn *c) const noexcept { PQfinish(c); }
};
using PgConnPtr = std::unique_ptr<PGconn, PgConnDeleter>;

} // namespace platform
