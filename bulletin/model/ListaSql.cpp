/*
 * Turns a list of strings into the text of one array literal.
 */
#include "bulletin/model/ListaSql.h"

namespace bulletin {

QString ListaSql(const QStringList &valores)
{
    QString lista = QStringLiteral("{");
    for (qsizetype i = 0; i < valores.size(); ++i) {
        if (i > 0)
            lista += u',';
        QString valor = valores.at(i);
        // Backslashes are doubled first; otherwise those added before quotes would be doubled too.
        valor.replace(u'\\', QLatin1String("\\\\")).replace(u'"', QLatin1String("\\\""));
        lista += u'"' + valor + u'"';
    }
    return lista + u'}';
}

} // namespace bulletin
