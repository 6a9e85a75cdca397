#pragma once

#include "framework/EntryGridSeams.h"
#include "platform/ui/Form.h"

class QAction;
class QMenu;

namespace platform {
class DataGrid;
class DataSource;
class LangComponent;
class Query;
class SpeedButton;
class ToolStrip;
class UpdateSql;
}

// The generic browse window: record commands on a tool bar and a pop-up menu, a
// main query with cached updates whose rows a descendant shows in a grid, sorting by
// a click on a column title, the criteria filter and the listing of the grid.
class TF_EntryGrid5 : public platform::Form {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QWidget *parent = nullptr);
    ~TF_EntryGrid5() override;

    QWidget *Template_Panel1;
    platform::ToolStrip *Panel_ToolBar;
    QWidget *Panel_TopToolBar;
    QWidget *ToolBar1;
    QWidget *Bevel_Panel;
    QWidget *Template_Separator1;
    platform::SpeedButton *B_Novo;
    platform::SpeedButton *B_Altera;
    platform::SpeedButton *B_Exclui;
    QWidget *Template_Separator2;
    platform::SpeedButton *B_Localiza;
    platform::SpeedButton *B_Pesquisa_Principal;
    platform::SpeedButton *B_Filtro;
    platform::SpeedButton *B_LimpaFiltro; // shown while a filter narrows the list
    platform::SpeedButton *B_Print;
    QWidget *Template_Separator3;
    platform::SpeedButton *B_Sair;

    QMenu *PopupMenu1;
    QAction *Novo1;
    QAction *Altera1;
    QAction *Exclui1;
    QAction *N1;
    QAction *Filtro1;
    QAction *Imprime1;
    QAction *N2;
    QAction *Sair1;

    platform::Query *MainTable;
    platform::UpdateSql *UPD_MainTable;
    platform::DataSource *DS_MainTable;
    platform::Query *Q_Criterio_Filtro2;
    platform::UpdateSql *Upd_Criterio;
    platform::LangComponent *siLang_F_EntryGrid5;

    FiltroCriterios *F_FiltroGlobal2 = nullptr; // the filter dialog while B_FiltroClick runs
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    platform::DataGrid *Grid = nullptr;         // set by a descendant: source of the listing

    // Where descendants put their grid and controls (below Template_Panel1).
    QWidget *clientArea() const { return m_clientArea; }

    virtual void FormShow();
    virtual void FormClose();
    virtual bool FormKeyPress(QKeyEvent *key); // true: the key is swallowed
    virtual void MainTableAfterOpen();
    virtual void MainTableAfterPost();
    virtual void MainTableAfterDelete();
    void Ativa_Desativa_Botoes();

    virtual void B_NovoClick() {}
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    virtual void B_LocalizaClick();
    virtual void B_FiltroClick();
    // Drops the filter: the whole list again, no criteria kept.
    virtual void B_LimpaFiltroClick();
    // Whether the list's statement holds a filter block.
    bool FiltroAtivo() const;
    virtual void B_PrintClick();
    virtual void B_SairClick();
    void Novo1Click();
    void Altera1Click();
    void Exclui1Click();
    void Filtro1Click();
    void Imprime1Click();
    void Sair1Click();

    // Title-click sorts: ascending, or toggling the direction of the column's last sort.
    void CliqueTitulo(platform::DataGrid &grid, int column);
    void CliqueTituloCxGrid(platform::DataGrid &pGrid, int column);

    // Replaces the rows of `destination` by copies of those of `source`, field by position.
    static void CopiaCriterios(platform::Query &destination, platform::Query &source);

    // Seams filled by the units of the filter dialog and of the listing report.
    static void setFiltroFactory(FiltroFactory factory);
    static void setListagemFactory(ListagemFactory factory);

protected:
    void formShow() override { FormShow(); }
    void formClose() override { FormClose(); }
    bool previewKey(QKeyEvent *event) override { return FormKeyPress(event); }

private:
    void buildToolBar();
    void buildMenu();
    void buildDataSets();
    void buildTranslations();
    void connectHandlers();

    QWidget *m_clientArea;
};
