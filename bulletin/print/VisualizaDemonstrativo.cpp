/*
 * Previews the ICMS credit statement in one of two layouts, after a check that ends with a message
 * when no bulletin is selected; layoutFormulario picks the form report in TF_Preview, and
 * otherwise a CellPrint job is filled.
 */
#include "bulletin/print/VisualizaDemonstrativo.h"

#include "bulletin/model/DemonstrativoCreditoICMS.h"
#include "bulletin/model/SelecaoImpressao.h"
#include "bulletin/print/DemonstrativoFormulario.h"
#include "bulletin/print/ImpressaoDemonstrativoTexto.h"
#include "framework/U_Preview.h"
#include "platform/cellprint/CellPrint.h"
#include "platform/ui/DialogPoint.h"
#include "platform/ui/LangComponent.h"

namespace bulletin {

void VisualizaDemonstrativo(QWidget *owner, const SelecaoImpressao &selecao)
{
    if (!selecao.temBoletim()) {
        platform::DialogPoint::information(
            owner, platform::LangComponent::textOf(owner, QStringLiteral("Não há boletim para imprimir.")));
        return;
    }
    if (selecao.layoutFormulario) {
        DemonstrativoFormulario formulario(selecao);
        // The form has no room for it on the page; the values-only printout lists it
        // under its lines.
        const QString aviso = AvisoComplementosSemBoletim(ComplementosSemBoletim(selecao));
        // An empty text means there is nothing to tell. The message comes before the preview, so
        // the user knows what the page leaves out.
        if (!aviso.isEmpty())
            platform::DialogPoint::information(owner, aviso);
        TF_Preview F_Preview(owner);
        F_Preview.Execute(formulario.relatorio());
        return;
    }
    platform::CellPrint RDprint2;
    RDprint2.setTitle(QStringLiteral("Demonstrativo de Crédito do ICMS"));
    ImprimeDemonstrativoTexto(selecao, RDprint2);
}

} // namespace bulletin
