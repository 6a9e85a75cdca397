/*
 * Tells whether the current record holds changes not yet stored, in one pass over its fields that
 * stops at the first difference.
 */
#include "framework/RegistroAlterado.h"

#include "platform/core/Format.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QVariant>

bool RegistroAlterado(const platform::Query &tabela)
{
    const platform::DataSetState estado = tabela.state();
    if (estado != platform::DataSetState::Edit && estado != platform::DataSetState::Insert)
        return false;
    for (int i = 0; i < tabela.fieldCount(); ++i) {
        const platform::Field &f = tabela.field(i);
        if (f.isBlob()) {
            if (f.modified())
                return true;
        } else if (estado == platform::DataSetState::Insert) {
            // A new record has no stored values to compare with, so a value filled in by code
            // counts as much as a typed one.
            if (!f.isNull())
                return true;
        } else if (platform::format::formatValue(f.value())
                   != platform::format::formatValue(f.oldValue())) {
            return true;
        }
    }
    return false;
}
