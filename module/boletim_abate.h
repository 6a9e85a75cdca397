/*
 * Public interface of libboletim_abate.so, the slaughter bulletin module.
 *
 * A host loads the library (dlopen), calls DBSync once with its open libpq
 * session (again after it re-establishes that session), Ex_F_BoletimAbate each
 * time the user opens the bulletins, and LibExit once before it unloads the
 * library (dlclose). All calls come from the thread that
 * runs the host's user interface. Before DBSync the host leaves the module's
 * connection parameters in kolta.kolta_session as rows named "*BDE*<NAME>"
 * (SERVER NAME, USER NAME, LANGUAGE, DEFAULT COMPANY), ordered by n_value;
 * DBSync consumes and deletes them.
 */
#ifndef BOLETIM_ABATE_H
#define BOLETIM_ABATE_H

#if defined(BOLETIM_ABATE_BUILDING)
#define BOLETIM_ABATE_API __attribute__((visibility("default")))
#else
#define BOLETIM_ABATE_API
#endif

#ifndef __cplusplus
#include <stdbool.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Adopts the host's session. host_application is not read; database_handle is
 * the host's PGconn *, which stays the host's: the module never closes it. */
BOLETIM_ABATE_API void DBSync(void *host_application, void *database_handle);

/* Opens a new bulletin browser. host_application is not read. modal true: the
 * browser is shown only when the server's clock and the local clock are at most
 * three hours apart (otherwise a warning), and the call returns after the user
 * closes it. modal false: shown at once, the call returns; several may be open,
 * and a closed one stays hidden until LibExit. */
BOLETIM_ABATE_API void Ex_F_BoletimAbate(void *host_application, bool modal);

/* Releases the module-wide objects. No export may be called after it; the host
 * unloads the library next. */
BOLETIM_ABATE_API void LibExit(void);

/* Types for a host that resolves the exports with dlsym. */
typedef void (*BoletimAbate_DBSync)(void *host_application, void *database_handle);
typedef void (*BoletimAbate_Ex_F_BoletimAbate)(void *host_application, bool modal);
typedef void (*BoletimAbate_LibExit)(void);

#ifdef __cplusplus
}
#endif

#endif /* BOLETIM_ABATE_H */
