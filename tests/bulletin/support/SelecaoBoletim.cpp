/*
 * Builds a printout's selection straight from the database, without opening the browser. The
 * bulletin is read first, because its company code picks the row from the company list; either one
 * missing throws, so a caller does not go on with half a selection.
 */
#include "tests/bulletin/support/SelecaoBoletim.h"

#include "bulletin/model/ListaBoletins.h"
#include "platform/db/Query.h"

#include <stdexcept>

bulletin::SelecaoImpressao SelecaoBoletim(double idBoletim)
{
    platform::Query boletim;
    boletim.setDatabaseName(QStringLiteral("Data_Base"));
    // The aliases add the group's description and the number with its year, such as 001/2026.
    boletim.sql().setText(QStringLiteral("SELECT b.*, g.descricao descricao_grupo_especie,"
                                         "       lpad(b.numero::text, 3, '0') || '/' || b.ano numero_ano"
                                         "  FROM kolta_pec.boletim_abate b JOIN kolta_pec.grupo_especie g"
                                         "    ON g.id_grupo_especie = b.id_grupo_especie"
                                         " WHERE b.id_boletim_abate = :ID"));
    boletim.paramByName(QStringLiteral("ID")).setAsFloat(idBoletim);
    boletim.open();
    if (boletim.recordCount() == 0)
        throw std::runtime_error("no bulletin " + std::to_string(qint64(idBoletim)));
    bulletin::SelecaoImpressao s;
    s.boletim = platform::Record::fromCurrent(boletim);

    platform::Query empresas;
    empresas.setDatabaseName(QStringLiteral("Data_Base"));
    empresas.sql().setLines(bulletin::SqlEmpresa());
    empresas.open();
    // locate also makes the company's row current, and that is the row fromCurrent reads next.
    if (!empresas.locate(QStringLiteral("CODIGO_EMPRESA"), s.codigoEmpresa()))
        throw std::runtime_error("the bulletin's company is not in the company list");
    s.empresa = platform::Record::fromCurrent(empresas);
    return s;
}
