/*
 * Builds the texts that identify a bulletin's printout from the selection's two rows, the
 * bulletin's and the company's.
 */
#include "bulletin/print/DescricaoArquivo.h"

#include "platform/core/Format.h"

namespace bulletin {

QString IdentificacaoBoletim(const SelecaoImpressao &selecao)
{
    const platform::Record &b = selecao.boletim;
    // One arg() call with all three texts replaces the markers in a single pass, so a "%1" inside
    // a description would stay as written.
    return QStringLiteral("%1 — %2 — %3")
        .arg(b.asString(QStringLiteral("NUMERO_ANO")), platform::format::dateToStr(b.asDate(QStringLiteral("DATA"))),
             b.asString(QStringLiteral("DESCRICAO_GRUPO_ESPECIE")));
}

platform::DocumentInfo DescricaoArquivo(const SelecaoImpressao &selecao, const QString &documento)
{
    platform::DocumentInfo info;
    info.author = selecao.empresa.asString(QStringLiteral("RAZAO_EMPRESA"));
    info.subject = documento + QStringLiteral(" ") + IdentificacaoBoletim(selecao);
    return info;
}

} // namespace bulletin
