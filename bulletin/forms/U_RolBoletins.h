#pragma once

#include "bulletin/model/RolBoletins.h"
#include "framework/C_Form5.h"

#include <vector>

class QLabel;

namespace platform {
class DataGrid;
class DataSource;
class LangComponent;
class Query;
class SpeedButton;
}

// "Rol de Boletins": the register of the browser's company, slaughter type and
// period, chain by chain, the rows whose balance needs mending marked; mends the
// chains in one step and prints the register.
class TF_RolBoletins : public TF_Single_Form5 {
    Q_OBJECT
public:
    TF_RolBoletins(const bulletin::FiltroRol &filtro, const QString &razaoEmpresa, QWidget *parent = nullptr);
    ~TF_RolBoletins() override;

    platform::SpeedButton *B_Recalcular;   // "Recalcular saldos"
    platform::SpeedButton *B_Imprimir;     // "&Imprimir"
    QLabel *Label_Periodo;
    QLabel *Label_Totais;
    platform::DataGrid *DBGrid1;
    platform::Query *Q_Rol;
    platform::DataSource *DS_Rol;
    platform::LangComponent *siLang_F_RolBoletins;

    void FormShow() override;
    void B_RecalcularClick();
    void B_ImprimirClick();

    // What the last recompute changed (empty when none ran or nothing changed).
    const std::vector<bulletin::AlteracaoSaldo> &alteracoes() const { return m_alteracoes; }

private:
    void AbreRol();
    bool linhaMarcada(int linha) const;

    bulletin::FiltroRol m_filtro;
    QString m_razaoEmpresa;
    std::vector<bulletin::AlteracaoSaldo> m_alteracoes;
};
