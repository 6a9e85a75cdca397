/*
 * Writes criteria rows as the lines of a WHERE block. clausulaWhere hands each row to
 * linhaCriterio, which looks the operator up in a fixed table and the field in the caller's list,
 * then has valorTipado write the values by the field's class. Texts end up in quoteLiteral and
 * names in quoteIdentifier. A row that cannot be written throws CriterioInvalido or DataInvalida,
 * so the caller gets a complete block or an exception, not part of one.
 */
#include "framework/CriterioSql.h"

#include "framework/ClausulasSql.h"

#include <QDate>
#include <QRegularExpression>

namespace framework {

namespace {

// The two separator categories are tested as well because U+2028 and U+2029 break lines without
// being control characters; tab, CR and LF are controls.
bool isLineBreakOrControl(QChar c)
{
    const auto cat = c.category();
    return cat == QChar::Other_Control || cat == QChar::Separator_Line
        || cat == QChar::Separator_Paragraph;
}

// forma decides which values of the row are read and how they are wrapped; sql is copied into the
// statement unquoted, so it has to stay a constant of the table.
struct Operador {
    const char *nome;
    const char *sql;
    enum Forma { Valor, Contendo, Iniciado, Finalizado, Lista, Entre, Nulo } forma;
};

// Kept in the order offered to the user.
const Operador kOperadores[] = {
    {"CONTENDO", "LIKE", Operador::Contendo},
    {"DENTRO", "IN", Operador::Lista},
    {"DIFERENTE", "<>", Operador::Valor},
    {"ENTRE", "BETWEEN", Operador::Entre},
    {"FINALIZADO", "LIKE", Operador::Finalizado},
    {"IGUAL", "=", Operador::Valor},
    {"INICIADO", "LIKE", Operador::Iniciado},
    {"MAIOR", ">", Operador::Valor},
    {"MAIOR IGUAL", ">=", Operador::Valor},
    {"MENOR", "<", Operador::Valor},
    {"MENOR IGUAL", "<=", Operador::Valor},
    {"NULO", "IS NULL", Operador::Nulo},
};

// Case and outer spaces are ignored, inner spaces are not: " maior igual " finds MAIOR IGUAL. The
// result points into the static table and is null for an unknown name.
const Operador *operador(const QString &nome)
{
    const QString n = nome.trimmed().toUpper();
    for (const Operador &op : kOperadores)
        if (n == QLatin1String(op.nome))
            return &op;
    return nullptr;
}

// The result points into `campos`, so it is good only while that list lives unchanged. Of two
// names that differ just in case, the first wins.
const CampoConsulta *campo(const QString &nome, const QList<CampoConsulta> &campos)
{
    const QString n = nome.trimmed();
    for (const CampoConsulta &c : campos)
        if (n.compare(c.nome, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QString refused()
{
    return QStringLiteral("Erro no Critério de Seleção!");
}

// A LIKE pattern only makes sense for text; for dates and numbers the pattern is typed
// as the value would be and refused there, as the user expects from the same operator.
QString padrao(const QString &value, ClasseCampo classe)
{
    return classe == ClasseCampo::Texto ? escapeLikeBackslash(value) : value;
}

} // namespace

const QStringList &operadoresFiltro()
{
    // Built once from the lookup table, so the names offered and the names operador() accepts
    // cannot drift apart.
    static const QStringList list = [] {
        QStringList l;
        for (const Operador &op : kOperadores)
            l << QString::fromLatin1(op.nome);
        return l;
    }();
    return list;
}

QString quoteIdentifier(const QString &name)
{
    // An empty name is refused too, since PostgreSQL does not accept "" as an identifier.
    if (name.isEmpty() || std::any_of(name.begin(), name.end(), isLineBreakOrControl))
        throw CriterioInvalido(refused());
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString quoteLiteral(const QString &value)
{
    // Whether the E prefix is needed is known only after the whole value has been read, so the
    // body is built first. For example, it's gives 'it''s', while a\b gives E'a\\b'.
    bool escaped = false;
    QString body;
    body.reserve(value.size() + 2);
    for (QChar c : value) {
        if (c.isNull())
            throw CriterioInvalido(refused());
        if (c == QLatin1Char('\'')) {
            body += QLatin1String("''");
        } else if (c == QLatin1Char('\\')) {
            body += QLatin1String("\\\\");
            escaped = true;
        } else if (isLineBreakOrControl(c)) {
            body += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            escaped = true;
        } else {
            body += c;
        }
    }
    return (escaped ? QLatin1String("E'") : QLatin1String("'")) + body + QLatin1Char('\'');
}

// This doubling is for LIKE alone; quoteLiteral doubles again for the E'...' form. One typed
// backslash therefore reaches the statement as four: the literal takes away one level and LIKE the
// other. A typed % or _ stays a wildcard.
QString escapeLikeBackslash(const QString &value)
{
    QString out = value;
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    return out;
}

QString valorTipado(const QString &value, ClasseCampo classe)
{
    switch (classe) {
    case ClasseCampo::Texto:
        return quoteLiteral(value);
    case ClasseCampo::DataHora: {
        // Day and month may have one digit but the date is written back padded: 5/3/2024 gives
        // TO_DATE('05/03/2024', 'DD-MM-YYYY'). PostgreSQL lets the slash in the text match the
        // hyphen in the template.
        const QDate d = QDate::fromString(value, QStringLiteral("d/M/yyyy"));
        if (!d.isValid())
            throw DataInvalida(QStringLiteral("Data Inválida!\nFormato válido : DD/MM/AAAA"));
        return QStringLiteral("TO_DATE('%1', 'DD-MM-YYYY')").arg(d.toString(QStringLiteral("dd/MM/yyyy")));
    }
    case ClasseCampo::Numero: {
        // Accepts 12, 12., .5 and -3.25; refuses an empty text, 1,5 and 1e3. The decimal sign has
        // to be a dot because the text goes into the statement as typed.
        static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
        if (!number.match(value).hasMatch())
            throw CriterioInvalido(refused());
        return value;
    }
    }
    throw CriterioInvalido(refused());
}

QString linhaCriterio(const Criterio &criterio, bool primeira, const QList<CampoConsulta> &campos)
{
    const Operador *op = operador(criterio.operador);
    const CampoConsulta *fld = campo(criterio.campo, campos);
    if (!op || !fld)
        throw CriterioInvalido(refused());

    // The first row's connector is not even looked at, so it may hold anything; later rows must
    // have E or OU.
    QString conector;
    if (!primeira) {
        const QString c = criterio.conector.trimmed().toUpper();
        if (c == QLatin1String("E"))
            conector = QStringLiteral("AND");
        else if (c == QLatin1String("OU"))
            conector = QStringLiteral("OR");
        else
            throw CriterioInvalido(refused());
    }

    // An empty value is not refused here: for a text field it becomes '', while valorTipado throws
    // for a date or a number.
    const QString v1 = criterio.valor1.trimmed();
    const QString v2 = criterio.valor2.trimmed();
    const ClasseCampo k = fld->classe;
    QString valor;
    switch (op->forma) {
    case Operador::Valor:
        valor = valorTipado(v1, k);
        break;
    case Operador::Contendo:
        valor = valorTipado(QLatin1Char('%') + padrao(v1, k) + QLatin1Char('%'), k);
        break;
    case Operador::Iniciado:
        valor = valorTipado(padrao(v1, k) + QLatin1Char('%'), k);
        break;
    case Operador::Finalizado:
        valor = valorTipado(QLatin1Char('%') + padrao(v1, k), k);
        break;
    case Operador::Lista: {
        QStringList itens;
        // Each item is trimmed and typed by itself: 1, 2,3 on a number field gives (1,2,3). An
        // empty item, as in 1,,2, is refused for numbers and becomes '' for text. The split knows
        // no quoting, so an item cannot contain a comma.
        for (const QString &item : v1.split(QLatin1Char(',')))
            itens << valorTipado(item.trimmed(), k);
        valor = QLatin1Char('(') + itens.join(QLatin1Char(',')) + QLatin1Char(')');
        break;
    }
    case Operador::Entre:
        valor = valorTipado(v1, k) + QLatin1String(" AND ") + valorTipado(v2, k);
        break;
    case Operador::Nulo:
        break;
    }
    // The field is written as the list spells it, not as the row does, because quoted identifiers
    // are case sensitive. A later row OU, nome, IGUAL, Ana gives OR  "nome" = 'Ana'. No
    // parentheses are added, so AND binds tighter than OR across the rows.
    return conector + QLatin1String("  ") + quoteIdentifier(fld->nome) + QLatin1Char(' ')
        + QLatin1String(op->sql) + QLatin1Char(' ') + valor;
}

QStringList clausulaWhere(const QList<Criterio> &criterios, const QList<CampoConsulta> &campos)
{
    QStringList linhas;
    for (qsizetype i = 0; i < criterios.size(); ++i) {
        // Writing the marker and WHERE with the first row keeps an empty list from leaving a WHERE
        // with no condition. The marker must stand on its own line for ultimaLinhaCom to recognise
        // where the block starts.
        if (i == 0)
            linhas << marcadorWhere() << QStringLiteral("WHERE ");
        linhas << linhaCriterio(criterios.at(i), i == 0, campos);
    }
    return linhas;
}

} // namespace framework
