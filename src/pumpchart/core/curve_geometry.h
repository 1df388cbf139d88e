#pragma once
// The pump chart's curve geometry: smoothing a catalogue curve into a polyline, the crossing of
// two straight pieces, and the first crossing of a catalogue curve with a display curve.
//
// Units. A point array (ChartPoints) holds rows of (flow, head). Catalogue curves and their
// smoothed form are in tenths of gpm and tenths of a foot in both unit systems; display curves
// (the system curve, the pump search's duty segment) are in the units shown: gpm and feet, or
// L/s and metres when the unit flag is metric. Chart_FindIntersection brings the catalogue points
// into display units itself.
//
// Precision. Values are 32-bit floats; where a step is formed in 64 bits it is narrowed once,
// as each function says, so results are the same to the last bit everywhere.
//
// Sentinels. A CurvePtType whose X or Y is 0 is "no crossing". std::nullopt is "no answer at
// all": a curve too short to have a piece, or a failure (reported under the function's label).

#include "model/records.h"

#include <array>
#include <optional>
#include <vector>

namespace kestrolane {

using ChartPoints = std::vector<std::array<float, 2>>;

// A new polyline with three points inserted into every piece of points (4n + 1 rows for n + 1
// points); the given points stay at rows 0, 4, 8, ... Only heads are curved (cubic Hermite with
// Catmull-Rom tangents); the inserted flows are evenly spaced. At the two ends the missing
// neighbour is extrapolated one flow unit along the end piece; an end piece of two equal flows
// has no such slope, and its neighbour is then the end point itself (a flat tangent), so every
// finite curve smooths to finite points. Fewer than two points give the single row (0, 0).
// count does not change the result. A failure is reported under "Chart_CurveSmooth".
std::optional<ChartPoints> Chart_CurveSmooth(const ChartPoints& points, qint64 count);

// The head between y1 (t = 0) and y2 (t = 1) on the Hermite curve through y0..y3. A failure is
// reported under "Calc_CurveSmooth" and answers 0.
float Calc_CurveSmooth(float y0, float y1, float y2, float y3, float t);

// The crossing of the piece (x1, y1)-(x2, y2) with the piece (x3, y3)-(x4, y4), ends included;
// (0, 0) for parallel or collinear pieces, a piece of no length, pieces that do not meet, and
// any argument that is not a number.
CurvePtType Calc_LineIntersection(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                                  float y4);

// The first crossing of the catalogue curve pump with the display curve other: other's pieces in
// order, and within each the pump's pieces in order; a crossing whose X or Y is 0 is passed over.
// When no pair qualifies, the point of the last pair tested (X or Y 0). nullopt when either curve
// has fewer than two rows. A failure is reported under "Chart_FindIntersection" with "Pmax",
// "Smax", "i" and "j", and answers nullopt.
std::optional<CurvePtType> Chart_FindIntersection(const ChartPoints& pump, const ChartPoints& other);

// A catalogue point (tenths of gpm, tenths of a foot) in display units for the unit flag: gpm and
// feet, or L/s and metres for a metric flag.
std::array<float, 2> CatalogueToDisplay(const std::array<float, 2>& point, qint64 metricFlag);

} // namespace kestrolane
