#pragma once

#include "bulletin/forms/C_LinhasBoletim.h"

namespace platform {
class DataSource;
class LangComponent;
class Query;
class UpdateSql;
}

// "Manutenção Boletim Abate": the lines the bulletin's form layout prints, of the
// bulletin current in the browser, corrected, added and deleted with every change
// written at once.
class TF_RelBoletimAbate : public TCF_LinhasBoletim {
    Q_OBJECT
public:
    explicit TF_RelBoletimAbate(const bulletin::SelecaoImpressao &selecao, QWidget *parent = nullptr);
    ~TF_RelBoletimAbate() override;

    platform::Query *Q_RelBoletimAbate;
    platform::UpdateSql *Upd_RelBoletimAbate;
    platform::DataSource *DS_RelBoletimAbate;
    platform::LangComponent *siLang_F_RelBoletimAbate;
    platform::Query *Query1;   // the localities a line can take
    platform::Query *Query2;   // the species a line can take

    void Q_RelBoletimAbateAfterOpen();

protected:
    void LinhasNewRecord() override;
    void LinhasBeforePost() override;
};
