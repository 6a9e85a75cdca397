#pragma once

#include "platform/core/Errors.h"

#include <QList>
#include <QString>
#include <QStringList>

// Turns the filter dialog's criteria rows into SQL lines. User text only ever reaches
// the statement as a quoted literal, a validated number or a date rebuilt from its
// parts; field names only from the query's own field list, quoted as identifiers.
namespace framework {

// How a value is written for a field: as text, as a date, or as a bare number.
enum class ClasseCampo { Texto, DataHora, Numero };

struct CampoConsulta {
    QString nome; // as the server reported it
    ClasseCampo classe = ClasseCampo::Texto;
};

// One row of Q_Criterio.
struct Criterio {
    QString conector; // "E", "OU"
    QString campo;
    QString operador; // one of operadoresFiltro()
    QString valor1;
    QString valor2;   // upper bound of "ENTRE"
};

// Criteria that must not reach the server (malformed number, unknown field, operator
// or connector, a value that cannot be written as SQL).
class CriterioInvalido : public platform::Error {
public:
    using platform::Error::Error;
};

// A value given for a date-time field that is not a date in the module's format.
class DataInvalida : public platform::Error {
public:
    using platform::Error::Error;
};

// The twelve operators, in the order the dialog offers them.
const QStringList &operadoresFiltro();

// "name" with embedded double quotes doubled. Throws CriterioInvalido for a name
// that holds a line break or other control character (statements are kept as lines).
QString quoteIdentifier(const QString &name);

// A text literal holding exactly `value`: '...' with quotes doubled, or E'...' with
// backslashes and control characters escaped, so the literal never spans lines and
// reads the same whatever standard_conforming_strings says. Throws CriterioInvalido
// for a NUL, which no text column can hold.
QString quoteLiteral(const QString &value);

// `value` made safe inside a LIKE pattern where only % and _ are wildcards (the
// server also treats the backslash as an escape character).
QString escapeLikeBackslash(const QString &value);

// The value written after the SQL operator (the "typing" of a value by field class).
QString valorTipado(const QString &value, ClasseCampo classe);

// The line of one criterion: connector, two spaces, quoted field, operator, value.
// The first row has no connector.
QString linhaCriterio(const Criterio &criterio, bool primeira, const QList<CampoConsulta> &campos);

// "/* Clausula WHERE */", "WHERE " and one line per criterion; nothing for no rows.
QStringList clausulaWhere(const QList<Criterio> &criterios, const QList<CampoConsulta> &campos);

} // namespace framework
