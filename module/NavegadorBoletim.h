#pragma once

class QDateTime;

// The bulletin browsers the host opens through Ex_F_BoletimAbate, and their life.
namespace ModuloBoletimAbate {

// Creates a browser and, modally, shows it when the clocks agree and frees it after;
// non-modally shows it at once and keeps it, hidden after closing, until the module
// goes. Failures go to the module's exception handler, never to the caller.
void Ex_F_BoletimAbate(bool modal) noexcept;

// Whether the server's and the local clock are at most three hours apart.
bool RelogiosProximos(const QDateTime &servidor, const QDateTime &local);

// Frees the non-modal browsers still held.
void LiberaNavegadores() noexcept;

} // namespace ModuloBoletimAbate
