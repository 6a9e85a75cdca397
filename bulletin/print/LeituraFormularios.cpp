/*
 * Reads what the bulletin forms need for a whole list of bulletins with few statements. The
 * constructor first has missing report lines filled on the server, then reads the herd movements,
 * finds each company's layout and groups the bulletins by layout. For each group it runs one
 * statement for the own-state lines and one for the other-state lines, and leLinhas deals the rows
 * out to their bulletins by id. The order matters: lines have to exist before they are read, and
 * the movements are read before the selections are moved into m_boletins.
 */
#include "bulletin/print/LeituraFormularios.h"

#include "bulletin/model/Certificados.h"
#include "bulletin/model/ListaSql.h"
#include "bulletin/model/NumeroAno.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "session/Consulta.h"

#include <map>
#include <set>

namespace bulletin {

namespace {

// Joins the ids into the one text value that the statements cast to NUMERIC[]. Seventeen digits
// keep an id such as 1234567 whole; the default six would write 1.23457e+06.
QString IdsDosBoletins(const std::vector<SelecaoImpressao> &selecoes)
{
    QStringList ids;
    for (const SelecaoImpressao &s : selecoes)
        ids << QString::number(s.idBoletim(), 'g', 17);
    return ListaSql(ids);
}

} // namespace

namespace {

// A list's rows: the report lines of one locality, then, on the complete form, the
// certificates of its credit section (number, state, credit), which count in the
// section's credit sum like the lines do.
QStringList LinhasComCertificados(const char *localidade, TipoCertificado tipo, bool certificados)
{
    // This half names the columns for the whole union. It has no certificates, so their two
    // columns are nulls cast to VARCHAR, which gives them a type the other half can match. ORDEM 0
    // here and 1 for certificates makes the callers' sort put the certificates after the lines.
    QStringList linhas{
        QStringLiteral("SELECT RB.ID_BOLETIM_ABATE, RB.LOCALIDADE_UF, RB.DESCRICAO_ESPECIE_GRUPO,"),
        QStringLiteral("       RB.DESCRICAO_ESPECIE_GADO, RB.QUANTIDADE, RB.VALOR_UNITARIO, RB.VALOR_TOTAL, RB.PESO,"),
        QStringLiteral("       RB.VALOR_CREDITO, CAST(NULL AS VARCHAR) NUMERO_CERTIFICADO,"),
        QStringLiteral("       CAST(NULL AS VARCHAR) UF_CERTIFICADO, 0 ORDEM, RB.ID_REL_BOLETIM_ABATE ID_LINHA"),
        QStringLiteral("  FROM KOLTA_PEC.REL_BOLETIM_ABATE RB"),
        QStringLiteral(" WHERE RB.LOCALIDADE_UF = '%1'").arg(QLatin1String(localidade)),
        QStringLiteral("   AND RB.ID_BOLETIM_ABATE = ANY(CAST(:IDS AS NUMERIC[]))"),
    };
    // The columns must keep the number and order of the first half. Quantity, values and weight
    // are null here, and SUM skips nulls, so a certificate changes only the credit total. The IDS
    // parameter appears again under the same name, so a single setting serves both halves.
    if (certificados)
        linhas << QStringLiteral("UNION ALL")
               << QStringLiteral(
                      "SELECT C.ID_BOLETIM_ABATE, '%1', NULL, NULL, NULL, NULL, NULL, NULL, C.VALOR_CREDITO,")
                      .arg(QLatin1String(localidade))
               << QStringLiteral("       C.NUMERO_CERTIFICADO, %1, 1, C.ID_BOLETIM_ABATE_CERTIFICADO")
                      .arg(tipo == TipoCertificado::Utilizado ? QStringLiteral("C.UF")
                                                              : QStringLiteral("CAST(NULL AS VARCHAR)"))
               << QStringLiteral("  FROM KOLTA_PEC.BOLETIM_ABATE_CERTIFICADO C")
               << QStringLiteral(" WHERE C.TIPO = %1").arg(int(tipo))
               << QStringLiteral("   AND C.ID_BOLETIM_ABATE = ANY(CAST(:IDS AS NUMERIC[]))");
    return linhas;
}

} // namespace

// Starts from the bulletin and joins the lines with a left join, so a bulletin without own-state
// lines still gives one row with its company data. In that row the line columns are null and
// LOCALIDADE_UF falls back to DE. The window sums repeat the bulletin's totals on each of its
// rows.
QStringList SqlForEmpresa(bool certificados)
{
    // PARAMETROS is joined as an outer join: a company without its row still prints
    // its name, address, bulletin number and own-state lines. The previous bulletin
    // and its balance come from the herd-movement routine, not from here.
    QStringList sql{
        QStringLiteral("SELECT /*PRG# 3287*/ T.*"),
        QStringLiteral("  FROM (SELECT BA.ID_BOLETIM_ABATE,"),
        QStringLiteral("               BA.CODIGO_EMPRESA,"),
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
        QStringLiteral("               SUM(RB.QUANTIDADE) OVER(PARTITION BY BA.ID_BOLETIM_ABATE) TOTAL_QUANTIDADE,"),
        QStringLiteral("               SUM(RB.VALOR_TOTAL) OVER(PARTITION BY BA.ID_BOLETIM_ABATE) TOTAL_VALOR_TOTAL,"),
        QStringLiteral("               SUM(RB.PESO) OVER(PARTITION BY BA.ID_BOLETIM_ABATE) TOTAL_PESO,"),
        QStringLiteral("               SUM(RB.VALOR_CREDITO) OVER(PARTITION BY BA.ID_BOLETIM_ABATE) TOTAL_VALOR_CREDITO,"),
        QStringLiteral("               RB.ORDEM,"),
        QStringLiteral("               RB.ID_LINHA"),
        QStringLiteral("          FROM KOLTA_PEC.BOLETIM_ABATE BA"),
        QStringLiteral("          JOIN KOLTA_FIS.EMPRESA E ON BA.CODIGO_EMPRESA = E.CODIGO_EMPRESA"),
        QStringLiteral("          LEFT JOIN KOLTA_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = E.CODIGO_EMPRESA"),
        QStringLiteral("          LEFT JOIN ("),
    };
    // Closes the parenthesis opened by the last line above. The locality is tested inside the
    // joined part; tested in the outer WHERE, it would drop the bulletins that have no lines.
    sql << LinhasComCertificados("DE", TipoCertificado::Utilizado, certificados)
        << QStringLiteral("          ) RB ON RB.ID_BOLETIM_ABATE = BA.ID_BOLETIM_ABATE")
        << QStringLiteral("         WHERE BA.ID_BOLETIM_ABATE = ANY(CAST(:IDS AS NUMERIC[]))) T")
        << QStringLiteral(" ORDER BY T.ID_BOLETIM_ABATE, T.ORDEM, T.ID_LINHA");
    return sql;
}

// Starts from the lines and not from the bulletin, so a bulletin without other-state lines or
// certificates gives no row at all. The company data is not repeated here; it comes with
// SqlForEmpresa.
QStringList SqlForOutraUF(bool certificados)
{
    QStringList sql{
        QStringLiteral("SELECT /*PRG# 3287*/ DB.ID_BOLETIM_ABATE,"),
        QStringLiteral("       DB.LOCALIDADE_UF,"),
        QStringLiteral("       DB.DESCRICAO_ESPECIE_GADO,"),
        QStringLiteral("       DB.QUANTIDADE,"),
        QStringLiteral("       DB.VALOR_UNITARIO,"),
        QStringLiteral("       DB.VALOR_TOTAL,"),
        QStringLiteral("       DB.PESO,"),
        QStringLiteral("       DB.VALOR_CREDITO,"),
        QStringLiteral("       DB.NUMERO_CERTIFICADO,"),
        QStringLiteral("       DB.UF_CERTIFICADO,"),
        QStringLiteral("       SUM(DB.QUANTIDADE) OVER(PARTITION BY DB.ID_BOLETIM_ABATE) TOTAL_QUANTIDADE,"),
        QStringLiteral("       SUM(DB.VALOR_TOTAL) OVER(PARTITION BY DB.ID_BOLETIM_ABATE) TOTAL_VALOR_TOTAL,"),
        QStringLiteral("       SUM(DB.PESO) OVER(PARTITION BY DB.ID_BOLETIM_ABATE) TOTAL_PESO,"),
        QStringLiteral("       SUM(DB.VALOR_CREDITO) OVER(PARTITION BY DB.ID_BOLETIM_ABATE) TOTAL_VALOR_CREDITO"),
        QStringLiteral("  FROM ("),
    };
    sql << LinhasComCertificados("FE", TipoCertificado::ContaGrafica, certificados) << QStringLiteral("       ) DB")
        << QStringLiteral(" ORDER BY DB.ID_BOLETIM_ABATE, DB.ORDEM, DB.ID_LINHA");
    return sql;
}

void PreparaLinhasRelatorio(const std::vector<SelecaoImpressao> &selecoes)
{
    if (selecoes.empty())
        return;
    // Ids that need no call: those found with lines, and later those already handled in the loop.
    std::set<double> comLinhas;
    {
        // Lives in its own block, so this statement is gone before the calls below, which commit.
        Consulta linhas({QStringLiteral("SELECT /*PRG# 3287*/ DISTINCT ID_BOLETIM_ABATE FROM KOLTA_PEC.REL_BOLETIM_ABATE"),
                         QStringLiteral(" WHERE ID_BOLETIM_ABATE = ANY(CAST(:IDS AS NUMERIC[]))")});
        linhas.paramByName(QStringLiteral("IDS")).setAsString(IdsDosBoletins(selecoes));
        linhas.open();
        for (linhas.first(); !linhas.eof(); linhas.next())
            comLinhas.insert(linhas.fieldByName(QStringLiteral("ID_BOLETIM_ABATE")).asFloat());
    }
    for (const SelecaoImpressao &selecao : selecoes) {
        // The insert fails for an id already in the set, so the procedure runs at most once per
        // bulletin. If 10 has lines and the list is 10, 11, 11, only the first 11 calls it.
        if (!comLinhas.insert(selecao.idBoletim()).second)
            continue;
        // The procedure commits inside its own call: refused inside a transaction still open.
        Consulta gera({QStringLiteral(
            "CALL /*PRG# 3287*/ PKG_BOLETIM_ABATE.RELATORIO_BOLETIM_ABATE(:P_BOLETIM_ABATE, :P_DATA, "
            ":P_CODIGO_EMPRESA, :P_GRUPO_ESPECIE, :P_GERAR_AGRUPADO_GRUPO_ESPECIE, :TIPO_ABATE)")});
        gera.paramByName(QStringLiteral("P_BOLETIM_ABATE")).setAsFloat(selecao.idBoletim());
        gera.paramByName(QStringLiteral("P_DATA")).setAsDate(selecao.boletim.asDate(QStringLiteral("DATA")));
        gera.paramByName(QStringLiteral("P_CODIGO_EMPRESA"))
            .setAsFloat(selecao.empresa.asFloat(QStringLiteral("CODIGO_EMPRESA")));
        gera.paramByName(QStringLiteral("P_GRUPO_ESPECIE"))
            .setAsFloat(selecao.boletim.asFloat(QStringLiteral("ID_GRUPO_ESPECIE")));
        gera.paramByName(QStringLiteral("P_GERAR_AGRUPADO_GRUPO_ESPECIE")).setAsFloat(selecao.agrupado);
        gera.paramByName(QStringLiteral("TIPO_ABATE")).setAsString(selecao.tipoAbate());
        // Each bulletin is committed by itself. If a later one fails, those before it keep their
        // lines, and the next run finds them and skips them.
        platform::execCommitting(gera);
    }
}

LayoutBoletim LayoutDaEmpresa(double codigoEmpresa)
{
    Consulta parametro({QStringLiteral("SELECT /*PRG# 3287*/ COALESCE(PORTARIA_BOLETIM_ABATE, 0) PORTARIA_BOLETIM_ABATE"),
                        QStringLiteral("  FROM KOLTA_PEC.PARAMETROS"),
                        QStringLiteral(" WHERE CODIGO_EMPRESA = :P_CODIGO_EMPRESA")});
    parametro.paramByName(QStringLiteral("P_CODIGO_EMPRESA")).setAsFloat(codigoEmpresa);
    parametro.open();
    // The empty test comes first, so the field is read only when the company has a row; a null has
    // already become 0 in the statement.
    if (parametro.isEmpty()
        || parametro.fieldByName(QStringLiteral("PORTARIA_BOLETIM_ABATE")).asFloat() == 0)
        return LayoutBoletim::Completo;
    return LayoutBoletim::Resumido;
}

LeituraFormularios::LeituraFormularios(std::vector<SelecaoImpressao> selecoes)
{
    // Must precede the reading of the lists, which would otherwise miss the lines created here.
    PreparaLinhasRelatorio(selecoes);
    // Read while the selections are still whole, since the loop below moves them out one by one.
    // The results are matched to them by position.
    std::vector<MovimentacaoGado> movimentacoes = LeMovimentacoes(selecoes);
    // Asked once per company: thirty bulletins of one company cost one statement.
    std::map<double, LayoutBoletim> layouts;   // by company
    for (size_t i = 0; i < selecoes.size(); ++i) {
        Boletim b;
        // Taken before the selection is moved into b, after which selecoes[i] can no longer be
        // relied on.
        const double empresa = selecoes[i].empresa.asFloat(QStringLiteral("CODIGO_EMPRESA"));
        auto layout = layouts.find(empresa);
        if (layout == layouts.end())
            layout = layouts.emplace(empresa, LayoutDaEmpresa(empresa)).first;
        b.layout = layout->second;
        b.selecao = std::move(selecoes[i]);
        b.movimentacao = movimentacoes[i];
        m_boletins.push_back(std::move(b));
    }
    // Only the complete form has the certificate and credit columns.
    for (const LayoutBoletim layout : {LayoutBoletim::Completo, LayoutBoletim::Resumido}) {
        // Positions in m_boletins of the bulletins with this layout. Two layouts with two lists
        // each make four statements at most, whatever the number of bulletins.
        std::vector<size_t> quais;
        for (size_t i = 0; i < m_boletins.size(); ++i)
            if (m_boletins[i].layout == layout)
                quais.push_back(i);
        // A layout nobody uses runs no statement, so the id list is not empty.
        if (quais.empty())
            continue;
        const bool completo = layout == LayoutBoletim::Completo;
        // Each bulletin falls in one of the two groups, so both its row sources are set when the
        // constructor ends; linhasEmpresa and linhasOutraUF dereference them without a test.
        leLinhas(SqlForEmpresa(completo), quais, &Boletim::empresa);
        leLinhas(SqlForOutraUF(completo), quais, &Boletim::outraUF);
    }
}

LeituraFormularios::~LeituraFormularios() = default;

// Runs a list for the bulletins `quais` and hands each its own rows.
void LeituraFormularios::leLinhas(const QStringList &sql, const std::vector<size_t> &quais,
                                  std::unique_ptr<platform::TableRowSource> Boletim::*destino)
{
    // Copies, needed only to build the id list; the rows go to m_boletins itself.
    std::vector<SelecaoImpressao> selecoes;
    for (size_t i : quais)
        selecoes.push_back(m_boletins[i].selecao);
    Consulta lista(sql);
    lista.paramByName(QStringLiteral("IDS")).setAsString(IdsDosBoletins(selecoes));
    lista.open();
    QStringList campos;
    // Names are taken in the statement's column order, the order in which the values of each row
    // are added below.
    for (int c = 0; c < lista.fieldCount(); ++c)
        campos << lista.field(c).fieldName();
    // A multimap, because the same bulletin may be listed twice. The pointers are borrowed: the
    // sources belong to m_boletins, which does not change size here.
    std::multimap<double, platform::TableRowSource *> porId;
    for (size_t i : quais) {
        // Created before any row is read, so a bulletin without rows ends up with an empty source
        // and not a null one. The member pointer destino chooses which of the two lists is filled.
        m_boletins[i].*destino = std::make_unique<platform::TableRowSource>(campos);
        porId.emplace(m_boletins[i].selecao.idBoletim(), (m_boletins[i].*destino).get());
    }
    // Fetched once and read again for each row as the cursor advances.
    const platform::Field &id = lista.fieldByName(QStringLiteral("ID_BOLETIM_ABATE"));
    for (lista.first(); !lista.eof(); lista.next()) {
        std::vector<QVariant> valores;
        valores.reserve(size_t(campos.size()));
        for (int c = 0; c < lista.fieldCount(); ++c)
            valores.push_back(lista.field(c).value());
        // The statement returns a bulletin's rows once even if its id is repeated. With bulletin
        // 10 at positions 0 and 2, the range holds two sources and each gets its own copy of the
        // row, in the order of the statement.
        const auto [de, ate] = porId.equal_range(id.asFloat());
        for (auto it = de; it != ate; ++it)
            it->second->addRow(valores);
    }
}

} // namespace bulletin
