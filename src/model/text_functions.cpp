/*
 * Maps the program's 1-based, case-insensitive text functions onto QString's 0-based calls. Each
 * function clamps or rejects positions and counts before turning them into a Qt index, so no call
 * reads outside the text. The field functions split with empty parts kept. CaselessKey gives a
 * hashable folded form that agrees with SameText.
 */
#include "model/text_functions.h"

#include <QStringList>

namespace kestrolane::Text {

qint64 InStr(qint64 start, const QString& text, const QString& find) {
    // A start below 1 searches from the first character, and an empty find answers 0 instead of
    // matching at start.
    if (start < 1) start = 1;
    if (find.isEmpty()) return 0;
    if (start > text.size()) return 0;
    // Converts to Qt's 0-based index and back: in "abcab", start 2 with find "AB" is found at
    // index 3 and answered as 4.
    const qsizetype at = text.indexOf(find, static_cast<qsizetype>(start - 1), Qt::CaseInsensitive);
    return at < 0 ? 0 : at + 1;
}

QString Left(const QString& text, qint64 count) {
    if (count <= 0) return QString();
    return text.left(static_cast<qsizetype>(qMin<qint64>(count, text.size())));
}

QString Right(const QString& text, qint64 count) {
    if (count <= 0) return QString();
    return text.right(static_cast<qsizetype>(qMin<qint64>(count, text.size())));
}

QString Mid(const QString& text, qint64 start, qint64 count) {
    if (start < 1) start = 1;
    // A start past the end gives the empty text; otherwise count is clipped to what remains, so
    // Mid("hello", 4, 10) reads from index 3 with count min(10, 2) = 2 and gives "lo".
    if (start > text.size()) return QString();
    const qsizetype from = static_cast<qsizetype>(start - 1);
    if (count < 0) return text.mid(from);
    return text.mid(from, static_cast<qsizetype>(qMin<qint64>(count, text.size() - from)));
}

qint64 CountFields(const QString& text, const QString& delimiter) {
    if (text.isEmpty()) return 0;
    if (delimiter.isEmpty()) return 1;
    // Empty parts are kept, so "a,,b" has 3 fields and a trailing delimiter adds an empty last
    // field.
    return text.split(delimiter, Qt::KeepEmptyParts, Qt::CaseInsensitive).size();
}

QString NthField(const QString& text, const QString& delimiter, qint64 n) {
    if (n < 1 || text.isEmpty()) return QString();
    if (delimiter.isEmpty()) return n == 1 ? text : QString();
    const QStringList fields = text.split(delimiter, Qt::KeepEmptyParts, Qt::CaseInsensitive);
    return n <= fields.size() ? fields.at(static_cast<qsizetype>(n - 1)) : QString();
}

QString ReplaceAll(const QString& text, const QString& find, const QString& replacement) {
    if (find.isEmpty()) return text;
    QString out = text;
    return out.replace(find, replacement, Qt::CaseInsensitive);
}

bool SameText(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

std::u32string CaselessKey(const QString& text) {
    // Qt's caseless comparison folds unit by unit; a low surrogate that follows a high one is
    // folded as the code point of the pair, the high one stays as it is.
    std::u32string key;
    key.reserve(static_cast<std::size_t>(text.size()));
    // Holds the previous raw unit so that a low surrogate can be paired with it; the high
    // surrogate itself is pushed folded on its own.
    char16_t last = 0;
    for (const QChar c : text) {
        char32_t unit = c.unicode();
        if (QChar::isLowSurrogate(unit) && QChar::isHighSurrogate(last))
            unit = QChar::surrogateToUcs4(last, unit);
        last = c.unicode();
        key.push_back(QChar::toCaseFolded(unit));
    }
    return key;
}

} // namespace kestrolane::Text
