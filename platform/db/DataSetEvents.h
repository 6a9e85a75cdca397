#pragma once

#include <functional>

namespace platform {

class Query;

enum class DataSetState { Inactive, Browse, Edit, Insert };

// State of a row in the cache of updates not yet committed.
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

// Handlers that forms attach to a query. A throw from a "before" handler abandons the
// operation (the query stays as it was); every throw reaches the caller of the operation.
struct DataSetEvents {
    using Handler = std::function<void(Query &)>;
    Handler beforeOpen, afterOpen;
    Handler beforeClose, afterClose;
    Handler beforeScroll, afterScroll;
    Handler beforeInsert, onNewRecord, afterInsert;
    Handler beforeEdit, afterEdit;
    Handler beforePost, afterPost;
    Handler beforeCancel, afterCancel;
    Handler beforeDelete, afterDelete;
};

} // namespace platform
