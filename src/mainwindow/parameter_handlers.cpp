// The value handlers of the Parameters tab's input controls, the choice menus, the Start tab's
// project settings and the window title, and the wiring of every handler of parameter entry to
// its Qt signal.
//
// A value is stored only when it differs from the stored one; a store marks the project modified
// and, for a value the calculation uses, runs the checks at once. While the program itself fills
// the controls (LoadFlag) the storing handlers do nothing.

#include "mainwindow/entry_filters.h"
#include "mainwindow/parameter_entry.h"
#include "mainwindow/result_display.h"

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
void StoreSingle(MainWindowHost& w, const QString& text, float& stored) {
    const double v = LeadingNumber(text);
    const double old = static_cast<double>(stored);
    if (std::isnan(v) || std::isnan(old) || v == old) return;
    if (!std::isfinite(static_cast<float>(v))) return;
    stored = static_cast<float>(v);
    Globals::WeNeedToSaveFlag = true;
    w.Check_Parameters();
}

// TextChange of a number field.
void NumberTextChange(MainWindowHost& w, QWidget* control, float SystemType::*field, const char* label) {
    Err::Guard(label, [&] {
        if (w.LoadFlag) return;
        StoreSingle(w, TextOf(control), Sys().*field);
    });
}

// LostFocus of a number field: rewrite to the given places, then store the text as typed.
void NumberLostFocus(MainWindowHost& w, QWidget* control, float SystemType::*field, qint64 places,
                     const char* label) {
    Err::Guard(label, [&] {
        if (w.LoadFlag) return;
        const QString typed = TextOf(control);
        SetTextOf(control, Globals::FormatDecimal(typed, places));
        StoreSingle(w, typed, Sys().*field);
    });
}

// The lift field feeds the manifold lift in pressurized mode, the discharge lift otherwise.
float SystemType::*LiftField(const MainWindowHost& w) {
    return w.PressurizedFlag ? &SystemType::ManifoldLift : &SystemType::DischargeLift;
}

// The laterals count: the number truncated toward zero, compared with the widened count.
void StoreLateralsPerCell(MainWindowHost& w, const char* label) {
    Err::Guard(label, [&] {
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
void StoreOrificeSize(MainWindowHost& w, bool rewrite, const char* label) {
    Err::Guard(label, [&] {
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
void PlainChoice(MainWindowHost& w, MenuBox* menu, QString SystemType::*field, const char* label) {
    Err::Guard(label, [&] {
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
void PipeClassChoice(MainWindowHost& w, MenuBox* classMenu, MenuBox* sizeMenu, QString SystemType::*field,
                     const char* label) {
    Err::Guard(label, [&] {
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
void ProjectNameStore(MainWindowHost& w, QLineEdit* field, QString SystemType::*stored, bool testLoadFlag,
                      const char* label) {
    Err::Guard(label, [&] {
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

void ParameterEntry::efTransLenPreV_TextChange() {
    NumberTextChange(host_, host_.efTransLenPreV, &SystemType::TransLengthPreV, "efTransLenPreV-TextChange");
}
void ParameterEntry::efTransLenPreV_LostFocus() {
    NumberLostFocus(host_, host_.efTransLenPreV, &SystemType::TransLengthPreV, 1, "efTransLenPreV-LostFocus");
}
void ParameterEntry::efTransLenPostV_TextChange() {
    NumberTextChange(host_, host_.efTransLenPostV, &SystemType::TransLengthPostV,
                     "efTransLenPostV-TextChange");
}
void ParameterEntry::efTransLenPostV_LostFocus() {
    NumberLostFocus(host_, host_.efTransLenPostV, &SystemType::TransLengthPostV, 1,
                    "efTransLenPostV-LostFocus");
}
void ParameterEntry::efManifoldLift_TextChange() {
    NumberTextChange(host_, host_.efManifoldLift, LiftField(host_), "EfManifoldLift-TextChange");
}
void ParameterEntry::efManifoldLift_LostFocus() {
    NumberLostFocus(host_, host_.efManifoldLift, LiftField(host_), 1, "efManifoldLift-LostFocus");
}
void ParameterEntry::efManifoldLength_TextChange() {
    NumberTextChange(host_, host_.efManifoldLength, &SystemType::ManifoldLength,
                     "efManifoldLength-TextChange");
}
void ParameterEntry::efManifoldLength_LostFocus() {
    NumberLostFocus(host_, host_.efManifoldLength, &SystemType::ManifoldLength, 1,
                    "efManifoldLength-LostFocus");
}
void ParameterEntry::efLateralsPerCell_TextChange() {
    StoreLateralsPerCell(host_, "efLateralsPerCell-TextChange");
}
void ParameterEntry::efLateralsPerCell_LostFocus() {
    StoreLateralsPerCell(host_, "efLateralsPerCell-LostFocus");
}
void ParameterEntry::efLateralLength_TextChange() {
    NumberTextChange(host_, host_.efLateralLength, &SystemType::LateralLength, "efLateralsLength-TextChange");
}
void ParameterEntry::efLateralLength_LostFocus() {
    NumberLostFocus(host_, host_.efLateralLength, &SystemType::LateralLength, 1, "efLateralLength-LostFocus");
}
void ParameterEntry::cboOrificeSize_TextChanged() {
    StoreOrificeSize(host_, false, "cboOrificeSize_TextChanged");
}
void ParameterEntry::cboOrificeSize_Change() {
    StoreOrificeSize(host_, true, "cbo_OrificeSize_Change");
}
void ParameterEntry::cboOrificeSize_LostFocus() {
    StoreOrificeSize(host_, true, "cboOrificeSize_LostFocus");
}
void ParameterEntry::cboOrificeSpacing_TextChanged() {
    NumberTextChange(host_, host_.cboOrificeSpacing, &SystemType::OrificeSpacing,
                     "cboOrificeSpacing-TextChanged");
}
// No failure handler of its own: a failure goes to the application's unhandled-failure path.
void ParameterEntry::cboOrificeSpacing_Change() {
    if (host_.LoadFlag) return;
    StoreSingle(host_, TextOf(host_.cboOrificeSpacing), Sys().OrificeSpacing);
}
void ParameterEntry::cboOrificeSpacing_LostFocus() {
    NumberLostFocus(host_, host_.cboOrificeSpacing, &SystemType::OrificeSpacing, 1,
                    "cboOrificeSpacing-LostFocus");
}
void ParameterEntry::cboResidualHead_TextChanged() {
    NumberTextChange(host_, host_.cboResidualHead, &SystemType::ResidualHead, "cboResidualHead-TextChange");
}
// No failure handler of its own, as cboOrificeSpacing_Change.
void ParameterEntry::cboResidualHead_Change() {
    if (host_.LoadFlag) return;
    StoreSingle(host_, TextOf(host_.cboResidualHead), Sys().ResidualHead);
}
void ParameterEntry::cboResidualHead_LostFocus() {
    NumberLostFocus(host_, host_.cboResidualHead, &SystemType::ResidualHead, 1, "cboResidualHead-LostFocus");
}
void ParameterEntry::efAddonLbl_TextChange() {
    Err::Guard("efAddonLbl-TextChange", [this] {
        if (host_.LoadFlag) return;
        const QString name = Deref(host_.efAddonLbl).text();
        ShowAddonCaption(host_, name);
        Sys().AddonLbl = name;
        Globals::WeNeedToSaveFlag = true;
    });
}
void ParameterEntry::efAddon_TextChange() {
    NumberTextChange(host_, host_.efAddon, &SystemType::Addon, "efAddon-TextChange");
}
void ParameterEntry::efAddon_LostFocus() {
    NumberLostFocus(host_, host_.efAddon, &SystemType::Addon, 1, "efAddon-LostFocus");
}
void ParameterEntry::efDesignFlowRate_TextChange() {
    NumberTextChange(host_, host_.efDesignFlowRate, &SystemType::DesignFlow, "efDesignFlowRate-TextChange");
}
void ParameterEntry::efDesignFlowRate_LostFocus() {
    NumberLostFocus(host_, host_.efDesignFlowRate, &SystemType::DesignFlow, 1, "efDesignFlowRate-LostFocus");
}

// ---- Choice menus --------------------------------------------------------------------------------

void ParameterEntry::pmDischSize_Change() {
    PlainChoice(host_, host_.pmDischSize, &SystemType::DischSize, "pmDischSize-Change");
}
void ParameterEntry::pmTransPCPreV_Change() {
    PipeClassChoice(host_, host_.pmTransPCPreV, host_.pmTransSizePreV, &SystemType::TransPCPreV,
                    "pmTransPCPreV-Change");
}
void ParameterEntry::pmTransSizePreV_Change() {
    PlainChoice(host_, host_.pmTransSizePreV, &SystemType::TransSizePreV, "pmTransSizePrevV-Change");
}
void ParameterEntry::pmTransPCPostV_Change() {
    PipeClassChoice(host_, host_.pmTransPCPostV, host_.pmTransSizePostV, &SystemType::TransPCPostV,
                    "pmTransPCPostV-change");
}
void ParameterEntry::pmTransSizePostV_Change() {
    PlainChoice(host_, host_.pmTransSizePostV, &SystemType::TransSizePostV, "pmTransSizePostV-change");
}
void ParameterEntry::pmManifoldPC_Change() {
    PipeClassChoice(host_, host_.pmManifoldPC, host_.pmManifoldSize, &SystemType::ManifoldPC,
                    "pmManifoldPC-Change");
}
void ParameterEntry::pmManifoldSize_Change() {
    PlainChoice(host_, host_.pmManifoldSize, &SystemType::ManifoldSize, "pmManifoldSize-Change");
}
void ParameterEntry::pmLateralPC_Change() {
    PipeClassChoice(host_, host_.pmLateralPC, host_.pmLateralSize, &SystemType::LateralPC,
                    "pmLateralPC-Change");
}
void ParameterEntry::pmLateralSize_Change() {
    PlainChoice(host_, host_.pmLateralSize, &SystemType::LateralSize, "pmLateralSize-Change");
}
void ParameterEntry::pmFlowmeter_Change() {
    PlainChoice(host_, host_.pmFlowmeter, &SystemType::Flowmeter, "pmFlowmeter-Change");
}

// The valve model: stored like a plain choice, and in every case (loading included) the line
// after the valve is enabled, or disabled with its length set to 0 for "None".
void ParameterEntry::pmValveModel_Change() {
    Err::Guard("pmValveModel-Change", [this] {
        const QString text = Deref(host_.pmValveModel).currentText();
        if (!host_.LoadFlag && !Text::SameText(text, Sys().ValveModel)) {
            Globals::WeNeedToSaveFlag = true;
            Sys().ValveModel = text;
            host_.Check_Parameters();
        }
        const bool none = Text::SameText(text, QStringLiteral("None"));
        QWidget* const afterValve[] = {host_.stTransLenPostV,  host_.efTransLenPostV, host_.pmTransSizePostV,
                                       host_.stTransSizePostV, host_.pmTransPCPostV,  host_.stTransPCPostV,
                                       host_.stTransHLPostV,   host_.efTransHLPostV,  host_.efVolTransPostV,
                                       host_.stVolTransPostV,  host_.stVelocityPostV, host_.efVelocityPostV};
        for (QWidget* control : afterValve)
            Deref(control).setEnabled(!none);
        if (none) host_.efTransLenPostV->setText(QStringLiteral("0"));
    });
}

// ---- Start tab -----------------------------------------------------------------------------------

void ParameterEntry::rbProjectType_Action(OptionButton& sender) {
    Err::Guard("rbProjectType-Action", [&] {
        const int index = sender.Index();
        if (host_.LoadFlag) return;
        Sys().ProjectType = index;
        Globals::WeNeedToSaveFlag = true;
    });
}

void ParameterEntry::efProjectName1_TextChange() {
    ProjectNameStore(host_, host_.efProjectName1, &SystemType::ProjectName, true,
                     "efProjectName1-TextChange");
}
void ParameterEntry::efProjectName1_LostFocus() {
    ProjectNameStore(host_, host_.efProjectName1, &SystemType::ProjectName, false,
                     "efProjectName1-LostFocus");
}
void ParameterEntry::efProjectName2_TextChange() {
    ProjectNameStore(host_, host_.efProjectName2, &SystemType::ProjectName2, true,
                     "efProjectName2-TextChange");
}
void ParameterEntry::efProjectName2_LostFocus() {
    ProjectNameStore(host_, host_.efProjectName2, &SystemType::ProjectName2, false,
                     "efProjectName2-LostFocus");
}

// The title: the file name, then "  -  " and the project's name lines ("/" between two lines).
// Until the open event has named the untitled project, the file name reads as the untitled
// name, so the title is never empty while the preferences are first applied.
void ParameterEntry::Setup_SetWindowText() {
    Err::Guard("Setup_SetWindowText", [this] {
        const SystemType& s = Sys();
        QString fileName = Globals::OpenSaveFileName;
        if (fileName.isEmpty()) fileName = QString::fromLatin1(MainWindowHost::kUntitled);
        const QString separator =
            !s.ProjectName.isEmpty() && !s.ProjectName2.isEmpty() ? QStringLiteral("/") : QString();
        QString suffix;
        if (!s.ProjectName.isEmpty() || !s.ProjectName2.isEmpty())
            suffix = QStringLiteral("  -  ") + s.ProjectName + separator + s.ProjectName2;
        // Qt reads "[*]" in a title as its modified-mark placeholder and drops it; doubled, it
        // shows as typed.
        QString title = fileName + suffix;
        host_.HostWindow().setWindowTitle(title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
    });
}

// ---- Wiring --------------------------------------------------------------------------------------

void ParameterEntry::Connect() {
    // Number and name fields: every change of the text, typed or set by code.
    const std::pair<QLineEdit*, void (ParameterEntry::*)()> textChanges[] = {
        {host_.efTransLenPreV, &ParameterEntry::efTransLenPreV_TextChange},
        {host_.efTransLenPostV, &ParameterEntry::efTransLenPostV_TextChange},
        {host_.efManifoldLift, &ParameterEntry::efManifoldLift_TextChange},
        {host_.efManifoldLength, &ParameterEntry::efManifoldLength_TextChange},
        {host_.efLateralsPerCell, &ParameterEntry::efLateralsPerCell_TextChange},
        {host_.efLateralLength, &ParameterEntry::efLateralLength_TextChange},
        {host_.efAddonLbl, &ParameterEntry::efAddonLbl_TextChange},
        {host_.efAddon, &ParameterEntry::efAddon_TextChange},
        {host_.efDesignFlowRate, &ParameterEntry::efDesignFlowRate_TextChange},
        {host_.efProjectName1, &ParameterEntry::efProjectName1_TextChange},
        {host_.efProjectName2, &ParameterEntry::efProjectName2_TextChange},
    };
    for (const auto& [field, handler] : textChanges)
        connect(&Deref(field), &QLineEdit::textChanged, this, [this, h = handler] { (this->*h)(); });

    // The three combo boxes: text changes and chosen rows. Inline completion is off, and Return
    // never adds the typed text as a row (the key filter moves the focus on instead).
    const std::tuple<MenuBox*, void (ParameterEntry::*)(), void (ParameterEntry::*)()> combos[] = {
        {host_.cboOrificeSize, &ParameterEntry::cboOrificeSize_TextChanged,
         &ParameterEntry::cboOrificeSize_Change},
        {host_.cboOrificeSpacing, &ParameterEntry::cboOrificeSpacing_TextChanged,
         &ParameterEntry::cboOrificeSpacing_Change},
        {host_.cboResidualHead, &ParameterEntry::cboResidualHead_TextChanged,
         &ParameterEntry::cboResidualHead_Change},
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
    const std::pair<MenuBox*, void (ParameterEntry::*)()> menus[] = {
        {host_.pmDischSize, &ParameterEntry::pmDischSize_Change},
        {host_.pmTransPCPreV, &ParameterEntry::pmTransPCPreV_Change},
        {host_.pmTransSizePreV, &ParameterEntry::pmTransSizePreV_Change},
        {host_.pmTransPCPostV, &ParameterEntry::pmTransPCPostV_Change},
        {host_.pmTransSizePostV, &ParameterEntry::pmTransSizePostV_Change},
        {host_.pmManifoldPC, &ParameterEntry::pmManifoldPC_Change},
        {host_.pmManifoldSize, &ParameterEntry::pmManifoldSize_Change},
        {host_.pmLateralPC, &ParameterEntry::pmLateralPC_Change},
        {host_.pmLateralSize, &ParameterEntry::pmLateralSize_Change},
        {host_.pmFlowmeter, &ParameterEntry::pmFlowmeter_Change},
    };
    for (const auto& [menu, handler] : menus)
        connect(&Deref(menu), &QComboBox::currentIndexChanged, this, [this, h = handler](int index) {
            if (index >= 0) (this->*h)();
        });
    // The valve model's handler is one the window may override: the call goes through the host.
    connect(&Deref(host_.pmValveModel), &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) host_.pmValveModel_Change();
    });

    // Option buttons: the action of the member that becomes chosen, by a click or by code.
    for (OptionButton* member : host_.rbPressurized)
        connect(&Deref(member), &QRadioButton::toggled, this, [this, member](bool on) {
            if (on) rbPressurized_Action(*member);
        });
    for (OptionButton* member : host_.rbProjectType)
        connect(&Deref(member), &QRadioButton::toggled, this, [this, member](bool on) {
            if (on) rbProjectType_Action(*member);
        });

    InstallEntryFilters(*this);
}

} // namespace kestrolane
