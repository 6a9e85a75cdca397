#pragma once

#include <QStringList>

namespace platform {
class DataGrid;
}

// The statement of a browse or detail query sorted by one field: the sort block at the
// end (from the last ORDER BY marker after the first line) is replaced, a WHERE marker
// is added when the statement has none, and the field is quoted as the server named it.
// `direcao` is empty, "ASC" or "DESC".
QStringList OrdenaPorCampo(const QStringList &linhas, const QString &campo,
                           const QString &direcao = QString());

// Sorts the query behind a grid by the field of one of its columns and reopens it
// (parameter values stay), with the hourglass cursor meanwhile. Does nothing for a
// column without a field.
void OrdenaGradePorColuna(platform::DataGrid &grade, int coluna, const QString &direcao = QString());
