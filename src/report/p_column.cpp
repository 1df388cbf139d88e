/*
 * Lays out a titled column of text on the shared surface of a printed page, in absolute device
 * units: every position is the column's X and Y plus an offset. Clip computes the body rectangle
 * and TitleDepth from the title's measured height; DrawTitle calls it after the title and rule,
 * and DrawText and LinesAbove call it while BodyLeft is still 0. CurrentLine is a baseline offset
 * from BodyTop: the first DrawText sets it to one line height and NextLine moves it down, while
 * LinesAbove tells a caller how many lines still fit above a bottom edge. The printer is read only
 * to turn depth into inches.
 */
#include "report/p_column.h"

#include "model/error_reporting.h"
#include "model/number_text.h"
#include "report/column_title.h"
#include "report/printer.h"
#include "report/text_drawing.h"

#include <algorithm>
#include <cmath>

namespace kestrolane {

using ErrorReportingProperties::Guard;

pColumn::pColumn(const QString& title, const ItemRect& rect, qint64 pad, std::shared_ptr<Graphics> surface,
                 std::shared_ptr<Printer> printer) {
    // Only stores: a null surface or printer is not checked here, and throws later from G() or
    // CurrentDepth.
    Guard(QStringLiteral("pColumn-Constructor"), [&] {
        Title = title;
        X = rect.X;
        Y = rect.Y;
        Width = rect.Width;
        Height = rect.Height;
        Pad = pad;
        mPrinter = std::move(printer);
        g = std::move(surface);
    });
}

Graphics& pColumn::G() const {
    if (!g) throw NilObjectException(QStringLiteral("The column has no drawing surface"));
    return *g;
}

qint64 pColumn::TitleHeight() const {
    if (Title.isEmpty()) return 0; // measured without asking for a surface
    return ColumnTitleHeight(G(), TextFont, TextSize, Title);
}

qint64 pColumn::TitleWidth() const {
    return ColumnTitleWidth(G(), TextFont, TextSize, Title);
}

qint64 pColumn::TitleLeft() const {
    if (TextAlign != 1 && TextAlign != 2) return 0; // left or unaligned: nothing to measure
    // The title is aligned across the column's full Width, not its inset body.
    return ColumnTitleLeft(TextAlign, Width, TitleWidth());
}

qint64 pColumn::LineHeight() const {
    // Example: ascent 40 and Spacing 1.25 give (40 + 4) * 1.25 = 55 device units.
    return RoundToInteger((G().TextAscent() + 4) * Spacing);
}

double pColumn::CurrentDepth() const {
    if (!mPrinter) throw NilObjectException(QStringLiteral("The column has no printer"));
    // Example: TitleDepth 120 and CurrentLine 480 at 600 dots per inch give 1.0 inch.
    return static_cast<double>(TitleDepth + CurrentLine) /
           static_cast<double>(mPrinter->VerticalResolution());
}

qint64 pColumn::LinesAbove(qint64 bottom) {
    // BodyLeft 0 marks a body not laid out yet; Clip computes the same values each time, so a body
    // really at 0 is only laid out again.
    if (BodyLeft == 0) Clip();
    Graphics& s = G();
    // The font is set first because the line height and descent below depend on it.
    s.TextSize = static_cast<float>(TextSize);
    s.TextFont = TextFont;
    s.Bold = TextBold;
    const qint64 step = LineHeight();
    // A step of 0 or less would divide by zero below.
    if (step <= 0) return 0;
    // The next line's baseline: the first line sits one step below BodyTop when nothing has been
    // drawn.
    const qint64 baseline = BodyTop + (CurrentLine == 0 ? step : CurrentLine);
    const double below = s.TextHeight() - s.TextAscent();
    const double room = static_cast<double>(bottom - baseline) - below;
    if (room < 0) return 0;
    // Example: bottom 1000, baseline 500, descent 10 and step 50 give room 490, floor(9.8) = 9,
    // plus the next line itself: 10 lines, the last with its baseline at 950 and its descent
    // ending at 960.
    return ToInteger(std::floor(room / static_cast<double>(step))) + 1;
}

void pColumn::DrawTitle() {
    Guard(QStringLiteral("pColumn-DrawTitle"), [&] {
        Graphics& s = G();
        s.TextFont = TextFont;
        s.TextSize = static_cast<float>(TextSize);
        s.ForeColor = TextColor;
        s.Bold = TextBold;
        const qint64 titleHeight = TitleHeight();
        // The title's left is relative to the column, so X is added here; its baseline is at the
        // title's height below Y.
        DrawWrappedString(s, Title, static_cast<double>(X + TitleLeft()),
                          static_cast<double>(Y + titleHeight), 0, false);
        s.PenHeight = s.PenWidth = static_cast<int>(std::clamp<qint64>(TitleLineSize, 0, 10000));
        s.ForeColor = TitleLineColor;
        const double rule = static_cast<double>(Y + titleHeight + 3);
        // A rule of size 0 is no rule (the surface would draw it one unit wide).
        if (TitleLineSize > 0) s.DrawLine(static_cast<double>(X), rule, static_cast<double>(X + Width), rule);
        Clip();
    });
}

void pColumn::Clip() {
    Guard(QStringLiteral("pColumn-Clip"), [&] {
        const qint64 titleHeight = TitleHeight();
        // The same depth as gColumn uses: title height, 3 units to the rule, the rule's size, then
        // Pad; without a title only Pad.
        const qint64 top = titleHeight == 0 ? Pad : titleHeight + 3 + TitleLineSize + Pad;
        TitleDepth = top;
        BodyLeft = X + Pad;
        BodyTop = Y + top;
        BodyWidth = Width - 2 * Pad;
        BodyHeight = Height - top - Pad;
    });
}

void pColumn::DrawText(const QString& text) {
    DrawWrapped(text, std::nullopt);
}

void pColumn::DrawText(const QString& text, qint64 wrapWidth) {
    DrawWrapped(text, wrapWidth);
}

void pColumn::DrawWrapped(const QString& text, std::optional<qint64> wrapWidth) {
    Guard(QStringLiteral("pColumn-DrawText"), [&] {
        if (BodyLeft == 0) Clip();
        Graphics& s = G();
        s.TextSize = static_cast<float>(TextSize);
        s.TextFont = TextFont;
        s.ForeColor = TextColor;
        s.Bold = TextBold;
        if (CurrentLine == 0) CurrentLine = LineHeight();
        const double w = s.StringWidth(text);
        const qint64 x = ColumnTextLeft(TextAlign, BodyLeft, BodyWidth, w);
        // Without a given width the text wraps at the body's width.
        const auto width = static_cast<double>(wrapWidth.value_or(BodyWidth));
        DrawWrappedString(s, text, static_cast<double>(x), static_cast<double>(BodyTop + CurrentLine), width,
                          false);
    });
}

qint64 pColumn::BodyLines(const QString& text) {
    // Width - 2 * Pad is the body's width, so lines can be measured before Clip has run.
    return BodyLines(text, Width - 2 * Pad);
}

qint64 pColumn::BodyLines(const QString& text, qint64 wrapWidth) {
    return ColumnBodyLines(G(), {TextFont, TextSize, TextBold}, text, wrapWidth);
}

QString pColumn::ShortenedText(const QString& text, qint64 wrapWidth, qint64 maxLines) {
    return ColumnShortenedText(G(), {TextFont, TextSize, TextBold}, text, wrapWidth, maxLines);
}

void pColumn::NextLine(double lines) {
    Guard(QStringLiteral("pColumn-NextLine"), [&] {
        // Nothing stops the line at the bottom of the column or the page; callers check LinesAbove
        // before drawing.
        CurrentLine = ToInteger(static_cast<double>(CurrentLine) + static_cast<double>(LineHeight()) * lines);
    });
}

} // namespace kestrolane
