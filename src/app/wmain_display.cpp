// The main window's side of the parameter display: the feature object and the forwarders.

#include "app/wmain.h"
#include "mainwindow/parameter_display.h"
#include "model/runtime_exception.h"

namespace kestrolane {

// Made under features_ like the other feature objects. Connect hooks the badges' paint, so the
// badges must already exist when it runs.
void wMain::ConnectParameterDisplay() {
    parameterDisplay_ = new ParameterDisplay(*this, features_);
    parameterDisplay_->Connect();
}

// Leaves ChartingOK as the calculator's. Code that changes ChartingOK may then call
// Event_EnableMenuItems, so the menus and shortcuts follow the new state.
void wMain::Check_Parameters() {
    Deref(parameterDisplay_).Check_Parameters();
}
void wMain::Warning_Clear() {
    Deref(parameterDisplay_).Warning_Clear();
}
void wMain::Warning_Show() {
    Deref(parameterDisplay_).Warning_Show();
}
// sender is the badge being painted, and the display object draws its alert with g.
void wMain::cvAlert_Paint(AlertCanvas& sender, QPainter& g) {
    Deref(parameterDisplay_).cvAlert_Paint(sender, g);
}
void wMain::Setup_Help() {
    Deref(parameterDisplay_).Setup_Help();
}
void wMain::Params_DisplayCalculations() {
    Deref(parameterDisplay_).Params_DisplayCalculations();
}
void wMain::Params_Load() {
    Deref(parameterDisplay_).Params_Load();
}
// This override of MainWindowHost also serves feature objects that reach the window through the
// host interface.
void wMain::Setup_USMetric() {
    Deref(parameterDisplay_).Setup_USMetric();
}
void wMain::Setup_PopulatePipeMenus() {
    Deref(parameterDisplay_).Setup_PopulatePipeMenus();
}
void wMain::Setup_Locations() {
    Deref(parameterDisplay_).Setup_Locations();
}

} // namespace kestrolane
