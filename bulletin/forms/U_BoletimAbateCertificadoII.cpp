#include "bulletin/forms/U_BoletimAbateCertificadoII.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DataComboBox.h"

TF_BoletimAbateCertificadoII::TF_BoletimAbateCertificadoII(QWidget *parent) : TCF_BoletimAbateCertificado(parent)
{
    setObjectName(QStringLiteral("F_BoletimAbateCertificadoII"));
    setWindowTitle(QStringLiteral("Crédito a Utilizar (II)"));
    DefineEstados({QStringLiteral("SP")});
}

void TF_BoletimAbateCertificadoII::FormShow()
{
    TCF_BoletimAbateCertificado::FormShow();
    // The preselected state is stored, so the row holds what the user sees; a
    // certificate that already names its state keeps it.
    if (!MainTable || DBComboBox1->count() == 0)
        return;
    const auto estado = MainTable->state();
    if (estado != platform::DataSetState::Edit && estado != platform::DataSetState::Insert)
        return;
    platform::Field &uf = MainTable->fieldByName(QStringLiteral("UF"));
    if (uf.isNull())
        uf.setAsString(DBComboBox1->itemText(0));
}
