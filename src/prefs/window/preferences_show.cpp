// Showing the Preferences window's working copy: Prefs_Load fills every control from the copy;
// the pipe-class menus, the type, size and coefficient lists; the unit set each page shows and
// the switches between them.
//
// While the controls are filled SetupFlag is true, so the field handlers that the assignments
// raise store nothing back; it is cleared on every way out, a failed load included.

#include "prefs/window/preferences.h"

#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/list_search.h"
#include "model/number_text.h"
#include "model/text_functions.h"

#include <QHeaderView>
#include <QScopeGuard>
#include <QTableWidgetItem>

namespace kestrolane {

namespace {

namespace Err = ErrorReportingProperties;

// The member of an option-button set that a stored text names: its whole number, or member 0
// when the text names no member.
qint64 MemberIndex(const QString& text, qint64 count) {
    const qint64 index = ToInteger(LeadingNumber(text));
    return index >= 0 && index < count ? index : 0;
}

void ShowPopup(MenuBox* menu, const QString& text) {
    Deref(menu).setCurrentIndex(static_cast<int>(Globals::FindPopIndex(text, menu, 0)));
}

// The row that lookup names, or, when none does, no row and the stored text as typed.
void ShowCombo(MenuBox* box, const QString& text, const QString& lookup) {
    MenuBox& b = Deref(box);
    const int row = static_cast<int>(Globals::FindPopIndex(lookup, box, -1));
    b.setCurrentIndex(row);
    // The row already current keeps whatever was typed over it: show the row's text again.
    b.setEditText(row < 0 ? text : b.itemText(row));
}

int SelectedRow(const prefs::PipeList* list) {
    const QModelIndexList rows = Deref(list).selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

// A cell of a list; in a list whose rows are dragged to a new place, the cell starts a drag.
QTableWidgetItem* Cell(const QTableWidget& list, const QString& text, bool editable) {
    auto* item = new QTableWidgetItem(text);
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (editable) flags |= Qt::ItemIsEditable;
    if (list.dragEnabled()) flags |= Qt::ItemIsDragEnabled;
    item->setFlags(flags);
    return item;
}

// Replaces a choice list by the one of the other unit set, keeping the selected row number.
void ReplaceRows(MenuBox* menu, const QStringList& rows) {
    MenuBox& m = Deref(menu);
    const int selected = m.currentIndex();
    m.DeleteAllRows();
    m.AddRows(rows);
    m.setCurrentIndex(selected);
}

struct Caption {
    QLabel* PreferencesControls::*label;
    const char* us;
    const char* metric;
};

// The choice lists and captions of the two unit sets.
const QStringList kDischSizes[2] = {{"1.00", "1.0FC", "1.25", "1.50", "2.00"},
                                    {"25", "25FC", "32", "40", "50"}};
const QStringList kResidualHeads[2] = {{"1", "2", "3", "4", "5"}, {"0.30", "0.60", "0.90", "1.20", "1.50"}};
const QStringList kOrificeSizes[2] = {{"1/16", "3/32", "1/8", "5/32", "3/16", "7/32", "1/4"},
                                      {"1.60", "2.40", "3.20", "4.00", "4.80", "5.60", "6.40"}};
const QStringList kOrificeSpacings[2] = {
    {"1", "1.5", "2", "2.5", "3", "3.5", "4", "4.5", "5"},
    {"0.30", "0.45", "0.60", "0.75", "0.90", "1.05", "1.20", "1.35", "1.50"}};

// The flow meters as the main window lists them in each unit set, so that a default chosen here
// is one the main window can show.
const QStringList kFlowmeters[2] = {{"None", "0.625", "0.75", "1.0", "1.5", "2.0"},
                                    {"None", "18", "20", "25", "40", "50"}};

using PC = PreferencesControls;
const Caption kPressurizedCaptions[] = {
    {&PC::stPDischSize, "Discharge Assembly Size (inches)", "Discharge Assembly Size (mm)"},
    {&PC::stPTransLenPreV, "Transport Length Before Valve (feet)", "Transport Length Before Valve (m)"},
    {&PC::stPTransSizePreV, "Transport Line Size (inches)", "Transport Line Size (mm)"},
    {&PC::stPTransLenPostV, "Transport Length After Valve (feet)", "Transport Length After Valve (m)"},
    {&PC::stPTransSizePostV, "Transport Line Size (inches)", "Transport Line Size (mm)"},
    {&PC::stPManifoldLift, "Lift to Manifold (feet)", "Lift to Manifold (m)"},
    {&PC::stPManifoldLength, "Manifold Length (feet)", "Manifold Length (m)"},
    {&PC::stPManifoldSize, "Manifold Line Size (inches)", "Manifold Line Size (mm)"},
    {&PC::stPLateralLength, "Lateral Length (feet)", "Lateral Length (m)"},
    {&PC::stPLateralSize, "Lateral Line Size (inches)", "Lateral Line Size (mm)"},
    {&PC::stPOrificeSize, "Orifice Size (inches)", "Orifice Size (mm)"},
    {&PC::stPResidualHead, "Residual Head at Last Orifice (feet)", "Residual Head at Last Orifice (m)"},
    {&PC::stPOrificeSpacing, "Orifice Spacing (feet)", "Orifice Spacing (m)"},
    {&PC::stPFlowmeter, "Flow Meter (inches)", "Flow Meter (mm)"},
    {&PC::stPAddon, "'Add-on' Friction Losses (feet)", "'Add-on' Friction Losses (m)"},
};
const Caption kNonPressurizedCaptions[] = {
    {&PC::stNPDischSize, "Discharge Assembly Size (inches)", "Discharge Assembly Size (mm)"},
    {&PC::stNPTransLenPreV, "Transport Length Before Valve (feet)", "Transport Length Before Valve (m)"},
    {&PC::stNPTransSizePreV, "Transport Line Size (inches)", "Transport Line Size (mm)"},
    {&PC::stNPTransLenPostv, "Transport Length After Valve (feet)", "Transport Length After Valve (m)"},
    {&PC::stNPTransSizePostV, "Transport Line Size (inches)", "Transport Line Size (mm)"},
    {&PC::stNPFlowmeter, "Flow Meter (inches)", "Flow Meter (mm)"},
    {&PC::stNPDesignFlowRate, "Design Flow Rate (gpm)", "Design Flow Rate (L/s)"},
    {&PC::stNPAddon, "'Add-on' Friction Losses (feet)", "'Add-on' Friction Losses (m)"},
    // The discharge lift is in metres in the metric set too.
    {&PC::stNPManifoldLift, "Lift to Discharge (feet)", "Lift to Discharge (m)"},
};

template <size_t N> void SetCaptions(PreferencesControls& w, const Caption (&captions)[N], qint64 unit) {
    for (const Caption& c : captions)
        Deref(w.*(c.label)).setText(QString::fromUtf8(unit == 0 ? c.us : c.metric));
}

size_t UnitIndex(qint64 unit) {
    return unit == 0 ? 0 : 1;
}

} // namespace

// ---- The whole copy into the controls ----

void Preferences::Prefs_Load() {
    Err::Guard(QStringLiteral("Prefs-Pref_Load"), [this](qint64& spot) {
        SetupFlag = true;
        const auto cleared = qScopeGuard([this] { SetupFlag = false; });
        const PrefType& general = Deref(PrefsTemp[0]);
        PipeClassType& pipes = Deref(TempPipeData);
        pipes.LoadUserClasses(general.PipeType, 0, false);
        pipes.LoadUserClasses(Deref(PrefsTemp[1]).PipeType, 1, false);
        PopulatePipeMenus();

        spot = 1;
        Deref(cbUpdate).setChecked(general.Update == QLatin1String("1"));
        Deref(cbMetricFlag).setChecked(general.MetricFlag == QLatin1String("1"));
        Deref(rbPressurized(MemberIndex(general.PressurizedFlag, 2))).setChecked(true);
        Deref(rbProjectType(MemberIndex(general.ProjectType, 3))).setChecked(true);

        spot = 2;
        // Each class before its size: with LoadFlag set, the class pop-up's handler offers the
        // sizes of that class first.
        const PrefType& p = Deref(PrefsTemp.at(UnitIndex(P_US_MetricFlag)));
        ShowPopup(pmPDischSize, p.DischSize);
        Deref(efPTransLenPreV).setText(p.TransLenPreV);
        ShowPopup(pmPTransPCPreV, p.TransPCPreV);
        ShowPopup(pmPTransSizePreV, p.TransSizePreV);
        ShowPopup(pmPValveModel, p.ValveModel);
        Deref(efPTransLenPostV).setText(p.TransLenPostV);
        ShowPopup(pmPTransPCPostV, p.TransPCPostV);
        ShowPopup(pmPTransSizePostV, p.TransSizePostV);
        Deref(efPManifoldLength).setText(p.ManifoldLength);
        ShowPopup(pmPManifoldPC, p.ManifoldPC);
        ShowPopup(pmPManifoldSize, p.ManifoldSize);
        Deref(efPManifoldLift).setText(p.ManifoldLift);
        Deref(efPLateralsPerCell).setText(p.LateralsPerCell);
        Deref(efPLateralLength).setText(p.LateralLength);
        ShowPopup(pmPLateralPC, p.LateralPC);
        ShowPopup(pmPLateralSize, p.LateralSize);
        ShowCombo(cboPOrificeSize, p.OrificeSize, p.OrificeSizeStr);
        ShowCombo(cboPResidualHead, p.ResidualHead, p.ResidualHead);
        ShowCombo(cboPOrificeSpacing, p.OrificeSpacing, p.OrificeSpacing);
        ShowPopup(pmPFlowmeter, p.Flowmeter);
        Deref(efPAddon).setText(p.Addon);
        Deref(efPAddonLbl).setText(p.AddonLbl);

        spot = 3;
        const PrefType& np = Deref(PrefsTemp.at(UnitIndex(NP_US_MetricFlag)));
        ShowPopup(pmNPDischSize, np.NPDischSize);
        Deref(efNPTransLenPreV).setText(np.NPTransLenPreV);
        ShowPopup(pmNPTransPCPreV, np.NPTransPCPreV);
        ShowPopup(pmNPTransSizePreV, np.NPTransSizePreV);
        ShowPopup(pmNPValveModel, np.NPValveModel);
        Deref(efNPTransLenPostV).setText(np.NPTransLenPostV);
        ShowPopup(pmNPTransPCPostV, np.NPTransPCPostV);
        ShowPopup(pmNPTransSizePostV, np.NPTransSizePostV);
        Deref(efNPDischargeLift).setText(np.NPDischargeLift);
        Deref(efNPDesignFlow).setText(np.NPDesignFlow);
        ShowPopup(pmNPFlowmeter, np.NPFlowmeter);
        Deref(efNPAddon).setText(np.NPAddon);
        // The label belongs to the page it stands on, so it follows that page's unit set.
        Deref(efNPAddonLbl).setText(np.NPAddonLbl);

        spot = 4;
        PopulatePipeTypes();
        // Coefficient edits are written through to the copy's lists, so reloading keeps them.
        pipes.LoadUserCoeff(general.PipeCoeff_Names, general.PipeCoeff_Values);
        PopulatePipeCoeff();
    });
}

// ---- Lists ----

void Preferences::PopulatePipeMenus() {
    Err::Guard(QStringLiteral("Prefs-PopulatePipeMenus"), [this] {
        PipeClassType& pipes = Deref(TempPipeData);
        for (MenuBox* menu : {pmPTransPCPreV, pmPTransPCPostV, pmPManifoldPC, pmPLateralPC})
            pipes.SetPCMenu(menu, P_US_MetricFlag);
        for (MenuBox* menu : {pmNPTransPCPreV, pmNPTransPCPostV})
            pipes.SetPCMenu(menu, NP_US_MetricFlag);
    });
}

void Preferences::PopulatePipeTypes() {
    Err::Guard(QStringLiteral("Prefs-PopulatePipeTypes"), [this](qint64& spot) {
        prefs::PipeList& list = Deref(lbPipeType);
        list.setRowCount(0);
        spot = 1;
        const auto& types = Deref(PrefsTemp.at(UnitIndex(Pipe_US_MetricFlag))).PipeType;
        for (const PipeTypePtr& type : types) {
            const int row = list.rowCount();
            list.insertRow(row);
            list.setItem(row, 0, Cell(list, Deref(type).Name, true));
        }
        if (list.rowCount() > 0) list.selectRow(0);
    });
}

void Preferences::PopulatePipeSizes() {
    Err::Guard(QStringLiteral("Prefs-PopulatePipeSizes"), [this](qint64& spot) {
        prefs::PipeList& list = Deref(lbPipeSize);
        const int selected = SelectedRow(lbPipeType);
        const auto& types = Deref(PrefsTemp.at(UnitIndex(Pipe_US_MetricFlag))).PipeType;
        list.setRowCount(0);
        spot = 1;
        // A row the copy holds no type for has no sizes to show.
        if (selected < 0 || static_cast<size_t>(selected) >= types.size()) return;
        const PipeType& type = Deref(types[static_cast<size_t>(selected)]);
        for (qsizetype k = 0; k < type.ID.size(); ++k) {
            list.insertRow(static_cast<int>(k));
            list.setItem(static_cast<int>(k), 0, Cell(list, At(type.Size, k), true));
            list.setItem(static_cast<int>(k), 1, Cell(list, type.ID.at(k), true));
        }
    });
}

void Preferences::PopulatePipeCoeff() {
    Err::Guard(QStringLiteral("Prefs-PopulatePipeCoeff"), [this](qint64& spot) {
        prefs::PipeList& list = Deref(lbPipeCoeff);
        const PipeClassType& pipes = Deref(TempPipeData);
        {
            // A refill is no choice of the user's: emptying the list raises no selection change.
            const QSignalBlocker quiet(&list);
            list.setRowCount(0);
            spot = 1;
            for (qsizetype i = 0; i < pipes.PipeCoeff_Names.size(); ++i) {
                const bool users = i > MaxDefaultCoeffs;
                const int row = static_cast<int>(i);
                list.insertRow(row);
                list.setItem(row, 0, Cell(list, pipes.PipeCoeff_Names.at(i), users));
                list.setItem(row, 1, Cell(list, At(pipes.PipeCoeff_Values, i), users));
            }
        }
        // The stored coefficient is shown as stored, and its row selected.
        ShowCurrentCoeff();
        SelectCurrentCoeffRow();
    });
}

void Preferences::SelectCurrentCoeffRow() {
    prefs::PipeList& list = Deref(lbPipeCoeff);
    const PipeClassType& pipes = Deref(TempPipeData);
    const PrefType& general = Deref(PrefsTemp[0]);
    // Rows may share a name (letter case aside) with other values: the current coefficient is
    // the first row of its name and value. A name no row carries with that value selects none,
    // rather than showing one coefficient while OK commits another.
    int match = -1;
    for (qsizetype i = 0; i < pipes.PipeCoeff_Names.size(); ++i)
        if (Text::SameText(pipes.PipeCoeff_Names.at(i), general.PipeCoeff_CurrentName) &&
            pipes.PipeCoeff_Values.value(i) == general.PipeCoeff_CurrentValue) {
            match = static_cast<int>(i);
            break;
        }
    {
        // Selecting from code runs no selection handler: only the user makes a row current.
        const QSignalBlocker quiet(&list);
        if (match >= 0) {
            list.setCurrentCell(match, 0);
            list.selectRow(match);
        } else {
            list.clearSelection();
        }
    }
    list.viewport()->update();
    if (LoadFlag) Deref(bbPipeCoeffDel).setEnabled(match > MaxDefaultCoeffs);
}

void Preferences::lbPipeCoeff_Change(prefs::PipeList* list) {
    Err::Guard(QStringLiteral("Prefs-lbPipeCoeff-Change"), [this, list] {
        if (!LoadFlag) return;
        const int row = SelectedRow(list);
        Deref(bbPipeCoeffDel).setEnabled(row > MaxDefaultCoeffs);
        if (row < 0) return;
        MakeCurrentCoeff(row);
    });
}

void Preferences::lbPipeType_Change(prefs::PipeList* list) {
    if (!LoadFlag) return;
    const bool selected = SelectedRow(list) >= 0;
    Deref(bbPipeTypeDel).setEnabled(selected);
    Deref(bbPipeSizeAdd).setEnabled(selected);
    if (selected)
        PopulatePipeSizes();
    else
        Deref(lbPipeSize).setRowCount(0);
}

// ---- Class pop-ups: the size pop-up beside each follows its class ----

void Preferences::ClassChanged(MenuBox* classMenu, MenuBox* sizeMenu, QString PrefType::*classField,
                               QString PrefType::*sizeField, qint64 unit) {
    if (!LoadFlag) return;
    PrefType& record = Deref(PrefsTemp.at(UnitIndex(unit)));
    const QString className = Deref(classMenu).currentText();
    if (!SetupFlag && classMenu->currentIndex() >= 0) record.*classField = className;
    Deref(TempPipeData).SetSizeMenu(sizeMenu, className, unit);
    ShowPopup(sizeMenu, record.*sizeField);
}

void Preferences::pmPTransPCPreV_Change(MenuBox* menu) {
    ClassChanged(menu, pmPTransSizePreV, &PrefType::TransPCPreV, &PrefType::TransSizePreV, P_US_MetricFlag);
}
void Preferences::pmPTransPCPostV_Change(MenuBox* menu) {
    ClassChanged(menu, pmPTransSizePostV, &PrefType::TransPCPostV, &PrefType::TransSizePostV,
                 P_US_MetricFlag);
}
void Preferences::pmPManifoldPC_Change(MenuBox* menu) {
    ClassChanged(menu, pmPManifoldSize, &PrefType::ManifoldPC, &PrefType::ManifoldSize, P_US_MetricFlag);
}
void Preferences::pmPLateralPC_Change(MenuBox* menu) {
    ClassChanged(menu, pmPLateralSize, &PrefType::LateralPC, &PrefType::LateralSize, P_US_MetricFlag);
}
void Preferences::pmNPTransPCPreV_Change(MenuBox* menu) {
    ClassChanged(menu, pmNPTransSizePreV, &PrefType::NPTransPCPreV, &PrefType::NPTransSizePreV,
                 NP_US_MetricFlag);
}
void Preferences::pmNPTransPCPostV_Change(MenuBox* menu) {
    ClassChanged(menu, pmNPTransSizePostV, &PrefType::NPTransPCPostV, &PrefType::NPTransSizePostV,
                 NP_US_MetricFlag);
}

// ---- Unit sets ----

void Preferences::SetMetricButtons() {
    Err::Guard(QStringLiteral("Prefs-SetMetricButtons"), [this] {
        Deref(rbPUSMetric(Deref(cbMetricFlag).isChecked() ? 1 : 0)).setChecked(true);
        Deref(rbNPUSMetric(Deref(cbMetricFlag).isChecked() ? 1 : 0)).setChecked(true);
        Deref(rbUSMetricPipe(Deref(cbMetricFlag).isChecked() ? 1 : 0)).setChecked(true);
    });
}

void Preferences::rbPUSMetric_Action(QRadioButton* button) {
    const int index = PrefsControlIndex(&Deref(dynamic_cast<prefs::rbPUSMetric*>(button)));
    if (LoadFlag) Switch_USM_Pressurized(index);
}
void Preferences::rbNPUSMetric_Action(QRadioButton* button) {
    const int index = PrefsControlIndex(&Deref(dynamic_cast<prefs::rbNPUSMetric*>(button)));
    if (LoadFlag) Switch_USM_NonPressurized(index);
}
void Preferences::rbUSMetricPipe_Action(QRadioButton* button) {
    const int index = PrefsControlIndex(&Deref(dynamic_cast<prefs::rbUSMetricPipe*>(button)));
    if (LoadFlag) Switch_USM_Pipes(index);
}

void Preferences::OfferPressurizedSet(qint64 unit) {
    P_US_MetricFlag = unit;
    const size_t set = UnitIndex(unit);
    ReplaceRows(pmPDischSize, kDischSizes[set]);
    ReplaceRows(cboPResidualHead, kResidualHeads[set]);
    ReplaceRows(cboPOrificeSize, kOrificeSizes[set]);
    ReplaceRows(cboPOrificeSpacing, kOrificeSpacings[set]);
    ReplaceRows(pmPFlowmeter, kFlowmeters[set]);
    SetCaptions(*this, kPressurizedCaptions, unit);
}

void Preferences::OfferNonPressurizedSet(qint64 unit) {
    NP_US_MetricFlag = unit;
    ReplaceRows(pmNPDischSize, kDischSizes[UnitIndex(unit)]);
    ReplaceRows(pmNPFlowmeter, kFlowmeters[UnitIndex(unit)]);
    SetCaptions(*this, kNonPressurizedCaptions, unit);
}

void Preferences::Switch_USM_Pressurized(qint64 unit) {
    Err::Guard(QStringLiteral("Prefs-Switch-USM_Pressurized"), [this, unit](qint64& spot) {
        SetupFlag = true;
        const auto cleared = qScopeGuard([this] { SetupFlag = false; });
        spot = unit == 0 ? 1 : 2;
        OfferPressurizedSet(unit);
        spot = unit == 0 ? 3 : 4;
        // The load refills the pipe pop-ups for the unit set now offered.
        Prefs_Load();
    });
}

void Preferences::Switch_USM_NonPressurized(qint64 unit) {
    Err::Guard(QStringLiteral("Prefs-Switch_USM-NonPressurized"), [this, unit](qint64& spot) {
        SetupFlag = true;
        const auto cleared = qScopeGuard([this] { SetupFlag = false; });
        spot = unit == 0 ? 0 : 1;
        OfferNonPressurizedSet(unit);
        spot = 2;
        // The load refills the pipe pop-ups for the unit set now offered.
        Prefs_Load();
    });
}

void Preferences::Switch_USM_Pipes(qint64 unit) {
    Err::Guard(QStringLiteral("Prefs-Switch_USM_Pipes"), [this, unit](qint64& spot) {
        Pipe_US_MetricFlag = unit;
        spot = 1;
        PopulatePipeTypes();
        Deref(lbPipeSize)
            .setHorizontalHeaderItem(
                1, new QTableWidgetItem(unit == 0 ? QStringLiteral("ID (in)") : QStringLiteral("ID (mm)")));
    });
}

} // namespace kestrolane
