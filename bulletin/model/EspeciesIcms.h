#pragma once

#include <QStringList>

namespace platform {
class Query;
}

namespace bulletin {

// The producers' ICMS behind one entry-invoice line, per species of their invoices:
// ICMS_TOTAL and VALOR_ICMS_COM_DESCONTO (less the price table's discount) on every
// row, VALOR_ICMS the entry invoice's rate on the settlement's gross value.
// Parameters PPDRURAL, NOTA_ENTRADA, ORDEM_COMPRA (float), UF, TIPO_ABATE (text).
// `filtros` are further conditions ("AND ...") for callers that narrow it.
QStringList SqlEspecies(const QStringList &filtros = {});

// The same per species of the bulletin's group (or all species when the grouping flag
// is 0), with VALOR_BASE: the order's tax-table price of the species times the head
// of the producers' invoices of that species, repeated on every row of the species.
// Parameters as SqlEspecies plus ESPECIE and P_GERAR_AGRUPADO_GRUPO_ESPECIE (float).
QStringList SqlEspeciesUF();

// The base of an open SqlEspeciesUF: one VALOR_BASE per species, summed.
double SomaBasesEspecies(platform::Query &especiesUF);

} // namespace bulletin
