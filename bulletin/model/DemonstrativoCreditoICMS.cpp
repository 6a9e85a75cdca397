/*
 * Prepares the ICMS credit demonstrative: the server call that yields its lines, the notice on
 * complements left without credit, and the splitting of document text into narrow rows. The
 * figures come from server functions; the code here only passes the selection and shapes text.
 */
#include "bulletin/model/DemonstrativoCreditoICMS.h"

#include "bulletin/model/SelecaoImpressao.h"
#include "platform/core/Format.h"
#include "platform/db/Query.h"
#include "session/Consulta.h"

namespace bulletin {

namespace {

// Decodes the literals as UTF-8, which the accented letters of the notice need.
QString L(const char *linha)
{
    return QString::fromUtf8(linha);
}

constexpr int LarguraDocumento = 13;

} // namespace

QStringList SqlDemonstrativoCreditoICMS()
{
    return {
        L("SELECT /*PRG# 3287*/ D.*"),
        L("  FROM PKG_BOLETIM_ABATE.LINHAS_DEMONSTRATIVO(CAST(:ID_BOLETIM_ABATE AS NUMERIC),"),
        L("                                             CAST(:P_GERAR_AGRUPADO_GRUPO_ESPECIE AS NUMERIC)) D"),
    };
}

void ParametrosDemonstrativo(platform::Query &q, const SelecaoImpressao &selecao)
{
    q.paramByName(QStringLiteral("ID_BOLETIM_ABATE")).setAsFloat(selecao.idBoletim());
    q.paramByName(QStringLiteral("P_GERAR_AGRUPADO_GRUPO_ESPECIE")).setAsFloat(selecao.agrupado);
}

// Runs its own query at once and returns the numbers as text, ready for
// AvisoComplementosSemBoletim.
QStringList ComplementosSemBoletim(const SelecaoImpressao &selecao)
{
    Consulta q({L("SELECT /*PRG# 3287*/ NOTA_ENTRADA"),
                L("  FROM PKG_BOLETIM_ABATE.COMPLEMENTOS_SEM_BOLETIM(CAST(:ID_BOLETIM_ABATE AS NUMERIC))")});
    q.paramByName(QStringLiteral("ID_BOLETIM_ABATE")).setAsFloat(selecao.idBoletim());
    q.open();
    QStringList notas;
    for (q.first(); !q.eof(); q.next())
        notas << platform::format::floatToStr(q.fieldByName(QStringLiteral("NOTA_ENTRADA")).asFloat());
    return notas;
}

QString AvisoComplementosSemBoletim(const QStringList &notas)
{
    if (notas.isEmpty())
        return {};
    return L("Nota(s) complementar(es) do dia sem nota de origem em boletim, não creditada(s): ")
        + notas.join(QStringLiteral(", "));
}

// For "MG 1234567 890123" the 13th character is the 9, inside the second number. The last space
// before it is at index 10, so the cut is 11: the first piece is "MG 1234567" and the remaining
// "890123" fits as the last.
QStringList QuebraDocumento(const QString &texto)
{
    QStringList pedacos;
    qsizetype inicio = 0;
    // Each cut is at least 1, so the loop ends. Text of exactly 13 characters is not cut, and
    // empty text gives one empty piece.
    while (texto.size() - inicio > LarguraDocumento) {
        const QString janela = texto.mid(inicio, LarguraDocumento);
        qsizetype corte = LarguraDocumento;
        // A space in 13th place means the twelve characters before it end on a whole word, so no
        // search is needed.
        if (janela.at(LarguraDocumento - 1) == u' ') {
            corte = LarguraDocumento - 1;   // goes on at that space
        } else {
            // The word holding the 13th character starts after the last space before it.
            const qsizetype espaco = janela.lastIndexOf(u' ', LarguraDocumento - 2);
            if (espaco >= 0)
                corte = espaco + 1;
        }
        pedacos << janela.left(corte).trimmed();
        inicio += corte;
    }
    pedacos << texto.mid(inicio);
    return pedacos;
}

} // namespace bulletin
