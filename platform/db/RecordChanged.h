#pragma once

namespace platform {

class Query;

// Whether the current record of the query holds a change not yet posted: in edit state a
// field whose text differs from its stored value, in insert state a field that is not
// null, in either a written memo or blob. False for no query, a closed one or no record.
bool recordChanged(const Query *query);

} // namespace platform
