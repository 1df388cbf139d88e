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
// text as it wraps at wrapWidth (not condensed), cut to its first maxLines lines, the last of
// them shortened to end in an ellipsis within wrapWidth; the lines joined by line feeds, so that
// drawing it at wrapWidth gives those lines. Unchanged when it takes maxLines lines or fewer.
QString ShortenedToLines(const Graphics& g, const QString& text, double wrapWidth, qsizetype maxLines);
// A line of two names, "name / name2" (see ProjectNameLine), in at most two lines of width on g,
// whose font is the line's: wrapped when it fits so; else each name shortened to a line of its
// own, so that the second name is never lost off the end. The lines joined by line feeds.
QString FittedNameLine(const Graphics& g, const QString& name, const QString& name2, double width);

} // namespace kestrolane
