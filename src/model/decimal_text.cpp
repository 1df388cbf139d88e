// Globals' FormatDecimal: rounding a decimal text by text operations, so that the text rounds as
// the user reads it and keeps its own shape (sign, no zero before the point, short fractions).

#include "model/decimal_text.h"

#include "model/error_reporting.h"
#include "model/number_text.h"
#include "model/text_functions.h"

namespace kestrolane::Globals {

namespace Err = ErrorReportingProperties;

namespace {
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Adds one to the last digit of digits, carrying leftwards through nines. Answers whether a
// carry is left over at the front.
bool incrementDigits(QString& digits) {
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (!isDigit(digits[i])) {
            // Not a digit: the carry stops here, as a "1" after this character.
            digits.insert(i + 1, u'1');
            return false;
        }
        if (digits[i] == u'9') {
            digits[i] = u'0';
            continue;
        }
        digits[i] = QChar(digits[i].unicode() + 1);
        return false;
    }
    return true;
}
} // namespace

QString FormatDecimal(const QString& text, qint64 places) {
    return Err::GuardOr(QString(), "Global-FormatDecimal", [&](qint64& spot) {
        if (places == 0) return PlainNumberText(RoundToInteger(LeadingNumber(text)));
        const qint64 point = Text::InStr(text, QStringLiteral("."));
        if (point == 0) return text + "." + QString(static_cast<qsizetype>(qMax<qint64>(places, 0)), u'0');
        spot = 1;
        QString whole = Text::Left(text, point - 1);
        const QString fraction = Text::Mid(text, point + 1);
        QString kept = Text::Left(fraction, places);
        const QString rest = Text::Mid(fraction, places + 1);
        spot = 2;
        const double next = rest.isEmpty() ? 0.0 : LeadingNumber(rest.left(1));
        if (next < 5 || kept.isEmpty()) return whole + "." + kept;
        if (!isDigit(kept.back())) {
            // Not a digit in the kept places: it reads as 0 and becomes 1.
            kept.back() = u'1';
            return whole + "." + kept;
        }
        if (incrementDigits(kept)) {
            // The carry leaves the fraction: raise the whole part, keeping its sign.
            if (whole.isEmpty() || !isDigit(whole.back())) {
                whole += u'1';
            } else if (incrementDigits(whole)) {
                whole.prepend(u'1');
            }
        }
        return whole + "." + kept;
    });
}

} // namespace kestrolane::Globals
