// The warning table and the input and result rules: texts and places of every row, each rule
// raised alone, the "unless" pairs, numbering in row order, the flags, the window hooks and the
// failure handlers.

#include "calc_fixture.h"

#include "calc/design_calculator.h"
#include "calc/element_formulas.h"
#include "calc/warning_table.h"
#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/runtime_exception.h"

#include <QtTest>
#include <cmath>
#include <limits>

using namespace kestrolane;
using namespace calctest;
namespace ERP = kestrolane::ErrorReportingProperties;

namespace {

// The messages as the designer reads them. Each names the limit its rule tests.
const char* const kUSText[kWarningRowCount] = {
    "Error: The total number of laterals per cell is not divisible by the number of distributing valve "
    "discharges.  "
    "Check the number of laterals, or try a different distributing valve model.",
    "Error: The lift to the manifold cannot be greater than the total transport pipe length.",
    "Error: The total number of laterals per cell cannot be zero, or greater than 400.",
    "Error: The total number of laterals per cell is not divisible by the number of distributing valve "
    "discharges.  "
    "Check the number of laterals, or try a different distributing valve model.",
    "Caution: Values for orifice size should be 1/16\" to 1/4\".",
    "Error:Values for orifice diameters cannot be zero, or larger than 1/2\".",
    "Caution: The value for the orifice spacing should not be less than 1 foot, or greater than 8 feet.",
    "Error: The value for the orifice spacing cannot be zero, nor greater than the length of the laterals.",
    "Caution: Residual head is excessive.  Check input value.",
    "Error: The value for the residual head cannot be zero.",
    "Error:  The difference in flow rate across the distribution lateral is greater than 10%.  Try "
    "increasing the "
    "lateral pipe diameter, increasing the orifice spacing (if allowed), or decreasing the orifice diameter "
    "(no less "
    "than 1/8\").",
    "Error: The difference in flow rate across the distribution lateral is greater than 15%.  Try increasing "
    "the "
    "lateral pipe diameter, increasing the orifice spacing (if allowed), or decreasing the orifice diameter "
    "(no less "
    "than 1/8\").",
    "Caution: The head loss through the discharge assembly is greater than 40% of the total dynamic head "
    "(TDH).  To "
    "decrease this value try increasing the diameter of the discharge assembly, or reducing the flow rate.",
    "Caution: The head loss through the transport pipe is greater than 40% of the total dynamic head (TDH).  "
    "To "
    "decrease this value try increasing the pipe diameter, changing the pipe class/schedule (if allowed), or "
    "reducing "
    "the flow rate.",
    "Caution: The head loss through the distributing valve is greater than 40% of the total dynamic head "
    "(TDH).  To "
    "decrease this value try reducing the flow rate, or choose a different valve model.",
    "Error: The flow rate is too high for the distributing valve model selected.  Specify a different model "
    "of "
    "distributing valve, increase the orifice spacing (if allowed) or decreasing the orifice diameter (no "
    "less than "
    "1/8\").",
    "Caution: The head loss through the manifold is greater than 40% of the total dynamic head (THD).  To "
    "decrease "
    "this value try increasing the pipe diameter, changing the pipe class/schedule (if allowed), or reducing "
    "the flow "
    "rate.",
    "Caution: The head loss through a distribution lateral is greater than 40% of the total dynamic head "
    "(TDH).  To "
    "decrease this value try increasing the pipe diameter, changing the pipe class/schedule (if allowed), "
    "increasing "
    "the orifice spacing (if allowed), or decreasing the orifice diameter (no less than 1/8\").",
    "Caution: The head loss through the flow meter is greater than 40% of the total dynamic head (TDH).  To "
    "decrease "
    "this value try increasing the size of the flow meter, or reducing the flow rate.",
    "Error: The flow rate through the flow meter exceeds its specifications.  You must either select a "
    "larger flow "
    "meter, or reduce the flow rate.",
    "Caution: The \"Add-on\" friction head loss is greater than 40% of the total dynamic head (TDH).  Check "
    "the input "
    "value.",
    "Error: The design flow rate must be greater than zero.",
    "Error: The lateral length cannot be zero, or greater than 500 feet",
    "Note: You have selected \"Other\" for a discharge assembly.  Please input the discharge head loss in "
    "the "
    "\"Add-on\" entry field.",
    "Error: You have selected a valve, but not specified a length for the transport line after the valve.",
    "",
};

// Pairs a row index with its metric wording. texts_data applies these only under metric flag 1,
// and a row absent from the array keeps its US text under that flag as well.
struct MetricText {
    qint64 row;
    const char* text;
};
// Eight rows change wording in metric: the orifice, spacing and lateral length limits and the "no
// less than" orifice hints. texts_data scans the whole array for each row, so if a row were listed
// twice the later entry would win.
const MetricText kMetricText[] = {
    {4, "Caution: Values for orifice diameters should be 1.5mm to 8mm."},
    {5, "Error:Values for orifice diameters cannot be zero, or larger than 12mm."},
    {6, "Caution: The value for the orifice spacing should not be less than 0.3m, or greater than 2.4m."},
    {10, "Error:  The difference in flow rate across the distribution lateral is greater than 10%.  Try "
         "increasing "
         "the lateral pipe diameter, increasing the orifice spacing (if allowed), or decreasing the orifice "
         "diameter "
         "(no less than 3mm)."},
    {11, "Error: The difference in flow rate across the distribution lateral is greater than 15%.  Try "
         "increasing "
         "the lateral pipe diameter, increasing the orifice spacing (if allowed), or decreasing the orifice "
         "diameter "
         "(no less than 3mm)."},
    {15, "Error: The flow rate is too high for the distributing valve model selected.  Specify a different "
         "model of "
         "distributing valve, increase the orifice spacing (if allowed) or decreasing the orifice diameter "
         "(no less "
         "than 3mm)."},
    {17,
     "Caution: The head loss through a distribution lateral is greater than 40% of the total dynamic head "
     "(TDH). "
     " To decrease this value try increasing the pipe diameter, changing the pipe class/schedule (if "
     "allowed), "
     "increasing the orifice spacing (if allowed), or decreasing the orifice diameter (no less than 3mm)."},
    {22, "Error: The lateral length cannot be zero or greater than 150 meters."},
};

// Expected level of each row, indexed like kUSText: 1 is a caution, 2 an error, 3 a note and 0 the
// blank last row. texts() ties each level to the first word of its text, and inputRules counts a
// level 2 row outside the result rows 10 to 20 as an input error that stops the calculation.
const qint64 kLevel[kWarningRowCount] = {2, 2, 2, 2, 1, 2, 1, 2, 1, 2, 2, 2, 1,
                                         1, 1, 2, 1, 1, 1, 2, 1, 2, 2, 3, 2, 0};

// A layout in which every anchor has a place of its own.
WarningAnchors sampleAnchors() {
    WarningAnchors a;
    // Arguments go in the order top, left, width, the order in which ControlPlace is built here.
    auto place = [](qint64 top, qint64 left, qint64 width) { return ControlPlace{top, left, width}; };
    // Row 0 sits beside this box: left 262 plus width 90 plus a gap of 7 gives 359, which
    // levelsAndPlaces checks.
    a.pmValveModel = place(120, 262, 90);
    a.efManifoldLift = place(200, 262, 65);
    a.efLateralsPerCell = place(315, 262, 65);
    // Left and width differ from the spacing box (262 and 80), so levelsAndPlaces can tell which
    // box rows 4 and 5 take them from: 262 + 80 + 7 = 349 is expected, not 250 + 60 + 7 = 317. The
    // top does feed rows 4 and 5: a combo top gains 4, so 544 becomes 548.
    a.cboOrificeSize = place(544, 250, 60);
    // Row 6 sits beside this combo: top 517 + 4 = 521.
    a.cboOrificeSpacing = place(517, 262, 80);
    // Row 9 sits here: top 571 + 4 = 575 and left 262 + 80 + 7 = 349, the place
    // raisedRowsAreNumberedInRowOrder expects for it.
    a.cboResidualHead = place(571, 262, 80);
    // Result fields share left 613 and width 49, so rows 10 to 20 all expect left 613 + 49 + 7 =
    // 669; a text field top gains 2, so row 10 sits at 102.
    a.efPercentDiff = place(100, 613, 49);
    a.efDischHL = place(150, 613, 49);
    a.efTransHLPreV = place(170, 613, 49);
    // Rows 14 and 15 are both placed beside this field, so levelsAndPlaces expects them at one
    // top.
    a.efValveHL = place(190, 613, 49);
    a.efManifoldHL = place(230, 613, 49);
    a.efLateralHL = place(250, 613, 49);
    // Rows 18 and 19 share this field the same way.
    a.efFlowmeterHL = place(270, 613, 49);
    a.efAddonHL = place(290, 613, 49);
    a.efDesignFlowRate = place(330, 262, 65);
    // Row 22 sits here: top 340 + 2 = 342.
    a.efLateralLength = place(340, 262, 65);
    // Row 23, the "Other" discharge note, sits here: top 600 + 2 = 602 and left 262 + 65 + 7 =
    // 334.
    a.efAddon = place(600, 262, 65);
    // Row 24 sits beside this field, which gives its left of 334.
    a.efTransLenPostV = place(160, 262, 65);
    return a;
}

// "3,7" -> {3, 7}
QList<qint64> rowList(const QString& text) {
    // SkipEmptyParts turns an empty expectation "" into an empty list, which is what a table with
    // nothing raised gives.
    QList<qint64> rows;
    for (const QString& part : text.split(',', Qt::SkipEmptyParts))
        rows.append(part.trimmed().toLongLong());
    return rows;
}

// Walks rows 0 through UpperBound inclusive and keeps those whose Raised value is nonzero, so the
// list comes out ascending whatever order the rows were raised in.
QList<qint64> raisedRowNumbers(const WarningTable& table) {
    QList<qint64> rows;
    for (qint64 row = 0; row <= table.UpperBound(); ++row)
        if (table.Raised(row) != 0) rows.append(row);
    return rows;
}

// Applies "key=value;key=value" to the loaded design: stored inputs and the field texts alike.
void applyChanges(const QString& changes, CalcContext& ctx) {
    // Edits the global record that loadDesign filled, so a change lasts until the next load or
    // reset. A key it does not know ends the run through qFatal, so a mistyped row cannot pass
    // silently.
    SystemType& s = *Globals::SysVal;
    for (const QString& change : changes.split(';', Qt::SkipEmptyParts)) {
        // The key is the text before the first '='; the value is everything after it, so
        // "spacing=" gives an empty value.
        const QString key = change.section('=', 0, 0);
        const QString value = change.section('=', 1);
        // Parsed once for every key; an empty or non-numeric value gives 0, which is how "head="
        // and "spacing=" reach the zero rules.
        const float number = value.toFloat();
        if (key == "lpc")
            s.LateralsPerCell = value.toLongLong();
        else if (key == "valve")
            s.ValveModel = value;
        else if (key == "lift")
            s.ManifoldLift = number;
        else if (key == "pre")
            s.TransLengthPreV = number;
        else if (key == "post") {
            s.TransLengthPostV = number;
            // "post" sets both the stored length and the field text, while "posttext" sets only
            // the text, so an empty text with a valve can raise row 24 while the stored length is
            // left as loaded.
            ctx.TransLenPostVText = value;
        } else if (key == "posttext")
            ctx.TransLenPostVText = value;
        else if (key == "osize") {
            s.OrificeSize = number;
            // "osize" sets size and text together; "osizetext" sets only the text. The US rule
            // reads the stored size and the metric rule reads the text, which the rows "US reads
            // the stored size" and "metric orifice 0" depend on.
            ctx.OrificeSizeText = value;
        } else if (key == "osizetext")
            ctx.OrificeSizeText = value;
        else if (key == "spacing") {
            s.OrificeSpacing = number;
            ctx.OrificeSpacingText = value;
        } else if (key == "len") {
            s.LateralLength = number;
            ctx.LateralLengthText = value;
        } else if (key == "head") {
            s.ResidualHead = number;
            ctx.ResidualHeadText = value;
        } else if (key == "disch")
            s.DischSize = value;
        else if (key == "meter")
            s.Flowmeter = value;
        else if (key == "flow")
            s.DesignFlow = number;
        else if (key == "unit")
            Globals::MetricFlag = value.toLongLong();
        else
            qFatal("unknown change");
    }
}

} // namespace

// Each private slot is a QtTest case; a slot ending in _data supplies rows to the slot of the same
// name, and init runs before every case.
class TestDesignRules : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // Hands the recorder to the fixture reset, so a report counted in one case does not carry
        // into the next.
        resetState(recorder);
        // A fresh calculator drops hooks and flags an earlier case set, such as the throwing
        // ParkBadges in failureHandlers.
        calc = DesignCalculator();
        // US wording and the sample layout, so a case that does not call Setup itself starts with
        // placed rows and none raised.
        calc.Warnings.Setup(0, sampleAnchors());
    }

    void texts_data();
    void texts();
    void levelsAndPlaces();
    void setupClearsRaisedRows();
    void raisedRowsAreNumberedInRowOrder();

    void inputRules_data();
    void inputRules();
    void designsCheckCleanly_data();
    void designsCheckCleanly();
    void percentDiffRules_data();
    void percentDiffRules();
    void shareRules_data();
    void shareRules();
    void ratedFlowSuppressesShareCaution_data();
    void ratedFlowSuppressesShareCaution();
    void inputErrorKeepsLastResults();
    void resultsNotFiniteAreNeverCharted();
    void zeroZonesSplitNothing();
    void hooksRunInCheckOrder();
    void failureHandlers();

private:
    // The calculator under test; its Warnings table is the one every check raises rows in.
    DesignCalculator calc;
    // Counts failure reports; cases compare reports with 0 or 1.
    testing::MessageRecorder recorder;
};

// Three flags times 26 rows gives 78 rows. Flag 2 expects the US text for every row, even though
// inputRules shows flag 2 applying the metric orifice limits.
void TestDesignRules::texts_data() {
    QTest::addColumn<qint64>("metricFlag");
    QTest::addColumn<qint64>("row");
    QTest::addColumn<QString>("expected");
    for (qint64 flag : {0, 1, 2}) {
        for (qint64 row = 0; row < kWarningRowCount; ++row) {
            QString text = QString::fromUtf8(kUSText[row]);
            if (flag == 1)
                for (const MetricText& m : kMetricText)
                    if (m.row == row) text = QString::fromUtf8(m.text);
            QTest::addRow("flag %lld row %lld", flag, row) << flag << row << text;
        }
    }
}

void TestDesignRules::texts() {
    QFETCH(qint64, metricFlag);
    QFETCH(qint64, row);
    QFETCH(QString, expected);
    // Setup again with the row's flag, replacing the table init built.
    calc.Warnings.Setup(metricFlag, sampleAnchors());
    QCOMPARE(qint64(calc.Warnings.WarningText.size()), kWarningRowCount);
    QCOMPARE(calc.Warnings.WarningText[static_cast<std::size_t>(row)], expected);
    // A text begins with its level's word, in both wordings.
    const char* word = kLevel[row] == 1   ? "Caution:"
                       : kLevel[row] == 2 ? "Error:"
                       : kLevel[row] == 3 ? "Note:"
                                          : "";
    // The blank row 25 has level 0 and an empty word, which every string starts with, so it
    // passes.
    QVERIFY(expected.startsWith(QLatin1String(word)));
}

// The edge cases of badge placement: 65 wide at 262 -> 334; result at 613 -> 669; combo top
// 544 -> 548; text field top 315 -> 317; rows 4 and 5 take left and width from the spacing box.
void TestDesignRules::levelsAndPlaces() {
    // Reads the table init set up with flag 0.
    const auto& list = calc.Warnings.WarningList;
    QCOMPARE(qint64(list.size()), kWarningRowCount);
    for (qint64 row = 0; row < kWarningRowCount; ++row) {
        QCOMPARE(list[row][kColLevel], kLevel[row]);
        // Setup leaves every row unraised.
        QCOMPARE(list[row][kColRaised], qint64(0));
    }
    // Rows 2 and 3 both sit beside the laterals field: top 315 + 2 = 317, left 262 + 65 + 7 = 334.
    QCOMPARE(list[2][kColTop], qint64(317));
    QCOMPARE(list[2][kColLeft], qint64(334));
    QCOMPARE(list[3][kColTop], qint64(317));
    QCOMPARE(list[3][kColLeft], qint64(334));
    // Row 0 follows the valve model box even though its text is the same as row 3's.
    QCOMPARE(list[0][kColLeft], qint64(262 + 90 + 7));
    QCOMPARE(list[4][kColTop], qint64(548));
    QCOMPARE(list[4][kColLeft], qint64(262 + 80 + 7));
    QCOMPARE(list[5][kColTop], qint64(548));
    QCOMPARE(list[6][kColTop], qint64(521));
    QCOMPARE(list[9][kColTop], qint64(575));
    for (qint64 row = 10; row <= 20; ++row)
        QCOMPARE(list[row][kColLeft], qint64(669));
    QCOMPARE(list[10][kColTop], qint64(102));
    QCOMPARE(list[15][kColTop], list[14][kColTop]);
    QCOMPARE(list[19][kColTop], list[18][kColTop]);
    QCOMPARE(list[22][kColTop], qint64(342));
    QCOMPARE(list[24][kColLeft], qint64(334));
    // Row 25 has no place: all four columns are zero and its text is empty.
    QCOMPARE(list[25], (std::array<qint64, 4>{0, 0, 0, 0}));
    QVERIFY(calc.Warnings.WarningText[25].isEmpty());
}

void TestDesignRules::setupClearsRaisedRows() {
    calc.Warnings.Raise(9);
    calc.Warnings.Raise(23);
    // Raised gives the row's level once raised, 3 for the note row, not a plain flag.
    QCOMPARE(calc.Warnings.Raised(23), qint64(3));
    // A second Setup, here in metric, drops the rows raised before it.
    calc.Warnings.Setup(1, sampleAnchors());
    QVERIFY(raisedRowNumbers(calc.Warnings).isEmpty());
    // Rows run 0 to 25, so row 26 throws.
    QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, calc.Warnings.Raise(26));
}

void TestDesignRules::raisedRowsAreNumberedInRowOrder() {
    // RaisedRows numbers by row index, not by the order of the Raise calls.
    calc.Warnings.Raise(22); // raised first, numbered after row 9
    calc.Warnings.Raise(9);
    calc.Warnings.Raise(23);
    const std::vector<RaisedWarning> raised = calc.Warnings.RaisedRows();
    QCOMPARE(raised.size(), std::size_t(3));
    // Fields are number, row, level, top, left and text; row 9 takes 575 and 349 from the residual
    // head combo.
    QCOMPARE(raised[0], (RaisedWarning{1, 9, 2, 575, 349, QString::fromUtf8(kUSText[9])}));
    QCOMPARE(raised[1], (RaisedWarning{2, 22, 2, 342, 334, QString::fromUtf8(kUSText[22])}));
    QCOMPARE(raised[2], (RaisedWarning{3, 23, 3, 602, 334, QString::fromUtf8(kUSText[23])}));
}

// Each input rule raised alone from a design that raises nothing, and its "unless" partner.
// scope "inputs" compares only the input rows, for changes whose results raise result rows too.
void TestDesignRules::inputRules_data() {
    // Each row names a design for loadDesign, changes for applyChanges, the expected raised rows
    // and the scope.
    QTest::addColumn<QString>("design");
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("scope");
    const QString us = "us_pressurized_novalve", metric = "metric_pressurized_valve";
    const QString usNp = "us_nonpressurized", metricNp = "metric_nonpressurized";
    // The row names give 4 zones for 7204; 12 laterals split over them and post=20 gives a length
    // after the valve, so nothing is raised.
    QTest::newRow("12 laterals, 4 zones") << us << "lpc=12;valve=7204;post=20"
                                          << ""
                                          << "all";
    // When the split fails, row 0 beside the valve model and row 3 beside the laterals field both
    // fire: one text at two places.
    QTest::newRow("12 laterals, 5 zones") << us << "lpc=12;valve=7405;post=20"
                                          << "0,3"
                                          << "all";
    // Without a valve there is no split to check. Scope "inputs" because the calculated results
    // may raise result rows.
    QTest::newRow("7 laterals, no valve") << us << "lpc=7"
                                          << ""
                                          << "inputs";
    QTest::newRow("400 laterals") << us << "lpc=400"
                                  << ""
                                  << "inputs";
    // 1 to 400 laterals pass; 401, 0 and -4 raise row 2.
    QTest::newRow("401 laterals") << us << "lpc=401"
                                  << "2"
                                  << "all";
    QTest::newRow("0 laterals") << us << "lpc=0"
                                << "2"
                                << "all";
    QTest::newRow("-4 laterals") << us << "lpc=-4"
                                 << "2"
                                 << "all";
    // The lift is compared with pre + post = 20 + 15 = 35, so 30 passes and 36 raises row 1.
    QTest::newRow("lift 30 under 20 + 15") << us << "pre=20;post=15;lift=30"
                                           << ""
                                           << "inputs";
    QTest::newRow("lift 36 over 20 + 15") << us << "pre=20;post=15;lift=36"
                                          << "1"
                                          << "all";
    // US orifice: 1/16 to 1/4 inclusive pass; above 1/4 up to 0.5 inclusive gives the caution, row
    // 4; above 0.5, zero or negative gives the error, row 5, without the caution.
    QTest::newRow("orifice 1/16 in") << us << "osize=0.0625"
                                     << ""
                                     << "inputs";
    QTest::newRow("orifice 1/4 in") << us << "osize=0.25"
                                    << ""
                                    << "inputs";
    QTest::newRow("orifice 0.3 in") << us << "osize=0.3"
                                    << "4"
                                    << "inputs";
    QTest::newRow("orifice 0.5 in") << us << "osize=0.5"
                                    << "4"
                                    << "inputs";
    QTest::newRow("orifice 0.55 in") << us << "osize=0.55"
                                     << "5"
                                     << "all";
    QTest::newRow("orifice 0 in") << us << "osize=0"
                                  << "5"
                                  << "all";
    QTest::newRow("orifice -0.125 in") << us << "osize=-0.125"
                                       << "5"
                                       << "all";
    // Only the text becomes 0; the US rule reads the stored size, which is still valid, so nothing
    // is raised.
    QTest::newRow("US reads the stored size") << us << "osizetext=0"
                                              << ""
                                              << "all";
    // Metric orifice: 6.40 passes, 9 and 12 give the caution and 12.5 the error.
    QTest::newRow("metric orifice 6.40") << metric << "osize=6.40"
                                         << ""
                                         << "inputs";
    QTest::newRow("metric orifice 9") << metric << "osize=9"
                                      << "4"
                                      << "inputs";
    QTest::newRow("metric orifice 12") << metric << "osize=12"
                                       << "4"
                                       << "inputs";
    QTest::newRow("metric orifice 12.5") << metric << "osize=12.5"
                                         << "5"
                                         << "all";
    // The metric rule reads the field text, so a text of 0, -3, 0/0 or 1/0 raises the error even
    // though the stored size is unchanged.
    QTest::newRow("metric orifice 0") << metric << "osizetext=0"
                                      << "5"
                                      << "all";
    QTest::newRow("metric orifice -3") << metric << "osizetext=-3"
                                       << "5"
                                       << "all";
    QTest::newRow("metric orifice 0/0") << metric << "osizetext=0/0"
                                        << "5"
                                        << "all";
    QTest::newRow("metric orifice 1/0") << metric << "osizetext=1/0"
                                        << "5"
                                        << "all";
    // The text "1/16" is read as the field gives it and raises only the caution.
    QTest::newRow("metric orifice 1/16 reads the text") << metric << "osizetext=1/16"
                                                        << "4"
                                                        << "all";
    // A spacing equal to the 100 ft lateral escapes the error but is over 8 ft, so the caution;
    // 101 ft exceeds the lateral and gives the error.
    QTest::newRow("US spacing 100 on 100") << us << "len=100;spacing=100"
                                           << "6"
                                           << "inputs";
    QTest::newRow("US spacing 101 on 100") << us << "len=100;spacing=101"
                                           << "7"
                                           << "all";
    QTest::newRow("US spacing 0") << us << "spacing=0"
                                  << "7"
                                  << "all";
    QTest::newRow("US spacing -5") << us << "spacing=-5"
                                   << "7"
                                   << "all";
    // A spacing that gives one lateral more than 10,000 orifices counts as no spacing.
    QTest::newRow("US spacing 1e-9") << us << "spacing=0.000000001"
                                     << "7"
                                     << "all";
    // 500 / 0.04 = 12,500 orifices, more than 10,000, so the error; 500 / 0.05 = 10,000, not more,
    // so only the caution for being under 1 ft.
    QTest::newRow("US spacing 0.04 on 500") << us << "len=500;spacing=0.04"
                                            << "7"
                                            << "all";
    QTest::newRow("US spacing 0.05 on 500") << us << "len=500;spacing=0.05"
                                            << "6"
                                            << "inputs";
    // An empty spacing parses to 0 and takes the zero error.
    QTest::newRow("US spacing empty") << us << "spacing="
                                      << "7"
                                      << "all";
    // The US caution limits of 1 and 8 feet are inclusive.
    QTest::newRow("US spacing 1") << us << "spacing=1"
                                  << ""
                                  << "inputs";
    QTest::newRow("US spacing 8") << us << "spacing=8"
                                  << ""
                                  << "inputs";
    QTest::newRow("US spacing 0.5") << us << "spacing=0.5"
                                    << "6"
                                    << "inputs";
    // Metric limits 0.3 and 2.4 are inclusive, and a spacing equal to a 0.7 m lateral raises
    // nothing.
    QTest::newRow("metric spacing 0.7 on 0.7") << metric << "len=0.7;spacing=0.7"
                                               << ""
                                               << "inputs";
    QTest::newRow("metric spacing 2.4") << metric << "spacing=2.4"
                                        << ""
                                        << "inputs";
    QTest::newRow("metric spacing 0.3") << metric << "spacing=0.3"
                                        << ""
                                        << "inputs";
    QTest::newRow("metric spacing 2.5") << metric << "spacing=2.5"
                                        << "6"
                                        << "inputs";
    QTest::newRow("metric spacing 0.2") << metric << "spacing=0.2"
                                        << "6"
                                        << "inputs";
    // An empty or negative residual head gives error row 9; the caution, row 8, starts above 10 in
    // US and above 3 in metric.
    QTest::newRow("residual head empty") << us << "head="
                                         << "9"
                                         << "all";
    QTest::newRow("residual head -2") << us << "head=-2"
                                      << "9"
                                      << "all";
    QTest::newRow("US residual head 10") << us << "head=10"
                                         << ""
                                         << "inputs";
    QTest::newRow("US residual head 10.5") << us << "head=10.5"
                                           << "8"
                                           << "inputs";
    QTest::newRow("metric residual head 3") << metric << "head=3"
                                            << ""
                                            << "inputs";
    QTest::newRow("metric residual head 3.1") << metric << "head=3.1"
                                              << "8"
                                              << "inputs";
    // The lateral length limit is inclusive: 500 feet in US, 150 meters in metric.
    QTest::newRow("US lateral 500") << us << "len=500"
                                    << ""
                                    << "inputs";
    QTest::newRow("US lateral 500.1") << us << "len=500.1"
                                      << "22"
                                      << "all";
    QTest::newRow("US lateral 0") << us << "len=0;spacing=0"
                                  << "7,22"
                                  << "all";
    // A negative length also raises row 7, as the design's spacing is greater than a length of
    // -10.
    QTest::newRow("US lateral -10") << us << "len=-10"
                                    << "7,22"
                                    << "all";
    QTest::newRow("metric lateral 150") << metric << "len=150"
                                        << ""
                                        << "inputs";
    QTest::newRow("metric lateral 150.1") << metric << "len=150.1"
                                          << "22"
                                          << "all";
    // Two input errors on different fields are raised together.
    QTest::newRow("residual head and lateral length") << us << "head=;len=500.1"
                                                      << "9,22"
                                                      << "all";
    // 401 laterals fail both the count limit and the split over the 7204 zones.
    QTest::newRow("rows 0, 2, 3 together") << us << "lpc=401;valve=7204;post=20"
                                           << "0,2,3"
                                           << "all";
    // Under flag 2 the spacing, head and length rules do not fire even at 0.1, 99 and 900, and an
    // orifice text of 3 passes.
    QTest::newRow("unit flag 2: no spacing, head or length rows")
        << us << "unit=2;osizetext=3;spacing=0.1;head=99;len=900"
        << ""
        << "inputs";
    // Flag 2 checks the orifice text against the metric limits: 9 gives the caution.
    QTest::newRow("unit flag 2: metric orifice form") << us << "unit=2;osizetext=9"
                                                      << "4"
                                                      << "inputs";
    // The note is level 3, not an error, so the design is still calculated and, with scope "all",
    // charted.
    QTest::newRow("Other discharge: a note, and the design is calculated") << us << "disch=Other"
                                                                           << "23"
                                                                           << "all";
    // The match on "Other" ignores letter case.
    QTest::newRow("other, any case") << us << "disch=oTHER"
                                     << "23"
                                     << "all";
    // A valve with an empty post-valve text raises row 24; 0.5 is enough to satisfy it, and
    // without a valve an empty text raises nothing.
    QTest::newRow("valve without length after it") << us << "lpc=12;valve=7204;posttext="
                                                   << "24"
                                                   << "all";
    QTest::newRow("valve with a length after it") << us << "lpc=12;valve=7204;post=0.5"
                                                  << ""
                                                  << "all";
    QTest::newRow("no valve, no length after it") << us << "posttext="
                                                  << ""
                                                  << "all";
    // A non-pressurized design with a flow of 0 or less raises row 21.
    QTest::newRow("non-pressurized flow 0") << usNp << "flow=0"
                                            << "21"
                                            << "all";
    QTest::newRow("non-pressurized flow -1") << usNp << "flow=-1"
                                             << "21"
                                             << "all";
    // Non-pressurized designs skip the pressurized input rules, so every bad value here raises
    // nothing.
    QTest::newRow("non-pressurized ignores pressurized inputs")
        << usNp << "lpc=0;lift=999;osize=0;spacing=0;head=;len=0"
        << ""
        << "all";
    // This design carries the Other discharge (row 23, as designsCheckCleanly shows) and a valve,
    // so the empty text adds row 24.
    QTest::newRow("non-pressurized valve without length") << metricNp << "posttext="
                                                          << "23,24"
                                                          << "all";
}

void TestDesignRules::inputRules() {
    QFETCH(QString, design);
    QFETCH(QString, changes);
    QFETCH(QString, expected);
    QFETCH(QString, scope);
    CalcContext ctx = loadDesign(design);
    applyChanges(changes, ctx);
    // Setup after the changes, so a "unit" change takes effect; it also starts the check with
    // nothing raised.
    calc.Warnings.Setup(Globals::MetricFlag, sampleAnchors());
    const CheckOutcome outcome = calc.Check_Parameters(ctx);
    QCOMPARE(recorder.reports, 0);
    QVERIFY(outcome.Completed);
    QList<qint64> raised = raisedRowNumbers(calc.Warnings);
    // Drops the result rows for scope "inputs", whose calculated results may raise them.
    if (scope == "inputs") raised.removeIf([](qint64 row) { return row >= 10 && row <= 20; });
    QCOMPARE(raised, rowList(expected));
    bool inputError = false;
    // Any expected error outside rows 10 to 20 is an input error, which must skip the calculation
    // and stop the chart.
    for (qint64 row : rowList(expected))
        inputError = inputError || ((row < 10 || row > 20) && kLevel[row] == 2);
    QCOMPARE(calc.CalculatingOK, !inputError);
    QCOMPARE(outcome.Calculated, !inputError);
    if (inputError) QVERIFY(!calc.ChartingOK);
    // Only scope "all" can promise a chart, as a dropped result row could have stopped it.
    if (scope == "all" && !inputError) QVERIFY(calc.ChartingOK);
    // The answer holds the same rows, numbered from 1 in row order.
    QCOMPARE(qint64(outcome.Raised.size()), qint64(raisedRowNumbers(calc.Warnings).size()));
    for (std::size_t k = 0; k < outcome.Raised.size(); ++k)
        QCOMPARE(outcome.Raised[k].Number, qint64(k + 1));
}

// The complete designs, checked as the window would: which rows they raise and whether they chart.
void TestDesignRules::designsCheckCleanly_data() {
    QTest::addColumn<QString>("design");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("charting");
    QTest::newRow("US pressurized, no valve") << "us_pressurized_novalve"
                                              << "" << true;
    // A 10.4 % flow difference across the laterals: an error that stops the chart.
    QTest::newRow("US pressurized, 9204 valve") << "us_pressurized_valve"
                                                << "10" << false;
    QTest::newRow("metric pressurized, 7203 valve") << "metric_pressurized_valve"
                                                    << "" << true;
    QTest::newRow("US non-pressurized") << "us_nonpressurized"
                                        << "" << true;
    QTest::newRow("metric non-pressurized, Other discharge") << "metric_nonpressurized"
                                                             << "23" << true;
}

void TestDesignRules::designsCheckCleanly() {
    QFETCH(QString, design);
    QFETCH(QString, expected);
    QFETCH(bool, charting);
    const CalcContext ctx = loadDesign(design);
    calc.Warnings.Setup(Globals::MetricFlag, sampleAnchors());
    const CheckOutcome outcome = calc.Check_Parameters(ctx);
    QVERIFY(outcome.Completed);
    // Every design calculates, including the one raising row 10, as that row comes from the result
    // rules after the calculation.
    QVERIFY(outcome.Calculated);
    QVERIFY(calc.CalculatingOK);
    QCOMPARE(raisedRowNumbers(calc.Warnings), rowList(expected));
    QCOMPARE(calc.ChartingOK, charting);
    QCOMPARE(recorder.reports, 0);
}

// Result rules straight on the record: row 11, else row 10 (both errors).
void TestDesignRules::percentDiffRules_data() {
    // Calls Check_Calculations alone, so only the result rules run, on values set straight in the
    // record.
    QTest::addColumn<float>("percent");
    QTest::addColumn<QString>("expected");
    QTest::newRow("10 exactly") << 10.0f << "";
    // The smallest float above 10 already raises row 10.
    QTest::newRow("just above 10") << std::nextafter(10.0f, 11.0f) << "10";
    // 15 itself stays in the lower band.
    QTest::newRow("15 exactly") << 15.0f << "10";
    QTest::newRow("15.01") << 15.01f << "11";
}

void TestDesignRules::percentDiffRules() {
    QFETCH(float, percent);
    QFETCH(QString, expected);
    SystemType& s = *Globals::SysVal;
    s.TDH = 100;
    s.PercentDiff = percent;
    CalcContext ctx;
    // The default context raises rows here, so it counts as pressurized.
    calc.Check_Calculations(ctx);
    QCOMPARE(raisedRowNumbers(calc.Warnings), rowList(expected));
    // Both rows are errors, so either one clears ChartingOK.
    QCOMPARE(calc.ChartingOK, expected.isEmpty());
    // Not in non-pressurized mode.
    calc.Warnings.ClearRaised();
    ctx.PressurizedFlag = false;
    calc.Check_Calculations(ctx);
    QVERIFY(raisedRowNumbers(calc.Warnings).isEmpty());
    QVERIFY(calc.ChartingOK);
}

// The share cautions: strictly more than 40 % of the TDH, as 64-bit quotients.
void TestDesignRules::shareRules_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<float>("loss");
    QTest::addColumn<float>("tdh");
    QTest::addColumn<bool>("pressurized");
    QTest::addColumn<QString>("expected");
    // Each share: the record field, the row it raises and whether the rule runs only when
    // pressurized.
    const struct {
        const char* field;
        const char* row;
        bool pressurizedOnly;
    } shares[] = {{"DischHL", "12", false},   {"TransHLPreV", "13", false}, {"ValveHL", "14", false},
                  {"ManifoldHL", "16", true}, {"LateralHL", "17", true},    {"FlowmeterHL", "18", false},
                  {"Addon", "20", false}};
    for (const auto& share : shares) {
        const QByteArray f = share.field;
        // 4 of 10 is exactly 40 %, not over it, so nothing is raised.
        QTest::newRow(f + " 4 of 10") << share.field << 4.0f << 10.0f << true << "";
        QTest::newRow(f + " 4.01 of 10") << share.field << 4.01f << 10.0f << true << share.row;
        // 1 / 0 is infinite, which is over 40 %; 0 / 0 is not-a-number, and every comparison with
        // it is false, so nothing is raised.
        QTest::newRow(f + " over a zero TDH") << share.field << 1.0f << 0.0f << true << share.row;
        QTest::newRow(f + " zero over zero") << share.field << 0.0f << 0.0f << true << "";
        // 5 of 10 is 50 %: raised when non-pressurized, except for the manifold and lateral rules.
        QTest::newRow(f + " non-pressurized")
            << share.field << 5.0f << 10.0f << false << (share.pressurizedOnly ? "" : share.row);
    }
    // 9 of 10 is 90 % of the TDH, yet the post-valve loss raises nothing.
    QTest::newRow("post-valve transport has no share rule") << "TransHLPostV" << 9.0f << 10.0f << true << "";
}

void TestDesignRules::shareRules() {
    QFETCH(QString, field);
    QFETCH(float, loss);
    QFETCH(float, tdh);
    QFETCH(bool, pressurized);
    QFETCH(QString, expected);
    SystemType& s = *Globals::SysVal;
    s.TDH = tdh;
    // Picks the record field named by the row; any other name falls through to TransHLPostV.
    float* target = field == "DischHL"       ? &s.DischHL
                    : field == "TransHLPreV" ? &s.TransHLPreV
                    : field == "ValveHL"     ? &s.ValveHL
                    : field == "ManifoldHL"  ? &s.ManifoldHL
                    : field == "LateralHL"   ? &s.LateralHL
                    : field == "FlowmeterHL" ? &s.FlowmeterHL
                    : field == "Addon"       ? &s.Addon
                                             : &s.TransHLPostV;
    *target = loss;
    CalcContext ctx;
    ctx.PressurizedFlag = pressurized;
    calc.Check_Calculations(ctx);
    QCOMPARE(raisedRowNumbers(calc.Warnings), rowList(expected));
}

// A flow per zone at the rated maximum raises the error and suppresses the share caution.
void TestDesignRules::ratedFlowSuppressesShareCaution_data() {
    QTest::addColumn<qint64>("metricFlag");
    QTest::addColumn<QString>("valve");
    QTest::addColumn<QString>("meter");
    QTest::addColumn<float>("flow");
    QTest::addColumn<QString>("expected");
    // At the 40 gpm rating row 15 replaces the valve caution 14; row 18 comes from the flowmeter
    // share of 5 in 10.
    QTest::newRow("valve 7202 at 40 gpm") << qint64(0) << "7202"
                                          << "None" << 40.0f << "15,18";
    QTest::newRow("valve 7202 below 40 gpm") << qint64(0) << "7202"
                                             << "None" << 39.99f << "14,18";
    // With no valve the valve share caution 14 still fires; the meter at its rating raises 19
    // instead of 18.
    QTest::newRow("meter 0.625 at 20 gpm") << qint64(0) << "None"
                                           << "0.625" << 20.0f << "14,19";
    // Both at their limits: the two errors and neither caution.
    QTest::newRow("both at their limits") << qint64(0) << "7405"
                                          << "0.75" << 30.0f << "15,19";
    QTest::newRow("metric valve 7202 at its limit") << qint64(1) << "7202"
                                                    << "None" << 0.0f << "15,18";
}

void TestDesignRules::ratedFlowSuppressesShareCaution() {
    QFETCH(qint64, metricFlag);
    QFETCH(QString, valve);
    QFETCH(QString, meter);
    QFETCH(float, flow);
    QFETCH(QString, expected);
    Globals::MetricFlag = metricFlag;
    // The flow exactly equals the valve's rated maximum, so "at the limit" is tested in metric
    // units too.
    if (metricFlag == 1) flow = Calc_ValveMaxFlow(valve); // the limit in litres per second
    SystemType& s = *Globals::SysVal;
    s.ValveModel = valve;
    s.Flowmeter = meter;
    s.ActualFlowRate = flow;
    s.TDH = 10;
    // 5 of a TDH of 10 is 50 %.
    s.ValveHL = 5; // both over 40 % of the TDH
    s.FlowmeterHL = 5;
    calc.Check_Calculations(CalcContext());
    QCOMPARE(raisedRowNumbers(calc.Warnings), rowList(expected));
    // Only rows 15 and 19 are errors that stop the chart; "14,18" and "14,19" differ in whether 19
    // appears.
    QCOMPARE(calc.ChartingOK, !expected.contains("15") && !expected.contains("19"));
}

// After an input error the record keeps its last results and no result row is shown.
void TestDesignRules::inputErrorKeepsLastResults() {
    CalcContext ctx = loadDesign("us_pressurized_valve");
    // The first check calculates, raises row 10 and fills the results that must survive.
    calc.Check_Parameters(ctx);
    QCOMPARE(raisedRowNumbers(calc.Warnings), QList<qint64>{10});
    // A copy of the record to compare against after the failing check.
    const SystemType before = *Globals::SysVal;
    // An empty residual head raises row 9; 99 is a lateral length in range.
    applyChanges("head=;len=99", ctx);
    const CheckOutcome outcome = calc.Check_Parameters(ctx);
    // Row 10 is gone: the table starts over and the result rules did not run.
    QCOMPARE(raisedRowNumbers(calc.Warnings), QList<qint64>{9});
    QVERIFY(!outcome.Calculated);
    QVERIFY(!calc.CalculatingOK);
    QVERIFY(!calc.ChartingOK);
    const SystemType& after = *Globals::SysVal;
    QCOMPARE(after.TDH, before.TDH);
    QCOMPARE(after.NumberOfOrifices, before.NumberOfOrifices);
    QCOMPARE(after.PercentDiff, before.PercentDiff);
    QCOMPARE(after.ActualFlowRate, before.ActualFlowRate);
}

// A pipe the catalogue lacks: no rule fires, but the design is not charted.
void TestDesignRules::resultsNotFiniteAreNeverCharted() {
    for (const char* name : kDesignNames) {
        const CalcContext ctx = loadDesign(name);
        // Set after loading, a size the pipe catalogue lacks.
        Globals::SysVal->TransSizePreV = "7.77";
        calc.Warnings.Setup(Globals::MetricFlag, sampleAnchors());
        const CheckOutcome outcome = calc.Check_Parameters(ctx);
        QVERIFY(outcome.Calculated);
        QVERIFY(calc.CalculatingOK);
        QVERIFY(!calc.ChartingOK);
        // The unknown size leaves the TDH not-a-number, which the chart refuses though no rule
        // fires.
        QVERIFY(std::isnan(Globals::SysVal->TDH));
        // Not-a-number shares raise nothing: the chart is stopped by the results alone.
        for (const RaisedWarning& w : outcome.Raised)
            QVERIFY(w.Row < 12 || w.Row == 15 || w.Row == 19 || w.Row > 20);
    }
}

void TestDesignRules::zeroZonesSplitNothing() {
    QVERIFY(LateralsSplitOverZones(12, 4));
    QVERIFY(!LateralsSplitOverZones(12, 5));
    // Zero laterals split over 3 zones.
    QVERIFY(LateralsSplitOverZones(0, 3));
    // Zero zones split nothing, even zero laterals.
    QVERIFY(!LateralsSplitOverZones(12, 0));
    QVERIFY(!LateralsSplitOverZones(0, 0));
}

// Park the badges first, show the results after the result rules, show the rows last.
void TestDesignRules::hooksRunInCheckOrder() {
    QStringList calls;
    std::vector<RaisedWarning> shown;
    calc.ParkBadges = [&] { calls << "park"; };
    // Records Raised(10) at display time, so "display 2" shows the result rules ran before the
    // display.
    calc.DisplayCalculations = [&] { calls << QStringLiteral("display %1").arg(calc.Warnings.Raised(10)); };
    calc.ShowWarnings = [&](const std::vector<RaisedWarning>& rows) {
        calls << "show";
        shown = rows;
    };
    const CalcContext ctx = loadDesign("us_pressurized_valve");
    const CheckOutcome outcome = calc.Check_Parameters(ctx);
    QCOMPARE(calls, (QStringList{"park", "display 2", "show"}));
    // The rows handed to ShowWarnings are the ones the outcome returns.
    QCOMPARE(shown, outcome.Raised);
    QCOMPARE(shown.size(), std::size_t(1));
    QCOMPARE(shown[0].Row, qint64(10));

    // An input error: no results shown, the rows still are.
    calls.clear();
    CalcContext bad = ctx;
    // A residual head text of "0" is an input error: no results to display, but the rows are still
    // shown.
    bad.ResidualHeadText = "0";
    calc.Check_Parameters(bad);
    QCOMPARE(calls, (QStringList{"park", "show"}));
}

void TestDesignRules::failureHandlers() {
    // A check before the table exists fails at the first raised row.
    {
        // Without Setup the table has no rows.
        DesignCalculator bare;
        bool shown = false;
        bare.ShowWarnings = [&](const std::vector<RaisedWarning>&) { shown = true; };
        CalcContext ctx = loadDesign("us_pressurized_novalve");
        // An empty residual head makes row 9 the first raise, which throws on the empty table; the
        // throw is reported at spot 0 and the check stops before ShowWarnings.
        ctx.ResidualHeadText = "";
        const CheckOutcome outcome = bare.Check_Parameters(ctx);
        QVERIFY(!outcome.Completed);
        QVERIFY(!shown);
        QCOMPARE(recorder.reports, 1);
        QCOMPARE(ERP::ErrorReport_Module, QStringLiteral("Check_Parameters"));
        QCOMPARE(ERP::ErrorReport_Spot, qint64(0));
        QCOMPARE(ERP::ErrorReport_ErrorType(), QStringLiteral("OutOfBoundsException"));
    }
    // The result rules before the table exists: the marker of the step and the four values.
    {
        resetState(recorder);
        DesignCalculator bare;
        SystemType& s = *Globals::SysVal;
        s.TDH = 10;
        // 5 of 10 raises row 13, which throws on the empty table; the report carries both values
        // and the table's two dimensions, -1 each when empty.
        s.TransHLPreV = 5;
        bare.Check_Calculations(CalcContext());
        QCOMPARE(recorder.reports, 1);
        QCOMPARE(ERP::ErrorReport_Module, QStringLiteral("Check_Calculations"));
        QCOMPARE(ERP::ErrorReport_Spot, qint64(71));
        QCOMPARE(ERP::ErrorReport_ExtraName,
                 (QStringList{"SysVal.TransHLPreV", "SysVal.TDH", "WarningList Dim 0", "WarningList Dim 1"}));
        QCOMPARE(ERP::ErrorReport_Extra, (QStringList{"5", "10", "-1", "-1"}));
    }
    // A calculation without a pipe catalogue: reported once, no result rules, no display, no chart.
    {
        resetState(recorder);
        // A fresh calculator with a placed table, so only the calculation can fail.
        calc = DesignCalculator();
        calc.Warnings.Setup(0, sampleAnchors());
        bool displayed = false;
        calc.DisplayCalculations = [&] { displayed = true; };
        // Preset true, so the case shows the failed calculation clears it.
        calc.ChartingOK = true;
        const CalcContext ctx = loadDesign("us_pressurized_valve");
        // The catalogue is dropped after loading, so Calc_OperatingPoint meets a nil object.
        Globals::PipeData.reset();
        const CheckOutcome outcome = calc.Check_Parameters(ctx);
        QVERIFY(outcome.Completed);
        QVERIFY(!outcome.Calculated);
        QVERIFY(!displayed);
        // CalculatingOK stays true because no input rule failed.
        QVERIFY(calc.CalculatingOK);
        QVERIFY(!calc.ChartingOK);
        QVERIFY(outcome.Raised.empty()); // row 10 would need the result rules
        QCOMPARE(recorder.reports, 1);
        QCOMPARE(ERP::ErrorReport_Module, QStringLiteral("Calc_OperatingPoint"));
        QCOMPARE(ERP::ErrorReport_ErrorType(), QStringLiteral("NilObjectException"));
    }
    // Clearing reports its loop index.
    {
        resetState(recorder);
        // A throw from ParkBadges inside Warning_Clear is reported with the loop index as its
        // extra value.
        calc.ParkBadges = [] { throw OutOfBoundsException(QStringLiteral("badge")); };
        calc.Warning_Clear();
        QCOMPARE(recorder.reports, 1);
        QCOMPARE(ERP::ErrorReport_Module, QStringLiteral("Warning_Clear"));
        QCOMPARE(ERP::ErrorReport_ExtraName, QStringList{"i"});
    }
}

// Runs the cases under a QCoreApplication, without windows; the moc include builds the Q_OBJECT
// class declared in this file.
QTEST_GUILESS_MAIN(TestDesignRules)
#include "test_design_rules.moc"
