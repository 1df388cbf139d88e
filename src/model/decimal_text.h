#pragma once
// Globals' number-text helpers that work on the text itself: cutting a decimal text to a
// number of places, and reading a fraction such as "5/32".
//
// FormatDecimal rounds by text operations rather than through a binary value, so a shown text
// such as "1.25" rounds as the user reads it, not as its nearest float; the shape of the text
// (sign, no leading zero, short fractions) is the caller's and is kept. StringDivision answers
// a Single because the orifice size it reads is stored as one. (FormatDecimal is defined in
// decimal_text.cpp, StringDivision in fraction_text.cpp.)

#include <QString>
#include <QtGlobal>

namespace kestrolane::Globals {

// Cuts a number text to a number of decimal places by text operations, rounding half up and
// carrying into the digits before (1.96 -> "2.0", .96 -> "1.0", 9.96 -> "10.0"). The shape of
// the text stays: no zero is added before the point, the sign is kept, a shorter fraction is
// not filled up, a text without a point gets the point and the zeros.
QString FormatDecimal(const QString& text, qint64 places);

// The value of a fraction such as "5/32" or of a plain number text, as a Single.
// A zero divisor gives an infinity or NaN (IEEE 754), never a failure.
float StringDivision(const QString& text);

} // namespace kestrolane::Globals
