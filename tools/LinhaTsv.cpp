/*
 * Joins fields into one tab-separated row, escaping each field before the separators go in, so
 * that only real separators remain as tabs.
 */
#include "tools/LinhaTsv.h"

#include "platform/core/PrintableText.h"

namespace {

QString CampoTsv(const QString &campo)
{
    QString saida;
    saida.reserve(campo.size());
    for (QChar c : campo) {
        switch (c.unicode()) {
        // The backslash is doubled so that a literal backslash followed by "t" stays distinct from
        // an escaped tab.
        case u'\\': saida += QLatin1String("\\\\"); break;
        case u'\t': saida += QLatin1String("\\t"); break;
        case u'\n': saida += QLatin1String("\\n"); break;
        case u'\r': saida += QLatin1String("\\r"); break;
        default: saida += platform::isControlCharacter(c) ? QChar(u' ') : c;
        }
    }
    return saida;
}

} // namespace

QString LinhaTsv(const QStringList &campos)
{
    QStringList linha;
    linha.reserve(campos.size());
    for (const QString &campo : campos)
        linha << CampoTsv(campo);
    return linha.join(u'\t');
}
