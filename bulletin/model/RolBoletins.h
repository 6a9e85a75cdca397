#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace platform {
class Query;
}

namespace bulletin {

// Which bulletins the register of a period lists.
struct FiltroRol {
    double empresa = 0;
    QDate dataInicial;
    QDate dataFinal;
    QString tipoAbate = QStringLiteral("P");   // "P", "T" or "0" for both
    std::optional<double> grupoEspecie;        // none: every species group
};

// The register: every bulletin of the period chain by chain, in chain order, with
// its herd movement (SALDO_ANTERIOR, ENTRADA_MESMA_UF, ENTRADA_OUTRAS_UF,
// SOMA_ENTRADAS, SUBTOTAL_ENTRADAS, QTDE_ABATIDA, the exits, SOMA_SAIDAS,
// SALDO_CALCULADO), the stored SALDO_PROXIMO_BOLETIM and the flags SALDO_DIFERE
// and CADEIA_QUEBRADA (1 or 0). The server's pkg_boletim_abate.rol_boletins
// computes it; parameters CODIGO_EMPRESA, DATA_INICIAL, DATA_FINAL, TIPO_ABATE,
// GRUPO_ESPECIE. SITUACAO says in words what the flags mark ("" when nothing).
QStringList SqlRolBoletins();
void ParametrosRolBoletins(platform::Query &query, const FiltroRol &filtro);

// Opens the register of the filter on `rol`, on Data_Base (closing it first).
void AbreRolBoletins(platform::Query &rol, const FiltroRol &filtro);

// A row of an open register is flagged when either flag is set: the given row, or
// the current one.
bool LinhaMarcada(const platform::Query &rol, int linha);
bool LinhaMarcada(const platform::Query &rol);

// The period's totals of an open register, in head; the window and the printout
// show these.
struct TotaisRol {
    int boletins = 0;
    int marcados = 0;             // rows with either flag
    double entradaMesmaUF = 0;
    double entradaOutrasUF = 0;
    double somaEntradas = 0;      // B
    double qtdeAbatida = 0;
    double saidaEmPe = 0;
    double quantidadeSaida1 = 0;
    double quantidadeSaida2 = 0;
    double somaSaidas = 0;        // D
};
TotaisRol TotalizaRol(platform::Query &rol);

// A balance the recompute changed.
struct AlteracaoSaldo {
    double idBoletim = 0;
    QString numeroAno;
    std::optional<double> saldoGravado;   // none: it was empty
    double saldoNovo = 0;
};

// Where a recompute mends the chains of an open register: per chain, its first
// flagged row, or the bulletin before the period when that row opens the period
// and its chain already breaks there. Empty when nothing is flagged.
std::vector<double> InicioRecalculo(platform::Query &rol);

// Recomputes each chain from each given bulletin to its end, all in one
// transaction on Data_Base (joining one already open); returns what changed, in
// order.
std::vector<AlteracaoSaldo> RecalculaSaldos(const std::vector<double> &inicios);

// Lists the register of the filter and mends whatever it flags.
std::vector<AlteracaoSaldo> RecalculaRol(const FiltroRol &filtro);

} // namespace bulletin
