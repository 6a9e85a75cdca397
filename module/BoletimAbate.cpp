// The library's main unit: its start-up at load, the exported routines and its
// finalisation at unload.
#include "module/boletim_abate.h"

#include "module/ModuloBoletimAbate.h"
#include "module/NavegadorBoletim.h"

namespace {

__attribute__((constructor)) void CarregaBiblioteca()
{
    ModuloBoletimAbate::Carrega();
}

__attribute__((destructor)) void DescarregaBiblioteca()
{
    ModuloBoletimAbate::Descarrega();
}

} // namespace

extern "C" {

BOLETIM_ABATE_API void DBSync(void *host_application, void *database_handle)
{
    (void)host_application;
    ModuloBoletimAbate::DBSync(static_cast<PGconn *>(database_handle));
}

BOLETIM_ABATE_API void Ex_F_BoletimAbate(void *host_application, bool modal)
{
    (void)host_application;
    ModuloBoletimAbate::Ex_F_BoletimAbate(modal);
}

BOLETIM_ABATE_API void LibExit(void)
{
    ModuloBoletimAbate::LibExit();
}

} // extern "C"
