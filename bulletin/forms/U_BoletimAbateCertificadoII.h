#pragma once

#include "bulletin/forms/C_BoletimAbateCertificado.h"

// Editor of a certificate of credit used (group II); the company's own state is
// the one offered and comes preselected.
class TF_BoletimAbateCertificadoII : public TCF_BoletimAbateCertificado {
    Q_OBJECT
public:
    explicit TF_BoletimAbateCertificadoII(QWidget *parent = nullptr);

    void FormShow() override;
};
