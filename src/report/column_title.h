#pragma once
// The title metrics, text placement and body measures that the printed column and the picture column
// share: a title's height and width in its font, its left edge for an alignment (0 left, 1 centred,
// 2 right ending one unit inside, anything else at 0), and the lines a body text takes. Sizes are in
// surface units (1/72 inch on paper and pictures).

#include "platform/drawing_surface.h"

#include <QString>

namespace kestrolane {

// 0 for no title; otherwise the font's ascent plus 4. Sets the surface's font to the title's.
qint64 ColumnTitleHeight(Graphics& g, const QString& font, qint64 size, const QString& title);
// The title's width in its font. Sets the surface's font to the title's.
qint64 ColumnTitleWidth(Graphics& g, const QString& font, qint64 size, const QString& title);
// The title's left edge within a column of the given width.
qint64 ColumnTitleLeft(qint64 align, qint64 columnWidth, qint64 titleWidth);
// A body line's left edge in a body of the given left and width: left, centred, or right ending two
// units inside; anything else at 0.
qint64 ColumnTextLeft(qint64 align, qint64 bodyLeft, qint64 bodyWidth, double textWidth);

// The font of a column's body text.
struct ColumnTextStyle {
    QString Font;
    qint64 Size = 0;
    bool Bold = false;
};
// The lines text takes wrapped at wrapWidth in style (one at least), as the column draws it.
// Leaves that font on g.
qint64 ColumnBodyLines(Graphics& g, const ColumnTextStyle& style, const QString& text, qint64 wrapWidth);
// text cut to its first maxLines lines at wrapWidth in style, the last ending in an ellipsis
// (text_drawing.h: ShortenedToLines). Leaves that font on g.
QString ColumnShortenedText(Graphics& g, const ColumnTextStyle& style, const QString& text, qint64 wrapWidth,
                            qint64 maxLines);

} // namespace kestrolane
