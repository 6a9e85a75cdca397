#pragma once

#include <QString>

namespace bulletin {

// The bulletin number as shown: at least three digits, a slash and the four-digit
// year ("007/2026", "1000/2026"). Statements build it with NumeroAnoSql, values that
// come from no statement with NumeroAno; both follow this one rule.

// SQL text of the shown number; numero is a numeric expression, ano a text one.
QString NumeroAnoSql(const QString &numero, const QString &ano);

QString NumeroAno(double numero, int ano);

} // namespace bulletin
