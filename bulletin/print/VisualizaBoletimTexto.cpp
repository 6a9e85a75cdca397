/*
 * Previews the text layout of the selected bulletin by titling a local CellPrint job and handing
 * it to ImprimeBoletimTexto, after a check that returns with a message before any job exists when
 * no bulletin is selected.
 */
#include "bulletin/print/VisualizaBoletimTexto.h"

#include "bulletin/model/SelecaoImpressao.h"
#include "bulletin/print/ImpressaoBoletimTexto.h"
#include "platform/cellprint/CellPrint.h"
#include "platform/ui/DialogPoint.h"
#include "platform/ui/LangComponent.h"

namespace bulletin {

void VisualizaBoletimTexto(QWidget *owner, const SelecaoImpressao &selecao)
{
    if (!selecao.temBoletim()) {
        platform::DialogPoint::information(
            owner, platform::LangComponent::textOf(owner, QStringLiteral("Não há boletim para imprimir.")));
        return;
    }
    platform::CellPrint RDprint1;
    RDprint1.setTitle(QStringLiteral("Boletim de Abate"));
    ImprimeBoletimTexto(selecao, RDprint1);
}

} // namespace bulletin
