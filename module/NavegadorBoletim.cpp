#include "module/NavegadorBoletim.h"

#include "bulletin/forms/U_BoletimAbate.h"
#include "module/ModuloBoletimAbate.h"
#include "platform/core/Errors.h"
#include "platform/ui/DialogPoint.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LangComponent.h"
#include "session/U_Datamodule_Library.h"
#include "session/Utilitarios.h"

#include <QApplication>
#include <QDateTime>
#include <QPointer>

#include <memory>
#include <vector>

namespace ModuloBoletimAbate {

namespace {

// Closing a non-modal browser only hides it; the module frees it when it goes.
std::vector<QPointer<TF_BoletimAbate>> naoModais;

constexpr qint64 tresHoras = 3 * 60 * 60 * 1000;

} // namespace

bool RelogiosProximos(const QDateTime &servidor, const QDateTime &local)
{
    // A difference of exactly three hours passes.
    const qint64 diferenca = local.msecsTo(servidor);
    return diferenca <= tresHoras && diferenca >= -tresHoras;
}

void Ex_F_BoletimAbate(bool modal) noexcept
{
    platform::runGuarded(Aplicacao(), [modal] {
        if (!Aplicacao() || !DataModule_Library)
            throw platform::Error(QStringLiteral("the module did not start"));
        // Owned here until the end of the call (modal) or handed to the module's
        // list (non-modal): a failing clock read frees it on the way out.
        auto navegador = std::make_unique<TF_BoletimAbate>();
        F_BoletimAbate = navegador.get();
        // Instants, not wall clocks: a server in another time zone is not a wrong clock.
        const QDateTime servidor = InstanteServidor();
        const QDateTime local = QDateTime::currentDateTimeUtc();
        if (!modal) {
            navegador->show();
            naoModais.emplace_back(navegador.release());
            return;
        }
        if (!RelogiosProximos(servidor, local)) {
            platform::DialogPoint::warning(nullptr,
                                           navegador->siLang_F_BoletimAbate->text(QStringLiteral(
                                               "Data/hora do servidor é muito diferente do computador local.")));
            return;
        }
        navegador->showModal();
    });
}

void LiberaNavegadores() noexcept
{
    std::vector<QPointer<TF_BoletimAbate>> navegadores;
    navegadores.swap(naoModais);
    for (const QPointer<TF_BoletimAbate> &n : navegadores)
        delete n.data();
}

} // namespace ModuloBoletimAbate
