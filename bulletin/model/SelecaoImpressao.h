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

    // The slaughter type every statement other than the browse list takes: the
    // bulletin's own (null as "P"), whatever the choice; without a bulletin the
    // choice, "Todos" read as "P".
    QString tipoAbate() const
    {
        if (temBoletim()) {
            const QString proprio = boletim.asString(QStringLiteral("TIPO_ABATE"));
            return proprio.isEmpty() ? QStringLiteral("P") : proprio;
        }
        return tipoAbateEscolha == QLatin1String("T") ? QStringLiteral("T") : QStringLiteral("P");
    }
    bool temBoletim() const { return !boletim.isEmpty(); }
    double idBoletim() const { return boletim.asFloat(QStringLiteral("ID_BOLETIM_ABATE")); }
    double codigoEmpresa() const { return boletim.asFloat(QStringLiteral("CODIGO_EMPRESA")); }
};

} // namespace bulletin
