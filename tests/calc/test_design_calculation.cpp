// The design calculation: the lateral iteration, the orifice and zone counts, complete designs
// checked to every stored result, what each mode leaves alone, and unknown pipes.

#include "calc_fixture.h"

#include "calc/design_calculation.h"
#include "calc/element_formulas.h"
#include "model/globals.h"
#include "model/runtime_exception.h"

#include <QtTest>
#include <cmath>
#include <limits>
#include <map>

using namespace kestrolane;
using namespace calctest;

namespace {

// Every result field of the record, by name.
struct FieldRef {
    // Each entry sets exactly one of these two members: f for a 32-bit result, i for a count.
    // fullDesigns checks i first, so a count is compared as an integer and never read through f.
    float SystemType::*f = nullptr;
    qint64 SystemType::*i = nullptr;
};
// A function-local static, built on the first call and shared by every later lookup. fullDesigns
// finds a table field by its name here, and a name missing from the map fails its QVERIFY instead
// of dereferencing end().
const std::map<QString, FieldRef>& resultFields() {
    static const std::map<QString, FieldRef> fields = {
        {"NumberOfOrifices", {nullptr, &SystemType::NumberOfOrifices}},
        {"NumberOfZones", {nullptr, &SystemType::NumberOfZones}},
        {"OrificesPerZone", {nullptr, &SystemType::OrificesPerZone}},
        {"LinesPerZone", {nullptr, &SystemType::LinesPerZone}},
        {"LateralPipeID", {&SystemType::LateralPipeID, nullptr}},
        {"ManifoldPipeID", {&SystemType::ManifoldPipeID, nullptr}},
        {"TransportPipeIDPreV", {&SystemType::TransportPipeIDPreV, nullptr}},
        {"TransportPipeIDPostV", {&SystemType::TransportPipeIDPostV, nullptr}},
        {"OrificeFlowRate", {&SystemType::OrificeFlowRate, nullptr}},
        {"LateralHL", {&SystemType::LateralHL, nullptr}},
        {"PercentDiff", {&SystemType::PercentDiff, nullptr}},
        {"FlowRatePerOrifice", {&SystemType::FlowRatePerOrifice, nullptr}},
        {"ActualFlowRate", {&SystemType::ActualFlowRate, nullptr}},
        {"TransHLPreV", {&SystemType::TransHLPreV, nullptr}},
        {"TransHLPostV", {&SystemType::TransHLPostV, nullptr}},
        {"DischHL", {&SystemType::DischHL, nullptr}},
        {"ManifoldHL", {&SystemType::ManifoldHL, nullptr}},
        {"ValveHL", {&SystemType::ValveHL, nullptr}},
        {"FlowmeterHL", {&SystemType::FlowmeterHL, nullptr}},
        {"VelocityTransPreV", {&SystemType::VelocityTransPreV, nullptr}},
        {"VelocityTransPostV", {&SystemType::VelocityTransPostV, nullptr}},
        {"VolLaterals", {&SystemType::VolLaterals, nullptr}},
        {"VolManifold", {&SystemType::VolManifold, nullptr}},
        {"VolTransPreV", {&SystemType::VolTransPreV, nullptr}},
        {"VolTransPostV", {&SystemType::VolTransPostV, nullptr}},
        {"VolTotalPreV", {&SystemType::VolTotalPreV, nullptr}},
        {"VolTotalPostV", {&SystemType::VolTotalPostV, nullptr}},
        {"TDH", {&SystemType::TDH, nullptr}},
    };
    return fields;
}

// One row of the reference table. design is passed to loadDesign, and field must be a key of
// resultFields(). Nine significant digits are enough to give back a 32-bit float exactly, so
// static_cast<float>(value) restores the stored result bit for bit and fullDesigns can compare
// with ==.
struct Expected {
    const char* design;
    const char* field;
    double value; // a 32-bit value or a count, written to nine significant digits
};

// Computed independently of this code from the same rules (64-bit evaluation, one narrowing per
// formula, 32-bit sums in order). Non-pressurized designs list only what that mode writes.
const Expected kExpected[] = {
    {"us_pressurized_novalve", "NumberOfOrifices", 11},
    {"us_pressurized_novalve", "NumberOfZones", 1},
    {"us_pressurized_novalve", "LateralPipeID", 1.04900002},
    {"us_pressurized_novalve", "ManifoldPipeID", 1.61000001},
    {"us_pressurized_novalve", "TransportPipeIDPreV", 1.61000001},
    {"us_pressurized_novalve", "TransportPipeIDPostV", 1.61000001},
    {"us_pressurized_novalve", "OrificeFlowRate", 4.79083729},
    {"us_pressurized_novalve", "LateralHL", 0.307444483},
    {"us_pressurized_novalve", "PercentDiff", 2.34018564},
    {"us_pressurized_novalve", "FlowRatePerOrifice", 0.433238178},
    {"us_pressurized_novalve", "OrificesPerZone", 44},
    {"us_pressurized_novalve", "LinesPerZone", 4},
    {"us_pressurized_novalve", "ActualFlowRate", 19.1633492},
    {"us_pressurized_novalve", "TransHLPreV", 2.28537202},
    {"us_pressurized_novalve", "TransHLPostV", 0},
    {"us_pressurized_novalve", "DischHL", 2.5706377},
    {"us_pressurized_novalve", "ManifoldHL", 0.0633944795},
    {"us_pressurized_novalve", "ValveHL", 0},
    {"us_pressurized_novalve", "FlowmeterHL", 0},
    {"us_pressurized_novalve", "VelocityTransPreV", 3.03238797},
    {"us_pressurized_novalve", "VelocityTransPostV", 3.03238797},
    {"us_pressurized_novalve", "VolLaterals", 8.97898674},
    {"us_pressurized_novalve", "VolManifold", 1.05754316},
    {"us_pressurized_novalve", "VolTransPreV", 10.5754318},
    {"us_pressurized_novalve", "VolTransPostV", 0},
    {"us_pressurized_novalve", "VolTotalPreV", 10.5754318},
    {"us_pressurized_novalve", "VolTotalPostV", 10.0365295},
    {"us_pressurized_novalve", "TDH", 21.7268486},
    {"us_pressurized_valve", "NumberOfOrifices", 26},
    {"us_pressurized_valve", "NumberOfZones", 4},
    {"us_pressurized_valve", "LateralPipeID", 1.38},
    {"us_pressurized_valve", "ManifoldPipeID", 2.06699991},
    {"us_pressurized_valve", "TransportPipeIDPreV", 2.06699991},
    {"us_pressurized_valve", "TransportPipeIDPostV", 1.61000001},
    {"us_pressurized_valve", "OrificeFlowRate", 12.7820911},
    {"us_pressurized_valve", "LateralHL", 0.610470176},
    {"us_pressurized_valve", "PercentDiff", 10.372138},
    {"us_pressurized_valve", "FlowRatePerOrifice", 0.478665084},
    {"us_pressurized_valve", "OrificesPerZone", 78},
    {"us_pressurized_valve", "LinesPerZone", 3},
    {"us_pressurized_valve", "ActualFlowRate", 38.3462753},
    {"us_pressurized_valve", "TransHLPreV", 3.33355975},
    {"us_pressurized_valve", "TransHLPostV", 4.21616077},
    {"us_pressurized_valve", "DischHL", 4.41131067},
    {"us_pressurized_valve", "ManifoldHL", 0.0616469346},
    {"us_pressurized_valve", "ValveHL", 9.76633263},
    {"us_pressurized_valve", "FlowmeterHL", 4.01429272},
    {"us_pressurized_valve", "VelocityTransPreV", 3.68135214},
    {"us_pressurized_valve", "VelocityTransPostV", 6.06787348},
    {"us_pressurized_valve", "VolLaterals", 14.5681963},
    {"us_pressurized_valve", "VolManifold", 1.39449584},
    {"us_pressurized_valve", "VolTransPreV", 20.9174385},
    {"us_pressurized_valve", "VolTransPostV", 4.75894403},
    {"us_pressurized_valve", "VolTotalPreV", 20.9174385},
    {"us_pressurized_valve", "VolTotalPostV", 20.7216358},
    {"us_pressurized_valve", "TDH", 41.4137726},
    {"metric_pressurized_valve", "NumberOfOrifices", 11},
    {"metric_pressurized_valve", "NumberOfZones", 3},
    {"metric_pressurized_valve", "LateralPipeID", 1.04900002},
    {"metric_pressurized_valve", "ManifoldPipeID", 1.61000001},
    {"metric_pressurized_valve", "TransportPipeIDPreV", 1.61000001},
    {"metric_pressurized_valve", "TransportPipeIDPostV", 1.37999988},
    {"metric_pressurized_valve", "OrificeFlowRate", 0.303365201},
    {"metric_pressurized_valve", "LateralHL", 0.0372669101},
    {"metric_pressurized_valve", "PercentDiff", 0.953018665},
    {"metric_pressurized_valve", "FlowRatePerOrifice", 0.0275457259},
    {"metric_pressurized_valve", "OrificesPerZone", 22},
    {"metric_pressurized_valve", "LinesPerZone", 2},
    {"metric_pressurized_valve", "ActualFlowRate", 0.606730402},
    {"metric_pressurized_valve", "TransHLPreV", 0.191477925},
    {"metric_pressurized_valve", "TransHLPostV", 0.162146866},
    {"metric_pressurized_valve", "DischHL", 0.19732438},
    {"metric_pressurized_valve", "ManifoldHL", 0.00531145185},
    {"metric_pressurized_valve", "ValveHL", 0.689974427},
    {"metric_pressurized_valve", "FlowmeterHL", 0.19732438},
    {"metric_pressurized_valve", "VelocityTransPreV", 0.46383357},
    {"metric_pressurized_valve", "VelocityTransPostV", 0.631329119},
    {"metric_pressurized_valve", "VolLaterals", 6.69078016},
    {"metric_pressurized_valve", "VolManifold", 3.94019318},
    {"metric_pressurized_valve", "VolTransPreV", 39.4019318},
    {"metric_pressurized_valve", "VolTransPostV", 11.5793409},
    {"metric_pressurized_valve", "VolTotalPreV", 39.4019318},
    {"metric_pressurized_valve", "VolTotalPostV", 22.2103138},
    {"metric_pressurized_valve", "TDH", 5.78082657},
    {"us_nonpressurized", "LateralPipeID", 1.04900002},
    {"us_nonpressurized", "ManifoldPipeID", 1.61000001},
    {"us_nonpressurized", "TransportPipeIDPreV", 2.06699991},
    {"us_nonpressurized", "TransportPipeIDPostV", 2.06699991},
    {"us_nonpressurized", "ActualFlowRate", 30},
    {"us_nonpressurized", "TransHLPreV", 3.10535645},
    {"us_nonpressurized", "TransHLPostV", 0},
    {"us_nonpressurized", "DischHL", 1.79999995},
    {"us_nonpressurized", "ValveHL", 0},
    {"us_nonpressurized", "FlowmeterHL", 2.45700002},
    {"us_nonpressurized", "VelocityTransPreV", 2.88008595},
    {"us_nonpressurized", "VelocityTransPostV", 2.88008595},
    {"us_nonpressurized", "VolTransPreV", 34.8623962},
    {"us_nonpressurized", "VolTransPostV", 0},
    {"us_nonpressurized", "VolTotalPreV", 34.8623962},
    {"us_nonpressurized", "VolTotalPostV", 0},
    {"us_nonpressurized", "TDH", 29.3623581},
    {"metric_nonpressurized", "LateralPipeID", 1.04900002},
    {"metric_nonpressurized", "ManifoldPipeID", 1.61000001},
    {"metric_nonpressurized", "TransportPipeIDPreV", 2.06699991},
    {"metric_nonpressurized", "TransportPipeIDPostV", 1.61000001},
    {"metric_nonpressurized", "ActualFlowRate", 2},
    {"metric_nonpressurized", "TransHLPreV", 1.34433651},
    {"metric_nonpressurized", "TransHLPostV", 1.88918483},
    {"metric_nonpressurized", "DischHL", 0},
    {"metric_nonpressurized", "ValveHL", 2.28592825},
    {"metric_nonpressurized", "FlowmeterHL", 0},
    {"metric_nonpressurized", "VelocityTransPreV", 0.927613854},
    {"metric_nonpressurized", "VelocityTransPostV", 1.52896106},
    {"metric_nonpressurized", "VolTransPreV", 129.890274},
    {"metric_nonpressurized", "VolTransPostV", 32.8349419},
    {"metric_nonpressurized", "VolTotalPreV", 129.890274},
    {"metric_nonpressurized", "VolTotalPostV", 32.8349419},
    {"metric_nonpressurized", "TDH", 12.719449},
};

} // namespace

// Every slot reads or writes the module state in Globals (catalogue, project record, unit flag),
// so each one starts from the state that init rebuilds.
class TestDesignCalculation : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function and before each data row. Without it, the unit flag set by
    // lateralIteration, the catalogue dropped by failureKeepsWhatWasWritten and the results left
    // by an earlier design would carry over into later rows.
    void init() { resetState(recorder); }

    void lateralIteration_data();
    void lateralIteration();
    void lateralOfNoOrifice();
    void orificeCount_data();
    void orificeCount();
    void exactMultiplesCountEveryOrifice();
    void zoneCounts_data();
    void zoneCounts();
    void fullDesigns_data();
    void fullDesigns();
    void nonPressurizedLeavesPressurizedResults();
    void unknownPipeMakesResultsNotFinite();
    void failureKeepsWhatWasWritten();
    void resultTexts_data();
    void resultTexts();

private:
    // Counts error reports raised during a test instead of opening windows. resetState replaces it
    // and installs it again, so a count of 0 means this row alone reported nothing.
    testing::MessageRecorder recorder;
};

// Inputs to Calc_OrificeCalc and its three expected outputs. QCOMPARE on float values uses a fuzzy
// comparison, unlike the exact == that fullDesigns uses.
void TestDesignCalculation::lateralIteration_data() {
    QTest::addColumn<qint64>("metricFlag");
    QTest::addColumn<qint64>("n");
    QTest::addColumn<float>("orificeSize");
    QTest::addColumn<float>("spacing");
    QTest::addColumn<float>("head");
    QTest::addColumn<float>("lateralID");
    QTest::addColumn<float>("flow");
    QTest::addColumn<float>("loss");
    QTest::addColumn<float>("percent");
    // The worked check: about 4.791 gpm, 0.3074 ft and 2.340 %.
    QTest::newRow("US 11 orifices") << qint64(0) << qint64(11) << 0.125f << 5.0f << 5.0f << 1.049f
                                    << 4.79083729f << 0.307444483f << 2.34018564f;
    // One orifice: the reference flow, one spacing of loss, no difference.
    QTest::newRow("US 1 orifice") << qint64(0) << qint64(1) << 0.125f << 5.0f << 5.0f << 1.049f
                                  << 0.432539403f << 0.000826476375f << 0.0f;
    // A long lateral: the loss, about 1087, is far above the head of 3, and the difference is
    // about 1790 %. The calculation returns these values without capping them. The orifice size
    // 5/32 is worked out in float.
    QTest::newRow("US 400 orifices") << qint64(0) << qint64(400) << 5.0f / 32 << 1.5f << 3.0f << 2.067f
                                     << 1106.31726f << 1086.86279f << 1789.82043f;
    // The expected values are the same as those stored for metric_pressurized_valve in kExpected:
    // the same 11 orifices, 0.6 m spacing and lateral give the same flow, loss and percent.
    QTest::newRow("metric 11 orifices")
        << qint64(1) << qint64(11) << 3.2f << 0.6f << 1.5f
        << Globals::UnitConvert(26.6446f, Globals::kMillimetre, Globals::kInch) << 0.303365201f
        << 0.0372669101f << 0.953018665f;
}

// The unit flag is global state, so it is set before the call. init sets it back to US units (0)
// for the next row.
void TestDesignCalculation::lateralIteration() {
    QFETCH(qint64, metricFlag);
    QFETCH(qint64, n);
    QFETCH(float, orificeSize);
    QFETCH(float, spacing);
    QFETCH(float, head);
    QFETCH(float, lateralID);
    QFETCH(float, flow);
    QFETCH(float, loss);
    QFETCH(float, percent);
    Globals::MetricFlag = metricFlag;
    // For metric rows, the lateral ID from the data row is replaced by the catalogue lookup with
    // these arguments. The lateral therefore has exactly the float ID that a full metric design
    // would compute with.
    if (metricFlag == 1) lateralID = Globals::PipeData->PipeID("40", "25", 1); // as the design looks it up
    const auto record = Calc_OrificeCalc(n, orificeSize, spacing, head, lateralID, 150);
    // The record is checked before any of its fields is read, so a null result fails here and does
    // not crash.
    QVERIFY(record);
    QCOMPARE(record->OrificeFlowRate, flow);
    QCOMPARE(record->LateralHL, loss);
    QCOMPARE(record->PercentDiff, percent);
    QCOMPARE(recorder.reports, 0);
}

// A count of zero or below still returns a record, with all three results at zero. No division or
// loss is computed from a missing orifice.
void TestDesignCalculation::lateralOfNoOrifice() {
    for (qint64 n : {0, -3}) {
        const auto record = Calc_OrificeCalc(n, 0.125f, 5, 5, 1.049f, 150);
        QVERIFY(record);
        QCOMPARE(record->OrificeFlowRate, 0.0f);
        QCOMPARE(record->LateralHL, 0.0f);
        QCOMPARE(record->PercentDiff, 0.0f);
    }
}

void TestDesignCalculation::orificeCount_data() {
    QTest::addColumn<float>("length");
    QTest::addColumn<float>("spacing");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("6 m at 0.6 m: 11, the 32-bit 0.6 notwithstanding") << 6.0f << 0.6f << qint64(11);
    QTest::newRow("100 ft at 5 ft") << 100.0f << 5.0f << qint64(21);
    QTest::newRow("equal length and spacing") << 0.7f << 0.7f << qint64(2);
    QTest::newRow("3 m at 0.3 m") << 3.0f << 0.3f << qint64(11);
    QTest::newRow("150 m at 0.3 m") << 150.0f << 0.3f << qint64(501);
    QTest::newRow("7 m at 0.6 m floors") << 7.0f << 0.6f << qint64(12);
    QTest::newRow("99.99 ft at 10 ft floors") << 99.99f << 10.0f << qint64(10);
    QTest::newRow("5.99 m at 0.6 m floors") << 5.99f << 0.6f << qint64(10);
    QTest::newRow("shorter than one spacing") << 2.0f << 5.0f << qint64(1);
}

// Each row checks only the count, with no global state involved.
void TestDesignCalculation::orificeCount() {
    QFETCH(float, length);
    QFETCH(float, spacing);
    QFETCH(qint64, expected);
    QCOMPARE(OrificeCount(length, spacing), expected);
}

// Every exact multiple of the usual metric spacings gives the physical count; half a spacing more
// floors to the same count.
void TestDesignCalculation::exactMultiplesCountEveryOrifice() {
    // Counts the multiples for which flooring the double quotient would give one spacing too few.
    // The final QVERIFY makes sure the sweep really covers such cases, so the test cannot pass
    // without testing the rounding it exists for.
    int plainFloorShort = 0;
    for (double spacingValue : {0.3, 0.6, 1.2, 2.4}) {
        const float spacing = static_cast<float>(spacingValue);
        // The 1e-9 margin keeps the last multiple when the double product k * spacingValue, meant
        // to be exactly 150, comes out slightly above it.
        for (int k = 1; k * spacingValue <= 150.0 + 1e-9; ++k) {
            // The length is the float of the exact multiple, so k = 10 at 0.6 m is the 32-bit 6.0.
            // The physical count is k + 1 = 11.
            const float length = static_cast<float>(k * spacingValue); // the value of the typed text
            QCOMPARE(OrificeCount(length, spacing), qint64(k + 1));
            // Half a spacing more must not reach the next orifice. For k = 10 at 0.6 m, 6.3 m
            // gives 10.5 spacings, which floors to the same 11 orifices.
            const float longer = static_cast<float>(k * spacingValue + spacingValue / 2);
            QCOMPARE(OrificeCount(longer, spacing), qint64(k + 1));
            if (std::floor(static_cast<double>(length) / static_cast<double>(spacing)) < k) ++plainFloorShort;
        }
    }
    QVERIFY(plainFloorShort > 0); // the cases exist where a plain floor would miss one
}

// Lines per zone is laterals / zones, truncated: 10 / 4 = 2. Orifices per zone is laterals ×
// orifices / zones, truncated as a whole, not lines per zone × orifices: 10 × 11 / 4 = 27.5, which
// gives 27, not 2 × 11 = 22. With zero zones both counts are 0, and nothing is divided by zero.
void TestDesignCalculation::zoneCounts_data() {
    QTest::addColumn<qint64>("laterals");
    QTest::addColumn<qint64>("zones");
    QTest::addColumn<qint64>("orifices");
    QTest::addColumn<qint64>("linesPerZone");
    QTest::addColumn<qint64>("orificesPerZone");
    QTest::newRow("no valve") << qint64(4) << qint64(1) << qint64(11) << qint64(4) << qint64(44);
    QTest::newRow("even split") << qint64(12) << qint64(4) << qint64(26) << qint64(3) << qint64(78);
    QTest::newRow("uneven split truncates")
        << qint64(10) << qint64(4) << qint64(11) << qint64(2) << qint64(27);
    QTest::newRow("zero zones divides nothing")
        << qint64(12) << qint64(0) << qint64(11) << qint64(0) << qint64(0);
}

void TestDesignCalculation::zoneCounts() {
    QFETCH(qint64, laterals);
    QFETCH(qint64, zones);
    QFETCH(qint64, orifices);
    QFETCH(qint64, linesPerZone);
    QFETCH(qint64, orificesPerZone);
    QCOMPARE(LinesPerZoneCount(laterals, zones), linesPerZone);
    QCOMPARE(OrificesPerZoneCount(laterals, zones, orifices), orificesPerZone);
}

// One row per reference value. The row name joins design and field, so a failure names both.
void TestDesignCalculation::fullDesigns_data() {
    QTest::addColumn<QString>("design");
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("expected");
    for (const Expected& e : kExpected)
        QTest::newRow((QByteArray(e.design) + " " + e.field).constData()) << e.design << e.field << e.value;
}

// Each row loads its design afresh after init and runs the whole calculation, then checks one
// field. Counts are compared as integers. Floats must match bit for bit, and a mismatch prints the
// computed value to nine significant digits, the same form the table uses. Every row also requires
// that the calculation raised no report and that its results are finite for the design's mode.
void TestDesignCalculation::fullDesigns() {
    QFETCH(QString, design);
    QFETCH(QString, field);
    QFETCH(double, expected);
    const CalcContext ctx = loadDesign(design);
    CalculateDesign(ctx);
    QCOMPARE(recorder.reports, 0);
    const auto it = resultFields().find(field);
    QVERIFY(it != resultFields().end());
    const SystemType& s = *Globals::SysVal;
    if (it->second.i) {
        QCOMPARE(s.*(it->second.i), static_cast<qint64>(expected));
    } else {
        const float value = s.*(it->second.f);
        QVERIFY2(value == static_cast<float>(expected), qPrintable(QString::number(value, 'g', 9)));
    }
    QVERIFY(DesignResultsFinite(s, ctx.PressurizedFlag));
}

// Non-pressurized: the flow is the design flow, the pressurized-only results keep their values and
// the total after the valve still adds the kept lateral and manifold volumes.
void TestDesignCalculation::nonPressurizedLeavesPressurizedResults() {
    // The pressurized-only fields get marker values that no non-pressurized calculation would
    // produce. If any of them changes afterwards, the non-pressurized mode wrote to it.
    const CalcContext ctx = loadDesign("us_nonpressurized");
    SystemType& s = *Globals::SysVal;
    s.NumberOfOrifices = 7;
    s.NumberOfZones = 3;
    s.OrificeFlowRate = 1.25f;
    s.LateralHL = 100;
    s.PercentDiff = 12;
    s.FlowRatePerOrifice = 0.5f;
    s.OrificesPerZone = 21;
    s.LinesPerZone = 3;
    s.ManifoldHL = 200;
    s.VolLaterals = 100;
    s.VolManifold = 10;
    // In this mode the flow is taken directly from the design flow, so 30.3 must come back
    // unchanged as ActualFlowRate.
    s.DesignFlow = 30.3f;
    CalculateDesign(ctx);
    QCOMPARE(s.ActualFlowRate, 30.3f);
    QCOMPARE(s.NumberOfOrifices, qint64(7));
    QCOMPARE(s.NumberOfZones, qint64(3));
    QCOMPARE(s.OrificeFlowRate, 1.25f);
    QCOMPARE(s.LateralHL, 100.0f);
    QCOMPARE(s.PercentDiff, 12.0f);
    QCOMPARE(s.FlowRatePerOrifice, 0.5f);
    QCOMPARE(s.OrificesPerZone, qint64(21));
    QCOMPARE(s.LinesPerZone, qint64(3));
    QCOMPARE(s.ManifoldHL, 200.0f);
    // The grouping follows the order in which the kept lateral volume (100) is added to the kept
    // manifold volume (10) plus the volume after the valve.
    QCOMPARE(s.VolTotalPostV, 100.0f + (10.0f + s.VolTransPostV));
    // Neither the kept lateral and manifold losses nor the residual head and manifold lift count.
    const float tdh =
        s.DischHL + s.TransHLPreV + s.ValveHL + s.TransHLPostV + s.DischargeLift + s.FlowmeterHL + s.Addon;
    QCOMPARE(s.TDH, tdh);
}

// A pipe the catalogue lacks: -1 stored, its loss and the TDH not a number, the design not finite.
void TestDesignCalculation::unknownPipeMakesResultsNotFinite() {
    // "7.77" is not in the catalogue for any sample design. The lookup stores -1, the loss
    // computed from it is not a number, and the NaN carries through to the TDH. The final report
    // count of 0 shows that this failure appears only in the numbers and raises no error report.
    for (const char* name : kDesignNames) {
        const CalcContext ctx = loadDesign(name);
        Globals::SysVal->TransSizePreV = "7.77";
        CalculateDesign(ctx);
        const SystemType& s = *Globals::SysVal;
        QCOMPARE(s.TransportPipeIDPreV, -1.0f);
        QVERIFY(std::isnan(s.TransHLPreV));
        QVERIFY(std::isnan(s.TDH));
        QVERIFY(!DesignResultsFinite(s, ctx.PressurizedFlag));
    }
    // A lateral class the metric catalogue lacks, in a pressurized design.
    const CalcContext ctx = loadDesign("metric_pressurized_valve");
    // Only the lateral class changes here. The pressurized path reads the lateral ID for its
    // orifice calculation, so the -1 ID makes the lateral loss NaN.
    Globals::SysVal->LateralPC = "Unknown";
    CalculateDesign(ctx);
    QCOMPARE(Globals::SysVal->LateralPipeID, -1.0f);
    QVERIFY(std::isnan(Globals::SysVal->LateralHL));
    QVERIFY(!DesignResultsFinite(*Globals::SysVal, true));
    QCOMPARE(recorder.reports, 0);
}

// Without a pipe catalogue the calculation stops at the lookup, keeping the counts it wrote.
void TestDesignCalculation::failureKeepsWhatWasWritten() {
    // TDH is set to 123 as a marker, and the catalogue is removed. The orifice and zone counts
    // written before the pipe lookup must remain, and the marker shows that nothing after the
    // throw wrote the TDH. init builds the catalogue again for the next test.
    const CalcContext ctx = loadDesign("us_pressurized_novalve");
    Globals::SysVal->TDH = 123;
    Globals::PipeData.reset();
    QVERIFY_THROWS_EXCEPTION(NilObjectException, CalculateDesign(ctx));
    QCOMPARE(Globals::SysVal->NumberOfOrifices, qint64(11));
    QCOMPARE(Globals::SysVal->NumberOfZones, qint64(1));
    QCOMPARE(Globals::SysVal->TDH, 123.0f);
}

// Each row gives a value, a pattern and a number of decimal places. 41.27 at one place rounds to
// "41.3". Below 1 with "#.0###" there is no leading zero: 0.456 gives ".46" at two places and
// ".456" at three. A NaN or an infinite value of either sign gives empty text instead of a number.
void TestDesignCalculation::resultTexts_data() {
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<qint64>("places");
    QTest::addColumn<QString>("expected");
    QTest::newRow("TDH 41.27") << 41.27f << "-#.0###" << qint64(1) << "41.3";
    QTest::newRow("flow per orifice, two places") << 0.456f << "#.0###" << qint64(2) << ".46";
    QTest::newRow("flow per orifice, three places") << 0.456f << "#.0###" << qint64(3) << ".456";
    QTest::newRow("negative lift") << -2.5f << "-#.0###" << qint64(1) << "-2.5";
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << "-#.0###" << qint64(1) << "";
    QTest::newRow("infinite") << std::numeric_limits<float>::infinity() << "-#.0###" << qint64(1) << "";
    QTest::newRow("minus infinite") << -std::numeric_limits<float>::infinity() << "#.0###" << qint64(2) << "";
}

void TestDesignCalculation::resultTexts() {
    QFETCH(float, value);
    QFETCH(QString, pattern);
    QFETCH(qint64, places);
    QFETCH(QString, expected);
    QCOMPARE(ResultNumberText(value, pattern, places), expected);
}

// Runs the tests under a QCoreApplication, with no GUI application, which suits reports that are
// recorded rather than shown.
QTEST_GUILESS_MAIN(TestDesignCalculation)
#include "test_design_calculation.moc"
