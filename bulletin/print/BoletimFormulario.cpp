#include "bulletin/print/BoletimFormulario.h"

#include "bulletin/model/Certificados.h"
#include "bulletin/model/MovimentacaoGado.h"
#include "bulletin/model/NumeroAno.h"
#include "bulletin/print/DescricaoArquivo.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "session/Consulta.h"

#include <QtGlobal>

#include <cmath>

// Q_INIT_RESOURCE must be used outside any namespace; the layouts live in this
// static library.
static void carregaLayoutsFormulario()
{
    Q_INIT_RESOURCE(layouts_formulario);
}

namespace bulletin {

namespace {

// Figures of the movement as the form prints them: whole head.
qint64 inteiro(double valor)
{
    return qint64(std::llround(valor));
}

} // namespace

namespace {

// A list's rows: the report lines of one locality, then, on the complete form, the
// certificates of its credit section (number, state, credit), which count in the
// section's credit sum like the lines do.
QStringList LinhasComCertificados(const char *localidade, TipoCertificado tipo, bool certificados)
{
    QStringList linhas{
        QStringLiteral("SELECT RB.ID_BOLETIM_ABATE, RB.LOCALIDADE_UF, RB.DESCRICAO_ESPECIE_GRUPO,"),
        QStringLiteral("       RB.DESCRICAO_ESPECIE_GADO, RB.QUANTIDADE, RB.VALOR_UNITARIO, RB.VALOR_TOTAL, RB.PESO,"),
        QStringLiteral("       RB.VALOR_CREDITO, CAST(NULL AS VARCHAR) NUMERO_CERTIFICADO,"),
        QStringLiteral("       CAST(NULL AS VARCHAR) UF_CERTIFICADO, 0 ORDEM, RB.ID_REL_BOLETIM_ABATE ID_LINHA"),
        QStringLiteral("  FROM KOLTA_PEC.REL_BOLETIM_ABATE RB"),
        QStringLiteral(" WHERE RB.LOCALIDADE_UF = '%1'").arg(QLatin1String(localidade)),
    };
    if (certificados)
        linhas << QStringLiteral("UNION ALL")
               << QStringLiteral(
                      "SELECT C.ID_BOLETIM_ABATE, '%1', NULL, NULL, NULL, NULL, NULL, NULL, C.VALOR_CREDITO,")
                      .arg(QLatin1String(localidade))
               << QStringLiteral("       C.NUMERO_CERTIFICADO, %1, 1, C.ID_BOLETIM_ABATE_CERTIFICADO")
                      .arg(tipo == TipoCertificado::Utilizado ? QStringLiteral("C.UF")
                                                              : QStringLiteral("CAST(NULL AS VARCHAR)"))
               << QStringLiteral("  FROM KOLTA_PEC.BOLETIM_ABATE_CERTIFICADO C")
               << QStringLiteral(" WHERE C.TIPO = %1").arg(int(tipo));
    return linhas;
}

} // namespace

QStringList SqlForEmpresa(bool certificados)
{
    // PARAMETROS is joined as an outer join: a company without its row still prints
    // its name, address, bulletin number and own-state lines. The previous bulletin
    // and its balance come from the herd-movement routine, not from here.
    QStringList sql{
        QStringLiteral("SELECT /*PRG# 3287*/ T.*"),
        QStringLiteral("  FROM (SELECT BA.CODIGO_EMPRESA,"),
        QStringLiteral("               E.RAZAO_SOCIAL RAZAO_EMPRESA,"),
        QStringLiteral("               CONCAT(E.ENDERECO, ' ', E.NUMERO) ENDERECO,"),
        QStringLiteral("               E.CIDADE,"),
        QStringLiteral("               E.CAE,"),
        QStringLiteral("               E.CNAE,"),
        QStringLiteral("               E.CGC,"),
        QStringLiteral("               E.UF,"),
        QStringLiteral("               E.INSCRICAO_ESTADUAL,"),
        QStringLiteral("               COALESCE(P.BOLETIM_ABATE_PORTARIA_CAT, E.PORTARIA_CAT) PORTARIA_CAT,"),
        QStringLiteral(
            "               COALESCE(P.BOLETIM_ABATE_PORTARIA_CAT_ANO, E.ANO_PORTARIA_CAT) ANO_PORTARIA_CAT,"),
        QStringLiteral("               %1 NUMERO_ANO,")
            .arg(NumeroAnoSql(QStringLiteral("BA.NUMERO"), QStringLiteral("BA.ANO"))),
        QStringLiteral("               COALESCE(BA.QTDE_SAIDA_EMPE, 0) QTDE_SAIDA_EMPE,"),
        QStringLiteral("               BA.DESCRICAO_SAIDA1,"),
        QStringLiteral("               COALESCE(BA.QUANTIDADE_SAIDA1, 0) QUANTIDADE_SAIDA1,"),
        QStringLiteral("               BA.DESCRICAO_SAIDA2,"),
        QStringLiteral("               COALESCE(BA.QUANTIDADE_SAIDA2, 0) QUANTIDADE_SAIDA2,"),
        QStringLiteral("               BA.DATA,"),
        QStringLiteral("               BA.OBSERVACAO,"),
        QStringLiteral("               COALESCE(RB.LOCALIDADE_UF, 'DE') LOCALIDADE_UF,"),
        QStringLiteral("               RB.DESCRICAO_ESPECIE_GRUPO,"),
        QStringLiteral("               RB.DESCRICAO_ESPECIE_GADO,"),
        QStringLiteral("               RB.QUANTIDADE,"),
        QStringLiteral("               RB.VALOR_UNITARIO,"),
        QStringLiteral("               RB.VALOR_TOTAL,"),
        QStringLiteral("               RB.PESO,"),
        QStringLiteral("               RB.VALOR_CREDITO,"),
        QStringLiteral("               RB.NUMERO_CERTIFICADO,"),
        QStringLiteral("               RB.UF_CERTIFICADO,"),
        QStringLiteral("               SUM(RB.QUANTIDADE) OVER()    TOTAL_QUANTIDADE,"),
        QStringLiteral("               SUM(RB.VALOR_TOTAL) OVER()   TOTAL_VALOR_TOTAL,"),
        QStringLiteral("               SUM(RB.PESO) OVER()          TOTAL_PESO,"),
        QStringLiteral("               SUM(RB.VALOR_CREDITO) OVER() TOTAL_VALOR_CREDITO,"),
        QStringLiteral("               RB.ORDEM,"),
        QStringLiteral("               RB.ID_LINHA"),
        QStringLiteral("          FROM KOLTA_PEC.BOLETIM_ABATE BA"),
        QStringLiteral("          JOIN KOLTA_FIS.EMPRESA E ON BA.CODIGO_EMPRESA = E.CODIGO_EMPRESA"),
        QStringLiteral("          LEFT JOIN KOLTA_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = E.CODIGO_EMPRESA"),
        QStringLiteral("          LEFT JOIN ("),
    };
    sql << LinhasComCertificados("DE", TipoCertificado::Utilizado, certificados)
        << QStringLiteral("          ) RB ON RB.ID_BOLETIM_ABATE = BA.ID_BOLETIM_ABATE")
        << QStringLiteral("         WHERE BA.ID_BOLETIM_ABATE = :ID_BOLETIM_ABATE) T")
        << QStringLiteral(" ORDER BY T.ORDEM, T.ID_LINHA");
    return sql;
}

QStringList SqlForOutraUF(bool certificados)
{
    QStringList sql{
        QStringLiteral("SELECT /*PRG# 3287*/ DB.LOCALIDADE_UF,"),
        QStringLiteral("       DB.DESCRICAO_ESPECIE_GADO,"),
        QStringLiteral("       DB.QUANTIDADE,"),
        QStringLiteral("       DB.VALOR_UNITARIO,"),
        QStringLiteral("       DB.VALOR_TOTAL,"),
        QStringLiteral("       DB.PESO,"),
        QStringLiteral("       DB.VALOR_CREDITO,"),
        QStringLiteral("       DB.NUMERO_CERTIFICADO,"),
        QStringLiteral("       DB.UF_CERTIFICADO,"),
        QStringLiteral("       SUM(DB.QUANTIDADE) OVER()        TOTAL_QUANTIDADE,"),
        QStringLiteral("       SUM(DB.VALOR_TOTAL) OVER()       TOTAL_VALOR_TOTAL,"),
        QStringLiteral("       SUM(DB.PESO) OVER()              TOTAL_PESO,"),
        QStringLiteral("       SUM(DB.VALOR_CREDITO) OVER()     TOTAL_VALOR_CREDITO"),
        QStringLiteral("  FROM ("),
    };
    sql << LinhasComCertificados("FE", TipoCertificado::ContaGrafica, certificados) << QStringLiteral("       ) DB")
        << QStringLiteral(" WHERE DB.ID_BOLETIM_ABATE = :ID_BOLETIM_ABATE")
        << QStringLiteral(" ORDER BY DB.ORDEM, DB.ID_LINHA");
    return sql;
}

void PreparaLinhasRelatorio(const SelecaoImpressao &selecao)
{
    Consulta linhas({QStringLiteral(
        "SELECT /*PRG# 3287*/ 1 FROM KOLTA_PEC.REL_BOLETIM_ABATE WHERE ID_BOLETIM_ABATE = :P_BOLETIM_ABATE LIMIT 1")});
    linhas.paramByName(QStringLiteral("P_BOLETIM_ABATE")).setAsFloat(selecao.idBoletim());
    linhas.open();
    if (!linhas.isEmpty())
        return;
    linhas.close();
    // The procedure commits inside its own call: refused inside a transaction still open.
    linhas.sql().setLines({QStringLiteral(
        "CALL /*PRG# 3287*/ PKG_BOLETIM_ABATE.RELATORIO_BOLETIM_ABATE(:P_BOLETIM_ABATE, :P_DATA, "
        ":P_CODIGO_EMPRESA, :P_GRUPO_ESPECIE, :P_GERAR_AGRUPADO_GRUPO_ESPECIE, :TIPO_ABATE)")});
    linhas.paramByName(QStringLiteral("P_BOLETIM_ABATE")).setAsFloat(selecao.idBoletim());
    linhas.paramByName(QStringLiteral("P_DATA")).setAsDate(selecao.boletim.asDate(QStringLiteral("DATA")));
    linhas.paramByName(QStringLiteral("P_CODIGO_EMPRESA"))
        .setAsFloat(selecao.empresa.asFloat(QStringLiteral("CODIGO_EMPRESA")));
    linhas.paramByName(QStringLiteral("P_GRUPO_ESPECIE"))
        .setAsFloat(selecao.boletim.asFloat(QStringLiteral("ID_GRUPO_ESPECIE")));
    linhas.paramByName(QStringLiteral("P_GERAR_AGRUPADO_GRUPO_ESPECIE")).setAsFloat(selecao.agrupado);
    linhas.paramByName(QStringLiteral("TIPO_ABATE")).setAsString(selecao.tipoAbate());
    platform::execCommitting(linhas);
}

LayoutBoletim LayoutDaEmpresa(double codigoEmpresa)
{
    Consulta parametro({QStringLiteral("SELECT /*PRG# 3287*/ COALESCE(PORTARIA_BOLETIM_ABATE, 0) PORTARIA_BOLETIM_ABATE"),
                        QStringLiteral("  FROM KOLTA_PEC.PARAMETROS"),
                        QStringLiteral(" WHERE CODIGO_EMPRESA = :P_CODIGO_EMPRESA")});
    parametro.paramByName(QStringLiteral("P_CODIGO_EMPRESA")).setAsFloat(codigoEmpresa);
    parametro.open();
    if (parametro.isEmpty()
        || parametro.fieldByName(QStringLiteral("PORTARIA_BOLETIM_ABATE")).asFloat() == 0)
        return LayoutBoletim::Completo;
    return LayoutBoletim::Resumido;
}

BoletimFormulario::BoletimFormulario(SelecaoImpressao selecao) : m_selecao(std::move(selecao))
{
    carregaLayoutsFormulario();
    PreparaLinhasRelatorio(m_selecao);

    for (platform::Query *q : {&Q_For_Empresa, &Q_For_OutraUF})
        q->setDatabaseName(QStringLiteral("Data_Base"));
    // Only the complete form has the certificate and credit columns.
    m_layout = LayoutDaEmpresa(m_selecao.empresa.asFloat(QStringLiteral("CODIGO_EMPRESA")));
    const bool completo = m_layout == LayoutBoletim::Completo;
    Q_For_Empresa.sql().setLines(SqlForEmpresa(completo));
    Q_For_OutraUF.sql().setLines(SqlForOutraUF(completo));
    for (platform::Query *q : {&Q_For_Empresa, &Q_For_OutraUF}) {
        q->paramByName(QStringLiteral("ID_BOLETIM_ABATE")).setAsFloat(m_selecao.idBoletim());
        q->open();
    }
    // Slaughtered head: the report lines, which the user may have corrected.
    for (platform::Query *q : {&Q_For_Empresa, &Q_For_OutraUF})
        if (!q->isEmpty())
            m_abatidos += q->fieldByName(QStringLiteral("TOTAL_QUANTIDADE")).asFloat();

    m_relatorio = std::make_unique<platform::BandedReport>(platform::BandedReport::fromFile(
        completo ? QStringLiteral(":/bulletin/layouts/boletim_layout1.json")
                 : QStringLiteral(":/bulletin/layouts/boletim_layout2.json")));
    m_relatorio->setDocumentInfo(DescricaoArquivo(m_selecao, m_relatorio->layout().title));
    m_relatorio->setDataSource(QStringLiteral("BDE_Empresa"), Q_For_Empresa);
    m_relatorio->setDataSource(QStringLiteral("BDE_OutraUF"), Q_For_OutraUF);
    MarcaLocalAbate();
    if (completo)
        m_relatorio->setBeforePrint(QStringLiteral("ppTitleBand2"), [this](platform::BandedReport &) {
            ppTitleBand2BeforePrint();
        });
    else
        m_relatorio->setBeforePrint(QStringLiteral("ppDetailBand7"), [this](platform::BandedReport &) {
            ppDetailBand7BeforePrint();
        });
}

BoletimFormulario::~BoletimFormulario() = default;

std::shared_ptr<platform::RenderedReport> BoletimFormulario::gera()
{
    return m_relatorio->generate();
}

void BoletimFormulario::MarcaLocalAbate()
{
    const bool completo = m_layout == LayoutBoletim::Completo;
    const QString tipo = m_selecao.tipoAbate();
    m_relatorio->checkBox(completo ? QStringLiteral("myCheckBox1") : QStringLiteral("myCheckBox3")).checked =
        tipo == QLatin1String("P");
    m_relatorio->checkBox(completo ? QStringLiteral("myCheckBox2") : QStringLiteral("myCheckBox4")).checked =
        tipo == QLatin1String("T");
}

void BoletimFormulario::ppTitleBand2BeforePrint()
{
    MostraMovimentacao({QStringLiteral("ppVariable1"), QStringLiteral("ppVariable2"), QStringLiteral("ppVariable3"),
                        QStringLiteral("ppVariable4"), QStringLiteral("ppVariable5"), QStringLiteral("ppVariable6"),
                        QStringLiteral("ppVariable7"), QStringLiteral("ppVariable11"), QStringLiteral("ppVariable12"),
                        QStringLiteral("ppVariable8"), QStringLiteral("ppVariable9")});
}

void BoletimFormulario::ppDetailBand7BeforePrint()
{
    MostraMovimentacao({QStringLiteral("ppVariable29"), QStringLiteral("ppVariable30"), QStringLiteral("ppVariable31"),
                        QStringLiteral("ppVariable32"), QStringLiteral("ppVariable33"), QStringLiteral("ppVariable34"),
                        QStringLiteral("ppVariable35"), QStringLiteral("ppVariable38"), QStringLiteral("ppVariable39"),
                        QStringLiteral("ppVariable36"), QStringLiteral("ppVariable37")});
}

// variaveis: A, this state, other states, B, C, slaughtered, on foot, exit 1, exit 2, D, E.
void BoletimFormulario::MostraMovimentacao(const QStringList &variaveis)
{
    const MovimentacaoGado m = CalculaMovimentacao(m_selecao, m_abatidos);
    const double figuras[] = {m.saldoAnterior, m.entradaMesmaUF, m.entradaOutrasUF, m.somaEntradas,
                              m.subtotalEntradas, m.qtdeAbatida, m.saidaEmPe, m.quantidadeSaida1,
                              m.quantidadeSaida2, m.somaSaidas, m.saldoProximo};
    for (int i = 0; i < variaveis.size(); ++i)
        m_relatorio->variable(variaveis.at(i)).value = inteiro(figuras[i]);
    m_relatorio->label(QStringLiteral("NUMERO_BOLETIM_ANTERIOR")).caption = m.numeroAnoAnterior;
}

} // namespace bulletin
