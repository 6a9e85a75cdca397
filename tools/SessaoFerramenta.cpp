/*
 * Holds the tool's database session: the constructor publishes the data module through the global
 * DataModule_Library and prepares the company query, and the destructor undoes this. The order in
 * entra matters: the connection opens first, then the query that runs over it, and only then is
 * the current company read. empresa needs that open query and moves its cursor to the row it
 * copies.
 */
#include "tools/SessaoFerramenta.h"

#include "bulletin/model/ListaBoletins.h"
#include "platform/db/Database.h"
#include "platform/ui/LangDispatcher.h"
#include "session/U_Datamodule_Library.h"
#include "session/Utilitarios.h"
#include "tools/LinhaComando.h"
#include "tools/TextosFerramenta.h"

SessaoFerramenta::SessaoFerramenta() : m_dataModule(std::make_unique<TDataModule_Library>())
{
    DataModule_Library = m_dataModule.get();
    Q_Empresa.setDatabaseName(QStringLiteral("Data_Base"));
    Q_Empresa.sql().setLines(bulletin::SqlEmpresa());
}

SessaoFerramenta::~SessaoFerramenta()
{
    Q_Empresa.close();
    if (DataModule_Library == m_dataModule.get())
        DataModule_Library = nullptr;
}

void SessaoFerramenta::defineIdioma(int idioma)
{
    m_dataModule->siLangDispatcher_Main->setActiveLanguage(idioma);
}

void SessaoFerramenta::entra()
{
    m_dataModule->Database1->open();
    Q_Empresa.open();
    m_empresaSessao = EmpresaAtual().toDouble();
}

platform::Record SessaoFerramenta::empresa(qint64 codigo)
{
    if (!Q_Empresa.locate(QStringLiteral("CODIGO_EMPRESA"), codigo))
        throw UsoInvalido(TextoFerramenta("EmpresaNaoPermitida", QString::number(codigo)));
    return platform::Record::fromCurrent(Q_Empresa);
}
