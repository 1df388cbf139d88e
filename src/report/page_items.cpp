/*
 * Implements the two page items declared in page_items.h. Each item keeps the page's surface and
 * printer. Every inch property divides or multiplies by the printer's resolution, which is read
 * again on each call, so an item without a printer throws on any inch conversion. pText measures
 * and draws by writing its font settings onto the shared page surface and leaves them there.
 * pCanvas records its drawing in a ReplayRecorder and replays it onto a clip of the page surface
 * each time Draw runs.
 */
#include "report/page_items.h"

#include "model/error_reporting.h"
#include "model/number_text.h"
#include "platform/print_job.h"
#include "report/printer.h"
#include "report/scaled_replay.h"
#include "report/text_drawing.h"

#include <climits>
#include <cmath>

#include <algorithm>

namespace kestrolane {

using ErrorReportingProperties::Guard;

namespace {

// The resolution is asked of the printer on each call, never cached, so a change of printer
// resolution shows in the next conversion.
double resolution(const std::shared_ptr<Printer>& printer, bool horizontal) {
    if (!printer) throw NilObjectException(QStringLiteral("The item has no printer"));
    return static_cast<double>(horizontal ? printer->HorizontalResolution() : printer->VerticalResolution());
}

} // namespace

// ---- pText -------------------------------------------------------------------------------------

pText::pText(const QString& text, qint64 x, qint64 y, std::shared_ptr<Graphics> surface,
             std::shared_ptr<Printer> printer) {
    // A failure is reported under this label rather than thrown, so the caller always gets an
    // item, with defaults for any field not yet assigned.
    Guard(QStringLiteral("pText-Constructor"), [&] {
        Text = text;
        X = x;
        Y = y;
        g = std::move(surface);
        mPrinter = std::move(printer);
    });
}

Graphics& pText::G() const {
    if (!g) throw NilObjectException(QStringLiteral("The text has no drawing surface"));
    return *g;
}

double pText::H() const {
    return resolution(mPrinter, true);
}

double pText::V() const {
    return resolution(mPrinter, false);
}

// The font and size are set on the page's own surface and not restored, so measuring also changes
// what the page draws next; bold is whatever the surface last had.
qint64 pText::TextWidth() const {
    Graphics& s = G();
    s.TextFont = TextFont;
    s.TextSize = static_cast<float>(TextSize);
    return ToInteger(s.StringWidth(Text));
}

qint64 pText::TextAscent() const {
    Graphics& s = G();
    s.TextFont = TextFont;
    s.TextSize = static_cast<float>(TextSize);
    return ToInteger(s.TextAscent());
}

double pText::Xinches() const {
    return static_cast<double>(X) / H();
}
void pText::Xinches(double value) {
    // Example: at a horizontal resolution of 72, a value of 1.5 inches gives X = 108.
    X = ToInteger(H() * value);
}
double pText::YInches() const {
    return static_cast<double>(Y) / V();
}
void pText::YInches(double value) {
    Y = ToInteger(V() * value);
}
double pText::WidthInches() const {
    return static_cast<double>(Width) / H();
}
void pText::WidthInches(double value) {
    Width = ToInteger(H() * value);
}
double pText::TextWidthInches() const {
    return static_cast<double>(TextWidth()) / H();
}

QString pText::FittedNames(const QString& name, const QString& name2, double widthInches) const {
    // Measured on a copy of the surface, which leaves the page's font as it was.
    const std::unique_ptr<Graphics> measure = G().Clip(0, 0, 1, 1);
    measure->TextFont = TextFont;
    measure->TextSize = static_cast<double>(TextSize);
    measure->Bold = TextBold;
    return FittedNameLine(*measure, name, name2, widthInches * H());
}

void pText::Draw() {
    Guard(QStringLiteral("pText-Draw"), [&] {
        Graphics& s = G();
        s.TextSize = static_cast<float>(TextSize);
        s.TextFont = TextFont;
        s.Bold = TextBold;
        s.ForeColor = TextColor;
        qint64 x = 0;
        // Example with X = 300 and a text width of 80: alignment 0 starts at 300, alignment 2
        // starts at 220, and alignment 1 starts at 260.
        switch (TextAlign) {
        case 0:
            x = X;
            break;
        case 2:
            x = X - TextWidth();
            break;
        case 1:
            x = ToInteger(static_cast<double>(X) - static_cast<double>(TextWidth()) / 2);
            break;
        default:
            // Any other alignment value starts the text at the surface's left edge, whatever X is.
            x = 0;
            break;
        }
        DrawWrappedString(s, Text, static_cast<double>(x), static_cast<double>(Y), static_cast<double>(Width),
                          Condensed);
    });
}

// ---- pCanvas -----------------------------------------------------------------------------------

pCanvas::pCanvas(const ItemRect& rect, std::shared_ptr<Graphics> pageSurface,
                 std::shared_ptr<Printer> printer) {
    Guard(QStringLiteral("pCanvas-Constructor"), [&] {
        X = rect.X;
        Y = rect.Y;
        Width = rect.Width;
        Height = rect.Height;
        mPrinter = std::move(printer);
        // The picture is Scale times the page rectangle, so a 100 by 50 rectangle gives a 500 by
        // 250 picture. If the size check throws, p, g and GP all stay null, so Draw and Pensize
        // later throw NilObjectException.
        pictureWidth_ = Width * Scale;
        pictureHeight_ = Height * Scale;
        if (pictureWidth_ <= 0 || pictureHeight_ <= 0 || pictureWidth_ > INT_MAX || pictureHeight_ > INT_MAX)
            throw OutOfBoundsException(QStringLiteral("A picture of %1 by %2 cannot be made")
                                           .arg(pictureWidth_)
                                           .arg(pictureHeight_));
        p = std::make_shared<ReplayRecorder>();
        g = std::make_shared<Graphics>(p, static_cast<int>(pictureWidth_), static_cast<int>(pictureHeight_));
        GP = std::move(pageSurface);
    });
}

void pCanvas::Pensize(qint64 value) {
    if (!g) throw NilObjectException(QStringLiteral("The picture has no drawing surface"));
    // A pen of 2 device units becomes 10 picture units, kept within 0 to 100000.
    g->PenWidth = g->PenHeight = static_cast<int>(std::clamp<qint64>(value * Scale, 0, 100000));
}

void pCanvas::Draw() {
    if (!GP) throw NilObjectException(QStringLiteral("The picture has no page to draw on"));
    if (!p) throw NilObjectException(QStringLiteral("The picture was not made"));
    // Sizes are clamped to the int range, so a negative width or height gives an empty clip.
    const std::shared_ptr<const Graphics> area =
        GP->Clip(static_cast<double>(X), static_cast<double>(Y),
                 static_cast<int>(std::clamp<qint64>(Width, 0, INT_MAX)),
                 static_cast<int>(std::clamp<qint64>(Height, 0, INT_MAX)));
    // With a 100 unit width and a 500 unit picture the factor is 0.2. If Width is set to 200 after
    // construction, the factor becomes 0.4 and the drawing stretches to fill the rectangle.
    ScaledReplay replay(area, static_cast<double>(Width) / static_cast<double>(pictureWidth_),
                        static_cast<double>(Height) / static_cast<double>(pictureHeight_));
    // The whole recording is replayed on each call, so two calls draw everything twice onto the
    // page.
    p->Replay(replay);
}

double pCanvas::H() const {
    return resolution(mPrinter, true);
}
double pCanvas::V() const {
    return resolution(mPrinter, false);
}
double pCanvas::Xinches() const {
    return static_cast<double>(X) / H();
}
void pCanvas::Xinches(double value) {
    X = ToInteger(H() * value);
}
double pCanvas::YInches() const {
    return static_cast<double>(Y) / V();
}
void pCanvas::YInches(double value) {
    Y = ToInteger(V() * value);
}
double pCanvas::WidthInches() const {
    return static_cast<double>(Width) / H();
}
void pCanvas::WidthInches(double value) {
    Width = ToInteger(H() * value);
}
double pCanvas::HeightInches() const {
    return static_cast<double>(Height) / V();
}
void pCanvas::HeightInches(double value) {
    Height = ToInteger(V() * value);
}

} // namespace kestrolane
