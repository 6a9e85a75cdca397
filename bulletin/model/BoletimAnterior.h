#pragma once

#include <QStringList>

#include <vector>

namespace platform {
class Query;
}

namespace bulletin {

// Q_BoletimAnterior for a list of bulletins, one row each in the list's order
// (ORDEM from 1): the bulletin whose carried balance opens it (the server's one
// rule, pkg_boletim_abate.boletim_anterior) with ID_ANTERIOR, NUMERO, ANO,
// NUMERO_ANO and SALDO_PROXIMO_BOLETIM, all null when there is none.
// Parameter: IDS, the bulletins being opened.
QStringList SqlBoletimAnterior();
void ParametrosBoletimAnterior(platform::Query &query, const std::vector<double> &idsBoletim);

} // namespace bulletin
