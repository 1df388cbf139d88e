/*
 * Draws a titled frame on a printed page through its own surface, cut from the page surface at
 * construction so that all drawing is relative to the box's corner. Draw writes the title, then
 * the four border edges with a gap where the title stands; Clip hands out a new inner surface
 * below the title for the caller's content. The title measures set the font on the box's surface
 * before measuring, so Draw, TitleLeft and Clip see the same sizes. The inch accessors convert X,
 * Y, Width and Height through the printer's resolutions; the surface cut at construction keeps its
 * place and size.
 */
#include "report/p_group_box_clip.h"

#include "model/error_reporting.h"
#include "model/number_text.h"
#include "report/printer.h"
#include "report/text_drawing.h"

#include <climits>

#include <algorithm>

namespace kestrolane {

using ErrorReportingProperties::Guard;
using ErrorReportingProperties::GuardOr;

namespace {
// Surface sizes are int: negative values become 0 and values past the int range become INT_MAX.
int clampedSize(qint64 value) {
    return static_cast<int>(std::clamp<qint64>(value, 0, INT_MAX));
}
} // namespace

pGroupBoxClip::pGroupBoxClip(const QString& title, const ItemRect& rect,
                             const std::shared_ptr<Graphics>& pageSurface, std::shared_ptr<Printer> printer) {
    Guard(QStringLiteral("pGroupBoxClip-Constructor"), [&] {
        Title = title;
        X = rect.X;
        Y = rect.Y;
        Height = rect.Height;
        Width = rect.Width;
        mPrinter = std::move(printer);
        // Title, rectangle and printer are already set; with no page surface g stays empty and
        // Draw and Clip later report through G().
        if (!pageSurface) throw NilObjectException(QStringLiteral("The box has no page surface"));
        g = pageSurface->Clip(static_cast<double>(X), static_cast<double>(Y), clampedSize(Width),
                              clampedSize(Height));
    });
}

Graphics& pGroupBoxClip::G() const {
    if (!g) throw NilObjectException(QStringLiteral("The box has no drawing surface"));
    return *g;
}

qint64 pGroupBoxClip::TitleWidth() const {
    // Though const, measuring sets the title font on the shared box surface.
    G().TextFont = TextFont;
    G().TextSize = static_cast<float>(TextSize);
    return ToInteger(G().StringWidth(Title));
}

qint64 pGroupBoxClip::TitleHeight() const {
    G().TextFont = TextFont;
    G().TextSize = static_cast<float>(TextSize);
    // Twice the title's width keeps it on one line.
    return ToInteger(StringHeight(G(), Title, 2.0 * static_cast<double>(TitleWidth())));
}

qint64 pGroupBoxClip::TitleLeft() const {
    switch (TextAlign) {
    case 0:
        // Left titles sit 4 units in, right ones 5 units from the right edge; centred, a 100-unit
        // title in a 400-unit box starts at 150.
        return 4;
    case 1:
        return ToInteger(static_cast<double>(G().Width()) / 2 - static_cast<double>(TitleWidth()) / 2);
    case 2:
        return G().Width() - TitleWidth() - 5;
    default:
        return 0;
    }
}

void pGroupBoxClip::Draw() {
    Guard(QStringLiteral("pGroupBoxClip-Draw"), [&] {
        Graphics& s = G();
        s.TextFont = TextFont;
        s.TextSize = static_cast<float>(TextSize);
        s.ForeColor = TextColor;
        const qint64 left = TitleLeft(), width = TitleWidth();
        const auto top = static_cast<double>(TitleHeight());
        DrawWrappedString(s, Title, static_cast<double>(left), top, 0, false);
        // The right and bottom edges run one unit inside the surface, where a clipped line is
        // still visible.
        const auto right = static_cast<double>(s.Width() - 1), bottom = static_cast<double>(s.Height() - 1);
        // Pen sizes are int; clamping keeps a negative or huge Border in range.
        s.PenHeight = s.PenWidth = static_cast<int>(std::clamp<qint64>(Border, 0, 10000));
        s.ForeColor = BorderColor;
        // The top edge leaves a gap from 3 before the title to 3 after it.
        s.DrawLine(0, top, static_cast<double>(left - 3), top);
        // Example: title at left 4 and 100 wide: the top edge runs from 0 to 1 and again from 107
        // to the right edge.
        s.DrawLine(static_cast<double>(left + width + 3), top, right, top);
        s.DrawLine(right, top, right, bottom);
        s.DrawLine(right, bottom, 0, bottom);
        s.DrawLine(0, bottom, 0, top);
    });
}

std::shared_ptr<Graphics> pGroupBoxClip::Clip() {
    // A failure is reported and null is returned, so callers must check the surface before
    // drawing.
    return GuardOr<std::shared_ptr<Graphics>>(nullptr, QStringLiteral("pGroupBoxClip-Clip"), [&] {
        const qint64 titleHeight = TitleHeight();
        return std::shared_ptr<Graphics>(
            G().Clip(static_cast<double>(Pad), static_cast<double>(titleHeight + Pad),
                     clampedSize(G().Width() - 2 * Pad), clampedSize(G().Height() - 2 * Pad - titleHeight)));
    });
}

double pGroupBoxClip::H() const {
    // Without a printer every inch accessor throws to its caller, since none of them is guarded.
    if (!mPrinter) throw NilObjectException(QStringLiteral("The box has no printer"));
    return static_cast<double>(mPrinter->HorizontalResolution());
}
double pGroupBoxClip::V() const {
    if (!mPrinter) throw NilObjectException(QStringLiteral("The box has no printer"));
    return static_cast<double>(mPrinter->VerticalResolution());
}
double pGroupBoxClip::YInches() const {
    return static_cast<double>(Y) / V();
}
void pGroupBoxClip::YInches(double value) {
    // Inches become device units by the vertical resolution: 1.5 inches at 600 dots per inch sets
    // Y to 900.
    Y = ToInteger(V() * value);
}
double pGroupBoxClip::Xinches() const {
    return static_cast<double>(X) / H();
}
void pGroupBoxClip::Xinches(double value) {
    // X and Width use the horizontal resolution, Y and Height the vertical one.
    X = ToInteger(H() * value);
}
double pGroupBoxClip::WidthInches() const {
    return static_cast<double>(Width) / H();
}
void pGroupBoxClip::WidthInches(double value) {
    Width = ToInteger(H() * value);
}
double pGroupBoxClip::HeightInches() const {
    return static_cast<double>(Height) / V();
}
void pGroupBoxClip::HeightInches(double value) {
    Height = ToInteger(V() * value);
}

} // namespace kestrolane
