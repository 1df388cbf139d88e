#pragma once
// Shared set-up of the calculation tests: the module state of a running program (pipe catalogue,
// project record, unit flag), an error report that counts instead of opening a window, and a few
// complete designs in both unit systems and both modes.

#include "calc/design_calculation.h"
#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/pipe_class_type.h"

#include <QString>
#include <memory>

namespace calctest {

using namespace kestrolane;

// Fresh module state: a built catalogue, a new project record, US units. Report count to 0.
inline void resetState(int& showCount) {
    ErrorReportingProperties::ResetForTests();
    Globals::ResetState();
    Globals::PipeData = std::make_shared<PipeClassType>();
    Globals::PipeData->Constructor();
    Globals::SysVal = std::make_shared<SystemType>();
    Globals::MetricFlag = 0;
    showCount = 0;
    ErrorReportingProperties::SetShowHook([&showCount] { ++showCount; });
}

// The field texts the window would show for the stored inputs.
inline void fieldTexts(CalcContext& ctx, const QString& lateralLength, const QString& spacing,
                       const QString& head, const QString& lengthAfterValve, const QString& orificeSize) {
    ctx.LateralLengthText = lateralLength;
    ctx.OrificeSpacingText = spacing;
    ctx.ResidualHeadText = head;
    ctx.TransLenPostVText = lengthAfterValve;
    ctx.OrificeSizeText = orificeSize;
}

// Loads a named design into Globals::SysVal and Globals::MetricFlag; answers the window's inputs.
// Every pipe run is of class "40".
inline CalcContext loadDesign(const QString& name) {
    SystemType& s = *Globals::SysVal;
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
        s.OrificeSizeStr = "1/8";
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
        s.Addon = 1.5f;
        s.TransLengthPostV = 0;
        s.TransSizePostV = "1.50";
        s.DischargeLift = 50; // not part of a pressurized TDH
        fieldTexts(ctx, "50", "5", "5", "0", "1/8");
    } else if (name == "us_pressurized_valve") {
        // 12 laterals over a 4-zone valve, a 1.5 in meter.
        Globals::MetricFlag = 0;
        ctx.PressurizedFlag = true;
        ctx.CurrentCoeff = 140;
        s.OrificeSize = 5.0f / 32;
        s.OrificeSizeStr = "5/32";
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
        s.Addon = 0;
        s.TransLengthPostV = 45;
        s.TransSizePostV = "1.50";
        fieldTexts(ctx, "62.5", "2.5", "2.5", "45", "5/32");
    } else if (name == "metric_pressurized_valve") {
        // 6 laterals of 6 m, an orifice every 0.6 m (11 of them), a 3-zone valve.
        Globals::MetricFlag = 1;
        ctx.PressurizedFlag = true;
        ctx.CurrentCoeff = 150;
        s.OrificeSize = 3.2f;
        s.OrificeSizeStr = "3.2";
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
        s.Addon = 0.3f;
        s.TransLengthPostV = 12;
        s.TransSizePostV = "32";
        fieldTexts(ctx, "6", "0.6", "1.5", "12", "3.2");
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
        s.Addon = 2;
        s.TransSizePostV = "2.00";
        s.LateralSize = "1.00";
        s.ManifoldSize = "1.50";
        s.ResidualHead = 5;  // not part of a non-pressurized TDH
        s.ManifoldLift = 99; // nor this
        fieldTexts(ctx, "", "", "", "0", "");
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
        s.Addon = 1.2f;
        s.TransLengthPostV = 25;
        s.TransSizePostV = "40";
        s.LateralSize = "25";
        s.ManifoldSize = "40";
        fieldTexts(ctx, "", "", "", "25", "");
    } else {
        qFatal("unknown design");
    }
    return ctx;
}

inline const char* const kDesignNames[] = {"us_pressurized_novalve", "us_pressurized_valve",
                                           "metric_pressurized_valve", "us_nonpressurized",
                                           "metric_nonpressurized"};

} // namespace calctest
