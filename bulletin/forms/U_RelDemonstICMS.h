#pragma once

#include "bulletin/forms/C_LinhasBoletim.h"

class QLabel;

namespace platform {
class DataSource;
class LangComponent;
class Query;
class UpdateSql;
}

// "Manutenção Demonstrativo de Crédito do ICMS": the stored lines of the bulletin's
// ICMS credit demonstrative, corrected, added and deleted with every change written at
// once. The document numbers of a line are edited whole in the "Número" dialog.
class TF_RelDemonstICMS : public TCF_LinhasBoletim {
    Q_OBJECT
public:
    explicit TF_RelDemonstICMS(const bulletin::SelecaoImpressao &selecao, QWidget *parent = nullptr);
    ~TF_RelDemonstICMS() override;

    platform::Query *Q_RelDemonstICMS;
    platform::UpdateSql *Upd_RelDemonstICMS;
    platform::DataSource *DS_RelDemonstICMS;
    QLabel *Label1;
    platform::LangComponent *siLang_F_RelDemonstICMS;

    void Q_RelDemonstICMSAfterOpen();
    virtual void DBGrid1DblClick();

protected:
    void LinhasBeforePost() override;

private:
    // The grid's "Número" cell and the whole document text tell the same thing.
    void acertaDocumento(int campo);
    bool m_acertando = false;
};
