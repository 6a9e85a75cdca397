#pragma once

#include "framework/C_DetailGrid5.h"

#include <QStringList>

#include <memory>

class QLabel;
class ValidacaoAntesDeGravar;

namespace platform {
class DataComboBox;
class DataEdit;
class DataSource;
class LangComponent;
}

// The layout shared by the two certificate editors: number, state and credit value
// of one certificate of the bulletin detail's lists.
class TCF_BoletimAbateCertificado : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TCF_BoletimAbateCertificado(QWidget *parent = nullptr);
    ~TCF_BoletimAbateCertificado() override;

    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    platform::DataEdit *DBEdit1;        // NUMERO_CERTIFICADO
    platform::DataComboBox *DBComboBox1; // UF
    platform::DataEdit *DBEdit3;        // VALOR_CREDITO
    // Also the titles of the two editors, which add nothing else of their own.
    platform::LangComponent *siLang_CF_BoletimAbateCertificado;

    // Binds the three inputs to the detail's data source of this editor's group.
    void LigaDados(platform::DataSource *source);
    // The states offered, sorted.
    void DefineEstados(const QStringList &estados);

    // Every save checks the input first (ValidaEntrada).
    void NovoRegistro(platform::Query &MTable) override;
    void AlteraRegistro(platform::Query &MTable) override;

    // Refuses a missing or repeated certificate number, a credit that is not an
    // amount and a state that is not one, with a message box, before anything is written.
    void ValidaEntrada();

private:
    void ValidaNumero();
};
