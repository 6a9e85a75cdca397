#include "bulletin/model/GeracaoBoletim.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace bulletin {

void GeraBoletinsDia(QDate data, double empresa, int agrupado, const QString &tipoAbate)
{
    // The procedure commits inside its own call: the one place that runs it, refused
    // inside a transaction that is still open.
    platform::Query bloco;
    bloco.setDatabaseName(QStringLiteral("Data_Base"));
    bloco.sql().setLines({QStringLiteral(
        "CALL /*PRG# 3287*/ PKG_BOLETIM_ABATE.GERAR_BOLETIM_ABATE(:DATA, :EMPRESA, :GERAR_AGRUPADO_GRUPO_ESPECIE, :TIPO_ABATE)")});
    bloco.paramByName(QStringLiteral("DATA")).setAsDate(data);
    bloco.paramByName(QStringLiteral("EMPRESA")).setAsFloat(empresa);
    bloco.paramByName(QStringLiteral("GERAR_AGRUPADO_GRUPO_ESPECIE")).setAsFloat(agrupado);
    bloco.paramByName(QStringLiteral("TIPO_ABATE")).setAsString(tipoAbate);
    platform::execCommitting(bloco);
}

} // namespace bulletin
