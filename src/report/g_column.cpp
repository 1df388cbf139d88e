/*
 * Draws a titled column on a picture through two clipped surfaces: g, the column's rectangle cut
 * from the target at construction, and gBody, cut from g below the title and rule by Clip.
 * DrawTitle draws the title and rule on g and then calls Clip; DrawText, BodyLines and
 * ShortenedText call Clip themselves when there is no body yet, so a column used without DrawTitle
 * gets a body inset by Pad only. CurrentLine is a baseline relative to the body: the first
 * DrawText sets it to one line height, NextLine moves it down, and NextColumn moves ColumnLeft
 * right and starts the count again.
 */
#include "report/g_column.h"

#include "model/error_reporting.h"
#include "model/number_text.h"
#include "report/column_title.h"
#include "report/text_drawing.h"

#include <climits>

#include <algorithm>

namespace kestrolane {

using ErrorReportingProperties::Guard;

namespace {
// Surface sizes are int: a negative size becomes 0 and one past the int range becomes INT_MAX, so
// a column of width -5 clips to an empty surface instead of wrapping round.
int clampedSize(qint64 value) {
    return static_cast<int>(std::clamp<qint64>(value, 0, INT_MAX));
}
} // namespace

gColumn::gColumn(const ItemRect& rect, const Graphics* target) {
    Guard(QStringLiteral("gColumn-Constructor"), [&] {
        X = rect.X;
        Y = rect.Y;
        Height = rect.Height;
        Width = rect.Width;
        ColumnWidth = Width - 2 * Pad;
        // The rectangle is stored before the check, so with no target the geometry is set but g
        // stays empty; the later drawing methods then throw from G() and their guards report it.
        if (!target) throw NilObjectException(QStringLiteral("The column has no surface to draw on"));
        g = target->Clip(static_cast<double>(X), static_cast<double>(Y), clampedSize(Width),
                         clampedSize(Height));
    });
}

Graphics& gColumn::G() const {
    if (!g) throw NilObjectException(QStringLiteral("The column has no drawing surface"));
    return *g;
}

Graphics& gColumn::Body() const {
    if (!gBody) throw NilObjectException(QStringLiteral("The column has no body surface"));
    return *gBody;
}

qint64 gColumn::TitleHeight() const {
    if (Title.isEmpty()) return 0; // measured without asking for a surface
    return ColumnTitleHeight(G(), TextFont, TextSize, Title);
}

qint64 gColumn::TitleWidth() const {
    return ColumnTitleWidth(G(), TextFont, TextSize, Title);
}

qint64 gColumn::TitleLeft() const {
    // TextAlign 0, or any value other than 1 and 2, puts the title at x 0.
    if (TextAlign != 1 && TextAlign != 2) return 0; // left or unaligned: nothing to measure
    return ColumnTitleLeft(TextAlign, G().Width(), TitleWidth());
}

qint64 gColumn::LineHeight() const {
    // Before Clip there is no body to measure, so the height is 0; the drawing paths clip first.
    // Example: ascent 10 and Spacing 1.5 give (10 + 4) * 1.5 = 21.
    if (!gBody) return 0;
    return RoundToInteger((gBody->TextAscent() + 4) * Spacing);
}

void gColumn::DrawTitle() {
    Guard(QStringLiteral("gColumn-DrawTitle"), [&] {
        Graphics& s = G();
        s.TextFont = TextFont;
        s.TextSize = static_cast<float>(TextSize);
        s.ForeColor = TextColor;
        s.Bold = TextBold;
        const qint64 titleHeight = TitleHeight();
        DrawWrappedString(s, Title, static_cast<double>(TitleLeft()), static_cast<double>(titleHeight), 0,
                          false);
        // Pen sizes are int; clamping keeps a negative or huge TitleLineSize inside that range.
        s.PenHeight = s.PenWidth = static_cast<int>(std::clamp<qint64>(TitleLineSize, 0, 10000));
        s.ForeColor = TitleLineColor;
        const auto rule = static_cast<double>(titleHeight + 3);
        // A rule of size 0 is no rule (the surface would draw it one unit wide).
        if (TitleLineSize > 0) s.DrawLine(0, rule, s.Width(), rule);
        // Clip measures from the title just drawn, so the body starts below the rule.
        Clip();
    });
}

void gColumn::Clip() {
    Guard(QStringLiteral("gColumn-Clip"), [&] {
        const qint64 titleHeight = TitleHeight();
        // Example: title height 14, TitleLineSize 1 and Pad 4 put the body top at 14 + 3 + 1 + 4 =
        // 22; without a title only the Pad is left.
        const qint64 top = titleHeight == 0 ? Pad : titleHeight + 3 + TitleLineSize + Pad;
        Graphics& s = G();
        gBody = s.Clip(static_cast<double>(Pad), static_cast<double>(top), clampedSize(s.Width() - Pad - Pad),
                       clampedSize(s.Height() - top - Pad));
        // TitleDepth holds the body's top within the column, so CurrentDepth (TitleDepth +
        // CurrentLine) is measured from the column's top edge.
        TitleDepth = top;
    });
}

void gColumn::DrawText(const QString& text) {
    DrawWrapped(text, std::nullopt);
}

void gColumn::DrawText(const QString& text, qint64 wrapWidth) {
    DrawWrapped(text, wrapWidth);
}

void gColumn::DrawWrapped(const QString& text, std::optional<qint64> wrapWidth) {
    Guard(QStringLiteral("gColumn-DrawText"), [&] {
        if (!gBody) Clip();
        Graphics& b = Body();
        b.TextSize = static_cast<float>(TextSize);
        b.TextFont = TextFont;
        b.ForeColor = TextColor;
        b.Bold = TextBold;
        // The first line's baseline sits one line height down the body, so its ascent fits inside.
        if (CurrentLine == 0) CurrentLine = LineHeight();
        const double w = b.StringWidth(text);
        // x comes from the current sub-column (ColumnLeft, ColumnWidth), not from the whole body.
        const qint64 x = ColumnTextLeft(TextAlign, ColumnLeft, ColumnWidth, w);
        // Wrapped within its own sub-column: a long label grows its row instead of running
        // over the value beside it.
        DrawWrappedString(b, text, static_cast<double>(x), static_cast<double>(CurrentLine),
                          static_cast<double>(wrapWidth.value_or(ColumnWidth)), false);
    });
}

qint64 gColumn::BodyLines(const QString& text, qint64 wrapWidth) {
    // Measuring needs the body's surface, so it is created here as in DrawText.
    if (!gBody) Clip();
    return ColumnBodyLines(Body(), {TextFont, TextSize, TextBold}, text, wrapWidth);
}

QString gColumn::ShortenedText(const QString& text, qint64 wrapWidth, qint64 maxLines) {
    if (!gBody) Clip();
    return ColumnShortenedText(Body(), {TextFont, TextSize, TextBold}, text, wrapWidth, maxLines);
}

void gColumn::NextLine(double lines) {
    Guard(QStringLiteral("gColumn-NextLine"), [&] {
        // Fractions are allowed: with a line height of 14, NextLine(1.5) adds 21.
        CurrentLine = ToInteger(static_cast<double>(CurrentLine) + static_cast<double>(LineHeight()) * lines);
        // MaxDepth only ever grows, so it keeps the deepest line reached across every sub-column.
        if (MaxDepth < CurrentDepth()) MaxDepth = CurrentDepth();
    });
}

void gColumn::NextColumn(qint64 width) {
    Guard(QStringLiteral("gColumn-NextColumn"), [&] {
        // The new sub-column starts where the old one ended: widths 100 then 80 put the second
        // sub-column at 100 and the third at 180.
        ColumnLeft += ColumnWidth;
        ColumnWidth = width;
        CurrentLine = 0;
    });
}

} // namespace kestrolane
