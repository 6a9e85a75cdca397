#pragma once

class QWidget;

namespace bulletin {

struct SelecaoImpressao;

// "Imprimir Demonstrativo": with "Imprime Layout Formulário" checked the form layout
// in the report preview, else the values-only job in the character engine's preview;
// from either the user prints, saves a PDF or sends the job to a queue. Without a
// current bulletin it says so and prints nothing.
void VisualizaDemonstrativo(QWidget *owner, const SelecaoImpressao &selecao);

} // namespace bulletin
