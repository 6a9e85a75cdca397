#pragma once

#include <QString>
#include <QStringList>

namespace platform {
class Query;
}

namespace bulletin {

struct SelecaoImpressao;

// Q_DemonstrativoCreditoICMS: the lines of a bulletin's ICMS credit demonstrative as
// the server works them out for its stored lines too, so both printouts show the
// same figures: the day's other-state entry invoices of the bulletin (ordinary ones,
// COMPLEMENTO 0, with the ICMS document, base, ICMS paid, operation value, ICMS due
// and credit) and the complements it credits (COMPLEMENTO 1), in printed order.
// Parameters ID_BOLETIM_ABATE and P_GERAR_AGRUPADO_GRUPO_ESPECIE (float), the
// grouping for a bulletin that did not record its own.
QStringList SqlDemonstrativoCreditoICMS();
void ParametrosDemonstrativo(platform::Query &q, const SelecaoImpressao &selecao);

// The numbers of the day's other-state complement invoices of the bulletin's company
// that no bulletin of the day credits, and the notice the demonstrative prints for
// them (empty when there are none).
QStringList ComplementosSemBoletim(const SelecaoImpressao &selecao);
QString AvisoComplementosSemBoletim(const QStringList &notas);

// The document text in pieces of at most 13 characters, one per row: a word that
// the 13th character falls in goes whole to the next piece; a run without spaces is
// cut at 13. Pieces are trimmed except the last, which is kept as it is.
QStringList QuebraDocumento(const QString &texto);

} // namespace bulletin
