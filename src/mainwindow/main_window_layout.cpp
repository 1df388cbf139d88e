// The design of the main window: every control of the window, in the order in which the window
// makes them (later controls lie above earlier ones where they overlap), with its design settings.
// Positions are window coordinates (the client area's top left corner), also for controls inside a
// tab page or a group box. Settings that a row leaves out take the shared value of its kind
// (the Shared* functions below).

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <set>
#include <string>
#include <type_traits>

#include "mainwindow/main_window_controls.h"
#include "model/runtime_exception.h"
#include "platform/control_factory.h"
#include "platform/html_view.h"

namespace kestrolane {
namespace {

using C = MainWindowControls;

// Each kind picks the widget class that MakeControl builds for a row, and also its shared font
// face and boldness. For example, a GroupBox gets a QGroupBox, the System face and bold text,
// while a Label gets the SmallSystem face and no bold unless its row says otherwise.
enum class Kind {
    TabPanel,
    GroupBox,
    Label,
    TextField,
    TextArea,
    PopupMenu,
    ComboBox,
    Separator,
    PushButton,
    BevelButton,
    ListBox,
    HTMLView,
    Canvas,
    OptionButton,
};

using controls::Face;
using controls::Flag;
using controls::kSharedAlign;
using controls::Resolve;

using Binder = void (*)(C&, QWidget*);

// One control of the design (platform/control_factory.h), with the settings only the main
// window's controls have.
struct Row : controls::ControlRow<Row, Kind, Binder> {
    using ControlRow::ControlRow;

    // Each setter stores one setting and returns the row, so a table entry can chain settings
    // after the constructor, as in `.ListIndex(5).TabIndex(3)`.
    Row& ListIndex(int v) {
        listIndex = v;
        return *this;
    }
    Row& Multiline(Flag v) {
        multiline = v;
        return *this;
    }
    Row& ReadOnly(Flag v) {
        readOnly = v;
        return *this;
    }
    Row& AcceptTabs(bool v) {
        acceptTabs = v;
        return *this;
    }
    Row& Visible(bool v) {
        visible = v;
        return *this;
    }
    Row& Hierarchical(bool v) {
        hierarchical = v;
        return *this;
    }
    Row& MultipleSelection(bool v) {
        multiSelect = v;
        return *this;
    }

    int listIndex = 0; // selected row of a pop-up menu or combo box (kept only if it has rows)
    // Shared leaves the choice to MakeControl, which resolves it to true, so a label wraps unless
    // its row passes Multiline(No). The other kinds never read this setting.
    Flag multiline = Flag::Shared;
    // Shared resolves to true for text fields and to false for text areas, so result fields come
    // out read-only unless their row passes ReadOnly(No), and the message area stays editable. The
    // other kinds ignore this setting.
    Flag readOnly = Flag::Shared;
    bool acceptTabs = false; // a text field that keeps the Tab key
    // MakeControl applies this with setVisible on every control it makes. Rows such as the hidden
    // cvAlert members and the design flow rate pair pass false.
    bool visible = true;
    bool hierarchical = false; // list box rows can be folders
    bool multiSelect = false;  // list box: several rows can be selected
};

// Stores a new control into the pointer member of its name; a control of another class than the
// member's is a fault of the table.
template <auto Member> void Bind(C& controls, QWidget* widget) {
    using Target = std::remove_pointer_t<std::remove_reference_t<decltype(controls.*Member)>>;
    // Target is the class the member points to. When the widget that the row's kind produced is
    // not of that class or derived from it, the cast yields null and the program stops with an
    // exception at startup, so a null pointer is never stored in the member.
    auto* typed = dynamic_cast<Target*>(widget);
    if (!typed)
        throw IllegalCastException(
            QStringLiteral("Control %1 has the wrong class").arg(widget->objectName()));
    // From here on the window's code reaches this control through the member named in the row.
    controls.*Member = typed;
}

// Adds a new member to its control set.
template <auto Set> void BindMember(C& controls, QWidget* widget) {
    using Member = std::remove_pointer_t<decltype((controls.*Set)(0))>;
    // Member is the class that the set's call operator returns a pointer to. Rows of one set are
    // bound in table order, so cvAlert's members arrive with indices 6, 7, 8 … 16, then 5, 3, 4,
    // 2, 1 and 0 last.
    auto* typed = dynamic_cast<Member*>(widget);
    if (!typed)
        throw IllegalCastException(
            QStringLiteral("Member of %1 has the wrong class").arg(widget->objectName()));
    (controls.*Set).Add(typed);
}

// Each macro expands to two constructor arguments: the member's name as a string and the binder
// for that member. For example, KL_CONTROL(tabMain) becomes "tabMain", &Bind<&C::tabMain>, and the
// name is later used both as the object name and as the parent key of the rows under it.
#define KL_CONTROL(n) #n, &Bind < &C::n>
#define KL_MEMBER(n) #n, &BindMember < &C::n>

using K = Kind;
// Short names that keep the Flag settings in the table rows readable.
constexpr Flag Yes = Flag::Yes;
constexpr Flag No = Flag::No;

// clang-format off
const Row kRows[] = {
    // ---- Batch 1 ----
    Row(KL_CONTROL(tabMain), K::TabPanel, nullptr, 0, 20, 14, 984, 685).List("Start\nParameters\nChart").TextFont(Face::System).Bold(No),
    Row(KL_CONTROL(gbCalculation), K::GroupBox, "tabMain", 2, 376, 44, 322, 215, "Calculations").TabIndex(153),
    Row(KL_CONTROL(efOrificeFlowRate), K::TextField, "gbCalculation", 2, 613, 69, 49, 19, "0.00").TabIndex(0).AcceptTabs(true),
    Row(KL_CONTROL(stOrificeFlowRate), K::Label, "gbCalculation", 2, 389, 70, 215, 17, "Minimum Flow Rate per Orifice (gpm)").TabIndex(1),
    Row(KL_CONTROL(stOrificesperZone), K::Label, "gbCalculation", 2, 389, 97, 215, 17, "Number of Orifices per Zone").TabIndex(2),
    Row(KL_CONTROL(efOrificesPerZone), K::TextField, "gbCalculation", 2, 613, 96, 49, 19, "0").TabIndex(3).AcceptTabs(true),
    Row(KL_CONTROL(stActualFlowRate), K::Label, "gbCalculation", 2, 389, 124, 215, 17, "Total Flow Rate per Zone (gpm)").TabIndex(4),
    Row(KL_CONTROL(efActualFlowRate), K::TextField, "gbCalculation", 2, 613, 123, 49, 19, "0.0").TabIndex(5).AcceptTabs(true),
    Row(KL_CONTROL(efLinesPerZone), K::TextField, "gbCalculation", 2, 613, 150, 49, 19, "0").TabIndex(6).AcceptTabs(true),
    Row(KL_CONTROL(stLinesPerZone), K::Label, "gbCalculation", 2, 389, 151, 215, 17, "Number of Laterals per Zone").TabIndex(7),
    Row(KL_CONTROL(stPercentDiff), K::Label, "gbCalculation", 2, 389, 178, 215, 17, "% Flow Differential 1st and Last Orifice").TabIndex(8),
    Row(KL_CONTROL(efPercentDiff), K::TextField, "gbCalculation", 2, 613, 177, 49, 19, "0").TabIndex(9).AcceptTabs(true),
    Row(KL_CONTROL(efVelocityPreV), K::TextField, "gbCalculation", 2, 613, 204, 49, 19, "0").TabIndex(10).AcceptTabs(true),
    Row(KL_CONTROL(stVelocityPreV), K::Label, "gbCalculation", 2, 376, 205, 228, 17, "Transport Pipe Velocity Before Valve (m/s)").TabIndex(11),
    Row(KL_CONTROL(stVelocityPostV), K::Label, "gbCalculation", 2, 376, 232, 228, 17, "Transport Pipe Velocity After Valve (f/s)").TabIndex(12),
    Row(KL_CONTROL(efVelocityPostV), K::TextField, "gbCalculation", 2, 613, 231, 49, 19, "0").TabIndex(13).AcceptTabs(true),
    Row(KL_CONTROL(gbStaticHead), K::GroupBox, "tabMain", 2, 714, 44, 279, 81, "Static Heads").TabIndex(152),
    Row(KL_CONTROL(efResidualHead2), K::TextField, "gbStaticHead", 2, 928, 96, 49, 19, "0.0").TabIndex(0).AcceptTabs(true),
    Row(KL_CONTROL(efManifoldLift2), K::TextField, "gbStaticHead", 2, 928, 69, 49, 19, "0.0 ").TabIndex(1).AcceptTabs(true),
    Row(KL_CONTROL(gbFrictionalHeadLoss), K::GroupBox, "tabMain", 2, 376, 270, 323, 241, "Frictional Head Losses").TabIndex(151),
    Row(KL_CONTROL(efDischHL), K::TextField, "gbFrictionalHeadLoss", 2, 613, 297, 49, 19, "0.0").TabIndex(0).AcceptTabs(true),
    Row(KL_CONTROL(stDischHL), K::Label, "gbFrictionalHeadLoss", 2, 384, 300, 220, 17, "Loss through Discharge (feet)").TabIndex(1),
    Row(KL_CONTROL(efTransHLPreV), K::TextField, "gbFrictionalHeadLoss", 2, 613, 324, 49, 19, "0.0").TabIndex(2).AcceptTabs(true),
    Row(KL_CONTROL(stTransHLPreV), K::Label, "gbFrictionalHeadLoss", 2, 384, 326, 220, 17, "Loss in Transport Pipe before Valve (feet)").TabIndex(3),
    Row(KL_CONTROL(stValveHL), K::Label, "gbFrictionalHeadLoss", 2, 384, 352, 220, 17, "Loss through Distributing Valve (feet)").TabIndex(4),
    Row(KL_CONTROL(efValveHL), K::TextField, "gbFrictionalHeadLoss", 2, 613, 350, 49, 19, "0.0").TabIndex(5).AcceptTabs(true),
    Row(KL_CONTROL(efTransHLPostV), K::TextField, "gbFrictionalHeadLoss", 2, 613, 376, 49, 19, "0.0").TabIndex(6).AcceptTabs(true),
    Row(KL_CONTROL(stTransHLPostV), K::Label, "gbFrictionalHeadLoss", 2, 384, 378, 220, 17, "Loss in transport pipe after valve (feet)").TabIndex(7),
    Row(KL_CONTROL(efManifoldHL), K::TextField, "gbFrictionalHeadLoss", 2, 613, 402, 49, 19, "0.0").TabIndex(8).AcceptTabs(true),
    Row(KL_CONTROL(stManifoldHL), K::Label, "gbFrictionalHeadLoss", 2, 384, 404, 220, 17, "Loss in Manifold (feet)").TabIndex(9),

    // ---- Batch 2 ----
    Row(KL_CONTROL(efLateralHL), K::TextField, "gbFrictionalHeadLoss", 2, 613, 429, 49, 19, "0.0").TabIndex(10).AcceptTabs(true),
    Row(KL_CONTROL(stLateralHL), K::Label, "gbFrictionalHeadLoss", 2, 384, 431, 220, 17, "Loss in Laterals (feet)").TabIndex(11),
    Row(KL_CONTROL(stFlowmeterHL), K::Label, "gbFrictionalHeadLoss", 2, 384, 458, 220, 17, "Losses through Flow Meter (feet)").TabIndex(12),
    Row(KL_CONTROL(stAddonHL), K::Label, "gbFrictionalHeadLoss", 2, 384, 485, 220, 17, "'Add-on' Friction Losses (feet)").TabIndex(13),
    Row(KL_CONTROL(efAddonHL), K::TextField, "gbFrictionalHeadLoss", 2, 613, 483, 49, 19, "0.0").TabIndex(14).AcceptTabs(true),
    Row(KL_CONTROL(efFlowmeterHL), K::TextField, "gbFrictionalHeadLoss", 2, 613, 456, 49, 19, "0.0").TabIndex(15).AcceptTabs(true),
    // The input group's own focus place is not part of the design; its entry controls' are.
    Row(KL_CONTROL(gbParameters), K::GroupBox, "tabMain", 2, 32, 44, 328, 645, "Input Parameters"),
    Row(KL_CONTROL(stTransLenPreV), K::Label, "gbParameters", 2, 53, 98, 200, 16, "Transport Length Before Valve (feet)"),
    Row(KL_CONTROL(efTransLenPreV), K::TextField, "gbParameters", 2, 261, 96, 65, 19, "0.00").TabIndex(1).ReadOnly(No),
    Row(KL_CONTROL(pmTransPCPreV), K::PopupMenu, "gbParameters", 2, 262, 123, 65, 20).ListIndex(0).TabIndex(2),
    Row(KL_CONTROL(stTransPCPreV), K::Label, "gbParameters", 2, 53, 125, 200, 16, "Transport Pipe Class/Schedule"),
    Row(KL_CONTROL(stTransSizePreV), K::Label, "gbParameters", 2, 53, 152, 200, 16, "Transport Line Size (inches)"),
    Row(KL_CONTROL(pmTransSizePreV), K::PopupMenu, "gbParameters", 2, 262, 150, 65, 20).ListIndex(5).TabIndex(3),
    Row(KL_CONTROL(sepParameters1), K::Separator, "gbParameters", 2, 47, 176, 287, 2),
    Row(KL_CONTROL(pmValveModel), K::PopupMenu, "gbParameters", 2, 262, 186, 65, 20).List("None\n7202\n7203\n7204\n7405\n7406\n9202\n9203\n9204\n9405\n9406").ListIndex(-1).TabIndex(4),
    Row(KL_CONTROL(stValveModel), K::Label, "gbParameters", 2, 53, 189, 200, 16, "Distributing Valve Model"),
    Row(KL_CONTROL(stTransLenPostV), K::Label, "gbParameters", 2, 53, 224, 200, 16, "Transport Length After Valve (feet)"),
    Row(KL_CONTROL(efTransLenPostV), K::TextField, "gbParameters", 2, 262, 222, 65, 19, "0.00").TabIndex(5).ReadOnly(No),
    Row(KL_CONTROL(stTransPCPostV), K::Label, "gbParameters", 2, 53, 251, 200, 16, "Transport Pipe Class/Schedule"),
    Row(KL_CONTROL(pmTransPCPostV), K::PopupMenu, "gbParameters", 2, 262, 249, 65, 20).ListIndex(0).TabIndex(6),
    Row(KL_CONTROL(stTransSizePostV), K::Label, "gbParameters", 2, 53, 278, 200, 16, "Transport Line Size (inches)"),
    Row(KL_CONTROL(pmTransSizePostV), K::PopupMenu, "gbParameters", 2, 262, 276, 65, 20).ListIndex(5).TabIndex(7),
    Row(KL_CONTROL(stManifoldSize), K::Label, "gbParameters", 2, 53, 398, 200, 16, "Manifold Line Size (inches)"),
    Row(KL_CONTROL(pmManifoldSize), K::PopupMenu, "gbParameters", 2, 262, 397, 65, 20).ListIndex(3).TabIndex(11),
    Row(KL_CONTROL(stManifoldLift), K::Label, "gbParameters", 2, 53, 317, 200, 16, "Max Elevation Lift (feet)"),
    Row(KL_CONTROL(efManifoldLift), K::TextField, "gbParameters", 2, 262, 315, 65, 19, "0.00").TabIndex(8).ReadOnly(No),
    Row(KL_CONTROL(efManifoldLength), K::TextField, "gbParameters", 2, 262, 343, 65, 19, "0.00").TabIndex(9).ReadOnly(No),
    Row(KL_CONTROL(stManifoldLength), K::Label, "gbParameters", 2, 53, 344, 200, 16, "Manifold Length (feet)"),
    Row(KL_CONTROL(stManifoldPC), K::Label, "gbParameters", 2, 53, 372, 200, 16, "Manifold Pipe Class/Schedule"),
    Row(KL_CONTROL(pmManifoldPC), K::PopupMenu, "gbParameters", 2, 262, 370, 65, 20).ListIndex(0).TabIndex(10),

    // ---- Batch 3 ----
    Row(KL_CONTROL(sepParameters2), K::Separator, "gbParameters", 2, 47, 211, 287, 2),
    Row(KL_CONTROL(sepParameters3), K::Separator, "gbParameters", 2, 47, 303, 287, 2),
    Row(KL_CONTROL(sepParameters4), K::Separator, "gbParameters", 2, 47, 423, 287, 2),
    Row(KL_CONTROL(efLateralsPerCell), K::TextField, "gbParameters", 2, 262, 437, 65, 19, "0").TabIndex(12).ReadOnly(No),
    Row(KL_CONTROL(efLateralLength), K::TextField, "gbParameters", 2, 262, 464, 65, 19, "0.00").TabIndex(13).ReadOnly(No),
    Row(KL_CONTROL(stLateralPC), K::Label, "gbParameters", 2, 53, 493, 200, 16, "Lateral Pipe Class/Schedule"),
    Row(KL_CONTROL(stLateralLength), K::Label, "gbParameters", 2, 53, 465, 200, 16, "Lateral Length (feet)"),
    Row(KL_CONTROL(efAddonLbl), K::TextField, "gbParameters", 2, 76, 661, 144, 19, "'Add-on' Friction Losses").TabIndex(20).ReadOnly(No),
    Row(KL_CONTROL(efAddon), K::TextField, "gbParameters", 2, 262, 661, 65, 19, "0.00").TabIndex(21).ReadOnly(No),
    Row(KL_CONTROL(pmFlowmeter), K::PopupMenu, "gbParameters", 2, 262, 634, 65, 20).ListIndex(0).TabIndex(19),
    Row(KL_CONTROL(sepParameters5), K::Separator, "gbParameters", 2, 47, 624, 287, 2),
    Row(KL_CONTROL(stFlowmeter), K::Label, "gbParameters", 2, 53, 636, 200, 16, "Flow Meter (inches)"),
    Row(KL_CONTROL(stAddOn), K::Label, "gbParameters", 2, 203, 662, 50, 16, "(feet)"),
    Row(KL_CONTROL(pmLateralSize), K::PopupMenu, "gbParameters", 2, 262, 518, 65, 20).ListIndex(3).TabIndex(15),
    Row(KL_CONTROL(stLateralSize), K::Label, "gbParameters", 2, 53, 519, 200, 16, "Lateral Line Size (inches)"),
    Row(KL_CONTROL(pmLateralPC), K::PopupMenu, "gbParameters", 2, 262, 491, 65, 20).ListIndex(0).TabIndex(14),
    Row(KL_CONTROL(cboOrificeSpacing), K::ComboBox, "gbParameters", 2, 262, 571, 65, 19).ListIndex(0).TabIndex(17),
    Row(KL_CONTROL(stOrificeSpacing), K::Label, "gbParameters", 2, 53, 573, 200, 16, "Orifice Spacing (feet)"),
    Row(KL_CONTROL(cboOrificeSize), K::ComboBox, "gbParameters", 2, 262, 544, 65, 19).ListIndex(0).TabIndex(16),
    Row(KL_CONTROL(stOrificeSize), K::Label, "gbParameters", 2, 53, 546, 200, 16, "Orifice Size (inches)"),
    Row(KL_CONTROL(stDischSize), K::Label, "gbParameters", 2, 53, 72, 200, 16, "Discharge Assembly Size (inches)"),
    Row(KL_CONTROL(pmDischSize), K::PopupMenu, "gbParameters", 2, 261, 70, 65, 20).ListIndex(3).TabIndex(0),
    Row(KL_CONTROL(stDesignFlowRate), K::Label, "gbParameters", 2, 47, 616, 200, 16, "Design Flow Rate (gal)").Visible(false),
    Row(KL_CONTROL(efDesignFlowRate), K::TextField, "gbParameters", 2, 53, 616, 65, 19, "0.00").TabIndex(49).ReadOnly(No).Visible(false),
    Row(KL_CONTROL(cboResidualHead), K::ComboBox, "gbParameters", 2, 262, 598, 65, 19).ListIndex(0).TabIndex(18),
    Row(KL_CONTROL(stResidualHead), K::Label, "gbParameters", 2, 53, 600, 200, 16, "Residual Head at Last Orifice (feet)"),
    Row(KL_CONTROL(stLateralsPerCell), K::Label, "gbParameters", 2, 53, 438, 200, 16, "Number of Laterals per Cell"),
    Row(KL_CONTROL(gbMsgBox), K::GroupBox, "tabMain", 2, 376, 532, 617, 156, "").TabIndex(157),
    Row(KL_CONTROL(efMsgBox), K::TextArea, "gbMsgBox", 2, 384, 539, 602, 141).TabIndex(0).ReadOnly(No),
    Row(KL_CONTROL(stNetDisch), K::Label, "tabMain", 3, 485, 672, 144, 20, "Net Discharge (gpm)").TabIndex(2).TextFont(Face::System).Bold(Yes).TextAlign(0).Multiline(No),

    // ---- Batch 4 ----
    Row(KL_CONTROL(gbPipeVolumes), K::GroupBox, "tabMain", 2, 714, 140, 279, 197, "Pipe Volumes").TabIndex(158).TextSize(12),
    Row(KL_CONTROL(stTotalVolPreV), K::Label, "gbPipeVolumes", 2, 719, 283, 199, 20, "Total volume before valve (gals)").TabIndex(8).Multiline(No),
    Row(KL_CONTROL(efTotalVolPostV), K::TextField, "gbPipeVolumes", 2, 928, 309, 49, 19, "0.0").TabIndex(10),
    Row(KL_CONTROL(sepVol1), K::Separator, "gbPipeVolumes", 2, 734, 273, 243, 1).TabIndex(12),
    Row(KL_CONTROL(stVolLat), K::Label, "gbPipeVolumes", 2, 719, 246, 199, 20, "Volume of Laterals per zone (gals)").TabIndex(13).Multiline(No),
    Row(KL_CONTROL(efVolLat), K::TextField, "gbPipeVolumes", 2, 928, 246, 49, 19, "0.0").TabIndex(14),
    Row(KL_CONTROL(efVolMan), K::TextField, "gbPipeVolumes", 2, 928, 219, 49, 19, "0.0").TabIndex(15),
    Row(KL_CONTROL(stVolMan), K::Label, "gbPipeVolumes", 2, 719, 219, 199, 20, "Volume of Manifold (gals)").TabIndex(16).Multiline(No),
    Row(KL_CONTROL(efVolTransPostV), K::TextField, "gbPipeVolumes", 2, 928, 192, 49, 19, "0.0").TabIndex(17),
    Row(KL_CONTROL(stVolTransPostV), K::Label, "gbPipeVolumes", 2, 719, 192, 199, 20, "Vol of Trans Line After Valve (gals)").TabIndex(18).Multiline(No),
    Row(KL_CONTROL(efVolTransPreV), K::TextField, "gbPipeVolumes", 2, 928, 164, 49, 19, "0.0").TabIndex(19),
    Row(KL_CONTROL(stVolTransPreV), K::Label, "gbPipeVolumes", 2, 719, 165, 199, 20, "Vol of Trans Line Before Valve (gals)").TabIndex(20).Multiline(No),
    Row(KL_CONTROL(stTotalVolPostV), K::Label, "gbPipeVolumes", 2, 719, 309, 199, 20, "Total volume after valve (gals)").TabIndex(21).Multiline(No),
    Row(KL_CONTROL(efTotalVolPreV), K::TextField, "gbPipeVolumes", 2, 928, 282, 49, 19, "0.0").TabIndex(22),
    Row(KL_CONTROL(gbSizePump), K::GroupBox, "tabMain", 2, 714, 349, 279, 83, "Minimum Pump Requirements").TabIndex(159),
    Row(KL_CONTROL(efTDH), K::TextField, "gbSizePump", 2, 928, 404, 49, 19, "0.0").TabIndex(1).AcceptTabs(true),
    Row(KL_CONTROL(efTotalFlowRate), K::TextField, "gbSizePump", 2, 928, 376, 49, 19, "0.0").TabIndex(2).AcceptTabs(true),
    Row(KL_CONTROL(stTDH), K::Label, "gbSizePump", 2, 719, 408, 187, 16, "Total Dynamic Head (feet)").TabIndex(3),
    Row(KL_CONTROL(stTotalFlowRate), K::Label, "gbSizePump", 2, 719, 379, 187, 17, "Design Flow Rate (gpm)").TabIndex(4),
    Row(KL_MEMBER(cvAlert), K::Canvas, "tabMain", 2, 855, 495, 17, 24).Index(6).TabIndex(160).Visible(false),
    Row(KL_MEMBER(cvAlert), K::Canvas, "tabMain", 2, 855, 465, 17, 24).Index(7).TabIndex(161).Visible(false),
    Row(KL_MEMBER(cvAlert), K::Canvas, "tabMain", 2, 705, 464, 17, 24).Index(8).TabIndex(162).Visible(false),
    Row(KL_MEMBER(cvAlert), K::Canvas, "tabMain", 2, 735, 465, 17, 24).Index(9).TabIndex(163).Visible(false),
    Row(KL_MEMBER(cvAlert), K::Canvas, "tabMain", 2, 825, 465, 17, 24).Index(10).TabIndex(164).Visible(false),
    Row(KL_MEMBER(cvAlert), K::Canvas, "tabMain", 2, 885, 465, 17, 24).Index(11).TabIndex(165).Visible(false),
    Row(KL_MEMBER(cvAlert), K::Canvas, "tabMain", 2, 885, 495, 17, 24).Index(12).TabIndex(166).Visible(false),
    Row(KL_MEMBER(cvAlert), K::Canvas, "tabMain", 2, 944, 495, 17, 24).Index(13).TabIndex(167).Visible(false),
    Row(KL_MEMBER(cvAlert), K::Canvas, "tabMain", 2, 914, 495, 17, 24).Index(14).TabIndex(168).Visible(false),
    Row(KL_MEMBER(cvAlert), K::Canvas, "tabMain", 2, 795, 465, 17, 24).Index(15).TabIndex(169).Visible(false),
    Row(KL_MEMBER(cvAlert), K::Canvas, "tabMain", 2, 765, 465, 17, 24).Index(16).TabIndex(170).Visible(false),

    // ---- Batch 5 ----
    Row(KL_MEMBER(cvAlert), K::Canvas, "tabMain", 2, 973, 495, 17, 24).Index(5).TabIndex(171).Visible(false),
    Row(KL_MEMBER(cvAlert), K::Canvas, "tabMain", 2, 765, 493, 17, 24).Index(3).TabIndex(172).Visible(false),
    Row(KL_MEMBER(cvAlert), K::Canvas, "tabMain", 2, 795, 495, 17, 24).Index(4).TabIndex(173).Visible(false),
    Row(KL_MEMBER(cvAlert), K::Canvas, "tabMain", 2, 735, 495, 17, 24).Index(2).TabIndex(174).Visible(false),
    Row(KL_MEMBER(cvAlert), K::Canvas, "tabMain", 2, 705, 495, 17, 24).Index(1).TabIndex(175),
    Row(KL_MEMBER(cvAlert), K::Canvas, "tabMain", 2, 825, 495, 17, 24).Index(0).TabIndex(176),
    Row(KL_CONTROL(cvChart), K::Canvas, "tabMain", 3, 346, 67, 423, 581).TabIndex(0),
    Row(KL_MEMBER(stYAxis), K::Label, "tabMain", 3, 312, 635, 30, 20, "400").Index(0).TabIndex(3).Multiline(No),
    Row(KL_MEMBER(stXaxis), K::Label, "tabMain", 3, 334, 656, 30, 20, "0").Index(0).TabIndex(4).TextAlign(1).Multiline(No),
    Row(KL_CONTROL(GroupBox4), K::GroupBox, "tabMain", 1, 32, 56, 363, 625, "News").TabIndex(7).Bold(No),
    Row(KL_CONTROL(HTMLViewer1), K::HTMLView, "GroupBox4", 1, 39, 79, 350, 595).TabIndex(0),
    Row(KL_CONTROL(cvTDH), K::Canvas, "tabMain", 3, 286, 237, 21, 210).TabIndex(7),
    Row(KL_CONTROL(GroupBox8), K::GroupBox, "tabMain", 3, 789, 67, 202, 333, "").TabIndex(9).Bold(No),
    Row(KL_CONTROL(efPumpDesc), K::TextArea, "GroupBox8", 3, 796, 73, 188, 321).TabIndex(0).ReadOnly(Yes),
    Row(KL_CONTROL(StaticText19), K::Label, "tabMain", 3, 796, 49, 100, 16, "Pump Descriptions").TabIndex(12).Bold(Yes).TextAlign(0).Multiline(No),
    Row(KL_CONTROL(GroupBox3), K::GroupBox, "tabMain", 1, 422, 583, 368, 91, "System Type").TabIndex(8),
    Row(KL_MEMBER(rbPressurized), K::OptionButton, "GroupBox3", 1, 438, 612, 283, 20, "Pressurized").Index(0).TabIndex(0),
    Row(KL_MEMBER(rbPressurized), K::OptionButton, "GroupBox3", 1, 438, 636, 283, 20, "Non-Pressurized").Index(1).TabIndex(1),
    Row(KL_CONTROL(GroupBox2), K::GroupBox, "tabMain", 1, 422, 455, 368, 111, "Project Type").TabIndex(9),
    Row(KL_MEMBER(rbProjectType), K::OptionButton, "GroupBox2", 1, 438, 487, 283, 20, "Single Family Residence").Index(0).TabIndex(0),
    Row(KL_MEMBER(rbProjectType), K::OptionButton, "GroupBox2", 1, 438, 510, 283, 20, "Multiple Family Residence").Index(1).TabIndex(1),
    Row(KL_MEMBER(rbProjectType), K::OptionButton, "GroupBox2", 1, 438, 532, 283, 20, "Commercial").Index(2).TabIndex(2),
    Row(KL_CONTROL(GroupBox1), K::GroupBox, "tabMain", 1, 422, 358, 368, 85, "Project Name").TabIndex(10),
    Row(KL_CONTROL(efProjectName1), K::TextField, "GroupBox1", 1, 510, 384, 236, 19, "").TabIndex(0).TextAlign(1).ReadOnly(No),
    Row(KL_CONTROL(efProjectName2), K::TextField, "GroupBox1", 1, 510, 415, 236, 19, "").TabIndex(1).TextAlign(1).ReadOnly(No),
    Row(KL_CONTROL(stProjectName2), K::Label, "GroupBox1", 1, 432, 417, 66, 16, "Line 2").TabIndex(2),
    Row(KL_CONTROL(stProjectName1), K::Label, "GroupBox1", 1, 432, 387, 66, 16, "Line 1").TabIndex(3),
    Row(KL_CONTROL(GroupBox5), K::GroupBox, "tabMain", 1, 422, 56, 368, 290, "Recent Projects").TabIndex(11).Bold(No),
    Row(KL_CONTROL(pbNew), K::PushButton, "GroupBox5", 1, 462, 310, 80, 20, "New").TabIndex(1),
    Row(KL_CONTROL(pbOpen), K::PushButton, "GroupBox5", 1, 566, 310, 80, 20, "Open").TabIndex(2).Enabled(false),

    // ---- Batch 6 ----
    Row(KL_CONTROL(lbRecents), K::ListBox, "GroupBox5", 1, 429, 80, 354, 206).List("File\tProject Name").TabIndex(0).TextFont(Face::System),
    Row(KL_CONTROL(pbBrowse), K::PushButton, "GroupBox5", 1, 672, 310, 80, 20, "Browse").TabIndex(3),
    Row(KL_CONTROL(GroupBox9), K::GroupBox, "tabMain", 1, 816, 66, 168, 172, "").TabIndex(13).Bold(No),
    Row(KL_CONTROL(gbSizePump1), K::GroupBox, "tabMain", 3, 50, 53, 217, 70, "Size Pump For").TabIndex(13).TextFont(Face::SmallSystem),
    Row(KL_CONTROL(stTDH1), K::Label, "gbSizePump1", 3, 61, 100, 150, 16, "Total Dynamic Head (feet)").TabIndex(0),
    Row(KL_CONTROL(stTotalFlowRate1), K::Label, "gbSizePump1", 3, 61, 78, 150, 17, "Design Flow Rate (gpm)").TabIndex(3),
    Row(KL_CONTROL(stGPMChart), K::Label, "gbSizePump1", 3, 211, 78, 42, 17, "000.0").TabIndex(4).Bold(Yes),
    Row(KL_CONTROL(stTDHChart), K::Label, "gbSizePump1", 3, 211, 100, 42, 17, "000.0").TabIndex(5).Bold(Yes),
    Row(KL_CONTROL(GroupBox10), K::GroupBox, "tabMain", 3, 50, 135, 217, 335, "Choose Pumps").TabIndex(14).TextFont(Face::SmallSystem),
    Row(KL_CONTROL(lbCharts), K::ListBox, "GroupBox10", 3, 58, 157, 202, 305).TabIndex(0).TextFont(Face::SmallSystem).Hierarchical(true).MultipleSelection(true),
    Row(KL_CONTROL(stManifoldLift2), K::Label, "tabMain", 2, 719, 71, 188, 17, "Lift to Manifold (feet)").TabIndex(177),
    Row(KL_CONTROL(stResidualhead2), K::Label, "tabMain", 2, 719, 97, 188, 17, "Residual Head at Last Orifice (feet)").TabIndex(178),
    Row(KL_CONTROL(GroupBox11), K::GroupBox, "tabMain", 3, 802, 488, 174, 158, "Find Pumps").TabIndex(15).TextFont(Face::SmallSystem),
    Row(KL_CONTROL(StaticText20), K::Label, "GroupBox11", 3, 807, 525, 39, 20, "GPM:").TabIndex(2).Multiline(No),
    Row(KL_CONTROL(StaticText21), K::Label, "GroupBox11", 3, 807, 556, 39, 20, "TDH:").TabIndex(3).Multiline(No),
    Row(KL_CONTROL(bbMarkSpecs1), K::BevelButton, "GroupBox11", 3, 893, 597, 60, 22, "Clear").TabIndex(4),
    Row(KL_CONTROL(bbMarkSpecs11), K::BevelButton, "GroupBox11", 3, 821, 597, 60, 22, "Find").TabIndex(5),
    Row(KL_CONTROL(StaticText22), K::Label, "GroupBox11", 3, 959, 556, 12, 20, "%").TabIndex(7).TextAlign(0).Multiline(No),
    Row(KL_CONTROL(efFindPumpGPM), K::TextField, "GroupBox11", 3, 854, 523, 48, 19, "").TabIndex(8).TextAlign(0).ReadOnly(No),
    Row(KL_CONTROL(efFindPumpTDH), K::TextField, "GroupBox11", 3, 854, 556, 48, 19, "").TabIndex(9).TextAlign(0).ReadOnly(No),
    Row(KL_CONTROL(efFindPumpTDHPercent), K::TextField, "GroupBox11", 3, 918, 556, 35, 19, "").TabIndex(10).TextAlign(0).ReadOnly(No),
    Row(KL_CONTROL(StaticText221), K::Label, "GroupBox11", 3, 906, 555, 12, 20, "+").TabIndex(11).TextAlign(0).Multiline(No),
    Row(KL_CONTROL(GroupBox12), K::GroupBox, "tabMain", 3, 50, 479, 217, 165, "Legend").TabIndex(16).TextFont(Face::SmallSystem),
    Row(KL_CONTROL(StaticText1), K::Label, "GroupBox12", 3, 73, 585, 120, 20, "Design Point:").TabIndex(0).Multiline(No),
    Row(KL_CONTROL(StaticText2), K::Label, "GroupBox12", 3, 73, 545, 120, 20, "Pump Optimal Range:").TabIndex(1).Multiline(No),
    Row(KL_CONTROL(StaticText3), K::Label, "GroupBox12", 3, 73, 505, 120, 20, "System Curve:").TabIndex(2).Multiline(No),
    Row(KL_CONTROL(StaticText4), K::Label, "GroupBox12", 3, 73, 525, 120, 20, "Pump Curve:").TabIndex(3).Multiline(No),
    Row(KL_CONTROL(StaticText5), K::Label, "GroupBox12", 3, 73, 565, 120, 20, "Curve Intersection:").TabIndex(4).Multiline(No),
    Row(KL_CONTROL(cvLegend), K::Canvas, "GroupBox12", 3, 205, 505, 36, 122).TabIndex(5),
    Row(KL_CONTROL(StaticText23), K::Label, "GroupBox12", 3, 73, 605, 120, 20, "Pump Spec:").TabIndex(6).Multiline(No),

    // ---- Batch 7 (and Timer1, which CreateControls makes after the table) ----
    Row(KL_CONTROL(Canvas2), K::Canvas, "tabMain", 1, 824, 75, 153, 154).TabIndex(14),
    Row(KL_CONTROL(GroupBox7), K::GroupBox, nullptr, 0, 1200, 272, 174, 234, "").TabIndex(1).Bold(No),
    Row(KL_CONTROL(Canvas1), K::Canvas, "GroupBox7", 0, 1207, 280, 160, 219).TabIndex(0),
};
// clang-format on

#undef KL_CONTROL
#undef KL_MEMBER

// ---- Shared settings of the kinds ----

Face SharedFace(Kind kind) {
    // Tab panels, group boxes, push buttons and option buttons default to the System face. Every
    // other kind, bevel buttons included, defaults to SmallSystem. A row's own TextFont overrides
    // this, as on gbSizePump1, which uses SmallSystem.
    switch (kind) {
    case Kind::TabPanel:
    case Kind::GroupBox:
    case Kind::PushButton:
    case Kind::OptionButton:
        return Face::System;
    default:
        return Face::SmallSystem;
    }
}

// Only group boxes are bold by default, which is why rows such as GroupBox4 and GroupBox9 pass
// Bold(No). Labels such as stGPMChart pass Bold(Yes) to become bold.
bool SharedBold(Kind kind) {
    return kind == Kind::GroupBox;
}

// Only an alignment of 3 gives right alignment, and any other value, 0 and 1 included, gives left.
// MakeControl maps kSharedAlign to 3, so text fields are right-aligned by default, and
// efProjectName1 with TextAlign(1) is left-aligned.
Qt::Alignment FieldAlignment(int align) {
    return align == 3 ? Qt::AlignRight : Qt::AlignLeft;
}

// Swallows Tab and Backtab, for the read-only result fields that keep the Tab key.
class TabKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    // Event filters run before the field's own event handling, so returning true for a Tab or
    // Backtab key press means neither the field nor Qt's focus handling sees it, and focus stays
    // in the field. Every other event goes to the base filter, which lets it through.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab) return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The chart canvas until the chart drawing takes over: a white plot area in a black frame.
void PaintEmptyChart(Canvas& canvas, QPainter& painter) {
    // The frame is one pixel narrower and shorter than the widget, because QPainter draws a
    // one-pixel rectangle outline one pixel beyond its width and height. For the 423×581 chart
    // canvas, the frame is 422×580 and its outline ends on the canvas's last column and row.
    const QRect frame = canvas.rect().adjusted(0, 0, -1, -1);
    painter.fillRect(frame, Qt::white);
    painter.setPen(Qt::black);
    painter.drawRect(frame);
}

// Makes one control of the row under its parent, placed at its window position minus the
// parent's window origin, and applies the row's design settings.
QWidget* MakeControl(const Row& row, int index, QWidget* parent, QPoint parentOrigin, TabKeeper* tabKeeper) {
    QWidget* widget = nullptr;
    // A row's explicit Bold wins; otherwise the kind's shared boldness applies, so a GroupBox row
    // without Bold comes out bold.
    const bool bold = Resolve(row.bold, SharedBold(row.kind));
    // Face::Shared means the row set no face, so the kind's shared face from SharedFace applies.
    const Face face = row.face == Face::Shared ? SharedFace(row.kind) : row.face;
    const QString text = QString::fromUtf8(row.text);
    // Only tab panels, menu boxes and list boxes use the list. Rows that give none pass their
    // default to DesignList.
    const QStringList list = controls::DesignList(row.list);

    switch (row.kind) {
    case Kind::TabPanel:
        widget = new TabPanel(parent);
        break;
    case Kind::GroupBox:
        widget = new QGroupBox(text, parent);
        break;
    case Kind::Label: {
        // A non-negative index marks a member of a control set (stYAxis, stXaxis). Those become
        // AxisLabel widgets that carry their index, and every other label becomes a plain QLabel.
        QLabel* label = index >= 0 ? new AxisLabel(index, parent) : new QLabel(parent);
        // Multiline resolves to true here, so only rows with Multiline(No) get a single-line
        // caption.
        controls::SetUpCaption(label, text, row.align, Resolve(row.multiline, true));
        widget = label;
        break;
    }
    case Kind::TextField: {
        QLineEdit* field =
            controls::MakeTextField(text, FieldAlignment(row.align == kSharedAlign ? 3 : row.align), parent);
        // Read-only by default, for the calculated result fields. Entry fields such as
        // efTransLenPreV pass ReadOnly(No).
        field->setReadOnly(Resolve(row.readOnly, true));
        // The one TabKeeper is shared by every field that keeps the Tab key. Installing it on a
        // field makes Tab and Backtab do nothing there.
        if (row.acceptTabs) field->installEventFilter(tabKeeper);
        widget = field;
        break;
    }
    case Kind::TextArea: {
        // Unlike text fields, text areas default to editable: efMsgBox stays editable, and
        // efPumpDesc passes ReadOnly(Yes).
        auto* area = new QTextEdit(parent);
        area->setAcceptRichText(true);
        area->setReadOnly(Resolve(row.readOnly, false));
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setLineWrapMode(QTextEdit::WidgetWidth);
        // With this set, Tab moves focus out of the area instead of inserting a tab character, so
        // text areas take part in the focus chain like the other controls.
        area->setTabChangesFocus(true);
        widget = area;
        break;
    }
    case Kind::PopupMenu:
    case Kind::ComboBox:
        // Pop-up menus and combo boxes share one builder, and the first argument tells them apart.
        // The row's listIndex goes along with the list; pmValveModel passes -1 with eleven rows,
        // and menus with no design rows pass 0 or 3.
        widget = controls::MakeMenuBox(row.kind == Kind::ComboBox, list, row.listIndex, parent);
        break;
    case Kind::Separator:
        widget = controls::MakeSeparator(parent);
        break;
    case Kind::PushButton:
    case Kind::BevelButton:
        widget = controls::MakePushButton(text, row.kind == Kind::BevelButton, parent);
        break;
    case Kind::ListBox: {
        auto* tree = new QTreeWidget(parent);
        const QStringList headings = controls::DesignHeadings(list);
        // There is always at least one column. With two headings the tree gets two columns and a
        // 100-pixel first column. With none, as for lbCharts, it gets one column and the header is
        // hidden.
        tree->setColumnCount(std::max<int>(1, static_cast<int>(headings.size())));
        if (headings.isEmpty()) {
            tree->setHeaderHidden(true);
        } else {
            tree->setHeaderLabels(headings);
            tree->header()->setSectionResizeMode(QHeaderView::Interactive);
            tree->header()->setSectionsMovable(false);
            tree->setColumnWidth(0, 100);
        }
        // Hierarchical trees, such as lbCharts, show the expand decoration and let rows fold open.
        // Flat ones, such as lbRecents, show neither.
        tree->setRootIsDecorated(row.hierarchical);
        tree->setItemsExpandable(row.hierarchical);
        // Multiple selection maps to ExtendedSelection, which allows Shift and Ctrl ranges;
        // otherwise only one row can be selected at a time.
        tree->setSelectionMode(row.multiSelect ? QAbstractItemView::ExtendedSelection
                                               : QAbstractItemView::SingleSelection);
        tree->setSortingEnabled(false);
        tree->setDragEnabled(false);
        tree->setDropIndicatorShown(false);
        tree->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        widget = tree;
        break;
    }
    case Kind::HTMLView: {
        // Reads no resource by itself: the news code decides what a page may load.
        auto* view = new platform::HtmlView(parent);
        // Nothing navigates by itself: the news code decides what a link does.
        view->setOpenLinks(false);
        view->setOpenExternalLinks(false);
        widget = view;
        break;
    }
    case Kind::Canvas:
        // Set members (cvAlert, which has a non-negative index) become AlertCanvas widgets with
        // their index. Single canvases such as cvChart, cvTDH, cvLegend, Canvas1 and Canvas2
        // become plain Canvas widgets.
        widget = index >= 0 ? new AlertCanvas(index, parent) : new Canvas(parent);
        break;
    case Kind::OptionButton:
        // Option buttons always belong to a set (rbPressurized, rbProjectType), so the index is
        // passed directly. The caption is set afterwards through QRadioButton's setText.
        widget = new OptionButton(index, parent);
        static_cast<QRadioButton*>(widget)->setText(text);
        break;
    }

    // The widget's position is the row's window position minus the parent's window origin. For
    // example, efOrificeFlowRate at 613,69 inside gbCalculation, which has its origin at 376,44,
    // lands at 237,25 within the group box.
    controls::PlaceControl(widget, row.name, row.rect, parentOrigin);
    // Separators and canvases draw no text, so they get no design font.
    if (row.kind != Kind::Separator && row.kind != Kind::Canvas) {
        QFont font = controls::DesignFont(face, row.textSize, bold);
        // The program rewrites these boxes as the design changes, the message list on every key.
        // Text that needs no shaping (Latin) is then laid out without the shaping engine, which
        // costs many times the rest of the layout; kerning stays, and scripts that need shaping
        // are shaped.
        if (row.kind == Kind::TextArea) font.setStyleStrategy(QFont::PreferNoShaping);
        // The font is set after the switch, so every text kind is covered by one place rather than
        // by each case.
        widget->setFont(font);
    }
    widget->setVisible(row.visible);
    // Controls start enabled, so only rows with Enabled(false), such as pbOpen, change it.
    if (!row.enabled) widget->setEnabled(false);
    return widget;
}

} // namespace

// Builds the whole window from kRows in table order, keeps the plain controls and set members in
// this object's members, gives each control set a factory for members made later, and then sets up
// the backdrop, the empty chart, the startup timer and the focus chain. The content widget becomes
// the parent of everything made here.
void MainWindowControls::CreateControls(QWidget* content) {
    content_ = content;
    // The design uses fixed window coordinates, so the client area is locked to the size those
    // coordinates were laid out for.
    content->setFixedSize(kClientWidth, kClientHeight);
    // A single filter object, owned by the content widget, serves every field with AcceptTabs and
    // is freed together with the window.
    auto* tabKeeper = new TabKeeper(content);

    using Container = controls::ControlTableBuilder::Container;
    controls::ControlTableBuilder building(content);
    // Holds the names of sets that already have a factory, so only the first-made row of each set
    // becomes its template.
    std::set<std::string> templates;
    // The factory keeps a pointer to the template row in the static table, which lives as long as
    // the program, and a copy of the parent container. A member made at run time therefore gets
    // the template's kind, size, position and settings, and only its index differs.
    const auto SetFactory = [tabKeeper](auto& set, const Row& row, Container parent) {
        using Member = std::remove_pointer_t<decltype(set(0))>;
        const Row* tmpl = &row;
        set.SetFactory([tmpl, parent, tabKeeper](int index) {
            return dynamic_cast<Member*>(MakeControl(*tmpl, index, parent.widget, parent.origin, tabKeeper));
        });
    };

    // Group boxes and tab pages are registered with the builder only after their own row is made,
    // so the table lists each container before the rows that name it as parent. Rows that come
    // later lie above earlier ones where they overlap.
    for (const Row& row : kRows) {
        // A row with no parent and page 0, such as tabMain and GroupBox7, is placed on the content
        // widget. The other rows name a tab page number or a group box.
        const Container parent = building.Parent(row.parent, row.page);
        // The row's own index goes through, so set members get their index and plain controls keep
        // the negative default.
        QWidget* widget = MakeControl(row, row.index, parent.widget, parent.origin, tabKeeper);
        // Binding right after creation means a wrong-class row throws before the next row is made.
        row.bind(*this, widget);
        // Made records the row's tab index. Tab indexes count within a parent, which is why each
        // group box's controls start again at 0.
        building.Made(widget, row.tabIndex);

        // The group box's window top left becomes the origin for its children, which is the value
        // MakeControl subtracts when placing them.
        if (row.kind == Kind::GroupBox) building.AddGroupBox(widget, row.rect.topLeft());
        // The three titles in tabMain's list, Start, Parameters and Chart, become pages 1, 2 and
        // 3, which the rows under tabMain name as their page.
        if (row.kind == Kind::TabPanel)
            building.AddPages(static_cast<TabPanel*>(widget), row.rect.topLeft(),
                              controls::DesignList(row.list));
        // A set's first-made member is the template of the members made at run time.
        if (row.index >= 0 && templates.insert(row.name).second) {
            const std::string set = row.name;
            // Only these five names have a factory. A set row with any other name is bound but
            // gets no template, so no members of it can be made later.
            if (set == "cvAlert")
                SetFactory(cvAlert, row, parent);
            else if (set == "stYAxis")
                SetFactory(stYAxis, row, parent);
            else if (set == "stXaxis")
                SetFactory(stXaxis, row, parent);
            else if (set == "rbPressurized")
                SetFactory(rbPressurized, row, parent);
            else if (set == "rbProjectType")
                SetFactory(rbProjectType, row, parent);
        }
    }

    // Runs after the loop because Canvas2 is only bound once its row has been made. The canvas on
    // the Start page shows a project picture as its backdrop.
    Canvas2->SetBackdrop(ProjectPicture(QStringLiteral("VemrixLogo_01")));
    // Until other code replaces this hook, cvChart paints only a white plot area in a black frame.
    cvChart->paintHook = &PaintEmptyChart;

    // The timer belongs to the content widget and is made after the table, so it is not part of
    // the focus chain.
    Timer1 = new QTimer(content);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    // Single-shot with a 1000 ms interval, started here, so it fires once, one second after the
    // controls exist.
    Timer1->setInterval(1000);
    Timer1->start();

    // This must come last, after every Made call, so the focus chain covers each control in its
    // container and tab-index order.
    building.SetFocusChain();
}

} // namespace kestrolane
