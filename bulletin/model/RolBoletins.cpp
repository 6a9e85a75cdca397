/*
 * Opens the register of a period, totals it and mends the chains it flags. RecalculaRol goes the
 * whole way: AbreRolBoletins fills the query, InicioRecalculo walks it for one starting bulletin
 * per flagged chain, and RecalculaSaldos has the server recompute from those starts in one
 * transaction. LinhaMarcada serves both the totals and the choice of starts, so the two agree on
 * what is flagged. TotalizaRol and InicioRecalculo move the cursor of the query they are given.
 */
#include "bulletin/model/RolBoletins.h"

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "session/Consulta.h"

#include <QSet>

namespace bulletin {

namespace {

const QString dataBase = QStringLiteral("Data_Base");

// Although written as a select, opening it makes the server function do the recompute; the rows it
// returns are the changes. That is why RecalculaSaldos opens it inside a transaction.
QStringList SqlRecalculaSaldos()
{
    return {
        QStringLiteral("SELECT /*PRG# 3287*/ R.ID_BOLETIM_ABATE, R.NUMERO_ANO, R.SALDO_GRAVADO, R.SALDO_NOVO"),
        QStringLiteral("  FROM PKG_BOLETIM_ABATE.RECALCULA_SALDOS(CAST(:ID_BOLETIM_ABATE AS DOUBLE PRECISION)) R"),
    };
}

double numeroDoRol(const platform::Query &q, const char *campo)
{
    return q.fieldByName(QLatin1String(campo)).asFloat();
}

} // namespace

// The order of the WHEN branches matters: the case with both flags must come first, or the branch
// for a broken chain alone would take it. A negative balance is named only when neither flag is
// set, and it does not make LinhaMarcada true.
QStringList SqlRolBoletins()
{
    return {
        QStringLiteral("SELECT /*PRG# 3287*/ R.*,"),
        QStringLiteral(
            "       CASE WHEN R.CADEIA_QUEBRADA = 1 AND R.SALDO_DIFERE = 1 THEN 'Cadeia quebrada, saldo difere'"),
        QStringLiteral("            WHEN R.CADEIA_QUEBRADA = 1 THEN 'Cadeia quebrada'"),
        QStringLiteral("            WHEN R.SALDO_DIFERE = 1 THEN 'Saldo difere'"),
        QStringLiteral("            WHEN R.SALDO_PROXIMO_BOLETIM < 0 THEN 'Saldo negativo'"),
        QStringLiteral("            ELSE '' END SITUACAO"),
        QStringLiteral("  FROM PKG_BOLETIM_ABATE.ROL_BOLETINS(CAST(:CODIGO_EMPRESA AS DOUBLE PRECISION),"),
        QStringLiteral("                                      CAST(:DATA_INICIAL AS DATE),"),
        QStringLiteral("                                      CAST(:DATA_FINAL AS DATE),"),
        QStringLiteral("                                      CAST(:TIPO_ABATE AS TEXT),"),
        QStringLiteral("                                      CAST(:GRUPO_ESPECIE AS DOUBLE PRECISION)) R"),
    };
}

void ParametrosRolBoletins(platform::Query &query, const FiltroRol &filtro)
{
    query.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(filtro.empresa);
    query.paramByName(QStringLiteral("DATA_INICIAL")).setAsDate(filtro.dataInicial);
    query.paramByName(QStringLiteral("DATA_FINAL")).setAsDate(filtro.dataFinal);
    query.paramByName(QStringLiteral("TIPO_ABATE")).setAsString(filtro.tipoAbate);
    platform::Param &grupo = query.paramByName(QStringLiteral("GRUPO_ESPECIE"));
    grupo.setAsFloat(filtro.grupoEspecie.value_or(0));
    // No group has to reach the server as null; the 0 set just above would otherwise stand as a
    // group's number.
    if (!filtro.grupoEspecie)
        grupo.clear();
}

void AbreRolBoletins(platform::Query &rol, const FiltroRol &filtro)
{
    rol.close();
    rol.setDatabaseName(dataBase);
    rol.sql().setLines(SqlRolBoletins());
    ParametrosRolBoletins(rol, filtro);
    rol.open();
}

// Reads the flags by row number, so the query's cursor stays where it is and other rows can be
// tested while one is current.
bool LinhaMarcada(const platform::Query &rol, int linha)
{
    for (const char *flag : {"SALDO_DIFERE", "CADEIA_QUEBRADA"})
        if (rol.valueAt(linha, rol.fieldByName(QLatin1String(flag)).index()).toDouble() != 0)
            return true;
    return false;
}

bool LinhaMarcada(const platform::Query &rol)
{
    return LinhaMarcada(rol, rol.recNo());
}

// Sums the movements but not the opening or carried balances: one bulletin's carry is the next
// one's opening, so adding them would count the same heads repeatedly.
TotaisRol TotalizaRol(platform::Query &rol)
{
    TotaisRol t;
    for (rol.first(); !rol.eof(); rol.next()) {
        ++t.boletins;
        if (LinhaMarcada(rol))
            ++t.marcados;
        t.entradaMesmaUF += numeroDoRol(rol, "ENTRADA_MESMA_UF");
        t.entradaOutrasUF += numeroDoRol(rol, "ENTRADA_OUTRAS_UF");
        t.somaEntradas += numeroDoRol(rol, "SOMA_ENTRADAS");
        t.qtdeAbatida += numeroDoRol(rol, "QTDE_ABATIDA");
        t.saidaEmPe += numeroDoRol(rol, "QTDE_SAIDA_EMPE");
        t.quantidadeSaida1 += numeroDoRol(rol, "QUANTIDADE_SAIDA1");
        t.quantidadeSaida2 += numeroDoRol(rol, "QUANTIDADE_SAIDA2");
        t.somaSaidas += numeroDoRol(rol, "SOMA_SAIDAS");
    }
    // Leaves the cursor on the first row, wherever it stood before the call.
    rol.first();
    return t;
}

std::vector<double> InicioRecalculo(platform::Query &rol)
{
    std::vector<double> inicios;
    QSet<QString> cadeiasVistas;    // chains whose first row was passed
    QSet<QString> cadeiasMarcadas;  // chains that already have their start
    for (rol.first(); !rol.eof(); rol.next()) {
        // Slaughter type and species group make the key, such as "P/3". The company is not needed
        // in it, since a register is opened for one company.
        const QString cadeia = rol.fieldByName(QStringLiteral("TIPO_ABATE")).asString() + QLatin1Char('/')
                               + rol.fieldByName(QStringLiteral("ID_GRUPO_ESPECIE")).asString();
        // Must be worked out before the insert below, which would make it false for each row. The
        // insert in turn comes before the continue, so that an unflagged first row also counts as
        // passed.
        const bool primeiraDaCadeia = !cadeiasVistas.contains(cadeia);
        cadeiasVistas.insert(cadeia);
        if (cadeiasMarcadas.contains(cadeia) || !LinhaMarcada(rol))
            continue;
        cadeiasMarcadas.insert(cadeia);
        const platform::Field &anterior = rol.fieldByName(QStringLiteral("ID_BOLETIM_ANTERIOR"));
        // Say a chain lists bulletins 10, 11 and 12. If 11 and 12 are flagged, the start is 11,
        // and 12 is passed over because the recompute runs on to the chain's end. If 10 has a
        // broken chain and 9 precedes it, the start is 9; if 10 merely has a differing balance, or
        // nothing precedes it, the start is 10.
        if (primeiraDaCadeia && numeroDoRol(rol, "CADEIA_QUEBRADA") != 0 && !anterior.isNull())
            inicios.push_back(anterior.asFloat());
        else
            inicios.push_back(numeroDoRol(rol, "ID_BOLETIM_ABATE"));
    }
    return inicios;
}

std::vector<AlteracaoSaldo> RecalculaSaldos(const std::vector<double> &inicios)
{
    std::vector<AlteracaoSaldo> alteracoes;
    // Nothing to mend: return before a transaction is begun.
    if (inicios.empty())
        return alteracoes;
    // Inside a transaction the caller (or a host) holds open, the work joins it.
    platform::Transaction transacao(platform::Database::byAlias(dataBase), platform::Transaction::Mode::JoinOrOwn);
    Consulta recalculo(SqlRecalculaSaldos());
    for (double inicio : inicios) {
        // The previous round left the query open; it is closed before the next start is set, so
        // that open() runs the function again.
        recalculo.close();
        recalculo.paramByName(QStringLiteral("ID_BOLETIM_ABATE")).setAsFloat(inicio);
        recalculo.open();
        for (recalculo.first(); !recalculo.eof(); recalculo.next()) {
            AlteracaoSaldo a;
            a.idBoletim = numeroDoRol(recalculo, "ID_BOLETIM_ABATE");
            a.numeroAno = recalculo.fieldByName(QStringLiteral("NUMERO_ANO")).asString();
            // A null stored balance stays an empty optional, so the caller can tell it from a
            // stored 0.
            const platform::Field &gravado = recalculo.fieldByName(QStringLiteral("SALDO_GRAVADO"));
            if (!gravado.isNull())
                a.saldoGravado = gravado.asFloat();
            a.saldoNovo = numeroDoRol(recalculo, "SALDO_NOVO");
            alteracoes.push_back(a);
        }
    }
    recalculo.close();
    // Reached only after all the starts went through; an exception on any of them leaves the
    // function before the commit.
    transacao.commit();
    return alteracoes;
}

std::vector<AlteracaoSaldo> RecalculaRol(const FiltroRol &filtro)
{
    platform::Query rol;
    AbreRolBoletins(rol, filtro);
    // The starts are copied out while the register is still open, as the recompute works from
    // these ids alone.
    const std::vector<double> inicios = InicioRecalculo(rol);
    rol.close();
    return RecalculaSaldos(inicios);
}

} // namespace bulletin
