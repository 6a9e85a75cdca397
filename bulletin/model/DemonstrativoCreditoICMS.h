#pragma once

#include <QStringList>

namespace platform {
class Query;
}

namespace bulletin {

struct SelecaoImpressao;

// Q_DemonstrativoCreditoICMS: the day's entry invoices from states other than UF,
// ordinary ones (with the settlement's origin-ICMS document) and complements (with
// their own state, base, rate and credited tax), by invoice number; one number twice
// goes by the invoice's sequence, then the complement flag, so a reprint is the same
// paper. Parameters UF, TIPO_ABATE (text), DATA (date), CODIGO_EMPRESA, ESPECIE,
// P_GERAR_AGRUPADO_GRUPO_ESPECIE (float).
QStringList SqlDemonstrativoCreditoICMS();

// Sets the main selection's parameters from the selection: the company's own state
// for every bulletin.
void ParametrosDemonstrativo(platform::Query &q, const SelecaoImpressao &selecao);

// Q_ValorNFPs: gross value (TOTAL) of the settlements of the entry invoice NOTA.
QStringList SqlValorNFPs();

// The bulletins of one company (EMPRESA) whose day lies between DATA_INICIAL and
// DATA_FINAL (contador).
QStringList SqlContaBoletins();

// How many bulletins the selection's company has on the bulletin's own day.
int ContaBoletinsDia(const SelecaoImpressao &selecao);

// A bulletin of the buffalo group, whose figures come per species.
bool BoletimBubalinos(const SelecaoImpressao &selecao);

// The document text in pieces of at most 13 characters, one per row: a word that
// the 13th character falls in goes whole to the next piece; a run without spaces is
// cut at 13. Pieces are trimmed except the last, which is kept as it is.
QStringList QuebraDocumento(const QString &texto);

} // namespace bulletin
