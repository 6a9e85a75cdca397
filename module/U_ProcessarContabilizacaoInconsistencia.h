/*
 * Declares a form whose controls and query are public, which lets the error form reopen
 * Q_Inconsistencia and check its record count before deciding to show the window.
 */
#pragma once

#include "framework/C_Form5.h"

#include <QString>

#include <memory>

class RodapeContagem;

namespace platform {
class BandedReport;
class DataGrid;
class DataSource;
class LangComponent;
class Query;
class SpeedButton;
}

// The inconsistencies the server recorded for a failed online accounting
// posting, in a grid and as a printable A4 report.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    QWidget *ToolButton1 = nullptr;
    platform::SpeedButton *B_Imprime = nullptr;
    platform::DataGrid *cxGrid1DBTableView1 = nullptr;
    RodapeContagem *cxGrid1DBTableView1Rodape = nullptr;
    platform::Query *Q_Inconsistencia = nullptr;
    platform::DataSource *DS_Inconsistencia = nullptr;
    platform::LangComponent *siLang_F_ProcessarContabilizacaoInconsistencia = nullptr;
    // Owned by the form and destroyed before its base class part, where Qt deletes child objects.
    std::unique_ptr<platform::BandedReport> Relatorio;

    // Both texts are set once by FormCreate and copied to the report's labels before printing.
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void FormShow() override;
    void B_ImprimeClick();
    void RelatorioBeforePrint();

private:
    void FormCreate();
};
