#pragma once

#include <QStringList>

namespace platform {
class Query;
}

namespace bulletin {

// Q_BoletimAnterior: the bulletin whose carried balance opens a bulletin (the
// server's one rule, pkg_boletim_abate.boletim_anterior), with NUMERO, ANO,
// NUMERO_ANO and SALDO_PROXIMO_BOLETIM; no row when there is none.
// Parameter: ID_BOLETIM_ABATE (float), the bulletin being opened.
QStringList SqlBoletimAnterior();
void ParametrosBoletimAnterior(platform::Query &query, double idBoletim);

} // namespace bulletin
