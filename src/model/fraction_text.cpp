// Globals' StringDivision: the value of a fraction text such as "5/32" (orifice sizes are offered
// in inches as fractions). Numerator and denominator are each read as a Single, divided in double
// and the quotient narrowed to a Single, so a fraction gives the same value wherever it is read.

#include "model/decimal_text.h"

#include "model/error_reporting.h"
#include "model/number_text.h"
#include "model/text_functions.h"

namespace kestrolane::Globals {

namespace Err = ErrorReportingProperties;

float StringDivision(const QString& text) {
    return Err::GuardOr<float>(0, "Global-StringDivision", [&] {
        const qint64 slash = Text::InStr(text, QStringLiteral("/"));
        if (slash > 0) {
            const float numerator = static_cast<float>(LeadingNumber(Text::Left(text, slash - 1)));
            const float denominator = static_cast<float>(LeadingNumber(Text::Mid(text, slash + 1)));
            return static_cast<float>(static_cast<double>(numerator) / static_cast<double>(denominator));
        }
        return static_cast<float>(LeadingNumber(text));
    });
}

} // namespace kestrolane::Globals
