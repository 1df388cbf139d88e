/*
 * Builds the report's value blocks from a SystemType. Each block function adds its rows in print
 * order through Rows, which keeps labels, values and units as parallel lists and takes each unit
 * text from the US or metric pair by metricFlag. With p set, the manifold, lateral and orifice
 * rows are added; a valve model other than "None" splits each transport row into a before-valve
 * and an after-valve row. Computed results are formatted to a fixed number of places by
 * BlockResultText, entered lengths and counts as plain numbers.
 */
#include "report/core/report_blocks.h"

#include "model/decimal_text.h"
#include "model/number_text.h"

namespace kestrolane {

namespace {

// The rows of one block as they are added, and the unit texts of its unit system.
class Rows {
public:
    Rows(const QString& title, qint64 metricFlag) : metric_(metricFlag != 0) { block_.Title = title; }
    // us and metric are the unit texts; the empty text is a row without a unit.
    void Add(const QString& label, const QString& value, const char* us = "", const char* metric = "") {
        block_.Labels << label;
        block_.Values << value;
        // One entry in each list per row keeps the three aligned by index; a row without a unit
        // still gets an empty text.
        block_.Units << QString::fromLatin1(metric_ ? metric : us);
    }
    // Moves the block out, so each Rows yields its block once.
    ValueBlock Done() { return std::move(block_); }

private:
    bool metric_;
    ValueBlock block_;
};

QString str(float value) {
    return PlainNumberText(value);
}
QString str(qint64 value) {
    return PlainNumberText(value);
}
QString str1(float value) {
    return Globals::FormatDecimal(PlainNumberText(value), 1);
}

} // namespace

bool DesignHasValve(const SystemType& s) {
    // Only "None", in any letter case, means no valve; any other model text, empty included,
    // counts as one.
    return s.ValveModel.compare(QLatin1String("None"), Qt::CaseInsensitive) != 0;
}

QString BlockResultText(float value, qint64 places) {
    return Globals::FormatDecimal(PatternText(static_cast<double>(value), QStringLiteral("#.0###")), places);
}

ValueBlock ParametersBlock(const SystemType& s, bool p, qint64 metricFlag) {
    const bool v = DesignHasValve(s);
    Rows r(QStringLiteral("Parameters"), metricFlag);
    r.Add(QStringLiteral("Discharge Assembly Size"), s.DischSize, "inches", "mm");
    r.Add(v ? QStringLiteral("Transport Length Before Valve") : QStringLiteral("Transport Length"),
          str(s.TransLengthPreV), "feet", "m");
    r.Add(QStringLiteral("Transport Pipe Class"), s.TransPCPreV);
    r.Add(QStringLiteral("Transport Line Size"), s.TransSizePreV, "inches", "mm");
    // The valve model row is added whatever DesignHasValve answers.
    r.Add(QStringLiteral("Distributing Valve Model"), s.ValveModel);
    if (v) {
        r.Add(QStringLiteral("Transport Length After Valve"), str(s.TransLengthPostV), "feet", "m");
        r.Add(QStringLiteral("Transport Pipe Class"), s.TransPCPostV);
        r.Add(QStringLiteral("Transport Pipe Size"), s.TransSizePostV, "inches", "mm");
    }
    // The lift shown is the manifold's with p, otherwise the discharge's.
    r.Add(QStringLiteral("Max Elevation Lift"), str(p ? s.ManifoldLift : s.DischargeLift), "feet", "m");
    if (p) {
        r.Add(QStringLiteral("Manifold Length"), str(s.ManifoldLength), "feet", "m");
        r.Add(QStringLiteral("Manifold Pipe Class"), s.ManifoldPC);
        r.Add(QStringLiteral("Manifold Pipe Size"), s.ManifoldSize, "inches", "mm");
        r.Add(QStringLiteral("Number of Laterals per Cell"), str(s.LateralsPerCell));
        r.Add(QStringLiteral("Lateral Length"), str(s.LateralLength), "feet", "m");
        r.Add(QStringLiteral("Lateral Pipe Class"), s.LateralPC);
        r.Add(QStringLiteral("Lateral Pipe Size"), s.LateralSize, "inches", "mm");
        r.Add(QStringLiteral("Orifice Size"), s.OrificeSizeStr, "inches", "mm");
        r.Add(QStringLiteral("Orifice Spacing"), str(s.OrificeSpacing), "feet", "m");
        r.Add(QStringLiteral("Residual Head"), str(s.ResidualHead), "feet", "m");
    } else {
        // Without p or a valve the block holds nine rows; a valve adds three, and p trades this
        // row for ten.
        r.Add(QStringLiteral("Design Flow Rate"), str(s.DesignFlow), "gpm", "L/s");
    }
    r.Add(QStringLiteral("Flow Meter"), s.Flowmeter, "inches", "mm");
    // The add-on row takes its label from the design; the same value appears as a one-place loss
    // in FrictionBlock.
    r.Add(s.AddonLbl, str(s.Addon), "feet", "m");
    return r.Done();
}

ValueBlock CalculationsBlock(const SystemType& s, bool p, qint64 metricFlag) {
    const bool v = DesignHasValve(s);
    Rows r(QStringLiteral("Calculations"), metricFlag);
    if (p) {
        r.Add(QStringLiteral("Minimum Flow Rate per Orifice"), BlockResultText(s.FlowRatePerOrifice, 2),
              "gpm", "L/s");
        r.Add(QStringLiteral("Number of Orifices per Zone"), str(s.OrificesPerZone));
        r.Add(QStringLiteral("Total Flow Rate per Zone"), BlockResultText(s.ActualFlowRate, 1), "gpm", "L/s");
        r.Add(QStringLiteral("Number of Laterals per Zone"), str(s.LinesPerZone));
        // Percent rows print "%" in both unit systems.
        r.Add(QStringLiteral("% Flow Differential 1st/Last Orifice"), BlockResultText(s.PercentDiff, 1), "%",
              "%");
    }
    // Without p and without a valve the block holds only this transport velocity row.
    r.Add(v ? QStringLiteral("Transport Velocity Before Valve") : QStringLiteral("Transport Velocity"),
          BlockResultText(s.VelocityTransPreV, 1), "fps", "m/s");
    if (v)
        r.Add(QStringLiteral("Transport Velocity After Valve"), BlockResultText(s.VelocityTransPostV, 1),
              "fps", "m/s");
    return r.Done();
}

ValueBlock FrictionBlock(const SystemType& s, bool p, qint64 metricFlag) {
    const bool v = DesignHasValve(s);
    Rows r(QStringLiteral("Frictional Head Losses"), metricFlag);
    const auto loss = [&](const QString& label, float value) {
        r.Add(label, BlockResultText(value, 1), "feet", "m");
    };
    loss(QStringLiteral("Loss through Discharge"), s.DischHL);
    loss(v ? QStringLiteral("Loss in Transport Before Valve") : QStringLiteral("Loss in Transport"),
         s.TransHLPreV);
    // The valve loss row is added whether or not the design has a valve.
    loss(QStringLiteral("Loss through Valve"), s.ValveHL);
    if (v) loss(QStringLiteral("Loss in Transport after Valve"), s.TransHLPostV);
    if (p) {
        loss(QStringLiteral("Loss in Manifold"), s.ManifoldHL);
        loss(QStringLiteral("Loss in Laterals"), s.LateralHL);
    }
    loss(QStringLiteral("Loss through Flowmeter"), s.FlowmeterHL);
    loss(s.AddonLbl, s.Addon);
    return r.Done();
}

ValueBlock VolumeBlock(const SystemType& s, bool p, qint64 metricFlag) {
    const bool v = DesignHasValve(s);
    Rows r(QStringLiteral("Pipe Volumes"), metricFlag);
    // Volumes are printed with one decimal place in gallons or litres.
    const auto volume = [&](const QString& label, float value) { r.Add(label, str1(value), "gals", "L"); };
    volume(v ? QStringLiteral("Vol of Transport Line Before Valve") : QStringLiteral("Vol of Transport Line"),
           s.VolTransPreV);
    if (v) volume(QStringLiteral("Vol of Transport Line After Valve"), s.VolTransPostV);
    // Without p only the transport volumes are listed.
    if (p) {
        volume(QStringLiteral("Vol of Manifold"), s.VolManifold);
        volume(QStringLiteral("Vol of Laterals per Zone"), s.VolLaterals);
        if (v) {
            // With a valve the totals before and after it stay separate; without one they print as
            // one summed total.
            volume(QStringLiteral("Total Vol Before Valve"), s.VolTotalPreV);
            volume(QStringLiteral("Total Vol After Valve"), s.VolTotalPostV);
        } else {
            // Added as Singles, as the two totals are held.
            volume(QStringLiteral("Total Volume"), s.VolTotalPostV + s.VolTotalPreV);
        }
    }
    return r.Done();
}

ValueBlock PumpSizeBlock(const SystemType& s, bool, qint64 metricFlag) {
    Rows r(QStringLiteral("Minimum Pump Requirements"), metricFlag);
    // This flow rate is ActualFlowRate, not the DesignFlow that ParametersBlock prints without p;
    // p is ignored, so the block always has these two rows.
    r.Add(QStringLiteral("Design Flow Rate"), BlockResultText(s.ActualFlowRate, 1), "gpm", "L/s");
    r.Add(QStringLiteral("Total Dynamic Head"), BlockResultText(s.TDH, 1), "feet", "m");
    return r.Done();
}

} // namespace kestrolane
