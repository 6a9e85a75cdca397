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
    // Asking the font database costs more than laying out a page; a face found stays
    // installed for the life of the program.
    thread_local QHash<QString, QString> found;
    if (const auto it = found.constFind(family); it != found.cend())
        return it.value();
    const QString mapped = free.value(family.toLower());
    if (!mapped.isEmpty() && QFontDatabase::hasFamily(mapped)) {
        found.insert(family, mapped);
        return mapped;
    }
    return family;
}

} // namespace platform
