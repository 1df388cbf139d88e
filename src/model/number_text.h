#pragma once
// Number <-> text conversions that never depend on the C locale: a point is always the decimal
// separator and there is no digit grouping, whatever QApplication set the locale to.

#include <QString>
#include <QtGlobal>

namespace kestrolane {

// Shortest text that reads back as the same value, in fixed notation ("0.622", "150", "-12.5").
// Non-finite values give "INF", "-INF" and "NAN".
QString PlainNumberText(float value);
QString PlainNumberText(double value);
QString PlainNumberText(qint64 value);
inline QString PlainNumberText(int value) {
    return PlainNumberText(static_cast<qint64>(value));
}

// A value formatted with a pattern of the form [-]#.0### : an optional sign, the whole digits
// with no leading zero (".5" for a half), the point, then at least as many decimals as the
// pattern has zeros and at most as many as it has zeros and hashes, rounded to the nearest.
// The two patterns in use are "-#.0###" (main window) and "#.0###" (reports and exports).
QString PatternText(double value, const QString& pattern);

// The leading number of a text: optional blanks, sign, digits, point, digits and exponent.
// A text that does not begin with a number, and the empty text, read as 0.
double LeadingNumber(const QString& text);

// What a value read from or written to a file is kept as in memory.
enum class StoredAs { Single, Integer };

// The number a file's text gives for key: the leading number (0 when the text begins with
// none). Throws UnsupportedFormatException naming the key when the value does not fit what it
// is kept as (a Single: within +-3.4028235e38; an Integer: within the 64-bit range), or when the
// text names a value that is not finite ("INF", "-INF", "NAN", any case). Readers and writers of
// files both ask it, so a file never holds a number that would read back as something else.
double StoredNumber(const QString& text, const QString& key, StoredAs kind);

// The text a file holds for a Single under key: PlainNumberText of a finite value. Throws
// UnsupportedFormatException naming the key for a value that is not finite, which no file may
// hold ("INF" would read back as 0).
QString StoredNumberText(float value, const QString& key);

// The one guarded conversion of a double to an integer, truncating toward zero. NaN gives 0;
// values beyond the 64-bit range give the nearest limit. Never undefined behaviour.
qint64 ToInteger(double value);

// Nearest whole number (halves away from zero), through the same guard.
qint64 RoundToInteger(double value);

} // namespace kestrolane
