/*
 * Supplies the table of actions the bulletin browser opens: the two print entries point straight
 * at functions, while three lambdas each build a dialog on the stack and run it modally.
 * acoesPadrao fills a fresh table, and acoesBoletimAbate hands out one shared table.
 */
#include "bulletin/forms/AcoesBoletimAbate.h"

#include "bulletin/forms/U_ObservacaoBoletim.h"
#include "bulletin/forms/U_RelBoletimAbate.h"
#include "bulletin/forms/U_RelDemonstICMS.h"
#include "bulletin/print/VisualizaBoletimFormulario.h"
#include "bulletin/print/VisualizaDemonstrativo.h"

namespace bulletin {

AcoesBoletimAbate acoesPadrao()
{
    AcoesBoletimAbate acoes;
    acoes.imprimeBoletim = VisualizaBoletimFormulario;
    acoes.imprimeDemonstrativo = VisualizaDemonstrativo;
    acoes.manutencaoBoletim = [](QWidget *owner, const SelecaoImpressao &selecao) {
        TF_RelBoletimAbate F_RelBoletimAbate(selecao, owner);
        F_RelBoletimAbate.showModal();
    };
    acoes.manutencaoDemonstrativo = [](QWidget *owner, const SelecaoImpressao &selecao) {
        TF_RelDemonstICMS F_RelDemonstICMS(selecao, owner);
        F_RelDemonstICMS.showModal();
    };
    acoes.observacaoBoletim = [](QWidget *owner, platform::Query &lista, const SelecaoImpressao &) {
        TF_ObservacaoBoletim F_ObservacaoBoletim(lista, owner);
        F_ObservacaoBoletim.showModal();
    };
    return acoes;
}

AcoesBoletimAbate &acoesBoletimAbate()
{
    // Built on the first call and then kept, so an entry replaced through the returned reference
    // stays replaced for later callers.
    static AcoesBoletimAbate acoes = acoesPadrao();
    return acoes;
}

} // namespace bulletin
