#pragma once

#include "framework/C_Form5.h"

namespace platform {
class DataMemo;
class DataSource;
class LangComponent;
class Query;
}

// "Observação Boletim": the free-text observation of the bulletin current in the
// browser. "&Gravar" (and Esc) stores it through the browser's update object; the
// window's close box asks first when the text was changed.
class TF_ObservacaoBoletim : public TF_Single_Form5 {
    Q_OBJECT
public:
    // `MainTable`: the browser's list, its current row already in edit state, with its
    // update object.
    explicit TF_ObservacaoBoletim(platform::Query &MainTable, QWidget *parent = nullptr);
    ~TF_ObservacaoBoletim() override;

    platform::DataMemo *DBMemo1;
    platform::LangComponent *siLang_F_ObservacaoBoletim;

    void B_SairClick() override;

protected:
    bool formCloseQuery() override;
    void formClose() override;

private:
    void Grava();

    platform::Query &m_mainTable;
    platform::DataSource *m_fonte;
    bool m_gravado = false;
};
