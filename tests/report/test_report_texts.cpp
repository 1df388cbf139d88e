// The rows, values and unit texts of the five value blocks in every mode, valve and unit
// system, and the texts of the report titles, the pump-curve names line and the axis numbers.

#include "model/system_type.h"
#include "report/core/report_blocks.h"
#include "report/core/report_texts.h"

#include <QtTest>

using namespace kestrolane;

// Qt Test runs each private slot as a test, and each slot ending in _data feeds rows to the slot
// of the same name, which reads them back by column name with QFETCH.
class TestReportTexts : public QObject {
    Q_OBJECT

    static SystemType design(const QString& valve) {
        // Each field gets a distinct value so that every text can be traced back to its source.
        // For example, ManifoldLift 10 and DischargeLift 22 let rowsPerCase tell which lift a mode
        // shows.
        SystemType s;
        s.ValveModel = valve;
        s.DischSize = QStringLiteral("1.25");
        s.TransLengthPreV = 100;
        s.TransLengthPostV = 45.5f;
        s.ManifoldLift = 10;
        s.DischargeLift = 22;
        s.DesignFlow = 30;
        s.Flowmeter = QStringLiteral("None");
        s.AddonLbl = QStringLiteral("Filter");
        s.Addon = 1.5f;
        s.VolTotalPreV = 17.25f;
        s.VolTotalPostV = 43.5f;
        return s;
    }

private slots:
    // Row counts are listed in block order: Parameters, Calculations, Friction, Volume, PumpSize.
    // A valve adds three Parameters rows (21 against 18, 12 against 9) and one row each to
    // Calculations, Friction and Volume. PumpSize stays at 2 in every case.
    void rowsPerCase_data() {
        QTest::addColumn<bool>("pressurized");
        QTest::addColumn<QString>("valve");
        QTest::addColumn<QList<qint64>>("rows");
        QTest::newRow("pressurized, valve") << true << "7204" << QList<qint64>{21, 7, 8, 6, 2};
        QTest::newRow("pressurized, no valve") << true << "None" << QList<qint64>{18, 6, 7, 4, 2};
        QTest::newRow("non-pressurized, valve") << false << "9204" << QList<qint64>{12, 2, 6, 2, 2};
        QTest::newRow("non-pressurized, no valve") << false << "None" << QList<qint64>{9, 1, 5, 1, 2};
        // "nONe" expects the same counts as "None", so the no-valve check must ignore letter case.
        QTest::newRow("'none' in any case is no valve") << true << "nONe" << QList<qint64>{18, 6, 7, 4, 2};
    }
    void rowsPerCase() {
        QFETCH(bool, pressurized);
        QFETCH(QString, valve);
        QFETCH(QList<qint64>, rows);
        const SystemType s = design(valve);
        // The last argument picks the unit system: 0 gives gpm and feet, 1 gives L/s and m, as
        // metricNonPressurizedUnits shows.
        const ValueBlock blocks[] = {ParametersBlock(s, pressurized, 0), CalculationsBlock(s, pressurized, 0),
                                     FrictionBlock(s, pressurized, 0), VolumeBlock(s, pressurized, 0),
                                     PumpSizeBlock(s, pressurized, 0)};
        // The bound of 5 matches both the five blocks and the five expected counts in each data
        // row.
        for (int b = 0; b < 5; ++b) {
            QCOMPARE(blocks[b].Rows(), rows[b]);
            // Labels, Values and Units are parallel lists, so a row's value and unit are found at
            // its label's index.
            QCOMPARE(blocks[b].Values.size(), blocks[b].Labels.size());
            QCOMPARE(blocks[b].Units.size(), blocks[b].Labels.size());
        }
        // The valve model as stored; the lift of the mode.
        QCOMPARE(blocks[0].Values[blocks[0].Labels.indexOf("Distributing Valve Model")], valve);
        // Pressurized mode shows ManifoldLift (10) and non-pressurized mode shows DischargeLift
        // (22).
        QCOMPARE(blocks[0].Values[blocks[0].Labels.indexOf("Max Elevation Lift")],
                 pressurized ? QStringLiteral("10") : QStringLiteral("22"));
        // This holds in all five data rows, including valve "None", so the friction block keeps
        // this row even without a valve.
        QCOMPARE(blocks[2].Labels.contains("Loss through Valve"), true);
    }

    void metricNonPressurizedUnits() {
        const ValueBlock p = ParametersBlock(design("None"), false, 1);
        // Nine units match the nine rows of the non-pressurized, no-valve case, and rows without a
        // unit carry an empty string.
        QCOMPARE(p.Units, (QStringList{"mm", "m", "", "mm", "", "m", "L/s", "mm", "m"}));
        QCOMPARE(PumpSizeBlock(design("None"), false, 1).Units, (QStringList{"L/s", "m"}));
        QCOMPARE(PumpSizeBlock(design("None"), false, 0).Units, (QStringList{"gpm", "feet"}));
    }

    // Neither an empty label nor one with commas may change the row count: the label must not be
    // split into several rows.
    void theAddonLabelIsOneRow_data() {
        QTest::addColumn<QString>("label");
        QTest::newRow("empty") << "";
        QTest::newRow("with commas") << "Filter, tank, and riser";
    }
    void theAddonLabelIsOneRow() {
        QFETCH(QString, label);
        SystemType s = design("None");
        s.AddonLbl = label;
        for (const ValueBlock& block : {ParametersBlock(s, true, 0), FrictionBlock(s, true, 0)}) {
            QCOMPARE(block.Labels.last(), label);
            QCOMPARE(block.Units.last(), QStringLiteral("feet"));
            QCOMPARE(block.Labels.size(), block.Units.size());
        }
        // Addon 1.5f is printed as "1.5" in both blocks that list it.
        QCOMPARE(ParametersBlock(s, true, 0).Values.last(), QStringLiteral("1.5"));
        QCOMPARE(FrictionBlock(s, true, 0).Values.last(), QStringLiteral("1.5"));
    }

    // The expected texts show the number formatting: values below 1 drop the leading zero, and
    // rounding carries into the whole part. Traced here: 0.46 gives ".5", 0.4321 gives ".43",
    // 12.96 gives "13.0", 0 gives ".0", 2.25 gives "2.3" and 38.94 gives "38.9".
    void valueTexts() {
        SystemType s = design("None");
        s.PercentDiff = 0.46f;
        s.FlowRatePerOrifice = 0.4321f;
        s.ActualFlowRate = 12.96f; // carried into the whole number
        s.VelocityTransPreV = 0;
        s.VolManifold = 2.25f;
        s.TDH = 38.94f;
        const ValueBlock c = CalculationsBlock(s, true, 0);
        QCOMPARE(c.Values[c.Labels.indexOf("% Flow Differential 1st/Last Orifice")], QStringLiteral(".5"));
        QCOMPARE(c.Values[c.Labels.indexOf("Minimum Flow Rate per Orifice")], QStringLiteral(".43"));
        QCOMPARE(c.Values[c.Labels.indexOf("Total Flow Rate per Zone")], QStringLiteral("13.0"));
        QCOMPARE(c.Values[c.Labels.indexOf("Transport Velocity")], QStringLiteral(".0"));
        const ValueBlock v = VolumeBlock(s, true, 0);
        QCOMPARE(v.Values[v.Labels.indexOf("Vol of Manifold")], QStringLiteral("2.3"));
        QCOMPARE(v.Labels.last(), QStringLiteral("Total Volume"));
        // Total Volume is VolTotalPreV plus VolTotalPostV: 17.25 + 43.5 = 60.75, shown as "60.8".
        QCOMPARE(v.Values.last(), QStringLiteral("60.8")); // 17.25 + 43.5
        QCOMPARE(PumpSizeBlock(s, true, 0).Values, (QStringList{"13.0", "38.9"}));
        // With a valve, the second Parameters row is the length before the valve, and the
        // after-valve row shows TransLengthPostV (45.5).
        const ValueBlock p = ParametersBlock(design("7204"), true, 0);
        QCOMPARE(p.Values[p.Labels.indexOf("Transport Length After Valve")], QStringLiteral("45.5"));
        QCOMPARE(p.Labels[1], QStringLiteral("Transport Length Before Valve"));
    }

    // Types 0 to 2 map to fixed suffixes, which are compared letter for letter; any other value,
    // negative included, gives an empty suffix.
    void titles_data() {
        QTest::addColumn<qint64>("type");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("single family") << qint64(0) << " - Single Family Residence Project";
        QTest::newRow("multiple family") << qint64(1) << " - Multiple Family Residence Project";
        QTest::newRow("commercial") << qint64(2) << " - Commerical Project";
        QTest::newRow("unknown: none") << qint64(5) << "";
        QTest::newRow("negative: none") << qint64(-1) << "";
    }
    // The title and name-line checks do not depend on the type, so they repeat on every data row.
    // ProjectNameLine adds " / " and the second name only when the second name is non-empty, and
    // it returns a null QString when both names are empty.
    void titles() {
        QFETCH(qint64, type);
        QFETCH(QString, suffix);
        QCOMPARE(ProjectTypeSuffix(type), suffix);
        QCOMPARE(ReportTitle(true), QStringLiteral("Pump Selection for a Pressurized System"));
        QCOMPARE(ReportTitle(false), QStringLiteral("Pump Selection for a Non-Pressurized System"));
        QCOMPARE(ProjectNameLine("A", "B"), QStringLiteral("A / B"));
        QCOMPARE(ProjectNameLine("", "B"), QStringLiteral(" / B"));
        QCOMPARE(ProjectNameLine("A", ""), QStringLiteral("A"));
        QCOMPARE(ProjectNameLine("", ""), QString());
    }

    // The list is comma-separated. The title is singular only for exactly one name. The names are
    // joined with ", " and ", and " before the last one, so two names read "A, and B". Past four
    // names, the first four are followed by "and others".
    void pumpCurveNames_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("name2");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("line");
        QTest::newRow("none") << ""
                              << ""
                              << "Pump Curves"
                              << "for ";
        QTest::newRow("one") << "A"
                             << ""
                             << "Pump Curve"
                             << "for A";
        QTest::newRow("two") << "A,B"
                             << ""
                             << "Pump Curves"
                             << "for A, and B";
        QTest::newRow("three") << "A,B,C"
                               << ""
                               << "Pump Curves"
                               << "for A, B, and C";
        QTest::newRow("four") << "A,B,C,D"
                              << ""
                              << "Pump Curves"
                              << "for A, B, C, and D";
        QTest::newRow("five") << "A,B,C,D,E"
                              << ""
                              << "Pump Curves"
                              << "for A, B, C, D, and others";
        // Names are not trimmed: " A,B " keeps its spaces, giving "for  A, and B ", and then " /
        // Lot 9" is appended.
        QTest::newRow("names kept as written, second name") << " A,B "
                                                            << "Lot 9"
                                                            << "Pump Curves"
                                                            << "for  A, and B  / Lot 9";
    }
    void pumpCurveNames() {
        QFETCH(QString, list);
        QFETCH(QString, name2);
        QFETCH(QString, title);
        QFETCH(QString, line);
        QCOMPARE(PumpCurveTitle(list), title);
        QCOMPARE(PumpCurveNamesLine(list, name2), line);
    }

    // AxisNumberText takes tenths: 5 gives "0.5", and 1200 gives "120" with no decimal part.
    // DescriptionLines splits on '|' and turns a null string into an empty list. LeftOutPumpsLine
    // uses the plural above 1.
    void axisNumbersAndDescriptions() {
        QCOMPARE(AxisNumberText(0), QStringLiteral("0"));
        QCOMPARE(AxisNumberText(5), QStringLiteral("0.5"));
        QCOMPARE(AxisNumberText(25), QStringLiteral("2.5"));
        QCOMPARE(AxisNumberText(1200), QStringLiteral("120"));
        QCOMPARE(DescriptionLines(QString()), QStringList());
        QCOMPARE(DescriptionLines("One line"), QStringList{"One line"});
        QCOMPARE(DescriptionLines("a|b|c"), (QStringList{"a", "b", "c"}));
        QCOMPARE(LeftOutPumpsLine(1), QStringLiteral("1 more pump not listed"));
        QCOMPARE(LeftOutPumpsLine(4), QStringLiteral("4 more pumps not listed"));
        QCOMPARE(SelectedCurves(QString()), QStringList());
    }
};

// QTEST_MAIN supplies main(), which runs every slot. The .moc include is needed because this
// Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestReportTexts)
#include "test_report_texts.moc"
