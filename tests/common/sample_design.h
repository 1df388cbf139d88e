#pragma once
// The sample design that the chart tests and benchmarks share: a pressurized US design of 24
// laterals of 15 orifices over a 4-zone valve (about 60 gpm at about 40 ft), every pipe run of
// class "40". Loads it into Globals::SysVal, calculates it and answers the window inputs used.
// Needs Globals::SysVal and Globals::PipeData to exist.

#include "calc/design_calculation.h"
#include "model/globals.h"

namespace kestrolane::testing {

inline CalcContext LoadSampleDesign() {
    SystemType& s = *Globals::SysVal;
    s.LateralPC = s.ManifoldPC = s.TransPCPreV = s.TransPCPostV = "40";
    s.OrificeSize = 0.125f;
    s.ResidualHead = 5;
    s.OrificeSpacing = 5;
    s.LateralsPerCell = 24;
    s.LateralLength = 70;
    s.LateralSize = "1.25";
    s.ValveModel = "9204";
    s.ManifoldLength = 12;
    s.ManifoldSize = "2.00";
    s.ManifoldLift = 10;
    s.TransLengthPreV = 100;
    s.TransSizePreV = "2.00";
    s.TransLengthPostV = 50;
    s.TransSizePostV = "2.00";
    s.DischSize = "1.50";
    s.Flowmeter = "1.5";
    s.Addon = 1;
    CalcContext ctx;
    ctx.PressurizedFlag = true;
    ctx.CurrentCoeff = 150;
    CalculateDesign(ctx);
    return ctx;
}

} // namespace kestrolane::testing
