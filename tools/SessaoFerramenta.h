#pragma once

#include "platform/db/Query.h"
#include "platform/db/Record.h"

#include <memory>

class TDataModule_Library;

// The tool's side of the module's session: the data module with its one connection
// (alias Data_Base) and its language dispatcher, the login it makes by itself with the
// after-connect steps, and the browser's company list Q_Empresa.
class SessaoFerramenta {
public:
    SessaoFerramenta();
    ~SessaoFerramenta();
    SessaoFerramenta(const SessaoFerramenta &) = delete;
    SessaoFerramenta &operator=(const SessaoFerramenta &) = delete;

    // 1 Portuguese, 2 Spanish, 3 English.
    void defineIdioma(int idioma);
    // Logs in (role, session settings, company of DEFAULT COMPANY) and opens Q_Empresa.
    void entra();

    // The companies the user may see, ordered by name.
    platform::Query &empresas() { return Q_Empresa; }
    // The Q_Empresa row of a company; bad usage when the user may not see it.
    platform::Record empresa(qint64 codigo);
    // The session's current company once logged in.
    double empresaSessao() const { return m_empresaSessao; }

private:
    std::unique_ptr<TDataModule_Library> m_dataModule;
    platform::Query Q_Empresa;
    double m_empresaSessao = 0;
};
