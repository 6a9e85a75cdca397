#pragma once

#include <QString>
#include <QStringList>

namespace bulletin {

// A PostgreSQL array literal of the values, each quoted: bound as text and cast to
// the array's type in the statement, it hands a whole list of bulletins to one
// statement.
QString ListaSql(const QStringList &valores);

} // namespace bulletin
