#pragma once

#include <QStringList>

#include <vector>

namespace platform {
class Query;
}

namespace bulletin {

struct SelecaoImpressao;

// Q_Entradas for a list of bulletins, one row each in the list's order (ORDEM from
// 1): the head on producers' invoices of the purchase orders slaughtered on the
// bulletin's day that have a cattle receipt: QTDE_DENTRO from farms in the company's
// state, QTDE_FORA from other states, QTDE_TOTAL (nulls on a day without entries).
QStringList SqlEntradas();
// Per bulletin: UF and CODIGO_EMPRESA from its company, DATA and GRUPO_ESPECIE from
// the bulletin, the grouping flag and the slaughter type from its selection.
void ParametrosEntradas(platform::Query &query, const std::vector<SelecaoImpressao> &selecoes);

} // namespace bulletin
