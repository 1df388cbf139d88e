#pragma once
// The input and result rules, and the one entry point of a check.
//
// DesignCalculator holds what the main window keeps for its checks: the warning table
// (WarningText, WarningList), CalculatingOK and ChartingOK. One check is one Check_Parameters:
// clear the raised rows, test the inputs, and when no input error was raised calculate the design
// into Globals::SysVal (Calc_OperatingPoint), which tests the results (Check_Calculations) and
// hands them to the result display. The check ends by handing the raised rows, numbered in row
// order, to the badge display; Check_Parameters also answers them.
//
// The window installs three hooks (each may be empty, as in tests and small programs): parking
// the badges when the rows are cleared, showing the results, and showing the raised rows. It
// passes its mode, friction coefficient and field texts in a CalcContext.
//
// A program without a window checks a design so:
//   Globals::PipeData = std::make_shared<PipeClassType>(); Globals::PipeData->Constructor();
//   Globals::SysVal = <the design>; Globals::MetricFlag = 0 or 1;
//   DesignCalculator calc;
//   calc.Warnings.Setup(Globals::MetricFlag, WarningAnchors()); // places all 0 without a window
//   CheckOutcome outcome = calc.Check_Parameters(ctx);          // results in *Globals::SysVal
//
// Guarantees:
// - After an input error nothing is calculated: the project record keeps the results of the last
//   successful calculation and ChartingOK is false.
// - ChartingOK is true only when the last check calculated the design, raised no result error
//   and every result shown for the mode is a finite number.
// - Each method catches every failure of its body, records it under its own label (the error
//   record's failure-handler rule), shows the error report and returns.

#include "calc/design_calculation.h"
#include "calc/warning_table.h"

#include <functional>
#include <vector>

namespace kestrolane {

// What one Check_Parameters did.
struct CheckOutcome {
    bool Completed = false;            // false: a failure stopped the check; the badges stay parked
    bool Calculated = false;           // the design was calculated and its results handed to the display
    std::vector<RaisedWarning> Raised; // the raised rows, numbered in row order (empty unless Completed)
};

class DesignCalculator {
public:
    WarningTable Warnings;
    bool CalculatingOK = false; // no input error in the current check
    bool ChartingOK = false;    // the last check calculated a design the chart may draw

    // Window hooks; an empty hook is skipped.
    std::function<void()> ParkBadges;          // Warning_Clear: hide the badges and park them
    std::function<void()> DisplayCalculations; // Params_DisplayCalculations: results into the fields
    std::function<void(const std::vector<RaisedWarning>&)> ShowWarnings; // Warning_Show

    // One check of the design in Globals::SysVal. Needs Warnings built (WarningTable::Setup);
    // without it the first raised row fails the check. Label "Check_Parameters", marker 0.
    CheckOutcome Check_Parameters(const CalcContext& ctx);

    // Calculates the design (CalculateDesign), runs Check_Calculations, then DisplayCalculations.
    // Answers whether it got to the end. Label "Calc_OperatingPoint", marker 0; a failure skips
    // the result rules and the display, and leaves ChartingOK false: half a calculation is never
    // charted.
    bool Calc_OperatingPoint(const CalcContext& ctx);

    // The result rules on the results in Globals::SysVal. Label "Check_Calculations" with the
    // progress markers of its steps; the handler adds SysVal.TransHLPreV, SysVal.TDH and the upper
    // bounds of WarningList ("WarningList Dim 0", "WarningList Dim 1").
    void Check_Calculations(const CalcContext& ctx);

    // Column 0 of every row back to 0 and the ParkBadges hook. Sets ErrorReport_Spot to 0 first.
    // Label "Warning_Clear", the loop index added as "i".
    void Warning_Clear();
};

// The rows' limits, in the unit system where each applies.
namespace Limits {
constexpr qint64 kMaxLateralsPerCell = 400;                         // row 2
constexpr double kOrificeCautionLowUS = 0.0625;                     // row 4, inches (1/16")
constexpr double kOrificeCautionHighUS = 0.25;                      // row 4, inches (1/4")
constexpr double kOrificeCautionLowMetric = 1.5;                    // row 4, mm
constexpr double kOrificeCautionHighMetric = 8;                     // row 4, mm
constexpr double kOrificeMaxUS = 0.5;                               // row 5, inches (1/2")
constexpr double kOrificeMaxMetric = 12;                            // row 5, mm
constexpr double kSpacingLowUS = 1, kSpacingHighUS = 8;             // row 6, feet
constexpr double kSpacingLowMetric = 0.3, kSpacingHighMetric = 2.4; // row 6, metres
constexpr double kResidualHeadHighUS = 10;                          // row 8, feet
constexpr double kResidualHeadHighMetric = 3;                       // row 8, metres
constexpr double kPercentDiffCaution = 10;                          // row 10, percent
constexpr double kPercentDiffError = 15;                            // row 11, percent
constexpr double kLossShare = 0.4;                                  // rows 12-14, 16-18, 20: share of the TDH
constexpr double kLateralLengthMaxUS = 500;                         // row 22, feet
constexpr double kLateralLengthMaxMetric = 150;                     // row 22, metres
// Row 7: a spacing so small that one lateral would carry more orifices than this counts as no
// spacing at all (it shows as zero at one place). Without it, a spacing such as 1e-9 sends the
// lateral iteration through billions of orifices and the window freezes.
constexpr double kMaxOrificesPerLateral = 10000;
} // namespace Limits

} // namespace kestrolane
