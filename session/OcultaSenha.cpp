/*
 * Runs four patterns over a copy of the text, each keeping the words that lead up to a secret and
 * replacing the value with a fixed mask.
 */
#include "session/OcultaSenha.h"

#include <QRegularExpression>

namespace {

// The mask's length does not depend on the value, so it does not reveal how long the secret was.
const QString mascara = QStringLiteral("********");

// A value as libpq writes it: quoted with '' and \-escapes, or up to the next blank.
const QString valor = QStringLiteral(R"(('(?:[^'\\]|\\.)*'?|[^\s'"]+))");

} // namespace

QString OcultaSenha(const QString &texto)
{
    // In "PGPASSWORD=abc host=x" group 1 is "PGPASSWORD=" and the value ends at the blank, giving
    // "PGPASSWORD=******** host=x".
    static const QRegularExpression chaveValor(QStringLiteral(R"(\b((?:(?:pg|ssl)?password|passwd|pwd|senha)\s*=\s*))")
                                                   + valor,
                                               QRegularExpression::CaseInsensitiveOption);
    // CREATE/ALTER ROLE ... PASSWORD '...' (quotes doubled inside, or E'...' escapes).
    static const QRegularExpression literal(
        QStringLiteral(R"(\b(password\s+)(E?'(?:[^'\\]|''|\\.)*'?))"),
        QRegularExpression::CaseInsensitiveOption);
    // Group 1 ends at the colon after the user name and group 2 is the at sign, which the
    // replacement puts back.
    static const QRegularExpression uri(
        QStringLiteral(R"(\b(postgres(?:ql)?://[^\s:/@]*:)[^\s@/]*(@))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression papel(
        QStringLiteral(R"(\b(identified\s+by\s+))") + valor,
        QRegularExpression::CaseInsensitiveOption);

    QString t = texto;
    t.replace(chaveValor, QStringLiteral("\\1") + mascara);
    t.replace(uri, QStringLiteral("\\1") + mascara + QStringLiteral("\\2"));
    t.replace(papel, QStringLiteral("\\1") + mascara);
    t.replace(literal, QStringLiteral("\\1") + mascara);
    return t;
}
