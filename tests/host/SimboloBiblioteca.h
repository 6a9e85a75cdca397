#pragma once

#include <QtGlobal>

#include <dlfcn.h>

// An export of a loaded library, typed; a missing one ends the test program.
template<typename F>
F simbolo(void *biblioteca, const char *nome)
{
    void *s = dlsym(biblioteca, nome);
    if (!s)
        qFatal("missing export %s", nome);
    return reinterpret_cast<F>(s);
}
