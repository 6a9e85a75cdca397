#include "session/U_Datamodule_Library.h"

#include "session/ConfiguracaoLogin.h"
#include "platform/core/Format.h"
#include "platform/db/Database.h"
#include "platform/db/Localizer.h"
#include "platform/db/Query.h"
#include "platform/ui/LangDispatcher.h"
#include "platform/ui/ToolkitTranslation.h"

#include <QCoreApplication>
#include <QFileInfo>

TDataModule_Library *DataModule_Library = nullptr;

namespace {

// What the connection holds until the host hands over its own list. The server, login
// user and password are settings read at login (ConfiguracaoLogin), never list lines.
const QStringList ParametrosProjeto = {
    QStringLiteral("NET PROTOCOL=TNS"),
    QStringLiteral("OPEN MODE=READ/WRITE"),
    QStringLiteral("SCHEMA CACHE SIZE=8"),
    QStringLiteral("LANGDRIVER=BLLT1PT0"),
    QStringLiteral("SQLQRYMODE=SERVER"),
    QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
    QStringLiteral("SCHEMA CACHE TIME=-1"),
    QStringLiteral("MAX ROWS=-1"),
    QStringLiteral("BATCH COUNT=200"),
    QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
    QStringLiteral("SCHEMA CACHE DIR="),
    QStringLiteral("ENABLE BCD=FALSE"),
    QStringLiteral("ENABLE INTEGERS=FALSE"),
    QStringLiteral("LIST SYNONYMS=NONE"),
    QStringLiteral("ROWSET SIZE=20"),
    QStringLiteral("BLOBS TO CACHE=6144"),
    QStringLiteral("BLOB SIZE=8192"),
    QStringLiteral("DEFAULT COMPANY=1"),
};

// DEFAULT COMPANY read as a number with the module's format settings; 1 when missing
// or not a number.
double EmpresaPadrao(const platform::Database &db)
{
    const QString texto = db.param(QStringLiteral("DEFAULT COMPANY"));
    if (texto.trimmed().isEmpty())
        return 1;
    try {
        return platform::format::strToFloat(texto);
    } catch (const platform::Error &) {
        return 1;
    }
}

void ExecutaSetEmpresa(platform::Database &db, double empresa)
{
    platform::Query q;
    q.setDatabase(&db);
    q.sql().add(QStringLiteral("CALL PKG_KOLTA.SET_EMPRESA(:empresa)"));
    q.paramByName(QStringLiteral("empresa")).setAsFloat(empresa);
    q.execSql();
}

} // namespace

TDataModule_Library::TDataModule_Library(QObject *owner)
    : QObject(owner), siLangDispatcher_Main(new platform::LangDispatcher(this)),
      TraducaoToolkit(new platform::ToolkitTranslation(
          siLangDispatcher_Main, {QStringLiteral("pt_BR"), QStringLiteral("es"), QStringLiteral("en")}, this)),
      Database1(new platform::Database(this)), cxLocalizer(new platform::Localizer(this))
{
    setObjectName(QStringLiteral("DataModule_Library"));
    siLangDispatcher_Main->setObjectName(QStringLiteral("siLangDispatcher_Main"));
    TraducaoToolkit->setObjectName(QStringLiteral("TraducaoToolkit"));
    Database1->setObjectName(QStringLiteral("Database1"));
    cxLocalizer->setObjectName(QStringLiteral("cxLocalizer"));

    // The forms' translation components follow this dispatcher.
    platform::LangDispatcher::setModuleDispatcher(siLangDispatcher_Main);

    Database1->setAlias(QStringLiteral("Data_Base"));
    Database1->setParams(ParametrosProjeto);
    Database1->setLockTimeout(TempoEsperaBloqueio(*Database1));
    Database1->setLoginSettings([db = Database1] { return ConfiguracaoLogin(*db); });
    Database1->setAfterConnect([this](platform::Database &sender) { Database1AfterConnect(sender); });

    DataModuleCreate(this);
}

TDataModule_Library::~TDataModule_Library()
{
    // The host's session stays open: only a session of the module's own is closed.
    Database1->close();
    if (platform::LangDispatcher::moduleDispatcher() == siLangDispatcher_Main)
        platform::LangDispatcher::setModuleDispatcher(nullptr);
}

void TDataModule_Library::DataModuleCreate(QObject *)
{
    const QString caminho = QCoreApplication::applicationDirPath() + QStringLiteral("/traducaodevexpress.ini");
    if (!QFileInfo::exists(caminho))
        return;
    cxLocalizer->loadFromFile(caminho);
    cxLocalizer->setLanguageIndex(1);
    cxLocalizer->setActive(true);
}

void TDataModule_Library::Database1AfterConnect(platform::Database &sender)
{
    platform::Query q;
    q.setDatabase(&sender);
    // A PostgreSQL role has no password of its own: membership of kolta_user is what
    // lets the login take it.
    q.sql().setText(QStringLiteral("SET ROLE KOLTA_USER"));
    q.execSql();
    q.sql().setText(QStringLiteral("CALL KOLTA.SET_NLS_PARAMETERS()"));
    q.execSql();
    ExecutaSetEmpresa(sender, EmpresaPadrao(sender));
}

void TDataModule_Library::SetEmpresa(double codigo_empresa)
{
    ExecutaSetEmpresa(*Database1, codigo_empresa);
}
