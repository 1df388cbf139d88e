#pragma once
// The system curve of the current design: the total dynamic head the system needs at 27 flows,
// from no flow up to the flow at sixteen times the design's driving quantity (the head at the
// last orifice in pressurized mode, the design flow in non-pressurized mode), computed through
// the same element formulas and lateral iteration as the design calculation.
//
// Units: rows are (flow, TDH) in the project's unit system (gpm and feet, or L/s and metres),
// one tenth of the chart's axis units. Row kDesignRow repeats the design's (ActualFlowRate, TDH)
// within single-precision error.
//
// The add-on loss is given at the design flow and grows with the square of the flow. A design
// without a flow (ActualFlowRate 0 or not a number) gives that ratio no value: its curve then
// carries no add-on term, and an add-on of 0 never adds anything.
//
// Rows may hold values that are not finite when the design's own results are not (a pipe the
// catalogue does not know): whoever draws them must skip those rows.

#include "pumpchart/core/curve_geometry.h"

#include <array>

namespace kestrolane {

// The multiples of the design's head (pressurized) or flow (non-pressurized), one per row.
inline constexpr std::array<double, 27> kSystemCurveMultipliers{
    0, 0.03, 0.0625, 0.125, 0.25, 0.3, 0.5, 0.6, 0.75, 0.9, 1,  1.25, 1.5, 1.75,
    2, 2.5,  3,      3.5,   4,    5,   6,   7,   8,    10,  12, 14,   16};
// The design point's row: the row of the multiple 1.
inline constexpr qint64 kDesignRow = 10;

// Computes the curve of the design in Globals::SysVal for the window's mode and friction
// coefficient, sets Globals::OpPointLoc to the design row, and replaces systemCurve with the 27
// rows. Answers whether it did. A failure (label "Chart_CalcSystemCurve", marker 0 before row 0
// is stored and 1 after) leaves systemCurve as it was; OpPointLoc is already set then.
bool Chart_CalcSystemCurve(ChartPoints& systemCurve, bool pressurizedFlag, float currentCoeff);

} // namespace kestrolane
