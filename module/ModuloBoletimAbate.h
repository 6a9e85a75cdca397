#pragma once

#include <libpq-fe.h>

class QApplication;
class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;

// The module-wide search dialogs, created at load and freed by LibExit. F_Erro
// and DataModule_Library are declared with their units.
extern TF_PesquisaGlobal *F_PesquisaGlobal;
extern TF_PesquisaGlobal2 *F_PesquisaGlobal2;
extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;

// The module's lifetime: what happens at load, at each export and at unload.
// The exported C routines only forward here.
namespace ModuloBoletimAbate {

// Start-up at load: the application object (the host's, or the module's own
// when the host has none), the search dialogs, the error form, the data module,
// the date format. Never throws; a failure leaves the module unusable and says so.
void Carrega() noexcept;

// Adopts the host's session and its parameters; failures go to the module's
// exception handler, never to the caller.
void DBSync(PGconn *conexaoHost) noexcept;

// Releases the five module-wide objects in creation order.
void LibExit() noexcept;

// Finalisation at unload: whatever is still held, then the module's own
// application object if it made one.
void Descarrega() noexcept;

// The application object the module's windows run under.
QApplication *Aplicacao();

// How many of the five module-wide objects exist.
int ObjetosModulo();

} // namespace ModuloBoletimAbate
