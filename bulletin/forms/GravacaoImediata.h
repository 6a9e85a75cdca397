#pragma once

#include <functional>

namespace platform {
class Query;
}

namespace bulletin {

// Writes a query's cached change through its update object at once and empties the
// cache: under a savepoint of the transaction already open on the connection (its
// owner commits), else in one of its own. When the server refuses, nothing of it stays
// written, the cache keeps the change and `restaura` puts the dataset back as the user
// left it; the refusal then goes on to the error form.
void GravaCache(platform::Query &tabela, const std::function<void()> &restaura = {});

} // namespace bulletin
