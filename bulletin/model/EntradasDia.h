#pragma once

#include <QStringList>

namespace platform {
class Query;
}

namespace bulletin {

struct SelecaoImpressao;

// The company's entry-invoice lines of the bulletin's day, one row per invoice line
// (two equal lines stay two rows): Q_MesmaUF for cattle from the company's own
// state, Q_OutrasUF from other states, with the figures every printout shows (taxed
// value, credit, weight) worked out and rounded on the server. Both carry
// TOTAL_ABATIDO, the head of all their rows.
QStringList SqlMesmaUF();
QStringList SqlOutrasUF();

// The heads slaughtered on the day in one row, TOTAL_ABATIDO: what both lists'
// TOTAL_ABATIDO add up to, without reading their lines.
QStringList SqlAbatidos();

// Sets the parameters of any of these statements from a selection: the bulletin's day and
// species group, the state and code of the bulletin's own company, the grouping flag
// and the slaughter type ("P" for "Próprio", "T" otherwise).
void ParametrosEntradasDia(platform::Query &query, const SelecaoImpressao &selecao);

} // namespace bulletin
