/*
 * Evaluates the hydraulic formulas for single elements of the train. Each public formula converts
 * metric inputs to US units when the flag equals 1, works in double precision, narrows to float
 * and converts the result back when the flag is not 0. Three lookup tables supply loss
 * coefficients, rated maximum flows and zone counts by label. A label the tables do not list gives
 * no row, which callers turn into loss 0, kNoFlowLimit or 1 zone. Every formula runs inside
 * Err::GuardOr, so a failure answers 0, and none keeps state between calls.
 */
#include "calc/element_formulas.h"

#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/text_functions.h"

#include <cmath>

namespace kestrolane {

namespace {

namespace Err = ErrorReportingProperties;

// ---- Loss tables ---------------------------------------------------------------------------

// Discharge assembly: k in feet per gpm squared.
struct DischargeRow {
    const char* us;
    const char* metric;
    double k;
};
// A size matches on either column, so "1.00" and "25" both give k 0.033; at 10 gpm that is 10² ×
// 0.033 = 3.3 ft before any exit conversion.
constexpr DischargeRow kDischargeRows[] = {
    {"1.00", "25", 0.033}, {"1.0FC", "25FC", 0.75}, {"1.25", "32", 0.007},
    {"1.50", "40", 0.003}, {"2.00", "50", 0.002},
};

// Flow meter: k in feet per gpm squared and the rated maximum flow in gpm. "None" is no row:
// it answers loss 0 and no limit like every unlisted size.
struct MeterRow {
    const char* us;
    const char* metric;
    double k;
    float maxFlow;
};
// maxFlow is in gpm and passes through flowOut, so in a metric project the 20 gpm meter answers 20
// gal ≈ 75.7 L / 60 ≈ 1.26 L/s.
constexpr MeterRow kMeterRows[] = {
    {"0.625", "18", 0.04, 20.0f},   {"0.75", "20", 0.022, 30.0f},   {"1.0", "25", 0.007, 50.0f},
    {"1.5", "40", 0.00273, 100.0f}, {"2.0", "50", 0.00118, 160.0f},
};

// Distributing valve. Power law: Pow(q, n) * k. Saturating law: Pow(q, 2) * a + (1 - Exp(-b q)) * c.
// "7402" to "7404" answer 1 zone and no limit; for the others the last digit is the zone count.
enum class ValveLaw { None, Power, Saturating };
struct ValveRow {
    const char* model;
    ValveLaw law;
    double p1; // k, or a
    double p2; // n, or b
    double p3; // c
    float maxFlow;
    qint64 zones;
};
// Worked losses at 10 gpm: "7203" gives 10^1.45 × 0.085 ≈ 28.18 × 0.085 ≈ 2.40 ft; "9202" gives
// 100 × 0.0045 + (1 − e^−0.6) × 3.5 ≈ 0.45 + 1.58 ≈ 2.03 ft. The "None" row has ValveLaw::None, so
// its loss stays 0 while it still answers 1 zone.
constexpr ValveRow kValveRows[] = {
    {"None", ValveLaw::None, 0, 0, 0, kNoFlowLimit, 1},
    {"7202", ValveLaw::Power, 0.085, 1.45, 0, 40.0f, 2},
    {"7203", ValveLaw::Power, 0.085, 1.45, 0, 40.0f, 3},
    {"7204", ValveLaw::Power, 0.085, 1.45, 0, 40.0f, 4},
    {"7402", ValveLaw::Power, 0.085, 1.58, 0, kNoFlowLimit, 1},
    {"7403", ValveLaw::Power, 0.085, 1.58, 0, kNoFlowLimit, 1},
    {"7404", ValveLaw::Power, 0.085, 1.58, 0, kNoFlowLimit, 1},
    {"7405", ValveLaw::Power, 0.085, 1.58, 0, 25.0f, 5},
    {"7406", ValveLaw::Power, 0.085, 1.58, 0, 25.0f, 6},
    {"8607", ValveLaw::Power, 0.092, 1.7, 0, 40.0f, 7},
    {"8608", ValveLaw::Power, 0.092, 1.7, 0, 40.0f, 8},
    {"9202", ValveLaw::Saturating, 0.0045, 0.06, 3.5, 100.0f, 2},
    {"9203", ValveLaw::Saturating, 0.0045, 0.06, 3.5, 100.0f, 3},
    {"9204", ValveLaw::Saturating, 0.0045, 0.06, 3.5, 100.0f, 4},
    {"9405", ValveLaw::Saturating, 0.0049, 0.1, 5.5, 100.0f, 5},
    {"9406", ValveLaw::Saturating, 0.0049, 0.1, 5.5, 100.0f, 6},
};

// Labels are ASCII: compare without regard to case and without building a QString.
bool sameLabel(const QString& text, const char* label) {
    // Matches the whole text with case ignored, so "none" finds the "None" valve row but "7203 "
    // with a trailing space finds nothing.
    return text.compare(QLatin1String(label), Qt::CaseInsensitive) == 0;
}

// Linear scan returning the first row whose US or metric label matches; "Other" matches none and
// yields nullptr.
const DischargeRow* findDischarge(const QString& label) {
    for (const DischargeRow& row : kDischargeRows)
        if (sameLabel(label, row.us) || sameLabel(label, row.metric)) return &row;
    return nullptr;
}

const MeterRow* findMeter(const QString& label) {
    for (const MeterRow& row : kMeterRows)
        if (sameLabel(label, row.us) || sameLabel(label, row.metric)) return &row;
    return nullptr;
}

// Valves carry one label for both unit systems, so only the model column is compared.
const ValveRow* findValve(const QString& model) {
    for (const ValveRow& row : kValveRows)
        if (sameLabel(model, row.model)) return &row;
    return nullptr;
}

// ---- Unit conversion on entry and exit -------------------------------------------------------

bool convertEntry() {
    // Inputs are converted only when the flag is exactly 1, while results are converted whenever
    // it is not 0; a flag of 2 therefore converts results but not inputs.
    return Globals::MetricFlag == 1;
}
bool convertExit() {
    return Globals::MetricFlag != 0;
}

// L/s -> gpm: litres to gallons, then times 60 in 64 bits, narrowed.
float flowIn(float flow) {
    // Example: 1 L/s is about 0.2642 gal, times 60 gives about 15.85 gpm.
    if (!convertEntry()) return flow;
    return static_cast<float>(
        static_cast<double>(Globals::UnitConvert(flow, Globals::kLitre, Globals::kGallon)) * 60.0);
}
// gpm -> L/s: gallons to litres, then divided by 60 in 64 bits, narrowed.
float flowOutAlways(float flow) {
    // Ignores the unit flag; Calc_OrificeFlowRate relies on this and makes its own test instead.
    return static_cast<float>(
        static_cast<double>(Globals::UnitConvert(flow, Globals::kGallon, Globals::kLitre)) / 60.0);
}
float flowOut(float flow) {
    return convertExit() ? flowOutAlways(flow) : flow;
}
// metres -> feet
float lengthIn(float value) {
    return convertEntry() ? Globals::UnitConvert(value, Globals::kMetre, Globals::kFoot) : value;
}
// feet -> metres (heads and velocities alike)
float lengthOut(float value) {
    return convertExit() ? Globals::UnitConvert(value, Globals::kFoot, Globals::kMetre) : value;
}

} // namespace

float Calc_HeadLoss(float flow, float length, float insideDiameter, float coeff) {
    return Err::GuardOr<float>(0, "Calc_HeadLoss", [&] {
        const double q = flowIn(flow);
        const double L = lengthIn(length);
        const double d = insideDiameter;
        const double C = coeff;
        // Example: 10 gpm, d = 1 in, C = 150, L = 100 ft gives 10 / 42.225 ≈ 0.2368, raised to
        // 1.85 ≈ 0.0696, times 100 ≈ 6.96 ft.
        const float loss = static_cast<float>(L * std::pow(q / ((0.2815 * C) * std::pow(d, 2.63)), 1.85));
        return lengthOut(loss);
    });
}

float Calc_Velocity(float flow, float insideDiameter) {
    return Err::GuardOr<float>(0, "Calc_Velocity", [&] {
        const double q = flowIn(flow);
        const double d = insideDiameter;
        // Diameter inches are halved and turned into feet; the area is narrowed to float before
        // the division, so this formula narrows twice. For d = 1 the area is about 0.005454 sq ft.
        const float area = static_cast<float>(std::pow(d / 12 / 2, 2) * 3.14159265); // square feet
        // Example: 10 gpm in a 1 in pipe: 10 / 7.45 / 0.005454 / 60 ≈ 4.10 ft/s.
        const float velocity = static_cast<float>(q / 7.45 / static_cast<double>(area) / 60);
        return lengthOut(velocity);
    });
}

float Calc_PipeVolume(float insideDiameter, float length) {
    return Err::GuardOr<float>(0, "Calc_PipeVolume", [&] {
        const double L = lengthIn(length);
        const double d = insideDiameter;
        // Works in inches: radius squared × π × (feet × 12), divided by 231 cubic inches per US
        // gallon. For d = 1 and L = 100: 0.7854 × 1200 / 231 ≈ 4.08 gal. The diameter is never
        // converted.
        const float volume = static_cast<float>(std::pow(d / 2, 2) * 3.1415 * L * 12 / 231); // US gallons
        return convertExit() ? Globals::UnitConvert(volume, Globals::kGallon, Globals::kLitre) : volume;
    });
}

float Calc_OrificeFlowRate(float orificeSize, float head) {
    return Err::GuardOr<float>(0, "Calc_OrificeFlowRate", [&] {
        double dOrifice = orificeSize;
        double h = head;
        if (convertEntry()) {
            // Orifice millimetres become inches and head metres become feet, because the
            // coefficient 12.4 expects inches and feet.
            dOrifice = Globals::UnitConvert(orificeSize, Globals::kMillimetre, Globals::kInch);
            h = Globals::UnitConvert(head, Globals::kMetre, Globals::kFoot);
        }
        // Example: a 0.25 in orifice under 4 ft gives 12.4 × 0.0625 × 2 = 1.55 gpm.
        const float flow = static_cast<float>((12.4 * std::pow(dOrifice, 2)) * std::sqrt(h));
        // Converted only when the flag is exactly 1, unlike the other formulas.
        return Globals::MetricFlag == 1 ? flowOutAlways(flow) : flow;
    });
}

float Calc_FlowRateCalc(qint64 count, float flow) {
    return Err::GuardOr<float>(0, "Calc_FlowRateCalc", [&] {
        const double q = flowIn(flow);
        // In a metric project the flow goes in to gpm and back out, so the result is count × flow
        // up to float rounding.
        const float total = static_cast<float>(static_cast<double>(count) * q);
        return flowOut(total);
    });
}

float Calc_DischargeHLCalc(const QString& dischargeSize, float flow) {
    return Err::GuardOr<float>(0, "Calc_DischargeHLCalc", [&] {
        const double q = flowIn(flow);
        const DischargeRow* row = findDischarge(dischargeSize);
        // An unlisted size, including "Other", gives k 0 and therefore a loss of exactly 0.
        const double k = row ? row->k : 0.0;
        const float loss = static_cast<float>(std::pow(q, 2) * k);
        return lengthOut(loss);
    });
}

float Calc_FlowmeterHLCalc(const QString& meterSize, float flow) {
    return Err::GuardOr<float>(0, "Calc_FlowMeterHLCalc", [&] {
        const double q = flowIn(flow);
        const MeterRow* row = findMeter(meterSize); // "None" finds no row
        const double k = row ? row->k : 0.0;
        const float loss = static_cast<float>(std::pow(q, 2) * k);
        return lengthOut(loss);
    });
}

float Calc_FlowmeterMaxFlow(const QString& meterSize) {
    return Err::GuardOr<float>(0, "Calc_FlowmeterMaxFlow", [&] {
        const MeterRow* row = findMeter(meterSize);
        // The no-limit value is converted as a flow like any rating, so in a metric project it
        // answers about 6308 L/s.
        return flowOut(row ? row->maxFlow : kNoFlowLimit);
    });
}

float Calc_ValveHLCalc(const QString& valveModel, float flow) {
    return Err::GuardOr<float>(0, "Calc_ValveHLCalc", [&] {
        const double q = flowIn(flow);
        const ValveRow* row = findValve(valveModel);
        double loss = 0.0;
        // The two tests are exclusive by law; a missing row or ValveLaw::None leaves the loss at
        // 0.
        if (row && row->law == ValveLaw::Power) loss = std::pow(q, row->p2) * row->p1;
        if (row && row->law == ValveLaw::Saturating)
            loss = std::pow(q, 2) * row->p1 + (1 - std::exp(-row->p2 * q)) * row->p3;
        return lengthOut(static_cast<float>(loss));
    });
}

float Calc_ValveMaxFlow(const QString& valveModel) {
    return Err::GuardOr<float>(0, "Calc_ValveMaxFlow", [&] {
        const ValveRow* row = findValve(valveModel);
        return flowOut(row ? row->maxFlow : kNoFlowLimit);
    });
}

qint64 Calc_ValvePorts(const QString& valveModel) {
    return Err::GuardOr<qint64>(0, "Calc_ValvePorts", [&] {
        const ValveRow* row = findValve(valveModel);
        // An unlisted model answers 1 zone, while a caught failure answers 0 through GuardOr's
        // default.
        return row ? row->zones : 1;
    });
}

} // namespace kestrolane
