/*
 * Asks the server in one statement whether the user may not insert, update or delete, and turns
 * the answers into flags.
 */
#include "framework/Restricoes.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"

Restricoes LeRestricoes()
{
    platform::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.sql().setText(QStringLiteral(
        "SELECT COALESCE(pkg_kolta.get_no_insert(),0) NO_INSERT,"
        " COALESCE(pkg_kolta.get_no_update(),0) NO_UPDATE,"
        " COALESCE(pkg_kolta.get_no_delete(),0) NO_DELETE"));
    q.open();
    Restricoes r;
    // Just the value 1 restricts; COALESCE has turned a null into 0, which gives false.
    r.NO_Insert = q.fieldByName(QStringLiteral("NO_INSERT")).asInteger() == 1;
    r.NO_Update = q.fieldByName(QStringLiteral("NO_UPDATE")).asInteger() == 1;
    r.NO_Delete = q.fieldByName(QStringLiteral("NO_DELETE")).asInteger() == 1;
    return r;
}
