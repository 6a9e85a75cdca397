#pragma once

#include "tools/LinhaComando.h"

#include <functional>
#include <vector>

class SessaoFerramenta;

// A command of the tool: its name, the key of its help text, the options it takes and
// what it does. A command reads and checks all its options before it logs in.
struct Comando {
    QString nome;
    const char *ajuda;
    OpcoesAceitas aceitas;
    std::function<void(SessaoFerramenta &, const Opcoes &)> executa;
};

const std::vector<Comando> &Comandos();
const Comando *ComandoPorNome(const QString &nome);

void ComandoEmpresas(SessaoFerramenta &sessao, const Opcoes &opcoes);
void ComandoListar(SessaoFerramenta &sessao, const Opcoes &opcoes);
void ComandoGerar(SessaoFerramenta &sessao, const Opcoes &opcoes);
void ComandoImprimir(SessaoFerramenta &sessao, const Opcoes &opcoes);
void ComandoRol(SessaoFerramenta &sessao, const Opcoes &opcoes);
void ComandoArquivar(SessaoFerramenta &sessao, const Opcoes &opcoes);
