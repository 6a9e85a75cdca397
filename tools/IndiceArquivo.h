#pragma once

#include "bulletin/model/SelecaoImpressao.h"
#include "platform/page/DocumentInfo.h"

#include <QDate>
#include <QString>

// The outline and page labels of a file that holds several bulletins' printouts: an
// entry per bulletin ("003/2026 — 01/12/2026 — BOVINOS") with one below it per
// printout, and each printout's pages labelled with the bulletin's number and the
// printout's letter ("003/2026-B1", "003/2026-D1").
class IndiceArquivo {
public:
    // A printout (titulo, e.g. "Boletim de Abate") of the bulletin that starts at page
    // primeiraPagina (from 0) of the file; printouts are added in the file's order.
    void adiciona(const bulletin::SelecaoImpressao &selecao, const QString &titulo, int primeiraPagina);

    // The file's description: the company as author, the printouts and the period as
    // subject, with the outline and the labels.
    platform::DocumentInfo descricao(const platform::Record &empresa, const QString &titulo, QDate inicio,
                                     QDate fim) const;

private:
    platform::DocumentInfo m_info;
    double m_ultimoBoletim = -1;
};
