#pragma once

#include "framework/C_PesquisaColunas.h"

// Fifth generation: as the second, with a starting order, a hidden "ROWID" column,
// and a search that accepts a single match at once.
class TF_PesquisaGlobal5 : public TF_PesquisaColunas {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *parent = nullptr);

    platform::SpeedButton *B_Localiza;

    // As TF_PesquisaGlobal2::Open; OrderField, when not empty, orders the rows at first.
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString &OrderField);

    // Runs the search; true when it stopped on several rows (the dialog stays open).
    virtual bool B_LocalizaClick();
    virtual void Localizar1Click();

protected:
    void formShow() override;
    bool previewKey(QKeyEvent *event) override;
    void mostraBotaoPesquisa(bool visivel) override;
    void aposPreparar(pgStyle Style) override;
    void buscaNovamente() override { B_LocalizaClick(); }

private:
    void escondeRowid();
};
