// The project record into the window: the results of a calculation into the read-only result
// fields (Params_DisplayCalculations), and the inputs into the input controls (Params_Load).
// Neither writes the project record nor marks the project modified. Results left from an earlier
// design are greyed until the next calculation shows its own (MarkResultsCurrent).

#include "mainwindow/result_display.h"

#include "app/wmain.h"
#include "mainwindow/load_scope.h"

#include "calc/design_calculation.h"
#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/number_text.h"
#include "model/pipe_class_type.h"

#include <QPalette>

namespace kestrolane {

namespace {

namespace Err = ErrorReportingProperties;

const QString kSigned = QStringLiteral("-#.0###");
const QString kUnsigned = QStringLiteral("#.0###");

// A pop-up's row by its text (case-blind), row 0 when none has it.
void SelectRow(MenuBox* menu, const QString& text) {
    MenuBox& m = Deref(menu);
    m.setCurrentIndex(static_cast<int>(Globals::FindPopIndex(text, &m, 0)));
}

// A combo box's text: the number text, then the row whose text equals the search text, if any
// (its own text then stands in the box). With no row found no row is selected.
void ComboText(MenuBox* combo, const QString& numberText, const QString* search) {
    MenuBox& c = Deref(combo);
    c.setCurrentIndex(-1);
    c.setEditText(numberText);
    if (!search) return;
    const qint64 row = Globals::FindPopIndex(*search, &c, -1);
    if (row < 0) return;
    c.setCurrentIndex(static_cast<int>(row));
    c.setEditText(c.itemText(static_cast<int>(row)));
}

// A pipe run: the class row, the size menu refilled with that class's sizes, the size row.
void PipeRun(MenuBox* classMenu, MenuBox* sizeMenu, const QString& pipeClass, const QString& size) {
    SelectRow(classMenu, pipeClass);
    Deref(Globals::PipeData)
        .SetSizeMenu(&Deref(sizeMenu), Deref(classMenu).currentText(), Globals::MetricFlag);
    SelectRow(sizeMenu, size);
}

} // namespace

void MarkResultsCurrent(wMain& w, bool current) {
    QWidget* const results[] = {
        w.efOrificeFlowRate, w.efOrificesPerZone, w.efActualFlowRate, w.efLinesPerZone,  w.efPercentDiff,
        w.efVelocityPreV,    w.efVelocityPostV,   w.efDischHL,        w.efTransHLPreV,   w.efValveHL,
        w.efTransHLPostV,    w.efManifoldHL,      w.efLateralHL,      w.efFlowmeterHL,   w.efAddonHL,
        w.efManifoldLift2,   w.efResidualHead2,   w.efVolTransPreV,   w.efVolTransPostV, w.efVolMan,
        w.efVolLat,          w.efTotalVolPreV,    w.efTotalVolPostV,  w.efTotalFlowRate, w.efTDH,
        w.stGPMChart,        w.stTDHChart};
    for (QWidget* result : results) {
        QWidget& field = Deref(result);
        if (current) {
            field.setPalette(QPalette()); // back to the inherited colours
            continue;
        }
        QPalette greyed = field.palette();
        for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText}) {
            const QColor disabled = greyed.color(QPalette::Disabled, role);
            greyed.setColor(QPalette::Active, role, disabled);
            greyed.setColor(QPalette::Inactive, role, disabled);
        }
        field.setPalette(greyed);
    }
}

void wMain::Params_DisplayCalculations() {
    qint64 spot = 0;
    try {
        Err::ErrorReport_Spot = 0;
        const SystemType& s = Deref(Globals::SysVal);
        const float velocityPostV = s.TransLengthPostV == 0 ? 0.0f : s.VelocityTransPostV;
        spot = 1;
        const auto put = [](QLineEdit* field, float value) {
            Deref(field).setText(ResultNumberText(value, kSigned, 1));
        };
        Deref(efOrificeFlowRate)
            .setText(ResultNumberText(s.FlowRatePerOrifice, kUnsigned, Globals::MetricFlag == 0 ? 2 : 3));
        Deref(efOrificesPerZone).setText(PlainNumberText(static_cast<float>(s.OrificesPerZone)));
        put(efActualFlowRate, s.ActualFlowRate);
        Deref(efLinesPerZone).setText(PlainNumberText(static_cast<float>(s.LinesPerZone)));
        put(efPercentDiff, s.PercentDiff);
        put(efVelocityPreV, s.VelocityTransPreV);
        put(efVelocityPostV, velocityPostV);
        put(efDischHL, s.DischHL);
        put(efTransHLPreV, s.TransHLPreV);
        put(efValveHL, s.ValveHL);
        put(efTransHLPostV, s.TransHLPostV);
        put(efManifoldHL, s.ManifoldHL);
        put(efLateralHL, s.LateralHL);
        put(efFlowmeterHL, s.FlowmeterHL);
        put(efAddonHL, s.Addon);
        put(efManifoldLift2, s.ManifoldLift);
        put(efResidualHead2, s.ResidualHead);
        put(efVolTransPreV, s.VolTransPreV);
        put(efVolTransPostV, s.VolTransPostV);
        put(efVolMan, s.VolManifold);
        put(efVolLat, s.VolLaterals);
        put(efTotalVolPreV, s.VolTotalPreV);
        put(efTotalVolPostV, s.VolTotalPostV);
        put(efTotalFlowRate, s.ActualFlowRate);
        put(efTDH, s.TDH);
        Deref(stGPMChart).setText(efTotalFlowRate->text());
        Deref(stTDHChart).setText(efTDH->text());
        spot = 2;
        MarkResultsCurrent(*this, true);
    } catch (...) {
        Err::Report(std::current_exception(), QStringLiteral("Params_DisplayCalculations"), spot);
    }
}

void wMain::Params_Load() {
    qint64 spot = 0;
    try {
        Err::ErrorReport_Spot = 0;
        {
            const LoadScope loading(*this);
            const SystemType& s = Deref(Globals::SysVal);
            if (OptionButton* type = rbProjectType(s.ProjectType)) type->setChecked(true);
            Deref(efProjectName1).setText(s.ProjectName);
            Deref(efProjectName2).setText(s.ProjectName2);
            Setup_SetWindowText();
            const auto number = [](QLineEdit* field, float value) {
                Deref(field).setText(PlainNumberText(value));
            };
            // The valve's enabling runs also when its row is already the selected one.
            const auto valve = [this](const QString& model) {
                const int before = Deref(pmValveModel).currentIndex();
                SelectRow(pmValveModel, model);
                if (pmValveModel->currentIndex() == before) pmValveModel_Change();
            };
            SelectRow(pmDischSize, s.DischSize);
            number(efTransLenPreV, s.TransLengthPreV);
            PipeRun(pmTransPCPreV, pmTransSizePreV, s.TransPCPreV, s.TransSizePreV);
            valve(s.ValveModel);
            number(efTransLenPostV, s.TransLengthPostV);
            PipeRun(pmTransPCPostV, pmTransSizePostV, s.TransPCPostV, s.TransSizePostV);
            if (PressurizedFlag) {
                number(efManifoldLift, s.ManifoldLift);
                number(efManifoldLength, s.ManifoldLength);
                PipeRun(pmManifoldPC, pmManifoldSize, s.ManifoldPC, s.ManifoldSize);
                Deref(efLateralsPerCell).setText(PlainNumberText(s.LateralsPerCell));
                number(efLateralLength, s.LateralLength);
                PipeRun(pmLateralPC, pmLateralSize, s.LateralPC, s.LateralSize);
                const bool fraction = s.OrificeSizeStr.contains(QLatin1Char('/'));
                ComboText(cboOrificeSize, PlainNumberText(s.OrificeSize),
                          fraction ? &s.OrificeSizeStr : nullptr);
                const QString spacing = PlainNumberText(s.OrificeSpacing);
                ComboText(cboOrificeSpacing, spacing, &spacing);
                const QString head = PlainNumberText(s.ResidualHead);
                ComboText(cboResidualHead, head, &head);
                SelectRow(pmFlowmeter, s.Flowmeter);
                number(efAddon, s.Addon);
                Deref(efAddonLbl).setText(s.AddonLbl);
            } else {
                Err::ErrorReport_Spot = spot = 1;
                number(efManifoldLift, s.DischargeLift);
                number(efDesignFlowRate, s.DesignFlow);
                SelectRow(pmFlowmeter, s.Flowmeter);
                number(efAddon, s.Addon);
                Deref(efAddonLbl).setText(s.AddonLbl);
            }
        } // the load ends here: LoadFlag is back to what it was before
        Check_Parameters();
    } catch (...) {
        Err::Report(std::current_exception(), QStringLiteral("Params_Load"), spot);
    }
}

} // namespace kestrolane
