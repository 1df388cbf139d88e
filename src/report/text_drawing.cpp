/*
 * Turns a text into the lines a page item draws, choosing one way per line-feed paragraph: kept
 * whole when the wrap width is zero or less, elided to one line when condensed, else wrapped
 * greedily word by word. WrappedLines does all the splitting. Drawing, height, cutting to a line
 * count and the two-name line all build on its result, so each matches what is drawn. Widths come
 * from g, so g must hold the font the text is drawn in.
 */
#include "report/text_drawing.h"

#include "report/core/report_texts.h"

#include <QFontMetricsF>

namespace kestrolane {

namespace {

// Greedy word wrap of one paragraph.
void wrapParagraph(const Graphics& g, const QString& paragraph, double width, QStringList& lines) {
    QString line;
    bool started = false; // line holds at least one word
    // A run of spaces gives empty words, and each joins the line with one more space, so the
    // spacing survives where it fits.
    for (QString word : paragraph.split(QLatin1Char(' '))) {
        if (started && g.StringWidth(line + QLatin1Char(' ') + word) <= width) {
            line += QLatin1Char(' ') + word;
            continue;
        }
        if (started) lines << line;
        // A word wider than the line is broken between characters.
        while (word.size() > 1 && g.StringWidth(word) > width) {
            qsizetype fit = 1;
            while (fit + 1 < word.size() && g.StringWidth(word.left(fit + 1)) <= width)
                ++fit;
            lines << word.left(fit);
            word = word.mid(fit);
        }
        line = word;
        started = true;
    }
    // Always added, so an empty paragraph still gives one empty line.
    lines << line;
}

} // namespace

QStringList WrappedLines(const Graphics& g, const QString& text, double wrapWidth, bool condense) {
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        if (wrapWidth <= 0) {
            lines << paragraph;
        } else if (condense) {
            if (g.StringWidth(paragraph) <= wrapWidth)
                lines << paragraph;
            else
                lines << QFontMetricsF(g.Font()).elidedText(paragraph, Qt::ElideRight, wrapWidth);
        } else {
            wrapParagraph(g, paragraph, wrapWidth, lines);
        }
    }
    return lines;
}

void DrawWrappedString(Graphics& g, const QString& text, double x, double y, double wrapWidth,
                       bool condense) {
    if (text.isEmpty()) return;
    const QStringList lines = WrappedLines(g, text, wrapWidth, condense);
    const double step = g.TextHeight();
    // Line n sits n TextHeights below y. Empty lines are not drawn but still take their step.
    for (qsizetype n = 0; n < lines.size(); ++n)
        if (!lines.at(n).isEmpty()) g.DrawString(lines.at(n), x, y + static_cast<double>(n) * step);
}

double StringHeight(const Graphics& g, const QString& text, double wrapWidth) {
    return static_cast<double>(qMax<qsizetype>(1, WrappedLines(g, text, wrapWidth, false).size())) *
           g.TextHeight();
}

QString ShortenedToLines(const Graphics& g, const QString& text, double wrapWidth, qsizetype maxLines) {
    QStringList lines = WrappedLines(g, text, wrapWidth, false);
    if (maxLines < 1 || lines.size() <= maxLines) return text;
    // The cut line keeps what follows it, so the ellipsis says that more was written.
    const QString rest = lines.mid(maxLines - 1).join(QLatin1Char(' '));
    lines = lines.mid(0, maxLines - 1);
    const QString ellipsis(QChar(0x2026));
    QString last = QFontMetricsF(g.Font()).elidedText(rest, Qt::ElideRight, wrapWidth);
    if (!last.endsWith(ellipsis)) last = ellipsis; // not even one character and the ellipsis fit
    lines << last;
    return lines.join(QLatin1Char('\n'));
}

QString FittedNameLine(const Graphics& g, const QString& name, const QString& name2, double width) {
    const QStringList wrapped = WrappedLines(g, ProjectNameLine(name, name2), width, false);
    if (wrapped.size() <= 2) return wrapped.join(QLatin1Char('\n'));
    if (name2.isEmpty()) return ShortenedToLines(g, name, width, 2);
    const QString slash = QStringLiteral(" /");
    // The first name is fitted narrower, to leave room for the " /" that follows it on its line.
    return ShortenedToLines(g, name, width - g.StringWidth(slash), 1) + slash + QLatin1Char('\n') +
           ShortenedToLines(g, name2, width, 1);
}

} // namespace kestrolane
