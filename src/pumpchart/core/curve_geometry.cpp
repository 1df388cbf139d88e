/*
 * Computes the pump chart's curve geometry in 32-bit floats, with chosen steps formed in double.
 * Smoothing inserts Hermite points between catalogue points, extrapolating the end neighbours
 * through headBefore and headAfter. Chart_FindIntersection converts the pump curve once with
 * CatalogueToDisplay, then tests piece pairs with Calc_LineIntersection.
 */
#include "pumpchart/core/curve_geometry.h"

#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/runtime_exception.h"

#include <cmath>

namespace kestrolane {

namespace Err = ErrorReportingProperties;

namespace {

// The slope of the piece from (xa, ya) to (xb, yb): differences in 32 bits, the quotient in 64.
float pieceSlope(float xa, float ya, float xb, float yb) {
    return static_cast<float>(static_cast<double>(yb - ya) / static_cast<double>(xb - xa));
}

// The head one flow unit before the first point, on the line of the first piece. A piece of
// equal flows has no slope: the first point's head stands in.
float headBefore(float x1, float y1, float x2, float y2) {
    // Equal flows make the divisor 0, so the quotient is infinite or, with equal heads too, not a
    // number; either fails isfinite. For (100, 50) to (110, 40) the slope is -1, so the head
    // before is 50 + 1 = 51.
    const float slope = pieceSlope(x1, y1, x2, y2);
    if (!std::isfinite(slope)) return y1;
    const float x0 = x1 - 1;
    return y1 - slope * (x1 - x0);
}

// The head one flow unit beyond the last point, on the line of the last piece; likewise.
float headAfter(float x1, float y1, float x2, float y2) {
    const float slope = pieceSlope(x1, y1, x2, y2);
    if (!std::isfinite(slope)) return y2;
    const float x3 = x2 + 1;
    return y2 + slope * (x3 - x2);
}

} // namespace

float Calc_CurveSmooth(float y0, float y1, float y2, float y3, float t) {
    return Err::GuardOr<float>(0, "Calc_CurveSmooth", [&] {
        const float t2 = t * t;
        const float t3 = t2 * t;
        const double d2 = t2, d3 = t3, dt = t;
        // The four Hermite basis weights, formed in double and narrowed once; at t = 0.5 they are
        // 0.5, 0.125, -0.125 and 0.5.
        const float h00 = static_cast<float>(2 * d3 - 3 * d2 + 1);
        const float h10 = static_cast<float>(d3 - 2 * d2 + dt);
        const float h11 = static_cast<float>(d3 - d2);
        const float h01 = static_cast<float>(-2 * d3 + 3 * d2);
        // Catmull-Rom tangents: half of each neighbouring difference, added in double, so m1 is
        // (y2 - y0) / 2 up to rounding.
        const float m1 =
            static_cast<float>(static_cast<double>(y1 - y0) / 2 + static_cast<double>(y2 - y1) / 2);
        const float m2 =
            static_cast<float>(static_cast<double>(y2 - y1) / 2 + static_cast<double>(y3 - y2) / 2);
        const float a = h00 * y1;
        const float b = h10 * m1;
        const float c = h11 * m2;
        const float d = h01 * y2;
        return ((a + b) + c) + d;
    });
}

std::optional<ChartPoints> Chart_CurveSmooth(const ChartPoints& points, qint64 /*count*/) {
    return Err::GuardOr<std::optional<ChartPoints>>(
        std::nullopt, "Chart_CurveSmooth", [&]() -> std::optional<ChartPoints> {
            ChartPoints out;
            // n counts pieces; 3 points give n = 2 and 4 * 2 + 1 = 9 rows.
            const qint64 n = static_cast<qint64>(points.size()) - 1;
            if (n < 1) {
                out.push_back({0, 0});
                return out;
            }
            out.reserve(static_cast<std::size_t>(4 * n + 1));
            for (qint64 i = 0; i < n; ++i) {
                const float x1 = At(points, i)[0], y1 = At(points, i)[1];
                const float x2 = At(points, i + 1)[0], y2 = At(points, i + 1)[1];
                // Only the first and last pieces extrapolate; inner pieces take the real
                // neighbouring heads, and with two points both ends extrapolate along the one
                // piece.
                const float y0 = i == 0 ? headBefore(x1, y1, x2, y2) : At(points, i - 1)[1];
                const float y3 = i == n - 1 ? headAfter(x1, y1, x2, y2) : At(points, i + 2)[1];
                out.push_back({x1, y1});
                for (int k = 1; k <= 3; ++k) {
                    // t is 0.25, 0.5 and 0.75; the piece's start was pushed just before, and its
                    // end arrives as the next piece's start.
                    const double t = k / 4.0;
                    const float x =
                        static_cast<float>(static_cast<double>(x1) + (static_cast<double>(x2) - x1) * t);
                    out.push_back({x, Calc_CurveSmooth(y0, y1, y2, y3, static_cast<float>(t))});
                }
            }
            // The last point starts no piece, so it is copied as given into row 4n.
            out.push_back(points.back());
            return out;
        });
}

CurvePtType Calc_LineIntersection(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                                  float y4) {
    CurvePtType pt;
    const float dx1 = x2 - x1, dy1 = y2 - y1;
    const float dx2 = x4 - x3, dy2 = y4 - y3;
    // d is the cross product of the two directions; 0 means parallel or collinear pieces or a
    // piece of no length, and the default point (0, 0) is returned.
    const float p = dx2 * dy1, q = dy2 * dx1;
    const float d = p - q;
    if (d == 0) return pt;
    const float ubTop = dx1 * (y3 - y1) + dy1 * (x1 - x3);
    const float uaTop = dx2 * (y1 - y3) + dy2 * (x3 - x1);
    // uaBottom is -d, so ua and ub place the crossing along each piece; both within [0, 1] puts it
    // on both pieces.
    const float uaBottom = q - p;
    const float ub = static_cast<float>(static_cast<double>(ubTop) / static_cast<double>(d));
    const float ua = static_cast<float>(static_cast<double>(uaTop) / static_cast<double>(uaBottom));
    // A quotient that is not a number fails every comparison and so gives no crossing.
    if (ub >= 0 && ub <= 1 && ua >= 0 && ua <= 1) {
        pt.X = x1 + ua * dx1;
        pt.Y = y1 + ua * dy1;
    }
    return pt;
}

std::array<float, 2> CatalogueToDisplay(const std::array<float, 2>& point, qint64 metricFlag) {
    // Catalogue values are tenths, so 1250 becomes 125 gpm.
    float flow = static_cast<float>(static_cast<double>(point[0]) / 10);
    float head = static_cast<float>(static_cast<double>(point[1]) / 10);
    if (Globals::UnitSet(metricFlag) == 1) {
        // Gallons to litres, then per minute to per second.
        flow = static_cast<float>(
            static_cast<double>(Globals::UnitConvert(flow, Globals::kGallon, Globals::kLitre)) / 60);
        head = Globals::UnitConvert(head, Globals::kFoot, Globals::kMetre);
    }
    return {flow, head};
}

std::optional<CurvePtType> Chart_FindIntersection(const ChartPoints& pump, const ChartPoints& other) {
    const qint64 pmax = static_cast<qint64>(pump.size()) - 1;
    const qint64 smax = static_cast<qint64>(other.size()) - 1;
    // i and j live outside the guarded lambda, so the failure report can say which pair was being
    // tested.
    qint64 i = 0, j = 0;
    return Err::GuardOr<std::optional<CurvePtType>>(
        std::nullopt, "Chart_FindIntersection",
        [&]() -> std::optional<CurvePtType> {
            if (pmax < 1 || smax < 1) return std::nullopt;
            const qint64 flag = Globals::MetricFlag;
            // The pump's points in display units, converted once rather than once per pair.
            ChartPoints display;
            display.reserve(pump.size());
            for (const auto& point : pump)
                display.push_back(CatalogueToDisplay(point, flag));
            CurvePtType pt;
            for (i = 0; i < smax; ++i) {
                const auto& s1 = At(other, i);
                const auto& s2 = At(other, i + 1);
                for (j = 0; j < pmax; ++j) {
                    const auto& p1 = At(display, j);
                    const auto& p2 = At(display, j + 1);
                    pt = Calc_LineIntersection(p1[0], p1[1], p2[0], p2[1], s1[0], s1[1], s2[0], s2[1]);
                    // A crossing exactly at flow or head 0 cannot be told from no crossing and is
                    // passed over.
                    if (pt.X != 0 && pt.Y != 0) return pt;
                }
            }
            // No pair qualified: the last pair's result, whose X or Y is 0.
            return pt;
        },
        [&] {
            Err::ErrorReport_Add(static_cast<float>(pmax), QStringLiteral("Pmax"));
            Err::ErrorReport_Add(static_cast<float>(smax), QStringLiteral("Smax"));
            Err::ErrorReport_Add(static_cast<float>(i), QStringLiteral("i"));
            Err::ErrorReport_Add(static_cast<float>(j), QStringLiteral("j"));
        });
}

} // namespace kestrolane
