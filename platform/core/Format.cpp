#include "platform/core/Format.h"

#include "platform/core/Errors.h"

#include <QHash>
#include <QLocale>
#include <QTime>
#include <QVarLengthArray>

#include <cmath>
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>

namespace platform::format {

namespace {

__extension__ using Wide = unsigned __int128;

// 10^(i - 11) at i: from 10^-11 (the nearest double) to 10^15.
constexpr auto powersOfTen = [] {
    std::array<double, 27> p{};
    double up = 1;
    for (size_t i = 11; i < p.size(); ++i, up *= 10)
        p[i] = up;
    double down = 10;
    for (size_t i = 11; i-- > 0; down *= 10)
        p[i] = 1 / down;
    return p;
}();

// The digits of n at out, the most significant first; their count.
int writeDigits(std::uint64_t n, char *out)
{
    static constexpr char pairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                    "8081828384858687888990919293949596979899";
    char buf[20];
    char *p = buf + sizeof buf;
    while (n >= 100) {
        p -= 2;
        std::memcpy(p, pairs + n % 100 * 2, 2);
        n /= 100;
    }
    if (n >= 10) {
        p -= 2;
        std::memcpy(p, pairs + n * 2, 2);
    } else {
        *--p = char('0' + n);
    }
    const int len = int(buf + sizeof buf - p);
    std::memcpy(out, p, size_t(len));
    return len;
}

// A number as a whole number of units of 10^exponent.
struct Scaled {
    std::uint64_t units = 0;
    int exponent = 0;
};

// a (from 10^-9 up to 10^15) to 15 significant digits, ties to even: what converting
// it with 15 digits of precision gives, worked out exactly in whole numbers without
// a general conversion. a = m * 2^e, so a * 10^k = m * 5^k * 2^(k + e): a product
// that fits 128 bits, and a shift.
Scaled fifteenDigits(double a)
{
    constexpr std::uint64_t low = 100'000'000'000'000; // 10^14
    const auto bits = std::bit_cast<std::uint64_t>(a);
    const int biased = int(bits >> 52);
    const std::uint64_t m = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
    const int e = biased - 1075;
    static constexpr auto powersOfFive = [] {
        std::array<std::uint64_t, 26> p{1};
        for (size_t i = 1; i < p.size(); ++i)
            p[i] = p[i - 1] * 5;
        return p;
    }();
    // a * 10^k rounded to a whole number, ties to even.
    const auto scaled = [&](int k) {
        const Wide x = static_cast<Wide>(m) * powersOfFive[size_t(k)];
        const int shift = k + e;
        if (shift >= 0)
            return std::uint64_t(x << shift);
        const Wide one = 1;
        const auto q = std::uint64_t(x >> -shift);
        const Wide rest = x & ((one << -shift) - 1);
        const Wide half = one << (-shift - 1);
        return q + (rest > half || (rest == half && (q & 1)) ? 1 : 0);
    };
    // The decimal exponent from the binary one and a power of ten, give or take one
    // (below 1 the powers are not exact): a guess one too high gives fewer than 15
    // digits, one too low more.
    int exponent = ((biased - 1023) * 1233) >> 12;
    if (exponent < 15 && a >= powersOfTen[size_t(exponent + 12)])
        ++exponent;
    std::uint64_t n = scaled(14 - exponent);
    if (n <= low) { // 10^14 itself may be 99999999999999.6 rounded up
        --exponent;
        n = scaled(14 - exponent);
    }
    if (n > 10 * low) {
        ++exponent;
        n = scaled(14 - exponent);
    }
    if (n == 10 * low) { // rounded up to the next power of ten
        n = low;
        ++exponent;
    }
    return {n, exponent - 14};
}

// |value| to 15 significant digits, as a whole number of units of a power of ten, when
// it is a whole number below 10^15 or lies from 10^-9 up to that: where both Decimal's
// digits and the masks of digit places start from.
bool scaledOf(double value, Scaled &scaled)
{
    const double a = std::fabs(value);
    if (!(a < 1e15))
        return false;
    const auto whole = std::uint64_t(a);
    if (double(whole) == a) {
        scaled = {whole, 0};
        return true;
    }
    if (a < 1e-9)
        return false;
    scaled = fifteenDigits(a);
    return true;
}

constexpr auto powersOfTenWhole = [] {
    std::array<std::uint64_t, 20> p{1};
    for (size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 10;
    return p;
}();

// |value| as decimal digits: value = 0.digits * 10^pointPos. Held in place: printouts
// format tens of thousands of numbers, and a heap block for each would cost more than
// the formatting.
struct Decimal {
    char digits[24];   // 15 significant digits, one more when rounding carries
    int len = 0;
    int pointPos = 1;

    static Decimal of(double value)
    {
        Decimal d;
        const double a = std::fabs(value);
        if (a == 0.0) {
            d.setZero();
            return d;
        }
        // Exactly what 15 significant digits give, in whole numbers, without the cost
        // of a floating-point conversion.
        Scaled scaled;
        if (scaledOf(a, scaled)) {
            d.len = writeDigits(scaled.units, d.digits);
            d.pointPos = scaled.exponent + d.len;
            return d;
        }
        char buf[40];
        // The shortest digits that read back as the value: when there are at most 15,
        // they are the value to 15 significant digits (the double lies within half its
        // last place of them, far inside half a fifteenth digit).
        const char *end = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific).ptr;
        const char *e = std::find(static_cast<const char *>(buf), end, 'e');
        const int shortest = e - buf > 2 ? int(e - buf) - 1 : 1;
        // Otherwise 15 significant digits: d.dddddddddddddde+XX
        if (shortest > 15) {
            end = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 14).ptr;
            e = std::find(static_cast<const char *>(buf), end, 'e');
        }
        d.digits[d.len++] = buf[0];
        for (const char *c = buf + 2; c < e; ++c)
            d.digits[d.len++] = *c;
        int exponent = 0;
        std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
        d.pointPos = exponent + 1;
        return d;
    }

    void setZero()
    {
        digits[0] = '0';
        len = 1;
        pointPos = 1;
    }

    bool isZero() const
    {
        for (int i = 0; i < len; ++i)
            if (digits[i] != '0')
                return false;
        return true;
    }

    char digitAt(int index) const
    {
        return index >= 0 && index < len ? digits[index] : '0';
    }

    // Rounds half away from zero to the given number of decimals.
    void roundTo(int decimals)
    {
        const int keep = pointPos + decimals;
        if (keep >= len)
            return;
        if (keep < 0) {
            setZero();
            return;
        }
        const bool up = digits[keep] >= '5';
        len = keep;
        if (up) {
            int i = len - 1;
            while (i >= 0 && digits[i] == '9')
                digits[i--] = '0';
            if (i < 0) {
                std::memmove(digits + 1, digits, size_t(len));
                digits[0] = '1';
                ++len;
                ++pointPos;
            } else {
                ++digits[i];
            }
        }
        if (len == 0)
            setZero();
    }

    // The integer part without leading zeros, empty for zero.
    template <typename Out>
    void integerDigitsTo(Out &out) const
    {
        int i = 0;
        while (i < pointPos - 1 && digitAt(i) == '0')
            ++i;
        if (i == pointPos - 1 && digitAt(i) == '0')
            return;
        for (; i < pointPos; ++i)
            out.append(char16_t(digitAt(i)));
    }

    QString integerDigits() const
    {
        QString s;
        integerDigitsTo(s);
        return s;
    }

    QString fractionDigits(int decimals) const
    {
        QString s;
        for (int i = 0; i < decimals; ++i)
            s += QChar::fromLatin1(digitAt(pointPos + i));
        return s;
    }
};

QString withThousands(const QString &digits)
{
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        out += digits.at(i);
        const qsizetype left = digits.size() - 1 - i;
        if (left > 0 && left % 3 == 0)
            out += thousandSeparator();
    }
    return out;
}

QString nonFinite(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// One section of a number mask, split into what it writes.
struct NumberSection {
    enum Kind { Literal, IntDigit, DecimalPoint, FracDigit };
    struct Token {
        Kind kind;
        QString text;
    };
    QList<Token> tokens;
    bool thousands = false;
    int intPlaces = 0;
    int minInt = 0;  // integer places from the first '0' on
    int maxDec = 0;
    int minDec = 0;  // up to the last '0' after the point
    bool present = false;
    bool digitsOnly = false;   // text, integer places, the point and decimal places, text
    QString prefix, suffix;    // the texts around the places when digitsOnly

    explicit NumberSection(const QString &mask) : present(!mask.isEmpty())
    {
        bool afterPoint = false;
        int firstZero = -1;
        for (qsizetype i = 0; i < mask.size(); ++i) {
            const QChar c = mask.at(i);
            if (c == u'"' || c == u'\'') {
                const qsizetype end = mask.indexOf(c, i + 1);
                const qsizetype stop = end < 0 ? mask.size() : end;
                tokens.append(Token{Literal, mask.mid(i + 1, stop - i - 1)});
                i = stop;
            } else if (c == u'0' || c == u'#') {
                if (afterPoint) {
                    ++maxDec;
                    if (c == u'0')
                        minDec = maxDec;
                    tokens.append(Token{FracDigit, QString()});
                } else {
                    if (c == u'0' && firstZero < 0)
                        firstZero = intPlaces;
                    ++intPlaces;
                    tokens.append(Token{IntDigit, QString()});
                }
            } else if (c == u'.' && !afterPoint) {
                afterPoint = true;
                tokens.append(Token{DecimalPoint, QString()});
            } else if (c == u',' && !afterPoint) {
                thousands = true;
            } else {
                tokens.append(Token{Literal, QString(c)});
            }
        }
        minInt = firstZero < 0 ? 0 : intPlaces - firstZero;
        qsizetype k = 0;
        for (; k < tokens.size() && tokens.at(k).kind == Literal; ++k)
            prefix += tokens.at(k).text;
        while (k < tokens.size() && tokens.at(k).kind == IntDigit)
            ++k;
        if (k < tokens.size() && tokens.at(k).kind == DecimalPoint)
            ++k;
        while (k < tokens.size() && tokens.at(k).kind == FracDigit)
            ++k;
        for (; k < tokens.size() && tokens.at(k).kind == Literal; ++k)
            suffix += tokens.at(k).text;
        digitsOnly = intPlaces > 0 && k == tokens.size();
    }

    // minus: a '-' goes before what the section writes.
    QString render(Decimal d, bool minus = false) const
    {
        if (digitsOnly)
            return renderDigits(d, minus);
        const QString text = renderTokens(d);
        return minus ? u'-' + text : text;
    }

    // A mask of digit places and a point between texts ("#,0.00", "000", "-#,0"): sign,
    // prefix, len integer digits (intDigit(0) first) grouped in thousands, fracLen
    // decimals (fracDigit(0) first) and suffix, written straight into the result's one
    // allocation.
    template<typename IntDigit, typename FracDigit>
    QString writeNumber(bool minus, int len, IntDigit intDigit, int fracLen, FracDigit fracDigit) const
    {
        const int separators = thousands && len > 0 ? (len - 1) / 3 : 0;
        QString result(qsizetype(minus) + prefix.size() + len + separators + (fracLen > 0 ? 1 + fracLen : 0)
                           + suffix.size(),
                       Qt::Uninitialized);
        char16_t *out = reinterpret_cast<char16_t *>(result.data());
        if (minus)
            *out++ = u'-';
        out = std::copy_n(reinterpret_cast<const char16_t *>(prefix.constData()), prefix.size(), out);
        // Digits up to the next separator: a count, not a division per digit.
        int group = thousands ? (len - 1) % 3 + 1 : len + 1;
        for (int i = 0; i < len; ++i) {
            *out++ = intDigit(i);
            if (--group == 0 && i + 1 < len) {
                *out++ = thousandSeparator().unicode();
                group = 3;
            }
        }
        if (fracLen > 0) {
            *out++ = decimalSeparator().unicode();
            for (int i = 0; i < fracLen; ++i)
                *out++ = fracDigit(i);
        }
        std::copy_n(reinterpret_cast<const char16_t *>(suffix.constData()), suffix.size(), out);
        return result;
    }

    QString renderDigits(Decimal d, bool minus) const
    {
        d.roundTo(maxDec);
        int first = 0;   // first integer digit shown: no leading zeros
        while (first < d.pointPos && d.digitAt(first) == '0')
            ++first;
        const int digits = std::max(0, d.pointPos - first);
        const int padding = std::max(0, minInt - digits);
        int fracLen = maxDec;
        while (fracLen > minDec && d.digitAt(d.pointPos + fracLen - 1) == '0')
            --fracLen;
        return writeNumber(
            minus, digits + padding,
            [&](int i) {
                const int at = first + i - padding;
                return at < first ? u'0' : at < d.len ? char16_t(d.digits[at]) : u'0';
            },
            fracLen, [&](int i) { return char16_t(d.digitAt(d.pointPos + i)); });
    }

    // The number rounded half away from zero to the section's decimals, as a whole
    // number of its last decimal place (what roundTo keeps); false when that does not
    // fit 64 bits.
    bool roundedUnits(const Scaled &scaled, std::uint64_t &units) const
    {
        if (maxDec >= int(powersOfTenWhole.size()))
            return false;
        const int drop = -scaled.exponent - maxDec; // places rounded away
        if (drop <= 0) {
            if (-drop >= int(powersOfTenWhole.size()))
                return false;
            const std::uint64_t scale = powersOfTenWhole[size_t(-drop)];
            if (scaled.units > UINT64_MAX / scale)
                return false;
            units = scaled.units * scale;
            return true;
        }
        // Fewer than 16 digits: dropping more than them leaves less than half a unit.
        if (drop >= int(powersOfTenWhole.size())) {
            units = 0;
            return true;
        }
        const std::uint64_t scale = powersOfTenWhole[size_t(drop)];
        units = scaled.units / scale + (scaled.units % scale >= scale / 2 ? 1 : 0);
        return true;
    }

    // What renderDigits writes, from the rounded whole number of the last decimal place.
    QString renderUnits(std::uint64_t units, bool minus) const
    {
        const std::uint64_t scale = powersOfTenWhole[size_t(maxDec)];
        const std::uint64_t whole = units / scale;
        std::uint64_t fraction = units % scale;
        char wholeDigits[20];
        const int digits = whole ? writeDigits(whole, wholeDigits) : 0;
        const int padding = std::max(0, minInt - digits);
        int fracLen = maxDec;
        while (fracLen > minDec && fraction % 10 == 0) {
            fraction /= 10;
            --fracLen;
        }
        char fracDigits[20];
        for (int i = fracLen - 1; i >= 0; --i, fraction /= 10)
            fracDigits[i] = char('0' + fraction % 10);
        return writeNumber(
            minus, digits + padding, [&](int i) { return i < padding ? u'0' : char16_t(wholeDigits[i - padding]); },
            fracLen, [&](int i) { return char16_t(fracDigits[i]); });
    }

    QString renderTokens(Decimal d) const
    {
        d.roundTo(maxDec);
        QVarLengthArray<char16_t, 48> intDigits;
        d.integerDigitsTo(intDigits);
        const qsizetype padding = std::max<qsizetype>(0, minInt - intDigits.size());
        if (padding > 0)
            intDigits.insert(intDigits.begin(), padding, u'0');
        int fracLen = maxDec;
        while (fracLen > minDec && d.digitAt(d.pointPos + fracLen - 1) == '0')
            --fracLen;

        QVarLengthArray<char16_t, 64> out;
        const qsizetype len = intDigits.size();
        int place = 0;
        int fracPlace = 0;
        auto putDigit = [&](qsizetype index) {
            out.append(intDigits[index]);
            const qsizetype left = len - 1 - index;
            if (thousands && left > 0 && left % 3 == 0)
                out.append(thousandSeparator().unicode());
        };
        for (const Token &t : tokens) {
            switch (t.kind) {
            case Literal:
                out.append(reinterpret_cast<const char16_t *>(t.text.constData()), t.text.size());
                break;
            case IntDigit: {
                // Places are filled from the right; extra digits go to the first place.
                const qsizetype index = place - (intPlaces - len);
                if (place == 0)
                    for (qsizetype i = 0; i < index; ++i)
                        putDigit(i);
                if (index >= 0)
                    putDigit(index);
                ++place;
                break;
            }
            case DecimalPoint:
                if (fracLen > 0)
                    out.append(decimalSeparator().unicode());
                break;
            case FracDigit:
                if (fracPlace < fracLen)
                    out.append(char16_t(d.digitAt(d.pointPos + fracPlace)));
                ++fracPlace;
                break;
            }
        }
        QString result(reinterpret_cast<const QChar *>(out.constData()), out.size());
        // A mask without integer places still shows the integer part.
        if (intPlaces == 0 && len > 0) {
            QString digits;
            for (qsizetype i = 0; i < len; ++i) {
                digits += QChar(intDigits[i]);
                const qsizetype left = len - 1 - i;
                if (thousands && left > 0 && left % 3 == 0)
                    digits += thousandSeparator();
            }
            const qsizetype point = result.indexOf(decimalSeparator());
            result.insert(point < 0 ? result.size() : point, digits);
        }
        return result;
    }

    bool roundsToZero(Decimal d) const
    {
        d.roundTo(maxDec);
        return d.isZero();
    }
};

QStringList splitSections(const QString &mask)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            sections.append(current);
            current.clear();
            continue;
        }
        current += c;
    }
    sections.append(current);
    return sections;
}

Error conversionError(const QString &text, const char *what)
{
    return Error(QStringLiteral("'%1' não é %2 válido").arg(text, QString::fromUtf8(what)));
}

bool isMaskDataChar(QChar c)
{
    return QStringLiteral("09#LlAaCc").contains(c);
}

} // namespace

namespace {

// A mask split into its sections once; printouts format thousands of values per mask.
struct ParsedMask {
    std::vector<NumberSection> sections;   // positive, then negative and zero when given
    bool has(size_t i) const { return i < sections.size() && sections[i].present; }
};

const ParsedMask &parsedMask(const QString &mask)
{
    // A run formats many values with a few mask objects, column after column: those are
    // known by their texts' storage without hashing them again. Holding a text keeps its
    // storage from being freed or changed, so the same storage is the same text.
    struct Recent {
        QString mask;
        const ParsedMask *parsed = nullptr;
    };
    thread_local std::array<Recent, 8> recent;
    thread_local size_t nextRecent = 0;
    for (const Recent &r : recent)
        if (r.parsed && mask.constData() == r.mask.constData() && mask.size() == r.mask.size())
            return *r.parsed;
    thread_local QHash<QString, std::shared_ptr<const ParsedMask>> cache;
    auto it = cache.constFind(mask);
    if (it == cache.cend()) {
        auto parsed = std::make_shared<ParsedMask>();
        for (const QString &section : splitSections(mask))
            parsed->sections.emplace_back(section);
        if (cache.size() > 256) {
            cache.clear();
            recent = {};
        }
        it = cache.insert(mask, std::move(parsed));
    }
    Recent &r = recent[nextRecent++ % recent.size()];
    r.mask = mask;
    r.parsed = it.value().get();
    return *r.parsed;
}

} // namespace

QString formatFloat(const QString &mask, double value)
{
    if (mask.isEmpty())
        return floatToStr(value);
    if (!std::isfinite(value))
        return nonFinite(value);

    const ParsedMask &parsed = parsedMask(mask);
    const NumberSection &first = parsed.sections.front();
    // Masks of digit places round and write the number in whole numbers; zero, and
    // numbers out of their reach, as below.
    Scaled scaled;
    std::uint64_t units = 0;
    if (first.digitsOnly && scaledOf(value, scaled) && first.roundedUnits(scaled, units) && units != 0) {
        if (value >= 0)
            return first.renderUnits(units, false);
        if (!parsed.has(1))
            return first.renderUnits(units, true);
        const NumberSection &negative = parsed.sections[1];
        if (negative.digitsOnly && negative.roundedUnits(scaled, units))
            return negative.renderUnits(units, false);
    }
    const Decimal decimal = Decimal::of(value);
    if (first.roundsToZero(decimal)) {
        if (parsed.has(2))
            return parsed.sections[2].render(Decimal::of(0));
        return first.render(Decimal::of(0));
    }
    if (value < 0) {
        if (parsed.has(1))
            return parsed.sections[1].render(decimal);
        return first.render(decimal, true);
    }
    return first.render(decimal);
}

QString floatToStr(double value)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    if (value == 0.0)
        return QStringLiteral("0");
    Decimal d = Decimal::of(value);
    while (d.len > 1 && d.digits[d.len - 1] == '0')
        --d.len;
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    if (d.pointPos > 15 || d.pointPos < -3) {
        QString mantissa = QChar::fromLatin1(d.digits[0]);
        if (d.len > 1)
            mantissa += decimalSeparator() + QString::fromLatin1(d.digits + 1, d.len - 1);
        return sign + mantissa + u'E' + QString::number(d.pointPos - 1);
    }
    QString intPart = d.integerDigits();
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    const int decimals = std::max<int>(0, d.len - d.pointPos);
    const QString frac = d.fractionDigits(decimals);
    return sign + intPart + (frac.isEmpty() ? QString() : decimalSeparator() + frac);
}

static QString fixed(double value, int decimals, bool thousands)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    Decimal d = Decimal::of(value);
    d.roundTo(decimals);
    QString intPart = d.integerDigits();
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    if (thousands)
        intPart = withThousands(intPart);
    QString out = (value < 0 && !d.isZero()) ? QStringLiteral("-") : QString();
    out += intPart;
    if (decimals > 0)
        out += decimalSeparator() + d.fractionDigits(decimals);
    return out;
}

QString formatFixed(double value, int decimals)
{
    return fixed(value, decimals, false);
}

QString formatNumber(double value, int decimals)
{
    return fixed(value, decimals, true);
}

QString dateToStr(const QDate &date)
{
    // The short date every list prints, written straight: reading its mask again for
    // each of thousands of dates costs more than the date.
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (!date.isValid() || year < 1000 || year > 9999)
        return formatDate(shortDateFormat(), date);
    const char16_t text[10] = {char16_t(u'0' + day / 10),   char16_t(u'0' + day % 10),
                               u'/',
                               char16_t(u'0' + month / 10), char16_t(u'0' + month % 10),
                               u'/',
                               char16_t(u'0' + year / 1000), char16_t(u'0' + year / 100 % 10),
                               char16_t(u'0' + year / 10 % 10), char16_t(u'0' + year % 10)};
    return QString(reinterpret_cast<const QChar *>(text), 10);
}

QString dateTimeToStr(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return QString();
    if (dateTime.time() == QTime(0, 0))
        return dateToStr(dateTime.date());
    return formatDateTime(shortDateFormat() + u' ' + longTimeFormat(), dateTime);
}

QString formatDateTime(const QString &mask, const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return QString();
    return formatDate(mask, dateTime.date(), dateTime.time());
}

namespace {

// n with at least width digits.
void appendNumber(QString &out, int n, int width)
{
    char digits[12];
    int len = 0;
    unsigned v = unsigned(n < 0 ? -n : n);
    do {
        digits[len++] = char('0' + v % 10);
        v /= 10;
    } while (v);
    while (len < width)
        digits[len++] = '0';
    if (n < 0)
        out += u'-';
    while (len)
        out += QLatin1Char(digits[--len]);
}

} // namespace

QString formatDate(const QString &mask, QDate date, QTime time)
{
    if (!date.isValid())
        return QString();
    QString out;
    out.reserve(mask.size() + 4);
    bool lastWasHour = false;
    for (qsizetype i = 0; i < mask.size();) {
        const QChar c = mask.at(i);
        if (c == u'"' || c == u'\'') {
            const qsizetype end = mask.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? mask.size() : end;
            out += QStringView(mask).mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        const QChar lower = c.toLower();
        qsizetype run = 1;
        while (i + run < mask.size() && mask.at(i + run).toLower() == lower)
            ++run;
        const int width = run >= 2 ? 2 : 1;
        bool hour = false;
        switch (lower.unicode()) {
        case 'd':
            appendNumber(out, date.day(), width);
            break;
        case 'm':
            appendNumber(out, lastWasHour ? time.minute() : date.month(), width);
            break;
        case 'y':
            if (run >= 3)
                appendNumber(out, date.year(), 4);
            else
                appendNumber(out, date.year() % 100, 2);
            break;
        case 'h':
            appendNumber(out, time.hour(), width);
            hour = true;
            break;
        case 'n':
            appendNumber(out, time.minute(), width);
            break;
        case 's':
            appendNumber(out, time.second(), width);
            break;
        default:
            out += QStringView(mask).mid(i, run);
            i += run;
            continue; // literals keep the hour context ("hh:mm")
        }
        lastWasHour = hour;
        i += run;
    }
    return out;
}

double strToFloat(const QString &text)
{
    QString t = text.trimmed();
    t.replace(decimalSeparator(), u'.');
    bool ok = false;
    const double value = t.isEmpty() || t.count(u'.') > 1 ? 0.0 : QLocale::c().toDouble(t, &ok);
    if (!ok)
        throw conversionError(text, "um valor numérico");
    return value;
}

int strToInt(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw conversionError(text, "um valor inteiro");
    return value;
}

QDate strToDate(const QString &text)
{
    const QStringList parts = text.trimmed().split(u'/');
    if (parts.size() == 3) {
        bool okD = false, okM = false, okY = false;
        const int d = parts.at(0).toInt(&okD);
        const int m = parts.at(1).toInt(&okM);
        int y = parts.at(2).toInt(&okY);
        if (okY && parts.at(2).size() <= 2)
            y += 2000;
        const QDate date(y, m, d);
        if (okD && okM && okY && date.isValid())
            return date;
    }
    throw Error(QStringLiteral("'%1' não é uma data válida").arg(text));
}

QString formatMaskText(const QString &editMask, const QString &text)
{
    if (text.isEmpty())
        return text;
    const QStringList sections = editMask.split(u';');
    const QString mask = sections.at(0);
    const QChar blank = sections.size() > 2 && !sections.at(2).isEmpty() ? sections.at(2).at(0)
                                                                          : QChar(u' ');
    // The mask as a list of places: data places hold QChar(), literals their character.
    QList<QChar> places;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        if (c == u'!' || c == u'>' || c == u'<')
            continue;
        if (c == u'\\' && i + 1 < mask.size())
            places.append(mask.at(++i));
        else
            places.append(isMaskDataChar(c) ? QChar() : (c == u'_' ? QChar(u' ') : c));
    }
    const qsizetype dataPlaces = std::count(places.cbegin(), places.cend(), QChar());

    if (text.size() == places.size()) {
        bool formatted = true;
        for (qsizetype i = 0; i < places.size() && formatted; ++i)
            formatted = places.at(i).isNull() || places.at(i) == text.at(i);
        if (formatted)
            return text;
    }
    if (text.size() > dataPlaces)
        return text;

    QString out;
    qsizetype next = 0;
    for (QChar p : places) {
        if (!p.isNull())
            out += p;
        else
            out += next < text.size() ? text.at(next++) : blank;
    }
    return out;
}

namespace {

template<typename T>
double numberIn(const QVariant &value)
{
    return double(*static_cast<const T *>(value.constData()));
}

} // namespace

QString formatValue(const QVariant &value, const QString &displayFormat)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    // Numbers read in place: converting through the variant costs more than formatting.
    case QMetaType::Double: return formatFloat(displayFormat, numberIn<double>(value));
    case QMetaType::Float: return formatFloat(displayFormat, numberIn<float>(value));
    case QMetaType::Int: return formatFloat(displayFormat, numberIn<int>(value));
    case QMetaType::UInt: return formatFloat(displayFormat, numberIn<uint>(value));
    case QMetaType::LongLong: return formatFloat(displayFormat, numberIn<qlonglong>(value));
    case QMetaType::ULongLong: return formatFloat(displayFormat, numberIn<qulonglong>(value));
    case QMetaType::Short: return formatFloat(displayFormat, numberIn<short>(value));
    case QMetaType::UShort: return formatFloat(displayFormat, numberIn<ushort>(value));
    case QMetaType::QDate:
        return displayFormat.isEmpty()
                   ? dateToStr(value.toDate())
                   : formatDate(displayFormat, value.toDate());
    case QMetaType::QDateTime:
        return displayFormat.isEmpty() ? dateTimeToStr(value.toDateTime())
                                       : formatDateTime(displayFormat, value.toDateTime());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return displayFormat.isEmpty() ? value.toString()
                                       : formatMaskText(displayFormat, value.toString());
    }
}

} // namespace platform::format
