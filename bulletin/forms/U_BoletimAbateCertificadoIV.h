#pragma once

#include "bulletin/forms/C_BoletimAbateCertificado.h"

// Editor of a certificate of credit for the graphic account (group IV): the states
// other than the company's own.
class TF_BoletimAbateCertificadoIV : public TCF_BoletimAbateCertificado {
    Q_OBJECT
public:
    explicit TF_BoletimAbateCertificadoIV(QWidget *parent = nullptr);
};
