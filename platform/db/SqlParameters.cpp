/*
 * Scans SQL text from left to right, either to list its block comments or to turn :name parameters
 * into the numbered $1, $2 form PostgreSQL takes. Both scans step over strings, quoted
 * identifiers, comments and dollar-quoted text as whole runs, so a colon or comment opener inside
 * them has no effect. The skip helpers return the index after such a run, or the end of the text
 * when it is never closed.
 */
#include "platform/db/SqlParameters.h"

namespace platform {

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Index just past a quoted run starting at i (the opening quote); doubled quotes stay inside.
qsizetype skipQuoted(const QString &s, qsizetype i, QChar quote, bool backslashEscapes)
{
    const qsizetype n = s.size();
    for (++i; i < n; ++i) {
        // The character after a backslash is passed over unread, so an escaped quote does not end
        // the string.
        if (backslashEscapes && s[i] == QLatin1Char('\\')) {
            ++i;
        } else if (s[i] == quote) {
            if (i + 1 < n && s[i + 1] == quote)
                ++i;
            else
                return i + 1;
        }
    }
    return n;
}

// Block comments nest in PostgreSQL.
qsizetype skipBlockComment(const QString &s, qsizetype i)
{
    const qsizetype n = s.size();
    // An inner opener raises the depth to 2, so the first closer only brings it back to 1 and the
    // comment ends at the second.
    int depth = 0;
    while (i < n) {
        if (s[i] == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            ++depth;
            i += 2;
        } else if (s[i] == QLatin1Char('*') && i + 1 < n && s[i + 1] == QLatin1Char('/')) {
            i += 2;
            if (--depth == 0)
                return i;
        } else {
            ++i;
        }
    }
    return n;
}

// $tag$ ... $tag$; returns i unchanged when the dollar does not open a quote.
qsizetype skipDollarQuoted(const QString &s, qsizetype i)
{
    const qsizetype n = s.size();
    qsizetype j = i + 1;
    while (j < n && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('_')))
        ++j;
    // The tag may be empty, as in $$, but may not begin with a digit, so $1$ opens no quote.
    if (j >= n || s[j] != QLatin1Char('$') || (j > i + 1 && s[i + 1].isDigit()))
        return i;
    // The tag includes both dollars and is matched exactly: text opened by $a$ runs on past $b$ or
    // $A$ to the next $a$.
    const QString tag = s.mid(i, j - i + 1);
    const qsizetype end = s.indexOf(tag, j + 1);
    return end < 0 ? n : end + tag.size();
}

// The E must stand alone to be a prefix: it is one in E'x', but in name'x' the e merely ends a
// longer word.
bool opensEscapeString(const QString &s, qsizetype i)
{
    return i > 0 && (s[i - 1] == QLatin1Char('E') || s[i - 1] == QLatin1Char('e'))
           && (i < 2 || !isNamePart(s[i - 2]));
}

} // namespace

QList<SqlSpan> blockComments(const QString &s)
{
    QList<SqlSpan> out;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        const QChar next = i + 1 < n ? s[i + 1] : QChar();
        if (c == QLatin1Char('\'')) {
            i = skipQuoted(s, i, c, opensEscapeString(s, i));
        } else if (c == QLatin1Char('"')) {
            i = skipQuoted(s, i, c, false);
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            const qsizetype end = s.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? n : end;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = skipBlockComment(s, i);
            // Spans are half open: end is the index after the closer.
            out.append({i, end});
            i = end;
        } else if (c == QLatin1Char('$') && (i == 0 || !isNamePart(s[i - 1]))) {
            const qsizetype end = skipDollarQuoted(s, i);
            // A dollar that opens no quote leaves end equal to i, so the scan has to step on by
            // one or it would never advance.
            i = end > i ? end : i + 1;
        } else if (isNamePart(c)) {
            while (i < n && isNamePart(s[i]))
                ++i;
        } else {
            ++i;
        }
    }
    return out;
}

// Parameters are numbered by first appearance, ignoring case: "a = :x or b = :Y or c = :X" becomes
// "a = $1 or b = $2 or c = $1", with the names x and Y.
ParsedStatement parseParameters(const QString &s)
{
    ParsedStatement out;
    QString sql;
    sql.reserve(s.size() + 8);
    const qsizetype n = s.size();
    qsizetype i = 0;
    // Copies the source up to end unchanged and moves i there, so a branch that calls it needs no
    // step of its own.
    auto copyTo = [&](qsizetype end) {
        sql += QStringView(s).mid(i, end - i);
        i = end;
    };
    while (i < n) {
        const QChar c = s[i];
        const QChar next = i + 1 < n ? s[i + 1] : QChar();
        if (c == QLatin1Char('\'')) {
            copyTo(skipQuoted(s, i, c, opensEscapeString(s, i)));
        } else if (c == QLatin1Char('"')) {
            copyTo(skipQuoted(s, i, c, false));
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            const qsizetype end = s.indexOf(QLatin1Char('\n'), i);
            copyTo(end < 0 ? n : end);
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            copyTo(skipBlockComment(s, i));
        } else if (c == QLatin1Char('$') && (i == 0 || !isNamePart(s[i - 1]))) {
            const qsizetype end = skipDollarQuoted(s, i);
            copyTo(end > i ? end : i + 1);
        } else if (c == QLatin1Char(':') && next == QLatin1Char(':')) {
            // A cast is taken as a pair; otherwise the second colon of v::int would start a
            // parameter called int.
            copyTo(i + 2);
        } else if (c == QLatin1Char(':') && isNameStart(next)) {
            // Only a letter or underscore after the colon starts a name, so the slice a[1:2] is
            // copied as it stands.
            qsizetype end = i + 1;
            while (end < n && isNamePart(s[end]))
                ++end;
            const QString name = s.mid(i + 1, end - i - 1);
            qsizetype number = -1;
            for (qsizetype k = 0; k < out.names.size(); ++k)
                if (out.names[k].compare(name, Qt::CaseInsensitive) == 0)
                    number = k;
            if (number < 0) {
                out.names += name;
                number = out.names.size() - 1;
            }
            sql += QLatin1Char('$') + QString::number(number + 1);
            i = end;
        } else if (isNamePart(c)) {
            // Keeps words whole, so "a$b" or "x:y" after an identifier char is not misread.
            qsizetype end = i + 1;
            while (end < n && isNamePart(s[end]))
                ++end;
            copyTo(end);
        } else {
            copyTo(i + 1);
        }
    }
    out.sql = sql.toUtf8();
    return out;
}

} // namespace platform
