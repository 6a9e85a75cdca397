#include "module/ModuloBoletimAbate.h"

#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/RegistroDialogos.h"
#include "framework/U_Preview.h"
#include "framework/U_Relatorio_Default5.h"
#include "session/U_Datamodule_Library.h"
#include "module/NavegadorBoletim.h"
#include "module/U_Erro.h"
#include "session/ConfiguracaoLogin.h"
#include "session/Utilitarios.h"
#include "platform/core/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/TextSettings.h"
#include "platform/ui/DialogPoint.h"
#include "platform/ui/LangDispatcher.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QRegularExpression>

#include <cstdio>

TF_PesquisaGlobal *F_PesquisaGlobal = nullptr;
TF_PesquisaGlobal2 *F_PesquisaGlobal2 = nullptr;
TF_PesquisaGlobal5 *F_PesquisaGlobal5 = nullptr;

namespace ModuloBoletimAbate {

namespace {

// The module's own application object, made only when the host has none; Qt
// keeps references to argc and argv for the object's whole life.
int argcPropria = 1;
char nomePropria[] = "boletim_abate";
char *argvPropria[] = {nomePropria, nullptr};
QApplication *aplicacaoPropria = nullptr;

QApplication *aplicacao = nullptr;

// Copy the reference, clear it, then free the object.
template<typename T>
void Libera(T *&referencia)
{
    T *objeto = referencia;
    referencia = nullptr;
    delete objeto;
}

void LiberaObjetosModulo()
{
    Libera(F_PesquisaGlobal);
    Libera(F_PesquisaGlobal2);
    Libera(F_PesquisaGlobal5);
    Libera(F_Erro);
    Libera(DataModule_Library);
    // A deferred delete left queued would run after the library is gone.
    if (QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A host that destroys its application object without calling LibExit: the
// module's objects go while the application can still tear widgets down, before
// the object's children (the data module among them) are deleted.
void FimDaAplicacao()
{
    platform::setExceptionHandler({});
    LiberaNavegadores();
    LiberaObjetosModulo();
}

void CriaAplicacao()
{
    QCoreApplication *existente = QCoreApplication::instance();
    if (!existente) {
        aplicacaoPropria = new QApplication(argcPropria, argvPropria);
        aplicacao = aplicacaoPropria;
        return;
    }
    aplicacao = qobject_cast<QApplication *>(existente);
    if (!aplicacao)
        throw platform::Error(QStringLiteral("the host's application object cannot show windows"));
}

QStringList Linhas(const QString &texto)
{
    static const QRegularExpression quebra(QStringLiteral("\r?\n"));
    QStringList linhas = texto.split(quebra);
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

int Idioma(const platform::Database &db)
{
    bool ok = false;
    const int idioma = db.param(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    return ok ? idioma : 1;
}

} // namespace

void Carrega() noexcept
{
    try {
        CriaAplicacao();
        // The browse forms open their filter and listing through these factories.
        RegistraDialogosEntryGrid();
        // Listings print the session company's logo in their page header.
        TF_Relatorio_Default5::setFonteLogotipo(LogotipoEmpresa);
        // Character-cell jobs closed with preview on open in the report preview.
        installCellPrintPreview();
        F_PesquisaGlobal = new TF_PesquisaGlobal();
        F_PesquisaGlobal2 = new TF_PesquisaGlobal2();
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5();
        F_Erro = new TF_Erro();
        DataModule_Library = new TDataModule_Library(aplicacao);
        platform::TextSettings::setShortDateFormat(QStringLiteral("dd/mm/yyyy"));
        qRemovePostRoutine(FimDaAplicacao);
        qAddPostRoutine(FimDaAplicacao);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "boletim_abate: the module could not start: %s\n", e.what());
    }
}

void DBSync(PGconn *conexaoHost) noexcept
{
    platform::runGuarded(aplicacao, [conexaoHost] {
        if (!aplicacao || !F_Erro || !DataModule_Library)
            throw platform::Error(QStringLiteral("the module did not start"));
        // Qt needs no window handle for the application object: it exists since load.
        platform::setExceptionHandler([](QObject *sender, const std::exception &e) {
            if (F_Erro)
                F_Erro->Translate(sender, e);
            else
                platform::DialogPoint::error(nullptr, QString::fromUtf8(e.what()));
        });
        platform::Database &db = *DataModule_Library->Database1;
        db.closeDatasets();
        db.close();
        db.adoptHandle(conexaoHost);
        const QString parametros = LeParametrosSessao();
        db.dropHandle();
        db.setParams(Linhas(parametros));
        db.setLockTimeout(TempoEsperaBloqueio(db));
        db.adoptHandle(conexaoHost);
        DataModule_Library->siLangDispatcher_Main->setActiveLanguage(Idioma(db));
    });
}

void LibExit() noexcept
{
    platform::setExceptionHandler({});
    // Hidden non-modal browsers hold queries on the data module's connection.
    LiberaNavegadores();
    LiberaObjetosModulo();
}

void Descarrega() noexcept
{
    if (QCoreApplication::instance()) {
        // The routine lives in this library, which is going.
        qRemovePostRoutine(FimDaAplicacao);
        LiberaNavegadores();
        LiberaObjetosModulo();
    } else {
        // The host's application object is already gone (the process is ending
        // without LibExit): whatever it owned went with it, and widgets can no
        // longer be freed safely.
        F_PesquisaGlobal = nullptr;
        F_PesquisaGlobal2 = nullptr;
        F_PesquisaGlobal5 = nullptr;
        F_Erro = nullptr;
        DataModule_Library = nullptr;
    }
    aplicacao = nullptr;
    delete aplicacaoPropria;
    aplicacaoPropria = nullptr;
}

QApplication *Aplicacao()
{
    return aplicacao;
}

int ObjetosModulo()
{
    return (F_PesquisaGlobal != nullptr) + (F_PesquisaGlobal2 != nullptr) + (F_PesquisaGlobal5 != nullptr)
        + (F_Erro != nullptr) + (DataModule_Library != nullptr);
}

} // namespace ModuloBoletimAbate
