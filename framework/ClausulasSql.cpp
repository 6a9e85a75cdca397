#include "framework/ClausulasSql.h"

#include "platform/db/SqlParameters.h"

namespace framework {

QString marcadorWhere()
{
    return QStringLiteral("/* Clausula WHERE */");
}

QString marcadorOrderBy()
{
    return QStringLiteral("/* Clausula ORDER BY */");
}

qsizetype ultimaLinhaCom(const QStringList &linhas, const QString &marcador, qsizetype from)
{
    // Only a comment of the statement's own counts: the same text inside a quoted value
    // (a filter or search text) or inside another comment is data.
    const QString texto = linhas.join(QLatin1Char('\n'));
    qsizetype achada = -1;
    qsizetype linha = 0;
    qsizetype fimDaLinha = linhas.isEmpty() ? 0 : linhas.first().size();
    for (const platform::SqlSpan &c : platform::blockComments(texto)) {
        while (c.begin > fimDaLinha && linha + 1 < linhas.size())
            fimDaLinha += 1 + linhas.at(++linha).size();
        if (linha >= from && QStringView(texto).mid(c.begin, c.end - c.begin) == marcador)
            achada = linha;
    }
    return achada;
}

TextoFiltravel separaFiltro(const QStringList &linhas)
{
    TextoFiltravel t;
    t.corpo = linhas;
    const qsizetype ordem = ultimaLinhaCom(t.corpo, marcadorOrderBy(), 1);
    if (ordem >= 0) {
        t.cauda = t.corpo.mid(ordem);
        t.corpo.resize(ordem);
    }
    // Looked for only before the sort block: a WHERE marker after it belongs to that
    // block and is moved with it.
    const qsizetype where = ultimaLinhaCom(t.corpo, marcadorWhere(), 1);
    if (where >= 0)
        t.corpo.resize(where);
    return t;
}

QStringList substituiCondicao(const QStringList &linhas, const QString &condicao)
{
    QStringList out = linhas;
    qsizetype where = ultimaLinhaCom(out, marcadorWhere());
    const qsizetype ordem = ultimaLinhaCom(out, marcadorOrderBy());
    if (where < 0)
        where = ordem >= 0 ? ordem : out.size();
    else
        out.remove(where, (ordem > where ? ordem : out.size()) - where);
    out.insert(where, marcadorWhere());
    out.insert(where + 1, condicao);
    return out;
}

QStringList substituiOrdem(const QStringList &linhas, const QString &ordem)
{
    QStringList out = linhas;
    const qsizetype marcador = ultimaLinhaCom(out, marcadorOrderBy());
    if (marcador >= 0)
        out.resize(marcador);
    out << marcadorOrderBy() << ordem;
    return out;
}

} // namespace framework
