#pragma once

#include "framework/C_DetailGrid5.h"

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QWidget;

namespace platform {
class DataEdit;
class DataGrid;
class DataLabel;
class DataSource;
class LangComponent;
class SpeedButton;
}

// The bulletin detail's layout: the certificate strip and grids with their buttons
// and pop-up menus, and the herd movement's four group boxes.
class TCF_BoletimAbateDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TCF_BoletimAbateDetalhe(QWidget *parent = nullptr);

    QWidget *Panel3;
    QLabel *Label1;   // "Crédito Utilizado (II)"
    QLabel *Label2;   // "Crédito a Utilizar na Conta Gráfica (IV)"
    platform::DataGrid *DBGrid1;
    QWidget *Panel1;
    platform::SpeedButton *SpeedButton4;
    platform::SpeedButton *SpeedButton5;
    platform::SpeedButton *SpeedButton6;
    platform::DataGrid *DBGrid2;
    QWidget *Panel2;
    platform::SpeedButton *SpeedButton2;
    platform::SpeedButton *SpeedButton3;
    platform::SpeedButton *SpeedButton7;
    QMenu *PopupMenu3;
    QAction *MenuItem1;
    QAction *MenuItem2;
    QAction *MenuItem3;

    QWidget *Panel4;
    QLabel *Label3;   // "Demonstrativo da Movimentação do Gado"
    QGroupBox *GroupBox3;
    QLabel *lblSaldoAnterior;
    QLabel *lblQuantidadeAnterior;
    QGroupBox *GroupBox1;
    QLabel *lblEntradaMesmaUF;
    QLabel *lblEntradaOutrasUF;
    QLabel *lblEntradaSoma;
    QLabel *lblEntradaSubtotal;
    QGroupBox *GroupBox2;
    QLabel *lblSaidaAbates;
    platform::DataEdit *DBEdit1;   // QTDE_SAIDA_EMPE
    platform::DataEdit *DBEdit2;   // DESCRICAO_SAIDA1
    platform::DataEdit *DBEdit3;   // QUANTIDADE_SAIDA1
    platform::DataEdit *DBEdit4;   // DESCRICAO_SAIDA2
    platform::DataEdit *DBEdit5;   // QUANTIDADE_SAIDA2
    QLabel *lblSaidasSoma;
    QGroupBox *GroupBox4;
    platform::DataLabel *DBText1;  // SALDO_PROXIMO_BOLETIM
    platform::LangComponent *siLang_CF_BoletimAbateDetalhe;

    // Binds the grids to the two certificate lists.
    void LigaCertificados(platform::DataSource *certificadosII, platform::DataSource *certificadosIV);
    // Binds the exit boxes and the balance to the browser's bulletin row.
    void LigaBoletim(platform::DataSource *DS_MainTable);
};
