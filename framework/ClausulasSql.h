#pragma once

#include <QString>
#include <QStringList>

// The trailing blocks of a browse or search statement: an outer select whose last
// lines may be a filter block, starting at the WHERE marker line, and a sort block,
// starting at the ORDER BY marker line. Filtering, searching and sorting rewrite only
// these blocks.
namespace framework {

QString marcadorWhere();   // "/* Clausula WHERE */"
QString marcadorOrderBy(); // "/* Clausula ORDER BY */"

// Index of the last line at or after `from` where `marcador` stands as a comment of the
// statement (not inside a literal, a quoted name or another comment), or -1.
qsizetype ultimaLinhaCom(const QStringList &linhas, const QString &marcador, qsizetype from = 0);

// `linhas` split for a new filter: `corpo` without the previous filter block and
// without the sort block, `cauda` the sort block (marker line and what follows).
// Markers on the first line are not blocks (the statement starts there).
struct TextoFiltravel {
    QStringList corpo;
    QStringList cauda;
};
TextoFiltravel separaFiltro(const QStringList &linhas);

// Search dialogs: the condition between the WHERE and the ORDER BY markers replaced
// by the marker and the one line `condicao`.
QStringList substituiCondicao(const QStringList &linhas, const QString &condicao);

// Search dialogs: the sort block replaced by the marker and `ordem` (an ORDER BY line).
QStringList substituiOrdem(const QStringList &linhas, const QString &ordem);

} // namespace framework
