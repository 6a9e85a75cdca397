#pragma once

#include "bulletin/forms/C_BoletimAbateDetalhe.h"
#include "bulletin/model/MovimentacaoGado.h"
#include "bulletin/model/SelecaoImpressao.h"

#include <functional>

class TF_BoletimAbateCertificadoII;
class TF_BoletimAbateCertificadoIV;

namespace platform {
class DataSource;
class LangComponent;
class Query;
class UpdateSql;
}

// The editor of one slaughter bulletin, opened by the browser on its current row:
// the bulletin's certificates in two groups, and the herd movement, whose balance
// for the next bulletin it writes into the row.
class TF_BoletimAbateDetalhe : public TCF_BoletimAbateDetalhe {
    Q_OBJECT
public:
    explicit TF_BoletimAbateDetalhe(QWidget *parent = nullptr);
    ~TF_BoletimAbateDetalhe() override;

    platform::Query *Q_CertificadoII;
    platform::UpdateSql *UPD_CertificadoII;
    platform::DataSource *DS_CertificadoII;
    platform::Query *Q_CertificadoIV;
    platform::UpdateSql *UPD_CertificadoIV;
    platform::DataSource *DS_CertificadoIV;
    TF_BoletimAbateCertificadoII *F_BoletimAbateCertificadoII;
    TF_BoletimAbateCertificadoIV *F_BoletimAbateCertificadoIV;
    platform::LangComponent *siLang_F_BoletimAbateDetalhe;

    double QtdeAbatida = 0;
    double SubtotalEntradas = 0;
    double SubtotalSaidas = 0;
    bulletin::MovimentacaoGado Movimentacao;   // as last shown

    // What the browser gives: its choices as a selection (the bulletin row is read
    // here from MainTable).
    std::function<bulletin::SelecaoImpressao()> SelecaoNavegador;

    void AlteraRegistro(platform::Query &MTable) override;
    void FormShow() override;

    // Exits and balance again from the row (enter and exit of the quantity boxes).
    void DBEdit1Enter(QObject *Sender);
    // Refuses a head count that is not a whole number of zero or more, and asks
    // (default "Não") before a negative balance is stored.
    void ValidaSaidas();

    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton7Click();

private:
    bulletin::SelecaoImpressao SelecaoAtual() const;
    double IdBoletim() const;
    void LimpaRotulos();
};
