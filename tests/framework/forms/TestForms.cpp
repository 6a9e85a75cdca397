/*
 * Builds the two concrete forms the form tests drive, a browse grid over teste_item and the detail
 * window it owns, and holds the SQL that creates and fills the table. The browse constructor sets
 * up the query and its three update statements, then creates the detail form and binds it to the
 * same data source, so both show one current row. The three button handlers run the generic
 * handler first and then pass MainTable to the detail form, which carries out the insert, edit or
 * delete.
 */
#include "tests/framework/forms/TestForms.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/DataEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataMemo.h"
#include "platform/ui/Guard.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolStrip.h"

#include <QFormLayout>
#include <QVBoxLayout>

// The CHECK on valor gives the tests a value that only the server refuses, such as -5. The names
// do not follow the order of the ids, so sorting by name visibly moves the rows.
const char *const testTableSql =
    "CREATE TABLE teste_item (id numeric PRIMARY KEY, nome varchar(30) NOT NULL,"
    " valor numeric(12,2) CHECK (valor >= 0), obs text);"
    "INSERT INTO teste_item VALUES (1, 'Bravo', 20, NULL), (2, 'Alfa', 35.5, 'nota'),"
    " (3, 'Charlie', 10, NULL), (4, 'Delta', 0, NULL);";

TF_TesteDetalhe::TF_TesteDetalhe(QWidget *parent) : TF_DetailGrid5(parent)
{
    setWindowTitle(QStringLiteral("Detalhe de teste"));
    SpeedButton1 = new platform::SpeedButton(QStringLiteral("SpeedButton1"), QStringLiteral("Extra"), this);
    Panel_ToolBar->add(SpeedButton1);
    auto *form = new QFormLayout(clientArea());
    DBEdit1 = new platform::DataEdit(clientArea());
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    // Typed text reaches the field in capitals: "novo" is saved as NOVO, and the tests compare
    // against that.
    DBEdit1->setUpperCase(true);
    DBEdit2 = new platform::DataEdit(clientArea());
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBMemo1 = new platform::DataMemo(clientArea());
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBGrid1 = new platform::DataGrid(clientArea());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    form->addRow(QStringLiteral("Nome"), DBEdit1);
    form->addRow(QStringLiteral("Valor"), DBEdit2);
    form->addRow(QStringLiteral("Obs."), DBMemo1);
    form->addRow(DBGrid1);
    // This control holds the focus when the form opens.
    FirstTabField = DBEdit1;
    resize(420, 360);
}

// Called once, from the browse constructor; a second call would run addColumn for the same three
// columns again.
void TF_TesteDetalhe::liga(platform::DataSource *source)
{
    DBEdit1->setDataSource(source);
    DBEdit1->setDataField(QStringLiteral("NOME"));
    DBEdit2->setDataSource(source);
    DBEdit2->setDataField(QStringLiteral("VALOR"));
    DBMemo1->setDataSource(source);
    DBMemo1->setDataField(QStringLiteral("OBS"));
    DBGrid1->setDataSource(source);
    DBGrid1->addColumn({QStringLiteral("ID"), QStringLiteral("Código"), 60});
    DBGrid1->addColumn({QStringLiteral("NOME"), QStringLiteral("Nome"), 120});
    DBGrid1->addColumn({QStringLiteral("VALOR"), QStringLiteral("Valor"), 80});
}

void TF_TesteDetalhe::FormShow()
{
    TF_DetailGrid5::FormShow();
    // Counted after the inherited handler, so a show that throws there is not counted.
    ++showsRun;
}

TF_TesteBrowse::TF_TesteBrowse(QWidget *parent) : TF_EntryGrid5(parent)
{
    setWindowTitle(QStringLiteral("Itens de teste"));
    setKeyPreview(true);
    // A row with a null valor satisfies the table's CHECK but not this WHERE, so the query leaves
    // it out.
    MainTable->sql().setLines({
        QStringLiteral("SELECT /*PRG# 0001*/ * FROM ("),
        QStringLiteral("        SELECT ID, NOME, VALOR, OBS"),
        QStringLiteral("          FROM TESTE_ITEM"),
        QStringLiteral("         WHERE VALOR >= :MINIMO"),
        QStringLiteral("       ) ITENS"),
    });
    // With 0 as the minimum, the query returns the four seeded rows, including Delta, whose valor
    // is exactly 0.
    MainTable->paramByName(QStringLiteral("MINIMO")).setAsFloat(0);
    // The id is not in the SET list, so a changed ID is not written back by an edit.
    UPD_MainTable->modifySql().setText(QStringLiteral(
        "update teste_item set nome = :NOME, valor = :VALOR, obs = :OBS where id = :OLD_ID"));
    UPD_MainTable->insertSql().setText(QStringLiteral(
        "insert into teste_item (id, nome, valor, obs) values (:ID, :NOME, :VALOR, :OBS)"));
    UPD_MainTable->deleteSql().setText(QStringLiteral("delete from teste_item where id = :OLD_ID"));
    // Gives a new record its key before the user types anything; counting from 100 keeps it clear
    // of the seeded ids. The record therefore starts out holding a default value.
    MainTable->events().onNewRecord = [](platform::Query &q) {
        q.fieldByName(QStringLiteral("ID")).setAsFloat(100 + q.recordCount());
    };

    DBGrid1 = new platform::DataGrid(clientArea());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DS_MainTable);
    DBGrid1->addColumn({QStringLiteral("ID"), QStringLiteral("Código"), 70});
    DBGrid1->addColumn({QStringLiteral("NOME"), QStringLiteral("Nome"), 260});
    DBGrid1->addColumn({QStringLiteral("VALOR"), QStringLiteral("Valor"), 110});
    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(DBGrid1);
    Grid = DBGrid1;
    platform::connectGuarded(DBGrid1, &platform::DataGrid::titleClicked, this,
                             [this](int column) { CliqueTitulo(*DBGrid1, column); });

    // The browse form is the Qt parent, so the detail form is deleted with it.
    F_TesteDetalhe = new TF_TesteDetalhe(this);
    F_TesteDetalhe->liga(DS_MainTable);
}

void TF_TesteBrowse::B_NovoClick()
{
    TF_EntryGrid5::B_NovoClick();
    F_TesteDetalhe->NovoRegistro(*MainTable);
}

void TF_TesteBrowse::B_AlteraClick()
{
    TF_EntryGrid5::B_AlteraClick();
    F_TesteDetalhe->AlteraRegistro(*MainTable);
}

// The true asks for confirmation first; the 0 would count as the answer only if no question were
// asked.
void TF_TesteBrowse::B_ExcluiClick()
{
    TF_EntryGrid5::B_ExcluiClick();
    F_TesteDetalhe->ExcluiRegistro(*MainTable, true, 0);
}
