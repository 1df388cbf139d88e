/*
 * Works out one design from the inputs in the shared record Globals::SysVal and writes every
 * result back into it. CalculateDesign counts the orifices and zones first and looks up the four
 * inside diameters in Globals::PipeData. It then runs the lateral iteration, which converts metric
 * inputs to feet and inches. From the flow it derives the losses, velocities and volumes, and
 * finally sums the TDH. After a run, DesignResultsFinite and UnknownInsideDiameters inspect the
 * record, and ResultNumberText formats single values for display.
 */
#include "calc/design_calculation.h"

#include "calc/element_formulas.h"
#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/number_text.h"
#include "model/pipe_class_type.h"
#include "model/runtime_exception.h"

#include <cmath>

namespace kestrolane {

namespace Err = ErrorReportingProperties;

std::shared_ptr<OrificeCalcType> Calc_OrificeCalc(qint64 n, float orificeSize, float spacing,
                                                  float residualHead, float lateralID, float coeff) {
    // On any failure the guard answers nullptr, and CalculateDesign's Deref then stops the
    // calculation.
    return Err::GuardOr<std::shared_ptr<OrificeCalcType>>(nullptr, "Calc_OrificeCalc", [&] {
        auto record = std::make_shared<OrificeCalcType>();
        // The formulas work in inches and feet, so metric inputs are converted. lateralID is
        // already in inches and coeff has no unit.
        if (Globals::MetricFlag == 1) {
            orificeSize = Globals::UnitConvert(orificeSize, Globals::kMillimetre, Globals::kInch);
            spacing = Globals::UnitConvert(spacing, Globals::kMetre, Globals::kFoot);
            residualHead = Globals::UnitConvert(residualHead, Globals::kMetre, Globals::kFoot);
        }
        const double dOrifice = orificeSize;
        const double s = spacing;
        const double D = lateralID;
        const double C = coeff;
        // The loop invariants of the two formulas, evaluated once: the same 64-bit values each
        // step would compute, so the results do not change.
        const double orificeFactor = 12.38 * std::pow(dOrifice, 2);
        const double pipeFactor = (C * 0.2815) * std::pow(D, 2.63);

        // qref is the distal orifice's flow at the residual head. The ratio of each pass compares
        // an orifice with it.
        const float qref = static_cast<float>(orificeFactor * std::sqrt(static_cast<double>(residualHead)));
        float head = residualHead;
        float segmentLoss = 0;
        float lateralFlow = 0;
        float lateralLoss = 0;
        float ratio = 0;
        // Orifice 1 is the distal one; the stretch from orifice n to the manifold is a full spacing.
        for (qint64 i = 1; i <= n; ++i) {
            head = head + segmentLoss;
            const float qi = static_cast<float>(orificeFactor * std::sqrt(static_cast<double>(head)));
            lateralFlow = qi + lateralFlow;
            segmentLoss =
                static_cast<float>(s * std::pow(static_cast<double>(lateralFlow) / pipeFactor, 1.85));
            lateralLoss = segmentLoss + lateralLoss;
            // After the loop, ratio belongs to orifice n, the one next to the manifold.
            ratio = static_cast<float>(static_cast<double>(qi) / static_cast<double>(qref));
        }
        if (Globals::MetricFlag != 0) {
            // Metric flow goes from gallons to litres and is then divided by 60. Head loss goes
            // from feet to metres.
            record->OrificeFlowRate = static_cast<float>(
                static_cast<double>(Globals::UnitConvert(lateralFlow, Globals::kGallon, Globals::kLitre)) /
                60);
            record->LateralHL = Globals::UnitConvert(lateralLoss, Globals::kFoot, Globals::kMetre);
        } else {
            record->OrificeFlowRate = lateralFlow;
            record->LateralHL = lateralLoss;
        }
        // A ratio of 1.05 gives 5 percent. Any ratio below 1 is reported as 0.
        record->PercentDiff = ratio < 1 ? 0.0f : static_cast<float>((static_cast<double>(ratio) - 1) * 100);
        return record;
    });
}

qint64 OrificeCount(float lateralLength, float spacing) {
    // Worked example: 6 / 0.60000002 is about 9.9999997, which floors to 9. It rounds to 10, and
    // 10 minus the quotient is about 3e-7, within 2e-6 × 10. So whole becomes 10 and the answer is
    // 11.
    const double quotient = static_cast<double>(lateralLength) / static_cast<double>(spacing);
    double whole = std::floor(quotient);
    if (std::isfinite(quotient)) {
        const double nearest = std::round(quotient);
        if (nearest > whole && nearest - quotient <= kOrificeCountTolerance * std::fabs(nearest))
            whole = nearest;
    }
    // The + 1 counts the orifice at the start of the lateral as well as one per spacing.
    return ToInteger(whole + 1.0);
}

bool LateralsSplitOverZones(qint64 lateralsPerCell, qint64 zones) {
    // A zero zone count answers false before the modulo, which would divide by zero.
    if (zones == 0) return false;
    return lateralsPerCell % zones == 0;
}

qint64 LinesPerZoneCount(qint64 lateralsPerCell, qint64 zones) {
    if (zones == 0) return 0;
    // Example: 10 laterals over 3 zones gives 3.33, which becomes 3.
    return ToInteger(static_cast<double>(lateralsPerCell) / static_cast<double>(zones));
}

qint64 OrificesPerZoneCount(qint64 lateralsPerCell, qint64 zones, qint64 orifices) {
    if (zones == 0) return 0;
    // The fraction is kept until after the multiplication. For 10 laterals, 4 zones and 11
    // orifices this gives floor(2.5 × 11) = 27, not 2 × 11 = 22.
    return ToInteger(std::floor((static_cast<double>(lateralsPerCell) / static_cast<double>(zones)) *
                                static_cast<double>(orifices)));
}

void CalculateDesign(const CalcContext& ctx) {
    SystemType& s = Deref(Globals::SysVal);
    const bool pressurized = ctx.PressurizedFlag;
    const float C = ctx.CurrentCoeff;

    if (pressurized) {
        // Both counts come first because the iteration and the per-zone counts below read them.
        s.NumberOfOrifices = OrificeCount(s.LateralLength, s.OrificeSpacing);
        s.NumberOfZones = Calc_ValvePorts(s.ValveModel);
    }

    // The four runs are looked up in both modes; -1 (unknown) is stored as it comes.
    PipeClassType& pipes = Deref(Globals::PipeData);
    const qint64 unit = Globals::MetricFlag;
    // All four lookups run in both modes. A -1 answer later shows up through DesignResultsFinite
    // and UnknownInsideDiameters.
    s.LateralPipeID = pipes.PipeID(s.LateralPC, s.LateralSize, unit);
    s.ManifoldPipeID = pipes.PipeID(s.ManifoldPC, s.ManifoldSize, unit);
    s.TransportPipeIDPreV = pipes.PipeID(s.TransPCPreV, s.TransSizePreV, unit);
    s.TransportPipeIDPostV = pipes.PipeID(s.TransPCPostV, s.TransSizePostV, unit);

    if (pressurized) {
        const std::shared_ptr<OrificeCalcType> lateral = Calc_OrificeCalc(
            s.NumberOfOrifices, s.OrificeSize, s.OrificeSpacing, s.ResidualHead, s.LateralPipeID, C);
        // A null record from a failed iteration throws here. The results already written stay in
        // the record.
        const OrificeCalcType& result = Deref(lateral); // a failed iteration answered none
        s.OrificeFlowRate = result.OrificeFlowRate;
        s.LateralHL = result.LateralHL;
        s.PercentDiff = result.PercentDiff;
        s.FlowRatePerOrifice = Calc_OrificeFlowRate(s.OrificeSize, s.ResidualHead);
        s.OrificesPerZone = OrificesPerZoneCount(s.LateralsPerCell, s.NumberOfZones, s.NumberOfOrifices);
        s.LinesPerZone = LinesPerZoneCount(s.LateralsPerCell, s.NumberOfZones);
        // The system flow is the flow of one lateral times the laterals running in one zone.
        s.ActualFlowRate = Calc_FlowRateCalc(s.LinesPerZone, s.OrificeFlowRate);
    } else {
        // Without orifices, the flow entered for the design is used unchanged.
        s.ActualFlowRate = s.DesignFlow;
    }

    s.TransHLPreV = Calc_HeadLoss(s.ActualFlowRate, s.TransLengthPreV, s.TransportPipeIDPreV, C);
    s.TransHLPostV = Calc_HeadLoss(s.ActualFlowRate, s.TransLengthPostV, s.TransportPipeIDPostV, C);
    s.DischHL = Calc_DischargeHLCalc(s.DischSize, s.ActualFlowRate);
    if (pressurized) {
        // The manifold feeds the laterals from the middle: each half carries half the flow.
        const float half = static_cast<float>(static_cast<double>(s.ActualFlowRate) / 2);
        s.ManifoldHL = Calc_HeadLoss(half, s.ManifoldLength, s.ManifoldPipeID, C);
    }
    s.ValveHL = Calc_ValveHLCalc(s.ValveModel, s.ActualFlowRate);
    s.FlowmeterHL = Calc_FlowmeterHLCalc(s.Flowmeter, s.ActualFlowRate);
    s.VelocityTransPreV = Calc_Velocity(s.ActualFlowRate, s.TransportPipeIDPreV);
    s.VelocityTransPostV = Calc_Velocity(s.ActualFlowRate, s.TransportPipeIDPostV);

    if (pressurized) {
        const float zoneLateralLength =
            static_cast<float>(static_cast<double>(s.LinesPerZone) * static_cast<double>(s.LateralLength));
        s.VolLaterals = Calc_PipeVolume(s.LateralPipeID, zoneLateralLength);
        s.VolManifold = Calc_PipeVolume(s.ManifoldPipeID, s.ManifoldLength);
    }
    s.VolTransPreV = Calc_PipeVolume(s.TransportPipeIDPreV, s.TransLengthPreV);
    s.VolTransPostV = Calc_PipeVolume(s.TransportPipeIDPostV, s.TransLengthPostV);
    s.VolTotalPreV = s.VolTransPreV;
    s.VolTotalPostV = s.VolLaterals + (s.VolManifold + s.VolTransPostV);

    // 32-bit additions, left to right, all in the project's head unit.
    if (pressurized) {
        // The sums keep this left-to-right order of 32-bit additions, which keeps the TDH
        // identical to the bit. Pressurized mode adds the manifold, lateral and residual-head
        // terms. The other mode adds the discharge lift instead.
        s.TDH = s.DischHL + s.TransHLPreV + s.ValveHL + s.TransHLPostV + s.ManifoldLift + s.ManifoldHL +
                s.LateralHL + s.ResidualHead + s.FlowmeterHL + s.Addon;
    } else {
        s.TDH = s.DischHL + s.TransHLPreV + s.ValveHL + s.TransHLPostV + s.DischargeLift + s.FlowmeterHL +
                s.Addon;
    }
}

// The first list holds results shown in both modes. The second list is checked only in pressurized
// mode.
bool DesignResultsFinite(const SystemType& s, bool pressurized) {
    const float both[] = {s.ActualFlowRate,
                          s.VelocityTransPreV,
                          s.VelocityTransPostV,
                          s.DischHL,
                          s.TransHLPreV,
                          s.ValveHL,
                          s.TransHLPostV,
                          s.FlowmeterHL,
                          s.VolTransPreV,
                          s.VolTransPostV,
                          s.TDH};
    for (float v : both)
        if (!std::isfinite(v)) return false;
    if (!pressurized) return true;
    const float pressurizedOnly[] = {s.FlowRatePerOrifice, s.OrificeFlowRate, s.PercentDiff,
                                     s.ManifoldHL,         s.LateralHL,       s.VolManifold,
                                     s.VolLaterals,        s.VolTotalPreV,    s.VolTotalPostV};
    for (float v : pressurizedOnly)
        if (!std::isfinite(v)) return false;
    return true;
}

QStringList UnknownInsideDiameters(const SystemType& s, bool pressurized) {
    // The exact comparison holds because PipeID's -1 is stored in the record without any
    // arithmetic.
    constexpr float kUnknownInsideDiameter = -1; // PipeID's answer for a class and size it lacks
    struct Run {
        const char* name;
        float insideDiameter;
        const QString& pipeClass;
        const QString& size;
        bool pressurizedOnly;
    };
    // The messages follow this order, so the before-valve transport line is always reported first.
    const Run runs[] = {
        {"the transport line before the valve", s.TransportPipeIDPreV, s.TransPCPreV, s.TransSizePreV, false},
        {"the transport line after the valve", s.TransportPipeIDPostV, s.TransPCPostV, s.TransSizePostV,
         false},
        {"the manifold", s.ManifoldPipeID, s.ManifoldPC, s.ManifoldSize, true},
        {"the lateral", s.LateralPipeID, s.LateralPC, s.LateralSize, true},
    };
    QStringList messages;
    for (const Run& run : runs) {
        // Manifold and lateral are skipped in non-pressurized mode, whatever diameters they hold.
        if (run.pressurizedOnly && !pressurized) continue;
        if (run.insideDiameter != kUnknownInsideDiameter) continue;
        messages << QStringLiteral("Unknown inside diameter for %1: class %2, size %3")
                        .arg(QString::fromLatin1(run.name), run.pipeClass, run.size);
    }
    return messages;
}

QString ResultNumberText(float value, const QString& pattern, qint64 places) {
    // A NaN or infinite value gives an empty text before any pattern is applied.
    if (!std::isfinite(value)) return QString();
    return Globals::FormatDecimal(PatternText(static_cast<double>(value), pattern), places);
}

} // namespace kestrolane
