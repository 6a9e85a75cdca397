#pragma once

#include "bulletin/model/SelecaoImpressao.h"
#include "framework/C_Form5.h"

#include <QString>


namespace platform {
class DataGrid;
class DataSource;
class Query;
class LangComponent;
class SpeedButton;
}

// What the two line editors of a bulletin share: a grid over the bulletin's lines in
// which every post and every deletion reaches the database at once, a new line with
// its identifier drawn from a sequence, and the closing that saves a changed line.
class TCF_LinhasBoletim : public TF_Single_Form5 {
    Q_OBJECT
public:
    ~TCF_LinhasBoletim() override;

    QWidget *Panel1;                  // above the grid: the descendant's label and the buttons
    platform::SpeedButton *B_Inserir; // "Novo"
    platform::SpeedButton *B_Deletar; // "Excluir"
    platform::DataGrid *DBGrid1;
    platform::LangComponent *siLang_CF_LinhasBoletim;

    void FormShow() override;
    bool FormKeyPress(QKeyEvent *key) override;
    virtual void DBGrid1Enter();
    virtual void DBGrid1KeyDown(QKeyEvent *key);
    virtual void B_InserirClick();
    virtual void B_DeletarClick();

protected:
    // `sequencia` names the sequence of the lines' identifiers, `campoChave` their key.
    TCF_LinhasBoletim(const bulletin::SelecaoImpressao &selecao, const QString &sequencia,
                      const QString &campoChave, QWidget *parent);

    // Binds the descendant's lines dataset (statement with :ID_BOLETIM_ABATE, update
    // object set) to the grid and to the handlers below.
    void ligaLinhas(platform::Query &linhas, platform::DataSource &fonte);
    platform::Query &linhas() const { return *m_linhas; }
    // The bulletin current in the browser; null when the browser's list was empty.
    QVariant idBoletim() const;

    virtual void LinhasNewRecord();
    virtual void LinhasBeforePost() = 0;   // the descendant's validation
    void LinhasAfterPost();
    // Refuses a post: shows the message as an error and abandons quietly.
    [[noreturn]] void recusa(const QString &mensagem);

    bool formCloseQuery() override;
    void formClose() override;

    const bulletin::SelecaoImpressao m_selecao;

private:
    void focoMudou(QWidget *antes, QWidget *agora);
    QMetaObject::Connection m_focoMudou;
    bool naGrade(const QWidget *w) const;

    QString m_sequencia;
    QString m_campoChave;
    platform::Query *m_linhas = nullptr;
    bool m_gradeAtiva = false;   // the grid was this window's focused control
};
