#pragma once

#include "framework/C_PesquisaBase.h"

#include <QVariantList>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// First generation: the caller prepares Query (which filters through the text
// parameter :WordSearch), ResultField and WordSearch, then calls Open.
class TF_PesquisaGlobal : public TF_PesquisaBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget *parent = nullptr);

    int ResultField = 1;          // 1-based column returned by Open
    bool WordSearch = false;      // shows the search panel and uses :WordSearch
    QWidget *TableForm = nullptr; // kept for the caller
    QVariantList Results;         // every column of the last accepted row

    QLabel *Label1;
    QRadioButton *RadioConteudo;
    QRadioButton *RadioIniciado;
    QRadioButton *RadioFinalizado;
    QLineEdit *Word_Search;
    QPushButton *B_Pesquisa;
    QMenu *PopupMenu2;    // the search panel's menu
    QAction *Localizar1;  // Enter in the panel
    QAction *Pesquisar1;  // F3 on the grid

    // Value of column ResultField of the chosen row, or null when cancelled.
    QVariant Open();
    // Column `index` (1-based) of the last accepted row; null when out of range.
    QVariant GetResults(int index) const;

    virtual void B_PesquisaClick();
    virtual void Localizar1Click();

protected:
    void formShow() override;
    bool previewKey(QKeyEvent *event) override;
    void DBGrid1TitleClick(const QString &fieldName) override;

private:
    void defineParametro();
};
