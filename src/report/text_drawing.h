#pragma once
// Text as the page items draw it: at a baseline, with a wrap width and a condense flag.
// - wrapWidth <= 0: one line per line feed, however long.
// - wrapWidth > 0, not condensed: words move to the next line (one TextHeight lower) where a
//   line would pass wrapWidth; a word longer than the width is broken between characters.
// - wrapWidth > 0, condensed: a line wider than wrapWidth is shortened (ending in an ellipsis)
//   to fit on one line.
// An empty text draws nothing.

#include "platform/drawing_surface.h"

#include <QStringList>

namespace kestrolane {

// The lines text takes on g at wrapWidth (see above).
QStringList WrappedLines(const Graphics& g, const QString& text, double wrapWidth, bool condense);
void DrawWrappedString(Graphics& g, const QString& text, double x, double y, double wrapWidth, bool condense);
// The height of text wrapped at wrapWidth: its number of lines x TextHeight (one line at least).
double StringHeight(const Graphics& g, const QString& text, double wrapWidth);

} // namespace kestrolane
