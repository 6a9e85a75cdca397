#pragma once

#include <QString>
#include <QStringList>

// Statements of the search dialogs: the text built around the caller's query, the
// search condition, the sorts. Typed text only reaches SQL as a quoted literal; column
// names as quoted identifiers.
namespace framework {

// How the typed text and the column are compared.
enum class CasoPesquisa { Maiusculas, Minusculas, Identico };

// "SELECT * FROM (", the caller's statement, ") PESQUISA", the WHERE and ORDER BY
// markers and, when `orderField` is not empty, its ORDER BY line.
QStringList instrucaoPesquisa(const QString &sql, const QString &orderField = {});

// The comparison of a search: LIKE with a pattern for "Contendo", "Iniciado",
// "Finalizado", else one of "=", "<", "<=", ">", ">=", "<>" and the literal. Throws
// platform::Error for any other operator.
QString predicadoPesquisa(const QString &operador, const QString &valor);

// "WHERE " + column expression + " " + predicadoPesquisa(...). Only a text column is
// upper- or lower-cased; any other is compared as typed (as "Idêntico" does), and
// read as text by the pattern operators, which the server has only for texts.
QString condicaoPesquisa(const QString &coluna, bool colunaTexto, CasoPesquisa caso,
                         const QString &operador, const QString &texto);

// "ORDER BY " + quoted field.
QString ordemPesquisa(const QString &campo);

// The first generation's sort by a title click: the statement with its first
// " where " condition kept and its ordering replaced by `campo`, alternating
// ascending and descending on repeated clicks of the same column.
QString ordenacaoAlternada(const QString &texto, const QString &campo);

} // namespace framework
