/*
 * Builds the texts of a search. instrucaoPesquisa wraps the query in an outer select with both
 * markers, and condicaoPesquisa and ordemPesquisa give single lines that fit substituiCondicao and
 * substituiOrdem. ordenacaoAlternada works differently: it takes a whole statement as one string
 * and finds the clauses by their words, without markers.
 */
#include "framework/PesquisaSql.h"

#include "framework/ClausulasSql.h"
#include "framework/CriterioSql.h"

namespace framework {

QStringList instrucaoPesquisa(const QString &sql, const QString &orderField)
{
    // PostgreSQL wants a name for a subquery in FROM.
    QStringList linhas = {QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(") PESQUISA"),
                          marcadorWhere(), marcadorOrderBy()};
    // Both markers are written even with nothing under them, so that later replacements find their
    // places; a blank field leaves the sort marker last.
    if (!orderField.trimmed().isEmpty())
        linhas << ordemPesquisa(orderField.trimmed());
    return linhas;
}

QString predicadoPesquisa(const QString &operador, const QString &valor)
{
    // The value is quoted whatever the column's type: PostgreSQL converts an untyped literal such
    // as '10' to the type it is compared with. Operator names must match exactly, including case.
    const QString v = valor.trimmed();
    if (operador == QLatin1String("Contendo"))
        return QLatin1String("LIKE ") + quoteLiteral(QLatin1Char('%') + escapeLikeBackslash(v) + QLatin1Char('%'));
    if (operador == QLatin1String("Iniciado"))
        return QLatin1String("LIKE ") + quoteLiteral(escapeLikeBackslash(v) + QLatin1Char('%'));
    if (operador == QLatin1String("Finalizado"))
        return QLatin1String("LIKE ") + quoteLiteral(QLatin1Char('%') + escapeLikeBackslash(v));
    static const QStringList comparacoes = {QStringLiteral("="),  QStringLiteral("<"),  QStringLiteral("<="),
                                            QStringLiteral(">"),  QStringLiteral(">="), QStringLiteral("<>")};
    // The operator is copied into the statement as it stands, so only the listed ones may pass.
    if (!comparacoes.contains(operador))
        throw platform::Error(QStringLiteral("Operador de pesquisa inválido: %1").arg(operador));
    return operador + QLatin1Char(' ') + quoteLiteral(v);
}

QString condicaoPesquisa(const QString &coluna, bool colunaTexto, CasoPesquisa caso, const QString &operador,
                         const QString &texto)
{
    const QString campo = quoteIdentifier(coluna);
    if (!colunaTexto) {
        // PostgreSQL has no LIKE for numbers or dates, so pattern searches compare the column as
        // text. Comparisons keep the column's own type, so that 9 sorts below 10. The case option
        // plays no part for these columns.
        const bool padrao = operador == QLatin1String("Contendo") || operador == QLatin1String("Iniciado")
                            || operador == QLatin1String("Finalizado");
        return QLatin1String("WHERE ") + campo + (padrao ? QLatin1String("::text ") : QLatin1String(" "))
               + predicadoPesquisa(operador, texto);
    }
    // The server converts the column and the typed text is converted here; both sides must change
    // alike or nothing would match.
    switch (caso) {
    case CasoPesquisa::Maiusculas:
        return QLatin1String("WHERE UPPER(") + campo + QLatin1String(") ") + predicadoPesquisa(operador, texto.toUpper());
    case CasoPesquisa::Minusculas:
        return QLatin1String("WHERE LOWER(") + campo + QLatin1String(") ") + predicadoPesquisa(operador, texto.toLower());
    case CasoPesquisa::Identico:
        break;
    }
    return QLatin1String("WHERE ") + campo + QLatin1Char(' ') + predicadoPesquisa(operador, texto);
}

QString ordemPesquisa(const QString &campo)
{
    return QLatin1String("ORDER BY ") + quoteIdentifier(campo);
}

namespace {

// Text from `from` to `to`, without a final line break.
QString trecho(const QString &texto, qsizetype from, qsizetype to)
{
    QString t = texto.mid(from, to - from);
    // The line feed has to go first, so that the carriage return of a CR LF pair is then at the
    // end.
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('\r')))
        t.chop(1);
    return t;
}

} // namespace

// Repeated calls with the same field switch the direction: a statement without a sort gains order
// by "nome" ASC and its comment, the next call finds exactly that text and writes DESC, and the
// one after returns to ASC. The first where and the first order by in the text are taken as the
// clauses.
QString ordenacaoAlternada(const QString &texto, const QString &campo)
{
    static const QString kWhere = QStringLiteral("where");
    static const QString kOrderBy = QStringLiteral("order by");
    const qsizetype where = texto.indexOf(kWhere, 0, Qt::CaseInsensitive);
    const qsizetype order = texto.indexOf(kOrderBy, 0, Qt::CaseInsensitive);

    // Everything from the earlier of the two clauses on is cut off and written again below.
    qsizetype corte = texto.size();
    if (where >= 0)
        corte = where;
    if (order >= 0 && order < corte)
        corte = order;

    QString condicao;
    if (where >= 0) {
        const qsizetype fim = order > where ? order : texto.size();
        // The extra 1 skips the character after the word; the minimum keeps the start within the
        // text when nothing follows it.
        condicao = trecho(texto, std::min(where + kWhere.size() + 1, fim), fim).trimmed();
    }
    QString ordemAntiga;
    if (order >= 0)
        ordemAntiga = trecho(texto, std::min(order + kOrderBy.size() + 1, texto.size()), texto.size());

    const QString quoted = quoteIdentifier(campo);
    const QString asc = QStringLiteral(" ASC /* ORDER ASC */");
    const QString desc = QStringLiteral(" DESC /* ORDER DESC */");
    const QString direcao = texto.contains(QLatin1String(" order by ") + quoted + asc) ? desc : asc;

    QString novo = texto.left(corte);
    // A where with nothing after it is dropped, since an empty condition would not be valid SQL.
    if (!condicao.isEmpty())
        novo += QLatin1String(" where ") + condicao;
    if (ordemAntiga != quoted)
        novo += QLatin1String(" order by ") + quoted + direcao;
    return novo;
}

} // namespace framework
