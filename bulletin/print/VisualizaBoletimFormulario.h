#pragma once

class QWidget;

namespace bulletin {

struct SelecaoImpressao;

// "Imprimir Boletim" with "Imprime Layout Formulário" checked: the form layout of the
// selected bulletin in the preview, which the owner holds only while it is shown.
void VisualizaBoletimFormulario(QWidget *owner, const SelecaoImpressao &selecao);

} // namespace bulletin
