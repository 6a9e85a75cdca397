#pragma once

class QWidget;

namespace bulletin {

struct SelecaoImpressao;

// "Imprimir Boletim" with "Imprime Layout Formulário" unchecked: the text-mode
// printout in the character engine's preview, from which the user prints or saves it.
// Without a current bulletin it says so and prints nothing.
void VisualizaBoletimTexto(QWidget *owner, const SelecaoImpressao &selecao);

} // namespace bulletin
