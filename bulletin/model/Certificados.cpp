/*
 * Gives a certificate list everything it needs to be read and edited: the select, the three write
 * statements and the handlers that fill a new row. One query shows one kind of certificate, fixed
 * when its text is built, while the bulletin is a parameter set before opening. On an insert,
 * control passes from beforeInsert, which draws the identifier, to afterInsert, which writes it
 * into the row with the bulletin and the kind.
 */
#include "bulletin/model/Certificados.h"

#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "session/Utilitarios.h"

#include <memory>

namespace bulletin {

// The kind is written into the text as its number, so ContaGrafica gives "AND TIPO = 0". The enum
// values are therefore stored data and can't be renumbered freely.
QStringList SqlCertificados(TipoCertificado tipo)
{
    // Ordered by identifier so a changed certificate keeps its place; the order sits
    // in the sort block, which a title click replaces.
    return {
        QStringLiteral("SELECT /*PRG# 3287*/ *"),
        QStringLiteral("  FROM KOLTA_PEC.BOLETIM_ABATE_CERTIFICADO"),
        QStringLiteral(" WHERE ID_BOLETIM_ABATE = :BOLETIM_ABATE"),
        QStringLiteral("   AND TIPO = %1").arg(int(tipo)),
        QStringLiteral("/* Clausula WHERE */"),
        QStringLiteral("/* Clausula ORDER BY */"),
        QStringLiteral("ORDER BY ID_BOLETIM_ABATE_CERTIFICADO"),
    };
}

// The handlers are assigned, not chained, so any afterOpen, beforeInsert or afterInsert set on the
// query earlier is replaced. The query receives the address of `update`, so both should live
// equally long.
void PreparaCertificados(platform::Query &query, platform::UpdateSql &update, TipoCertificado tipo,
                         std::function<double()> idBoletim)
{
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.sql().setLines(SqlCertificados(tipo));
    query.setCachedUpdates(true);
    query.setUpdateObject(&update);
    // The row is matched on the OLD_ parameter, apart from the identifier being set, so the two
    // values don't depend on each other.
    update.modifySql().setLines({
        QStringLiteral("update /*PRG# 3287*/ KOLTA_PEC.BOLETIM_ABATE_CERTIFICADO"),
        QStringLiteral("   set ID_BOLETIM_ABATE_CERTIFICADO = :ID_BOLETIM_ABATE_CERTIFICADO,"),
        QStringLiteral("       ID_BOLETIM_ABATE = :ID_BOLETIM_ABATE,"),
        QStringLiteral("       NUMERO_CERTIFICADO = :NUMERO_CERTIFICADO,"),
        QStringLiteral("       UF = :UF,"),
        QStringLiteral("       VALOR_CREDITO = :VALOR_CREDITO,"),
        QStringLiteral("       TIPO = :TIPO"),
        QStringLiteral(" where ID_BOLETIM_ABATE_CERTIFICADO = :OLD_ID_BOLETIM_ABATE_CERTIFICADO"),
    });
    update.insertSql().setLines({
        QStringLiteral("insert /*PRG# 3287*/ into KOLTA_PEC.BOLETIM_ABATE_CERTIFICADO"),
        QStringLiteral("  (ID_BOLETIM_ABATE_CERTIFICADO, ID_BOLETIM_ABATE, NUMERO_CERTIFICADO, UF, VALOR_CREDITO, TIPO)"),
        QStringLiteral("values"),
        QStringLiteral("  (:ID_BOLETIM_ABATE_CERTIFICADO, :ID_BOLETIM_ABATE, :NUMERO_CERTIFICADO, :UF, :VALOR_CREDITO, :TIPO)"),
    });
    update.deleteSql().setLines({
        QStringLiteral("delete /*PRG# 3287*/ from KOLTA_PEC.BOLETIM_ABATE_CERTIFICADO"),
        QStringLiteral(" where ID_BOLETIM_ABATE_CERTIFICADO = :OLD_ID_BOLETIM_ABATE_CERTIFICADO"),
    });
    query.events().afterOpen = [](platform::Query &q) {
        q.fieldByName(QStringLiteral("VALOR_CREDITO")).setDisplayFormat(QStringLiteral("##,###,##0.00"));
    };
    // The identifier is drawn before the row exists, so a failing sequence leaves the
    // list as it was.
    auto proximo = std::make_shared<double>(0);
    // The number is held in shared storage because both handlers run long after this function has
    // returned; each insert overwrites it.
    query.events().beforeInsert = [proximo](platform::Query &) {
        *proximo = ProximoSequencial(QStringLiteral("KOLTA_PEC.SQ_BOLETIM_ABATE_CERTIFICADO"));
    };
    query.events().afterInsert = [tipo, proximo, idBoletim = std::move(idBoletim)](platform::Query &q) {
        q.fieldByName(QStringLiteral("ID_BOLETIM_ABATE_CERTIFICADO")).setAsFloat(*proximo);
        q.fieldByName(QStringLiteral("ID_BOLETIM_ABATE")).setAsFloat(idBoletim());
        q.fieldByName(QStringLiteral("TIPO")).setAsInteger(int(tipo));
    };
}

// Must run before the query is opened, and again with a reopening whenever the list moves to
// another bulletin.
void ParametrosCertificados(platform::Query &query, double idBoletim)
{
    query.paramByName(QStringLiteral("BOLETIM_ABATE")).setAsFloat(idBoletim);
}

QStringList UnidadesFederacao()
{
    // The 26 states and the Federal District, in alphabetical order of their codes.
    return {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
            "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
}

} // namespace bulletin
