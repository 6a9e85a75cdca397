/*
 * Keeps the tool's messages and help texts in one table, a row per key with its wording in three
 * languages, and hands out the wording for the active language. TextoFerramenta asks componente,
 * which on first use builds a language component, loads the table into it and ties it to the
 * module's dispatcher. That component is shared by later calls, so callers need no setup, but a
 * text requested before the language is set comes in whichever language is active then. Markers
 * such as %1 are returned unfilled, for the caller to replace.
 */
#include "tools/TextosFerramenta.h"

#include "platform/ui/LangComponent.h"
#include "platform/ui/LangDispatcher.h"

namespace {

// The three wordings of a row need the same % markers, because the caller fills them without
// knowing which language was chosen. ValorInvalido filled with --language, 5 and 1|2|3 reads in
// English: --language: "5" is not accepted (use 1|2|3). If one wording lost its %2, the rejected
// value would vanish in that language alone. The markers may stand in a different order in each
// language, since arg matches them by number and not by position.
struct Texto {
    // Matched by spelling at run time, so the compiler does not notice a mistyped key: a key that
    // was not loaded gives an empty text, the same result componente uses to detect an unfilled
    // component. Keys are also reached indirectly, through the ajuda field of Comando in main, so
    // renaming one means changing those places as well as the direct calls. Keep keys in plain
    // ASCII, because both loading and lookup convert them with fromLatin1.
    const char *chave;
    // Language 1 of defineIdioma, and the one main falls back on when --language is absent. Only
    // position ties a wording to its language, both in the rows and in the list given to
    // addString, so two swapped wordings still compile and simply appear under the wrong language.
    const char *pt;
    // Language 2. The wordings hold accented letters as UTF-8, which is why they are converted
    // with fromUtf8 and not like the keys: read as Latin-1, the two bytes of one accented letter
    // would come out as two wrong characters.
    const char *es;
    // Language 3. Long wordings separate their lines with a line feed but do not end in one,
    // because the output functions in Terminal add the last one; another would print an empty
    // line. In help texts %1 has a fixed use: main replaces it with the document names joined by
    // |, as AjudaImprimir expects, so a help text must not contain %1 for anything else.
    const char *en;
};

// clang-format off
const Texto textos[] = {
    {"Uso",
     "Uso: kolta-boletim [--language 1|2|3] COMANDO [OPÇÕES]\n"
     "Comandos: empresas, listar, gerar, imprimir, rol, arquivar. \"kolta-boletim COMANDO --help\" mostra as opções de cada um.",
     "Uso: kolta-boletim [--language 1|2|3] COMANDO [OPCIONES]\n"
     "Comandos: empresas, listar, gerar, imprimir, rol, arquivar. \"kolta-boletim COMANDO --help\" muestra las opciones de cada uno.",
     "Usage: kolta-boletim [--language 1|2|3] COMMAND [OPTIONS]\n"
     "Commands: empresas, listar, gerar, imprimir, rol, arquivar. \"kolta-boletim COMMAND --help\" shows each one's options."},
    {"AjudaEmpresas",
     "kolta-boletim empresas\n  Lista as empresas que o usuário pode ver: código, nome e UF.",
     "kolta-boletim empresas\n  Lista las empresas que el usuario puede ver: código, nombre y UF.",
     "kolta-boletim empresas\n  Lists the companies the user may see: code, name and state."},
    {"AjudaListar",
     "kolta-boletim listar --empresa N --de DD/MM/AAAA [--ate DD/MM/AAAA] [--tipo P|T|0] [--json]\n"
     "  Lista os boletins do período por data e número. --tipo: P próprio (padrão), T terceiro, 0 todos.",
     "kolta-boletim listar --empresa N --de DD/MM/AAAA [--ate DD/MM/AAAA] [--tipo P|T|0] [--json]\n"
     "  Lista los boletines del período por fecha y número. --tipo: P propio (por defecto), T tercero, 0 todos.",
     "kolta-boletim listar --empresa N --de DD/MM/YYYY [--ate DD/MM/YYYY] [--tipo P|T|0] [--json]\n"
     "  Lists the period's bulletins by date and number. --tipo: P own (default), T third party, 0 both."},
    {"AjudaGerar",
     "kolta-boletim gerar --empresa N --data DD/MM/AAAA [--ate DD/MM/AAAA] [--tipo P|T] [--agrupado 0|1]\n"
     "  Gera no servidor os boletins de cada dia sem boletim e diz, por dia, o que criou.\n"
     "  --agrupado 1 (padrão): um boletim por grupo de espécie; 0: todas as espécies.",
     "kolta-boletim gerar --empresa N --data DD/MM/AAAA [--ate DD/MM/AAAA] [--tipo P|T] [--agrupado 0|1]\n"
     "  Genera en el servidor los boletines de cada día sin boletín y dice, por día, qué creó.\n"
     "  --agrupado 1 (por defecto): un boletín por grupo de especie; 0: todas las especies.",
     "kolta-boletim gerar --empresa N --data DD/MM/YYYY [--ate DD/MM/YYYY] [--tipo P|T] [--agrupado 0|1]\n"
     "  Generates on the server the bulletins of each day that has none and says, per day, what it created.\n"
     "  --agrupado 1 (default): one bulletin per species group; 0: all species."},
    {"AjudaImprimir",
     "kolta-boletim imprimir --empresa N --data DD/MM/AAAA [--ate DD/MM/AAAA] [--grupo ID] [--tipo P|T|0]\n"
     "                       [--agrupado 0|1] --documento %1 --modo formulario|texto\n"
     "                       --saida ARQUIVO [--arquivo] | --fila FILA\n"
     "  Imprime num só arquivo cada boletim dos dias (ou de um grupo de espécie), por data e número.\n"
     "  ARQUIVO: .pdf; no modo texto também .txt, .json ou .escp. --fila: fila de impressão\n"
     "  (ESC/P sem conversão no modo texto). O agrupamento gravado no boletim prevalece sobre --agrupado.\n"
     "  --arquivo: o PDF em PDF/A-1b, para guardar.",
     "kolta-boletim imprimir --empresa N --data DD/MM/AAAA [--ate DD/MM/AAAA] [--grupo ID] [--tipo P|T|0]\n"
     "                       [--agrupado 0|1] --documento %1 --modo formulario|texto\n"
     "                       --saida ARCHIVO [--arquivo] | --fila COLA\n"
     "  Imprime en un solo archivo cada boletín de los días (o de un grupo de especie), por fecha y número.\n"
     "  ARCHIVO: .pdf; en modo texto también .txt, .json o .escp. --fila: cola de impresión\n"
     "  (ESC/P sin conversión en modo texto). La agrupación grabada en el boletín prevalece sobre --agrupado.\n"
     "  --arquivo: el PDF en PDF/A-1b, para archivar.",
     "kolta-boletim imprimir --empresa N --data DD/MM/YYYY [--ate DD/MM/YYYY] [--grupo ID] [--tipo P|T|0]\n"
     "                       [--agrupado 0|1] --documento %1 --modo formulario|texto\n"
     "                       --saida FILE [--arquivo] | --fila QUEUE\n"
     "  Prints every bulletin of the days (or of one species group) into one file, by date and number.\n"
     "  FILE: .pdf; in text mode also .txt, .json or .escp. --fila: a printer queue\n"
     "  (raw ESC/P in text mode). A bulletin's recorded grouping wins over --agrupado.\n"
     "  --arquivo: the PDF as PDF/A-1b, for archiving."},
    {"AjudaRol",
     "kolta-boletim rol --empresa N --de DD/MM/AAAA --ate DD/MM/AAAA [--tipo P|T|0] [--grupo ID]\n"
     "                  [--recalcular] [--saida ARQUIVO.pdf | --json]\n"
     "  Lista o rol de boletins do período, cadeia por cadeia, com a movimentação do gado e as marcas\n"
     "  de saldo divergente e cadeia quebrada; --json em JSON, --saida impresso em PDF.\n"
     "  --recalcular: antes, recalcula os saldos marcados até o fim de cada cadeia e diz o que mudou.",
     "kolta-boletim rol --empresa N --de DD/MM/AAAA --ate DD/MM/AAAA [--tipo P|T|0] [--grupo ID]\n"
     "                  [--recalcular] [--saida ARCHIVO.pdf | --json]\n"
     "  Lista el rol de boletines del período, cadena por cadena, con el movimiento del ganado y las marcas\n"
     "  de saldo divergente y cadena rota; --json en JSON, --saida impreso en PDF.\n"
     "  --recalcular: antes, recalcula los saldos marcados hasta el fin de cada cadena y dice qué cambió.",
     "kolta-boletim rol --empresa N --de DD/MM/YYYY --ate DD/MM/YYYY [--tipo P|T|0] [--grupo ID]\n"
     "                  [--recalcular] [--saida FILE.pdf | --json]\n"
     "  Lists the period's bulletin register, chain by chain, with the herd movement and the marks\n"
     "  for a differing balance and a broken chain; --json as JSON, --saida printed to a PDF.\n"
     "  --recalcular: first recomputes the flagged balances to the end of each chain and says what changed."},
    {"AjudaArquivar",
     "kolta-boletim arquivar --empresa N --de DD/MM/AAAA --ate DD/MM/AAAA [--tipo P|T|0] --saida ARQUIVO.pdf\n"
     "  Grava num só PDF/A-1b, para guardar, cada boletim do período no layout formulário seguido do seu\n"
     "  demonstrativo, com uma entrada por boletim no sumário do PDF e páginas numeradas por boletim.",
     "kolta-boletim arquivar --empresa N --de DD/MM/AAAA --ate DD/MM/AAAA [--tipo P|T|0] --saida ARCHIVO.pdf\n"
     "  Graba en un solo PDF/A-1b, para archivar, cada boletín del período en el diseño formulario seguido de su\n"
     "  demostrativo, con una entrada por boletín en el índice del PDF y páginas numeradas por boletín.",
     "kolta-boletim arquivar --empresa N --de DD/MM/YYYY --ate DD/MM/YYYY [--tipo P|T|0] --saida FILE.pdf\n"
     "  Writes into one PDF/A-1b file, for archiving, every bulletin of the period in the form layout followed\n"
     "  by its demonstrative, with an outline entry per bulletin and pages labelled by bulletin."},
    {"ArquivoSoPdf", "--arquivo grava PDF/A: dê --saida ARQUIVO.pdf.", "--arquivo graba PDF/A: dé --saida ARCHIVO.pdf.",
     "--arquivo writes PDF/A: give --saida FILE.pdf."},
    {"ComandoDesconhecido", "Comando desconhecido: \"%1\".", "Comando desconocido: \"%1\".", "Unknown command: \"%1\"."},
    {"FaltaComando", "Falta o comando.", "Falta el comando.", "The command is missing."},
    {"OpcaoDesconhecida", "Opção desconhecida para %1: \"%2\".", "Opción desconocida para %1: \"%2\".",
     "Unknown option for %1: \"%2\"."},
    {"OpcaoRepetida", "A opção %1 foi dada mais de uma vez.", "La opción %1 se dio más de una vez.",
     "The option %1 was given more than once."},
    {"FaltaValor", "A opção %1 precisa de um valor.", "La opción %1 necesita un valor.", "The option %1 needs a value."},
    {"FaltaOpcao", "Falta a opção %1.", "Falta la opción %1.", "The option %1 is missing."},
    {"ArgumentoSobrando", "Argumento inesperado: \"%1\".", "Argumento inesperado: \"%1\".", "Unexpected argument: \"%1\"."},
    {"DataInvalida", "%1: \"%2\" não é uma data DD/MM/AAAA válida.", "%1: \"%2\" no es una fecha DD/MM/AAAA válida.",
     "%1: \"%2\" is not a valid DD/MM/YYYY date."},
    {"PeriodoInvertido", "A data inicial %1 é posterior à data final %2.", "La fecha inicial %1 es posterior a la fecha final %2.",
     "The first date %1 is after the last date %2."},
    {"NaoNumerico", "%1: \"%2\" não é um número inteiro.", "%1: \"%2\" no es un número entero.", "%1: \"%2\" is not a whole number."},
    {"ValorInvalido", "%1: \"%2\" não é aceito (use %3).", "%1: \"%2\" no es aceptado (use %3).", "%1: \"%2\" is not accepted (use %3)."},
    {"EmpresaNaoPermitida", "A empresa %1 não está entre as empresas permitidas a este usuário.",
     "La empresa %1 no está entre las empresas permitidas a este usuario.",
     "Company %1 is not among the companies this user may see."},
    {"SaidaOuFila", "Dê --saida ou --fila (um dos dois).", "Dé --saida o --fila (uno de los dos).",
     "Give either --saida or --fila."},
    {"ExtensaoInvalida", "O arquivo \"%1\" não serve ao modo %2: use %3.", "El archivo \"%1\" no sirve al modo %2: use %3.",
     "The file \"%1\" does not fit the %2 mode: use %3."},
    {"ArquivoNaoGravavel", "O arquivo \"%1\" não pode ser gravado: %2.", "El archivo \"%1\" no se puede grabar: %2.",
     "The file \"%1\" cannot be written: %2."},
    {"EhPasta", "é uma pasta", "es una carpeta", "it is a folder"},
    {"EhLink", "é um link simbólico", "es un enlace simbólico", "it is a symbolic link"},
    {"NaoEhArquivo", "não é um arquivo comum", "no es un archivo común", "it is not a regular file"},
    {"SemBoletim", "Não há boletim para imprimir.", "No hay boletín para imprimir.", "There is no bulletin to print."},
    {"JaTemBoletim", "%1: já tem boletim; nada gerado.", "%1: ya tiene boletín; nada generado.",
     "%1: already has a bulletin; nothing generated."},
    {"NadaGerado", "%1: o servidor não criou boletim.", "%1: el servidor no creó boletín.",
     "%1: the server created no bulletin."},
    {"Gerados", "%1: %2 boletim(ns) criado(s): %3", "%1: %2 boletín(es) creado(s): %3", "%1: %2 bulletin(s) created: %3"},
    {"Imprimindo", "Boletim %1 de %2: %3 de %4 (%5)", "Boletín %1 de %2: %3 del %4 (%5)", "Bulletin %1 of %2: %3 of %4 (%5)"},
    {"Gerando", "Gerando %1...", "Generando %1...", "Generating %1..."},
    {"Impresso", "%1 boletim(ns), %2 página(s): %3", "%1 boletín(es), %2 página(s): %3", "%1 bulletin(s), %2 page(s): %3"},
    {"FilaInvalida", "--fila: \"%1\" não é um nome de fila de impressão (FILA ou FILA/INSTÂNCIA).",
     "--fila: \"%1\" no es un nombre de cola de impresión (COLA o COLA/INSTANCIA).",
     "--fila: \"%1\" is not a printer queue name (QUEUE or QUEUE/INSTANCE)."},
    {"OpcoesExclusivas", "As opções %1 e %2 não podem ser dadas juntas.", "Las opciones %1 y %2 no se pueden dar juntas.",
     "The options %1 and %2 cannot be given together."},
    {"SaldoAlterado", "%1: saldo %2 para %3", "%1: saldo %2 a %3", "%1: balance %2 to %3"},
    {"Vazio", "(vazio)", "(vacío)", "(empty)"},
    {"NenhumSaldoAlterado", "Nenhum saldo foi alterado.", "Ningún saldo fue alterado.", "No balance was changed."},
    {"RolImpresso", "Rol de boletins, %1 página(s): %2", "Rol de boletines, %1 página(s): %2",
     "Bulletin register, %1 page(s): %2"},
};
// clang-format on

platform::LangComponent &componente()
{
    // Built on the first call and kept until the program exits, so the texts are converted once
    // and then shared. It therefore outlives the SessaoFerramenta that main holds as a local
    // object, which is one reason the dispatcher is compared again on each call and not fixed here
    // at construction.
    static platform::LangComponent siLang(nullptr, QStringLiteral("siLang_KoltaBoletim"));
    // The first row stands for the whole table: if its text is empty, nothing has been loaded yet
    // and every row is added; otherwise the loop is skipped. This works under each of the three
    // languages only because Uso has a wording in all of them. A row placed before it must also be
    // non-empty in all three, or the table would be loaded again on each call made in the language
    // left blank.
    if (siLang.string(QString::fromLatin1(textos[0].chave)).isEmpty())
        for (const Texto &t : textos)
            siLang.addString(QString::fromLatin1(t.chave),
                             {QString::fromUtf8(t.pt), QString::fromUtf8(t.es), QString::fromUtf8(t.en)});
    // Follows whichever dispatcher the module registered last.
    if (siLang.dispatcher() != platform::LangDispatcher::moduleDispatcher())
        siLang.setDispatcher(platform::LangDispatcher::moduleDispatcher());
    // Returned by reference because the loaded texts and the dispatcher link live in this one
    // object; by now both are in place, so the caller can look up a key at once.
    return siLang;
}

} // namespace

// Picks the language at the moment of the call and returns a finished string, so a later
// defineIdioma does not alter texts already obtained. This shows in main: the message for a
// rejected --language value is composed before defineIdioma runs, while errors raised afterwards,
// such as an unknown command, are in the chosen language.
QString TextoFerramenta(const char *chave)
{
    // The header's template with arguments calls this function for the raw text and then applies
    // arg. Given a key alone, both overloads would match, and C++ prefers the one that is not a
    // template; that choice keeps the template from calling itself without end, so this signature
    // has to remain an exact match for a lone const char pointer.
    return componente().string(QString::fromLatin1(chave));
}
