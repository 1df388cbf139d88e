// The element formulas: reference values, exact 32-bit results in both unit systems, labels,
// the unit rules and what IEEE 754 answers for the numbers no formula checks.

#include "../common/message_recorder.h"
#include "calc/element_formulas.h"
#include "model/error_reporting.h"
#include "model/globals.h"

#include <QtTest>
#include <cmath>

using namespace kestrolane;
namespace ERP = kestrolane::ErrorReportingProperties;

namespace {

// One call by name, so that a table row can name the formula it checks.
float evaluate(const QString& formula, const QString& label, double a, double b, double c, double d) {
    // Each table value is narrowed to float exactly once, here, so a row's 2.067 reaches the
    // formula as the same 32-bit number a direct call with 2.067f passes; the expected floats in
    // exactResults were worked on these narrowed arguments.
    const float fa = static_cast<float>(a), fb = static_cast<float>(b), fc = static_cast<float>(c),
                fd = static_cast<float>(d);
    // The four positional arguments mean different things per formula: HeadLoss takes flow,
    // length, inside diameter and the C factor, while the two-argument formulas read only a and b
    // and ignore c and d.
    if (formula == "HeadLoss") return Calc_HeadLoss(fa, fb, fc, fd);
    if (formula == "Velocity") return Calc_Velocity(fa, fb);
    if (formula == "PipeVolume") return Calc_PipeVolume(fa, fb);
    if (formula == "OrificeFlowRate") return Calc_OrificeFlowRate(fa, fb);
    // The count goes through a cast to qint64, which truncates, so a row giving 7.9 would be
    // evaluated as 7.
    if (formula == "FlowRateCalc") return Calc_FlowRateCalc(static_cast<qint64>(a), fb);
    // Label-driven formulas take the label plus at most a flow in a; the remaining columns are
    // ignored, which is why their rows fill them with zeros.
    if (formula == "DischargeHL") return Calc_DischargeHLCalc(label, fa);
    if (formula == "FlowmeterHL") return Calc_FlowmeterHLCalc(label, fa);
    if (formula == "FlowmeterMax") return Calc_FlowmeterMaxFlow(label);
    if (formula == "ValveHL") return Calc_ValveHLCalc(label, fa);
    if (formula == "ValveMax") return Calc_ValveMaxFlow(label);
    // The port count is an integer; widening it to float lets labels rows compare it against the
    // same float `expected` column as the losses and maximum flows.
    if (formula == "ValvePorts") return static_cast<float>(Calc_ValvePorts(label));
    // A misspelt formula name in a table row stops the whole run here, instead of letting that row
    // pass or fail on some default value.
    qFatal("unknown formula");
}

} // namespace

// Data-driven QtTest suite: each `_data` slot builds a table and QtTest runs the slot of the same
// name once per row, with init before and cleanup after every row.
class TestElementFormulas : public QObject {
    Q_OBJECT

private slots:
    // Per row, the error-reporting properties and the globals are reset, so a MetricFlag set by
    // one row never leaks into the next.
    void init() {
        ERP::ResetForTests();
        Globals::ResetState();
        // A fresh recorder replaces the old one, so its report count starts at zero and only
        // counts reports raised by the current row.
        recorder = testing::MessageRecorder{};
        recorder.installReports();
    }
    // Cleanup runs even for rows whose results are infinity or NaN, so those IEEE 754 answers must
    // also arrive without any report.
    void cleanup() { QCOMPARE(recorder.reports, 0); } // no formula fails on these inputs

    void referenceValues_data();
    void referenceValues();
    void exactResults_data();
    void exactResults();
    void labels_data();
    void labels();
    void zeroFlowGivesZeroLoss_data();
    void zeroFlowGivesZeroLoss();
    void metricCallIsTheConvertedUSCall();
    void unitFlagOtherThanZeroOrOne();
    void numbersNoFormulaChecks();

private:
    // Holds the reports raised during the current row; rebuilt in init and checked in cleanup.
    testing::MessageRecorder recorder;
};

// Worked values, to four significant digits, US units.
void TestElementFormulas::referenceValues_data() {
    // The formula column picks the call in evaluate, and the label column is used only by the
    // label-driven formulas.
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("label");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("c");
    QTest::addColumn<double>("d");
    QTest::addColumn<double>("expected");
    QTest::newRow("head loss 50 gpm, 100 ft, 2.067 in, C 150")
        << "HeadLoss"
        << "" << 50.0 << 100.0 << 2.067 << 150.0 << 3.995;
    QTest::newRow("velocity 50 gpm in 2.067 in") << "Velocity"
                                                 << "" << 50.0 << 2.067 << 0.0 << 0.0 << 4.800;
    QTest::newRow("volume 2.067 in, 100 ft") << "PipeVolume"
                                             << "" << 2.067 << 100.0 << 0.0 << 0.0 << 17.43;
    QTest::newRow("orifice 1/8 in under 5 ft") << "OrificeFlowRate"
                                               << "" << 0.125 << 5.0 << 0.0 << 0.0 << 0.4332;
    QTest::newRow("valve 9202 at 30 gpm") << "ValveHL"
                                          << "9202" << 30.0 << 0.0 << 0.0 << 0.0 << 6.971;
    QTest::newRow("valve 7202 at 30 gpm") << "ValveHL"
                                          << "7202" << 30.0 << 0.0 << 0.0 << 0.0 << 11.78;
    QTest::newRow("discharge 1.0FC at 10 gpm") << "DischargeHL"
                                               << "1.0FC" << 10.0 << 0.0 << 0.0 << 0.0 << 75.0;
}

void TestElementFormulas::referenceValues() {
    QFETCH(QString, formula);
    QFETCH(QString, label);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, c);
    QFETCH(double, d);
    QFETCH(double, expected);
    const double value = evaluate(formula, label, a, b, c, d);
    // The tolerance is relative, 5e-4 of the expected value: for 3.995 the result may lie within
    // about ±0.002, which is enough to match four significant digits. On failure, 9 significant
    // digits print the float exactly enough to round-trip it.
    QVERIFY2(std::fabs(value - expected) <= 5e-4 * expected, qPrintable(QString::number(value, 'g', 9)));
}

// The 32-bit results to the last bit: widen, evaluate in 64 bits, narrow once, convert on exit.
void TestElementFormulas::exactResults_data() {
    // The flag is stored per row and written to Globals::MetricFlag before evaluation, so one
    // table covers both unit systems.
    QTest::addColumn<qint64>("metricFlag");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("label");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("c");
    QTest::addColumn<double>("d");
    QTest::addColumn<float>("expected");
    // 0 selects US units and 1 metric; unitFlagOtherThanZeroOrOne covers the other values.
    const qint64 us = 0, metric = 1;
    QTest::newRow("US head loss") << us << "HeadLoss"
                                  << "" << 50.0 << 100.0 << 2.067 << 150.0 << 3.99486065f;
    QTest::newRow("US velocity") << us << "Velocity"
                                 << "" << 50.0 << 2.067 << 0.0 << 0.0 << 4.80014324f;
    QTest::newRow("US volume") << us << "PipeVolume"
                               << "" << 2.067 << 100.0 << 0.0 << 0.0 << 17.4311981f;
    QTest::newRow("US orifice flow") << us << "OrificeFlowRate"
                                     << "" << 0.125 << 5.0 << 0.0 << 0.0 << 0.433238178f;
    QTest::newRow("US count times flow") << us << "FlowRateCalc"
                                         << "" << 7.0 << 2.5 << 0.0 << 0.0 << 17.5f;
    QTest::newRow("US valve 9202") << us << "ValveHL"
                                   << "9202" << 30.0 << 0.0 << 0.0 << 0.0 << 6.97145367f;
    QTest::newRow("US valve 7202") << us << "ValveHL"
                                   << "7202" << 30.0 << 0.0 << 0.0 << 0.0 << 11.7826977f;
    QTest::newRow("US valve 7405") << us << "ValveHL"
                                   << "7405" << 20.0 << 0.0 << 0.0 << 0.0 << 9.66153908f;
    QTest::newRow("US valve 8607") << us << "ValveHL"
                                   << "8607" << 20.0 << 0.0 << 0.0 << 0.0 << 14.9809313f;
    QTest::newRow("US valve 9405") << us << "ValveHL"
                                   << "9405" << 20.0 << 0.0 << 0.0 << 0.0 << 6.7156558f;
    QTest::newRow("US discharge 1.00") << us << "DischargeHL"
                                       << "1.00" << 12.5 << 0.0 << 0.0 << 0.0 << 5.15625f;
    QTest::newRow("US meter 1.5") << us << "FlowmeterHL"
                                  << "1.5" << 40.0 << 0.0 << 0.0 << 0.0 << 4.36800003f;
    // In US units the maximum flows come back as listed: 40 gpm for valve 7202 and 160 gpm for
    // meter 2.0.
    QTest::newRow("US valve max 7202") << us << "ValveMax"
                                       << "7202" << 0.0 << 0.0 << 0.0 << 0.0 << 40.0f;
    QTest::newRow("US meter max 2.0") << us << "FlowmeterMax"
                                      << "2.0" << 0.0 << 0.0 << 0.0 << 0.0 << 160.0f;
    QTest::newRow("metric head loss") << metric << "HeadLoss"
                                      << "" << 3.0 << 30.0 << 2.067 << 150.0 << 1.09212732f;
    QTest::newRow("metric velocity") << metric << "Velocity"
                                     << "" << 3.0 << 2.067 << 0.0 << 0.0 << 1.39142084f;
    QTest::newRow("metric volume") << metric << "PipeVolume"
                                   << "" << 2.067 << 30.0 << 0.0 << 0.0 << 64.945137f;
    QTest::newRow("metric orifice flow") << metric << "OrificeFlowRate"
                                         << "" << 3.2 << 1.5 << 0.0 << 0.0 << 0.0275457259f;
    // Through gallons and back: not the 32-bit product 7 x 0.15 (1.05000007).
    QTest::newRow("metric count times flow") << metric << "FlowRateCalc"
                                             << "" << 7.0 << 0.15 << 0.0 << 0.0 << 1.04999995f;
    QTest::newRow("metric valve 9202") << metric << "ValveHL"
                                       << "9202" << 2.0 << 0.0 << 0.0 << 0.0 << 2.28592825f;
    QTest::newRow("metric discharge 25FC") << metric << "DischargeHL"
                                           << "25FC" << 0.5 << 0.0 << 0.0 << 0.0 << 14.3579502f;
    QTest::newRow("metric meter 40") << metric << "FlowmeterHL"
                                     << "40" << 2.0 << 0.0 << 0.0 << 0.0 << 0.836207032f;
    // This is the US maximum 40 gpm given in litres per second: 40 × 3.78541 / 60 ≈ 2.5236.
    QTest::newRow("metric valve max 7202") << metric << "ValveMax"
                                           << "7202" << 0.0 << 0.0 << 0.0 << 0.0 << 2.52360797f;
    // An unrecognised valve gives the sentinel 99999 in US units; in metric it comes back
    // converted like any flow, 99999 × 3.78541 / 60 ≈ 6308.96, and not as 99999.
    QTest::newRow("metric valve max none") << metric << "ValveMax"
                                           << "None" << 0.0 << 0.0 << 0.0 << 0.0 << 6308.95654f;
    // The 160 gpm maximum of meter 2.0 in litres per second: 160 × 3.78541 / 60 ≈ 10.094.
    QTest::newRow("metric meter max 2.0") << metric << "FlowmeterMax"
                                          << "2.0" << 0.0 << 0.0 << 0.0 << 0.0 << 10.0944319f;
}

void TestElementFormulas::exactResults() {
    QFETCH(qint64, metricFlag);
    QFETCH(QString, formula);
    QFETCH(QString, label);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, c);
    QFETCH(double, d);
    QFETCH(float, expected);
    Globals::MetricFlag = metricFlag;
    const float value = evaluate(formula, label, a, b, c, d);
    // Plain == on floats, with no tolerance, so any change in the order of widening, narrowing or
    // conversion that moves the last bit fails here.
    QVERIFY2(value == expected, qPrintable(QString::number(value, 'g', 9)));
}

// Labels: whole text, any letter case, US and metric labels in either unit system, unlisted
// labels as no element.
void TestElementFormulas::labels_data() {
    // Rows with a non-empty sameAs check that two labels give the same result; their expected
    // column is unused and set to 0.0f.
    QTest::addColumn<qint64>("metricFlag");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("sameAs"); // empty: compare with `expected`
    QTest::addColumn<double>("flow");
    QTest::addColumn<float>("expected");
    const qint64 us = 0, metric = 1;
    QTest::newRow("1.0fc lower case") << us << "DischargeHL"
                                      << "1.0fc"
                                      << "1.0FC" << 10.0 << 0.0f;
    // A metric discharge label is accepted under the US flag and gives the same loss as the US
    // label "1.00".
    QTest::newRow("metric discharge label in US") << us << "DischargeHL"
                                                  << "25"
                                                  << "1.00" << 12.0 << 0.0f;
    QTest::newRow("US discharge label in metric") << metric << "DischargeHL"
                                                  << "1.50"
                                                  << "40" << 0.7 << 0.0f;
    // The label "Other" is accepted and gives zero loss, in any letter case, as the next row shows
    // for metric.
    QTest::newRow("discharge Other") << us << "DischargeHL"
                                     << "Other"
                                     << "" << 10.0 << 0.0f;
    QTest::newRow("discharge Other metric") << metric << "DischargeHL"
                                            << "other"
                                            << "" << 1.0 << 0.0f;
    // "1.0" is a prefix of "1.0FC" but matches nothing, because labels are compared as whole
    // texts.
    QTest::newRow("discharge label is a whole text") << us << "DischargeHL"
                                                     << "1.0"
                                                     << "" << 10.0 << 0.0f;
    QTest::newRow("meter NONE") << us << "FlowmeterHL"
                                << "NONE"
                                << "" << 30.0 << 0.0f;
    // An unrecognised meter, "None" in any case or an unlisted size like "3.0", has maximum 99999
    // and, in the rows after, zero loss.
    QTest::newRow("meter nOnE max") << us << "FlowmeterMax"
                                    << "nOnE"
                                    << "" << 0.0 << 99999.0f;
    QTest::newRow("meter unlisted max") << us << "FlowmeterMax"
                                        << "3.0"
                                        << "" << 0.0 << 99999.0f;
    QTest::newRow("meter unlisted loss") << us << "FlowmeterHL"
                                         << "3.0"
                                         << "" << 30.0 << 0.0f;
    QTest::newRow("metric meter label in US") << us << "FlowmeterHL"
                                              << "18"
                                              << "0.625" << 12.0 << 0.0f;
    // The metric meter label "20" gives a US maximum of 30.
    QTest::newRow("metric meter max in US") << us << "FlowmeterMax"
                                            << "20"
                                            << "" << 0.0 << 30.0f;
    QTest::newRow("valve none") << us << "ValveHL"
                                << "none"
                                << "" << 30.0 << 0.0f;
    QTest::newRow("valve none max") << us << "ValveMax"
                                    << "NONE"
                                    << "" << 0.0 << 99999.0f;
    QTest::newRow("valve none ports") << us << "ValvePorts"
                                      << "None"
                                      << "" << 0.0 << 1.0f;
    // An empty valve label behaves like "None": zero loss, maximum 99999 and one port.
    QTest::newRow("valve empty loss") << us << "ValveHL"
                                      << ""
                                      << "" << 30.0 << 0.0f;
    QTest::newRow("valve empty max") << us << "ValveMax"
                                     << ""
                                     << "" << 0.0 << 99999.0f;
    QTest::newRow("valve empty ports") << us << "ValvePorts"
                                       << ""
                                       << "" << 0.0 << 1.0f;
    QTest::newRow("valve unlisted ports") << us << "ValvePorts"
                                          << "9999"
                                          << "" << 0.0 << 1.0f;
    // 7402 answers one port, the same as an unlisted valve, while 7406 and 8608 below answer 6 and
    // 8.
    QTest::newRow("7402 ports") << us << "ValvePorts"
                                << "7402"
                                << "" << 0.0 << 1.0f;
    // 7403 answers the unlisted maximum 99999, while 7405 below answers 25.
    QTest::newRow("7403 max") << us << "ValveMax"
                              << "7403"
                              << "" << 0.0 << 99999.0f;
    QTest::newRow("7404 loss is the 1.58 law") << us << "ValveHL"
                                               << "7404"
                                               << "7405" << 20.0 << 0.0f;
    QTest::newRow("7405 max") << us << "ValveMax"
                              << "7405"
                              << "" << 0.0 << 25.0f;
    QTest::newRow("7406 ports") << us << "ValvePorts"
                                << "7406"
                                << "" << 0.0 << 6.0f;
    QTest::newRow("8608 ports") << us << "ValvePorts"
                                << "8608"
                                << "" << 0.0 << 8.0f;
    QTest::newRow("9204 max") << us << "ValveMax"
                              << "9204"
                              << "" << 0.0 << 100.0f;
    QTest::newRow("9405 ports") << us << "ValvePorts"
                                << "9405"
                                << "" << 0.0 << 5.0f;
    // The port count does not depend on the unit flag.
    QTest::newRow("7203 ports metric") << metric << "ValvePorts"
                                       << "7203"
                                       << "" << 0.0 << 3.0f;
    QTest::newRow("8607 max") << us << "ValveMax"
                              << "8607"
                              << "" << 0.0 << 40.0f;
}

void TestElementFormulas::labels() {
    QFETCH(qint64, metricFlag);
    QFETCH(QString, formula);
    QFETCH(QString, label);
    QFETCH(QString, sameAs);
    QFETCH(double, flow);
    QFETCH(float, expected);
    Globals::MetricFlag = metricFlag;
    const float value = evaluate(formula, label, flow, 0, 0, 0);
    // An empty sameAs means the row states its exact expected value.
    if (sameAs.isEmpty()) {
        QCOMPARE(value, expected);
    } else {
        // Requiring a positive value stops two unrecognised labels from passing as a match just
        // because both give zero.
        QVERIFY(value > 0);
        // The reference label is evaluated under the same flag and flow, so the comparison
        // isolates the label alone.
        QCOMPARE(value, evaluate(formula, sameAs, flow, 0, 0, 0));
    }
}

void TestElementFormulas::zeroFlowGivesZeroLoss_data() {
    QTest::addColumn<qint64>("metricFlag");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("label");
    // Every row is added once per flag, and the row name is prefixed with "US " or "metric ".
    for (qint64 flag : {0, 1}) {
        const QByteArray unit = flag ? "metric " : "US ";
        for (const char* valve : {"7202", "7402", "7405", "8607", "9202", "9406"})
            QTest::newRow(unit + "valve " + valve) << flag << "ValveHL" << valve;
        QTest::newRow(unit + "discharge") << flag << "DischargeHL"
                                          << "1.0FC";
        QTest::newRow(unit + "meter") << flag << "FlowmeterHL"
                                      << "0.625";
        QTest::newRow(unit + "pipe") << flag << "HeadLoss"
                                     << "";
    }
}

void TestElementFormulas::zeroFlowGivesZeroLoss() {
    QFETCH(qint64, metricFlag);
    QFETCH(QString, formula);
    QFETCH(QString, label);
    Globals::MetricFlag = metricFlag;
    // The flow a is 0 in every row; for the pipe row the remaining arguments are 100 length, 1.049
    // diameter and C 150, while the label-driven formulas ignore them.
    const float loss = evaluate(formula, label, 0.0, 100.0, 1.049, 150.0);
    QCOMPARE(loss, 0.0f);
    // QCOMPARE counts -0.0 as equal to 0.0, so the sign bit is checked separately to reject a
    // negative zero.
    QVERIFY(!std::signbit(loss));
}

// A metric call answers the metric value of the US call on the converted arguments.
void TestElementFormulas::metricCallIsTheConvertedUSCall() {
    // The inside diameter stays in inches in both unit systems; only flow and length are converted
    // to build the US call.
    const float litresPerSecond = 1.7f, metres = 42.0f, inches = 1.61f;
    // Litres per second become gallons per second, then ×60 gives gpm, computed in double and
    // narrowed once, the way the formulas are expected to convert their inputs.
    const float gpm = static_cast<float>(
        static_cast<double>(Globals::UnitConvert(litresPerSecond, Globals::kLitre, Globals::kGallon)) * 60.0);
    const float feet = Globals::UnitConvert(metres, Globals::kMetre, Globals::kFoot);

    // All US results are computed first, under flag 0, before the flag is switched for the metric
    // side.
    Globals::MetricFlag = 0;
    const float usLoss = Calc_HeadLoss(gpm, feet, inches, 140);
    const float usVelocity = Calc_Velocity(gpm, inches);
    const float usVolume = Calc_PipeVolume(inches, feet);
    const float usValve = Calc_ValveHLCalc("9406", gpm);
    Globals::MetricFlag = 1;
    // QtTest compares floats fuzzily (qFuzzyCompare), so these lines check agreement within that
    // relative tolerance, not bit equality as exactResults does.
    QCOMPARE(Calc_HeadLoss(litresPerSecond, metres, inches, 140),
             Globals::UnitConvert(usLoss, Globals::kFoot, Globals::kMetre));
    QCOMPARE(Calc_Velocity(litresPerSecond, inches),
             Globals::UnitConvert(usVelocity, Globals::kFoot, Globals::kMetre));
    QCOMPARE(Calc_PipeVolume(inches, metres),
             Globals::UnitConvert(usVolume, Globals::kGallon, Globals::kLitre));
    QCOMPARE(Calc_ValveHLCalc("9406", litresPerSecond),
             Globals::UnitConvert(usValve, Globals::kFoot, Globals::kMetre));
}

// A flag that is neither 0 nor 1 converts no input, converts every result but the orifice flow.
void TestElementFormulas::unitFlagOtherThanZeroOrOne() {
    Globals::MetricFlag = 0;
    // The US reference values are taken under flag 0, with the same literal arguments reused under
    // flag 2.
    const float usLoss = Calc_HeadLoss(50, 100, 2.067f, 150);
    const float usOrifice = Calc_OrificeFlowRate(0.125f, 5);
    Globals::MetricFlag = 2;
    // Under flag 2 the inputs 50 and 100 are used as gpm and feet unconverted, yet the result is
    // still converted from feet to metres.
    QCOMPARE(Calc_HeadLoss(50, 100, 2.067f, 150),
             Globals::UnitConvert(usLoss, Globals::kFoot, Globals::kMetre));
    // The orifice flow is the one result that stays in US units under flag 2.
    QCOMPARE(Calc_OrificeFlowRate(0.125f, 5), usOrifice);
    // The port count of 7204 is 4 under flag 2 as well.
    QCOMPARE(Calc_ValvePorts("7204"), qint64(4));
}

// IEEE 754 answers: zero and unknown (-1) inside diameters, negative heads.
void TestElementFormulas::numbersNoFormulaChecks() {
    // Each check runs under both flags, and cleanup still expects no report from these inputs.
    for (qint64 flag : {0, 1}) {
        Globals::MetricFlag = flag;
        // A zero inside diameter yields infinity for head loss and velocity, not a report or a
        // finite value.
        QVERIFY(std::isinf(Calc_HeadLoss(10, 100, 0, 150)));
        QVERIFY(std::isinf(Calc_Velocity(10, 0)));
        // The unknown diameter -1 makes head loss NaN, while velocity and volume answer exactly as
        // for diameter 1.
        QVERIFY(std::isnan(Calc_HeadLoss(10, 100, -1, 150)));
        QCOMPARE(Calc_Velocity(10, -1), Calc_Velocity(10, 1));
        QCOMPARE(Calc_PipeVolume(-1, 100), Calc_PipeVolume(1, 100));
        // A negative head makes the orifice flow NaN.
        QVERIFY(std::isnan(Calc_OrificeFlowRate(0.125f, -1)));
    }
}

// Builds a main that creates a QCoreApplication without a GUI and runs every private slot; the moc
// include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestElementFormulas)
#include "test_element_formulas.moc"
