#pragma once

#include <QObject>

namespace platform {
class Database;
class LangDispatcher;
class Localizer;
class ToolkitTranslation;
} // namespace platform

// The module-wide data module: the language dispatcher with the toolkit's own texts
// following it, the one connection Database1 (alias "Data_Base") through which every
// statement of the module runs, and the localizer of the grid and editor texts.
class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject *owner = nullptr);
    ~TDataModule_Library() override;

    platform::LangDispatcher *siLangDispatcher_Main;
    platform::ToolkitTranslation *TraducaoToolkit; // file, print and message dialogs
    platform::Database *Database1;
    platform::Localizer *cxLocalizer;

    // Loads the translation file beside the host's executable, when there is one.
    void DataModuleCreate(QObject *sender);
    // After a login made by the module itself: role, session settings, company.
    void Database1AfterConnect(platform::Database &sender);
    // Makes the company current in the server session.
    void SetEmpresa(double codigo_empresa);
};

extern TDataModule_Library *DataModule_Library;
