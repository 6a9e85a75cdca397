// Extra exports of the library's test build only: what the module took at
// DBSync and which of its module-wide objects exist.
#include "module/ModuloBoletimAbate.h"
#include "session/U_Datamodule_Library.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/LangDispatcher.h"

#include <QByteArray>

#define SONDA_API extern "C" __attribute__((visibility("default")))

// Database1's parameter lines joined by line breaks; valid until the next call.
SONDA_API const char *BoletimAbateSonda_Parametros()
{
    static QByteArray texto;
    texto = DataModule_Library ? DataModule_Library->Database1->params().join(QLatin1Char('\n')).toUtf8()
                               : QByteArray();
    return texto.constData();
}

SONDA_API int BoletimAbateSonda_Idioma()
{
    return DataModule_Library ? DataModule_Library->siLangDispatcher_Main->activeLanguage() : 0;
}

SONDA_API int BoletimAbateSonda_Objetos()
{
    return ModuloBoletimAbate::ObjetosModulo();
}

// Whether Database1 shares the given session.
SONDA_API int BoletimAbateSonda_CompartilhaSessao(void *conexao)
{
    return DataModule_Library && DataModule_Library->Database1->handle() == conexao;
}

// Runs a statement through Database1; 1 when the server took it.
SONDA_API int BoletimAbateSonda_Executa(const char *sql)
{
    if (!DataModule_Library)
        return 0;
    try {
        platform::Query q;
        q.setDatabase(DataModule_Library->Database1);
        q.sql().setText(QString::fromUtf8(sql));
        q.execSql();
        return 1;
    } catch (const std::exception &) {
        return 0;
    }
}
