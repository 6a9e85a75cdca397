#pragma once

#include "framework/C_Global_Form5.h"

#include <QStringList>
#include <QVariantList>

#include <vector>

class QFrame;
class QLabel;

namespace platform {
class DataComboBox;
class DataEdit;
class DataNavigator;
class DataPanelGrid;
class DataSource;
class LangComponent;
class Query;
class SpeedButton;
class UpdateSql;
} // namespace platform

// The criteria filter of a browse form: the user lists conditions on the columns of
// the browse form's query; Filtro turns them into the statement's WHERE block, tests
// the statement on the server and reopens the query.
class TF_FiltroGlobal2 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(QWidget *parent = nullptr);
    ~TF_FiltroGlobal2() override;

    platform::SpeedButton *B_OK;
    platform::SpeedButton *B_Cancela;
    QFrame *Panel1;
    QFrame *Panel2;
    platform::DataNavigator *DBNavigator1;
    platform::DataPanelGrid *DBCtrlGrid1;
    platform::Query *Q_Criterio;      // CONECTOR, CAMPO, OPERADOR, VALOR1, VALOR2; rows only in the cache
    platform::UpdateSql *Upd_Criterio;
    platform::DataSource *DS_Criterio;
    platform::Query *QryTeste;
    platform::LangComponent *siLang_F_FiltroGlobal2;

    // The controls of one panel of DBCtrlGrid1.
    struct PainelCriterio {
        platform::DataComboBox *DBComboBox3; // CONECTOR
        platform::DataComboBox *DBComboBox1; // CAMPO
        platform::DataComboBox *DBComboBox2; // OPERADOR
        platform::DataEdit *DBEdit1;         // VALOR1
        platform::DataEdit *DBEdit2;         // VALOR2
    };
    std::vector<PainelCriterio> Paineis;

    QVariantList ParametersValues; // MTable's parameter values, by position, while Filtro runs
    QString CampoDefault;          // MTable's first field
    bool OK = false;               // the last Filtro applied criteria

    // Shows the dialog; on OK rewrites MTable's filter block from the criteria, tests
    // the statement on the server, and reopens MTable with it.
    void Filtro(platform::Query &MTable);
    // Whether `query` (the working statement) is accepted by the server; runs it with
    // no rows to fetch.
    bool TestaCriterio(platform::Query &query);

    virtual void B_OK1Click();
    virtual void B_Cancela1Click();
    virtual void Q_CriterioAfterInsert();
    virtual void DBEdit1Click(int painel);
    virtual void DBEdit2Click(int painel);
    virtual void DBComboBox2Change(int painel);

    // Opens the criteria dataset (no rows) when it is not open.
    void abreCriterios();

private:
    void montaPainel(QWidget *panel, int index);
    void defineParametros(platform::Query &query) const;
};
