/*
 * Builds a PDF's outline and page labels as printouts are added, then hands out a copy completed
 * with author and subject. The copy leaves the collected state unchanged.
 */
#include "tools/IndiceArquivo.h"

#include "bulletin/print/DescricaoArquivo.h"
#include "platform/core/Format.h"

void IndiceArquivo::adiciona(const bulletin::SelecaoImpressao &selecao, const QString &titulo, int primeiraPagina)
{
    // Only the previous bulletin is remembered, so a bulletin's printouts must be added one after
    // another; coming back to an earlier one would open a second entry for it.
    if (m_info.outline.empty() || selecao.idBoletim() != m_ultimoBoletim) {
        m_info.outline.push_back({bulletin::IdentificacaoBoletim(selecao), primeiraPagina, {}});
        m_ultimoBoletim = selecao.idBoletim();
    }
    m_info.outline.back().children.push_back({titulo, primeiraPagina, {}});
    // The label prefix for "Boletim de Abate" of bulletin 003/2026 is "003/2026-B".
    m_info.pageLabels.push_back(
        {primeiraPagina, selecao.boletim.asString(QStringLiteral("NUMERO_ANO")) + u'-' + titulo.left(1).toUpper()});
}

platform::DocumentInfo IndiceArquivo::descricao(const platform::Record &empresa, const QString &titulo, QDate inicio,
                                                QDate fim) const
{
    platform::DocumentInfo info = m_info;
    info.author = empresa.asString(QStringLiteral("RAZAO_EMPRESA"));
    // One bulletin is named itself; several by their period.
    if (m_info.outline.size() == 1)
        info.subject = titulo + u' ' + m_info.outline.front().title;
    else
        info.subject = inicio == fim
            ? QStringLiteral("%1 de %2").arg(titulo, platform::format::dateToStr(inicio))
            : QStringLiteral("%1 de %2 a %3")
                  .arg(titulo, platform::format::dateToStr(inicio), platform::format::dateToStr(fim));
    return info;
}
