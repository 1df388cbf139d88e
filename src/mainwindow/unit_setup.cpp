// Unit captions and the unit-dependent choice lists (Setup_USMetric), and the pipe-class menus of
// the mode (Setup_PopulatePipeMenus). Neither converts nor stores a value: the fields are filled
// from the project record by Params_Load.
//
// A refilled list keeps its selected row by position: both unit systems have lists of the same
// length, so "1/8" (third row) becomes "3.20". Rows are replaced with the menu's signals blocked;
// restoring the selection raises the list's change handler, which stores nothing while the
// program is loading (LoadFlag).

#include "mainwindow/parameter_display.h"

#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/pipe_class_type.h"

namespace kestrolane {

namespace {

namespace Err = ErrorReportingProperties;

struct Caption {
    QLabel* MainWindowControls::*label;
    const char* us;
    const char* metric;
};

using C = MainWindowControls;

// In the order of writing; letter case is part of each caption.
const Caption kCaptions[] = {
    {&C::stDischSize, "Discharge Assembly Size (inches)", "Discharge Assembly Size (mm)"},
    {&C::stTransLenPreV, "Transport Length Before Valve (feet)", "Transport Length Before Valve (m)"},
    {&C::stTransSizePreV, "Transport Line Size (inches)", "Transport Line Size (mm)"},
    {&C::stTransLenPostV, "Transport Length After Valve (feet)", "Transport Length After Valve (m)"},
    {&C::stTransSizePostV, "Transport Line Size (inches)", "Transport Line Size (mm)"},
    {&C::stManifoldLift, "Max Elevation Lift (feet)", "Max Elevation Lift (m)"},
    {&C::stDesignFlowRate, "Design Flow Rate (gpm)", "Design Flow Rate (L/s)"},
    {&C::stManifoldLength, "Manifold Length (feet)", "Manifold Length (m)"},
    {&C::stManifoldSize, "Manifold Line Size (inches)", "Manifold Line Size (mm)"},
    {&C::stLateralLength, "Lateral Length (feet)", "Lateral Length (m)"},
    {&C::stLateralSize, "Lateral Line Size (inches)", "Lateral Line Size (mm)"},
    {&C::stOrificeSize, "Orifice Size (inches)", "Orifice Size (mm)"},
    {&C::stResidualHead, "Residual Head at Last Orifice (feet)", "Residual Head at Last Orifice (m)"},
    {&C::stOrificeSpacing, "Orifice Spacing (feet)", "Orifice Spacing (m)"},
    {&C::stFlowmeter, "Flow Meter (inches)", "Flow Meter (mm)"},
    {&C::stAddOn, "(feet)", "(m)"},
    {&C::stOrificeFlowRate, "Minimum Flow Rate per Orifice (gpm)", "Minimum Flow Rate per Orifice (L/s)"},
    {&C::stActualFlowRate, "Total Flow Rate per Zone (gpm)", "Total Flow Rate per Zone (L/s)"},
    {&C::stVelocityPreV, "Transport Pipe Velocity before Valve (f/s)",
     "Transport Pipe Velocity before Valve (m/s)"},
    {&C::stVelocityPostV, "Transport Pipe Velocity after Valve (f/s)",
     "Transport Pipe Velocity after Valve (m/s)"},
    {&C::stManifoldLift2, "Max Elevation Lift (feet)", "Max Elevation Lift (m)"},
    {&C::stResidualhead2, "Residual Head at Last Orifice (feet)", "Residual Head at Last Orifice (m)"},
    {&C::stDischHL, "Loss through Discharge (feet)", "Loss through Discharge (m)"},
    {&C::stTransHLPreV, "Loss in Transport Pipe before Valve (feet)",
     "Loss in Transport Pipe before Valve (m)"},
    {&C::stValveHL, "Loss through Distributing Valve (feet)", "Loss through Distributing Valve (m)"},
    {&C::stTransHLPostV, "Loss in transport pipe after valve (feet)",
     "Loss in transport pipe after valve (m)"},
    {&C::stManifoldHL, "Loss in Manifold (feet)", "Loss in Manifold (m)"},
    {&C::stLateralHL, "Loss in Laterals (feet)", "Loss in Laterals (m)"},
    {&C::stFlowmeterHL, "Losses through Flow Meter (feet)", "Losses through Flow Meter (m)"},
    // Until Params_Load puts the project's own name for the loss in its place.
    {&C::stAddonHL, "'Add-on' Friction Losses (feet)", "'Add-on' Friction Losses (m)"},
    {&C::stVolTransPreV, "Vol of Trans Line Before Valve (gals)", "Vol of Trans Line Before Valve (L)"},
    {&C::stVolTransPostV, "Vol of Trans Line After Valve (gals)", "Vol of Trans Line After Valve (L)"},
    {&C::stVolMan, "Volume of Manifold (gals)", "Volume of Manifold (L)"},
    {&C::stVolLat, "Volume of Laterals per zone (gals)", "Volume of Laterals per zone (L)"},
    {&C::stTotalVolPreV, "Total volume before valve (gals)", "Total volume before valve (L)"},
    {&C::stTotalVolPostV, "Total volume after valve (gals)", "Total volume after valve (L)"},
    {&C::stTotalFlowRate, "Design Flow Rate (gpm)", "Design Flow Rate (L/s)"},
    {&C::stTDH, "Total Dynamic Head (feet)", "Total Dynamic Head (m)"},
};

struct ChoiceList {
    MenuBox* MainWindowControls::*menu;
    const char* us;     // rows separated by "|"
    const char* metric; // the same number of rows
};

const ChoiceList kLists[] = {
    {&C::pmDischSize, "1.00|1.0FC|1.25|1.50|2.00|Other", "25|25FC|32|40|50|Other"},
    {&C::cboResidualHead, "1|2|3|4|5", "0.30|0.60|0.90|1.20|1.50"},
    {&C::cboOrificeSize, "1/16|3/32|1/8|5/32|3/16|7/32|1/4", "1.60|2.40|3.20|4.00|4.80|5.60|6.40"},
    {&C::cboOrificeSpacing, "1|2|3|4|5", "0.30|0.60|0.90|1.20|1.50"},
    {&C::pmFlowmeter, "None|0.625|0.75|1.0|1.5|2.0", "None|18|20|25|40|50"},
};

// Replaces the rows and selects the row of the same position again.
void Refill(MenuBox& menu, const QStringList& rows) {
    const int selected = menu.currentIndex();
    menu.DeleteAllRows();
    menu.AddRows(rows);
    menu.setCurrentIndex(selected);
}

} // namespace

void ParameterDisplay::Setup_USMetric() {
    Err::Guard(
        "Setup_USMetric",
        [&](qint64& spot) {
            Err::ErrorReport_Spot = 0;
            const bool us = Globals::MetricFlag == 0;
            if (!us) Err::ErrorReport_Spot = spot = 1;
            for (const Caption& c : kCaptions)
                Deref(host_.*c.label).setText(QString::fromUtf8(us ? c.us : c.metric));
            Deref(host_.stTotalFlowRate1).setText(host_.stTotalFlowRate->text());
            Deref(host_.stTDH1).setText(host_.stTDH->text());
            for (const ChoiceList& list : kLists)
                Refill(Deref(host_.*list.menu),
                       QString::fromUtf8(us ? list.us : list.metric).split(QLatin1Char('|')));
            host_.Setup_PopulatePipeMenus();
            // The warning texts and the unit-worded help tags follow the unit system at once: a
            // project opened or started in the other units must not show limits in the old ones
            // until the next mode switch.
            host_.Setup_Help();
        },
        [&] { Err::ErrorReport_Add(static_cast<float>(Globals::MetricFlag), QStringLiteral("MetricFlag")); });
}

void ParameterDisplay::Setup_PopulatePipeMenus() {
    Err::Guard(
        "Setup_PopulatePipeMenus",
        [&] {
            Err::ErrorReport_Spot = 0;
            PipeClassType& pipes = Deref(Globals::PipeData);
            std::vector<MenuBox*> menus{host_.pmTransPCPreV, host_.pmTransPCPostV};
            if (host_.PressurizedFlag) menus.insert(menus.end(), {host_.pmManifoldPC, host_.pmLateralPC});
            for (MenuBox* menu : menus)
                pipes.SetPCMenu(&Deref(menu), Globals::MetricFlag);
        },
        [&] { Err::ErrorReport_Add(static_cast<float>(Globals::MetricFlag), QStringLiteral("MetricFlag")); });
}

} // namespace kestrolane
