// The number and fraction texts of the input fields: any text is read without harm, and a
// number survives its own text (plain text, stored text, pattern text within its rounding,
// decimal rounding within its places).
//
// Input: the first byte picks the number of places for the decimal rounding, the rest is the
// text, read as UTF-8 (as typed or pasted) and as Latin-1 (as read from an old file).

#include "fuzz_support.h"
#include "model/decimal_text.h"
#include "model/number_text.h"
#include "model/runtime_exception.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>
#include <optional>

using namespace kestrolane;

namespace {

void SameNumber(const char* what, double expected, double actual, const QString& text) {
    if (!(expected == actual)) {
        fuzz::Fail(what, text.toUtf8(),
                   (PlainNumberText(expected) + QStringLiteral(" read back as ") + PlainNumberText(actual))
                       .toUtf8());
    }
}

std::optional<double> Stored(const QString& text, StoredAs kind) {
    try {
        return StoredNumber(text, QStringLiteral("key"), kind);
    } catch (const UnsupportedFormatException&) {
        return std::nullopt;
    }
}

// A plain decimal text as a user types it in a field: sign, digits, point, digits.
bool PlainDecimal(const QString& text) {
    static const QRegularExpression plain(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    return plain.match(text).hasMatch();
}

void Check(const QString& text, qint64 places) {
    const double value = LeadingNumber(text);
    if (std::isnan(value)) fuzz::Fail("a leading number is not a number", text.toUtf8());
    ToInteger(value);
    RoundToInteger(value);

    if (std::isfinite(value)) {
        SameNumber("the plain text of a double", value, LeadingNumber(PlainNumberText(value)), text);
        for (const char* pattern : {"-#.0###", "#.0###"}) {
            const QString shown = PatternText(value, QString::fromLatin1(pattern));
            const double back = LeadingNumber(shown);
            // Four decimals, rounded to the nearest (a tie may go either way in binary).
            const double allowed = 0.00005 * (1 + 1e-9) + std::fabs(value) * 1e-15;
            if (!(std::fabs(back - value) <= allowed))
                fuzz::Fail("a pattern text is not its value", text.toUtf8(), shown.toUtf8());
        }
    }

    if (const auto single = Stored(text, StoredAs::Single)) {
        const float f = static_cast<float>(*single);
        if (!std::isfinite(f)) fuzz::Fail("a stored Single is not finite", text.toUtf8());
        const QString written = StoredNumberText(f, QStringLiteral("key"));
        const auto again = Stored(written, StoredAs::Single);
        if (!again) fuzz::Fail("a stored Single's text is refused", text.toUtf8(), written.toUtf8());
        SameNumber("a stored Single", f, static_cast<float>(*again), text);
        SameNumber("the fraction reading of a Single's text", f, Globals::StringDivision(written), text);
    }
    if (const auto integer = Stored(text, StoredAs::Integer)) {
        const qint64 n = ToInteger(*integer);
        const auto again = Stored(PlainNumberText(n), StoredAs::Integer);
        if (!again || ToInteger(*again) != n) fuzz::Fail("a stored Integer", text.toUtf8());
    }

    Globals::StringDivision(text);
    const QString rounded = Globals::FormatDecimal(text, places);
    if (PlainDecimal(text) && std::isfinite(value) && std::fabs(value) < 1e15) {
        // The rounded text is the value to the places, read as the user reads it.
        const double back = LeadingNumber(rounded);
        const double allowed = 0.5 * std::pow(10.0, -static_cast<double>(places)) + std::fabs(value) * 1e-12;
        if (!(std::fabs(back - value) <= allowed))
            fuzz::Fail("a rounded decimal text is not its value", text.toUtf8(), rounded.toUtf8());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const qint64 places = data[0] % 8; // the fields round to 0..7 places
    const QByteArray bytes = fuzz::Bytes(data + 1, size - 1);
    Check(QString::fromUtf8(bytes), places);
    Check(QString::fromLatin1(bytes), places);
    return 0;
}
