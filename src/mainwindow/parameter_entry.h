#pragma once
// Parameter entry: the modes, the value, key and choice handlers of the Parameters tab, the Start
// tab's project settings and the window title. It stores what the user enters into the system
// record and asks the host to check, lay out and fill; the checks, badges and results are the
// parameter display's.
//
// The handlers (parameter_handlers.cpp, key_filters.cpp, mode_switch.cpp) catch their failures
// and report them under their own labels, as the window's handlers always have. Connect() wires
// them to the controls' signals with this object as the context, and installs the key and focus
// filters (entry_filters.h) as children of this object: deleting it ends every connection and
// filter it made, while the controls live on.
//
// Operations the window may override (Check_Parameters, Prefs_Load, Setup_Help, ...) are called
// through the host, so an override runs as it would for a call on the window.

#include "mainwindow/main_window_host.h"

#include <QObject>
#include <QString>

namespace kestrolane {

class ParameterEntry : public QObject {
public:
    // Stores its arguments only; no control is touched before Connect().
    ParameterEntry(MainWindowHost& host, QObject* owner) : QObject(owner), host_(host) {}

    // Wires every handler below to its control's signal, key or focus event.
    void Connect();

    // ---- Modes and the title (mode_switch.cpp, parameter_handlers.cpp) ----
    void Setup_Pressurized();
    void Setup_SetWindowText();
    void rbPressurized_Action(OptionButton& sender);
    void rbProjectType_Action(OptionButton& sender);

    // Value handlers: TextChange / TextChanged / Change store a changed value, LostFocus rewrites.
    void efTransLenPreV_TextChange(), efTransLenPreV_LostFocus();
    void efTransLenPostV_TextChange(), efTransLenPostV_LostFocus();
    void efManifoldLift_TextChange(), efManifoldLift_LostFocus();
    void efManifoldLength_TextChange(), efManifoldLength_LostFocus();
    void efLateralsPerCell_TextChange(), efLateralsPerCell_LostFocus();
    void efLateralLength_TextChange(), efLateralLength_LostFocus();
    void cboOrificeSize_TextChanged(), cboOrificeSize_Change(), cboOrificeSize_LostFocus();
    void cboOrificeSpacing_TextChanged(), cboOrificeSpacing_Change(), cboOrificeSpacing_LostFocus();
    void cboResidualHead_TextChanged(), cboResidualHead_Change(), cboResidualHead_LostFocus();
    void efAddonLbl_TextChange();
    void efAddon_TextChange(), efAddon_LostFocus();
    void efDesignFlowRate_TextChange(), efDesignFlowRate_LostFocus();

    // Key handlers (key_filters.cpp): true consumes the key (key: one character, KeyCode).
    bool efTransLenPreV_KeyDown(const QString&key), efTransLenPostV_KeyDown(const QString&key);
    bool efManifoldLift_KeyDown(const QString&key), efManifoldLength_KeyDown(const QString&key);
    bool efLateralsPerCell_KeyDown(const QString&key), efLateralLength_KeyDown(const QString&key);
    bool cboOrificeSize_KeyDown(const QString&key), cboOrificeSpacing_KeyDown(const QString&key);
    bool cboResidualHead_KeyDown(const QString&key), efDesignFlowRate_KeyDown(const QString&key);
    bool efAddonLbl_KeyDown(const QString&key), efAddon_KeyDown(const QString&key);

    // Choice menus of the Parameters tab.
    void pmDischSize_Change(), pmTransPCPreV_Change(), pmTransSizePreV_Change();
    void pmValveModel_Change();
    void pmTransPCPostV_Change(), pmTransSizePostV_Change(), pmManifoldPC_Change(), pmManifoldSize_Change();
    void pmLateralPC_Change(), pmLateralSize_Change(), pmFlowmeter_Change();

    // Start tab: project names.
    void efProjectName1_TextChange(), efProjectName1_LostFocus();
    void efProjectName2_TextChange(), efProjectName2_LostFocus();

private:
    // The filters find the controls through the host.
    friend void InstallEntryFilters(ParameterEntry& entry);

    MainWindowHost& host_;
};

} // namespace kestrolane
