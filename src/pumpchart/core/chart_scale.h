#pragma once
// The chart's axis scale for one paint: from the catalogue charts of the selected pumps, or, with
// no pump to take it from, from a fallback table chosen by the last row of the system curve.
//
// Units: every value is in tenths of the display unit (tenths of gpm and feet in US mode, tenths
// of L/s and metres in metric mode); the system curve is in whole display units.
//
// Catalogue scale: for each selected pump in list order, its chart (Chart_FindChart) widens the
// x axis when its extent is larger (taking that chart's major and minor steps with it), and
// likewise, independently, the y axis; US fields in US mode, the M fields in metric mode (any
// unit flag other than 0). A pump that no chart holds gives nothing.
//
// Fallback scale: used when no selected pump has a chart (none selected, or only captions the
// catalogue lacks). Each axis takes the first choice of kFallbackScale whose extent is greater
// than ten times the last row's flow (x) or head (y), else the last choice. In metric mode the
// system curve already holds L/s and metres, so its values are compared as they are, never
// converted a second time. A system curve without rows (its computation failed) counts as 0.

#include "pumpchart/core/curve_geometry.h"

#include <QString>
#include <array>

namespace kestrolane {

struct ChartScale {
    qint64 Xsize = 0;     // flow at the right edge
    qint64 Ysize = 0;     // head at the top edge
    qint64 MajorXinc = 0; // labelled vertical grid lines
    qint64 MinorXinc = 0;
    qint64 MajorYinc = 0; // labelled horizontal grid lines
    qint64 MinorYinc = 0;
    bool FromCatalogue = false; // false: the fallback table gave it

    bool operator==(const ChartScale&) const = default;
};

// The six fallback choices: extent, major step, minor step (tenths), shared by both axes.
struct FallbackChoice {
    qint64 Extent, Major, Minor;
};
inline constexpr std::array<FallbackChoice, 6> kFallbackScale{
    {{120, 30, 10}, {400, 50, 10}, {1000, 100, 20}, {2000, 200, 50}, {4000, 500, 100}, {10000, 1000, 200}}};

// The scale for the selection curveList ("," between captions) and the system curve. Throws only
// for a broken catalogue record (a chart that is null); the paint's handler reports that.
ChartScale Chart_ChooseScale(const QString& curveList, const ChartPoints& systemCurve, qint64 metricFlag);

} // namespace kestrolane
