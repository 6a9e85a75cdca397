/*
 * Compares localDateTime with QDateTime, which asks the zone's own rules, for values on both sides
 * of clock changes, and checks that formatDate prints a date and time without passing through a
 * zone. Qt Test runs initTestCase first, and the expected offsets of the other slots rest on the
 * zone it sets.
 */
#include "platform/core/Format.h"
#include "platform/core/LocalTime.h"

#include <QTest>

#include <ctime>

using namespace platform;

class tst_LocalTime : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sameInstantAsTheZoneAcrossTransitions_data();
    void sameInstantAsTheZoneAcrossTransitions();
    void formatsFromTheDateItself();
};

void tst_LocalTime::initTestCase()
{
    // A zone with summer time: a cached offset that outlived its span shows up at once.
    qputenv("TZ", "Europe/Berlin");
    // Makes the C library read the new TZ value before the first conversion to local time.
    tzset();
    // Two hours of summer time; if the zone did not take effect, the run stops here.
    QCOMPARE(QDateTime(QDate(2026, 7, 1), QTime(12, 0)).offsetFromUtc(), 7200);
}

void tst_LocalTime::sameInstantAsTheZoneAcrossTransitions_data()
{
    QTest::addColumn<QList<QDateTime>>("sequence");   // local wall-clock values, in order
    const auto at = [](int y, int m, int d, int h, int min) { return QDateTime(QDate(y, m, d), QTime(h, min)); };
    QTest::newRow("winter, summer, winter") << QList{at(2026, 1, 10, 8, 0), at(2026, 7, 10, 8, 0), at(2026, 12, 24, 23, 59)};
    // Clocks jump from 02:00 to 03:00 that day, so 01:59 and 03:00 are one minute apart with
    // offsets of 3600 and 7200 seconds. Going back to 01:00 must restore the first offset.
    QTest::newRow("hours around the spring change")
        << QList{at(2026, 3, 29, 1, 59), at(2026, 3, 29, 3, 0), at(2026, 3, 29, 1, 0), at(2026, 3, 30, 0, 0)};
    // The hour from 02:00 to 03:00 occurs twice that day, so the values stay outside it.
    QTest::newRow("hours around the autumn change")
        << QList{at(2026, 10, 25, 1, 59), at(2026, 10, 25, 3, 0), at(2026, 10, 24, 23, 0), at(2026, 10, 26, 0, 0)};
    QTest::newRow("years apart") << QList{at(1996, 5, 1, 0, 0), at(2040, 1, 1, 0, 0), at(2026, 6, 1, 0, 0)};
}

void tst_LocalTime::sameInstantAsTheZoneAcrossTransitions()
{
    QFETCH(QList<QDateTime>, sequence);
    for (const QDateTime &expected : sequence) {
        const QDateTime got = localDateTime(expected.date(), expected.time());
        QCOMPARE(got.date(), expected.date());
        QCOMPARE(got.time(), expected.time());
        QCOMPARE(got.toMSecsSinceEpoch(), expected.toMSecsSinceEpoch());
        QCOMPARE(got.offsetFromUtc(), expected.offsetFromUtc());
    }
}

void tst_LocalTime::formatsFromTheDateItself()
{
    // The hour that the spring change skips still prints as written.
    QCOMPARE(format::formatDate("dd/mm/yyyy hh:nn", QDate(2026, 3, 29), QTime(2, 30)),
             QStringLiteral("29/03/2026 02:30"));
    QCOMPARE(format::formatDate("d/m/yy", QDate(2026, 3, 5)), QStringLiteral("5/3/26"));
    // yyyy pads the year to four digits.
    QCOMPARE(format::formatDate("yyyy", QDate(33, 1, 1)), QStringLiteral("0033"));
    QCOMPARE(format::formatDate("dd/mm/yyyy", QDate()), QString());
}

QTEST_MAIN(tst_LocalTime)
#include "tst_localtime.moc"
