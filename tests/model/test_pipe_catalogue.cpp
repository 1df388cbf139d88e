// The pipe catalogue: built-in classes, inside-diameter lookup, menus and user classes.

#include "../common/message_recorder.h"
#include "../common/pref_records.h"
#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/pipe_class_type.h"
#include "model/popup_menu.h"

#include <QtTest>

using namespace kestrolane;
using namespace kestrolane::testing;
namespace ERP = kestrolane::ErrorReportingProperties;

// init replaces pc with a new catalogue and calls Constructor, so each test starts from the
// built-in contents only. The recorder captures both error reports and message requests.
class TestPipeCatalogue : public QObject {
    Q_OBJECT

private slots:
    void init() {
        ERP::ResetForTests();
        recorder = testing::MessageRecorder{};
        recorder.install();
        // Assigning a default PipeClassType drops any user classes a previous test loaded;
        // Constructor then fills the built-in lists.
        pc = PipeClassType();
        pc.Constructor();
    }

    void constructedContents();
    void pipeID_data();
    void pipeID();
    void metricDiametersReadBackAsInches();
    void userClassOfABuiltInName();
    void menus();
    void loadUserClassesReplaceAndAppend();
    void loadUserClassesFailureIsReported();
    void loadUserCoeff();
    void pipeIDFailureShowsMessage();

private:
    // US and metric classes are held in separate lists of names and class records. Each record
    // pairs its size labels with inside diameters by index, and both are stored as text.
    PipeClassType pc;
    testing::MessageRecorder recorder;
};

// Six built-in classes share the same names in both unit sets. counts gives the number of sizes
// per class in name order, and each metric class has as many sizes as its US twin.
void TestPipeCatalogue::constructedContents() {
    const QStringList names{"40", "80", "125", "160", "200", "315"};
    const int counts[] = {15, 15, 11, 12, 14, 12};
    QCOMPARE(pc.USPipeNames, names);
    QCOMPARE(pc.MetricPipeNames, names);
    // These index fields read 5 with six built-in entries. MaxDefaultCoeffs stays 0 until
    // LoadUserCoeff runs.
    QCOMPARE(pc.USMaxDefaultNames, qint64(5));
    QCOMPARE(pc.MetricMaxDefaultNames, qint64(5));
    QCOMPARE(pc.MaxDefaultCoeffs, qint64(0));
    QCOMPARE(pc.PipeCoeff_Names, QStringList({"Default", "Alt140", "Alt130", "Alt120", "Alt110", "Alt100"}));
    QCOMPARE(pc.PipeCoeff_Values, QStringList({"150", "140", "130", "120", "110", "100"}));
    for (int c = 0; c < 6; ++c) {
        QCOMPARE(pc.USPipeClasses[c]->Name, names[c]);
        QCOMPARE(pc.USPipeClasses[c]->Size.size(), counts[c]);
        QCOMPARE(pc.USPipeClasses[c]->ID.size(), counts[c]);
        QCOMPARE(pc.MetricPipeClasses[c]->Size.size(), counts[c]);
        QCOMPARE(pc.MetricPipeClasses[c]->ID.size(), counts[c]);
        // Different pointers show that each unit set holds its own class records.
        QVERIFY(pc.USPipeClasses[c] != pc.MetricPipeClasses[c]);
    }
    // Labels and diameters are stored exactly as the table writes them.
    QCOMPARE(pc.USPipeClasses[0]->Size.first(), QString("0.50"));
    QCOMPARE(pc.USPipeClasses[0]->Size.last(), QString("12.0"));
    QCOMPARE(pc.USPipeClasses[0]->ID.at(3), QString("1.38"));
    QCOMPARE(pc.USPipeClasses[2]->Size.first(), QString("1.25"));
    // Class 125 has no 2.50, so a given size sits at different positions in different classes.
    QVERIFY(!pc.USPipeClasses[2]->Size.contains("2.50"));
    QCOMPARE(pc.USPipeClasses[5]->Size.last(), QString("6.00"));
    QCOMPARE(pc.MetricPipeClasses[2]->Size.first(), QString("32"));
    QCOMPARE(pc.MetricPipeClasses[0]->Size.last(), QString("300"));
    QCOMPARE(recorder.reports, 0);
}

// Flag 0 reads US size labels; any other flag reads metric labels and answers in inches. Labels
// match as exact text, so "0.5" is not "0.50", and -1 means not found.
void TestPipeCatalogue::pipeID_data() {
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("size");
    QTest::addColumn<qint64>("flag");
    QTest::addColumn<float>("expected"); // -1 or the inch diameter (metric: within a Single)
    QTest::newRow("40 0.50 US") << "40"
                                << "0.50" << qint64(0) << 0.622f;
    QTest::newRow("315 6.00 US") << "315"
                                 << "6.00" << qint64(0) << 5.643f;
    QTest::newRow("160 12.0 US") << "160"
                                 << "12.0" << qint64(0) << 11.77f;
    QTest::newRow("40 15 metric") << "40"
                                  << "15" << qint64(1) << 0.622f;
    QTest::newRow("40 50 metric") << "40"
                                  << "50" << qint64(1) << 2.067f;
    QTest::newRow("125 80 metric") << "125"
                                   << "80" << qint64(1) << 3.284f;
    QTest::newRow("flag 2 is metric") << "40"
                                      << "50" << qint64(2) << 2.067f;
    QTest::newRow("size as text: 0.5") << "40"
                                       << "0.5" << qint64(0) << -1.0f;
    QTest::newRow("metric label among US") << "40"
                                           << "15" << qint64(0) << -1.0f;
    QTest::newRow("US label among metric") << "40"
                                           << "0.50" << qint64(1) << -1.0f;
    QTest::newRow("125 lacks 2.50") << "125"
                                    << "2.50" << qint64(0) << -1.0f;
    QTest::newRow("125 lacks 65") << "125"
                                  << "65" << qint64(1) << -1.0f;
    QTest::newRow("315 ends at 6.00") << "315"
                                      << "8.00" << qint64(0) << -1.0f;
    QTest::newRow("unknown class") << "SDR35"
                                   << "4.00" << qint64(0) << -1.0f;
    QTest::newRow("empty size") << "40"
                                << "" << qint64(0) << -1.0f;
}

void TestPipeCatalogue::pipeID() {
    QFETCH(QString, cls);
    QFETCH(QString, size);
    QFETCH(qint64, flag);
    QFETCH(float, expected);
    const float got = pc.PipeID(cls, size, flag);
    // US results and not-found results must match exactly. Metric results may differ from the
    // expected inch value by a relative 2e-7, about two float steps.
    if (expected < 0 || flag == 0)
        QCOMPARE(got, expected);
    else
        QVERIFY2(std::abs(got - expected) <= expected * 2e-7f, qPrintable(QString::number(got, 'g', 9)));
    // No lookup in the table, found or not, shows a message.
    QVERIFY(recorder.asked.isEmpty());
}

// Every built-in metric pair answers the diameter of its US pair, within a Single's precision.
void TestPipeCatalogue::metricDiametersReadBackAsInches() {
    // Sizes are paired by index k, which relies on the equal counts checked in
    // constructedContents. The tolerance here is slightly wider, at 2.5e-7.
    for (int c = 0; c < 6; ++c) {
        const PipeType& us = *pc.USPipeClasses[c];
        const PipeType& metric = *pc.MetricPipeClasses[c];
        for (int k = 0; k < us.Size.size(); ++k) {
            const float inches = pc.PipeID(us.Name, us.Size[k], 0);
            const float back = pc.PipeID(metric.Name, metric.Size[k], 1);
            QVERIFY2(std::abs(back - inches) <= inches * 2.5e-7f,
                     qPrintable(us.Name + " " + us.Size[k] + ": " + QString::number(back, 'g', 9)));
        }
    }
}

// The user class "40" sits behind the built-in one. "0.50" is answered by the built-in class,
// while "14.0" exists only in the user class, so the lookup moves on to a later class of the same
// name.
void TestPipeCatalogue::userClassOfABuiltInName() {
    pc.LoadUserClasses({pipeType("40", {"0.50", "14.0"}, {"0.7", "13.5"})}, 0, false);
    QCOMPARE(pc.PipeID("40", "0.50", 0), 0.622f); // the built-in class answers first
    QCOMPARE(pc.PipeID("40", "14.0", 0), 13.5f);  // a size only the user class holds
    QCOMPARE(pc.PipeID("sdr", "1", 0), -1.0f);
    pc.LoadUserClasses({pipeType("SDR", {"1"}, {"1.1"})}, 0, false);
    QCOMPARE(pc.PipeID("sdr", "1", 0), 1.1f); // class names are case-blind
}

// SetPCMenu replaces the old rows with the class names of the chosen set. SetSizeMenu fills in the
// sizes of the named class, and an empty name leaves the menu empty.
void TestPipeCatalogue::menus() {
    RowListMenu menu;
    menu.rows = {"stale"};
    pc.SetPCMenu(&menu, 0);
    QCOMPARE(menu.rows, QStringList({"40", "80", "125", "160", "200", "315"}));
    pc.SetSizeMenu(&menu, "315", 0);
    QCOMPARE(menu.ListCount(), qint64(12));
    QCOMPARE(menu.rows.first(), QString("0.50"));
    pc.SetSizeMenu(&menu, "125", 2); // any flag but 0 is metric
    QCOMPARE(menu.rows.first(), QString("32"));
    pc.SetSizeMenu(&menu, "", 0);
    QCOMPARE(menu.ListCount(), qint64(0));
    pc.LoadUserClasses({pipeType("40", {"0.50"}, {"0.7"}), pipeType("Poly", {"1"}, {"1.1"})}, 1, false);
    pc.SetPCMenu(&menu, 1);
    // User classes follow the built-ins, so a repeated name such as "40" appears twice in the
    // menu.
    QCOMPARE(menu.rows, QStringList({"40", "80", "125", "160", "200", "315", "40", "Poly"}));
    pc.SetSizeMenu(&menu, "40", 1); // the first class of the name
    QCOMPARE(menu.ListCount(), qint64(15));
    pc.SetSizeMenu(&menu, "POLY", 1);
    QCOMPARE(menu.rows, QStringList({"1"}));
    QCOMPARE(recorder.reports, 0);
}

// With keep false, earlier user classes are dropped before the new ones are copied, so loading
// twice still gives 8 classes. Texts other than "0" are copied as written.
void TestPipeCatalogue::loadUserClassesReplaceAndAppend() {
    const auto a = pipeType("A", {"1", "NewSize", "2", "3"}, {"1.1", "0", "-1", "1.500"});
    const auto b = pipeType("B", {"NewSize"}, {"0"});
    pc.LoadUserClasses({a, b}, 0, false);
    pc.LoadUserClasses({a, b}, 0, false); // nothing accumulates
    QCOMPARE(pc.USPipeNames.size(), 8);
    QCOMPARE(pc.USPipeClasses.size(), size_t(8));
    const PipeType& copied = *pc.USPipeClasses[6];
    QCOMPARE(copied.Name, QString("A"));
    QCOMPARE(copied.Size, QStringList({"1", "2", "3"})); // the 0 pair is left out, -1 kept
    QCOMPARE(copied.ID, QStringList({"1.1", "-1", "1.500"}));
    QVERIFY(pc.USPipeClasses[6] != a); // a copy, not the caller's record
    // B's only pair has diameter "0", so its copy has no sizes, but the class itself stays.
    QCOMPARE(pc.USPipeClasses[7]->Size.size(), 0);
    QCOMPARE(pc.MetricPipeNames.size(), 6); // the other unit set is untouched

    pc.LoadUserClasses({pipeType("C", {"9"}, {"9.9"})}, 0, true); // keep: appended behind
    QCOMPARE(pc.USPipeNames, QStringList({"40", "80", "125", "160", "200", "315", "A", "B", "C"}));
    // Changing the caller's record after loading does not reach the stored copy.
    a->Name = "changed";
    QCOMPARE(pc.USPipeClasses[6]->Name, QString("A"));

    // An empty list with keep false removes every user class and leaves the six built-ins.
    pc.LoadUserClasses({}, 0, false);
    QCOMPARE(pc.USPipeNames.size(), 6);
    QCOMPARE(pc.USPipeClasses.size(), size_t(6));
    QCOMPARE(recorder.reports, 0);
}

// A user class with two sizes but one diameter fails at the second pair. The handler reports once
// under its own module, and the first pair, already copied, is kept.
void TestPipeCatalogue::loadUserClassesFailureIsReported() {
    pc.LoadUserClasses({pipeType("Short", {"1", "2"}, {"1.1"})}, 1, false);
    QCOMPARE(recorder.reports, 1);
    QCOMPARE(ERP::ErrorReport_Module, QString("PipeClass-LoadUserClasses"));
    QCOMPARE(ERP::ErrorReport_Spot, qint64(9)); // metric set, copying pairs
    QCOMPARE(ERP::ErrorReport_ErrorType(), QString("OutOfBoundsException"));
    // What was done before the failure stays.
    QCOMPARE(pc.MetricPipeClasses.back()->Size, QStringList({"1"}));
}

// Each call drops the user pairs of the call before it, so "Old" is gone. Repeated names such as
// "Default" and non-numeric values such as "abc" are kept as given. Two names with one value fail
// on the second pair, and the first pair stays.
void TestPipeCatalogue::loadUserCoeff() {
    pc.LoadUserCoeff({}, {});
    QCOMPARE(pc.MaxDefaultCoeffs, qint64(5));
    QCOMPARE(pc.PipeCoeff_Names.size(), 6);
    pc.LoadUserCoeff({"Old", "x"}, {"90", "y"});
    pc.LoadUserCoeff({"Default", "Mine"}, {"145", "abc"});
    QCOMPARE(pc.PipeCoeff_Names,
             QStringList({"Default", "Alt140", "Alt130", "Alt120", "Alt110", "Alt100", "Default", "Mine"}));
    QCOMPARE(pc.PipeCoeff_Values, QStringList({"150", "140", "130", "120", "110", "100", "145", "abc"}));
    pc.LoadUserCoeff({"a", "b"}, {"1"});
    QCOMPARE(recorder.reports, 1);
    QCOMPARE(ERP::ErrorReport_Module, QString("PipeClass-LoadUserCoeff"));
    QCOMPARE(pc.PipeCoeff_Names.size(), 7); // the pair before the failure stays
}

void TestPipeCatalogue::pipeIDFailureShowsMessage() {
    // The marker placed in ErrorReport_Spot before the call is the 4 that appears in the message.
    ERP::ErrorReport_Spot = 4;
    // Broken has two sizes but only one diameter, so asking for size "2" fails inside the lookup.
    pc.USPipeClasses.push_back(pipeType("Broken", {"1", "2"}, {"1.1"}));
    pc.USPipeNames.append("Broken");
    // The failure answers -1 and shows one plain message request, with an OK button and icon 2,
    // instead of an error report.
    QCOMPARE(pc.PipeID("Broken", "2", 0), -1.0f);
    QCOMPARE(recorder.asked.size(), 1);
    QCOMPARE(recorder.asked[0].message, QString("An error occured in section PipeClass-PipeID:4"));
    QCOMPARE(recorder.asked[0].actionCaption, QString("OK"));
    QVERIFY(recorder.asked[0].cancelCaption.isEmpty());
    QVERIFY(recorder.asked[0].alternateCaption.isEmpty());
    QCOMPARE(recorder.asked[0].icon, qint64(2));
    QVERIFY(recorder.asked[0].parent == nullptr);
    QVERIFY(!recorder.asked[0].explanation.isEmpty());
    QCOMPARE(recorder.reports, 0); // no error-report window
    QVERIFY(!ERP::ErrorReport_Err);
}

QTEST_GUILESS_MAIN(TestPipeCatalogue)
#include "test_pipe_catalogue.moc"
