// Extra exports of the library's test build only: what the module took at
// DBSync, which of its module-wide objects exist, and what its browsers showed.
#include "bulletin/forms/U_BoletimAbate.h"
#include "module/ModuloBoletimAbate.h"
#include "module/NavegadorBoletim.h"
#include "session/U_Datamodule_Library.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/DialogPoint.h"
#include "platform/ui/LangDispatcher.h"

#include <QApplication>
#include <QByteArray>
#include <QDateTime>
#include <QDialog>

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

// Answers the module's message boxes and modal windows instead of a person: every
// message is answered OK and counted, every modal window is closed and its title kept.
namespace {
int mensagens = 0;
QByteArray ultimaMensagem;
QByteArray modais;
}

SONDA_API void BoletimAbateSonda_Responde()
{
    mensagens = 0;
    ultimaMensagem.clear();
    modais.clear();
    platform::DialogPoint::setMessageResponder([](const platform::MessageRequest &r) {
        ++mensagens;
        ultimaMensagem = r.text.toUtf8();
        return int(platform::mrOk);
    });
    platform::DialogPoint::setModalResponder([](QDialog &janela) {
        modais += janela.windowTitle().toUtf8() + '\n';
        janela.reject();
    });
}

SONDA_API int BoletimAbateSonda_Mensagens()
{
    return mensagens;
}

SONDA_API const char *BoletimAbateSonda_UltimaMensagem()
{
    return ultimaMensagem.constData();
}

// Titles of the modal windows shown since Responde, one a line.
SONDA_API const char *BoletimAbateSonda_Modais()
{
    return modais.constData();
}

// Bulletin browsers alive, and how many of them are shown.
SONDA_API int BoletimAbateSonda_Navegadores(int *visiveis)
{
    int vivos = 0;
    *visiveis = 0;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!qobject_cast<TF_BoletimAbate *>(w))
            continue;
        ++vivos;
        *visiveis += w->isVisible();
    }
    return vivos;
}

// The clock rule of the modal browser, on two instants given in ms since the epoch.
SONDA_API int BoletimAbateSonda_RelogiosProximos(long long servidor, long long local)
{
    return ModuloBoletimAbate::RelogiosProximos(QDateTime::fromMSecsSinceEpoch(servidor),
                                                QDateTime::fromMSecsSinceEpoch(local));
}
