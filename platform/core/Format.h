#pragma once

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

// The one place where numbers and dates become text and back, for every form and
// printout. The regional settings are fixed (Brazilian: comma decimals, point
// thousands, day/month/year), never taken from the machine's locale, so a printout
// is the same on every desktop.
//
// Numbers are rounded half away from zero on their decimal form of 15 significant
// digits (what a double holds), so 2,675 rounds to 2,68 although its binary value
// lies a hair below.
namespace platform::format {

constexpr QChar decimalSeparator() { return u','; }
constexpr QChar thousandSeparator() { return u'.'; }
inline QString shortDateFormat() { return QStringLiteral("dd/mm/yyyy"); }
inline QString longTimeFormat() { return QStringLiteral("hh:nn:ss"); }

// A display mask of the form "###,##0.00" or "#,0.00;(#,0.00);zero":
//   0  digit, always written          #  digit, written when significant
//   .  decimal point (the first one)  ,  anywhere before it: thousands separators
//   "x" / 'x'  literal text           ;  separates positive, negative, zero sections
// Any other character is copied as it stands ("Total:,0", "0 %"). With no negative
// section a negative number gets a leading "-"; a number that rounds to zero is
// never negative. An empty mask gives floatToStr.
QString formatFloat(const QString &mask, double value);

// General number-to-text: up to 15 significant digits, no thousands separators, no
// trailing zeros ("1234,5", "2026", "1E20").
QString floatToStr(double value);

// Fixed decimals without thousands separators ("1234567,50").
QString formatFixed(double value, int decimals);
// Fixed decimals with thousands separators ("1.234.567,50").
QString formatNumber(double value, int decimals);

// "dd/mm/yyyy".
QString dateToStr(const QDate &date);
// "dd/mm/yyyy hh:nn:ss"; the time is left out when it is midnight.
QString dateTimeToStr(const QDateTime &dateTime);
// Date/time mask: d dd m mm yy yyyy h hh n nn s ss, "/" and ":" as the separators,
// quoted text literal, anything else copied.
QString formatDateTime(const QString &mask, const QDateTime &dateTime);
// The same from the parts themselves: no time zone is consulted.
QString formatDate(const QString &mask, QDate date, QTime time = QTime(0, 0));

// Text to number with the regional decimal comma (a point is accepted too, thousands
// separators are not). Surrounding blanks are ignored. Throws platform::Error.
double strToFloat(const QString &text);
// Text to integer; "1,5" or "" are refused. Throws platform::Error.
int strToInt(const QString &text);
// "dd/mm/yyyy" (also d/m/yyyy) to a date. Throws platform::Error.
QDate strToDate(const QString &text);

// Edit mask "00.000.000/0000-00;0;": the characters of text fill the mask's data
// positions (0 9 # L l A a C c) from the left; the mask's other characters are written
// between them; a missing character shows the blank character (third section, default
// space). Text that already holds the literals, or that has more characters than the
// mask has places, is returned unchanged, so nothing is lost.
QString formatMaskText(const QString &editMask, const QString &text);

// A value as a data text shows it under a display format: numbers by formatFloat,
// dates and date-times by formatDateTime (or the default date/date-time texts when the
// format is empty), texts through formatMaskText when a format is given, null as "".
QString formatValue(const QVariant &value, const QString &displayFormat = QString());

} // namespace platform::format
