#pragma once

#include "framework/C_PesquisaBase.h"

#include <QStringList>

class QComboBox;
class QLineEdit;
class QRadioButton;

// Style of the second and fifth generations.
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

// What the second and fifth generations share: the caller's statement wrapped with
// the WHERE and ORDER BY markers, the search panel (column, operator, text, case),
// the search that replaces the condition block and the title sort that replaces the
// order block.
class TF_PesquisaColunas : public TF_PesquisaBase {
    Q_OBJECT
public:
    QComboBox *ComboBox1;     // columns of the query
    QComboBox *ComboBox2;     // operators
    QLineEdit *Word_Search;
    QRadioButton *RadioMaiuscula;
    QRadioButton *RadioMinuscula;
    QRadioButton *RadioIdentico;
    QMenu *PopupMenu2;        // the search panel's menu
    QAction *Localizar1;      // Enter: search, then the grid
    QAction *Pesquisar1;      // F3: search again

    // The comparison of the search condition for an operator of ComboBox2.
    QString Predicado(const QString &operador, const QString &valor) const;

protected:
    TF_PesquisaColunas(QWidget *parent, const QStringList &operadores);

    // Open of both generations; `orderField` empty for the second.
    QVariant abre(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                  pgStyle Style, const QString &orderField);
    // Shows or hides the search button of the generation.
    virtual void mostraBotaoPesquisa(bool visivel) = 0;
    // After the column list is filled (style pgWordSearch) or left alone (pgSingle).
    virtual void aposPreparar(pgStyle) {}
    // The generation's search button click, also run by F3.
    virtual void buscaNovamente() = 0;

    // Rewrites the condition block from the panel and reopens the query.
    void pesquisa();
    void DBGrid1TitleClick(const QString &fieldName) override;

    // The keys both generations share: Esc cancels and F3 searches anywhere.
    bool teclaComum(QKeyEvent *event);

private:
    QStringList m_campos; // field names of the query as opened by Open
    // The operators as the condition names them; the list shows them worded in the
    // user's language, in this order.
    QStringList m_operadores;
};
