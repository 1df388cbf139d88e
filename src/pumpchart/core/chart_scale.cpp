/*
 * Chooses one paint's axis scale. Each selected caption is looked up with Chart_FindChart, and its
 * catalogue chart may widen either axis. Only when no caption finds a chart does the fallback
 * table, keyed by the system curve's last row, give both axes. Metric mode is decided once through
 * Globals::UnitSet and picks the M fields throughout.
 */
#include "pumpchart/core/chart_scale.h"

#include "model/globals.h"
#include "model/runtime_exception.h"
#include "pumpchart/core/pump_lookups.h"
#include "pumpchart/core/pump_selection.h"

namespace kestrolane {

namespace {

// The first choice whose extent is greater than ten times v (formed in 64 bits), else the last.
// A value that is not a number passes no test and takes the last choice.
const FallbackChoice& fallbackFor(float v) {
    // For a last flow of 35, tenfold is 350: 120 is not greater, 400 is, so that axis takes {400,
    // 50, 10}.
    const double tenfold = 10 * static_cast<double>(v);
    for (const FallbackChoice& choice : kFallbackScale)
        if (static_cast<double>(choice.Extent) > tenfold) return choice;
    return kFallbackScale.back();
}

} // namespace

ChartScale Chart_ChooseScale(const QString& curveList, const ChartPoints& systemCurve, qint64 metricFlag) {
    ChartScale scale;
    const bool metric = Globals::UnitSet(metricFlag) == 1;
    if (!curveList.isEmpty()) {
        const PumpCurveIndex::Scope lookups; // one index for all the selected pumps
        for (const QString& caption : curveList.split(u',')) {
            const std::optional<qint64> index = Chart_FindChart(caption);
            if (!index) continue;
            const ChartDataType& chart = Deref(At(Globals::PumpData, *index));
            scale.FromCatalogue = true;
            const qint64 xsize = metric ? chart.MXsize : chart.Xsize;
            const qint64 ysize = metric ? chart.MYsize : chart.Ysize;
            // Strictly greater: a later chart of equal extent keeps the earlier chart's steps, and
            // since the size starts at 0, an extent of 0 or less never sets any step.
            if (scale.Xsize < xsize) {
                scale.Xsize = xsize;
                scale.MajorXinc = metric ? chart.MMajorXinc : chart.MajorXinc;
                scale.MinorXinc = metric ? chart.MMinorXinc : chart.MinorXinc;
            }
            if (scale.Ysize < ysize) {
                scale.Ysize = ysize;
                scale.MajorYinc = metric ? chart.MMajorYinc : chart.MajorYinc;
                scale.MinorYinc = metric ? chart.MMinorYinc : chart.MinorYinc;
            }
        }
    }
    // Set by any found chart, even one whose extents widened nothing, so the fallback is then
    // skipped.
    if (scale.FromCatalogue) return scale;

    const std::array<float, 2> last = systemCurve.empty() ? std::array<float, 2>{0, 0} : systemCurve.back();
    const FallbackChoice& x = fallbackFor(last[0]);
    const FallbackChoice& y = fallbackFor(last[1]);
    scale.Xsize = x.Extent;
    scale.MajorXinc = x.Major;
    scale.MinorXinc = x.Minor;
    scale.Ysize = y.Extent;
    scale.MajorYinc = y.Major;
    scale.MinorYinc = y.Minor;
    return scale;
}

} // namespace kestrolane
