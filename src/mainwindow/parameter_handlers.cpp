// The value handlers of the Parameters tab's input controls, the choice menus, the Start tab's
// project settings and the window title, and the wiring of every handler of parameter entry to
// its Qt signal.
//
// A value is stored only when it differs from the stored one; a store marks the project modified
// and, for a value the calculation uses, runs the checks at once. While the program itself fills
// the controls (LoadFlag) the storing handlers do nothing.

#include "app/wmain.h"
#include "mainwindow/entry_filters.h"

#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/number_text.h"
#include "model/pipe_class_type.h"
#include "model/text_functions.h"

#include <cmath>

namespace kestrolane {

namespace {

namespace Err = ErrorReportingProperties;

SystemType& Sys() {
    return Deref(Globals::SysVal);
}

// The text of an entry field or of a combo box's edit line.
QString TextOf(const QWidget* control) {
    if (auto* field = qobject_cast<const QLineEdit*>(control)) return field->text();
    if (auto* combo = qobject_cast<const QComboBox*>(control)) return combo->currentText();
    throw NilObjectException(QStringLiteral("No text control"));
}

void SetTextOf(QWidget* control, const QString& text) {
    if (auto* field = qobject_cast<QLineEdit*>(control)) {
        field->setText(text);
        return;
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        combo->setEditText(text);
        return;
    }
    throw NilObjectException(QStringLiteral("No text control"));
}

// Steps 3 to 7 of the store: the number of the text against the stored 32-bit value, compared in
// double precision (a comparison with NaN counts as equal); a changed value is stored, marks the
// project modified and runs the checks. A value that is not finite once narrowed to 32 bits
// (beyond the float range, or infinite) is never stored: the stored value stays, as it would be
// saved as "INF" and read back as 0.
void StoreSingle(wMain& w, const QString& text, float& stored) {
    const double v = LeadingNumber(text);
    const double old = static_cast<double>(stored);
    if (std::isnan(v) || std::isnan(old) || v == old) return;
    if (!std::isfinite(static_cast<float>(v))) return;
    stored = static_cast<float>(v);
    Globals::WeNeedToSaveFlag = true;
    w.Check_Parameters();
}

// A handler body with the failure rule of the parameter handlers: marker 0 and the label.
template <typename Body> void Guarded(const char* label, Body body) {
    try {
        body();
    } catch (...) {
        Err::Report(std::current_exception(), QString::fromLatin1(label), 0);
    }
}

// TextChange of a number field.
void NumberTextChange(wMain& w, QWidget* control, float SystemType::*field, const char* label) {
    Guarded(label, [&] {
        if (w.LoadFlag) return;
        StoreSingle(w, TextOf(control), Sys().*field);
    });
}

// LostFocus of a number field: rewrite to the given places, then store the text as typed.
void NumberLostFocus(wMain& w, QWidget* control, float SystemType::*field, qint64 places, const char* label) {
    Guarded(label, [&] {
        if (w.LoadFlag) return;
        const QString typed = TextOf(control);
        SetTextOf(control, Globals::FormatDecimal(typed, places));
        StoreSingle(w, typed, Sys().*field);
    });
}

// The lift field feeds the manifold lift in pressurized mode, the discharge lift otherwise.
float SystemType::*LiftField(const wMain& w) {
    return w.PressurizedFlag ? &SystemType::ManifoldLift : &SystemType::DischargeLift;
}

// The laterals count: the number truncated toward zero, compared with the widened count.
void StoreLateralsPerCell(wMain& w, const char* label) {
    Guarded(label, [&] {
        if (w.LoadFlag) return;
        const double v = LeadingNumber(TextOf(w.efLateralsPerCell));
        SystemType& s = Sys();
        if (std::isnan(v) || v == static_cast<double>(s.LateralsPerCell)) return;
        if (!std::isfinite(static_cast<float>(v))) return; // as StoreSingle
        s.LateralsPerCell = ToInteger(v);
        Globals::WeNeedToSaveFlag = true;
        w.Check_Parameters();
    });
}

// The orifice size: a fraction keeps its text and stores its quotient; a decimal size is
// rewritten to three places when rewrite is set. The quotient goes through its plain number
// text, so an infinite or undefined quotient (a zero denominator) reads as 0 and fails the
// orifice-size rules instead of leaving the old size in force.
void StoreOrificeSize(wMain& w, bool rewrite, const char* label) {
    Guarded(label, [&] {
        if (w.LoadFlag) return;
        MenuBox& combo = Deref(w.cboOrificeSize);
        const QString t = combo.currentText();
        QString s = t;
        if (t.contains(QLatin1Char('/'))) {
            s = PlainNumberText(Globals::StringDivision(t));
            Sys().OrificeSizeStr = t;
        } else {
            if (rewrite) combo.setEditText(Globals::FormatDecimal(t, 3));
            Sys().OrificeSizeStr = combo.currentText();
        }
        StoreSingle(w, s, Sys().OrificeSize);
    });
}

// A plain choice: the row's text into its field when it differs (case-blind).
void PlainChoice(wMain& w, MenuBox* menu, QString SystemType::*field, const char* label) {
    Guarded(label, [&] {
        if (w.LoadFlag) return;
        const QString text = Deref(menu).currentText();
        if (Text::SameText(text, Sys().*field)) return;
        Globals::WeNeedToSaveFlag = true;
        Sys().*field = text;
        w.Check_Parameters();
    });
}

// A pipe class: stores the class, refills the segment's size menu with the class's sizes and
// keeps the previous size where the class has it (else its first size), then checks.
void PipeClassChoice(wMain& w, MenuBox* classMenu, MenuBox* sizeMenu, QString SystemType::*field,
                     const char* label) {
    Guarded(label, [&] {
        if (w.LoadFlag) return;
        const QString text = Deref(classMenu).currentText();
        if (Text::SameText(text, Sys().*field)) return;
        Globals::WeNeedToSaveFlag = true;
        Sys().*field = text;
        MenuBox& sizes = Deref(sizeMenu);
        const QString previousSize = sizes.currentText();
        Deref(Globals::PipeData).SetSizeMenu(&sizes, text, Globals::MetricFlag);
        // Selecting the row runs the size menu's own handler, which stores a changed size.
        sizes.setCurrentIndex(static_cast<int>(Globals::FindPopIndex(previousSize, &sizes, 0)));
        w.Check_Parameters();
    });
}

// A project name line: stored when the text differs exactly (a change of letter case alone is
// a change of the name too), then the title follows.
void ProjectNameStore(wMain& w, QLineEdit* field, QString SystemType::*stored, bool testLoadFlag,
                      const char* label) {
    Guarded(label, [&] {
        if (testLoadFlag && w.LoadFlag) return;
        const QString text = Deref(field).text();
        if (Sys().*stored == text) return;
        Sys().*stored = text;
        Globals::WeNeedToSaveFlag = true;
        w.Setup_SetWindowText();
    });
}

} // namespace

// ---- Value handlers ------------------------------------------------------------------------------

void wMain::efTransLenPreV_TextChange() {
    NumberTextChange(*this, efTransLenPreV, &SystemType::TransLengthPreV, "efTransLenPreV-TextChange");
}
void wMain::efTransLenPreV_LostFocus() {
    NumberLostFocus(*this, efTransLenPreV, &SystemType::TransLengthPreV, 1, "efTransLenPreV-LostFocus");
}
void wMain::efTransLenPostV_TextChange() {
    NumberTextChange(*this, efTransLenPostV, &SystemType::TransLengthPostV, "efTransLenPostV-TextChange");
}
void wMain::efTransLenPostV_LostFocus() {
    NumberLostFocus(*this, efTransLenPostV, &SystemType::TransLengthPostV, 1, "efTransLenPostV-LostFocus");
}
void wMain::efManifoldLift_TextChange() {
    NumberTextChange(*this, efManifoldLift, LiftField(*this), "EfManifoldLift-TextChange");
}
void wMain::efManifoldLift_LostFocus() {
    NumberLostFocus(*this, efManifoldLift, LiftField(*this), 1, "efManifoldLift-LostFocus");
}
void wMain::efManifoldLength_TextChange() {
    NumberTextChange(*this, efManifoldLength, &SystemType::ManifoldLength, "efManifoldLength-TextChange");
}
void wMain::efManifoldLength_LostFocus() {
    NumberLostFocus(*this, efManifoldLength, &SystemType::ManifoldLength, 1, "efManifoldLength-LostFocus");
}
void wMain::efLateralsPerCell_TextChange() {
    StoreLateralsPerCell(*this, "efLateralsPerCell-TextChange");
}
void wMain::efLateralsPerCell_LostFocus() {
    StoreLateralsPerCell(*this, "efLateralsPerCell-LostFocus");
}
void wMain::efLateralLength_TextChange() {
    NumberTextChange(*this, efLateralLength, &SystemType::LateralLength, "efLateralsLength-TextChange");
}
void wMain::efLateralLength_LostFocus() {
    NumberLostFocus(*this, efLateralLength, &SystemType::LateralLength, 1, "efLateralLength-LostFocus");
}
void wMain::cboOrificeSize_TextChanged() {
    StoreOrificeSize(*this, false, "cboOrificeSize_TextChanged");
}
void wMain::cboOrificeSize_Change() {
    StoreOrificeSize(*this, true, "cbo_OrificeSize_Change");
}
void wMain::cboOrificeSize_LostFocus() {
    StoreOrificeSize(*this, true, "cboOrificeSize_LostFocus");
}
void wMain::cboOrificeSpacing_TextChanged() {
    NumberTextChange(*this, cboOrificeSpacing, &SystemType::OrificeSpacing, "cboOrificeSpacing-TextChanged");
}
// No failure handler of its own: a failure goes to the application's unhandled-failure path.
void wMain::cboOrificeSpacing_Change() {
    if (LoadFlag) return;
    StoreSingle(*this, TextOf(cboOrificeSpacing), Sys().OrificeSpacing);
}
void wMain::cboOrificeSpacing_LostFocus() {
    NumberLostFocus(*this, cboOrificeSpacing, &SystemType::OrificeSpacing, 1, "cboOrificeSpacing-LostFocus");
}
void wMain::cboResidualHead_TextChanged() {
    NumberTextChange(*this, cboResidualHead, &SystemType::ResidualHead, "cboResidualHead-TextChange");
}
// No failure handler of its own, as cboOrificeSpacing_Change.
void wMain::cboResidualHead_Change() {
    if (LoadFlag) return;
    StoreSingle(*this, TextOf(cboResidualHead), Sys().ResidualHead);
}
void wMain::cboResidualHead_LostFocus() {
    NumberLostFocus(*this, cboResidualHead, &SystemType::ResidualHead, 1, "cboResidualHead-LostFocus");
}
void wMain::efAddonLbl_TextChange() {
    Guarded("efAddonLbl-TextChange", [this] {
        if (LoadFlag) return;
        const QString name = Deref(efAddonLbl).text();
        Deref(stAddonHL).setText(
            name + (Globals::MetricFlag == 1 ? QStringLiteral(" (m)") : QStringLiteral(" (feet)")));
        Sys().AddonLbl = name;
        Globals::WeNeedToSaveFlag = true;
    });
}
void wMain::efAddon_TextChange() {
    NumberTextChange(*this, efAddon, &SystemType::Addon, "efAddon-TextChange");
}
void wMain::efAddon_LostFocus() {
    NumberLostFocus(*this, efAddon, &SystemType::Addon, 1, "efAddon-LostFocus");
}
void wMain::efDesignFlowRate_TextChange() {
    NumberTextChange(*this, efDesignFlowRate, &SystemType::DesignFlow, "efDesignFlowRate-TextChange");
}
void wMain::efDesignFlowRate_LostFocus() {
    NumberLostFocus(*this, efDesignFlowRate, &SystemType::DesignFlow, 1, "efDesignFlowRate-LostFocus");
}

// ---- Choice menus --------------------------------------------------------------------------------

void wMain::pmDischSize_Change() {
    PlainChoice(*this, pmDischSize, &SystemType::DischSize, "pmDischSize-Change");
}
void wMain::pmTransPCPreV_Change() {
    PipeClassChoice(*this, pmTransPCPreV, pmTransSizePreV, &SystemType::TransPCPreV, "pmTransPCPreV-Change");
}
void wMain::pmTransSizePreV_Change() {
    PlainChoice(*this, pmTransSizePreV, &SystemType::TransSizePreV, "pmTransSizePrevV-Change");
}
void wMain::pmTransPCPostV_Change() {
    PipeClassChoice(*this, pmTransPCPostV, pmTransSizePostV, &SystemType::TransPCPostV,
                    "pmTransPCPostV-change");
}
void wMain::pmTransSizePostV_Change() {
    PlainChoice(*this, pmTransSizePostV, &SystemType::TransSizePostV, "pmTransSizePostV-change");
}
void wMain::pmManifoldPC_Change() {
    PipeClassChoice(*this, pmManifoldPC, pmManifoldSize, &SystemType::ManifoldPC, "pmManifoldPC-Change");
}
void wMain::pmManifoldSize_Change() {
    PlainChoice(*this, pmManifoldSize, &SystemType::ManifoldSize, "pmManifoldSize-Change");
}
void wMain::pmLateralPC_Change() {
    PipeClassChoice(*this, pmLateralPC, pmLateralSize, &SystemType::LateralPC, "pmLateralPC-Change");
}
void wMain::pmLateralSize_Change() {
    PlainChoice(*this, pmLateralSize, &SystemType::LateralSize, "pmLateralSize-Change");
}
void wMain::pmFlowmeter_Change() {
    PlainChoice(*this, pmFlowmeter, &SystemType::Flowmeter, "pmFlowmeter-Change");
}

// The valve model: stored like a plain choice, and in every case (loading included) the line
// after the valve is enabled, or disabled with its length set to 0 for "None".
void wMain::pmValveModel_Change() {
    Guarded("pmValveModel-Change", [this] {
        const QString text = Deref(pmValveModel).currentText();
        if (!LoadFlag && !Text::SameText(text, Sys().ValveModel)) {
            Globals::WeNeedToSaveFlag = true;
            Sys().ValveModel = text;
            Check_Parameters();
        }
        const bool none = Text::SameText(text, QStringLiteral("None"));
        QWidget* const afterValve[] = {stTransLenPostV, efTransLenPostV, pmTransSizePostV, stTransSizePostV,
                                       pmTransPCPostV,  stTransPCPostV,  stTransHLPostV,   efTransHLPostV,
                                       efVolTransPostV, stVolTransPostV, stVelocityPostV,  efVelocityPostV};
        for (QWidget* control : afterValve)
            Deref(control).setEnabled(!none);
        if (none) efTransLenPostV->setText(QStringLiteral("0"));
    });
}

// ---- Start tab -----------------------------------------------------------------------------------

void wMain::rbProjectType_Action(OptionButton& sender) {
    Guarded("rbProjectType-Action", [&] {
        const int index = sender.Index();
        if (LoadFlag) return;
        Sys().ProjectType = index;
        Globals::WeNeedToSaveFlag = true;
    });
}

void wMain::efProjectName1_TextChange() {
    ProjectNameStore(*this, efProjectName1, &SystemType::ProjectName, true, "efProjectName1-TextChange");
}
void wMain::efProjectName1_LostFocus() {
    ProjectNameStore(*this, efProjectName1, &SystemType::ProjectName, false, "efProjectName1-LostFocus");
}
void wMain::efProjectName2_TextChange() {
    ProjectNameStore(*this, efProjectName2, &SystemType::ProjectName2, true, "efProjectName2-TextChange");
}
void wMain::efProjectName2_LostFocus() {
    ProjectNameStore(*this, efProjectName2, &SystemType::ProjectName2, false, "efProjectName2-LostFocus");
}

// The title: the file name, then "  -  " and the project's name lines ("/" between two lines).
// Until the open event has named the untitled project, the file name reads as the untitled
// name, so the title is never empty while the preferences are first applied.
void wMain::Setup_SetWindowText() {
    Guarded("Setup_SetWindowText", [this] {
        const SystemType& s = Sys();
        QString fileName = Globals::OpenSaveFileName;
        if (fileName.isEmpty()) fileName = QString::fromLatin1(kUntitled);
        const QString separator =
            !s.ProjectName.isEmpty() && !s.ProjectName2.isEmpty() ? QStringLiteral("/") : QString();
        QString suffix;
        if (!s.ProjectName.isEmpty() || !s.ProjectName2.isEmpty())
            suffix = QStringLiteral("  -  ") + s.ProjectName + separator + s.ProjectName2;
        // Qt reads "[*]" in a title as its modified-mark placeholder and drops it; doubled, it
        // shows as typed.
        QString title = fileName + suffix;
        setWindowTitle(title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
    });
}

// ---- Wiring --------------------------------------------------------------------------------------

void wMain::ConnectParameterEntry() {
    // Number and name fields: every change of the text, typed or set by code.
    const std::pair<QLineEdit*, void (wMain::*)()> textChanges[] = {
        {efTransLenPreV, &wMain::efTransLenPreV_TextChange},
        {efTransLenPostV, &wMain::efTransLenPostV_TextChange},
        {efManifoldLift, &wMain::efManifoldLift_TextChange},
        {efManifoldLength, &wMain::efManifoldLength_TextChange},
        {efLateralsPerCell, &wMain::efLateralsPerCell_TextChange},
        {efLateralLength, &wMain::efLateralLength_TextChange},
        {efAddonLbl, &wMain::efAddonLbl_TextChange},
        {efAddon, &wMain::efAddon_TextChange},
        {efDesignFlowRate, &wMain::efDesignFlowRate_TextChange},
        {efProjectName1, &wMain::efProjectName1_TextChange},
        {efProjectName2, &wMain::efProjectName2_TextChange},
    };
    for (const auto& [field, handler] : textChanges)
        connect(&Deref(field), &QLineEdit::textChanged, this, [this, h = handler] { (this->*h)(); });

    // The three combo boxes: text changes and chosen rows. Inline completion is off, and Return
    // never adds the typed text as a row (the key filter moves the focus on instead).
    const std::tuple<MenuBox*, void (wMain::*)(), void (wMain::*)()> combos[] = {
        {cboOrificeSize, &wMain::cboOrificeSize_TextChanged, &wMain::cboOrificeSize_Change},
        {cboOrificeSpacing, &wMain::cboOrificeSpacing_TextChanged, &wMain::cboOrificeSpacing_Change},
        {cboResidualHead, &wMain::cboResidualHead_TextChanged, &wMain::cboResidualHead_Change},
    };
    for (const auto& [combo, textChanged, change] : combos) {
        MenuBox& box = Deref(combo);
        box.setCompleter(nullptr);
        box.setInsertPolicy(QComboBox::NoInsert);
        connect(&box, &QComboBox::editTextChanged, this, [this, h = textChanged] { (this->*h)(); });
        connect(&box, &QComboBox::currentIndexChanged, this, [this, h = change](int index) {
            if (index >= 0) (this->*h)();
        });
    }

    // Pop-up menus: a row chosen by the user or by code. Emptying a menu is no choice.
    const std::pair<MenuBox*, void (wMain::*)()> menus[] = {
        {pmDischSize, &wMain::pmDischSize_Change},
        {pmTransPCPreV, &wMain::pmTransPCPreV_Change},
        {pmTransSizePreV, &wMain::pmTransSizePreV_Change},
        {pmValveModel, &wMain::pmValveModel_Change},
        {pmTransPCPostV, &wMain::pmTransPCPostV_Change},
        {pmTransSizePostV, &wMain::pmTransSizePostV_Change},
        {pmManifoldPC, &wMain::pmManifoldPC_Change},
        {pmManifoldSize, &wMain::pmManifoldSize_Change},
        {pmLateralPC, &wMain::pmLateralPC_Change},
        {pmLateralSize, &wMain::pmLateralSize_Change},
        {pmFlowmeter, &wMain::pmFlowmeter_Change},
    };
    for (const auto& [menu, handler] : menus)
        connect(&Deref(menu), &QComboBox::currentIndexChanged, this, [this, h = handler](int index) {
            if (index >= 0) (this->*h)();
        });

    // Option buttons: the action of the member that becomes chosen, by a click or by code.
    for (OptionButton* member : rbPressurized)
        connect(&Deref(member), &QRadioButton::toggled, this, [this, member](bool on) {
            if (on) rbPressurized_Action(*member);
        });
    for (OptionButton* member : rbProjectType)
        connect(&Deref(member), &QRadioButton::toggled, this, [this, member](bool on) {
            if (on) rbProjectType_Action(*member);
        });

    // The badges draw themselves.
    for (AlertCanvas* badge : cvAlert)
        Deref(badge).paintHook = [this](Canvas& sender, QPainter& painter) {
            cvAlert_Paint(static_cast<AlertCanvas&>(sender), painter);
        };

    InstallEntryFilters(*this);
}

} // namespace kestrolane
