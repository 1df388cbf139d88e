// The pump chart's drawing: the screen chart's paint, the grid and axis labels, the system curve
// with the design point, the pump curves with their name boxes and operating points, the Find
// Pumps duty-point mark and the legend; and the paint hooks of the chart and legend canvases.
//
// Every routine draws on a Graphics surface of any size (the screen canvas, a printed picture,
// an export picture). Units: axis sizes, steps, catalogue points and caption corners are tenths
// of the display unit; the system curve and the duty point are whole display units and are
// multiplied by 10 when drawn. A value pair (x, y) lies at x * xscale from the left and
// (ysize - y) * yscale from the top, xscale = width / xsize and yscale = height / ysize, each
// narrowed to 32 bits. Pens and marks grow with the line-width ratio, trunc(width / 423), at
// least 1 (423 is the screen canvas's width). A pump's name box goes to its caption corner, or,
// where a box drawn before it on the same chart, the design point or an operating point lies
// there, to the nearest place clear of them, inside the plot (core/tag_places.h). The boxes are
// drawn after every curve and mark of the chart, so that no line crosses a name.
//
// A zero axis size makes a scale infinite; such coordinates, and rows of a system curve that are
// not finite, are never turned into pixels: what cannot be placed is skipped. A catalogue axis
// finer than its surface is drawn with a widened step, so a paint never draws more grid lines
// than the surface has pixels nor makes more axis labels than fit beside it.

#include "pumpchart/chart_drawing.h"

#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/number_text.h"
#include "model/runtime_exception.h"
#include "platform/drawing_surface.h"
#include "pumpchart/core/chart_axis_ticks.h"
#include "pumpchart/core/chart_scale.h"
#include "pumpchart/core/curve_geometry.h"
#include "pumpchart/core/pump_lookups.h"
#include "pumpchart/core/pump_selection.h"
#include "pumpchart/core/system_curve.h"
#include "pumpchart/paint_reports.h"

#include <QLabel>
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace kestrolane {

namespace {

namespace Err = ErrorReportingProperties;

const QColor kSystemCurveColour(0x00, 0x0D, 0xFF);
const QColor kDesignPointColour(0xFF, 0x00, 0x00);
const QColor kOperatingPointColour(0x8E, 0xFF, 0x8B);
const QColor kLegendOperatingColour(0x00, 0xFF, 0x41);
const QColor kPumpSpecColour(0x9B, 0x00, 0xFF);
const QColor kOutsideRangeColour(0xA1, 0xA1, 0xA1);
const QColor kMinorGridColour(100, 100, 100);

// The line-width ratio of a surface.
qint64 lineRatio(const Graphics& g) {
    return qMax<qint64>(1, ToInteger(g.Width() / 423.0));
}

// The mapping of one surface and one pair of axis sizes.
struct ChartMapping {
    qint64 ratio;
    float xscale, yscale;
    ChartMapping(const Graphics& g, qint64 xsize, qint64 ysize)
        : ratio(lineRatio(g)),
          xscale(static_cast<float>(static_cast<double>(g.Width()) / static_cast<double>(xsize))),
          yscale(static_cast<float>(static_cast<double>(g.Height()) / static_cast<double>(ysize))) {}
};

void setPen(Graphics& g, qint64 width) {
    g.PenWidth = g.PenHeight = static_cast<int>(width);
}

// A whole pixel for a coordinate, none for a value that is not finite.
std::optional<double> wholePixel(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    return static_cast<double>(ToInteger(v));
}

// The truncated pixel position of a system-curve value (q, h) in display units.
std::optional<QPointF> curvePixel(const ChartMapping& m, qint64 ysize, float q, float h) {
    const double x = 10.0 * static_cast<double>(q * m.xscale);
    const double y =
        (static_cast<double>(ysize) - 10.0 * static_cast<double>(h)) * static_cast<double>(m.yscale);
    const auto px = wholePixel(x), py = wholePixel(y);
    if (!px || !py) return std::nullopt;
    return QPointF(*px, *py);
}

// A catalogue point in display tenths: unconverted in US units; in metric units the flow from
// tenths of gpm to tenths of L/s and the head from tenths of a foot to tenths of a metre.
std::array<float, 2> toDisplayTenths(const std::array<float, 2>& p, bool metric) {
    if (!metric) return p;
    return {static_cast<float>(
                static_cast<double>(Globals::UnitConvert(p[0], Globals::kGallon, Globals::kLitre)) / 60),
            Globals::UnitConvert(p[1], Globals::kFoot, Globals::kMetre)};
}

float flowToDisplayTenths(float flow, bool metric) {
    return toDisplayTenths({flow, 0}, metric)[0];
}

// The extent of an axis label along its axis (width for x, height for y), from the set's
// designed member; every member keeps that size.
qint64 labelExtent(const ControlSet<AxisLabel>& set, bool alongX) {
    const AxisLabel* first = set(0);
    if (!first) return alongX ? 30 : 20;
    return alongX ? first->width() : first->height();
}

// The places of the name tags of a chart on g: inside its frame, with their strokes apart.
TagPlaces tagPlacesOn(const Graphics& g) {
    const double frame = 2.0 * static_cast<double>(lineRatio(g));
    return TagPlaces(QRectF(0, 0, g.Width(), g.Height()).adjusted(frame, frame, -frame, -frame), frame);
}

// Where a mark's circle outline, d across at (left, top) in g's current pen, leaves paint.
QRectF markReach(const Graphics& g, double left, double top, double d) {
    const double half = g.Pen() / 2.0;
    return QRectF(left, top, d, d).adjusted(-half, -half, half, half);
}

// A label coordinate truncated toward zero, held within the range of a widget position.
int labelPixel(double v) {
    constexpr qint64 lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(ToInteger(v), lo, hi));
}

} // namespace

ChartDrawing::ChartDrawing(MainWindowHost& host, QObject* owner) : QObject(owner), host_(host) {}

// The canvases outlive this object (it goes first when the window closes): they must not call it.
ChartDrawing::~ChartDrawing() {
    if (host_.cvChart) host_.cvChart->paintHook = nullptr;
    if (host_.cvLegend) host_.cvLegend->paintHook = nullptr;
}

// ---- Screen chart --------------------------------------------------------------------------------

void ChartDrawing::cvChart_Paint(Graphics& g) {
    Chart_DrawMain(g);
}

void ChartDrawing::Chart_DrawMain(Graphics& g) {
    // Whatever fails in this paint is reported once, after it.
    PaintReportScope reports(&host_.HostWindow());
    chartDescription_ = QString();
    Err::Guard("Chart_DrawMain", [&](qint64& spot) {
        // Every selected pump is looked up for the scale and again for its curve: through one
        // index of the catalogue, not a walk of it per pump.
        const PumpCurveIndex::Scope lookups;
        Chart_ClearAxisLabels();
        spot = 1;
        kestrolane::Chart_CalcSystemCurve(host_.SystemCurve, host_.PressurizedFlag, host_.CurrentCoeff);
        // The selected pumps' charts give the scale; pumps no chart holds are skipped, and with
        // none left the last row of the system curve chooses it.
        const ChartScale scale = Chart_ChooseScale(host_.CurveList, host_.SystemCurve, Globals::MetricFlag);
        spot = 2;
        Chart_DrawLines(g, scale.Xsize, scale.Ysize, scale.MajorXinc, scale.MinorXinc, scale.MajorYinc,
                        scale.MinorYinc);

        const qint64 units = Globals::UnitSet(Globals::MetricFlag);
        Deref(host_.stNetDisch)
            .setText(units == 0 ? QStringLiteral("Net Discharge (gpm)")
                                : QStringLiteral("Net Discharge (L/s)"));
        if (units != chartTitleUnits_) {
            Deref(host_.cvTDH)
                .SetBackdrop(host_.ProjectPicture(units == 0 ? QStringLiteral("TDH_Mac_Feet")
                                                             : QStringLiteral("TDH_Mac_Meters")));
            chartTitleUnits_ = units;
        }

        if (host_.ChartingOK) Chart_DrawSystemCurve(g, scale.Xsize, scale.Ysize);
        spot = 3;
        if (!host_.CurveList.isEmpty())
            for (const QString& pump : host_.CurveList.split(u','))
                Chart_DrawPumpCurves(g, scale.Xsize, scale.Ysize, pump, 9, true);
        Chart_DrawPumpSpec(g, scale.Xsize, scale.Ysize);
    });
    // Above everything drawn; outside the guard, so a failure after the curves still shows their tags.
    Chart_DrawPumpTags(g);
    // The descriptions of the pumps drawn, once each, in list order.
    const QString description = *chartDescription_;
    chartDescription_.reset();
    if (host_.efPumpDesc && host_.efPumpDesc->toPlainText() != description)
        host_.efPumpDesc->setPlainText(description);
}

void ChartDrawing::Chart_ClearAxisLabels() {
    Err::Guard("Chart_ClearAxisLabels", [&] {
        for (qint64 i = 0; AxisLabel* label = host_.stXaxis(i); ++i) {
            label->setText(QString());
            label->move(label->x(), label->y() + label->height() + 5);
        }
        for (qint64 i = 0; AxisLabel* label = host_.stYAxis(i); ++i) {
            label->setText(QString());
            label->move(label->x() - label->width() - 5, label->y());
        }
    });
}

// ---- Grid and axis labels ------------------------------------------------------------------------

void ChartDrawing::Chart_DrawLines(Graphics& g, qint64 xsize, qint64 ysize, qint64 majorXinc,
                                   qint64 minorXinc, qint64 majorYinc, qint64 minorYinc) {
    Err::Guard("Chart_Drawlines", [&] {
        // A new chart on g: what was begun on it before is over, and no tag is placed on it yet.
        std::erase_if(charts_, [&](const ChartInProgress& c) { return c.surface == &g; });
        charts_.push_back({&g, {}, {}});
        if (tagSurface_ == &g) tags_.reset();
        const double W = g.Width(), H = g.Height();
        const ChartMapping m(g, xsize, ysize);
        const double xs = m.xscale, ys = m.yscale;
        const double right = static_cast<double>(xsize) * xs;  // the x of the right edge
        const double bottom = static_cast<double>(ysize) * ys; // the y of the bottom edge

        // No axis gets more lines than it has pixels, nor more labels than fit side by side: a
        // catalogue step too fine for the surface is widened (see chart_axis_ticks.h).
        const bool sized = xsize > 0 && ysize > 0;
        const AxisTicks minorY = Chart_MinorTicks(ysize, minorYinc, g.Height());
        const AxisTicks minorX = Chart_MinorTicks(xsize, minorXinc, g.Width());
        const qint64 xLabels =
            qMin<qint64>(g.Width(), Chart_LabelsThatFit(g.Width(), labelExtent(host_.stXaxis, true)));
        const qint64 yLabels =
            qMin<qint64>(g.Height(), Chart_LabelsThatFit(g.Height(), labelExtent(host_.stYAxis, false)));
        const AxisTicks majorX = sized ? Chart_MajorTicks(xsize, majorXinc, xLabels) : AxisTicks{};
        const AxisTicks majorY = sized ? Chart_MajorTicks(ysize, majorYinc, yLabels) : AxisTicks{};

        g.ForeColor = Qt::white;
        g.FillRect(0, 0, W, H);

        setPen(g, m.ratio);
        g.ForeColor = kMinorGridColour;
        for (qint64 j = 1; j <= minorY.Count; ++j) {
            const double y = static_cast<double>(j * minorY.Step) * ys;
            g.DrawLine(0, y, right, y);
        }
        for (qint64 j = 1; j <= minorX.Count; ++j) {
            const double x = static_cast<double>(j * minorX.Step) * xs;
            g.DrawLine(x, 0, x, bottom);
        }

        setPen(g, 2 * m.ratio);
        g.ForeColor = Qt::black;
        const QRect canvas = Deref(host_.cvChart).geometry(); // labels and canvas share the chart page
        if (majorX.Count > 0) {
            for (qint64 n = 0; n < majorX.Count; ++n) {
                const qint64 value = n * majorX.Step; // within the axis: cannot overflow
                const double x = static_cast<double>(value) * xs;
                const double at = x <= W - 2 ? x : W - 2;
                g.DrawLine(at, 0, at, bottom);
                AxisLabel* label = host_.stXaxis(n) ? host_.stXaxis(n) : host_.stXaxis.Create();
                AxisLabel& l = Deref(label);
                l.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
                l.move(labelPixel(canvas.left() + x - l.width() / 2.0 + 2),
                       canvas.top() + canvas.height() + 5);
                l.setText(PlainNumberText(static_cast<double>(value) / 10));
            }
        } else {
            g.DrawLine(0, 0, W, 0);
            g.DrawLine(0, H - 2, W, H - 2);
        }
        if (majorY.Count > 0) {
            for (qint64 n = 0; n < majorY.Count; ++n) {
                g.ForeColor = Qt::black;
                const qint64 value = n * majorY.Step;
                const double y = static_cast<double>(value) * ys;
                const double at = y <= H - 2 ? y : H - 2;
                g.DrawLine(0, at, right, at);
                AxisLabel* label = host_.stYAxis(n) ? host_.stYAxis(n) : host_.stYAxis.Create();
                AxisLabel& l = Deref(label);
                l.setAlignment(Qt::AlignRight | Qt::AlignTop);
                l.move(canvas.left() - 5 - l.width(),
                       labelPixel(canvas.top() + canvas.height() - y - l.height() / 2.0));
                l.setText(PlainNumberText(static_cast<double>(value) / 10));
            }
        } else {
            g.DrawLine(0, 0, 0, H);
            g.DrawLine(W - 2, 0, W - 2, H);
        }

        setPen(g, 2 * m.ratio);
        g.ForeColor = Qt::black;
        g.DrawRect(0, 0, W, H);
        setPen(g, m.ratio);
    });
}

// ---- System curve --------------------------------------------------------------------------------

void ChartDrawing::Chart_DrawSystemCurve(Graphics& g, qint64 xsize, qint64 ysize) {
    Err::Guard("Chart_DrawSystemCurve", [&](qint64& spot) {
        const ChartMapping m(g, xsize, ysize);
        setPen(g, 2 * m.ratio);
        g.ForeColor = kSystemCurveColour;
        spot = 1;
        for (std::size_t i = 0; i + 1 < host_.SystemCurve.size(); ++i) {
            const auto a = curvePixel(m, ysize, host_.SystemCurve[i][0], host_.SystemCurve[i][1]);
            const auto b = curvePixel(m, ysize, host_.SystemCurve[i + 1][0], host_.SystemCurve[i + 1][1]);
            if (a && b) g.DrawLine(a->x(), a->y(), b->x(), b->y());
        }

        g.ForeColor = kDesignPointColour;
        const std::array<float, 2>& design = At(host_.SystemCurve, Globals::OpPointLoc);
        const double d = 20.0 * static_cast<double>(m.ratio);
        const double x = 10.0 * static_cast<double>(design[0] * m.xscale);
        const double y = (static_cast<double>(ysize) - 10.0 * static_cast<double>(design[1])) *
                         static_cast<double>(m.yscale);
        const auto left = wholePixel(x - d / 2), top = wholePixel(y - d / 2);
        const auto point = curvePixel(m, ysize, design[0], design[1]);
        if (left && top) {
            g.DrawOval(*left, *top, d, d);
            // The mark the tags most need to leave in view.
            if (ChartInProgress* chart = chartOn(g))
                chart->marks.insert(chart->marks.begin(), markReach(g, *left, *top, d));
        }
        setPen(g, m.ratio);
        const auto bottom = wholePixel(static_cast<double>(ysize) * static_cast<double>(m.yscale));
        if (point && bottom) {
            g.DrawLine(point->x(), *bottom, point->x(), point->y());
            g.DrawLine(point->x(), point->y(), 0, point->y());
        }
    });
}

// ---- Pump curves ---------------------------------------------------------------------------------

void ChartDrawing::Chart_DrawPumpCurves(Graphics& g, qint64 xsize, qint64 ysize, const QString& pump,
                                        qint64 textSize, bool operatingPoint) {
    Err::Guard("Chart_DrawPumpCurves", [&](qint64& spot) {
        const ChartMapping m(g, xsize, ysize);
        // A pump that no chart holds (a project written against another catalogue) draws nothing.
        const std::optional<PumpLookup> found = FindPumpCurve(pump);
        spot = 1;
        if (!found) return;
        const ChartDataType& chart = Deref(found->Chart);
        const PumpDataType& curve = Deref(found->Curve);
        const bool metric = Globals::UnitSet(Globals::MetricFlag) == 1;
        const float low = flowToDisplayTenths(chart.CurveLimitLow, metric);
        const float high = flowToDisplayTenths(chart.CurveLimitHigh, metric);
        const float cornerX = metric ? curve.CapMXloc : curve.CapXloc;
        const float cornerY = metric ? curve.CapMYloc : curve.CapYloc;

        const std::optional<ChartPoints> smooth = Chart_CurveSmooth(curve.Data, 3);
        if (!smooth) return; // reported by the smoothing

        setPen(g, m.ratio);
        g.ForeColor = Qt::black;
        const auto pixel = [&](const std::array<float, 2>& p) {
            return QPointF(static_cast<double>(p[0]) * m.xscale,
                           (static_cast<double>(ysize) - static_cast<double>(p[1])) * m.yscale);
        };
        std::array<float, 2> previous = toDisplayTenths(smooth->front(), metric);
        for (std::size_t i = 1; i < smooth->size(); ++i) {
            const std::array<float, 2> current = toDisplayTenths((*smooth)[i], metric);
            const bool outside = current[0] <= low || previous[0] >= high;
            g.ForeColor = outside ? kOutsideRangeColour : QColor(Qt::black);
            const QPointF a = pixel(previous), b = pixel(current);
            g.DrawLine(a.x(), a.y(), b.x(), b.y());
            previous = current;
        }

        if (ChartInProgress* chart = chartOn(g))
            chart->tags.push_back({xsize, ysize, cornerX, cornerY, pump, textSize});
        else
            Chart_DrawPumpLabels(g, xsize, ysize, cornerX, cornerY, pump, textSize);
        setPen(g, m.ratio);

        if (operatingPoint) {
            const std::optional<CurvePtType> crossing = Chart_FindIntersection(*smooth, host_.SystemCurve);
            if (crossing && crossing->X != 0 && crossing->Y != 0) {
                g.ForeColor = kOperatingPointColour;
                const double d = 20.0 * static_cast<double>(m.ratio);
                const double px = 10.0 * static_cast<double>(crossing->X) * m.xscale;
                const double py =
                    (static_cast<double>(ysize) - 10.0 * static_cast<double>(crossing->Y)) * m.yscale;
                g.DrawOval(px - d / 2, py - d / 2, d, d);
                if (ChartInProgress* chart = chartOn(g))
                    chart->marks.push_back(markReach(g, px - d / 2, py - d / 2, d));
                setPen(g, m.ratio);
                g.DrawLine(px, static_cast<double>(ysize) * m.yscale, px, py);
                g.DrawLine(px, py, 0, py);
            }
        }

        QString description = curve.Description;
        description.replace(u'|', u'\n');
        description += QStringLiteral("\n\n");
        if (chartDescription_)
            *chartDescription_ += description;
        else if (host_.efPumpDesc)
            host_.efPumpDesc->setPlainText(host_.efPumpDesc->toPlainText() + description);
    });
}

void ChartDrawing::Chart_DrawPumpLabels(Graphics& g, qint64 xsize, qint64 ysize, float x, float y,
                                        const QString& caption, qint64 textSize) {
    drawPumpTag(g, {xsize, ysize, x, y, caption, textSize}, nullptr);
}

ChartDrawing::ChartInProgress* ChartDrawing::chartOn(const Graphics& g) {
    const auto found = std::find_if(charts_.begin(), charts_.end(),
                                    [&](const ChartInProgress& c) { return c.surface == &g; });
    return found == charts_.end() ? nullptr : &*found;
}

// A tag placed by its chart's places, or, with none, clear of the tags drawn on g before.
void ChartDrawing::drawPumpTag(Graphics& g, const PendingTag& tag, TagPlaces* places) {
    Err::Guard("Chart_DrawPumpLabels", [&](qint64& spot) {
        const qint64 xsize = tag.xsize, ysize = tag.ysize, textSize = tag.textSize;
        const float x = tag.x, y = tag.y;
        const ChartMapping m(g, xsize, ysize);
        g.TextFont = QStringLiteral("Helvetica");
        g.TextSize = static_cast<double>(m.ratio == 1 ? textSize : (textSize + 2) * m.ratio);
        const qint64 margin = 5 * m.ratio;
        const QStringList lines = tag.caption.split(u'|');
        qint64 w = 0;
        for (const QString& line : lines)
            w = qMax(w, ToInteger(g.StringWidth(line)));
        qint64 h = ToInteger(g.TextHeight());
        qint64 e = ToInteger(static_cast<double>(h) - g.TextAscent());
        if (e < 2) {
            e = 2;
            h += 2;
        }
        setPen(g, m.ratio);
        const double left = static_cast<double>(x) * m.xscale;
        const double top = (static_cast<double>(ysize) - static_cast<double>(y)) * m.yscale;
        if (!std::isfinite(left) || !std::isfinite(top)) return; // no place on these axes
        const double width = static_cast<double>(w + 2 * margin);
        const double height = static_cast<double>(static_cast<qint64>(lines.size()) * h + e + 1);
        if (!places) {
            if (!tags_ || tagSurface_ != &g) {
                tags_.emplace(tagPlacesOn(g));
                tagSurface_ = &g;
            }
            places = &*tags_;
        }
        const QRectF box = places->Place(QRectF(left, top, width, height));
        g.ForeColor = Qt::white;
        g.FillRect(box.left(), box.top(), width, height);
        g.ForeColor = kSystemCurveColour;
        g.DrawRect(box.left(), box.top(), width, height);
        spot = 1;
        g.ForeColor = Qt::black;
        QString text = tag.caption;
        text.replace(u'|', u'\n');
        g.DrawString(text, static_cast<double>(ToInteger(box.left() + static_cast<double>(margin))),
                     static_cast<double>(ToInteger(box.top() + static_cast<double>(h))));
    });
}

void ChartDrawing::Chart_DrawPumpTags(Graphics& g) {
    ChartInProgress* found = chartOn(g);
    if (!found) return;
    // Ended, with any chart begun inside it that a failure left unended.
    const ChartInProgress chart = std::move(*found);
    charts_.erase(charts_.begin() + (found - charts_.data()), charts_.end());
    TagPlaces places = tagPlacesOn(g);
    for (const QRectF& mark : chart.marks)
        places.KeepClear(mark);
    for (const PendingTag& tag : chart.tags)
        drawPumpTag(g, tag, &places);
    // A tag drawn on g later, with no chart begun, keeps clear of these.
    tags_.emplace(std::move(places));
    tagSurface_ = &g;
}

// ---- Duty point of Find Pumps --------------------------------------------------------------------

void ChartDrawing::Chart_DrawPumpSpec(Graphics& g, qint64 xsize, qint64 ysize) {
    Err::Guard("Chart_DrawPumpSepc", [&] {
        const float flow = static_cast<float>(LeadingNumber(Deref(host_.efFindPumpGPM).text()));
        if (flow == 0) return;
        const float head = static_cast<float>(LeadingNumber(Deref(host_.efFindPumpTDH).text()));
        if (head == 0) return;
        const ChartMapping m(g, xsize, ysize);
        setPen(g, 2 * m.ratio);
        g.ForeColor = Qt::black;
        g.DrawLine(0, 0, static_cast<double>(xsize) * m.xscale, 0);

        g.ForeColor = kPumpSpecColour;
        const double d = 20.0 * static_cast<double>(m.ratio);
        const float cx = static_cast<float>(static_cast<double>(flow * m.xscale) * 10);
        const float cy =
            static_cast<float>((static_cast<double>(ysize) - static_cast<double>(head) * 10) * m.yscale);
        g.DrawOval(cx - d / 2, cy - d / 2, d, d);
        setPen(g, m.ratio);
        g.DrawLine(cx, static_cast<double>(ysize) * m.yscale, cx, cy);
        g.DrawLine(cx, cy, 0, cy);
    });
}

// ---- Legend --------------------------------------------------------------------------------------

void ChartDrawing::cvLegend_Paint(Graphics& g) {
    PaintReportScope reports(&host_.HostWindow());
    Err::Guard(" cvLegend_Paint", [&] {
        const double W = g.Width(), H = g.Height();
        g.ForeColor = Qt::white;
        g.FillRect(0, 0, W, H);
        setPen(g, 1);
        g.ForeColor = Qt::black;
        g.DrawLine(0, 0, W - 1, 0);
        g.DrawLine(W - 1, 0, W - 1, H - 1);
        g.DrawLine(W - 1, H - 1, 0, H - 1);
        g.DrawLine(0, 0, 0, H - 1);
        setPen(g, 2);
        struct Swatch {
            QColor colour;
            bool circle;
        };
        const Swatch swatches[] = {{kSystemCurveColour, false}, {kOutsideRangeColour, false},
                                   {Qt::black, false},          {kLegendOperatingColour, true},
                                   {kDesignPointColour, true},  {kPumpSpecColour, true}};
        const double x = 12;
        double y = 10;
        for (const Swatch& swatch : swatches) {
            g.ForeColor = swatch.colour;
            if (swatch.circle)
                g.DrawOval(x + 1, y - 5, 10, 10);
            else
                g.DrawLine(x, y, 20, y);
            y += 20;
        }
    });
}

// ---- Wiring --------------------------------------------------------------------------------------

void ChartDrawing::Connect() {
    Deref(host_.cvChart).paintHook = [this](Canvas& canvas, QPainter& painter) {
        Graphics g = WidgetSurface(painter, canvas.width(), canvas.height());
        cvChart_Paint(g);
    };
    Deref(host_.cvLegend).paintHook = [this](Canvas& canvas, QPainter& painter) {
        Graphics g = WidgetSurface(painter, canvas.width(), canvas.height());
        cvLegend_Paint(g);
    };
}

} // namespace kestrolane
