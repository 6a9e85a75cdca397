// Generation over a period: each day without a bulletin of the chosen slaughter type is
// generated on the server, as the browser's "Gerar" does for one day.
#include "tools/BoletinsDoPeriodo.h"
#include "tools/Comandos.h"
#include "tools/SessaoFerramenta.h"
#include "tools/Terminal.h"
#include "tools/TextosFerramenta.h"

#include "bulletin/model/GeracaoBoletim.h"
#include "platform/core/Format.h"
#include "platform/core/PrintableText.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

void ComandoGerar(SessaoFerramenta &sessao, const Opcoes &opcoes)
{
    // The options are all read before the session is entered, so a wrong one ends the command
    // before any day is touched.
    const qint64 codigo = opcoes.inteiro(QStringLiteral("--empresa"));
    const Periodo periodo = LePeriodo(opcoes, QStringLiteral("--data"));
    const QString tipo =
        opcoes.escolha(QStringLiteral("--tipo"), {QStringLiteral("P"), QStringLiteral("T")}, QStringLiteral("P"));
    const int agrupado =
        opcoes.escolha(QStringLiteral("--agrupado"), {QStringLiteral("0"), QStringLiteral("1")}, QStringLiteral("1"))
            .toInt();
    sessao.entra();
    const double empresa = sessao.empresa(codigo).asFloat(QStringLiteral("CODIGO_EMPRESA"));

    // A single day gets no progress line, only its result.
    const bool varios = periodo.inicio < periodo.fim;
    platform::Query lista;
    // Both ends are included: from the 1st to the 3rd makes three rounds, and equal dates make
    // one.
    for (QDate dia = periodo.inicio; dia <= periodo.fim; dia = dia.addDays(1)) {
        const QString data = platform::format::dateToStr(dia);
        // The browser generates only for a day whose list, as loaded, is empty.
        AbreBoletinsDoPeriodo(lista, empresa, dia, dia, tipo);
        // A day that already has a bulletin of this type is reported and left alone, so repeating
        // the command over the same period generates only the days still empty.
        if (!lista.isEmpty()) {
            EscreveResultado(TextoFerramenta("JaTemBoletim", data));
            continue;
        }
        if (varios)
            EscreveProgresso(TextoFerramenta("Gerando", data));
        bulletin::GeraBoletinsDia(dia, empresa, agrupado, tipo);
        // The open list still holds the empty result from before the generation, so it is opened
        // again to see what was created.
        AbreBoletinsDoPeriodo(lista, empresa, dia, dia, tipo);
        // A day that yields nothing is reported and the loop goes on to the next one.
        if (lista.isEmpty()) {
            EscreveResultado(TextoFerramenta("NadaGerado", data));
            continue;
        }
        QStringList criados;
        // The list was empty before the generation, so the rows found now are taken as the day's
        // new bulletins.
        for (lista.first(); !lista.eof(); lista.next())
            criados << QStringLiteral("%1 %2").arg(
                lista.fieldByName(QStringLiteral("NUMERO_ANO")).asString(),
                platform::printableText(lista.fieldByName(QStringLiteral("DESCRICAO_GRUPO_ESPECIE")).asString()));
        EscreveResultado(
            TextoFerramenta("Gerados", data, QString::number(criados.size()), criados.join(QStringLiteral(", "))));
    }
}
