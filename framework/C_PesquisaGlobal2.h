#pragma once

#include "framework/C_PesquisaColunas.h"

class QPushButton;

// Second generation: the caller passes a statement; the user builds one condition
// from a column, an operator and a text.
class TF_PesquisaGlobal2 : public TF_PesquisaColunas {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget *parent = nullptr);

    QPushButton *B_Pesquisa;

    // Shows the rows of SQL; returns column ResultField (1-based) of the chosen row,
    // or null when cancelled. DefaultField and DefaultOperator are 1-based items of
    // the column and operator lists.
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

    virtual void B_PesquisaClick();
    virtual void Localizar1Click();

protected:
    void formShow() override;
    bool previewKey(QKeyEvent *event) override;
    void mostraBotaoPesquisa(bool visivel) override;
    void buscaNovamente() override { B_PesquisaClick(); }
};
