#pragma once

#include <QStringList>

#include <functional>

namespace platform {
class Query;
class UpdateSql;
}

namespace bulletin {

// Kinds of an ICMS credit certificate (column TIPO).
enum class TipoCertificado { ContaGrafica = 0, Utilizado = 1 };

// Q_CertificadoII (credit used) or Q_CertificadoIV (credit for the graphic account):
// the bulletin's certificates of one kind, oldest first. Parameter BOLETIM_ABATE.
QStringList SqlCertificados(TipoCertificado tipo);

// Sets up a certificate query and its update statements: the statement, cached
// updates, the modify, insert and delete statements, the display format of
// VALOR_CREDITO after opening, and the defaults of a new row (identifier from the
// sequence, the bulletin `idBoletim()` returns at that moment, the kind).
void PreparaCertificados(platform::Query &query, platform::UpdateSql &update, TipoCertificado tipo,
                         std::function<double()> idBoletim);

void ParametrosCertificados(platform::Query &query, double idBoletim);

// The states a certificate may name, sorted; "SP" is the company's own.
QStringList UnidadesFederacao();

} // namespace bulletin
