#pragma once

#include "platform/db/Record.h"

#include <QString>

namespace bulletin {

// What every bulletin action reads from the browser, as plain values: the browser
// builds it from its controls, the command-line tool from its options, and the
// printouts, the detail's computations and the editors take it as an argument.
struct SelecaoImpressao {
    platform::Record boletim;        // the bulletin row, every column of MainTable
    platform::Record empresa;        // the Q_Empresa row of the bulletin's own company
    QString tipoAbateEscolha = "P";  // the browser's choice: "P", "T" or "0" (both)
    int agrupado = 1;                // grouping flag: 1 per species group, 0 all species
    bool layoutFormulario = true;    // "Imprime Layout Formulário"
    double empresaSessao = 0;        // the session's current company

    // Every statement other than the browse list takes "P" for "Próprio" and "T"
    // for any other choice, "Todos" included.
    QString tipoAbate() const { return tipoAbateEscolha == QLatin1String("P") ? QStringLiteral("P") : QStringLiteral("T"); }
    bool temBoletim() const { return !boletim.isEmpty(); }
    double idBoletim() const { return boletim.asFloat(QStringLiteral("ID_BOLETIM_ABATE")); }
    double codigoEmpresa() const { return boletim.asFloat(QStringLiteral("CODIGO_EMPRESA")); }
};

} // namespace bulletin
