/*
 * Builds the lookup of the preceding bulletin for a whole list in one round trip. The identifiers
 * travel as a single text parameter that the statement casts to an array, and the position of each
 * in that array becomes ORDEM.
 */
#include "bulletin/model/BoletimAnterior.h"

#include "bulletin/model/ListaSql.h"
#include "platform/db/Query.h"

namespace bulletin {

QStringList SqlBoletimAnterior()
{
    // The LEFT JOIN keeps a row for a bulletin whose lookup returns null, so the result still
    // matches the list position by position.
    return {
        QStringLiteral("SELECT /*PRG# 3287*/ S.ORDEM"),
        QStringLiteral("     , BA.ID_BOLETIM_ABATE ID_ANTERIOR"),
        QStringLiteral("     , BA.NUMERO"),
        QStringLiteral("     , BA.ANO"),
        QStringLiteral("     , TO_CHAR(BA.NUMERO, 'FM000')||'/'||BA.ANO NUMERO_ANO"),
        QStringLiteral("     , BA.SALDO_PROXIMO_BOLETIM"),
        QStringLiteral("  FROM UNNEST(CAST(:IDS AS DOUBLE PRECISION[])) WITH ORDINALITY S(ID_BOLETIM_ABATE, ORDEM)"),
        // Kept apart (OFFSET 0) so the lookup runs once a bulletin, not once per row a
        // plan scans.
        QStringLiteral(" CROSS JOIN LATERAL (SELECT PKG_BOLETIM_ABATE.BOLETIM_ANTERIOR(S.ID_BOLETIM_ABATE) ID OFFSET 0) A"),
        QStringLiteral("  LEFT JOIN KOLTA_PEC.BOLETIM_ABATE BA ON BA.ID_BOLETIM_ABATE = A.ID"),
        QStringLiteral(" ORDER BY S.ORDEM"),
    };
}

void ParametrosBoletimAnterior(platform::Query &query, const std::vector<double> &idsBoletim)
{
    QStringList ids;
    // Seventeen significant digits carry a double through text unchanged; the default six would
    // turn 1234567 into 1.23457e+06.
    for (double id : idsBoletim)
        ids << QString::number(id, 'g', 17);
    query.paramByName(QStringLiteral("IDS")).setAsString(ListaSql(ids));
}

} // namespace bulletin
