#pragma once

#include "platform/ui/ControlEvents.h"
#include "platform/ui/Form.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QKeyEvent;
class QMenu;

namespace platform {
class DataGrid;
class LangComponent;
class Query;
class SpeedButton;
class ToolStrip;
}

// One control whose state is parked while the form shows a record read-only.
struct TSavedObject {
    QObject *SavedObject = nullptr;
    QString SavedClass;   // "TSpeedButton", "TMenuItem" or "TDBGrid"
    bool Enabled = false; // speed buttons and menu items
    bool ReadOnly = false; // data grids
    platform::NotifyHandler OnShow; // entry 0 only: the form's parked show handler
    platform::NotifyHandler OnEnter;
    platform::NotifyHandler OnExit;
    std::function<void(QObject *, QKeyEvent *)> OnKeyDown;
};

// The generic modal record editor. A caller hands it its cached-update query and
// asks it to create, change, delete or only show the current record; saving runs in
// a transaction through the query's update statements.
class TF_DetailGrid5 : public platform::Form {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget *parent = nullptr);
    ~TF_DetailGrid5() override;

    platform::ToolStrip *Panel_ToolBar;
    QWidget *Panel_TopToolBar;
    QWidget *ToolBar1;
    QWidget *Bevel_Panel;
    QWidget *Template_Separator1;
    platform::SpeedButton *B_Novo;
    platform::SpeedButton *B_Grava;
    QWidget *Template_Separator2;
    platform::SpeedButton *B_Sair;
    QMenu *PopupMenu1;
    QAction *Novo1;
    QAction *Grava1;
    QAction *N1;
    QAction *Sair1;
    QMenu *PopupMenu2; // ready-made grid pop-up for descendants
    QAction *Adiciona1;
    QAction *Modifica1;
    QAction *Exclui1;
    platform::LangComponent *siLang_F_DetailGrid5;

    // Parked states: entry 0 the show handler, entries 1.. one control each.
    std::vector<TSavedObject> SavedObjects;
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;
    platform::Query *MainTable = nullptr;    // the caller's dataset, not owned
    QPointer<QWidget> FirstTabField;         // focused when shown; set by the descendant
    std::function<void(bool deleting)> OnCommit; // inside the transaction, before commit
    std::function<void()> OnCancel;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // The form's show handler (FormShow by default); empty while a read-only showing
    // keeps it parked.
    platform::NotifyHandler OnShow;

    // Where descendants put their controls (below the tool strip).
    QWidget *clientArea() const { return m_clientArea; }

    // The record protocol. The caller positions MTable on the record first.
    virtual void NovoRegistro(platform::Query &MTable);
    virtual void AlteraRegistro(platform::Query &MTable);
    virtual void ExcluiRegistro(platform::Query &MTable, bool Pergunta, int Retorno);
    virtual void ConsultaRegistro(platform::Query &MTable);

    void Novo();
    void Altera();
    void Cancela();
    void Grava();
    void ExecutaOnExit();
    void CliqueTitulo(platform::DataGrid &grid, int column);

    virtual void FormShow();
    virtual void FormActivate();
    virtual bool FormClose(); // false keeps the form open
    virtual bool FormKeyPress(QKeyEvent *key);
    virtual void B_NovoClick();
    virtual void B_GravaClick();
    virtual void B_SairClick();
    void Novo1Click();
    void Grava1Click();
    void Sair1Click();

protected:
    void formShow() override;
    void formActivate() override { FormActivate(); }
    bool formCloseQuery() override { return FormClose(); }
    bool previewKey(QKeyEvent *event) override { return FormKeyPress(event); }

private:
    void FormCreate();
    void LeRestricoesUsuario();
    void MostraSomenteLeitura();
    void DesfazSomenteLeitura();
    void ExcluiEmTransacao();
    void GravaEmTransacao(const std::function<void()> &passo, bool exclusao,
                          std::function<void()> restaura);
    void CancelaSeEditando();

    QWidget *m_clientArea;
};
