// The project record into the window: the results of a calculation into the read-only result
// fields (Params_DisplayCalculations), and the inputs into the input controls (Params_Load).
// Neither writes the project record nor marks the project modified. Results left from an earlier
// design are greyed until the next calculation shows its own (MarkResultsCurrent).

#include "mainwindow/result_display.h"

#include "mainwindow/load_scope.h"
#include "mainwindow/parameter_display.h"

#include "calc/design_calculation.h"
#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/number_text.h"
#include "model/pipe_class_type.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPalette>

#include <optional>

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

void ShowAddonCaption(MainWindowControls& w, const QString& name) {
    Deref(w.stAddonHL)
        .setText(name + (Globals::MetricFlag == 1 ? QStringLiteral(" (m)") : QStringLiteral(" (feet)")));
    FitAddonCaption(w);
}

void FitAddonCaption(MainWindowControls& w) {
    QLabel& label = Deref(w.stAddonHL);
    // The whole caption is kept beside the one shown, so that fitting it again (after a switch
    // resets the tags) starts from the whole one; a text set since then is a new whole caption.
    const char* const kWhole = "addonCaptionWhole";
    const char* const kShown = "addonCaptionShown";
    const QString whole =
        label.text() == label.property(kShown).toString() ? label.property(kWhole).toString() : label.text();
    const qsizetype unitAt = whole.endsWith(u')') ? whole.lastIndexOf(QStringLiteral(" (")) : -1;
    const QString name = unitAt < 0 ? whole : whole.left(unitAt);
    const QString unit = unitAt < 0 ? QString() : whole.mid(unitAt);
    const QFontMetrics metrics = label.fontMetrics();
    const int room = label.contentsRect().width() - 2 * label.margin();
    QString shown = whole;
    // Shortened a pixel further while kerning across the join still makes it too wide.
    for (int nameRoom = room - metrics.horizontalAdvance(unit);
         metrics.horizontalAdvance(shown) > room && nameRoom > 0; --nameRoom)
        shown = metrics.elidedText(name, Qt::ElideRight, nameRoom) + unit;
    label.setWordWrap(false); // one line: a wrapped second line falls below the label's height
    label.setText(shown);
    label.setProperty(kWhole, whole);
    label.setProperty(kShown, shown);
    const QString tag = Deref(w.efAddonHL).toolTip();
    label.setToolTip(tag.isEmpty() ? whole : whole + QStringLiteral("\n\n") + tag);
}

int MarkResultsCurrent(MainWindowControls& w, bool current) {
    QWidget* const results[] = {
        w.efOrificeFlowRate, w.efOrificesPerZone, w.efActualFlowRate, w.efLinesPerZone,  w.efPercentDiff,
        w.efVelocityPreV,    w.efVelocityPostV,   w.efDischHL,        w.efTransHLPreV,   w.efValveHL,
        w.efTransHLPostV,    w.efManifoldHL,      w.efLateralHL,      w.efFlowmeterHL,   w.efAddonHL,
        w.efManifoldLift2,   w.efResidualHead2,   w.efVolTransPreV,   w.efVolTransPostV, w.efVolMan,
        w.efVolLat,          w.efTotalVolPreV,    w.efTotalVolPostV,  w.efTotalFlowRate, w.efTDH,
        w.stGPMChart,        w.stTDHChart};
    int recoloured = 0;
    // Fields with the same colours share one greyed palette, made once for this call.
    std::optional<QPalette> greyedFrom;
    QPalette greyed;
    for (QWidget* result : results) {
        QWidget& field = Deref(result);
        // The greyed palette is the only one a result field is ever given, so a palette of its own
        // means greyed. A field already in the state asked for is left alone: every check of a key
        // comes here, and setting a palette, even an equal one, costs a walk of the palettes.
        if (field.testAttribute(Qt::WA_SetPalette) != current) continue;
        ++recoloured;
        if (current) {
            field.setPalette(QPalette()); // back to the inherited colours
            continue;
        }
        const QPalette& colours = field.palette();
        if (!greyedFrom || !(colours == *greyedFrom)) {
            greyedFrom = colours;
            greyed = colours;
            for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText}) {
                const QColor disabled = greyed.color(QPalette::Disabled, role);
                greyed.setColor(QPalette::Active, role, disabled);
                greyed.setColor(QPalette::Inactive, role, disabled);
            }
        }
        field.setPalette(greyed);
    }
    return recoloured;
}

void ParameterDisplay::Params_DisplayCalculations() {
    Err::Guard("Params_DisplayCalculations", [&](qint64& spot) {
        Err::ErrorReport_Spot = 0;
        const SystemType& s = Deref(Globals::SysVal);
        const float velocityPostV = s.TransLengthPostV == 0 ? 0.0f : s.VelocityTransPostV;
        spot = 1;
        const auto put = [](QLineEdit* field, float value) {
            Deref(field).setText(ResultNumberText(value, kSigned, 1));
        };
        Deref(host_.efOrificeFlowRate)
            .setText(ResultNumberText(s.FlowRatePerOrifice, kUnsigned, Globals::MetricFlag == 0 ? 2 : 3));
        Deref(host_.efOrificesPerZone).setText(PlainNumberText(static_cast<float>(s.OrificesPerZone)));
        put(host_.efActualFlowRate, s.ActualFlowRate);
        Deref(host_.efLinesPerZone).setText(PlainNumberText(static_cast<float>(s.LinesPerZone)));
        put(host_.efPercentDiff, s.PercentDiff);
        put(host_.efVelocityPreV, s.VelocityTransPreV);
        put(host_.efVelocityPostV, velocityPostV);
        put(host_.efDischHL, s.DischHL);
        put(host_.efTransHLPreV, s.TransHLPreV);
        put(host_.efValveHL, s.ValveHL);
        put(host_.efTransHLPostV, s.TransHLPostV);
        put(host_.efManifoldHL, s.ManifoldHL);
        put(host_.efLateralHL, s.LateralHL);
        put(host_.efFlowmeterHL, s.FlowmeterHL);
        put(host_.efAddonHL, s.Addon);
        put(host_.efManifoldLift2, s.ManifoldLift);
        put(host_.efResidualHead2, s.ResidualHead);
        put(host_.efVolTransPreV, s.VolTransPreV);
        put(host_.efVolTransPostV, s.VolTransPostV);
        put(host_.efVolMan, s.VolManifold);
        put(host_.efVolLat, s.VolLaterals);
        put(host_.efTotalVolPreV, s.VolTotalPreV);
        put(host_.efTotalVolPostV, s.VolTotalPostV);
        put(host_.efTotalFlowRate, s.ActualFlowRate);
        put(host_.efTDH, s.TDH);
        Deref(host_.stGPMChart).setText(host_.efTotalFlowRate->text());
        Deref(host_.stTDHChart).setText(host_.efTDH->text());
        spot = 2;
        MarkResultsCurrent(host_, true);
    });
}

void ParameterDisplay::Params_Load() {
    Err::Guard("Params_Load", [&](qint64& spot) {
        Err::ErrorReport_Spot = 0;
        {
            const LoadScope loading(host_);
            const SystemType& s = Deref(Globals::SysVal);
            if (OptionButton* type = host_.rbProjectType(s.ProjectType)) type->setChecked(true);
            Deref(host_.efProjectName1).setText(s.ProjectName);
            Deref(host_.efProjectName2).setText(s.ProjectName2);
            host_.Setup_SetWindowText();
            const auto number = [](QLineEdit* field, float value) {
                Deref(field).setText(PlainNumberText(value));
            };
            // The valve's enabling runs also when its row is already the selected one.
            const auto valve = [this](const QString& model) {
                const int before = Deref(host_.pmValveModel).currentIndex();
                SelectRow(host_.pmValveModel, model);
                if (host_.pmValveModel->currentIndex() == before) host_.pmValveModel_Change();
            };
            SelectRow(host_.pmDischSize, s.DischSize);
            number(host_.efTransLenPreV, s.TransLengthPreV);
            PipeRun(host_.pmTransPCPreV, host_.pmTransSizePreV, s.TransPCPreV, s.TransSizePreV);
            valve(s.ValveModel);
            number(host_.efTransLenPostV, s.TransLengthPostV);
            PipeRun(host_.pmTransPCPostV, host_.pmTransSizePostV, s.TransPCPostV, s.TransSizePostV);
            if (host_.PressurizedFlag) {
                number(host_.efManifoldLift, s.ManifoldLift);
                number(host_.efManifoldLength, s.ManifoldLength);
                PipeRun(host_.pmManifoldPC, host_.pmManifoldSize, s.ManifoldPC, s.ManifoldSize);
                Deref(host_.efLateralsPerCell).setText(PlainNumberText(s.LateralsPerCell));
                number(host_.efLateralLength, s.LateralLength);
                PipeRun(host_.pmLateralPC, host_.pmLateralSize, s.LateralPC, s.LateralSize);
                const bool fraction = s.OrificeSizeStr.contains(QLatin1Char('/'));
                ComboText(host_.cboOrificeSize, PlainNumberText(s.OrificeSize),
                          fraction ? &s.OrificeSizeStr : nullptr);
                const QString spacing = PlainNumberText(s.OrificeSpacing);
                ComboText(host_.cboOrificeSpacing, spacing, &spacing);
                const QString head = PlainNumberText(s.ResidualHead);
                ComboText(host_.cboResidualHead, head, &head);
                SelectRow(host_.pmFlowmeter, s.Flowmeter);
                number(host_.efAddon, s.Addon);
                Deref(host_.efAddonLbl).setText(s.AddonLbl);
                ShowAddonCaption(host_, s.AddonLbl);
            } else {
                Err::ErrorReport_Spot = spot = 1;
                number(host_.efManifoldLift, s.DischargeLift);
                number(host_.efDesignFlowRate, s.DesignFlow);
                SelectRow(host_.pmFlowmeter, s.Flowmeter);
                number(host_.efAddon, s.Addon);
                Deref(host_.efAddonLbl).setText(s.AddonLbl);
                ShowAddonCaption(host_, s.AddonLbl);
            }
        } // the load ends here: LoadFlag is back to what it was before
        host_.Check_Parameters();
    });
}

} // namespace kestrolane
