#pragma once
// The controls of the main window's Start, Parameters and Chart tabs, and the frame settings of
// the window itself.
//
// MainWindowControls holds one public pointer per control, named like the control (its
// objectName is the same name), and the window's five control sets as indexed sets. The main
// window derives from it and calls CreateControls once with its content widget: the client area
// of kClientWidth x kClientHeight pixels, placed below the menu bar. Every position in the layout
// table (main_window_layout.cpp) is in window coordinates, i.e. measured from the top left of
// that content widget; a control inside a tab page or a group box is placed at its window
// position minus its parent's window origin, so the window's own arithmetic holds unchanged.
//
// CreateControls makes controls and nothing more: no handler is connected here. The main window
// connects its handlers to the Qt signals after CreateControls returns, each named after its
// control and event: TextChange to textChanged (which fires on changes made by code too),
// Change to currentIndexChanged or toggled, Action to clicked or triggered, KeyDown to an event
// filter that swallows a refused key, GotFocus and LostFocus to focus events; the canvases call
// the paint hook that the chart, badge and legend code installs (Canvas::paintHook). Timer1 is created
// single-shot with its 1000 ms period and is started by CreateControls, as the design says it runs from its
// creation; the window connects Timer1_Action to its timeout signal.
//
// Control names start with a prefix that tells the kind of control, so a handler's name
// (efLateralLength_TextChange) says what it listens to:
//   ef   entry field: QLineEdit, or QTextEdit for the multi-line efMsgBox and efPumpDesc
//   st   static text, a caption: QLabel (lbl in the other windows, as the splash's lblVersion)
//   pm   pop-up menu: a MenuBox that is not editable, choosing one of its rows
//   cbo  combo box: an editable MenuBox, a row or a typed value
//   rb   option (radio) button: members of a control set, one checked per group
//   pb   push button: QPushButton
//   bb   bevel button: a QPushButton that never takes the keyboard focus
//   lb   list box: QTreeWidget, rows with columns
//   gb   group box: QGroupBox, framing a block of controls
//   cv   canvas: a Canvas that its paint hook draws
//   sep  separator line: QFrame
//   tab  tab panel (tabMain); tmr timer (the splash's tmrSplash)
// Some group boxes and captions and a few other controls keep plain numbered names (GroupBox7,
// StaticText19, Canvas1, HTMLViewer1, Timer1).
//
// The widget classes here carry no Q_OBJECT: they add no signal, slot or property, so they need
// no meta-object; find them with dynamic_cast (qobject_cast answers their Qt base classes).
//
// Throws: CreateControls throws a RuntimeException (IllegalCastException) only when the layout
// table and the pointer members disagree, which the layout test rules out.

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>

#include <functional>

#include "platform/control_set.h"
#include "platform/html_view.h"
#include "platform/menu_box.h"
#include "platform/tab_panel.h"

class QMainWindow;
class QPainter;

namespace kestrolane {

// A drawing area. Its paintEvent hands a QPainter on the whole canvas to paintHook; without a
// hook it paints nothing. The chart canvas gets a default hook that draws an empty chart frame
// until the chart code replaces it. A backdrop picture, when set, is drawn first, at 0, 0.
class Canvas : public QWidget {
public:
    using PaintHook = std::function<void(Canvas& sender, QPainter& painter)>;

    explicit Canvas(QWidget* parent = nullptr);
    PaintHook paintHook;
    void SetBackdrop(const QPixmap& picture);
    const QPixmap& Backdrop() const { return backdrop_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap backdrop_;
};

// Members of the window's control sets (platform/control_set.h).
using AlertCanvas = SetMember<Canvas>;        // members of cvAlert
using AxisLabel = SetMember<QLabel>;          // members of stYAxis, stXaxis
using OptionButton = SetMember<QRadioButton>; // members of rbPressurized, rbProjectType

// The index of a set member, kNoSetIndex for any other control (or none).
int ControlIndex(const QWidget* control);

class MainWindowControls {
public:
    // The client area (content widget) in pixels; the window cannot be resized.
    static constexpr int kClientWidth = 1024;
    static constexpr int kClientHeight = 719;
    // Frame settings of the window (ApplyFrame applies them).
    static constexpr const char* kInitialTitle = "Untitled";

    MainWindowControls() = default;
    virtual ~MainWindowControls() = default;
    MainWindowControls(const MainWindowControls&) = delete;
    MainWindowControls& operator=(const MainWindowControls&) = delete;

    // Makes every control as a (grand)child of content, in the design's creation order, at its
    // design position, size, text, list, font and state. Sizes content to the client size.
    void CreateControls(QWidget* content);

    // The window's own settings: title "Untitled", close and minimise boxes, no maximise box,
    // fixed size (content size plus menu bar); on a screen too small for that, the window takes
    // the screen's room and the content scrolls (window_fit.h); the wheel over a menu or combo box
    // without the focus moves the page, not the value (platform/wheel_rule.h). Call after the
    // controls, the menu bar and the content widget are set on the window and before it is shown
    // (changing window flags hides a shown window).
    static void ApplyFrame(QMainWindow* window);

    // The content widget given to CreateControls.
    QWidget* Content() const { return content_; }

    // Picture for a canvas backdrop, by resource name without extension ("VemrixLogo_01"). The
    // default looks beside the program, then in ../share/kestrolane, for .jpg then .png; a
    // missing picture gives a null pixmap. The window may override it with its picture loader.
    virtual QPixmap ProjectPicture(const QString& name) const;

    // ---- Controls on no page ----
    TabPanel* tabMain = nullptr;
    QGroupBox* GroupBox7 = nullptr;
    Canvas* Canvas1 = nullptr;
    QTimer* Timer1 = nullptr;

    // ---- Parameters tab: result groups ----
    QGroupBox* gbCalculation = nullptr;
    QLineEdit* efOrificeFlowRate = nullptr;
    QLabel* stOrificeFlowRate = nullptr;
    QLabel* stOrificesperZone = nullptr;
    QLineEdit* efOrificesPerZone = nullptr;
    QLabel* stActualFlowRate = nullptr;
    QLineEdit* efActualFlowRate = nullptr;
    QLineEdit* efLinesPerZone = nullptr;
    QLabel* stLinesPerZone = nullptr;
    QLabel* stPercentDiff = nullptr;
    QLineEdit* efPercentDiff = nullptr;
    QLineEdit* efVelocityPreV = nullptr;
    QLabel* stVelocityPreV = nullptr;
    QLabel* stVelocityPostV = nullptr;
    QLineEdit* efVelocityPostV = nullptr;
    QGroupBox* gbStaticHead = nullptr;
    QLineEdit* efResidualHead2 = nullptr;
    QLineEdit* efManifoldLift2 = nullptr;
    QLabel* stManifoldLift2 = nullptr;
    QLabel* stResidualhead2 = nullptr;
    QGroupBox* gbFrictionalHeadLoss = nullptr;
    QLineEdit* efDischHL = nullptr;
    QLabel* stDischHL = nullptr;
    QLineEdit* efTransHLPreV = nullptr;
    QLabel* stTransHLPreV = nullptr;
    QLabel* stValveHL = nullptr;
    QLineEdit* efValveHL = nullptr;
    QLineEdit* efTransHLPostV = nullptr;
    QLabel* stTransHLPostV = nullptr;
    QLineEdit* efManifoldHL = nullptr;
    QLabel* stManifoldHL = nullptr;
    QLineEdit* efLateralHL = nullptr;
    QLabel* stLateralHL = nullptr;
    QLabel* stFlowmeterHL = nullptr;
    QLabel* stAddonHL = nullptr;
    QLineEdit* efAddonHL = nullptr;
    QLineEdit* efFlowmeterHL = nullptr;
    QGroupBox* gbPipeVolumes = nullptr;
    QLabel* stTotalVolPreV = nullptr;
    QLineEdit* efTotalVolPostV = nullptr;
    QFrame* sepVol1 = nullptr;
    QLabel* stVolLat = nullptr;
    QLineEdit* efVolLat = nullptr;
    QLineEdit* efVolMan = nullptr;
    QLabel* stVolMan = nullptr;
    QLineEdit* efVolTransPostV = nullptr;
    QLabel* stVolTransPostV = nullptr;
    QLineEdit* efVolTransPreV = nullptr;
    QLabel* stVolTransPreV = nullptr;
    QLabel* stTotalVolPostV = nullptr;
    QLineEdit* efTotalVolPreV = nullptr;
    QGroupBox* gbSizePump = nullptr;
    QLineEdit* efTDH = nullptr;
    QLineEdit* efTotalFlowRate = nullptr;
    QLabel* stTDH = nullptr;
    QLabel* stTotalFlowRate = nullptr;
    QGroupBox* gbMsgBox = nullptr;
    QTextEdit* efMsgBox = nullptr;
    ControlSet<AlertCanvas> cvAlert; // badges 0 to 16

    // ---- Parameters tab: input parameters group ----
    QGroupBox* gbParameters = nullptr;
    MenuBox* pmDischSize = nullptr;
    QLabel* stDischSize = nullptr;
    QLineEdit* efTransLenPreV = nullptr;
    QLabel* stTransLenPreV = nullptr;
    MenuBox* pmTransPCPreV = nullptr;
    QLabel* stTransPCPreV = nullptr;
    MenuBox* pmTransSizePreV = nullptr;
    QLabel* stTransSizePreV = nullptr;
    QFrame* sepParameters1 = nullptr;
    MenuBox* pmValveModel = nullptr;
    QLabel* stValveModel = nullptr;
    QFrame* sepParameters2 = nullptr;
    QLineEdit* efTransLenPostV = nullptr;
    QLabel* stTransLenPostV = nullptr;
    MenuBox* pmTransPCPostV = nullptr;
    QLabel* stTransPCPostV = nullptr;
    MenuBox* pmTransSizePostV = nullptr;
    QLabel* stTransSizePostV = nullptr;
    QFrame* sepParameters3 = nullptr;
    QLineEdit* efManifoldLift = nullptr;
    QLabel* stManifoldLift = nullptr;
    QLineEdit* efManifoldLength = nullptr;
    QLabel* stManifoldLength = nullptr;
    MenuBox* pmManifoldPC = nullptr;
    QLabel* stManifoldPC = nullptr;
    MenuBox* pmManifoldSize = nullptr;
    QLabel* stManifoldSize = nullptr;
    QFrame* sepParameters4 = nullptr;
    QLineEdit* efLateralsPerCell = nullptr;
    QLabel* stLateralsPerCell = nullptr;
    QLineEdit* efLateralLength = nullptr;
    QLabel* stLateralLength = nullptr;
    MenuBox* pmLateralPC = nullptr;
    QLabel* stLateralPC = nullptr;
    MenuBox* pmLateralSize = nullptr;
    QLabel* stLateralSize = nullptr;
    MenuBox* cboOrificeSize = nullptr; // editable
    QLabel* stOrificeSize = nullptr;
    MenuBox* cboOrificeSpacing = nullptr; // editable
    QLabel* stOrificeSpacing = nullptr;
    MenuBox* cboResidualHead = nullptr; // editable
    QLabel* stResidualHead = nullptr;
    QLabel* stDesignFlowRate = nullptr;
    QLineEdit* efDesignFlowRate = nullptr;
    QFrame* sepParameters5 = nullptr;
    MenuBox* pmFlowmeter = nullptr;
    QLabel* stFlowmeter = nullptr;
    QLineEdit* efAddonLbl = nullptr;
    QLineEdit* efAddon = nullptr;
    QLabel* stAddOn = nullptr;

    // ---- Start tab ----
    QGroupBox* GroupBox4 = nullptr;
    platform::HtmlView* HTMLViewer1 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    ControlSet<OptionButton> rbPressurized; // 0 "Pressurized", 1 "Non-Pressurized"
    QGroupBox* GroupBox2 = nullptr;
    ControlSet<OptionButton> rbProjectType; // 0, 1, 2
    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* efProjectName1 = nullptr;
    QLineEdit* efProjectName2 = nullptr;
    QLabel* stProjectName2 = nullptr;
    QLabel* stProjectName1 = nullptr;
    QGroupBox* GroupBox5 = nullptr;
    QPushButton* pbNew = nullptr;
    QPushButton* pbOpen = nullptr;
    QTreeWidget* lbRecents = nullptr;
    QPushButton* pbBrowse = nullptr;
    QGroupBox* GroupBox9 = nullptr;
    Canvas* Canvas2 = nullptr;

    // ---- Chart tab ----
    QLabel* stNetDisch = nullptr;
    Canvas* cvChart = nullptr;
    ControlSet<AxisLabel> stYAxis; // member 0 at design, more made by the chart drawing
    ControlSet<AxisLabel> stXaxis; // member 0 at design, more made by the chart drawing
    Canvas* cvTDH = nullptr;
    QGroupBox* GroupBox8 = nullptr;
    QTextEdit* efPumpDesc = nullptr;
    QLabel* StaticText19 = nullptr;
    QGroupBox* gbSizePump1 = nullptr;
    QLabel* stTDH1 = nullptr;
    QLabel* stTotalFlowRate1 = nullptr;
    QLabel* stGPMChart = nullptr;
    QLabel* stTDHChart = nullptr;
    QGroupBox* GroupBox10 = nullptr;
    QTreeWidget* lbCharts = nullptr;
    QGroupBox* GroupBox11 = nullptr;
    QLabel* StaticText20 = nullptr;
    QLabel* StaticText21 = nullptr;
    QPushButton* bbMarkSpecs1 = nullptr;  // "Clear" (bevel button: takes no focus)
    QPushButton* bbMarkSpecs11 = nullptr; // "Find"
    QLabel* StaticText22 = nullptr;
    QLineEdit* efFindPumpGPM = nullptr;
    QLineEdit* efFindPumpTDH = nullptr;
    QLineEdit* efFindPumpTDHPercent = nullptr;
    QLabel* StaticText221 = nullptr;
    QGroupBox* GroupBox12 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText3 = nullptr;
    QLabel* StaticText4 = nullptr;
    QLabel* StaticText5 = nullptr;
    Canvas* cvLegend = nullptr;
    QLabel* StaticText23 = nullptr;

private:
    QWidget* content_ = nullptr;
};

} // namespace kestrolane
