// The layout of the Parameters tab for the mode (Setup_Locations): the input group with its rows
// and separators, the result groups stacked in two columns, and the message box in the space
// left. Pressurized mode shows the whole hydraulic train; non-pressurized mode hides the
// manifold, lateral, orifice and residual-head rows for one design-flow-rate row, and the result
// rows and groups that do not apply.
//
// All numbers are window coordinates (control_places.h). A row is placed from its group's Left and
// Top as they stand once the group is placed; a hidden control keeps its last place and moves
// with its group. Only Left, Top, Height, Width (where stated) and visibility change here.

#include "mainwindow/control_places.h"
#include "mainwindow/parameter_display.h"

#include "model/error_reporting.h"

namespace kestrolane {

namespace {

namespace Err = ErrorReportingProperties;

constexpr int kWindowHeight = 719, kTabHeight = 685;
constexpr int kGroupLeft = 32, kGroupTop = 44;
constexpr int kPressurizedGroupHeight = 645, kNonPressurizedGroupHeight = 390;
constexpr int kValueColumn = 230, kCaptionColumn = 21, kCaptionDrop = 2, kSeparatorColumn = 14;
constexpr int kAddonNameOffset = 23, kAddonUnitOffset = 150;

int Left(const QWidget* c) {
    return WindowOrigin(c).x();
}
int Top(const QWidget* c) {
    return WindowOrigin(c).y();
}
int Bottom(const QWidget* c) {
    return Top(c) + Deref(c).height();
}
int Right(const QWidget* c) {
    return Left(c) + Deref(c).width();
}
void Place(QWidget* c, int left, int top) {
    MoveInWindow(c, left, top);
}
void Show(std::initializer_list<QWidget*> controls, bool visible) {
    for (QWidget* c : controls)
        Deref(c).setVisible(visible);
}

} // namespace

// The input group of one mode (the frame's step 4 or 5, first half).
static void LayoutInputGroup(MainWindowControls& w, bool pressurized) {
    QGroupBox* g = w.gbParameters;
    SetHeight(g, pressurized ? kPressurizedGroupHeight : kNonPressurizedGroupHeight);
    SetWindowTop(g, kGroupTop);
    SetWindowLeft(g, kGroupLeft);
    const int L = Left(g), T = Top(g);

    // Separators 1 to 5.
    Place(w.sepParameters1, L + kSeparatorColumn, T + 132);
    Place(w.sepParameters2, L + kSeparatorColumn, T + 167);
    Place(w.sepParameters3, L + kSeparatorColumn, T + 259);
    if (pressurized) {
        w.sepParameters4->setVisible(true);
        Place(w.sepParameters4, L + kSeparatorColumn, T + 379);
    } else {
        Deref(w.sepParameters4).setVisible(false);
    }
    Place(w.sepParameters5, L + kSeparatorColumn, T + (pressurized ? 580 : 325));

    struct Row {
        QWidget* value;
        QLabel* caption;
        int pressurized;    // offset; -1 hidden in pressurized mode
        int nonPressurized; // offset; -1 hidden in non-pressurized mode
    };
    const Row rows[] = {
        {w.pmDischSize, w.stDischSize, 26, 26},
        {w.efTransLenPreV, w.stTransLenPreV, 52, 52},
        {w.pmTransPCPreV, w.stTransPCPreV, 79, 79},
        {w.pmTransSizePreV, w.stTransSizePreV, 106, 106},
        {w.pmValveModel, w.stValveModel, 142, 142},
        {w.efTransLenPostV, w.stTransLenPostV, 178, 178},
        {w.pmTransPCPostV, w.stTransPCPostV, 205, 205},
        {w.pmTransSizePostV, w.stTransSizePostV, 232, 232},
        {w.efManifoldLift, w.stManifoldLift, 271, 271},
        {w.efDesignFlowRate, w.stDesignFlowRate, -1, 298},
        {w.efManifoldLength, w.stManifoldLength, 299, -1},
        {w.pmManifoldPC, w.stManifoldPC, 326, -1},
        {w.pmManifoldSize, w.stManifoldSize, 353, -1},
        {w.efLateralsPerCell, w.stLateralsPerCell, 393, -1},
        {w.efLateralLength, w.stLateralLength, 420, -1},
        {w.pmLateralPC, w.stLateralPC, 447, -1},
        {w.pmLateralSize, w.stLateralSize, 474, -1},
        {w.cboOrificeSize, w.stOrificeSize, 500, -1},
        {w.cboOrificeSpacing, w.stOrificeSpacing, 527, -1},
        {w.cboResidualHead, w.stResidualHead, 554, -1},
        {w.pmFlowmeter, w.stFlowmeter, 590, 335},
        {w.efAddon, nullptr, 617, 362},
    };
    const auto offsetOf = [pressurized](const Row& r) {
        return pressurized ? r.pressurized : r.nonPressurized;
    };
    // Rows shown in one mode only are made visible in that mode's pass, before they are placed;
    // the rows a mode hides are made invisible and keep their places.
    const auto onlyInOneMode = [](const Row& r) { return r.pressurized < 0 || r.nonPressurized < 0; };

    // Value controls in row order.
    for (const Row& r : rows) {
        const int offset = offsetOf(r);
        if (offset < 0) {
            Deref(r.value).setVisible(false);
            continue;
        }
        if (onlyInOneMode(r)) Deref(r.value).setVisible(true);
        Place(r.value, L + kValueColumn, T + offset);
    }
    // Captions in row order, each 2 below its value control, then the add-on name and unit.
    for (const Row& r : rows) {
        if (!r.caption) continue;
        if (offsetOf(r) < 0) {
            Deref(r.caption).setVisible(false);
            continue;
        }
        if (onlyInOneMode(r)) Deref(r.caption).setVisible(true);
        Place(r.caption, L + kCaptionColumn, Top(r.value) + kCaptionDrop);
    }
    Place(w.stAddOn, L + kCaptionColumn + kAddonUnitOffset, Top(w.efAddon) + kCaptionDrop);
    Place(w.efAddonLbl, L + kCaptionColumn + kAddonNameOffset, Top(w.efAddon));
}

// The result groups and the message box of one mode (the frame's step 4 or 5, second half).
static void LayoutResultGroups(MainWindowControls& w, bool pressurized) {
    QGroupBox* calc = w.gbCalculation;
    QGroupBox* friction = w.gbFrictionalHeadLoss;
    QGroupBox* statics = w.gbStaticHead;
    QGroupBox* volumes = w.gbPipeVolumes;
    QGroupBox* pump = w.gbSizePump;
    QGroupBox* msg = w.gbMsgBox;
    const auto row = [](QGroupBox* group, QWidget* field, int fieldLeft, QWidget* label, int labelLeft,
                        int offset) {
        Place(field, Left(group) + fieldLeft, Top(group) + offset);
        Place(label, Left(group) + labelLeft, Top(field) + kCaptionDrop);
    };

    if (pressurized) {
        // 1. Calculations: seven rows.
        Place(calc, 376, 44);
        SetHeight(calc, 215);
        calc->setVisible(true);
        row(calc, w.efOrificeFlowRate, 242, w.stOrificeFlowRate, 18, 26);
        row(calc, w.efOrificesPerZone, 242, w.stOrificesperZone, 18, 53);
        row(calc, w.efActualFlowRate, 242, w.stActualFlowRate, 18, 80);
        row(calc, w.efLinesPerZone, 242, w.stLinesPerZone, 18, 107);
        row(calc, w.efPercentDiff, 242, w.stPercentDiff, 18, 134);
        row(calc, w.efVelocityPreV, 242, w.stVelocityPreV, 5, 161);
        row(calc, w.efVelocityPostV, 242, w.stVelocityPostV, 5, 188);
        Show({w.efOrificeFlowRate, w.stOrificeFlowRate, w.efOrificesPerZone, w.stOrificesperZone,
              w.efActualFlowRate, w.stActualFlowRate, w.efLinesPerZone, w.stLinesPerZone, w.efPercentDiff,
              w.stPercentDiff},
             true);
        // 2. Friction losses: eight rows.
        Place(friction, Left(calc), Bottom(calc) + 8);
        SetHeight(friction, 241);
        const std::pair<QWidget*, QWidget*> losses[] = {
            {w.efDischHL, w.stDischHL},         {w.efTransHLPreV, w.stTransHLPreV},
            {w.efValveHL, w.stValveHL},         {w.efTransHLPostV, w.stTransHLPostV},
            {w.efManifoldHL, w.stManifoldHL},   {w.efLateralHL, w.stLateralHL},
            {w.efFlowmeterHL, w.stFlowmeterHL}, {w.efAddonHL, w.stAddonHL},
        };
        int offset = 26;
        for (const auto& [field, label] : losses) {
            row(friction, field, 242, label, 13, offset);
            offset += 27;
        }
        Show({w.efManifoldHL, w.stManifoldHL, w.efLateralHL, w.stLateralHL}, true);
        // 3. Static heads.
        Place(statics, 714, 44);
        SetHeight(statics, 81);
        statics->setVisible(true);
        row(statics, w.efManifoldLift2, 214, w.stManifoldLift2, 5, 26);
        row(statics, w.efResidualHead2, 214, w.stResidualhead2, 5, 53);
        Show({w.efManifoldLift2, w.stManifoldLift2, w.efResidualHead2, w.stResidualhead2}, true);
        // 4. Pipe volumes.
        Place(volumes, Left(statics), Bottom(statics) + 8);
        SetWidth(volumes, statics->width());
        SetHeight(volumes, 197);
        Place(w.sepVol1, Left(volumes) + 19, Top(volumes) + 133);
        w.sepVol1->setVisible(true);
        row(volumes, w.efVolTransPreV, 214, w.stVolTransPreV, 5, 26);
        row(volumes, w.efVolTransPostV, 214, w.stVolTransPostV, 5, 53);
        row(volumes, w.efVolMan, 214, w.stVolMan, 5, 80);
        row(volumes, w.efVolLat, 214, w.stVolLat, 5, 107);
        row(volumes, w.efTotalVolPreV, 214, w.stTotalVolPreV, 5, 142);
        row(volumes, w.efTotalVolPostV, 214, w.stTotalVolPostV, 5, 169);
        Show({w.efVolMan, w.stVolMan, w.efVolLat, w.stVolLat, w.efTotalVolPreV, w.stTotalVolPreV,
              w.efTotalVolPostV, w.stTotalVolPostV},
             true);
        // 5. Pump requirements.
        Place(pump, Left(volumes), Bottom(volumes) + 8);
        SetHeight(pump, 81);
        row(pump, w.efTotalFlowRate, 214, w.stTotalFlowRate, 5, 26);
        row(pump, w.efTDH, 214, w.stTDH, 5, 53);
        // 6. and 7. Message box.
        Place(msg, Left(friction), Bottom(friction) + 22);
        SetWidth(msg, Right(pump) - Left(msg));
        SetHeight(msg, Bottom(w.tabMain) - Top(msg) - 10);
    } else {
        // 1. Calculations: the two velocity rows only.
        Place(calc, 376, 44);
        calc->setVisible(true);
        row(calc, w.efVelocityPreV, 242, w.stVelocityPreV, 5, 26);
        row(calc, w.efVelocityPostV, 242, w.stVelocityPostV, 5, 53);
        Show({w.efOrificeFlowRate, w.stOrificeFlowRate, w.efOrificesPerZone, w.stOrificesperZone,
              w.efActualFlowRate, w.stActualFlowRate, w.efLinesPerZone, w.stLinesPerZone, w.efPercentDiff,
              w.stPercentDiff},
             false);
        SetHeight(calc, Top(w.efVelocityPostV) - Top(calc) + 28);
        // 2. No static heads.
        Show({statics, w.stManifoldLift2, w.stResidualhead2, w.efManifoldLift2, w.efResidualHead2}, false);
        // 3. Friction losses: six rows.
        Place(friction, Left(calc), Bottom(calc) + 8);
        row(friction, w.efDischHL, 242, w.stDischHL, 13, 26);
        row(friction, w.efTransHLPreV, 242, w.stTransHLPreV, 13, 53);
        row(friction, w.efValveHL, 242, w.stValveHL, 13, 80);
        row(friction, w.efTransHLPostV, 242, w.stTransHLPostV, 13, 107);
        Show({w.efManifoldHL, w.stManifoldHL, w.efLateralHL, w.stLateralHL}, false);
        row(friction, w.efFlowmeterHL, 242, w.stFlowmeterHL, 13, 134);
        row(friction, w.efAddonHL, 242, w.stAddonHL, 13, 161);
        SetHeight(friction, Top(w.efAddonHL) - Top(friction) + 28);
        // 4. Pipe volumes: the two transport rows.
        Place(volumes, Left(friction), Bottom(friction) + 8);
        SetWidth(volumes, friction->width());
        w.sepVol1->setVisible(false);
        row(volumes, w.efVolTransPreV, 257, w.stVolTransPreV, 48, 26);
        row(volumes, w.efVolTransPostV, 257, w.stVolTransPostV, 48, 53);
        Show({w.efVolMan, w.stVolMan, w.efVolLat, w.stVolLat, w.efTotalVolPreV, w.stTotalVolPreV,
              w.efTotalVolPostV, w.stTotalVolPostV},
             false);
        // 5. The input group's final height, then the volumes reach down to its bottom edge.
        SetHeight(w.gbParameters, Top(w.efAddon) - Top(w.gbParameters) + 28);
        SetHeight(volumes, Bottom(w.gbParameters) - Top(volumes));
        // 6. Pump requirements at the top of the right column; rows keep their offsets.
        Place(pump, Right(calc) + 16, 44);
        // 7. and 8. Message box under the input group.
        Place(msg, kGroupLeft, Bottom(w.gbParameters) + 22);
        SetWidth(msg, Right(volumes) - kGroupLeft);
        SetHeight(msg, Bottom(w.tabMain) - Top(msg) - 10);
    }
    QTextEdit& box = Deref(w.efMsgBox);
    box.resize(msg->width() - 16, msg->height() - 12);
}

void ParameterDisplay::Setup_Locations() {
    try {
        Err::ErrorReport_Spot = 0;
        SetHeight(host_.Content(), kWindowHeight);
        SetHeight(host_.tabMain, kTabHeight);
        if (host_.PressurizedFlag) {
            LayoutInputGroup(host_, true);
            LayoutResultGroups(host_, true);
        } else {
            Err::ErrorReport_Spot = 1;
            LayoutInputGroup(host_, false);
            LayoutResultGroups(host_, false);
        }
    } catch (...) {
        Err::Report(std::current_exception(), QStringLiteral("Setup_Locations"), Err::ErrorReport_Spot);
    }
}

} // namespace kestrolane
