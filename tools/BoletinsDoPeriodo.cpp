/*
 * Turns a company, a period and a set of print choices into the ordered selections that the print
 * commands work through. SelecoesDoPeriodo opens the list query through AbreBoletinsDoPeriodo,
 * walks it once and has SelecaoDoBoletim build one selection from each row it keeps. The query is
 * positional: a selection describes the row the list stands on at that moment.
 * AbreBoletinsDoPeriodo also serves callers that only need to see what a day holds.
 */
#include "tools/BoletinsDoPeriodo.h"

#include "tools/Terminal.h"
#include "tools/TextosFerramenta.h"

#include "bulletin/model/ListaBoletins.h"
#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/core/PrintableText.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

void AbreBoletinsDoPeriodo(platform::Query &lista, double empresa, QDate inicio, QDate fim,
                           const QString &tipoAbateEscolha)
{
    // Callers may pass the same query again for another day, so the previous result is closed
    // before the text changes.
    lista.close();
    lista.setDatabaseName(QStringLiteral("Data_Base"));
    QStringList linhas = bulletin::SqlListaBoletins();
    // The id comes last to settle the order of bulletins that share both date and number.
    linhas << QStringLiteral("/* Clausula ORDER BY */") << QStringLiteral("ORDER BY DATA, NUMERO, ID_BOLETIM_ABATE");
    lista.sql().setLines(linhas);
    // The parameters belong to the text just set, so they are filled after setLines and before
    // open.
    bulletin::ParametrosListaBoletins(lista, empresa, inicio, fim, tipoAbateEscolha);
    lista.open();
}

int AgrupamentoDoBoletim(const platform::Record &boletim, int escolhido)
{
    const QString campo = QStringLiteral("AGRUPADO_GRUPO_ESPECIE");
    if (boletim.isNull(campo))
        return escolhido;
    const double gravado = boletim.asFloat(campo);
    // Only an exact 0 or 1 counts as recorded; a 2 or a 0.5 falls through to the chosen grouping,
    // as null does.
    if (gravado == 1 || gravado == 0)
        return int(gravado);
    return escolhido;
}

bulletin::SelecaoImpressao SelecaoDoBoletim(const platform::Query &lista, const platform::Record &empresa,
                                            const EscolhasImpressao &escolhas)
{
    bulletin::SelecaoImpressao s;
    s.boletim = platform::Record::fromCurrent(lista);
    s.empresa = empresa;
    s.tipoAbateEscolha = escolhas.tipoAbateEscolha;
    // Reads the record stored in s.boletim above, so that assignment has to come first.
    s.agrupado = AgrupamentoDoBoletim(s.boletim, escolhas.agrupado);
    s.layoutFormulario = escolhas.layoutFormulario;
    s.empresaSessao = escolhas.empresaSessao;
    return s;
}

std::vector<bulletin::SelecaoImpressao> SelecoesDoPeriodo(const platform::Record &empresa, QDate inicio, QDate fim,
                                                          const EscolhasImpressao &escolhas,
                                                          std::optional<qint64> grupo)
{
    platform::Query lista;
    AbreBoletinsDoPeriodo(lista, empresa.asFloat(QStringLiteral("CODIGO_EMPRESA")), inicio, fim,
                          escolhas.tipoAbateEscolha);
    std::vector<bulletin::SelecaoImpressao> selecoes;
    // The group is filtered here, not in the SQL; without a grupo every row is kept, while a grupo
    // of 0 is still a filter.
    for (lista.first(); !lista.eof(); lista.next())
        if (!grupo || lista.fieldByName(QStringLiteral("ID_GRUPO_ESPECIE")).asFloat() == double(*grupo))
            selecoes.push_back(SelecaoDoBoletim(lista, empresa, escolhas));
    if (selecoes.empty())
        throw platform::Error(TextoFerramenta("SemBoletim"));
    return selecoes;
}

void EscreveProgressoBoletim(size_t i, size_t total, const bulletin::SelecaoImpressao &selecao)
{
    const platform::Record &b = selecao.boletim;
    EscreveProgresso(TextoFerramenta("Imprimindo", QString::number(i + 1), QString::number(total),
                                     b.asString(QStringLiteral("NUMERO_ANO")),
                                     platform::format::dateToStr(b.asDate(QStringLiteral("DATA"))),
                                     platform::printableText(b.asString(QStringLiteral("DESCRICAO_GRUPO_ESPECIE")))));
}
