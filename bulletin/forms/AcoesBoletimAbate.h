#pragma once

#include "bulletin/model/SelecaoImpressao.h"

#include <functional>

class QWidget;

namespace platform {
class Query;
}

namespace bulletin {

// What the browser opens but other units build: each unit registers its entry at
// start-up. While an entry is empty the browser keeps its button disabled and says
// in the button's hint that it is not available yet.
struct AcoesBoletimAbate {
    // "Imprimir Boletim" with "Imprime Layout Formulário" checked (the text mode is the
    // browser's own), also from the tool bar's print button; "Imprimir Demonstrativo".
    std::function<void(QWidget *owner, const SelecaoImpressao &)> imprimeBoletim;
    std::function<void(QWidget *owner, const SelecaoImpressao &)> imprimeDemonstrativo;
    // "Manutenção Boletim" and "Manutenção Demonstrativo": the line editors, one use each.
    std::function<void(QWidget *owner, const SelecaoImpressao &)> manutencaoBoletim;
    std::function<void(QWidget *owner, const SelecaoImpressao &)> manutencaoDemonstrativo;
    // "Observação Boletim": the list's current row is in edit state; the dialog posts
    // and applies it.
    std::function<void(QWidget *owner, platform::Query &lista, const SelecaoImpressao &)> observacaoBoletim;
};

// The entries of the units built so far.
AcoesBoletimAbate acoesPadrao();

// The entries in force (the built ones unless replaced); browsers created afterwards
// use them.
AcoesBoletimAbate &acoesBoletimAbate();

} // namespace bulletin
