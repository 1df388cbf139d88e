/*
 * Turns numbers into text and back without the C locale, letting std::to_chars and std::from_chars
 * do the digit work and adding the rules around them. Writing uses the shortest fixed text, or a
 * pattern's rounding and trimming. Reading takes only the number at the start of a text.
 * StoredNumber first rejects the spelled-out non-finite words, then parses with LeadingNumber,
 * then checks the range of the kind it is kept as, and throws UnsupportedFormatException through
 * refuse. ToInteger is the clamp that every double-to-integer conversion here passes through.
 */
#include "model/number_text.h"

#include "model/runtime_exception.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace kestrolane {

namespace {
// With no precision, to_chars writes the shortest digits that read back as the same value. Even
// the widest fixed double, about 309 whole digits or 326 characters for the smallest denormal,
// fits in the 512 bytes.
template <typename T> QString shortestFixed(T value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    char buf[512];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    QString text = QString::fromLatin1(buf, res.ptr - buf);
    // Negative zero would otherwise show as "-0".
    if (text == QLatin1String("-0")) text = QStringLiteral("0");
    return text;
}
} // namespace

QString PlainNumberText(float value) {
    return shortestFixed(value);
}
QString PlainNumberText(double value) {
    return shortestFixed(value);
}
QString PlainNumberText(qint64 value) {
    return QString::number(value);
}

// Only characters after the point count: each "0" is a kept decimal and each "#" an optional one.
// For "#.0###", minDecimals is 1 and maxDecimals is 4. So 0.5 goes "0.5000", then "0.5", then
// ".5"; 2 becomes "2.0"; -0.00001 becomes ".0" with no sign.
QString PatternText(double value, const QString& pattern) {
    const qsizetype point = pattern.indexOf('.');
    int minDecimals = 0, maxDecimals = 0;
    if (point >= 0) {
        for (qsizetype i = point + 1; i < pattern.size(); ++i) {
            if (pattern[i] == '0') {
                ++minDecimals;
                ++maxDecimals;
            } else if (pattern[i] == '#') {
                ++maxDecimals;
            }
        }
    }
    // INF and NAN keep their plain spellings whatever the pattern asks.
    if (!std::isfinite(value)) return PlainNumberText(value);
    char buf[512];
    // The precision argument rounds to maxDecimals here, so the trimming below only removes zeros.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, maxDecimals);
    std::string text(buf, res.ptr);
    // The sign is set aside so the zero trimming and the leading-zero test see digits only; it is
    // put back at the end.
    bool negative = !text.empty() && text[0] == '-';
    if (negative) text.erase(0, 1);
    // Trim optional decimals.
    std::size_t dot = text.find('.');
    if (dot != std::string::npos) {
        std::size_t keep = text.size();
        // Trimming stops at the mandatory decimals: "2.5000" with one required decimal keeps
        // "2.5".
        while (keep > dot + 1 + static_cast<std::size_t>(minDecimals) && text[keep - 1] == '0')
            --keep;
        text.resize(keep);
        // With no required decimals a bare point goes too: "3.0000" becomes "3".
        if (text.back() == '.' && minDecimals == 0) text.pop_back();
    } else if (minDecimals > 0) {
        text += '.';
        text.append(static_cast<std::size_t>(minDecimals), '0');
    }
    // "#" before the point writes no leading zero.
    if (text.size() > 1 && text[0] == '0' && text[1] == '.') text.erase(0, 1);
    // A value that rounds to zero shows no sign.
    bool allZero = text.find_first_not_of("0.") == std::string::npos;
    if (negative && !allZero) text.insert(0, 1, '-');
    return QString::fromLatin1(text.c_str());
}

// Scans the Latin-1 bytes by hand for the longest prefix shaped like a number, then converts only
// that prefix. "  -12.5e3kg" reads as -12500. "3e" reads as 3, because an exponent without digits
// is not taken. ".5" reads as 0.5, but "-" or "." alone read as 0. Only spaces and tabs are
// skipped at the front.
double LeadingNumber(const QString& text) {
    const QByteArray latin = text.toLatin1();
    const char* s = latin.constData();
    const char* end = s + latin.size();
    const char* p = s;
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    const char* start = p;
    if (p < end && (*p == '+' || *p == '-')) ++p;
    const char* digitsStart = p;
    while (p < end && *p >= '0' && *p <= '9')
        ++p;
    bool anyDigit = p > digitsStart;
    if (p < end && *p == '.') {
        ++p;
        const char* frac = p;
        while (p < end && *p >= '0' && *p <= '9')
            ++p;
        anyDigit = anyDigit || p > frac;
    }
    if (!anyDigit) return 0.0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q < end && (*q == '+' || *q == '-')) ++q;
        const char* expDigits = q;
        while (q < end && *q >= '0' && *q <= '9')
            ++q;
        if (q > expDigits) p = q;
    }
    std::string number(start, p);
    // from_chars does not accept a leading plus, so it is dropped.
    if (!number.empty() && number[0] == '+') number.erase(0, 1);
    double value = 0.0;
    auto res = std::from_chars(number.data(), number.data() + number.size(), value);
    // "1e999" answers +infinity; "-1e-999" has a negative exponent and answers -0.0.
    if (res.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone on overflow; answer the signed infinity or zero.
        const bool neg = !number.empty() && number[0] == '-';
        const std::size_t e = number.find_first_of("eE");
        const bool tiny = e != std::string::npos && e + 1 < number.size() && number[e + 1] == '-';
        if (tiny) return neg ? -0.0 : 0.0;
        return neg ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    if (res.ec != std::errc()) return 0.0;
    return value;
}

namespace {
// The non-finite texts a number writer may have produced, and the spellings of other programs.
bool namesNonFinite(const QString& text) {
    // After trimming and one sign, "Infinity", "-inf" and "NaN" match in any case; "infinite" does
    // not.
    QString t = text.trimmed();
    if (t.startsWith(u'+') || t.startsWith(u'-')) t.remove(0, 1);
    return t.compare(QLatin1String("inf"), Qt::CaseInsensitive) == 0 ||
           t.compare(QLatin1String("infinity"), Qt::CaseInsensitive) == 0 ||
           t.compare(QLatin1String("nan"), Qt::CaseInsensitive) == 0;
}

// Always throws; text over 60 characters is cut to 60 plus "...".
[[noreturn]] void refuse(const QString& text, const QString& key) {
    // A message, not a dump: a damaged file may hold a value of any length.
    const QString shown = text.size() > 60 ? text.left(60) + QStringLiteral("...") : text;
    throw UnsupportedFormatException(
        QStringLiteral("The value \"%1\" of <%2> is not a number the program can keep.").arg(shown, key));
}
} // namespace

// The words are checked first because LeadingNumber reads "INF" as 0 and would let it through.
// Text that starts with no number is accepted as 0. "3.5e39" is refused as a Single but accepted
// as an Integer.
double StoredNumber(const QString& text, const QString& key, StoredAs kind) {
    if (namesNonFinite(text)) refuse(text, key);
    const double value = LeadingNumber(text);
    bool fits = std::isfinite(value);
    if (fits && kind == StoredAs::Single) {
        constexpr double most = std::numeric_limits<float>::max();
        fits = value >= -most && value <= most;
    } else if (fits) {
        // 2^63 is how the largest Integer's own text reads as a double; it is kept as that.
        fits = value >= -9223372036854775808.0 && value <= 9223372036854775808.0;
    }
    if (!fits) refuse(text, key);
    return value;
}

QString StoredNumberText(float value, const QString& key) {
    // The refused value is reported as its plain text, "INF", "-INF" or "NAN".
    if (!std::isfinite(value)) refuse(PlainNumberText(value), key);
    return PlainNumberText(value);
}

// The limits are compared as doubles before the cast, because casting an out-of-range double to
// qint64 is undefined.
qint64 ToInteger(double value) {
    if (std::isnan(value)) return 0;
    constexpr double lo = -9223372036854775808.0; // -2^63, exactly representable
    constexpr double hi = 9223372036854775808.0;  // 2^63
    if (value <= lo) return std::numeric_limits<qint64>::min();
    // 2^63 itself is one past the largest qint64, so it clamps too.
    if (value >= hi) return std::numeric_limits<qint64>::max();
    // The cast truncates toward zero: -2.7 gives -2.
    return static_cast<qint64>(value);
}

qint64 RoundToInteger(double value) {
    if (std::isnan(value)) return 0;
    // std::round sends halves away from zero, so 2.5 gives 3 and -2.5 gives -3, before the clamp.
    return ToInteger(std::round(value));
}

} // namespace kestrolane
