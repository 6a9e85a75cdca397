// Printing every bulletin of a period (or of one species group) into one file or
// queue, through the same printout units as the browser's print commands.
#include "tools/BoletinsDoPeriodo.h"
#include "tools/Comandos.h"
#include "tools/DocumentoEmSequencia.h"
#include "tools/DocumentosImpressao.h"
#include "tools/IndiceArquivo.h"
#include "tools/SaidaImpressao.h"
#include "tools/SessaoFerramenta.h"
#include "tools/Terminal.h"
#include "tools/TextosFerramenta.h"

#include "platform/cellprint/CellPrint.h"

namespace {

// The accepted names are gathered in the order of DocumentosImpressao(), so the position of the
// chosen name is also the position of its document. A new entry there becomes an accepted value of
// --documento with no change here.
const DocumentoImpressao &LeDocumento(const Opcoes &opcoes)
{
    QStringList nomes;
    for (const DocumentoImpressao &d : DocumentosImpressao())
        nomes << d.nome;
    const QString nome = opcoes.escolha(QStringLiteral("--documento"), nomes, QString());
    // The empty default stands for an option not given; it has to be caught before indexOf, whose
    // result is used as an index.
    if (nome.isEmpty())
        throw UsoInvalido(TextoFerramenta("FaltaOpcao", QStringLiteral("--documento")));
    return DocumentosImpressao().at(size_t(nomes.indexOf(nome)));
}

} // namespace

void ComandoImprimir(SessaoFerramenta &sessao, const Opcoes &opcoes)
{
    const qint64 codigo = opcoes.inteiro(QStringLiteral("--empresa"));
    const Periodo periodo = LePeriodo(opcoes, QStringLiteral("--data"));
    // Whether a group was given is kept apart from its number, so that the 0 used as a filler is
    // not taken for a group to filter by.
    const bool porGrupo = opcoes.contem(QStringLiteral("--grupo"));
    const qint64 grupo = porGrupo ? opcoes.inteiro(QStringLiteral("--grupo")) : 0;
    EscolhasImpressao escolhas;
    escolhas.tipoAbateEscolha = opcoes.escolha(
        QStringLiteral("--tipo"), {QStringLiteral("P"), QStringLiteral("T"), QStringLiteral("0")}, QStringLiteral("P"));
    escolhas.agrupado =
        opcoes.escolha(QStringLiteral("--agrupado"), {QStringLiteral("0"), QStringLiteral("1")}, QStringLiteral("1"))
            .toInt();
    const DocumentoImpressao &documento = LeDocumento(opcoes);
    const QString modo =
        opcoes.escolha(QStringLiteral("--modo"), {QStringLiteral("formulario"), QStringLiteral("texto")}, QString());
    // The mode has no default: it decides both the layout of the selections and the kind of
    // output, so its absence is a usage error.
    if (modo.isEmpty())
        throw UsoInvalido(TextoFerramenta("FaltaOpcao", QStringLiteral("--modo")));
    escolhas.layoutFormulario = modo == QLatin1String("formulario");
    // Built before the session is entered, so that a refused output ends the command before the
    // bulletins are read. The third argument is true for text mode.
    SaidaImpressao saida(opcoes.texto(QStringLiteral("--saida")), opcoes.texto(QStringLiteral("--fila")),
                         !escolhas.layoutFormulario, opcoes.contem(QStringLiteral("--arquivo")));

    sessao.entra();
    const platform::Record empresa = sessao.empresa(codigo);
    escolhas.empresaSessao = sessao.empresaSessao();
    const std::vector<bulletin::SelecaoImpressao> selecoes = SelecoesDoPeriodo(
        empresa, periodo.inicio, periodo.fim, escolhas, porGrupo ? std::optional<qint64>(grupo) : std::nullopt);

    IndiceArquivo indice;
    int paginas = 0;
    if (escolhas.layoutFormulario) {
        // All selections go in at once and the parts are matched to them by position: partes[i] is
        // the printout of selecoes[i].
        std::vector<std::shared_ptr<const platform::PageDocument>> partes = documento.formularios(
            selecoes, [&](size_t i) { EscreveProgressoBoletim(i, selecoes.size(), selecoes[i]); });
        for (size_t i = 0; i < partes.size(); ++i) {
            // The page passed is the count before this part is added, hence its first page counted
            // from 0. Parts of 2, 3 and 1 pages are entered at 0, 2 and 5, and paginas ends at 6.
            indice.adiciona(selecoes[i], documento.titulo, paginas);
            paginas += partes[i]->pageCount();
        }
        // The parts are moved away here, so their pages have to be counted before this line.
        DocumentoEmSequencia tudo(std::move(partes), documento.titulo);
        tudo.setInfo(indice.descricao(empresa, documento.titulo, periodo.inicio, periodo.fim));
        saida.gravaFormulario(tudo);
    } else {
        // The first printout goes straight onto the whole job, so the paper its unit
        // sets is the job's; the others add their pages after it.
        platform::CellPrint tudo;
        tudo.setPreviewOnClose(false);
        tudo.setTitle(documento.titulo);
        for (size_t i = 0; i < selecoes.size(); ++i) {
            EscreveProgressoBoletim(i, selecoes.size(), selecoes[i]);
            // Taken before the bulletin is printed, the number of pages so far is the index of its
            // first page.
            indice.adiciona(selecoes[i], documento.titulo, int(tudo.pages().size()));
            if (i == 0) {
                documento.texto(selecoes[i], tudo);
                continue;
            }
            // Each later bulletin gets a job of its own, which is appended once its printout is
            // complete.
            platform::CellPrint job;
            job.setPreviewOnClose(false);
            job.setTitle(documento.titulo);
            documento.texto(selecoes[i], job);
            tudo.appendJob(job);
        }
        // Read after the last append, so it covers the whole job.
        paginas = int(tudo.pages().size());
        // The description needs the index complete, and it is set before the job is handed to the
        // output.
        tudo.setDocumentInfo(indice.descricao(empresa, documento.titulo, periodo.inicio, periodo.fim));
        saida.gravaTexto(tudo);
    }
    EscreveResultado(
        TextoFerramenta("Impresso", QString::number(selecoes.size()), QString::number(paginas), saida.destino()));
}
