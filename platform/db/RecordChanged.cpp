#include "platform/db/RecordChanged.h"

#include "platform/db/Query.h"

namespace platform {

bool recordChanged(const Query *query)
{
    if (!query || !query->isActive() || query->recNo() < 0)
        return false;
    const DataSetState state = query->state();
    for (int i = 0; i < query->fieldCount(); ++i) {
        const Field &field = query->field(i);
        if (field.isBlob()) {
            if (field.modified())
                return true;
        } else if (state == DataSetState::Edit) {
            // Compared as text, so that 1 and 1.0 or an equal date in another type agree.
            if (field.valueText(field.newValue()) != field.valueText(field.oldValue()))
                return true;
        } else if (state == DataSetState::Insert) {
            if (!field.isNull())
                return true;
        }
    }
    return false;
}

} // namespace platform
