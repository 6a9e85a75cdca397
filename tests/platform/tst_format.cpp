/*
 * Checks the text that the format functions write and the text that the parsing functions accept,
 * with a comma before the decimals and a point between thousands. A slot whose name ends in _data
 * fills a table of named rows, and Qt Test then runs the slot of the same name without that ending
 * once per row, where QFETCH picks the columns up by name. The remaining slots compare fixed calls
 * directly. The slots share no state, so they can run in any order or alone.
 */
#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "tests/support/Raised.h"

#include <QTest>

using namespace platform::format;

class tst_Format : public QObject {
    Q_OBJECT

private slots:
    void numberMasks_data();
    void numberMasks();
    void generalNumberText_data();
    void generalNumberText();
    void fixedAndSeparated_data();
    void fixedAndSeparated();
    void datesAndTimes();
    void textToValues_data();
    void textToValues();
    void badTextIsRefusedWithTheText_data();
    void badTextIsRefusedWithTheText();
    void cnpjEditMask_data();
    void cnpjEditMask();
    void displayFormatByValueType();
};

// In a mask, 0 prints a digit even where the value has none, so 000 turns 7 into 007, while #
// prints one only where it is needed, so 0.## turns 5 into 5. A comma in the mask turns on the
// thousands separator; without it 1234.5 stays 1234,50. Digits that outnumber the places are kept.
void tst_Format::numberMasks_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("0 rounds half up") << "0" << 12.5 << "13";
    QTest::newRow("0 below half") << "0" << 12.49 << "12";
    // Halves move away from zero on both sides: 12.5 gives 13 and -12.5 gives -13.
    QTest::newRow("0 negative half") << "0" << -12.5 << "-13";
    // The sign is decided after rounding, so -0.4 becomes 0 and not -0.
    QTest::newRow("0 tiny negative is zero") << "0" << -0.4 << "0";
    QTest::newRow("000 pads") << "000" << 7.0 << "007";
    QTest::newRow("000 wider") << "000" << 1234.0 << "1234";
    QTest::newRow("##0.00 no separators") << "##0.00" << 1234.5 << "1234,50";
    QTest::newRow("##0.00 below one") << "##0.00" << 0.5 << "0,50";
    // The double nearest to 1.005 lies slightly below it, so rounding the exact binary value would
    // give 1,00. The expected 1,01 needs rounding that works on the decimal digits. The same goes
    // for 2.675.
    QTest::newRow("half cent 1.005") << "###,##0.00" << 1.005 << "1,01";
    QTest::newRow("half cent 2.675") << "###,##0.00" << 2.675 << "2,68";
    QTest::newRow("half cent 0.125") << "###,##0.00" << 0.125 << "0,13";
    QTest::newRow("half cent 1234.565") << "###,##0.00" << 1234.565 << "1.234,57";
    // The counterpart of the rows above: whatever absorbs binary noise must be too small to lift
    // 1234.5649 to 1.234,57.
    QTest::newRow("just under half cent") << "###,##0.00" << 1234.5649 << "1.234,56";
    QTest::newRow("negative half cent") << "###,##0.00" << -0.005 << "-0,01";
    QTest::newRow("negative rounding to zero") << "###,##0.00" << -0.004 << "0,00";
    QTest::newRow("millions") << "###,##0.00" << 1234567.891 << "1.234.567,89";
    QTest::newRow("more digits than places") << "###,##0.00" << 123456789.0 << "123.456.789,00";
    QTest::newRow("zero") << "###,##0.00" << 0.0 << "0,00";
    // Rounding comes before grouping, because the carry adds a digit: 999.999 becomes 1000.00 and
    // now needs a separator.
    QTest::newRow("carry through nines") << "###,##0.00" << 999.999 << "1.000,00";
    QTest::newRow("one decimal") << "###,##0.0" << 1234.56 << "1.234,6";
    QTest::newRow("one decimal negative") << "###,##0.0" << -1234.56 << "-1.234,6";
    QTest::newRow("wide mask") << "###,###,##0.00" << 1234567.8 << "1.234.567,80";
    QTest::newRow("other wide mask") << "##,###,##0.00" << 12345678.9 << "12.345.678,90";
    // A semicolon splits the mask into sections, the second one for negative values. That section
    // brings its own minus sign, so the number is put in without one and -1234 gives a single
    // minus.
    QTest::newRow("section integer positive") << "#,0;-#,0" << 1234.5 << "1.235";
    QTest::newRow("section integer negative") << "#,0;-#,0" << -1234.0 << "-1.234";
    QTest::newRow("section integer zero") << "#,0;-#,0" << 0.0 << "0";
    QTest::newRow("section decimals negative") << "#,0.00;-#,0.00" << -1234.565 << "-1.234,57";
    QTest::newRow("section decimals small") << "#,0.00;-#,0.00" << 0.07 << "0,07";
    QTest::newRow("parentheses positive") << "#,0.00;(#,0.00)" << 1234.5 << "1.234,50";
    // Here the negative section has no minus sign at all; the parentheses alone mark the value.
    QTest::newRow("parentheses negative") << "#,0.00;(#,0.00)" << -1234.5 << "(1.234,50)";
    // The third section is chosen by the rounded value: 0.001 is not zero, but at two decimals it
    // is 0,00.
    QTest::newRow("zero section") << "#,0.00;-#,0.00;\"nada\"" << 0.001 << "nada";
    // The percent sign is plain text and does not multiply by 100, so 12 stays 12.
    QTest::newRow("percent literal") << "0 %" << 12.0 << "12 %";
    QTest::newRow("percent rounds") << "0 %" << 17.5 << "18 %";
    QTest::newRow("total literal") << "Total:,0" << 3.0 << "Total:3";
    QTest::newRow("total thousands") << "Total:,0" << 12345.0 << "Total:12.345";
    // With a single section the minus goes in front of the whole text, literal included.
    QTest::newRow("total negative") << "Total:,0" << -3.0 << "-Total:3";
    QTest::newRow("optional decimals") << "0.##" << 5.0 << "5";
    QTest::newRow("optional decimals used") << "0.##" << 5.1 << "5,1";
    QTest::newRow("empty mask is general") << "" << 1234.5 << "1234,5";
}

void tst_Format::numberMasks()
{
    QFETCH(QString, mask);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(formatFloat(mask, value), expected);
}

// General text keeps at most fifteen significant digits and drops trailing zeros. 0.1 + 0.2 is
// held as 0.30000000000000004, which rounds to 0,3.
void tst_Format::generalNumberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("whole") << 2026.0 << "2026";
    QTest::newRow("fraction") << 1234.5 << "1234,5";
    QTest::newRow("negative") << -0.1 << "-0,1";
    QTest::newRow("binary noise") << 0.1 + 0.2 << "0,3";
    QTest::newRow("rate") << 12.0 << "12";
    QTest::newRow("small fixed") << 0.0001 << "0,0001";
    // One step below 0,0001 the text changes to an exponent, written without padding zeros; for
    // large values it also has no plus sign.
    QTest::newRow("small scientific") << 0.00001 << "1E-5";
    QTest::newRow("large") << 1e20 << "1E20";
    QTest::newRow("large scientific fraction") << 1.5e20 << "1,5E20";
    QTest::newRow("zero") << 0.0 << "0";
    // Fifteen significant digits of the exact binary value, a tie going to the even digit.
    QTest::newRow("tie at the last digit down") << 12345678901234.25 << "12345678901234,2";
    // Quarters are exact in binary at this size, so this is a true tie between ,7 and ,8. Ties go
    // to the even digit here, whereas masks round halves away from zero.
    QTest::newRow("tie at the last digit up") << 12345678901234.75 << "12345678901234,8";
    // The notation is picked after rounding. Fifteen digits turn this value into 1000000000000000,
    // which has sixteen, so the exponent form applies.
    QTest::newRow("rounds up to a power of ten") << 999999999999999.9 << "1E15";
    QTest::newRow("just under a power of ten") << 9.9999999999999995e-5 << "0,0001";
    // Zeros before the first significant digit do not count towards the fifteen, so the text shows
    // eighteen decimals.
    QTest::newRow("small with sixteen digits") << 0.000123456789012345678 << "0,000123456789012346";
}

void tst_Format::generalNumberText()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(floatToStr(value), expected);
}

void tst_Format::fixedAndSeparated_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("fixedText");
    QTest::addColumn<QString>("numberText");
    QTest::newRow("two decimals") << 1234567.5 << 2 << "1234567,50" << "1.234.567,50";
    QTest::newRow("no decimals") << 1234.5 << 0 << "1235" << "1.235";
    QTest::newRow("negative") << -1234.005 << 2 << "-1234,01" << "-1.234,01";
    QTest::newRow("negative zero") << -0.001 << 2 << "0,00" << "0,00";
    QTest::newRow("hundred") << 100.0 << 0 << "100" << "100";
}

// Both functions round alike and differ only in the thousands separator, so one row serves both:
// -1234.005 gives -1234,01 and -1.234,01.
void tst_Format::fixedAndSeparated()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, fixedText);
    QFETCH(QString, numberText);
    QCOMPARE(formatFixed(value, decimals), fixedText);
    QCOMPARE(formatNumber(value, decimals), numberText);
}

void tst_Format::datesAndTimes()
{
    const QDate day(2026, 3, 5);
    QCOMPARE(dateToStr(day), QStringLiteral("05/03/2026"));
    QCOMPARE(dateTimeToStr(QDateTime(day, QTime(14, 3, 5))), QStringLiteral("05/03/2026 14:03:05"));
    // A time of exactly midnight is left out, so this text cannot tell midnight from a date
    // without a time.
    QCOMPARE(dateTimeToStr(QDateTime(day, QTime(0, 0))), QStringLiteral("05/03/2026"));
    // The same mm means minutes after hh and month elsewhere, as the next line shows with mm
    // giving 03.
    QCOMPARE(formatDateTime("d/m/yy hh:mm", QDateTime(day, QTime(9, 7))), QStringLiteral("5/3/26 09:07"));
    // Text in single quotes is copied as it is; unquoted, the d of "de" would be read as the day.
    QCOMPARE(formatDateTime("dd 'de' mm", QDateTime(day, QTime())), QStringLiteral("05 de 03"));
    QCOMPARE(dateToStr(QDate()), QString());
}

// A comma or a point may mark the decimals, and blanks around the number are ignored.
void tst_Format::textToValues_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    QTest::newRow("comma") << "1234,56" << 1234.56;
    QTest::newRow("point") << "1234.56" << 1234.56;
    QTest::newRow("negative") << " -7 " << -7.0;
}

void tst_Format::textToValues()
{
    QFETCH(QString, text);
    QFETCH(double, number);
    QCOMPARE(strToFloat(text), number);
    // These checks do not depend on the row and simply repeat for each one.
    QCOMPARE(strToInt("42"), 42);
    QCOMPARE(strToDate("05/03/2026"), QDate(2026, 3, 5));
    QCOMPARE(strToDate("5/3/2026"), QDate(2026, 3, 5));
}

void tst_Format::badTextIsRefusedWithTheText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("int with decimals") << "int" << "1,5";
    QTest::newRow("empty int") << "int" << "";
    QTest::newRow("letters") << "float" << "12a";
    // A point is taken as the decimal mark only when no comma follows, so grouped text such as
    // formatNumber writes cannot be read back.
    QTest::newRow("thousands in float") << "float" << "1.234,5";
    // A day that does not exist is an error and does not roll over into March.
    QTest::newRow("impossible date") << "date" << "31/02/2026";
    QTest::newRow("not a date") << "date" << "2026-03-05";
}

void tst_Format::badTextIsRefusedWithTheText()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    const auto e = testsupport::raised<platform::Error>([&] {
        if (kind == u"int")
            strToInt(text);
        else if (kind == u"float")
            strToFloat(text);
        else
            strToDate(text);
    });
    QVERIFY2(e, "no error raised");
    // The message must quote the refused text, so the empty row looks for a pair of quotes with
    // nothing between them.
    QVERIFY2(e->message().contains(u'\'' + text + u'\''), qPrintable(e->message()));
}

void tst_Format::cnpjEditMask_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const QString mask = QStringLiteral("00.000.000/0000-00;0;");
    QTest::newRow("digits") << "12345678000190" << "12.345.678/0001-90";
    QTest::newRow("already formatted") << "12.345.678/0001-90" << "12.345.678/0001-90";
    // Unfilled places become blanks while the separators stay, so the result keeps the full width
    // of the mask.
    QTest::newRow("short") << "1234" << "12.34 .   /    -  ";
    // Fifteen digits do not fit the fourteen places, so the text comes back unchanged instead of
    // being cut.
    QTest::newRow("too long kept") << "123456780001901" << "123456780001901";
    QTest::newRow("empty") << "" << "";
}

void tst_Format::cnpjEditMask()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(formatMaskText(QStringLiteral("00.000.000/0000-00;0;"), text), expected);
}

// The type held by the QVariant decides how the mask is read: a number takes a number mask, a
// string an edit mask. Without a mask, dates and numbers fall back to their usual text.
void tst_Format::displayFormatByValueType()
{
    QCOMPARE(formatValue(QVariant(-1234.5), "#,0.00;-#,0.00"), QStringLiteral("-1.234,50"));
    QCOMPARE(formatValue(QVariant(12), "0 %"), QStringLiteral("12 %"));
    QCOMPARE(formatValue(QVariant(QDate(2026, 12, 15))), QStringLiteral("15/12/2026"));
    QCOMPARE(formatValue(QVariant(QStringLiteral("12345678000190")), "00.000.000/0000-00;0;"),
             QStringLiteral("12.345.678/0001-90"));
    // A null value of type double prints as empty text, not as 0.
    QCOMPARE(formatValue(QVariant(QMetaType(QMetaType::Double))), QString());
    QCOMPARE(formatValue(QVariant(2.5)), QStringLiteral("2,5"));
}

QTEST_GUILESS_MAIN(tst_Format)
#include "tst_format.moc"
