/*
 * Measures and places column titles and body text on a drawing surface; every measuring call first
 * loads its font onto g, so the font left on g is the one last measured. Titles set only font and
 * size, leaving g's bold setting as it was, while body text also sets bold from its
 * ColumnTextStyle.
 */
#include "report/column_title.h"

#include "model/number_text.h"
#include "report/text_drawing.h"

namespace kestrolane {

namespace {
void UseTitleFont(Graphics& g, const QString& font, qint64 size) {
    g.TextFont = font;
    g.TextSize = static_cast<float>(size);
}
void UseTextFont(Graphics& g, const ColumnTextStyle& style) {
    g.TextSize = static_cast<float>(style.Size);
    g.TextFont = style.Font;
    g.Bold = style.Bold;
}
} // namespace

qint64 ColumnTitleHeight(Graphics& g, const QString& font, qint64 size, const QString& title) {
    // An empty title takes no height and leaves g's font untouched.
    if (title.isEmpty()) return 0;
    UseTitleFont(g, font, size);
    return ToInteger(g.TextAscent() + 4);
}

qint64 ColumnTitleWidth(Graphics& g, const QString& font, qint64 size, const QString& title) {
    UseTitleFont(g, font, size);
    return ToInteger(g.StringWidth(title));
}

qint64 ColumnTitleLeft(qint64 align, qint64 columnWidth, qint64 titleWidth) {
    switch (align) {
    case 1:
        // Centred: a 100-unit column and a 40-unit title start at 50 - 20 = 30; right-aligned they
        // start at 100 - 40 - 1 = 59.
        return ToInteger(static_cast<double>(columnWidth) / 2 - static_cast<double>(titleWidth) / 2);
    case 2:
        return columnWidth - titleWidth - 1;
    default:
        return 0;
    }
}

qint64 ColumnTextLeft(qint64 align, qint64 bodyLeft, qint64 bodyWidth, double textWidth) {
    const auto left = static_cast<double>(bodyLeft), width = static_cast<double>(bodyWidth);
    switch (align) {
    case 0:
        return bodyLeft;
    case 1:
        return ToInteger(left + width / 2 - textWidth / 2);
    case 2:
        return ToInteger(left + width - textWidth - 2);
    default:
        return 0;
    }
}

qint64 ColumnBodyLines(Graphics& g, const ColumnTextStyle& style, const QString& text, qint64 wrapWidth) {
    UseTextFont(g, style);
    // A text that wraps to no lines still counts as one.
    return qMax<qsizetype>(1, WrappedLines(g, text, static_cast<double>(wrapWidth), false).size());
}

QString ColumnShortenedText(Graphics& g, const ColumnTextStyle& style, const QString& text, qint64 wrapWidth,
                            qint64 maxLines) {
    UseTextFont(g, style);
    return ShortenedToLines(g, text, static_cast<double>(wrapWidth), maxLines);
}

} // namespace kestrolane
