#pragma once
// The sample designs the tests and benchmarks share. Each loader writes only the fields its design
// names into Globals::SysVal (a test may load one design over another and keep what the second
// does not name) and answers the window inputs the design is calculated with. Every pipe run is
// of class "40" unless a design says otherwise. Needs Globals::SysVal and Globals::PipeData to
// exist.

#include "calc/design_calculation.h"
#include "model/globals.h"
#include "model/system_type.h"

#include <QString>

namespace kestrolane::testing {

// ---- Five small designs, both unit systems and both modes ----------------------------------

// The field texts the window would show for the stored inputs.
inline void fieldTexts(CalcContext& ctx, const QString& lateralLength, const QString& spacing,
                       const QString& head, const QString& lengthAfterValve, const QString& orificeSize) {
    ctx.LateralLengthText = lateralLength;
    ctx.OrificeSpacingText = spacing;
    ctx.ResidualHeadText = head;
    ctx.TransLenPostVText = lengthAfterValve;
    ctx.OrificeSizeText = orificeSize;
}

inline const char* const kDesignNames[] = {"us_pressurized_novalve", "us_pressurized_valve",
                                           "metric_pressurized_valve", "us_nonpressurized",
                                           "metric_nonpressurized"};

// What a design carries besides its pipes, lengths and levels: the add-on loss, the orifice size
// as the window shows it, the lateral and manifold sizes of a non-pressurized design (which it
// does not use) and the texts of the window's fields. The system-curve tests load the designs
// without them, so that an add-on they set is the only one.
enum class DesignExtras { Included, Left };

// Loads a design of kDesignNames into Globals::SysVal and Globals::MetricFlag.
inline CalcContext LoadDesign(const QString& name, DesignExtras extras = DesignExtras::Included) {
    SystemType& s = *Globals::SysVal;
    const bool all = extras == DesignExtras::Included;
    s.LateralPC = s.ManifoldPC = s.TransPCPreV = s.TransPCPostV = "40";
    s.ValveModel = "None";
    s.Flowmeter = "None";
    CalcContext ctx;
    if (name == "us_pressurized_novalve") {
        // A small residence: 4 laterals of 11 orifices (1/8 in every 5 ft), no valve.
        Globals::MetricFlag = 0;
        ctx.PressurizedFlag = true;
        ctx.CurrentCoeff = 150;
        s.OrificeSize = 0.125f;
        if (all) s.OrificeSizeStr = "1/8";
        s.ResidualHead = 5;
        s.OrificeSpacing = 5;
        s.LateralsPerCell = 4;
        s.LateralLength = 50;
        s.LateralSize = "1.00";
        s.ManifoldLength = 10;
        s.ManifoldSize = "1.50";
        s.ManifoldLift = 10;
        s.TransLengthPreV = 100;
        s.TransSizePreV = "1.50";
        s.DischSize = "1.25";
        if (all) s.Addon = 1.5f;
        s.TransLengthPostV = 0;
        s.TransSizePostV = "1.50";
        s.DischargeLift = 50; // not part of a pressurized TDH
        if (all) fieldTexts(ctx, "50", "5", "5", "0", "1/8");
    } else if (name == "us_pressurized_valve") {
        // 12 laterals over a 4-zone valve, a 1.5 in meter.
        Globals::MetricFlag = 0;
        ctx.PressurizedFlag = true;
        ctx.CurrentCoeff = 140;
        s.OrificeSize = 5.0f / 32;
        if (all) s.OrificeSizeStr = "5/32";
        s.ResidualHead = 2.5f;
        s.OrificeSpacing = 2.5f;
        s.LateralsPerCell = 12;
        s.LateralLength = 62.5f;
        s.LateralSize = "1.25";
        s.ValveModel = "9204";
        s.ManifoldLength = 8;
        s.ManifoldSize = "2.00";
        s.ManifoldLift = 12.5f;
        s.TransLengthPreV = 120;
        s.TransSizePreV = "2.00";
        s.DischSize = "1.50";
        s.Flowmeter = "1.5";
        if (all) s.Addon = 0;
        s.TransLengthPostV = 45;
        s.TransSizePostV = "1.50";
        if (all) fieldTexts(ctx, "62.5", "2.5", "2.5", "45", "5/32");
    } else if (name == "metric_pressurized_valve") {
        // 6 laterals of 6 m, an orifice every 0.6 m (11 of them), a 3-zone valve.
        Globals::MetricFlag = 1;
        ctx.PressurizedFlag = true;
        ctx.CurrentCoeff = 150;
        s.OrificeSize = 3.2f;
        if (all) s.OrificeSizeStr = "3.2";
        s.ResidualHead = 1.5f;
        s.OrificeSpacing = 0.6f;
        s.LateralsPerCell = 6;
        s.LateralLength = 6;
        s.LateralSize = "25";
        s.ValveModel = "7203";
        s.ManifoldLength = 3;
        s.ManifoldSize = "40";
        s.ManifoldLift = 2.5f;
        s.TransLengthPreV = 30;
        s.TransSizePreV = "40";
        s.DischSize = "32";
        s.Flowmeter = "25";
        if (all) s.Addon = 0.3f;
        s.TransLengthPostV = 12;
        s.TransSizePostV = "32";
        if (all) fieldTexts(ctx, "6", "0.6", "1.5", "12", "3.2");
    } else if (name == "us_nonpressurized") {
        Globals::MetricFlag = 0;
        ctx.PressurizedFlag = false;
        ctx.CurrentCoeff = 150;
        s.DesignFlow = 30;
        s.DischargeLift = 20;
        s.TransLengthPreV = 200;
        s.TransSizePreV = "2.00";
        s.DischSize = "2.00";
        s.Flowmeter = "1.5";
        if (all) s.Addon = 2;
        s.TransSizePostV = "2.00";
        if (all) s.LateralSize = "1.00";
        if (all) s.ManifoldSize = "1.50";
        s.ResidualHead = 5;  // not part of a non-pressurized TDH
        s.ManifoldLift = 99; // nor this
        if (all) fieldTexts(ctx, "", "", "", "0", "");
    } else if (name == "metric_nonpressurized") {
        Globals::MetricFlag = 1;
        ctx.PressurizedFlag = false;
        ctx.CurrentCoeff = 130;
        s.DesignFlow = 2;
        s.DischargeLift = 6;
        s.TransLengthPreV = 60;
        s.TransSizePreV = "50";
        s.DischSize = "Other";
        s.ValveModel = "9203";
        s.Flowmeter = "None";
        if (all) s.Addon = 1.2f;
        s.TransLengthPostV = 25;
        s.TransSizePostV = "40";
        if (all) s.LateralSize = "25";
        if (all) s.ManifoldSize = "40";
        if (all) fieldTexts(ctx, "", "", "", "25", "");
    } else {
        qFatal("unknown design");
    }
    return ctx;
}

// ---- The charted sample: 24 laterals of 15 orifices over a 4-zone valve ----------------------

// Writes the pressurized design of 24 laterals of 15 orifices (70 ft at 5 ft spacing, or 21 m at
// 1.5 m) over a 4-zone valve; in US units about 60 gpm at about 40 ft. Leaves the unit flag alone.
inline void FillSampleDesign(SystemType& s, bool metric = false) {
    s.LateralPC = s.ManifoldPC = s.TransPCPreV = s.TransPCPostV = "40";
    s.OrificeSize = metric ? 3.2f : 0.125f;
    s.ResidualHead = metric ? 1.5f : 5.0f;
    s.OrificeSpacing = metric ? 1.5f : 5.0f;
    s.LateralsPerCell = 24;
    s.LateralLength = metric ? 21.0f : 70.0f;
    s.LateralSize = metric ? "32" : "1.25";
    s.ValveModel = "9204";
    s.ManifoldLength = metric ? 4.0f : 12.0f;
    s.ManifoldSize = metric ? "50" : "2.00";
    s.ManifoldLift = metric ? 3.0f : 10.0f;
    s.TransLengthPreV = metric ? 30.0f : 100.0f;
    s.TransSizePreV = metric ? "50" : "2.00";
    s.TransLengthPostV = metric ? 15.0f : 50.0f;
    s.TransSizePostV = metric ? "50" : "2.00";
    s.DischSize = metric ? "40" : "1.50";
    s.Flowmeter = metric ? "40" : "1.5";
    s.Addon = 1;
}

// The window inputs of the charted sample.
inline CalcContext SampleDesignContext(bool metric = false) {
    CalcContext ctx;
    ctx.PressurizedFlag = true;
    ctx.CurrentCoeff = 150;
    fieldTexts(ctx, metric ? "21" : "70", metric ? "1.5" : "5", metric ? "1.5" : "5", metric ? "15" : "50",
               metric ? "3.2" : "1/8");
    return ctx;
}

// Loads the US charted sample into Globals::SysVal and calculates it.
inline CalcContext LoadSampleDesign() {
    FillSampleDesign(*Globals::SysVal);
    const CalcContext ctx = SampleDesignContext();
    CalculateDesign(ctx);
    return ctx;
}

} // namespace kestrolane::testing
