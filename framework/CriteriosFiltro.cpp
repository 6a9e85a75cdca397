/*
 * Sets up a query as an empty table whose rows are typed in and kept in its update cache, with
 * placeholder statements in the update object.
 */
#include "framework/CriteriosFiltro.h"

#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"

void PreparaCriterios(platform::Query &criterios, platform::UpdateSql &atualizacao)
{
    criterios.setDatabaseName(QStringLiteral("Data_Base"));
    // The casts fix the type and width of each column, for instance 15 characters for the
    // operator, and the false condition makes the query open without rows.
    criterios.sql().setLines({
        QStringLiteral("select  rpad(' ',2)::varchar(2) conector, "),
        QStringLiteral("        rpad(' ',30)::varchar(30) campo,"),
        QStringLiteral("        rpad(' ',15)::varchar(15) operador,"),
        QStringLiteral("        rpad(' ',40)::varchar(40) valor1,"),
        QStringLiteral("        rpad(' ',40)::varchar(40) valor2"),
        QStringLiteral("where 1 = 0"),
    });
    // The rows live only in the cache: these statements are never applied.
    atualizacao.modifySql().setLines({QStringLiteral("/* inserido para permitir alterar */")});
    atualizacao.insertSql().setLines({QStringLiteral("/* inserido para permitir inserir */")});
    atualizacao.deleteSql().setLines({QStringLiteral("/* inserido para permitir excluir */")});
    criterios.setCachedUpdates(true);
    // Only the address is passed, so the caller's object must stay alive while the query can use
    // it.
    criterios.setUpdateObject(&atualizacao);
}
