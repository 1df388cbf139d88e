/*
 * Computes the design's system curve, one (flow, TDH) row per entry of kSystemCurveMultipliers.
 * Row 0 is the static lift at no flow. Each later row scales either the residual head
 * (pressurized, with the flow then found through the lateral orifice iteration) or the design flow
 * (non-pressurized). It then adds the element losses at that flow. All rows are built in a local
 * list and moved into the caller's curve only at the end.
 */
#include "pumpchart/core/system_curve.h"

#include "calc/design_calculation.h"
#include "calc/element_formulas.h"
#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/runtime_exception.h"

#include <cmath>

namespace kestrolane {

namespace Err = ErrorReportingProperties;

namespace {

// The add-on loss at flow q: the loss given at the design flow, scaled by the square of the flow
// ratio (formed in 64 bits, narrowed once).
float addonLoss(float addon, float q, float designFlow) {
    // Example: an add-on of 2 at a design flow of 50 gives 2 × (100/50)² = 8 at a flow of 100. A
    // zero or non-finite design flow gives the ratio no value, so no add-on is added.
    if (addon == 0 || designFlow == 0 || !std::isfinite(designFlow)) return 0;
    const double ratio = static_cast<double>(q) / static_cast<double>(designFlow);
    return static_cast<float>(static_cast<double>(addon) * (ratio * ratio));
}

} // namespace

bool Chart_CalcSystemCurve(ChartPoints& systemCurve, bool pressurizedFlag, float currentCoeff) {
    return Err::GuardOr(false, "Chart_CalcSystemCurve", [&](qint64& spot) {
        // Stays 0 if no multiplier equals 1. With the shown table it becomes 10.
        qint64 designRow = 0;
        for (std::size_t n = 0; n < kSystemCurveMultipliers.size(); ++n) {
            if (kSystemCurveMultipliers[n] == 1) {
                designRow = static_cast<qint64>(n);
                break;
            }
        }
        // Set before any step that can fail, so a failed computation still leaves the
        // operating-point row set.
        Globals::OpPointLoc = designRow;

        const SystemType& s = Deref(Globals::SysVal);
        const float C = currentCoeff;
        // Built aside so that a failure part-way leaves the caller's systemCurve untouched.
        ChartPoints work;
        work.reserve(kSystemCurveMultipliers.size());
        work.push_back({0, pressurizedFlag ? s.ManifoldLift : s.DischargeLift});
        // From here a failure is reported with marker 1.
        spot = 1;

        for (std::size_t n = 1; n < kSystemCurveMultipliers.size(); ++n) {
            const float m = static_cast<float>(kSystemCurveMultipliers[n]);
            float q = 0;
            float h = 0;
            float lateralLoss = 0;
            if (pressurizedFlag) {
                // The multiplier scales the head at the last orifice, e.g. 0.5 halves it. The flow
                // is then whatever the laterals pass at that head.
                h = s.ResidualHead * m;
                const std::shared_ptr<OrificeCalcType> lateral = Calc_OrificeCalc(
                    s.NumberOfOrifices, s.OrificeSize, s.OrificeSpacing, h, s.LateralPipeID, C);
                const OrificeCalcType& result = Deref(lateral); // a failed iteration answered none
                q = Calc_FlowRateCalc(s.LinesPerZone, result.OrificeFlowRate);
                lateralLoss = result.LateralHL;
            } else {
                // E.g. a design flow of 50 at multiplier 1.5 (row 12) gives 75.
                q = s.DesignFlow * m;
            }

            const float D = Calc_DischargeHLCalc(s.DischSize, q);
            const float T1 = Calc_HeadLoss(q, s.TransLengthPreV, s.TransportPipeIDPreV, C);
            const float V = Calc_ValveHLCalc(s.ValveModel, q);
            const float T2 = Calc_HeadLoss(q, s.TransLengthPostV, s.TransportPipeIDPostV, C);
            float M = 0;
            if (pressurizedFlag) {
                // The manifold feeds the laterals from the middle: each half carries half the flow.
                const float half = static_cast<float>(static_cast<double>(q) / 2);
                M = Calc_HeadLoss(half, s.ManifoldLength, s.ManifoldPipeID, C);
            }
            const float F = Calc_FlowmeterHLCalc(s.Flowmeter, q);
            const float A = addonLoss(s.Addon, q, s.ActualFlowRate);

            // 32-bit sums in the design calculation's order.
            const float losses = ((D + T1) + V) + T2;
            float tdh = 0;
            // Pressurized rows add the manifold and lateral losses and the orifice head on top of
            // the transport losses.
            if (pressurizedFlag)
                tdh = (((((s.ManifoldLift + losses) + M) + lateralLoss) + h) + F) + A;
            else
                tdh = ((s.DischargeLift + losses) + F) + A;
            work.push_back({q, tdh});
        }
        systemCurve = std::move(work);
        return true;
    });
}

} // namespace kestrolane
