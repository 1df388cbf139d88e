#pragma once
// The controls of the Preferences window: one public pointer per control, named like the control
// (its objectName is the same name), and the five option-button sets, reached by member index.
// The pointer is the control's accessor; a set answers member i, or nullptr for an index it has
// no member for.
//
// The window fills these while it makes its controls (preferences_layout.cpp), in the design's
// creation order, and they live as long as the window.
//
// Prefixes: ef entry field (QLineEdit), st caption (QLabel), pm pop-up menu (MenuBox, not
// editable), cbo combo box (editable MenuBox), cb check box, rb option button (a member of a
// set), lb list (PipeList), bb bevel button (a QPushButton that takes no focus), pb push button,
// fra and GroupBox group box, TabPanel1 the tab panel. P marks a pressurized default, NP a
// non-pressurized one; odd names (stNPTransLenPostv, stCurrentCoefflbl) are kept as designed.

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/control_set.h"
#include "platform/menu_box.h"
#include "platform/tab_panel.h"
#include "prefs/window/pipe_list.h"
#include "prefs/window/prefs_option_sets.h"

namespace kestrolane {

class PreferencesControls {
public:
    // The window's content in pixels when it opens.
    static constexpr int kClientWidth = 702;
    static constexpr int kClientHeight = 496;

    // ---- On the window, below the pages ----
    TabPanel* TabPanel1 = nullptr;
    QPushButton* pbOK = nullptr;
    QPushButton* pbCancel = nullptr;
    QPushButton* pbDefaults = nullptr;

    // ---- General page ----
    QGroupBox* GroupBox1 = nullptr;
    QCheckBox* cbUpdate = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QCheckBox* cbMetricFlag = nullptr;
    QGroupBox* GroupBox5 = nullptr;
    ControlSet<prefs::rbProjectType> rbProjectType;
    QGroupBox* GroupBox6 = nullptr;
    ControlSet<prefs::rbPressurized> rbPressurized;

    // ---- Pressurized page ----
    QGroupBox* fraParameters = nullptr;
    QLineEdit* efPManifoldLength = nullptr;
    QLineEdit* efPManifoldLift = nullptr;
    QLineEdit* efPAddon = nullptr;
    QLineEdit* efPTransLenPreV = nullptr;
    QLineEdit* efPLateralLength = nullptr;
    QLineEdit* efPTransLenPostV = nullptr;
    QLineEdit* efPLateralsPerCell = nullptr;
    QLineEdit* efPAddonLbl = nullptr;
    MenuBox* pmPLateralSize = nullptr;
    MenuBox* pmPFlowmeter = nullptr;
    MenuBox* pmPTransSizePreV = nullptr;
    MenuBox* pmPManifoldPC = nullptr;
    MenuBox* pmPValveModel = nullptr;
    MenuBox* pmPLateralPC = nullptr;
    MenuBox* pmPDischSize = nullptr;
    MenuBox* pmPTransPCPostV = nullptr;
    MenuBox* pmPTransPCPreV = nullptr;
    MenuBox* pmPTransSizePostV = nullptr;
    MenuBox* pmPManifoldSize = nullptr;
    MenuBox* cboPOrificeSize = nullptr;    // editable
    MenuBox* cboPOrificeSpacing = nullptr; // editable
    MenuBox* cboPResidualHead = nullptr;   // editable
    QLabel* stPManifoldLength = nullptr;
    QLabel* stPManifoldLift = nullptr;
    QLabel* stPValveModel = nullptr;
    QLabel* stPLateralPC = nullptr;
    QLabel* stPLateralSize = nullptr;
    QLabel* stPAddon = nullptr;
    QLabel* stPFlowmeter = nullptr;
    QLabel* stPDischSize = nullptr;
    QLabel* stPOrificeSpacing = nullptr;
    QLabel* stPResidualHead = nullptr;
    QLabel* stPLateralLength = nullptr;
    QLabel* stPLateralsPerCell = nullptr;
    QLabel* stPTransPCPreV = nullptr;
    QLabel* stPTransPCPostV = nullptr;
    QLabel* stPTransSizePostV = nullptr;
    QLabel* stPOrificeSize = nullptr;
    QLabel* stPAddonLbl = nullptr;
    QLabel* stPManifoldSize = nullptr;
    QLabel* stPManifoldPC = nullptr;
    QLabel* stPTransLenPreV = nullptr;
    QLabel* stPTransSizePreV = nullptr;
    QLabel* stPTransLenPostV = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    ControlSet<prefs::rbPUSMetric> rbPUSMetric;
    QLabel* StaticText1 = nullptr;

    // ---- Non-Pressurized page ----
    QGroupBox* fraParameters1 = nullptr;
    QLineEdit* efNPTransLenPreV = nullptr;
    QLineEdit* efNPAddon = nullptr;
    QLineEdit* efNPTransLenPostV = nullptr;
    QLineEdit* efNPDischargeLift = nullptr;
    QLineEdit* efNPDesignFlow = nullptr;
    QLineEdit* efNPAddonLbl = nullptr;
    MenuBox* pmNPFlowmeter = nullptr;
    MenuBox* pmNPDischSize = nullptr;
    MenuBox* pmNPTransPCPreV = nullptr;
    MenuBox* pmNPTransSizePreV = nullptr;
    MenuBox* pmNPValveModel = nullptr;
    MenuBox* pmNPTransPCPostV = nullptr;
    MenuBox* pmNPTransSizePostV = nullptr;
    QLabel* stNPTransPCPreV = nullptr;
    QLabel* stNPTransSizePreV = nullptr;
    QLabel* stNPTransLenPreV = nullptr;
    QLabel* stNPValveModel = nullptr;
    QLabel* stNPAddon = nullptr;
    QLabel* stNPFlowmeter = nullptr;
    QLabel* stNPDischSize = nullptr;
    QLabel* stNPTransLenPostv = nullptr; // lower-case v, as designed
    QLabel* stNPTransPCPostV = nullptr;
    QLabel* stNPTransSizePostV = nullptr;
    QLabel* stNPManifoldLift = nullptr;
    QLabel* stNPDesignFlowRate = nullptr;
    QLabel* stNPAddonLbl = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    ControlSet<prefs::rbNPUSMetric> rbNPUSMetric;
    QLabel* StaticText2 = nullptr;

    // ---- Pipes page ----
    QLabel* StaticText3 = nullptr;
    QLabel* StaticText4 = nullptr;
    QLabel* StaticText6 = nullptr;
    QLabel* StaticText7 = nullptr;
    QLabel* StaticText8 = nullptr;
    QLabel* stCurrentCoefflbl = nullptr;
    QLabel* stCurrentCoeff = nullptr;
    ControlSet<prefs::rbUSMetricPipe> rbUSMetricPipe;
    QFrame* Separator1 = nullptr;
    prefs::PipeList* lbPipeCoeff = nullptr;
    prefs::PipeList* lbPipeType = nullptr;
    prefs::PipeList* lbPipeSize = nullptr;
    QPushButton* bbPipeCoeffAdd = nullptr;
    QPushButton* bbPipeCoeffDel = nullptr;
    QPushButton* bbPipeSizeAdd = nullptr;
    QPushButton* bbPipeSizeDel = nullptr;
    QPushButton* bbPipeTypeAdd = nullptr;
    QPushButton* bbPipeTypeDel = nullptr;
};

// The index of a member of one of the window's option-button sets; kNoSetIndex (the smallest
// 32-bit integer) for every other control.
int PrefsControlIndex(const QWidget* control);

} // namespace kestrolane
