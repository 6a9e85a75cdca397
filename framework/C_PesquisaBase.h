#pragma once

#include "framework/C_Global_Form5.h"

#include <QVariant>

class QFrame;
class QMenu;

namespace platform {
class DataSource;
class DataGrid;
class LangComponent;
class Query;
class SpeedButton;
} // namespace platform

// What the three search dialogs share: the tool strip with OK and Cancel, the search
// panel below it, and a read-only grid over a query on "Data_Base" that fills the
// rest. The query finds its connection only when opened, so the dialogs can be
// created before the module has a database.
class TF_PesquisaBase : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_PesquisaBase(QWidget *parent = nullptr);
    ~TF_PesquisaBase() override;

    platform::Query *Query;
    platform::DataSource *DataSource1;
    platform::DataGrid *DBGrid1;
    platform::SpeedButton *B_OK;
    platform::SpeedButton *B_Cancela;
    platform::SpeedButton *B_Tabela; // never shown, no action
    QFrame *Panel1;                  // the search panel
    QMenu *PopupMenu1;               // the grid's menu: OK (Enter), Cancela (Esc)
    QAction *OK1;
    QAction *Cancela1;
    // The texts of every search dialog, which share this layout.
    platform::LangComponent *siLang_F_Pesquisa;

    int Tag = 0;

    virtual void B_OKClick();
    virtual void B_CancelaClick();

protected:
    // A click on a column title of the grid, by the column's field name.
    virtual void DBGrid1TitleClick(const QString &fieldName) = 0;

    // Value of a 1-based column of the current row.
    QVariant valorColuna(int position) const;
    bool gridTemFoco() const;
    void focaGrid();
};

// The hourglass while a search or a sort runs, restored on every path.
class CursorEspera {
public:
    CursorEspera();
    ~CursorEspera();
    CursorEspera(const CursorEspera &) = delete;
    CursorEspera &operator=(const CursorEspera &) = delete;
};
