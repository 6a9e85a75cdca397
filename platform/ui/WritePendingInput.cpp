/*
 * Tries each kind of data-aware control in turn and has the matching one write its pending text.
 */
#include "platform/ui/WritePendingInput.h"

#include "platform/ui/DataComboBox.h"
#include "platform/ui/DataEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataMemo.h"

namespace platform {

void writePendingInput(QWidget *control)
{
    if (auto *edit = qobject_cast<DataEdit *>(control))
        edit->updateRecord();
    else if (auto *memo = qobject_cast<DataMemo *>(control))
        memo->updateRecord();
    else if (auto *combo = qobject_cast<DataComboBox *>(control))
        combo->updateRecord();
    else
        for (QWidget *w = control; w; w = w->parentWidget())
            if (auto *grid = qobject_cast<DataGrid *>(w)) {
                // A cell editor sits somewhere below its grid, so the walk climbs from the control
                // to the nearest grid; null finds nothing.
                grid->commitEditor();
                break;
            }
}

} // namespace platform
