#pragma once
// What the main window's feature classes share: the window's state and the operations one feature
// asks of another. The main window (wMain) derives from it and implements every operation; a
// feature keeps a MainWindowHost& and never sees the window class, so the feature folders need no
// header of app/.
//
// The state keeps the names the window has always had (tests and callers read and write them on
// the window). The warning state has one source, Calculator: its Warnings.WarningList,
// Warnings.WarningText and CalculatingOK are the window's. ChartingOK stays a window property,
// copied from the calculator after every check, because the chart and the menus may be told to
// draw without a calculation.
//
// Operations are pure virtual so that a call from a feature reaches the window's override and any
// subclass's override of it (tests replace some), exactly as a call on the window itself would.

#include "calc/design_calculator.h"
#include "mainwindow/main_window_controls.h"
#include "model/records.h"

#include <QString>
#include <array>
#include <vector>

class QAction;

namespace kestrolane {

class Graphics;

class MainWindowHost : public MainWindowControls {
public:
    // The untitled project's file name and path.
    static constexpr const char* kUntitled = "Untitled.vxi";
    // Whether the open project has no file of its own: no name yet, or the untitled one in any
    // letter case.
    static bool UntitledProject();

    // ---- State the window's operations share -----------------------------------------------------
    bool PressurizedFlag = true; // design mode: true pressurized, false non-pressurized
    bool ChartingOK = false;     // the results may be charted (system curve and design point)
    QString CurveList;           // captions of the selected pumps, "," between them; "" none
    bool URLLoadFlag = false;    // the program itself is loading the news page
    std::vector<std::array<float, 2>> SystemCurve; // one row per point: flow, head
    std::vector<RecentTypePtr> Recents;            // newest first
    float CurrentCoeff = 0;        // Hazen-Williams C of the current project; 0 until prefs are applied
    bool LoadFlag = false;         // the program itself is filling the input fields
    bool Chart_LoadChecks = false; // the program itself is setting the chart list's check boxes
    Qt::CheckState lbChartCheckState = Qt::Unchecked; // chart-row check state before a click
    std::array<qint64, 18> AlertColor{};              // level shown by badge n (entry 0 unused)
    // The one calculator behind Check_Parameters and the one warning state: one row per warning in
    // Warnings.WarningList (rows 0..25 once Setup_Help ran: column 0 the raised level, 0 none,
    // 1 caution, 2 error, 3 note; 1 the badge's top; 2 its left; 3 the configured level), the
    // message of each row in Warnings.WarningText, and CalculatingOK (no input rule of the running
    // check raised an error).
    DesignCalculator Calculator;

    // ---- Services of the window ----------------------------------------------------------------
    // The window itself: parent of messages, dialogs and file readers; owner of the title; the
    // context of paint reports. (Not window(): that is QWidget's.)
    virtual QWidget& HostWindow() = 0;
    // The Open Recent item of the menu bar (see wMain's menu-item accessors for what it throws).
    virtual QAction* FileOpenRecent() const = 0;
    // Hides the splash window if it shows, so that a message is not hidden behind it.
    virtual void HideSplashIfOpen() = 0;

    // ---- Operations one feature asks of another ----------------------------------------------------
    virtual void Setup_Help() = 0;
    virtual void Prefs_Load(bool keepModeRadio) = 0;
    virtual void Prefs_ReadFile() = 0;
    virtual void Prefs_WriteFile() = 0;
    // Opens a project: the file at path, or the one the open dialog asks for when path is empty.
    virtual void File_Open(const QString& path) = 0;
    virtual bool File_SaveCheck() = 0;
    virtual bool File_Save(bool saveAs) = 0;
    virtual void File_New() = 0;
    // Makes the file at path the newest recent entry, described by the project names.
    virtual void Recents_AddToList(const QString& path) = 0;
    virtual void Chart_PumpCheckList() = 0;
    virtual void Check_Parameters() = 0;
    virtual void Params_Load() = 0;
    virtual void Setup_USMetric() = 0;
    virtual void Setup_PopulatePipeMenus() = 0;
    virtual void Setup_Locations() = 0;
    virtual void Setup_SetWindowText() = 0;
    virtual void pmValveModel_Change() = 0;
    // The chart routines the screen, the printed reports and the exported pictures share (each
    // scales to the surface it is given; see pumpchart/chart_drawing.h).
    virtual void Chart_DrawMain(Graphics& g) = 0;
    virtual void Chart_DrawLines(Graphics& g, qint64 xsize, qint64 ysize, qint64 majorXinc, qint64 minorXinc,
                                 qint64 majorYinc, qint64 minorYinc) = 0;
    virtual void Chart_DrawSystemCurve(Graphics& g, qint64 xsize, qint64 ysize) = 0;
    virtual void Chart_DrawPumpCurves(Graphics& g, qint64 xsize, qint64 ysize, const QString& pump,
                                      qint64 textSize, bool operatingPoint) = 0;
    // After the chart's last curve and mark: its pump-name tags, above them.
    virtual void Chart_DrawPumpTags(Graphics& g) = 0;
};

} // namespace kestrolane
