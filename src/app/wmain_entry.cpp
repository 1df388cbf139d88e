// The main window's side of parameter entry: the entry object made and wired, and the window's
// entry operations handed to it.

#include "app/wmain.h"
#include "mainwindow/parameter_entry.h"

#include "model/runtime_exception.h"

namespace kestrolane {

// Made after the controls; its signals, key and focus filters end when features_ is deleted.
void wMain::ConnectParameterEntry() {
    // Parenting to features_ puts the entry object in ~wMain's first deletion, ahead of the
    // controls it filters.
    parameterEntry_ = new ParameterEntry(*this, features_);
    // Every forwarder below dereferences parameterEntry_, which stays null until this object
    // exists, so none may run before this line.
    parameterEntry_->Connect();
}

void wMain::Setup_Pressurized() {
    Deref(parameterEntry_).Setup_Pressurized();
}
// Overrides the host's method, so feature objects that reach the window through MainWindowHost end
// up in the entry object too.
void wMain::Setup_SetWindowText() {
    Deref(parameterEntry_).Setup_SetWindowText();
}
// sender is the option button that fired, and it is handed on as is.
void wMain::rbPressurized_Action(OptionButton& sender) {
    Deref(parameterEntry_).rbPressurized_Action(sender);
}
void wMain::rbProjectType_Action(OptionButton& sender) {
    Deref(parameterEntry_).rbProjectType_Action(sender);
}
// The text change stores the value as it now stands. The matching LostFocus handler rewrites the
// field once focus leaves.
void wMain::efTransLenPreV_TextChange() {
    Deref(parameterEntry_).efTransLenPreV_TextChange();
}
void wMain::efTransLenPreV_LostFocus() {
    Deref(parameterEntry_).efTransLenPreV_LostFocus();
}
void wMain::efTransLenPostV_TextChange() {
    Deref(parameterEntry_).efTransLenPostV_TextChange();
}
void wMain::efTransLenPostV_LostFocus() {
    Deref(parameterEntry_).efTransLenPostV_LostFocus();
}
void wMain::efManifoldLift_TextChange() {
    Deref(parameterEntry_).efManifoldLift_TextChange();
}
void wMain::efManifoldLift_LostFocus() {
    Deref(parameterEntry_).efManifoldLift_LostFocus();
}
void wMain::efManifoldLength_TextChange() {
    Deref(parameterEntry_).efManifoldLength_TextChange();
}
void wMain::efManifoldLength_LostFocus() {
    Deref(parameterEntry_).efManifoldLength_LostFocus();
}
void wMain::efLateralsPerCell_TextChange() {
    Deref(parameterEntry_).efLateralsPerCell_TextChange();
}
void wMain::efLateralsPerCell_LostFocus() {
    Deref(parameterEntry_).efLateralsPerCell_LostFocus();
}
void wMain::efLateralLength_TextChange() {
    Deref(parameterEntry_).efLateralLength_TextChange();
}
void wMain::efLateralLength_LostFocus() {
    Deref(parameterEntry_).efLateralLength_LostFocus();
}
// For the combo boxes, both TextChanged and Change store a changed value. LostFocus rewrites the
// field.
void wMain::cboOrificeSize_TextChanged() {
    Deref(parameterEntry_).cboOrificeSize_TextChanged();
}
void wMain::cboOrificeSize_Change() {
    Deref(parameterEntry_).cboOrificeSize_Change();
}
void wMain::cboOrificeSize_LostFocus() {
    Deref(parameterEntry_).cboOrificeSize_LostFocus();
}
void wMain::cboOrificeSpacing_TextChanged() {
    Deref(parameterEntry_).cboOrificeSpacing_TextChanged();
}
void wMain::cboOrificeSpacing_Change() {
    Deref(parameterEntry_).cboOrificeSpacing_Change();
}
void wMain::cboOrificeSpacing_LostFocus() {
    Deref(parameterEntry_).cboOrificeSpacing_LostFocus();
}
void wMain::cboResidualHead_TextChanged() {
    Deref(parameterEntry_).cboResidualHead_TextChanged();
}
void wMain::cboResidualHead_Change() {
    Deref(parameterEntry_).cboResidualHead_Change();
}
void wMain::cboResidualHead_LostFocus() {
    Deref(parameterEntry_).cboResidualHead_LostFocus();
}
// The add-on label has no LostFocus handler here; only its text change is forwarded.
void wMain::efAddonLbl_TextChange() {
    Deref(parameterEntry_).efAddonLbl_TextChange();
}
void wMain::efAddon_TextChange() {
    Deref(parameterEntry_).efAddon_TextChange();
}
void wMain::efAddon_LostFocus() {
    Deref(parameterEntry_).efAddon_LostFocus();
}
void wMain::efDesignFlowRate_TextChange() {
    Deref(parameterEntry_).efDesignFlowRate_TextChange();
}
void wMain::efDesignFlowRate_LostFocus() {
    Deref(parameterEntry_).efDesignFlowRate_LostFocus();
}
// Returning true consumes the key. The entry object's answer goes back unchanged.
bool wMain::efTransLenPreV_KeyDown(const QString& key) {
    return Deref(parameterEntry_).efTransLenPreV_KeyDown(key);
}
bool wMain::efTransLenPostV_KeyDown(const QString& key) {
    return Deref(parameterEntry_).efTransLenPostV_KeyDown(key);
}
bool wMain::efManifoldLift_KeyDown(const QString& key) {
    return Deref(parameterEntry_).efManifoldLift_KeyDown(key);
}
bool wMain::efManifoldLength_KeyDown(const QString& key) {
    return Deref(parameterEntry_).efManifoldLength_KeyDown(key);
}
bool wMain::efLateralsPerCell_KeyDown(const QString& key) {
    return Deref(parameterEntry_).efLateralsPerCell_KeyDown(key);
}
bool wMain::efLateralLength_KeyDown(const QString& key) {
    return Deref(parameterEntry_).efLateralLength_KeyDown(key);
}
bool wMain::cboOrificeSize_KeyDown(const QString& key) {
    return Deref(parameterEntry_).cboOrificeSize_KeyDown(key);
}
bool wMain::cboOrificeSpacing_KeyDown(const QString& key) {
    return Deref(parameterEntry_).cboOrificeSpacing_KeyDown(key);
}
bool wMain::cboResidualHead_KeyDown(const QString& key) {
    return Deref(parameterEntry_).cboResidualHead_KeyDown(key);
}
bool wMain::efDesignFlowRate_KeyDown(const QString& key) {
    return Deref(parameterEntry_).efDesignFlowRate_KeyDown(key);
}
// The add-on label has its own key handler besides its text change.
bool wMain::efAddonLbl_KeyDown(const QString& key) {
    return Deref(parameterEntry_).efAddonLbl_KeyDown(key);
}
bool wMain::efAddon_KeyDown(const QString& key) {
    return Deref(parameterEntry_).efAddon_KeyDown(key);
}
// The choice-menu handlers take no argument, so the chosen item is not passed in from here.
void wMain::pmDischSize_Change() {
    Deref(parameterEntry_).pmDischSize_Change();
}
void wMain::pmTransPCPreV_Change() {
    Deref(parameterEntry_).pmTransPCPreV_Change();
}
void wMain::pmTransSizePreV_Change() {
    Deref(parameterEntry_).pmTransSizePreV_Change();
}
// Overrides MainWindowHost, so the valve-model change can also be run through the host interface,
// not only from its menu.
void wMain::pmValveModel_Change() {
    Deref(parameterEntry_).pmValveModel_Change();
}
void wMain::pmTransPCPostV_Change() {
    Deref(parameterEntry_).pmTransPCPostV_Change();
}
void wMain::pmTransSizePostV_Change() {
    Deref(parameterEntry_).pmTransSizePostV_Change();
}
void wMain::pmManifoldPC_Change() {
    Deref(parameterEntry_).pmManifoldPC_Change();
}
void wMain::pmManifoldSize_Change() {
    Deref(parameterEntry_).pmManifoldSize_Change();
}
void wMain::pmLateralPC_Change() {
    Deref(parameterEntry_).pmLateralPC_Change();
}
void wMain::pmLateralSize_Change() {
    Deref(parameterEntry_).pmLateralSize_Change();
}
void wMain::pmFlowmeter_Change() {
    Deref(parameterEntry_).pmFlowmeter_Change();
}
// The Start tab's project names are handled like the value fields: the text change stores the
// name, and the lost focus rewrites it.
void wMain::efProjectName1_TextChange() {
    Deref(parameterEntry_).efProjectName1_TextChange();
}
void wMain::efProjectName1_LostFocus() {
    Deref(parameterEntry_).efProjectName1_LostFocus();
}
void wMain::efProjectName2_TextChange() {
    Deref(parameterEntry_).efProjectName2_TextChange();
}
void wMain::efProjectName2_LostFocus() {
    Deref(parameterEntry_).efProjectName2_LostFocus();
}

} // namespace kestrolane
