/*
 * Finds the catalogue pumps whose curve points cross a vertical duty segment at the given flow,
 * and returns their captions as one comma list.
 */
#include "pumpchart/core/pump_search.h"

#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/runtime_exception.h"
#include "pumpchart/core/pump_selection.h"

#include <QStringList>

namespace kestrolane {

namespace Err = ErrorReportingProperties;

ChartPoints DutySegment(float flow, float head, float percent) {
    // Example: head 100 with margin 10 gives a top of 110; margin 0 becomes 1000, giving 1100.
    if (percent == 0) percent = 1000;
    // The product is formed in double and narrowed to float once.
    const float top =
        static_cast<float>(static_cast<double>(head) * (1 + static_cast<double>(percent) / 100));
    return {{flow, head}, {flow, top}};
}

std::optional<QString> Chart_FindPump(float flow, float head, float percent) {
    std::optional<QString> pumps; // none after a failure
    // If anything throws, pumps stays empty, which the caller reads as failure rather than as an
    // empty selection.
    Err::Guard("Chart_FindPump", [&] {
        const ChartPoints segment = DutySegment(flow, head, percent);
        QStringList found;
        for (const ChartDataTypePtr& chartPtr : Globals::PumpData) {
            const ChartDataType& chart = Deref(chartPtr);
            // Uses break, not continue, so every chart after the first discontinued one is skipped
            // as well.
            if (IsDiscontinuedChart(chart.Menu)) break;
            for (const PumpDataTypePtr& curvePtr : chart.Curve) {
                const PumpDataType& curve = Deref(curvePtr);
                // A curve with fewer than two points is skipped before the intersection call.
                if (curve.Data.size() < 2) continue;
                const CurvePtType crossing = Deref(Chart_FindIntersection(curve.Data, segment));
                // Both coordinates must be strictly positive, so a crossing reported at zero is
                // not taken.
                if (crossing.X > 0 && crossing.Y > 0) found << curve.Caption;
            }
        }
        pumps = found.join(u',');
    });
    return pumps;
}

} // namespace kestrolane
