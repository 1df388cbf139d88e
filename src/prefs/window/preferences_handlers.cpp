// The handlers of the Preferences window's General, Pressurized and Non-Pressurized pages: the
// keys the fields take, and the store of every field's value into the working copy, in the unit
// set its page shows. The Pipes page's editors are in preferences_pipes.cpp; showing the working
// copy and the push buttons are in preferences_show.cpp and preferences_copy.cpp.

#include "prefs/window/preferences.h"

#include "model/decimal_text.h"
#include "model/number_text.h"
#include "model/runtime_exception.h"
#include "platform/insertion_filter.h"
#include "platform/numeric_keys.h"

#include <cmath>

namespace kestrolane {

// ---- Keys: the numeric fields take what the main window's numeric fields take ----

namespace {

// A numeric field's key: the keys of its kind pass; Tab moves the focus as usual; Return is
// held back (an editable combo box would add the typed text to its list); every other key is
// held back.
bool NumericKey(FieldKeys keys, const QString& key) {
    const int k = key.isEmpty() ? 0 : key.at(0).unicode();
    if (k == KeyCode::kTab) return false;
    return !LetThrough(keys, k);
}

} // namespace

bool Preferences::efPManifoldLength_KeyDown(QLineEdit*, const QString& k) {
    return NumericKey(FieldKeys::Number, k);
}
bool Preferences::efPManifoldLift_KeyDown(QLineEdit*, const QString& k) {
    // A lift may be negative: the manifold below the pump.
    return NumericKey(FieldKeys::NumberAndMinus, k);
}
bool Preferences::efPAddon_KeyDown(QLineEdit*, const QString& k) {
    return NumericKey(FieldKeys::Number, k);
}
bool Preferences::efPTransLenPreV_KeyDown(QLineEdit*, const QString& k) {
    return NumericKey(FieldKeys::Number, k);
}
bool Preferences::efPLateralLength_KeyDown(QLineEdit*, const QString& k) {
    return NumericKey(FieldKeys::Number, k);
}
bool Preferences::efPTransLenPostV_KeyDown(QLineEdit*, const QString& k) {
    return NumericKey(FieldKeys::Number, k);
}
bool Preferences::efPLateralsPerCell_KeyDown(QLineEdit*, const QString& k) {
    return NumericKey(FieldKeys::Digits, k);
}
// The add-on labels are free text.
bool Preferences::efPAddonLbl_KeyDown(QLineEdit*, const QString&) {
    return false;
}
bool Preferences::efNPTransLenPreV_KeyDown(QLineEdit*, const QString& k) {
    return NumericKey(FieldKeys::Number, k);
}
bool Preferences::efNPAddon_KeyDown(QLineEdit*, const QString& k) {
    return NumericKey(FieldKeys::Number, k);
}
bool Preferences::efNPTransLenPostV_KeyDown(QLineEdit*, const QString& k) {
    return NumericKey(FieldKeys::Number, k);
}
bool Preferences::efNPDischargeLift_KeyDown(QLineEdit*, const QString& k) {
    return NumericKey(FieldKeys::NumberAndMinus, k);
}
bool Preferences::efNPDesignFlow_KeyDown(QLineEdit*, const QString& k) {
    return NumericKey(FieldKeys::Number, k);
}
bool Preferences::efNPAddonLbl_KeyDown(QLineEdit*, const QString&) {
    return false;
}
bool Preferences::cboPOrificeSize_KeyDown(MenuBox*, const QString& k) {
    return NumericKey(FieldKeys::Fraction, k);
}
bool Preferences::cboPOrificeSpacing_KeyDown(MenuBox*, const QString& k) {
    return NumericKey(FieldKeys::Number, k);
}
bool Preferences::cboPResidualHead_KeyDown(MenuBox*, const QString& k) {
    return NumericKey(FieldKeys::Number, k);
}

void Preferences::WatchInsertions() {
    auto* insertions = new InsertionFilter(this);
    const std::pair<QLineEdit*, FieldKeys> numeric[] = {
        {efPTransLenPreV, FieldKeys::Number},
        {efPTransLenPostV, FieldKeys::Number},
        {efPManifoldLength, FieldKeys::Number},
        {efPManifoldLift, FieldKeys::NumberAndMinus},
        {efPLateralsPerCell, FieldKeys::Digits},
        {efPLateralLength, FieldKeys::Number},
        {efPAddon, FieldKeys::Number},
        {Deref(cboPOrificeSize).lineEdit(), FieldKeys::Fraction},
        {Deref(cboPResidualHead).lineEdit(), FieldKeys::Number},
        {Deref(cboPOrificeSpacing).lineEdit(), FieldKeys::Number},
        {efNPTransLenPreV, FieldKeys::Number},
        {efNPTransLenPostV, FieldKeys::Number},
        {efNPDischargeLift, FieldKeys::NumberAndMinus},
        {efNPDesignFlow, FieldKeys::Number},
        {efNPAddon, FieldKeys::Number},
    };
    for (const auto& [field, keys] : numeric)
        insertions->Watch(&Deref(field), keys);
    // The diameter and coefficient cells take what typing into them takes.
    for (prefs::PipeList* list : {lbPipeSize, lbPipeCoeff})
        Deref(list).cellEditorMade = [insertions](QLineEdit* editor, int, int column) {
            if (column == 1) insertions->Watch(editor, FieldKeys::Number);
        };
}

// ---- The default-value fields: each change goes into the working copy at once ----

namespace {

size_t Element(qint64 unit) {
    return unit == 0 ? 0 : 1;
}

} // namespace

void Preferences::StoreField(QString PrefType::*field, qint64 unit, const QString& text) {
    if (SetupFlag) return;
    Deref(PrefsTemp.at(Element(unit))).*field = text;
}

void Preferences::StoreChoice(MenuBox* menu, QString PrefType::*field, qint64 unit) {
    // A list emptied for a refill selects nothing; that is not a choice to store.
    if (!LoadFlag || Deref(menu).currentIndex() < 0) return;
    StoreField(field, unit, menu->currentText());
}

void Preferences::cbUpdate_Action(QCheckBox* box) {
    Deref(PrefsTemp[0]).Update = Deref(box).isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}
void Preferences::cbMetricFlag_Action(QCheckBox* box) {
    if (!LoadFlag) return;
    Deref(PrefsTemp[0]).MetricFlag = Deref(box).isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}
void Preferences::rbProjectType_Action(QRadioButton* button) {
    const int index = Deref(dynamic_cast<prefs::rbProjectType*>(button)).Index();
    if (LoadFlag) Deref(PrefsTemp[0]).ProjectType = QString::number(index);
}
void Preferences::rbPressurized_Action(QRadioButton* button) {
    const int index = Deref(dynamic_cast<prefs::rbPressurized*>(button)).Index();
    if (LoadFlag) Deref(PrefsTemp[0]).PressurizedFlag = QString::number(index);
}

void Preferences::efPManifoldLength_TextChange(QLineEdit* f) {
    StoreField(&PrefType::ManifoldLength, P_US_MetricFlag, Deref(f).text());
}
void Preferences::efPManifoldLift_TextChange(QLineEdit* f) {
    StoreField(&PrefType::ManifoldLift, P_US_MetricFlag, Deref(f).text());
}
void Preferences::efPAddon_TextChange(QLineEdit* f) {
    StoreField(&PrefType::Addon, P_US_MetricFlag, Deref(f).text());
}
void Preferences::efPTransLenPreV_TextChange(QLineEdit* f) {
    StoreField(&PrefType::TransLenPreV, P_US_MetricFlag, Deref(f).text());
}
void Preferences::efPLateralLength_TextChange(QLineEdit* f) {
    StoreField(&PrefType::LateralLength, P_US_MetricFlag, Deref(f).text());
}
void Preferences::efPTransLenPostV_TextChange(QLineEdit* f) {
    StoreField(&PrefType::TransLenPostV, P_US_MetricFlag, Deref(f).text());
}
void Preferences::efPLateralsPerCell_TextChange(QLineEdit* f) {
    StoreField(&PrefType::LateralsPerCell, P_US_MetricFlag, Deref(f).text());
}
void Preferences::efPAddonLbl_TextChange(QLineEdit* f) {
    StoreField(&PrefType::AddonLbl, P_US_MetricFlag, Deref(f).text());
}
void Preferences::efNPTransLenPreV_TextChange(QLineEdit* f) {
    StoreField(&PrefType::NPTransLenPreV, NP_US_MetricFlag, Deref(f).text());
}
void Preferences::efNPAddon_TextChange(QLineEdit* f) {
    StoreField(&PrefType::NPAddon, NP_US_MetricFlag, Deref(f).text());
}
void Preferences::efNPTransLenPostV_TextChange(QLineEdit* f) {
    StoreField(&PrefType::NPTransLenPostV, NP_US_MetricFlag, Deref(f).text());
}
void Preferences::efNPDischargeLift_TextChange(QLineEdit* f) {
    StoreField(&PrefType::NPDischargeLift, NP_US_MetricFlag, Deref(f).text());
}
void Preferences::efNPDesignFlow_TextChange(QLineEdit* f) {
    StoreField(&PrefType::NPDesignFlow, NP_US_MetricFlag, Deref(f).text());
}
void Preferences::efNPAddonLbl_TextChange(QLineEdit* f) {
    StoreField(&PrefType::NPAddonLbl, NP_US_MetricFlag, Deref(f).text());
}

void Preferences::pmPLateralSize_Change(MenuBox* m) {
    StoreChoice(m, &PrefType::LateralSize, P_US_MetricFlag);
}
void Preferences::pmPFlowmeter_Change(MenuBox* m) {
    StoreChoice(m, &PrefType::Flowmeter, P_US_MetricFlag);
}
void Preferences::pmPTransSizePreV_Change(MenuBox* m) {
    StoreChoice(m, &PrefType::TransSizePreV, P_US_MetricFlag);
}
void Preferences::pmPValveModel_Change(MenuBox* m) {
    StoreChoice(m, &PrefType::ValveModel, P_US_MetricFlag);
}
void Preferences::pmPDischSize_Change(MenuBox* m) {
    StoreChoice(m, &PrefType::DischSize, P_US_MetricFlag);
}
void Preferences::pmPTransSizePostV_Change(MenuBox* m) {
    StoreChoice(m, &PrefType::TransSizePostV, P_US_MetricFlag);
}
void Preferences::pmPManifoldSize_Change(MenuBox* m) {
    StoreChoice(m, &PrefType::ManifoldSize, P_US_MetricFlag);
}
void Preferences::pmNPFlowmeter_Change(MenuBox* m) {
    StoreChoice(m, &PrefType::NPFlowmeter, NP_US_MetricFlag);
}
void Preferences::pmNPDischSize_Change(MenuBox* m) {
    StoreChoice(m, &PrefType::NPDischSize, NP_US_MetricFlag);
}
void Preferences::pmNPTransSizePreV_Change(MenuBox* m) {
    StoreChoice(m, &PrefType::NPTransSizePreV, NP_US_MetricFlag);
}
void Preferences::pmNPValveModel_Change(MenuBox* m) {
    StoreChoice(m, &PrefType::NPValveModel, NP_US_MetricFlag);
}
void Preferences::pmNPTransSizePostV_Change(MenuBox* m) {
    StoreChoice(m, &PrefType::NPTransSizePostV, NP_US_MetricFlag);
}

// The orifice size is kept twice: its value as a plain number ("1/8" as "0.125"), which the file
// holds, and the text as chosen, so that the list shows it the way it was chosen.
void Preferences::cboPOrificeSize_TextChanged(MenuBox* box) {
    if (SetupFlag) return;
    const QString text = Deref(box).currentText();
    QString value = text;
    if (text.contains(QLatin1Char('/'))) {
        const float quotient = Globals::StringDivision(text);
        // A quotient that is no number ("1/0") is no size: it reads as 0, as in the main window.
        value = std::isfinite(quotient) ? PlainNumberText(quotient) : QStringLiteral("0");
    }
    PrefType& record = Deref(PrefsTemp.at(Element(P_US_MetricFlag)));
    record.OrificeSize = value;
    record.OrificeSizeStr = text;
}
void Preferences::cboPOrificeSize_LostFocus(MenuBox* b) {
    cboPOrificeSize_TextChanged(b);
}
void Preferences::cboPOrificeSize_Change(MenuBox* b) {
    if (LoadFlag && Deref(b).currentIndex() >= 0) cboPOrificeSize_TextChanged(b);
}
void Preferences::cboPOrificeSpacing_LostFocus(MenuBox* b) {
    StoreField(&PrefType::OrificeSpacing, P_US_MetricFlag, Deref(b).currentText());
}
void Preferences::cboPOrificeSpacing_TextChanged(MenuBox* b) {
    cboPOrificeSpacing_LostFocus(b);
}
void Preferences::cboPOrificeSpacing_Change(MenuBox* b) {
    if (LoadFlag && Deref(b).currentIndex() >= 0) cboPOrificeSpacing_LostFocus(b);
}
void Preferences::cboPResidualHead_LostFocus(MenuBox* b) {
    StoreField(&PrefType::ResidualHead, P_US_MetricFlag, Deref(b).currentText());
}
void Preferences::cboPResidualHead_TextChanged(MenuBox* b) {
    cboPResidualHead_LostFocus(b);
}
void Preferences::cboPResidualHead_Change(MenuBox* b) {
    if (LoadFlag && Deref(b).currentIndex() >= 0) cboPResidualHead_LostFocus(b);
}

} // namespace kestrolane
