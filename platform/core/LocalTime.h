#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace platform {

// A date and time of the local clock as a QDateTime, without asking the zone database
// for every value: the offset from UTC is resolved once, kept for the span of local time
// in which it holds (up to the zone's next transition), and resolved again only for a
// value outside that span. The result carries that offset (Qt::OffsetFromUTC); its
// date(), time() and instant are those of the local clock.
QDateTime localDateTime(QDate date, QTime time = QTime(0, 0));

} // namespace platform
