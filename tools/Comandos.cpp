/*
 * Holds the table that ties each command name to its help key, the options it accepts and the
 * function that runs it. ComandoPorNome searches that same table, so a command can be found by
 * name only if it has an entry here. The pointer it returns points into the table itself, which
 * lives until the program ends.
 */
#include "tools/Comandos.h"

const std::vector<Comando> &Comandos()
{
    // Built once, on the first call. In each entry the first inner list holds options that need a
    // value and the second bare switches; Opcoes refuses whatever is in neither, so "empresas",
    // with {}, accepts no option.
    static const std::vector<Comando> comandos{
        {QStringLiteral("empresas"), "AjudaEmpresas", {}, ComandoEmpresas},
        {QStringLiteral("listar"),
         "AjudaListar",
         {{QStringLiteral("--empresa"), QStringLiteral("--de"), QStringLiteral("--ate"), QStringLiteral("--tipo")},
          {QStringLiteral("--json")}},
         ComandoListar},
        {QStringLiteral("gerar"),
         "AjudaGerar",
         {{QStringLiteral("--empresa"), QStringLiteral("--data"), QStringLiteral("--ate"), QStringLiteral("--tipo"),
           QStringLiteral("--agrupado")},
          {}},
         ComandoGerar},
        {QStringLiteral("imprimir"),
         "AjudaImprimir",
         {{QStringLiteral("--empresa"), QStringLiteral("--data"), QStringLiteral("--ate"), QStringLiteral("--grupo"),
           QStringLiteral("--tipo"), QStringLiteral("--agrupado"), QStringLiteral("--documento"),
           QStringLiteral("--modo"), QStringLiteral("--saida"), QStringLiteral("--fila")},
          {QStringLiteral("--arquivo")}},
         ComandoImprimir},
        {QStringLiteral("rol"),
         "AjudaRol",
         {{QStringLiteral("--empresa"), QStringLiteral("--de"), QStringLiteral("--ate"), QStringLiteral("--tipo"),
           QStringLiteral("--grupo"), QStringLiteral("--saida")},
          {QStringLiteral("--recalcular"), QStringLiteral("--json")}},
         ComandoRol},
        {QStringLiteral("arquivar"),
         "AjudaArquivar",
         {{QStringLiteral("--empresa"), QStringLiteral("--de"), QStringLiteral("--ate"), QStringLiteral("--tipo"),
           QStringLiteral("--saida")},
          {}},
         ComandoArquivar},
    };
    return comandos;
}

// Compares the name exactly, so "Listar" does not find "listar"; an unknown name gives nullptr,
// which the caller must test.
const Comando *ComandoPorNome(const QString &nome)
{
    for (const Comando &c : Comandos())
        if (c.nome == nome)
            return &c;
    return nullptr;
}
