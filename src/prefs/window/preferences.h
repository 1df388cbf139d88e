#pragma once
// The Preferences window: where the user sets the defaults that new projects start from (general
// settings, pressurized and non-pressurized default inputs in US and metric units) and the user's
// own pipe classes and friction coefficients, on four pages: General, Pressurized,
// Non-Pressurized and Pipes.
//
// One window at a time: Instance() answers the open window or makes a new one (made, not shown;
// the caller shows it), Existing() the open one or nullptr. The window is a non-modal top-level
// window owned by the window that asked for it first; closing it deletes it, and with it its
// working copy (PrefsTemp, TempPipeData), so the next Instance() builds a fresh one.
//
// Building (the constructor): the working copy is made first, then the window's own settings
// (Layout), then its 114 controls in the design's creation order (CreateControls, in four groups),
// each connected to its handlers only after its design settings are applied, so building runs no
// handler; last the lists' Open handlers and the window's Event_Open. A failure while building is
// reported under "Constructor - Prefs" (marker 0 before the working copy exists, 1 after).
//
// The controls stand on one content widget of the design's size, in a scroll area: the window opens
// inside the available area of its screen and the page scrolls where that is smaller (FitToScreen).
// While the page scrolls, the row of push buttons below the tab panel (Restore Defaults, Cancel,
// OK) stands in a strip at the window's bottom instead, outside the scrolled page and in the same
// places across, so that OK and Cancel are in view without scrolling; where the window shows the
// content whole, they stand on it at the design's places (PlaceButtonRow).
//
// Keys: Escape does not close the window and Return presses no button (no button is the default
// one): Return is what a user presses to confirm a typed value, and it must not reset a page.
//
// Opening (Event_Open) reads the preferences file into the working copy and shows it; from then on
// only the working copy changes. OK writes the file from a staged commit of the copy, commits it
// into Globals::PrefValues only once the file is written, and closes only when both succeeded; Cancel and the
// close box drop it. Restore Defaults puts the factory values of the shown page back into the copy.
//
// Handlers are methods named after the control and the event, with the arguments of the event
// after the control; the ones answering bool answer the control (true: the key is held back, the
// click handled, the drag refused as each says).

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <array>
#include <memory>

#include "model/pipe_class_type.h"
#include "model/records.h"
#include "platform/control_factory.h"
#include "prefs/window/preferences_controls.h"

class QPainter;
class QScrollBar;

namespace kestrolane {

class Preferences : public QWidget, public PreferencesControls {
public:
    // The open window, or a new one made (not shown) as a window of owner.
    static Preferences& Instance(QWidget* owner = nullptr);
    // The open window, or nullptr.
    static Preferences* Existing();
    ~Preferences() override;

    // ---- Working state ----
    // The working copy: 0 the US set with the general settings, 1 the metric set.
    std::array<PrefTypePtr, 2> PrefsTemp;
    // Which element of PrefsTemp (0 US, 1 metric) the Pressurized, Non-Pressurized and Pipes
    // page show and edit.
    qint64 P_US_MetricFlag = 0;
    qint64 NP_US_MetricFlag = 0;
    qint64 Pipe_US_MetricFlag = 0;
    // Row of the last built-in coefficient in lbPipeCoeff; the user's rows follow it.
    qint64 MaxDefaultCoeffs = 0;
    // Row at which a drag in lbPipeType or lbPipeSize started.
    qint64 OldPosition = 0;
    // The window's own pipe catalogue (built-in and user classes, coefficients).
    std::shared_ptr<PipeClassType> TempPipeData;
    // True while the controls are filled from the working copy: field handlers store nothing.
    bool SetupFlag = false;
    // True from the end of the window's opening: until then selections change nothing.
    bool LoadFlag = false;

    // ---- Building ----
    void Layout(); // the window's own settings: size, limits, title, frame, content widget
    // Sizes and places the window inside area, the available area of a screen (the window's own
    // when it is made); the content widget scrolls where the area is smaller than the design
    // (platform/window_fit.h).
    void FitToScreen(QRect area);
    // The client area the controls stand on, at the design's size (less the button row's band
    // below the tab panel while the buttons stand in the strip).
    QWidget* Content() const { return content_; }
    void CreateControls(); // the four creation groups, then the focus order
    void _CreateControls0();
    void _CreateControls1();
    void _CreateControls2();
    void _CreateControls3();
    void Event_Open();

    // ---- The working copy ----
    void SetHelpTags();
    // Fills the working copy from the preferences file (or the factory defaults) and shows it.
    void Prefs_ReadFile();
    // Shows the working copy in every control; the field handlers store nothing meanwhile.
    void Prefs_Load();
    // Factory values into the working copy for a page: -1 all, 0 General, 1 Pressurized,
    // 2 Non-Pressurized (after asking which unit set), 3 Pipes (the "Default" coefficient).
    void SetDefaults(qint64 tab);
    // Commits the working copy into Globals::PrefValues, whole or not at all; answers whether it did.
    bool Prefs_TempToPerm();
    // Writes the preferences file from Globals::PrefValues and the user coefficients of
    // TempPipeData; answers whether it did (a failure is told in a message).
    bool Prefs_WriteFile();

    // ---- Lists and unit sets the working copy is shown with ----
    void PopulatePipeMenus();
    void PopulatePipeTypes();
    void PopulatePipeSizes();
    void PopulatePipeCoeff();
    void SetMetricButtons();
    void Switch_USM_Pressurized(qint64 unit);
    void Switch_USM_NonPressurized(qint64 unit);
    void Switch_USM_Pipes(qint64 unit);

    // ---- Handlers ----
    void cbUpdate_Action(QCheckBox* box);
    void cbMetricFlag_Action(QCheckBox* box);

    bool efPManifoldLength_KeyDown(QLineEdit* field, const QString& key);
    bool efPManifoldLift_KeyDown(QLineEdit* field, const QString& key);
    bool efPAddon_KeyDown(QLineEdit* field, const QString& key);
    bool efPTransLenPreV_KeyDown(QLineEdit* field, const QString& key);
    bool efPLateralLength_KeyDown(QLineEdit* field, const QString& key);
    bool efPTransLenPostV_KeyDown(QLineEdit* field, const QString& key);
    bool efPLateralsPerCell_KeyDown(QLineEdit* field, const QString& key);
    bool efPAddonLbl_KeyDown(QLineEdit* field, const QString& key);
    bool efNPTransLenPreV_KeyDown(QLineEdit* field, const QString& key);
    bool efNPAddon_KeyDown(QLineEdit* field, const QString& key);
    bool efNPTransLenPostV_KeyDown(QLineEdit* field, const QString& key);
    bool efNPDischargeLift_KeyDown(QLineEdit* field, const QString& key);
    bool efNPDesignFlow_KeyDown(QLineEdit* field, const QString& key);
    bool efNPAddonLbl_KeyDown(QLineEdit* field, const QString& key);
    void efPManifoldLength_TextChange(QLineEdit* field);
    void efPManifoldLift_TextChange(QLineEdit* field);
    void efPAddon_TextChange(QLineEdit* field);
    void efPTransLenPreV_TextChange(QLineEdit* field);
    void efPLateralLength_TextChange(QLineEdit* field);
    void efPTransLenPostV_TextChange(QLineEdit* field);
    void efPLateralsPerCell_TextChange(QLineEdit* field);
    void efPAddonLbl_TextChange(QLineEdit* field);
    void efNPTransLenPreV_TextChange(QLineEdit* field);
    void efNPAddon_TextChange(QLineEdit* field);
    void efNPTransLenPostV_TextChange(QLineEdit* field);
    void efNPDischargeLift_TextChange(QLineEdit* field);
    void efNPDesignFlow_TextChange(QLineEdit* field);
    void efNPAddonLbl_TextChange(QLineEdit* field);

    void pmPLateralSize_Change(MenuBox* menu);
    void pmPFlowmeter_Change(MenuBox* menu);
    void pmPTransSizePreV_Change(MenuBox* menu);
    void pmPManifoldPC_Change(MenuBox* menu);
    void pmPValveModel_Change(MenuBox* menu);
    void pmPLateralPC_Change(MenuBox* menu);
    void pmPDischSize_Change(MenuBox* menu);
    void pmPTransPCPostV_Change(MenuBox* menu);
    void pmPTransPCPreV_Change(MenuBox* menu);
    void pmPTransSizePostV_Change(MenuBox* menu);
    void pmPManifoldSize_Change(MenuBox* menu);
    void pmNPFlowmeter_Change(MenuBox* menu);
    void pmNPDischSize_Change(MenuBox* menu);
    void pmNPTransPCPreV_Change(MenuBox* menu);
    void pmNPTransSizePreV_Change(MenuBox* menu);
    void pmNPValveModel_Change(MenuBox* menu);
    void pmNPTransPCPostV_Change(MenuBox* menu);
    void pmNPTransSizePostV_Change(MenuBox* menu);

    bool cboPOrificeSize_KeyDown(MenuBox* box, const QString& key);
    void cboPOrificeSize_TextChanged(MenuBox* box);
    void cboPOrificeSize_LostFocus(MenuBox* box);
    void cboPOrificeSize_Change(MenuBox* box);
    bool cboPOrificeSpacing_KeyDown(MenuBox* box, const QString& key);
    void cboPOrificeSpacing_Change(MenuBox* box);
    void cboPOrificeSpacing_LostFocus(MenuBox* box);
    void cboPOrificeSpacing_TextChanged(MenuBox* box);
    bool cboPResidualHead_KeyDown(MenuBox* box, const QString& key);
    void cboPResidualHead_Change(MenuBox* box);
    void cboPResidualHead_LostFocus(MenuBox* box);
    void cboPResidualHead_TextChanged(MenuBox* box);

    void rbNPUSMetric_Action(QRadioButton* button);
    void rbUSMetricPipe_Action(QRadioButton* button);
    void rbPUSMetric_Action(QRadioButton* button);
    void rbProjectType_Action(QRadioButton* button);
    void rbPressurized_Action(QRadioButton* button);

    void lbPipeCoeff_Change(prefs::PipeList* list);
    bool lbPipeCoeff_CellClick(prefs::PipeList* list, int row, int column, int x, int y);
    void lbPipeCoeff_Open(prefs::PipeList* list);
    void lbPipeCoeff_CellTextChange(prefs::PipeList* list, int row, int column);
    bool lbPipeCoeff_CellBackgroundPaint(prefs::PipeList* list, QPainter& g, int row, int column);
    bool lbPipeCoeff_CellKeyDown(prefs::PipeList* list, int row, int column, const QString& key);
    void lbPipeType_Open(prefs::PipeList* list);
    void lbPipeType_Change(prefs::PipeList* list);
    void lbPipeType_CellTextChange(prefs::PipeList* list, int row, int column);
    bool lbPipeType_DragRow(prefs::PipeList* list, int row);
    bool lbPipeType_DragReorderRows(prefs::PipeList* list, int newPosition, int parentRow);
    bool lbPipeType_SortColumn(prefs::PipeList* list, int column);
    void lbPipeSize_Open(prefs::PipeList* list);
    bool lbPipeSize_CellClick(prefs::PipeList* list, int row, int column, int x, int y);
    void lbPipeSize_Change(prefs::PipeList* list);
    void lbPipeSize_CellTextChange(prefs::PipeList* list, int row, int column);
    bool lbPipeSize_SortColumn(prefs::PipeList* list, int column);
    bool lbPipeSize_DragRow(prefs::PipeList* list, int row);
    bool lbPipeSize_DragReorderRows(prefs::PipeList* list, int newPosition, int parentRow);
    bool lbPipeSize_CellBackgroundPaint(prefs::PipeList* list, QPainter& g, int row, int column);
    bool lbPipeSize_CellKeyDown(prefs::PipeList* list, int row, int column, const QString& key);

    void bbPipeCoeffAdd_Action(QPushButton* button);
    void bbPipeCoeffDel_Action(QPushButton* button);
    void bbPipeSizeAdd_Action(QPushButton* button);
    void bbPipeSizeDel_Action(QPushButton* button);
    void bbPipeTypeAdd_Action(QPushButton* button);
    void bbPipeTypeDel_Action(QPushButton* button);
    void pbOK_Action(QPushButton* button);
    void pbCancel_Action(QPushButton* button);
    void pbDefaults_Action(QPushButton* button);

protected:
    // A message about the file read while the window was built is shown once the window is.
    void showEvent(QShowEvent* event) override;
    // The button row follows the window's size: on the content while it shows whole, else in the
    // strip.
    void resizeEvent(QResizeEvent* event) override;

private:
    explicit Preferences(QWidget* owner);
    void Constructor();
    // The file writer behind Prefs_WriteFile, from the given records.
    bool WritePrefsFile(const std::array<PrefTypePtr, 2>& records);
    // The user rows of the window's coefficients: the ones after the built-in rows.
    void UserCoeffRows(QStringList& names, QStringList& values) const;
    // The live preferences as OK would leave them, in records of their own; false (reported under
    // "Prefs-Prefs_TempToPerm") when the working copy cannot be staged.
    bool StagePrefs(std::array<PrefTypePtr, 2>& staged);
    // The staged records become the live ones (the live records stay the same objects).
    void CommitPrefs(const std::array<PrefTypePtr, 2>& staged);
    // Before OK replaces a preferences file the window could not read: the file is kept aside
    // (numbered) and the user told where. False when it could not be moved; it is then not replaced.
    bool KeepUnreadableFileAside();
    // A default whose pipe class no longer exists in its unit set takes the factory class and
    // size of its run (the window's catalogue tells which classes exist).
    void FallBackMissingClasses(std::array<PrefTypePtr, 2>& records) const;
    // Selects the coefficient row that carries the current name and value (the first such row),
    // without making any row current: only the user's choice does that.
    void SelectCurrentCoeffRow();
    // The choice lists and captions of a unit set on the Pressurized or Non-Pressurized page
    // (the unit switches without their load of the working copy).
    void OfferPressurizedSet(qint64 unit);
    void OfferNonPressurizedSet(qint64 unit);
    // Shows a message about the file read over this window, once it is shown.
    void TellAboutTheRead(const QString& explanation);
    void ShowPendingReadMessage();
    // Puts the row of push buttons where the window's size asks: on the content widget at the
    // design's places where the window holds the whole content, else in the strip at the bottom.
    void PlaceButtonRow();
    // A class pop-up's change: store the class (unless the controls are being filled), then
    // offer the sizes of that class in the size pop-up and select the stored size.
    void ClassChanged(MenuBox* classMenu, MenuBox* sizeMenu, QString PrefType::*classField,
                      QString PrefType::*sizeField, qint64 unit);

    // Pasted or dropped text in the numeric fields passes the keys those fields take.
    void WatchInsertions();
    // A field's text into the element of the working copy its page shows (not while filling).
    void StoreField(QString PrefType::*field, qint64 unit, const QString& text);
    // A pop-up's chosen row into the working copy (once open, not while filling, not "no row").
    void StoreChoice(MenuBox* menu, QString PrefType::*field, qint64 unit);
    // The user pipe types the Pipes page shows, and the one selected in the type list.
    std::vector<PipeTypePtr>& EditedPipeTypes();
    PipeType& SelectedPipeType();
    // Merges both sets' user types into TempPipeData and refills the class pop-ups, each showing
    // its stored class and size again; stores nothing.
    void RemergePipeClasses();
    // The user rows of TempPipeData's coefficients into the working copy's lists.
    void SyncUserCoeffs();
    // Row `row` of the coefficients becomes the current coefficient; the caption shows it.
    void MakeCurrentCoeff(qint64 row);
    void ShowCurrentCoeff();
    // "name / value" of the first coefficient, or of the current one, whose value is not a
    // number greater than 0; empty when there is none.
    QString InvalidCoefficientRow() const;

    // Creation state shared by the creation groups: the containers made so far and each
    // control's focus place among its siblings.
    std::unique_ptr<controls::ControlTableBuilder> building_;
    // The window's read found a preferences file it could not read and left it where it was.
    bool readLeftFileAlone_ = false;
    // A message about the read, waiting for the window to be shown: true while one waits.
    bool readMessagePending_ = false;
    QString readMessage_;
    static QPointer<Preferences> open_;
    QWidget* content_ = nullptr;
    // The strip at the window's bottom, made the first time the page scrolls, and the layer in it
    // that carries the buttons in the content's coordinates: shifted up by the band's top and
    // across with the page, so that each button keeps its design rectangle and its place under
    // the page's controls.
    QWidget* buttonStrip_ = nullptr;
    QWidget* buttonLayer_ = nullptr;
    QPointer<QScrollBar> followed_; // the page's scroll bar across that the layer follows
};

} // namespace kestrolane
