// A period's bulletins kept as one archival file: each bulletin in its form layout
// followed by its demonstrative, as PDF/A with an outline entry per bulletin.
#include "tools/BoletinsDoPeriodo.h"
#include "tools/Comandos.h"
#include "tools/DocumentoEmSequencia.h"
#include "tools/DocumentosImpressao.h"
#include "tools/IndiceArquivo.h"
#include "tools/SaidaImpressao.h"
#include "tools/SessaoFerramenta.h"
#include "tools/Terminal.h"
#include "tools/TextosFerramenta.h"

void ComandoArquivar(SessaoFerramenta &sessao, const Opcoes &opcoes)
{
    const qint64 codigo = opcoes.inteiro(QStringLiteral("--empresa"));
    const Periodo periodo = LePeriodo(opcoes, QStringLiteral("--de"));
    opcoes.obrigatorio(QStringLiteral("--ate")); // an archive names its whole period
    EscolhasImpressao escolhas;
    escolhas.tipoAbateEscolha = opcoes.escolha(
        QStringLiteral("--tipo"), {QStringLiteral("P"), QStringLiteral("T"), QStringLiteral("0")}, QStringLiteral("P"));
    escolhas.layoutFormulario = true;
    const QString arquivo = opcoes.obrigatorio(QStringLiteral("--saida"));
    SaidaImpressao saida(arquivo, QString(), false, true);

    sessao.entra();
    const platform::Record empresa = sessao.empresa(codigo);
    escolhas.empresaSessao = sessao.empresaSessao();
    const std::vector<bulletin::SelecaoImpressao> selecoes =
        SelecoesDoPeriodo(empresa, periodo.inicio, periodo.fim, escolhas);

    // Each printout is made for the whole period at once, so its reads are shared by
    // every bulletin; the archive then takes them bulletin by bulletin.
    const std::vector<DocumentoImpressao> &documentos = DocumentosImpressao();
    std::vector<std::vector<std::shared_ptr<const platform::PageDocument>>> porDocumento;
    for (size_t d = 0; d < documentos.size(); ++d)
        porDocumento.push_back(documentos[d].formularios(selecoes, [&](size_t i) {
            if (d == 0)
                EscreveProgressoBoletim(i, selecoes.size(), selecoes[i]);
        }));

    IndiceArquivo indice;
    std::vector<std::shared_ptr<const platform::PageDocument>> partes;
    int paginas = 0;
    for (size_t i = 0; i < selecoes.size(); ++i) {
        for (size_t d = 0; d < documentos.size(); ++d) {
            indice.adiciona(selecoes[i], documentos[d].titulo, paginas);
            partes.push_back(porDocumento[d][i]);
            paginas += partes.back()->pageCount();
        }
    }
    const QString titulo = QStringLiteral("Boletins de Abate");
    DocumentoEmSequencia tudo(std::move(partes), titulo);
    tudo.setInfo(indice.descricao(empresa, titulo, periodo.inicio, periodo.fim));
    saida.gravaFormulario(tudo);
    EscreveResultado(
        TextoFerramenta("Impresso", QString::number(selecoes.size()), QString::number(paginas), saida.destino()));
}
