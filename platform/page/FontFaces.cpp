#include "platform/page/FontFaces.h"

#include <QFontDatabase>
#include <QHash>

namespace platform {

QString resolvedFamily(const QString &family)
{
    static const QHash<QString, QString> free = {
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("helvetica"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("courier"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
    };
    const QString mapped = free.value(family.toLower());
    if (!mapped.isEmpty() && QFontDatabase::hasFamily(mapped))
        return mapped;
    return family;
}

} // namespace platform
