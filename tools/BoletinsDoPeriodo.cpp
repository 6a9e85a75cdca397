#include "tools/BoletinsDoPeriodo.h"

#include "bulletin/model/ListaBoletins.h"
#include "platform/db/Query.h"

void AbreBoletinsDoPeriodo(platform::Query &lista, double empresa, QDate inicio, QDate fim,
                           const QString &tipoAbateEscolha)
{
    lista.close();
    lista.setDatabaseName(QStringLiteral("Data_Base"));
    QStringList linhas = bulletin::SqlListaBoletins();
    linhas << QStringLiteral("/* Clausula ORDER BY */") << QStringLiteral("ORDER BY DATA, NUMERO, ID_BOLETIM_ABATE");
    lista.sql().setLines(linhas);
    bulletin::ParametrosListaBoletins(lista, empresa, inicio, fim, tipoAbateEscolha);
    lista.open();
}

int AgrupamentoDoBoletim(const platform::Record &boletim, int escolhido)
{
    const QString campo = QStringLiteral("AGRUPADO_GRUPO_ESPECIE");
    if (boletim.isNull(campo))
        return escolhido;
    const double gravado = boletim.asFloat(campo);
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
    s.agrupado = AgrupamentoDoBoletim(s.boletim, escolhas.agrupado);
    s.layoutFormulario = escolhas.layoutFormulario;
    s.empresaSessao = escolhas.empresaSessao;
    return s;
}
