#pragma once
// The hydraulic element formulas: for one element of the train from the pump to the last
// orifice, its friction or minor head loss, a flow, a velocity, a pipe volume, its rated maximum
// flow or its number of zones.
//
// Units. Every argument and result that carries a unit is in the project's unit system, chosen
// by Globals::MetricFlag: gpm, feet, inches, ft/s and US gallons when it is 0; L/s, metres,
// millimetres (orifice), m/s and litres when it is 1. Pipe inside diameters are inches in both
// systems. The formulas themselves are US formulas: a metric call converts its inputs on entry
// (when the flag equals 1) and its result on exit (when the flag is not 0; Calc_OrificeFlowRate
// converts its result only when the flag equals 1).
//
// Precision. Arguments and results are 32-bit floats. Each formula widens its arguments, evaluates
// the whole expression in 64-bit arithmetic and narrows once, before the exit conversion; the
// order of evaluation is part of the result and is kept as written in each function.
//
// Labels (discharge sizes, meter sizes, valve models) match as a whole text without regard to
// letter case, and the US and the metric label of an element both work in either unit system.
// A label the tables do not list answers loss 0, maximum flow 99999 gpm ("no limit") and 1 zone.
//
// Nothing here reads or writes stored state other than the unit flag, and no formula checks its
// arguments: IEEE 754 answers for bad numbers (a zero inside diameter gives an infinite loss, the
// catalogue's -1 for an unknown pipe gives a NaN loss, a negative head a NaN orifice flow).
// Each formula catches any failure of its body, records it under its own label with the progress
// marker 0, shows the error report and answers 0. The pump chart calls these at other flows and
// heads than the design's; they keep no state between calls.

#include <QString>
#include <QtGlobal>

namespace kestrolane {

// Hazen-Williams friction loss of a pipe: flow, length, inside diameter (inches), coefficient C.
float Calc_HeadLoss(float flow, float length, float insideDiameter, float coeff);
// Mean velocity of a flow in a pipe of that inside diameter (inches).
float Calc_Velocity(float flow, float insideDiameter);
// Volume of a pipe of that inside diameter (inches) and length.
float Calc_PipeVolume(float insideDiameter, float length);
// Flow of one orifice of that diameter under that head (coefficient 12.4).
float Calc_OrificeFlowRate(float orificeSize, float head);
// count times the flow of one unit, through the US flow unit in a metric project.
float Calc_FlowRateCalc(qint64 count, float flow);
// Minor loss of the pump's discharge assembly; 0 for "Other" and every unlisted size.
float Calc_DischargeHLCalc(const QString& dischargeSize, float flow);
// Loss of the in-line flow meter; 0 for "None" and every unlisted size.
float Calc_FlowmeterHLCalc(const QString& meterSize, float flow);
// Rated maximum flow of the flow meter; 99999 gpm (converted as a flow) for "None" and unlisted.
float Calc_FlowmeterMaxFlow(const QString& meterSize);
// Loss of the automatic distributing valve; 0 for "None" and every unlisted model.
float Calc_ValveHLCalc(const QString& valveModel, float flow);
// Rated maximum flow of the valve; 99999 gpm (converted as a flow) for "None" and unlisted.
float Calc_ValveMaxFlow(const QString& valveModel);
// Number of zones the valve serves; 1 for "None" and unlisted models, 0 after a failure.
qint64 Calc_ValvePorts(const QString& valveModel);

// The value that stands for "no limit" among the rated maximum flows, in gpm.
constexpr float kNoFlowLimit = 99999.0f;

} // namespace kestrolane
