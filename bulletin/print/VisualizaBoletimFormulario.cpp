/*
 * Shows the form of the selected bulletin in a preview window, or tells the user there is none to
 * print and opens nothing.
 */
#include "bulletin/print/VisualizaBoletimFormulario.h"

#include "bulletin/model/SelecaoImpressao.h"
#include "bulletin/print/BoletimFormulario.h"
#include "framework/U_Preview.h"
#include "platform/ui/DialogPoint.h"
#include "platform/ui/LangComponent.h"

namespace bulletin {

void VisualizaBoletimFormulario(QWidget *owner, const SelecaoImpressao &selecao)
{
    if (!selecao.temBoletim()) {
        platform::DialogPoint::information(
            owner, platform::LangComponent::textOf(owner, QStringLiteral("Não há boletim para imprimir.")));
        return;
    }
    // Declared before the preview, so the report outlives the window showing it.
    BoletimFormulario formulario(selecao);
    TF_Preview F_Preview(owner);
    F_Preview.Execute(formulario.relatorio());
}

} // namespace bulletin
