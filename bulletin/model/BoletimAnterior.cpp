#include "bulletin/model/BoletimAnterior.h"

#include "platform/db/Query.h"

namespace bulletin {

QStringList SqlBoletimAnterior()
{
    return {
        QStringLiteral("SELECT /*PRG# 3287*/ BA.NUMERO"),
        QStringLiteral("     , BA.ANO"),
        QStringLiteral("     , TO_CHAR(BA.NUMERO, 'FM000')||'/'||BA.ANO NUMERO_ANO"),
        QStringLiteral("     , BA.SALDO_PROXIMO_BOLETIM"),
        QStringLiteral("  FROM KOLTA_PEC.BOLETIM_ABATE BA"),
        QStringLiteral(" WHERE BA.ID_BOLETIM_ABATE = PKG_BOLETIM_ABATE.BOLETIM_ANTERIOR(:ID_BOLETIM_ABATE)"),
    };
}

void ParametrosBoletimAnterior(platform::Query &query, double idBoletim)
{
    query.paramByName(QStringLiteral("ID_BOLETIM_ABATE")).setAsFloat(idBoletim);
}

} // namespace bulletin
