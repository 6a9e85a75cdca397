#include "bulletin/print/VisualizaBoletimFormulario.h"

#include "bulletin/model/SelecaoImpressao.h"
#include "bulletin/print/BoletimFormulario.h"
#include "framework/U_Preview.h"
#include "platform/ui/DialogPoint.h"

namespace bulletin {

void VisualizaBoletimFormulario(QWidget *owner, const SelecaoImpressao &selecao)
{
    if (!selecao.temBoletim()) {
        platform::DialogPoint::information(owner, QStringLiteral("Não há boletim para imprimir."));
        return;
    }
    BoletimFormulario formulario(selecao);
    TF_Preview F_Preview(owner);
    F_Preview.Execute(formulario.relatorio());
}

} // namespace bulletin
