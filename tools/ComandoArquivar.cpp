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

    IndiceArquivo indice;
    std::vector<std::shared_ptr<const platform::PageDocument>> partes;
    int paginas = 0;
    for (size_t i = 0; i < selecoes.size(); ++i) {
        EscreveProgressoBoletim(i, selecoes.size(), selecoes[i]);
        for (const DocumentoImpressao &documento : DocumentosImpressao()) {
            indice.adiciona(selecoes[i], documento.titulo, paginas);
            partes.push_back(documento.formularios({selecoes[i]}, [](size_t) {}).front());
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
