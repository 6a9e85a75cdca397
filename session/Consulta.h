#pragma once

#include "platform/db/Query.h"

#include <QString>
#include <QStringList>

// A statement on the module's connection (alias Data_Base), released with its scope.
struct Consulta : platform::Query {
    explicit Consulta(const QStringList &linhas)
    {
        setDatabaseName(QStringLiteral("Data_Base"));
        sql().setLines(linhas);
    }
    explicit Consulta(const QString &texto)
    {
        setDatabaseName(QStringLiteral("Data_Base"));
        sql().setText(texto);
    }
};
