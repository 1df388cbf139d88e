#include "calc/design_calculator.h"

#include "calc/element_formulas.h"
#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/number_text.h"
#include "model/runtime_exception.h"
#include "model/text_functions.h"

namespace kestrolane {

namespace {

namespace Err = ErrorReportingProperties;
using namespace Limits;

// A loss's share of the TDH, as a quotient of the two widened values: infinite for a positive
// loss over a zero TDH, NaN (raising nothing) for zero over zero.
bool shareAbove(float loss, float tdh) {
    return static_cast<double>(loss) / static_cast<double>(tdh) > kLossShare;
}

// "Zero or less" for the sizes and lengths that reach a square root or a count; a value that is
// not a number counts as not positive too.
bool notPositive(double value) {
    return !(value > 0);
}

} // namespace

void DesignCalculator::Warning_Clear() {
    qint64 i = 0;
    Err::Guard(
        "Warning_Clear",
        [&] {
            Err::ErrorReport_Spot = 0;
            for (i = 0; i <= Warnings.UpperBound(); ++i)
                At(Warnings.WarningList, i)[kColRaised] = 0;
            if (ParkBadges) ParkBadges();
        },
        [&] { Err::ErrorReport_Add(static_cast<float>(i), QStringLiteral("i")); });
}

CheckOutcome DesignCalculator::Check_Parameters(const CalcContext& ctx) {
    CheckOutcome outcome;
    const bool finished = Err::GuardOr(false, "Check_Parameters", [&] {
        CalculatingOK = true;
        Warning_Clear();
        const SystemType& s = Deref(Globals::SysVal);
        const qint64 unit = Globals::MetricFlag;
        const qint64 zones = Calc_ValvePorts(s.ValveModel);
        auto raiseError = [this](qint64 row) {
            Warnings.Raise(row);
            CalculatingOK = false;
        };

        if (ctx.PressurizedFlag) {
            // Rows 0 and 3: the laterals do not split evenly over the valve's zones.
            if (!LateralsSplitOverZones(s.LateralsPerCell, zones)) {
                raiseError(0);
                raiseError(3);
            }
            // Row 1, in 32 bits.
            const float transportLength = s.TransLengthPreV + s.TransLengthPostV;
            if (s.ManifoldLift > transportLength) raiseError(1);
            // Row 2.
            if (s.LateralsPerCell < 1 || s.LateralsPerCell > kMaxLateralsPerCell) raiseError(2);
            // Row 22: the lateral length field.
            const double lateralLength = LeadingNumber(ctx.LateralLengthText);
            if (unit == 0 && (notPositive(lateralLength) || lateralLength > kLateralLengthMaxUS))
                raiseError(22);
            if (unit == 1 && (notPositive(lateralLength) || lateralLength > kLateralLengthMaxMetric))
                raiseError(22);
            // Row 5, else row 4: the stored size in US units, the field's value in metric units.
            const double orifice = unit == 0
                                       ? static_cast<double>(s.OrificeSize)
                                       : static_cast<double>(Globals::StringDivision(ctx.OrificeSizeText));
            const double orificeMax = unit == 0 ? kOrificeMaxUS : kOrificeMaxMetric;
            const double cautionLow = unit == 0 ? kOrificeCautionLowUS : kOrificeCautionLowMetric;
            const double cautionHigh = unit == 0 ? kOrificeCautionHighUS : kOrificeCautionHighMetric;
            if (notPositive(orifice) || orifice > orificeMax) {
                raiseError(5);
            } else if (orifice < cautionLow || orifice > cautionHigh) {
                Warnings.Raise(4);
            }
            // Row 7, else row 6. The spacing is compared with the stored lateral length at the
            // stored precision, so a spacing equal to the length passes.
            const double spacing = LeadingNumber(ctx.OrificeSpacingText);
            const float storedSpacing = static_cast<float>(spacing);
            if (notPositive(storedSpacing) || storedSpacing > s.LateralLength ||
                static_cast<double>(s.LateralLength) / storedSpacing > kMaxOrificesPerLateral) {
                raiseError(7);
            } else if ((unit == 0 && (spacing < kSpacingLowUS || spacing > kSpacingHighUS)) ||
                       (unit == 1 && (spacing < kSpacingLowMetric || spacing > kSpacingHighMetric))) {
                Warnings.Raise(6);
            }
            // Row 9, else row 8.
            const double residualHead = LeadingNumber(ctx.ResidualHeadText);
            if (notPositive(residualHead)) {
                raiseError(9);
            } else if ((unit == 0 && residualHead > kResidualHeadHighUS) ||
                       (unit == 1 && residualHead > kResidualHeadHighMetric)) {
                Warnings.Raise(8);
            }
        } else {
            // Row 21.
            if (notPositive(static_cast<double>(s.DesignFlow))) raiseError(21);
        }
        // Row 23: a note only.
        if (Text::SameText(s.DischSize, QStringLiteral("Other"))) Warnings.Raise(23);
        // Row 24: a valve of several zones needs the length after it.
        if (zones != 1 && LeadingNumber(ctx.TransLenPostVText) == 0) raiseError(24);

        if (CalculatingOK) {
            outcome.Calculated = Calc_OperatingPoint(ctx);
        } else {
            ChartingOK = false;
        }

        outcome.Raised = Warnings.RaisedRows();
        outcome.Completed = true;
        if (ShowWarnings) ShowWarnings(outcome.Raised);
        return true;
    });
    if (!finished) {
        // A check that failed part-way completed nothing and raised nothing.
        outcome.Completed = false;
        outcome.Raised.clear();
    }
    return outcome;
}

bool DesignCalculator::Calc_OperatingPoint(const CalcContext& ctx) {
    // Until the result rules have run on this calculation, the chart has nothing it may draw:
    // a calculation that fails half-way leaves no chartable design behind.
    ChartingOK = false;
    return Err::GuardOr(false, "Calc_OperatingPoint", [&] {
        CalculateDesign(ctx);
        Check_Calculations(ctx);
        if (DisplayCalculations) DisplayCalculations();
        return true;
    });
}

void DesignCalculator::Check_Calculations(const CalcContext& ctx) {
    Err::Guard(
        "Check_Calculations",
        [&](qint64& spot) {
            ChartingOK = true;
            const SystemType& s = Deref(Globals::SysVal);
            if (ctx.PressurizedFlag) {
                spot = 1;
                const double percentDiff = s.PercentDiff;
                if (percentDiff > kPercentDiffError) {
                    spot = 2;
                    Warnings.Raise(11);
                    ChartingOK = false;
                } else if (percentDiff > kPercentDiffCaution) {
                    spot = 3;
                    Warnings.Raise(10);
                    ChartingOK = false;
                }
                if (shareAbove(s.ManifoldHL, s.TDH)) {
                    spot = 4;
                    Warnings.Raise(16);
                }
                if (shareAbove(s.LateralHL, s.TDH)) {
                    spot = 5;
                    Warnings.Raise(17);
                }
            }
            if (shareAbove(s.DischHL, s.TDH)) {
                spot = 6;
                Warnings.Raise(12);
            }
            spot = 7;
            if (shareAbove(s.TransHLPreV, s.TDH)) {
                spot = 71;
                Warnings.Raise(13);
                spot = 72;
            }
            spot = 8;
            if (s.ActualFlowRate >= Calc_ValveMaxFlow(s.ValveModel)) {
                spot = 81;
                Warnings.Raise(15);
                spot = 82;
                ChartingOK = false;
            } else if (shareAbove(s.ValveHL, s.TDH)) {
                spot = 9;
                Warnings.Raise(14);
            }
            if (s.ActualFlowRate >= Calc_FlowmeterMaxFlow(s.Flowmeter)) {
                spot = 10;
                Warnings.Raise(19);
                ChartingOK = false;
            } else if (shareAbove(s.FlowmeterHL, s.TDH)) {
                spot = 11;
                Warnings.Raise(18);
            }
            if (shareAbove(s.Addon, s.TDH)) {
                spot = 12;
                Warnings.Raise(20);
            }
            // A loss or the TDH that is not a number (an unknown pipe) can be neither checked nor drawn.
            if (!DesignResultsFinite(s, ctx.PressurizedFlag)) ChartingOK = false;
        },
        [&] {
            const SystemType& s = Deref(Globals::SysVal);
            Err::ErrorReport_Add(s.TransHLPreV, QStringLiteral("SysVal.TransHLPreV"));
            Err::ErrorReport_Add(s.TDH, QStringLiteral("SysVal.TDH"));
            Err::ErrorReport_Add(static_cast<float>(Warnings.UpperBound()),
                                 QStringLiteral("WarningList Dim 0"));
            const float columnBound = Warnings.WarningList.empty() ? -1.0f : 3.0f;
            Err::ErrorReport_Add(columnBound, QStringLiteral("WarningList Dim 1"));
        });
}

} // namespace kestrolane
