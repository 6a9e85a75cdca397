#pragma once

#include "bulletin/model/SelecaoImpressao.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace platform {
class Query;
}

// Opens on the query the browser's bulletin list (every column of MainTable) for a
// company, a period and the slaughter-type choice ("P", "T" or "0"), in date and
// number order.
void AbreBoletinsDoPeriodo(platform::Query &lista, double empresa, QDate inicio, QDate fim,
                           const QString &tipoAbateEscolha);

// The grouping a print of the bulletin uses: the one it recorded at generation (1 or
// 0), else the one chosen, as the browser's grouping box does.
int AgrupamentoDoBoletim(const platform::Record &boletim, int escolhido);

// What the browser's selecao() holds for the list's current bulletin.
struct EscolhasImpressao {
    QString tipoAbateEscolha = QStringLiteral("P");
    int agrupado = 1;
    bool layoutFormulario = true;
    double empresaSessao = 0;
};
bulletin::SelecaoImpressao SelecaoDoBoletim(const platform::Query &lista, const platform::Record &empresa,
                                            const EscolhasImpressao &escolhas);

// The selections of every bulletin of the company in the period (of one species group
// when grupo is given), in date and number order; platform::Error when there is none.
std::vector<bulletin::SelecaoImpressao> SelecoesDoPeriodo(const platform::Record &empresa, QDate inicio, QDate fim,
                                                          const EscolhasImpressao &escolhas,
                                                          std::optional<qint64> grupo = std::nullopt);

// The progress line of the i-th (from 0) of total bulletins being printed.
void EscreveProgressoBoletim(size_t i, size_t total, const bulletin::SelecaoImpressao &selecao);
