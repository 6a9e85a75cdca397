#pragma once

#include "bulletin/forms/C_BoletimAbate.h"
#include "bulletin/model/SelecaoImpressao.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class TF_BoletimAbateDetalhe;

namespace platform {
class DataGrid;
class LangComponent;
class Query;
class SpeedButton;
}

// The bulletin browser: the bulletins of one company in a date range and of one
// slaughter type; generates a day's bulletins on the server, deletes one, and is
// where every other bulletin action starts.
class TF_BoletimAbate : public TCF_BoletimAbate {
    Q_OBJECT
public:
    explicit TF_BoletimAbate(QWidget *parent = nullptr);
    ~TF_BoletimAbate() override;

    QGroupBox *RadioGroup1;                     // "Abate"
    QRadioButton *RadioGroup1Proprio;           // "Próprio"
    QRadioButton *RadioGroup1Terceiro;          // "Terceiro"
    QRadioButton *RadioGroup1Todos;             // "Todos"
    QCheckBox *CheckBox1;                       // "Imprime Layout Formulário"
    QCheckBox *ChkBxGerarPorGrupoEspecie;       // "Gerar Agrupado por Grupo de Espécie"
    platform::DataGrid *DBGrid1;
    QWidget *Panel_Botoes;
    QPushButton *B_ImprimeBoletim;
    QPushButton *B_ImprimeDemonstrativo;
    QPushButton *SpeedButton1;                  // "Manutenção Boletim"
    QPushButton *SpeedButton2;                  // "Manutenção Demonstrativo"
    QPushButton *SpeedButton3;                  // "Observação Boletim"
    platform::SpeedButton *B_Rol;               // "Rol": the register of the period
    QAction *Rol1;

    platform::LangComponent *siLang_F_BoletimAbate;

    TF_BoletimAbateDetalhe *F_BoletimAbateDetalhe = nullptr; // the one detail form, owned here
    bool ImprimeLetraContinuacao = false;             // continuation letters of the printout

    // "P", "T" or "0" (both), as the list reads the slaughter-type choice.
    QString TipoAbateEscolhido() const;
    // What every action on the current bulletin reads: the bulletin row, the company
    // row of the bulletin's own company, the choices of the controls.
    bulletin::SelecaoImpressao selecao() const;
    // Whether the user may work with any company (the list is empty otherwise).
    bool temEmpresa() const;

    void FormShow() override;
    void MainTableBeforeOpen();
    void MainTableAfterOpen() override;
    void MainTableAfterScroll();
    void MainTableAfterPost() override;
    void MainTableAfterDelete() override;
    void HabilitaGerar();

    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_LocalizaClick() override;
    void B_PrintClick() override;
    void B_ImprimeBoletimClick();
    void B_ImprimeDemonstrativoClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void B_RolClick();
    void DBGrid1DblClick();

private:
    void buildControls();
    // The list's columns: the slaughter type shows when both types are listed.
    void ColunasLista();
    // A new company or slaughter type: columns and list follow at once.
    void MudaEscolha();
    void connectHandlers();
    // The dates as typed; false (after telling the user) when one is missing or the
    // range is reversed.
    bool DatasValidas();
    // The message for the dates, empty when they are fine; campo gets the edit to correct.
    QString ProblemaDatas(QWidget **campo = nullptr) const;
    // Buttons whose target is not built yet, and every action when no company is
    // permitted, stay disabled whatever the browse rules said.
    void AplicaIndisponiveis();
    platform::Record EmpresaDoBoletim() const;

    double m_empresaSessao = 0;   // the session's company when the browser was shown
};

// The browser created last; the dialogs of a bulletin reach it through this name.
extern TF_BoletimAbate *F_BoletimAbate;
