#pragma once

#include <QStringList>

namespace platform {
class Query;
}

namespace bulletin {

struct SelecaoImpressao;

// Q_Entradas: the head on producers' invoices of the purchase orders slaughtered on
// the bulletin's day that have a cattle receipt, in one row: QTDE_DENTRO from farms
// in the company's state, QTDE_FORA from other states, QTDE_TOTAL (nulls on a day
// without entries).
QStringList SqlEntradas();

// UF and CODIGO_EMPRESA from the bulletin's company, DATA and GRUPO_ESPECIE from the
// bulletin, the grouping flag and the slaughter type from the selection.
void ParametrosEntradas(platform::Query &query, const SelecaoImpressao &selecao);

} // namespace bulletin
