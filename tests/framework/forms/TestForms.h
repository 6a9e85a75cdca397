#pragma once

// Descendants of the generic forms as a business unit would write them, over a small
// table of the test's own: id, nome (required), valor (not negative), obs.
#include "framework/C_DetailGrid5.h"
#include "framework/C_EntryGrid5.h"

namespace platform {
class DataEdit;
class DataGrid;
class DataMemo;
class Database;
class SpeedButton;
}

// The statement that creates and fills the table.
extern const char *const testTableSql;

class TF_TesteDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_TesteDetalhe(QWidget *parent = nullptr);

    platform::DataEdit *DBEdit1 = nullptr; // nome
    platform::DataEdit *DBEdit2 = nullptr; // valor
    platform::DataMemo *DBMemo1 = nullptr; // obs
    platform::DataGrid *DBGrid1 = nullptr; // a grid of the caller's rows
    platform::SpeedButton *SpeedButton1 = nullptr; // a descendant's own button
    int showsRun = 0;

    // Binds the controls to the caller's data source.
    void liga(platform::DataSource *source);

    void FormShow() override;
};

class TF_TesteBrowse : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_TesteBrowse(QWidget *parent = nullptr);

    platform::DataGrid *DBGrid1;
    TF_TesteDetalhe *F_TesteDetalhe;

    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
};
