/*
 * Builds the SQL behind the browser's company and bulletin lists and hands over the values the
 * bulletin list needs. PreparaListaBoletins puts the select on the query and the three write
 * statements on the update object; ParametrosListaBoletins then fills the parameters which that
 * select names, so it belongs after the text is set and before the query is opened. Nothing here
 * opens a query or runs a statement.
 */
#include "bulletin/model/ListaBoletins.h"

#include "bulletin/model/NumeroAno.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"

namespace bulletin {

// The inner select gives the formatted text the column's own name, RAZAO_SOCIAL, and the outer
// order by sees that derived column. Rows therefore sort on a text that starts with the code:
// company 7 sorts as "( 07) ..." because the mask '09' keeps a blank for the sign and pads to two
// digits. Companies for which permissao_empresa does not return 1 are left out.
QStringList SqlEmpresa()
{
    return {
        QStringLiteral("select * from("),
        QStringLiteral("select codigo_empresa,"),
        QStringLiteral("       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social,"),
        QStringLiteral("       uf,"),
        QStringLiteral("       Razao_Social Razao_Empresa,"),
        QStringLiteral("       Endereco||' '||numero endereco,"),
        QStringLiteral("       Cidade,"),
        QStringLiteral("       CAE,"),
        QStringLiteral("       CNAE,"),
        QStringLiteral("       CGC,"),
        QStringLiteral("       Inscricao_Estadual,"),
        QStringLiteral("       Portaria_CAT,"),
        QStringLiteral("       ANO_PORTARIA_CAT"),
        QStringLiteral("from kolta_fis.empresa"),
        QStringLiteral("where kolta.permissao_empresa(empresa.codigo_empresa) = 1"),
        QStringLiteral(") empresas order by razao_social"),
    };
}

// The join to GRUPO_ESPECIE is an inner one, so a bulletin without a matching species group is not
// listed. A null TIPO_ABATE counts as 'P' in the shown column and in the filter alike. With '0'
// the CASE compares the column's value with itself and each row passes; with 'T' it compares with
// 'T', and rows holding null or 'P' drop out. Both end dates are included.
QStringList SqlListaBoletins()
{
    return {
        QStringLiteral("SELECT /*PRG# 3287*/ * FROM ("),
        QStringLiteral("                SELECT BOLETIM_ABATE.*"),
        QStringLiteral("                     , ")
            + NumeroAnoSql(QStringLiteral("BOLETIM_ABATE.NUMERO"),
                           QStringLiteral("TO_CHAR(BOLETIM_ABATE.DATA, 'YYYY')"))
            + QStringLiteral(" NUMERO_ANO"),
        QStringLiteral("                     , GRUPO_ESPECIE.DESCRICAO DESCRICAO_GRUPO_ESPECIE"),
        QStringLiteral("                     , COALESCE(BOLETIM_ABATE.TIPO_ABATE,'P') TIPO_ABATE_BOLETIM"),
        QStringLiteral("                  FROM KOLTA_PEC.BOLETIM_ABATE"),
        QStringLiteral("                     , KOLTA_PEC.GRUPO_ESPECIE"),
        QStringLiteral("                 WHERE BOLETIM_ABATE.ID_GRUPO_ESPECIE = GRUPO_ESPECIE.ID_GRUPO_ESPECIE"),
        QStringLiteral("                   AND BOLETIM_ABATE.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL"),
        QStringLiteral("                   AND BOLETIM_ABATE.CODIGO_EMPRESA = :EMPRESA"),
        QStringLiteral("                   AND COALESCE(BOLETIM_ABATE.TIPO_ABATE,'P') = CASE :TIPO_ABATE WHEN '0' THEN "
                       "COALESCE(BOLETIM_ABATE.TIPO_ABATE,'P') ELSE :TIPO_ABATE END"),
        QStringLiteral("              ) BOLETINS"),
    };
}

void PreparaListaBoletins(platform::Query &mainTable, platform::UpdateSql &updMainTable)
{
    mainTable.sql().setLines(SqlListaBoletins());
    // The row is found by :OLD_ID_BOLETIM_ABATE, kept apart from the :ID_BOLETIM_ABATE of the set
    // list, so a changed key would still find its row. ANO, AGRUPADO_GRUPO_ESPECIE and TIPO_ABATE
    // are not in the list and stay as stored. The select's NUMERO_ANO and DESCRICAO_GRUPO_ESPECIE
    // are computed or joined, so they have no place here.
    updMainTable.modifySql().setLines({
        QStringLiteral("update /*PRG# 3287*/ KOLTA_PEC.BOLETIM_ABATE"),
        QStringLiteral("   set ID_BOLETIM_ABATE = :ID_BOLETIM_ABATE,"),
        QStringLiteral("       CODIGO_EMPRESA = :CODIGO_EMPRESA,"),
        QStringLiteral("       DATA = :DATA,"),
        QStringLiteral("       NUMERO = :NUMERO,"),
        QStringLiteral("       ID_GRUPO_ESPECIE = :ID_GRUPO_ESPECIE,"),
        QStringLiteral("       SALDO_PROXIMO_BOLETIM = :SALDO_PROXIMO_BOLETIM,"),
        QStringLiteral("       QTDE_SAIDA_EMPE = :QTDE_SAIDA_EMPE,"),
        QStringLiteral("       DESCRICAO_SAIDA1 = :DESCRICAO_SAIDA1,"),
        QStringLiteral("       DESCRICAO_SAIDA2 = :DESCRICAO_SAIDA2,"),
        QStringLiteral("       QUANTIDADE_SAIDA1 = :QUANTIDADE_SAIDA1,"),
        QStringLiteral("       QUANTIDADE_SAIDA2 = :QUANTIDADE_SAIDA2,"),
        QStringLiteral("       OBSERVACAO = :OBSERVACAO"),
        QStringLiteral(" where ID_BOLETIM_ABATE = :OLD_ID_BOLETIM_ABATE"),
    });
    // Bulletins come from the server's generation; the year is required here, so it
    // travels with the other key columns should a row ever be inserted.
    updMainTable.insertSql().setLines({
        QStringLiteral("insert /*PRG# 3287*/ into KOLTA_PEC.BOLETIM_ABATE"),
        QStringLiteral("  (ID_BOLETIM_ABATE, CODIGO_EMPRESA, DATA, NUMERO, ANO, ID_GRUPO_ESPECIE, AGRUPADO_GRUPO_ESPECIE)"),
        QStringLiteral("values"),
        QStringLiteral("  (:ID_BOLETIM_ABATE, :CODIGO_EMPRESA, :DATA, :NUMERO, :ANO, :ID_GRUPO_ESPECIE, :AGRUPADO_GRUPO_ESPECIE)"),
    });
    // The key alone picks the row; no other column is compared with what the list had read.
    updMainTable.deleteSql().setLines({
        QStringLiteral("delete /*PRG# 3287*/ from KOLTA_PEC.BOLETIM_ABATE"),
        QStringLiteral(" where ID_BOLETIM_ABATE = :OLD_ID_BOLETIM_ABATE"),
    });
}

void ParametrosListaBoletins(platform::Query &mainTable, double empresa, QDate dataInicial,
                             QDate dataFinal, const QString &tipoAbateEscolha)
{
    mainTable.paramByName(QStringLiteral("EMPRESA")).setAsFloat(empresa);
    mainTable.paramByName(QStringLiteral("DATA_INICIAL")).setAsDate(dataInicial);
    mainTable.paramByName(QStringLiteral("DATA_FINAL")).setAsDate(dataFinal);
    // The choice goes in unchanged, because the statement itself gives '0' its meaning of both
    // types.
    mainTable.paramByName(QStringLiteral("TIPO_ABATE")).setAsString(tipoAbateEscolha);
}

} // namespace bulletin
