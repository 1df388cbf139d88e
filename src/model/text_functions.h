#pragma once
// The runtime's text functions, 1-based as the program's algorithms count: positions start at
// 1 and 0 means "not found". Searching and comparing ignore letter case.

#include <QString>
#include <QtGlobal>
#include <string>

namespace kestrolane::Text {

// Position (from 1) of the first occurrence of find in text at or after start; 0 when none.
qint64 InStr(qint64 start, const QString& text, const QString& find);
inline qint64 InStr(const QString& text, const QString& find) {
    return InStr(1, text, find);
}

QString Left(const QString& text, qint64 count);
QString Right(const QString& text, qint64 count);
// count < 0: to the end.
QString Mid(const QString& text, qint64 start, qint64 count = -1);

// Number of fields of text split at delimiter; the empty text has none.
qint64 CountFields(const QString& text, const QString& delimiter);
// Field n (from 1); the empty text beyond the last field.
QString NthField(const QString& text, const QString& delimiter, qint64 n);

// Every occurrence replaced, matched without regard to case, scanning once left to right.
QString ReplaceAll(const QString& text, const QString& find, const QString& replacement);

// Whole-text equality without regard to letter case.
bool SameText(const QString& a, const QString& b);

// A key of a text such that two texts have the same key exactly when SameText holds for them,
// for hashing: each UTF-16 unit folded as Qt's caseless comparison folds it (a low surrogate
// after a high one stands for the whole code point).
std::u32string CaselessKey(const QString& text);

} // namespace kestrolane::Text
