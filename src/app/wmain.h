#pragma once
// The main window: the program's working window and the hub of its operations. One instance for
// the whole run, made on first reference through Instance(); closing it ends the program.
//
// Construction creates the two preference records and the pipe catalogue before anything of the
// window exists, then the menu bar MB_Main, then the controls on a content widget of the client
// size below the menu bar. The open event (run by Instance() before the window shows) brings the
// program into its working state; the tab timer is started when the open event has ended, so a
// message shown while it runs cannot make the timer pick a tab under the message.
//
// Menu enabling: Qt has no enabling event, so Event_EnableMenuItems runs whenever a menu of the
// bar is about to show and before every shortcut of this window is matched (a ShortcutOverride
// filter), so that a shortcut obeys the same state as the menu. Code that changes CurveList or
// ChartingOK may call it too.
//
// Every handler here catches its failures, records them under its own label and shows the error
// report (ErrorReportingProperties::Report); nothing is thrown to the caller except by the
// menu-item accessors (see there).

#include "mainwindow/main_window_host.h"
#include "model/records.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QTreeWidgetItem;

namespace kestrolane {

class MenuBarBase;
class Graphics;

// The feature classes the window owns (under features_) and forwards its operations to.
class RecentList;
class ProjectCommands;
class ChartList;
class ChartDrawing;
class ParameterEntry;
class ParameterDisplay;
class PrefsApply;
class NewsPage;
class ChartExport;

// The declarations come in blocks, one per group of features; each block holds that group's
// operations, its private ConnectXxx() (called by the constructor) and its feature objects.
class wMain : public QMainWindow, public MainWindowHost {
    Q_OBJECT

    // ==== CORE (the window: life cycle, menus, services of the host) ============================
public:
    // The main window: made, opened (Event_Open) and shown on the first call. A failure while
    // it is made passes to the caller. Throws NilObjectException when called while the window is
    // being made (from an event loop of one of its messages): use WhenComplete there.
    static wMain& Instance();
    // Runs action on the main window once it is complete (made, opened and shown): at once when
    // it is, else right after its making ends, making it first when none is being made. A message
    // shown while the window is made runs its own event loop, where a half-made window must not
    // be used nor a second one made. Actions waiting when the making fails are dropped; an action
    // catches its own failures.
    static void WhenComplete(std::function<void(wMain&)> action);
    // The main window, or null when none has been made (or it is gone).
    static wMain* Existing();

    // The tab timer's period.
    static constexpr int kTabTimerMilliseconds = 1000;

    // Ends the event loop with an exit code; tests replace it. Default: QCoreApplication::exit.
    static std::function<void(int exitCode)> QuitHook;
    // Called when an open event has ended (the start-up benchmark stops its clock there).
    static std::function<void()> OpenedHook;
    // The error-report window ends the program through this: the main window closes without the
    // save question (the report window has already told the user the program ends).
    static void EndFromErrorReport();

    // Creates Globals::PrefValues[0] and [1] and Globals::PipeData, then builds the window.
    wMain();
    // Deletes the feature objects first, while every control they hook into still exists.
    ~wMain() override;

    // The window's own state (PressurizedFlag, CurveList, Calculator, ...) is MainWindowHost's.
    QWidget& HostWindow() override; // this window
    void HideSplashIfOpen() override;

    // ---- Window events --------------------------------------------------------------------------
    void Event_Open();
    void Timer1_Action();
    void Event_EnableMenuItems();
    // Answers true to keep the window open. The argument (the program is quitting) plays no part.
    bool Event_CancelClose(bool appQuitting);
    void Event_Close();

    // ---- Menu-item accessors -------------------------------------------------------------------
    // The item of that name anywhere in the window's current menu bar, or null when it is not
    // there. Throw NilObjectException when the window has no menu bar, IllegalCastException when
    // the item is not of the accessor's kind (about, preferences or quit item). A menu's item is
    // its title action; item->menu() is the menu itself (FileOpenRecent's entries go there).
    QAction* HelpMenu() const;
    QAction* KestrolaneAbout() const; // application-menu (about) item
    QAction* EditMenu() const;
    QAction* Prefs() const; // preferences item
    QAction* EditClear() const;
    QAction* EditPaste() const;
    QAction* EditCopy() const;
    QAction* EditCut() const;
    QAction* FileMenu() const;
    QAction* FileQuit() const; // quit item
    QAction* UntitledSeparator() const;
    QAction* FileExport() const;
    QAction* ExportPumpCurve() const;
    QAction* ExportChart() const;
    QAction* ExportChartValues() const;
    QAction* MenuSep() const;
    QAction* FilePrintPumpCurve() const;
    QAction* UntitledSeparator0() const;
    QAction* FilePageSetup() const;
    QAction* FilePrint() const;
    QAction* MenuSep1() const;
    QAction* FileSaveAs() const;
    QAction* FileSave() const;
    QAction* FileOpenRecent() const override;
    QAction* FileOpen() const;
    QAction* FileNew() const;

    // ---- Menu commands: answer true when handled -------------------------------------------------
    bool _FileNew_Action();
    bool _FileOpen_Action();
    bool _Prefs_Action();
    bool _FileSave_Action();
    bool _FileSaveAs_Action();
    bool _FilePageSetup_Action();
    bool _FilePrint_Action();
    bool _KestrolaneAbout_Action();
    bool _FilePrintPumpCurve_Action();
    bool _ExportChart_Action();
    bool _ExportPumpCurve_Action();
    bool _ExportChartValues_Action();

    // The picture exports and the chart report (ChartExport and the reports, src/report/), forwarded
    // from wmain_report.cpp.
    virtual void Export_Chart(qint64 mode);
    virtual void Export_ChartAndValues(qint64 mode);

    // Pictures of the controls come from the shared picture getters.
    QPixmap ProjectPicture(const QString& name) const override;

protected:
    virtual void Print_Main();

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MenuBarBase* Bar() const; // the current menu bar; throws NilObjectException when none
    QAction* Item(const char* name, int role) const;
    void AddMenuHandlers();
    void EditCommand(const char* command);
    static bool endingFromErrorReport_;
    QObject* features_ = nullptr; // parent of every feature object; deleted first by ~wMain

    // ==== FILES (RecentList, ProjectCommands) ======================================================
public:
    // ---- Project commands (ProjectCommands, src/files/) ----
    // Opens a project: the file at path, or the one the open dialog asks for when path is empty.
    void File_Open(const QString& path) override;
    bool File_SaveCheck() override;
    bool File_Save(bool saveAs) override;
    void File_New() override;

    // ---- Recent projects and the Start tab's project buttons (RecentList, src/files/) --------
    // Recents, lbRecents and the Open Recent submenu are rebuilt together after every change.
    void Recents_LoadList();
    void Recents_WriteList();
    // Makes the file at path the newest entry, described by the project names; writes, reloads.
    void Recents_AddToList(const QString& path) override;
    // Removes the entry shown at index; an index outside the list (-1: no row) does nothing.
    void Recents_Delete(qint64 index);
    void Recents_Clear(); // in memory only
    // An Open Recent item was chosen: opens its file, or clears the list. Answers false.
    bool RecentMenu_Action(QAction& item);
    void pbNew_Action();
    void pbOpen_Action();
    void pbBrowse_Action();
    void lbRecents_Open();
    void lbRecents_Change();
    bool lbRecents_KeyDown(const QString& key); // answers false: the list handles the key too
    void lbRecents_DoubleClick();

private:
    void ConnectProjectFiles(); // wmain_files.cpp: makes the file features; first load of the list
    RecentList* recentList_ = nullptr;
    ProjectCommands* projectCommands_ = nullptr;

    // ==== CHART (ChartList, ChartDrawing) ==========================================================
public:
    // ---- Pump chart (src/pumpchart/): the chart list, the selection, Find Pumps, the drawing ----
    // The drawing routines take any surface and its axis sizes in tenths of the display unit; only
    // Chart_DrawMain (the screen chart) clears and places the axis labels and rebuilds efPumpDesc.
    // A failure inside a paint is recorded and reported once, after the paint (paint_reports.h).
    virtual void File_LoadPumpData();
    virtual void Chart_LoadChartList();
    // A user's change of the selection (ticking, Find) marks the project modified; Chart_PumpAdd
    // and Chart_PumpDel do not, so a restore by open or new leaves the flag alone.
    void Chart_PumpAdd(const QString& names);
    void Chart_PumpDel(const QString& names);
    void Chart_PumpCheckList() override;
    void Chart_FindPump(float flow, float head, float percent);
    bool lbCharts_CellClick(QTreeWidgetItem* row, int column);
    void lbCharts_CellAction(QTreeWidgetItem* row, int column);
    void lbCharts_ExpandRow(QTreeWidgetItem* row);
    void lbCharts_CollapseRow(QTreeWidgetItem* row);
    void lbCharts_DoubleClick();
    void bbMarkSpecs11_Action(); // "Find"
    void bbMarkSpecs1_Action();  // "Clear"
    void cvChart_Paint(Graphics& g);
    void Chart_DrawMain(Graphics& g) override;
    void Chart_ClearAxisLabels();
    void Chart_DrawLines(Graphics& g, qint64 xsize, qint64 ysize, qint64 majorXinc, qint64 minorXinc,
                         qint64 majorYinc, qint64 minorYinc) override;
    void Chart_DrawSystemCurve(Graphics& g, qint64 xsize, qint64 ysize) override;
    void Chart_DrawPumpCurves(Graphics& g, qint64 xsize, qint64 ysize, const QString& pump, qint64 textSize,
                              bool operatingPoint) override;
    void Chart_DrawPumpLabels(Graphics& g, qint64 xsize, qint64 ysize, float x, float y,
                              const QString& caption, qint64 textSize);
    void Chart_DrawPumpSpec(Graphics& g, qint64 xsize, qint64 ysize);
    void Chart_DrawPumpTags(Graphics& g) override;
    void cvLegend_Paint(Graphics& g);

private:
    void ConnectChartHandlers(); // wmain_chart.cpp: makes the chart list and drawing, wires them
    ChartList* chartList_ = nullptr;
    ChartDrawing* chartDrawing_ = nullptr;

    // ==== ENTRY (ParameterEntry) ===================================================================
public:
    // ---- Parameter entry (src/mainwindow/parameter_entry.h): modes, value, key and choice handlers
    void Setup_Pressurized();
    void Setup_SetWindowText() override;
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
    // Key handlers: true consumes the key (key: one character, codes as in key_filters.cpp).
    bool efTransLenPreV_KeyDown(const QString&key), efTransLenPostV_KeyDown(const QString&key);
    bool efManifoldLift_KeyDown(const QString&key), efManifoldLength_KeyDown(const QString&key);
    bool efLateralsPerCell_KeyDown(const QString&key), efLateralLength_KeyDown(const QString&key);
    bool cboOrificeSize_KeyDown(const QString&key), cboOrificeSpacing_KeyDown(const QString&key);
    bool cboResidualHead_KeyDown(const QString&key), efDesignFlowRate_KeyDown(const QString&key);
    bool efAddonLbl_KeyDown(const QString&key), efAddon_KeyDown(const QString&key);
    // Choice menus of the Parameters tab.
    void pmDischSize_Change(), pmTransPCPreV_Change(), pmTransSizePreV_Change();
    void pmValveModel_Change() override;
    void pmTransPCPostV_Change(), pmTransSizePostV_Change(), pmManifoldPC_Change(), pmManifoldSize_Change();
    void pmLateralPC_Change(), pmLateralSize_Change(), pmFlowmeter_Change();
    // Start tab: project names.
    void efProjectName1_TextChange(), efProjectName1_LostFocus();
    void efProjectName2_TextChange(), efProjectName2_LostFocus();

private:
    void ConnectParameterEntry(); // wmain_entry.cpp: makes the entry object, which wires its controls
    ParameterEntry* parameterEntry_ = nullptr;

    // ==== DISPLAY+PREFS (ParameterDisplay, PrefsApply) =============================================
public:
    // Each forwards to its feature object (wmain_display.cpp, wmain_prefs.cpp).
    // ---- Checks, badges, results, units, places (ParameterDisplay, src/mainwindow/) ----
    // Check_Parameters runs Calculator and leaves ChartingOK as the calculator's after every check
    // and every Setup_Help; the warning state is the calculator's own.
    void Check_Parameters() override;
    void Warning_Clear();
    void Warning_Show();
    void cvAlert_Paint(AlertCanvas& sender, QPainter& g);
    void Setup_Help() override;
    void Params_DisplayCalculations();
    void Params_Load() override;
    void Setup_USMetric() override;
    void Setup_PopulatePipeMenus() override;
    void Setup_Locations() override;

    // ---- Applies the preference records to the window and the project (PrefsApply, src/prefs/)
    void Prefs_Load(bool keepModeRadio) override;
    void Prefs_ReadFile() override;
    void Prefs_WriteFile() override;

private:
    void ConnectParameterDisplay(); // makes the display object; it hooks the badges' paint
    void ConnectPreferences();      // makes the preferences object
    ParameterDisplay* parameterDisplay_ = nullptr;
    PrefsApply* prefsApply_ = nullptr;

    // ==== HELP (NewsPage; the Help menus and the help window are src/help/'s) ====================
public:
    // ---- The Start tab's news page (NewsPage, src/help/), forwarded from wmain_help.cpp ----
    void HTMLViewer1_Open(QTextBrowser& viewer);
    bool HTMLViewer1_CancelLoad(QTextBrowser& viewer, const QString& address); // true cancels
    bool Canvas2_MouseDown(Canvas& canvas, int x, int y);                      // answers false

private:
    void ConnectHelp(); // the help window's bar; the news page and its first load
    NewsPage* newsPage_ = nullptr;

    // ==== REPORTS (ChartExport; the printed reports are made per command) =========================
private:
    void ConnectReports(); // wmain_report.cpp: makes the export object
    ChartExport* chartExport_ = nullptr;
};

} // namespace kestrolane
