#include "platform/core/LocalTime.h"

#include <QTimeZone>

#include <limits>

namespace platform {

namespace {

constexpr qint64 msPerDay = 86400000;

// Local wall-clock time as milliseconds on one line, to test spans.
qint64 wallMs(QDate date, QTime time)
{
    return date.toJulianDay() * msPerDay + time.msecsSinceStartOfDay();
}

// The offset in force and the local wall-clock span [from, to) over which it holds.
struct OffsetSpan {
    qint64 from = 0;
    qint64 to = 0;   // empty until the first value
    int offset = 0;
};

OffsetSpan resolve(QDate date, QTime time)
{
    const QDateTime local(date, time);   // the one look-up
    OffsetSpan span;
    span.offset = local.offsetFromUtc();
    span.from = std::numeric_limits<qint64>::min();
    span.to = std::numeric_limits<qint64>::max();
    const QTimeZone zone = QTimeZone::systemTimeZone();
    if (!zone.isValid() || !zone.hasTransitions())
        return span;
    const QDateTime utc = local.toUTC();
    const qint64 offsetMs = qint64(span.offset) * 1000;
    const auto toWall = [&](const QDateTime &at) {
        const QDateTime shifted = at.toUTC().addMSecs(offsetMs);
        return wallMs(shifted.date(), shifted.time());
    };
    const QTimeZone::OffsetData before = zone.previousTransition(utc.addMSecs(1));
    const QTimeZone::OffsetData after = zone.nextTransition(utc);
    if (before.atUtc.isValid())
        span.from = toWall(before.atUtc);
    if (after.atUtc.isValid())
        span.to = toWall(after.atUtc);
    // A time inside a gap or a repeated hour is resolved on every call, as Qt does it.
    const qint64 here = wallMs(date, time);
    if (here < span.from || here >= span.to)
        span.from = span.to = here;
    return span;
}

} // namespace

QDateTime localDateTime(QDate date, QTime time)
{
    if (!date.isValid() || !time.isValid())
        return QDateTime(date, time);
    // Values arrive on the user-interface thread; a thread of its own keeps its own span.
    thread_local OffsetSpan span;
    const qint64 here = wallMs(date, time);
    if (here < span.from || here >= span.to) {
        span = resolve(date, time);
        if (span.from == span.to)
            return QDateTime(date, time);
    }
    return QDateTime(date, time, Qt::OffsetFromUTC, span.offset);
}

} // namespace platform
