// The handlers of the Preferences window's controls. The key handlers, the sort refusal and the
// drag start are complete; the handlers of the field, pipe and coefficient editors store nothing
// yet, and are connected already so that each control's events reach the method named after them.
// The handlers that show the working copy and act on the push buttons are in
// preferences_copy.cpp and preferences_lists.cpp.

#include "prefs/window/preferences.h"

namespace kestrolane {

// ---- Keys: no key is held back, so free texts (the add-on labels) take any character ----

bool Preferences::efPManifoldLength_KeyDown(QLineEdit*, const QString&) {
    return false;
}
bool Preferences::efPManifoldLift_KeyDown(QLineEdit* f, const QString& k) {
    return efPManifoldLength_KeyDown(f, k);
}
bool Preferences::efPAddon_KeyDown(QLineEdit* f, const QString& k) {
    return efPManifoldLength_KeyDown(f, k);
}
bool Preferences::efPTransLenPreV_KeyDown(QLineEdit* f, const QString& k) {
    return efPManifoldLength_KeyDown(f, k);
}
bool Preferences::efPLateralLength_KeyDown(QLineEdit* f, const QString& k) {
    return efPManifoldLength_KeyDown(f, k);
}
bool Preferences::efPTransLenPostV_KeyDown(QLineEdit* f, const QString& k) {
    return efPManifoldLength_KeyDown(f, k);
}
bool Preferences::efPLateralsPerCell_KeyDown(QLineEdit* f, const QString& k) {
    return efPManifoldLength_KeyDown(f, k);
}
bool Preferences::efPAddonLbl_KeyDown(QLineEdit* f, const QString& k) {
    return efPManifoldLength_KeyDown(f, k);
}
bool Preferences::efNPTransLenPreV_KeyDown(QLineEdit* f, const QString& k) {
    return efPManifoldLength_KeyDown(f, k);
}
bool Preferences::efNPAddon_KeyDown(QLineEdit* f, const QString& k) {
    return efPManifoldLength_KeyDown(f, k);
}
bool Preferences::efNPTransLenPostV_KeyDown(QLineEdit* f, const QString& k) {
    return efPManifoldLength_KeyDown(f, k);
}
bool Preferences::efNPDischargeLift_KeyDown(QLineEdit* f, const QString& k) {
    return efPManifoldLength_KeyDown(f, k);
}
bool Preferences::efNPDesignFlow_KeyDown(QLineEdit* f, const QString& k) {
    return efPManifoldLength_KeyDown(f, k);
}
bool Preferences::efNPAddonLbl_KeyDown(QLineEdit* f, const QString& k) {
    return efPManifoldLength_KeyDown(f, k);
}
bool Preferences::cboPOrificeSize_KeyDown(MenuBox*, const QString& k) {
    return efPManifoldLength_KeyDown(nullptr, k);
}
bool Preferences::cboPOrificeSpacing_KeyDown(MenuBox*, const QString&) {
    return false;
}
bool Preferences::cboPResidualHead_KeyDown(MenuBox* b, const QString& k) {
    return cboPOrificeSpacing_KeyDown(b, k);
}

// ---- Lists: a heading click never sorts; a drag remembers its row ----

bool Preferences::lbPipeType_SortColumn(prefs::PipeList*, int) {
    return true;
}
bool Preferences::lbPipeSize_SortColumn(prefs::PipeList* l, int c) {
    return lbPipeType_SortColumn(l, c);
}
bool Preferences::lbPipeType_DragRow(prefs::PipeList*, int row) {
    OldPosition = row;
    return true;
}
bool Preferences::lbPipeSize_DragRow(prefs::PipeList* l, int row) {
    return lbPipeType_DragRow(l, row);
}
bool Preferences::lbPipeType_DragReorderRows(prefs::PipeList*, int, int) {
    return false;
}
bool Preferences::lbPipeSize_DragReorderRows(prefs::PipeList*, int, int) {
    return false;
}
bool Preferences::lbPipeCoeff_CellKeyDown(prefs::PipeList*, int, int, const QString&) {
    return false;
}
bool Preferences::lbPipeSize_CellKeyDown(prefs::PipeList* l, int r, int c, const QString& k) {
    return lbPipeCoeff_CellKeyDown(l, r, c, k);
}
bool Preferences::lbPipeCoeff_CellBackgroundPaint(prefs::PipeList*, QPainter&, int, int) {
    return false;
}
bool Preferences::lbPipeSize_CellBackgroundPaint(prefs::PipeList*, QPainter&, int, int) {
    return false;
}
bool Preferences::lbPipeCoeff_CellClick(prefs::PipeList*, int, int, int, int) {
    return false;
}
bool Preferences::lbPipeSize_CellClick(prefs::PipeList*, int, int, int, int) {
    return false;
}
void Preferences::lbPipeCoeff_Open(prefs::PipeList*) {}
void Preferences::lbPipeType_Open(prefs::PipeList*) {}
void Preferences::lbPipeSize_Open(prefs::PipeList*) {}
void Preferences::lbPipeSize_Change(prefs::PipeList*) {}
void Preferences::lbPipeCoeff_CellTextChange(prefs::PipeList*, int, int) {}
void Preferences::lbPipeType_CellTextChange(prefs::PipeList*, int, int) {}
void Preferences::lbPipeSize_CellTextChange(prefs::PipeList*, int, int) {}

// ---- Editing the working copy: not built yet ----

void Preferences::cbUpdate_Action(QCheckBox*) {}
void Preferences::cbMetricFlag_Action(QCheckBox*) {}

void Preferences::efPManifoldLength_TextChange(QLineEdit*) {}
void Preferences::efPManifoldLift_TextChange(QLineEdit*) {}
void Preferences::efPAddon_TextChange(QLineEdit*) {}
void Preferences::efPTransLenPreV_TextChange(QLineEdit*) {}
void Preferences::efPLateralLength_TextChange(QLineEdit*) {}
void Preferences::efPTransLenPostV_TextChange(QLineEdit*) {}
void Preferences::efPLateralsPerCell_TextChange(QLineEdit*) {}
void Preferences::efPAddonLbl_TextChange(QLineEdit*) {}
void Preferences::efNPTransLenPreV_TextChange(QLineEdit*) {}
void Preferences::efNPAddon_TextChange(QLineEdit*) {}
void Preferences::efNPTransLenPostV_TextChange(QLineEdit*) {}
void Preferences::efNPDischargeLift_TextChange(QLineEdit*) {}
void Preferences::efNPDesignFlow_TextChange(QLineEdit*) {}
void Preferences::efNPAddonLbl_TextChange(QLineEdit*) {}

void Preferences::pmPLateralSize_Change(MenuBox*) {}
void Preferences::pmPFlowmeter_Change(MenuBox*) {}
void Preferences::pmPTransSizePreV_Change(MenuBox*) {}
void Preferences::pmPValveModel_Change(MenuBox*) {}
void Preferences::pmPDischSize_Change(MenuBox*) {}
void Preferences::pmPTransSizePostV_Change(MenuBox*) {}
void Preferences::pmPManifoldSize_Change(MenuBox*) {}
void Preferences::pmNPFlowmeter_Change(MenuBox*) {}
void Preferences::pmNPDischSize_Change(MenuBox*) {}
void Preferences::pmNPTransSizePreV_Change(MenuBox*) {}
void Preferences::pmNPValveModel_Change(MenuBox*) {}
void Preferences::pmNPTransSizePostV_Change(MenuBox*) {}

void Preferences::cboPOrificeSize_TextChanged(MenuBox*) {}
void Preferences::cboPOrificeSize_LostFocus(MenuBox* b) {
    cboPOrificeSize_TextChanged(b);
}
void Preferences::cboPOrificeSize_Change(MenuBox*) {}
void Preferences::cboPOrificeSpacing_LostFocus(MenuBox*) {}
void Preferences::cboPOrificeSpacing_TextChanged(MenuBox* b) {
    cboPOrificeSpacing_LostFocus(b);
}
void Preferences::cboPOrificeSpacing_Change(MenuBox*) {}
void Preferences::cboPResidualHead_LostFocus(MenuBox*) {}
void Preferences::cboPResidualHead_TextChanged(MenuBox* b) {
    cboPResidualHead_LostFocus(b);
}
void Preferences::cboPResidualHead_Change(MenuBox*) {}

void Preferences::rbProjectType_Action(QRadioButton*) {}
void Preferences::rbPressurized_Action(QRadioButton*) {}

void Preferences::bbPipeCoeffAdd_Action(QPushButton*) {}
void Preferences::bbPipeCoeffDel_Action(QPushButton*) {}
void Preferences::bbPipeSizeAdd_Action(QPushButton*) {}
void Preferences::bbPipeSizeDel_Action(QPushButton*) {}
void Preferences::bbPipeTypeAdd_Action(QPushButton*) {}
void Preferences::bbPipeTypeDel_Action(QPushButton*) {}

} // namespace kestrolane
