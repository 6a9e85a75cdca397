#pragma once

#include <QString>

// The tool's own texts in the module's three languages, following the module's
// language dispatcher (--language).
QString TextoFerramenta(const char *chave);

// TextoFerramenta with %1, %2, ... filled in.
template<typename... Args>
QString TextoFerramenta(const char *chave, const Args &...args)
{
    return TextoFerramenta(chave).arg(args...);
}
