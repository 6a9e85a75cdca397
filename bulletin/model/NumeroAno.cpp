#include "bulletin/model/NumeroAno.h"

namespace bulletin {

QString NumeroAnoSql(const QString &numero, const QString &ano)
{
    // "FM999999000": three digits at least, up to the column's six, never "###".
    return QStringLiteral("TO_CHAR(%1, 'FM999999000')||'/'||%2").arg(numero, ano);
}

QString NumeroAno(double numero, int ano)
{
    return QStringLiteral("%1/%2").arg(qint64(numero), 3, 10, QLatin1Char('0')).arg(ano, 4, 10, QLatin1Char('0'));
}

} // namespace bulletin
