#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

// A statement with its :name parameters replaced by $1..$n, one number per distinct
// name (compared without case), in order of first occurrence. A colon inside a string
// literal, a dollar-quoted body, a quoted identifier, a comment or a :: cast is text.
struct ParsedStatement {
    QByteArray sql;
    QStringList names;
};

ParsedStatement parseParameters(const QString &statement);

// The block comments of a statement that stand in its code, as [begin, end) offsets:
// none inside a string literal, a dollar-quoted body, a quoted identifier or another
// comment counts.
struct SqlSpan {
    qsizetype begin = 0;
    qsizetype end = 0;
};
QList<SqlSpan> blockComments(const QString &statement);

} // namespace platform
