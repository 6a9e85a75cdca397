/*
 * Sets up the group IV certificate editor with the states that UnidadesFederacao returns minus SP,
 * the one state the group II editor offers.
 */
#include "bulletin/forms/U_BoletimAbateCertificadoIV.h"

#include "bulletin/model/Certificados.h"

TF_BoletimAbateCertificadoIV::TF_BoletimAbateCertificadoIV(QWidget *parent) : TCF_BoletimAbateCertificado(parent)
{
    setObjectName(QStringLiteral("F_BoletimAbateCertificadoIV"));
    setWindowTitle(QStringLiteral("Crédito a Utilizar na Conta Gráfica (IV)"));
    QStringList estados = bulletin::UnidadesFederacao();
    estados.removeAll(QStringLiteral("SP"));
    DefineEstados(estados);
}
