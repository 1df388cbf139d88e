// The main window's side of the preferences: the file written on a first start and left
// byte-identical by the next, the fallback place, a damaged file (message, factory defaults, the
// file kept aside), a file that cannot be read (message, factory defaults, the file left alone
// and not rewritten), a file that cannot be written, flags out of range, and what applying the
// preferences makes of their texts (units, fractions, counts, the non-pressurized set, user pipe
// classes and coefficients).

#include "entry_fixture.h"

#include "../common/failing_calls.h"

#include "app/app.h"
#include "app/wsplash.h"
#include "prefs/core/pref_defaults.h"

#include <QCoreApplication>
#include <cstring>
#include <unistd.h>

using namespace kestrolane;
using namespace kestrolane::testing;
// Registers the seam's step type with Qt's meta-type system so that it can be a column of a data
// table and be read back with QFETCH.
Q_DECLARE_METATYPE(kestrolane::testing::FailingCalls::Step)

namespace {

// Gives "<missing>" when the file cannot be opened, so a comparison with expected bytes fails and
// shows why, instead of matching an empty array.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Makes the parent folder first, because init removes the files and the fallback place may not
// exist yet. If the open fails, QVERIFY records the failure and returns from this helper only, so
// the calling case goes on.
void writeAll(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The factory file as the running program writes it: the golden file with this program's folder.
QByteArray factoryFile() {
    // The golden file holds a fixed folder in app_path, while the running program writes its own
    // application folder there. Swapping it in lets the bytes be compared exactly.
    QByteArray golden = readAll(QStringLiteral(KESTROLANE_TEST_DATA "/prefs_factory.plist"));
    golden.replace("<app_path>/opt/kestrolane</app_path>",
                   "<app_path>" + QCoreApplication::applicationDirPath().toUtf8() + "</app_path>");
    return golden;
}

} // namespace

// Qt Test runs each private slot as a case, with init before it and cleanup after it. A slot
// ending in _data fills the rows for the case of the same name, and that case runs once per row.
class TestPrefsApply : public QObject {
    Q_OBJECT
    MessageRecorder rec_;

private slots:
    // Removes the main file, its kept-aside ".damaged" copy and the fallback file, so each case
    // begins as a first start. A fresh recorder is installed so messages from an earlier case are
    // not counted.
    void init() {
        resetProgramState();
        QFile::remove(PrefsFile::FilePath());
        QFile::remove(PrefsFile::FilePath() + QStringLiteral(".damaged"));
        QFile::remove(PrefsFile::FallbackPath());
        rec_ = MessageRecorder{};
        rec_.install();
    }
    // Resets the system-call layer before the program state, so that a case which ends early does
    // not leave its fault behind for the next case.
    void cleanup() {
        SystemCalls::ResetForTests();
        resetProgramState();
    }

    void firstStartWritesTheFactoryFileAndTheNextLeavesItAlone();
    void fallbackPlaceIsReadWhereItLies();
    void damagedFileTakesDefaultsAndIsKeptAside_data();
    void damagedFileTakesDefaultsAndIsKeptAside();
    void unreadableFileIsToldAndLeftAlone_data();
    void unreadableFileIsToldAndLeftAlone();
    void unwritableFileIsToldOnceAndStartUpGoesOn();
    void flagsOutOfRangeTakeFactoryValues();
    void applyingConvertsTheTexts_data();
    void applyingConvertsTheTexts();
    void userClassesAndCoefficientsSurviveARestart();
};

// Opening the window with no file writes the factory file. A second start, after the program state
// is reset, must read that file and write the same bytes back.
void TestPrefsApply::firstStartWritesTheFactoryFileAndTheNextLeavesItAlone() {
    openWindow();
    QVERIFY(QFileInfo::exists(PrefsFile::FilePath()));
    const QByteArray first = readAll(PrefsFile::FilePath());
    QCOMPARE(first, factoryFile());
    // Fixes the number of lines on its own, so a change to the golden file alone cannot hide a
    // change in the layout.
    QCOMPARE(first.count('\n'), 89);
    QVERIFY(prefsMessages(rec_).isEmpty());
    // A second start reads that file and writes the very same bytes.
    resetProgramState();
    wMain& again = openWindow();
    QCOMPARE(readAll(PrefsFile::FilePath()), first);
    // 295 is the factory transport length before the valve in US units, the value the failure
    // cases below also expect.
    QCOMPARE(Globals::SysVal->TransLengthPreV, 295.0f);
    QVERIFY(again.PressurizedFlag);
    QVERIFY(rec_.reportedModules.isEmpty());
}

// Only the fallback file exists, and its metric flag is 1. Metric units show in the label and in
// the value, so the file must have been read from that place.
void TestPrefsApply::fallbackPlaceIsReadWhereItLies() {
    QByteArray metric = factoryFile();
    metric.replace("<metricflag>0</metricflag>", "<metricflag>1</metricflag>");
    writeAll(PrefsFile::FallbackPath(), metric);
    wMain& w = openWindow();
    QCOMPARE(Globals::MetricFlag, 1);
    QCOMPARE(w.stTransLenPreV->text(), QStringLiteral("Transport Length Before Valve (m)"));
    QCOMPARE(Globals::SysVal->TransLengthPreV, 100.0f);
    // The start-up write goes to the application-data place; the fallback stays as it was.
    QCOMPARE(readAll(PrefsFile::FilePath()), metric);
    QCOMPARE(readAll(PrefsFile::FallbackPath()), metric);
    QVERIFY(prefsMessages(rec_).isEmpty());
}

// Three kinds of damage: the factory file cut off after 700 bytes, text that is not XML and holds
// a bare '&', and well-formed XML with a different root element.
void TestPrefsApply::damagedFileTakesDefaultsAndIsKeptAside_data() {
    QTest::addColumn<QByteArray>("damaged");
    QTest::newRow("cut off") << factoryFile().left(700);
    QTest::newRow("not XML") << QByteArray("these are not my preferences & never were");
    QTest::newRow("another root") << QByteArray(
        "<?xml version=\"1.0\"?><Other><metricflag>1</metricflag></Other>");
}

void TestPrefsApply::damagedFileTakesDefaultsAndIsKeptAside() {
    QFETCH(QByteArray, damaged);
    writeAll(PrefsFile::FilePath(), damaged);
    wMain& w = openWindow();
    QCOMPARE(prefsMessages(rec_), QStringList{"Error reading Preferences file, loading defaults."});
    // Finds the request by taking the index of the first preferences message in messages() and
    // using that index in asked.
    const Globals::MessageRequest& told = rec_.asked.at(rec_.messages().indexOf(prefsMessages(rec_).first()));
    QCOMPARE(told.explanation,
             QStringLiteral("Your preference file was corrupt, any user changed defaults have been lost."));
    QCOMPARE(told.actionCaption, QStringLiteral("OK"));
    QVERIFY(told.cancelCaption.isEmpty() && told.alternateCaption.isEmpty());
    QCOMPARE(told.icon, 0);
    // The message is owned by the window here, unlike the write error below, which has no parent.
    QCOMPARE(told.parent, static_cast<QObject*>(&w));
    // The old file is kept beside the new one, which holds the factory defaults.
    QCOMPARE(readAll(PrefsFile::FilePath() + QStringLiteral(".damaged")), damaged);
    QCOMPARE(readAll(PrefsFile::FilePath()), factoryFile());
    QCOMPARE(Globals::MetricFlag, 0);
    QCOMPARE(Globals::SysVal->TransLengthPreV, 295.0f);
    // Factory defaults are applied to the widgets as well: the first pressurized choice is checked
    // and the window has not stayed in its loading state.
    QVERIFY(w.rbPressurized(0)->isChecked());
    QVERIFY(!w.LoadFlag);
    QVERIFY(rec_.reportedModules.isEmpty());
    // Hiding the splash on the way acts only on a splash that exists: none was made.
    QVERIFY(!wSplash::Existing());
}

// Each row names a seam step and errno to fail, or none, together with the reason text expected
// after the path. The reason comes from strerror, so it matches the system's wording in the
// current locale.
void TestPrefsApply::unreadableFileIsToldAndLeftAlone_data() {
    QTest::addColumn<FailingCalls::Step>("step");
    QTest::addColumn<int>("error");
    QTest::addColumn<qint64>("size");   // > 0: the file is made this large (sparse)
    QTest::addColumn<bool>("chmod000"); // the file has no permissions
    QTest::addColumn<QString>("reason");
    const auto reason = [](int e) { return QString::fromLocal8Bit(std::strerror(e)); };
    QTest::newRow("no permission") << FailingCalls::Step::None << 0 << qint64(0) << true << reason(EACCES);
    QTest::newRow("open refused") << FailingCalls::Step::Open << EACCES << qint64(0) << false
                                  << reason(EACCES);
    QTest::newRow("I/O error") << FailingCalls::Step::Read << EIO << qint64(0) << false << reason(EIO);
    // 100 × 1024 × 1024 = 104,857,600 bytes, above the 64 MB limit (67,108,864 bytes), so the size
    // check refuses the file before it is read.
    QTest::newRow("larger than 64 MB") << FailingCalls::Step::None << 0 << qint64(100) * 1024 * 1024 << false
                                       << "The file is larger than 64 MB; it is not read.";
}

void TestPrefsApply::unreadableFileIsToldAndLeftAlone() {
    QFETCH(FailingCalls::Step, step);
    QFETCH(int, error);
    QFETCH(qint64, size);
    QFETCH(bool, chmod000);
    QFETCH(QString, reason);
    // Root reads a file with no permissions, so the chmod row cannot fail the read. The seam rows
    // still cover refused reads.
    if (chmod000 && ::geteuid() == 0)
        QSKIP("permissions do not stop root from reading; the seam rows cover it");
    QByteArray metric = factoryFile();
    metric.replace("<metricflag>0</metricflag>", "<metricflag>1</metricflag>");
    writeAll(PrefsFile::FilePath(), metric);
    if (size > 0) QVERIFY(QFile::resize(PrefsFile::FilePath(), size));
    if (chmod000) QVERIFY(QFile::setPermissions(PrefsFile::FilePath(), {}));
    {
        // The fault lives only for the block around openWindow, so it is lifted before the checks
        // read the file back.
        FailingCalls fault(step, error);
        openWindow();
    }
    QCOMPARE(prefsMessages(rec_), QStringList{"Error reading Preferences file, loading defaults."});
    const Globals::MessageRequest& told = rec_.asked.at(rec_.messages().indexOf(prefsMessages(rec_).first()));
    QVERIFY2(told.explanation.startsWith(PrefsFile::FilePath() + ": " + reason),
             qPrintable(told.explanation));
    // A file that cannot be read must not get the "corrupt" wording that a damaged file gets.
    QVERIFY(!told.explanation.contains("corrupt"));
    QCOMPARE(told.icon, 0);
    // This run has the factory defaults (US units) ...
    QCOMPARE(Globals::MetricFlag, 0);
    QCOMPARE(Globals::SysVal->TransLengthPreV, 295.0f);
    QVERIFY(rec_.reportedModules.isEmpty());
    // ... and the user's file was neither rewritten nor put aside.
    if (chmod000)
        QVERIFY(
            QFile::setPermissions(PrefsFile::FilePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // The large file is checked by its size, so the check does not read 100 MB.
    if (size > 0)
        QCOMPARE(QFileInfo(PrefsFile::FilePath()).size(), size);
    else
        QCOMPARE(readAll(PrefsFile::FilePath()), metric);
    QVERIFY(!QFileInfo::exists(PrefsFile::FilePath() + QStringLiteral(".damaged")));
}

// A plain file stands where the preferences folder should be, so both reading and writing fail.
// Only the write error is shown (icon 2, no parent), and start-up goes on.
void TestPrefsApply::unwritableFileIsToldOnceAndStartUpGoesOn() {
    // A plain file where the file's folder should be: the file can be neither read nor written.
    const QString folder = QFileInfo(PrefsFile::FilePath()).absolutePath();
    QVERIFY(QDir(folder).removeRecursively());
    writeAll(folder, "not a folder");
    wMain& w = openWindow();
    QCOMPARE(prefsMessages(rec_), QStringList{"An error occured in section Prefs_WriteFile"});
    const Globals::MessageRequest& told = rec_.asked.at(rec_.messages().indexOf(prefsMessages(rec_).first()));
    QCOMPARE(told.icon, 2);
    QCOMPARE(told.actionCaption, QStringLiteral("OK"));
    QCOMPARE(told.parent, static_cast<QObject*>(nullptr));
    QVERIFY(!told.explanation.isEmpty());
    // The window works with the factory defaults.
    typeInto(w.efLateralLength, QStringLiteral("70"));
    // Typing into a field still reaches the system values, which shows the window works after the
    // write error.
    QCOMPARE(Globals::SysVal->LateralLength, 70.0f);
    // Removes the plain file so that later cases can create the folder again.
    QVERIFY(QFile::remove(folder));
}

// Out-of-range values (metric 2, pressurized 3, project type 7) become factory values without a
// message. The file written at start-up then equals the factory file, so the odd values do not
// survive.
void TestPrefsApply::flagsOutOfRangeTakeFactoryValues() {
    QByteArray odd = factoryFile();
    odd.replace("<metricflag>0</metricflag>", "<metricflag>2</metricflag>");
    odd.replace("<pressurizedflag>0</pressurizedflag>", "<pressurizedflag>3</pressurizedflag>");
    odd.replace("<projecttype>0</projecttype>", "<projecttype>7</projecttype>");
    writeAll(PrefsFile::FilePath(), odd);
    wMain& w = openWindow();
    QCOMPARE(Globals::MetricFlag, 0);
    QVERIFY(w.PressurizedFlag && w.rbPressurized(0)->isChecked());
    QVERIFY(w.rbProjectType(0)->isChecked());
    QCOMPARE(Globals::SysVal->TransLengthPreV, 295.0f);
    QVERIFY(rec_.reportedModules.isEmpty());
    QVERIFY(prefsMessages(rec_).isEmpty());
    QVERIFY(!w.LoadFlag);
    QCOMPARE(readAll(PrefsFile::FilePath()), factoryFile());
}

// The metric flag picks the unit set. A mode of "0" is pressurized and "1" is non-pressurized.
void TestPrefsApply::applyingConvertsTheTexts_data() {
    QTest::addColumn<QString>("metric");
    QTest::addColumn<QString>("mode");
    QTest::newRow("US pressurized") << "0"
                                    << "0";
    QTest::newRow("metric pressurized") << "1"
                                        << "0";
    QTest::newRow("US non-pressurized") << "0"
                                        << "1";
    QTest::newRow("metric non-pressurized") << "1"
                                            << "1";
}

void TestPrefsApply::applyingConvertsTheTexts() {
    QFETCH(QString, metric);
    QFETCH(QString, mode);
    wMain& w = openWindow();
    PrefType& g = *Globals::PrefValues[0];
    // With metric "0", the general entry and the unit set are the same object, so the texts below
    // land in entry 0 in that case.
    PrefType& set = *Globals::PrefValues[metric == QLatin1String("1") ? 1 : 0];
    g.MetricFlag = metric;
    g.PressurizedFlag = mode;
    g.PipeCoeff_CurrentValue = QStringLiteral("130");
    // A fraction text is converted to its value: 1/8 gives 0.125.
    set.OrificeSize = QStringLiteral("1/8");
    // "24.9" gives 24, so the count is cut toward zero, not rounded.
    set.LateralsPerCell = QStringLiteral("24.9");
    // An empty text gives 0.
    set.LateralLength = QString();
    set.ManifoldLift = QStringLiteral("7");
    set.NPManifoldLength = QStringLiteral("999");
    set.NPDischargeLift = QStringLiteral("2.5");
    set.NPDesignFlow = QStringLiteral("12");
    set.ValveModel = QStringLiteral("7203");
    set.NPValveModel = QStringLiteral("7204");
    set.TransLenPreV = QStringLiteral("111");
    set.NPTransLenPreV = QStringLiteral("222");
    // Cleared first, so the check after loading shows that applying preferences does not mark the
    // project as needing a save.
    Globals::WeNeedToSaveFlag = false;
    w.Prefs_Load(false);
    const SystemType& s = *Globals::SysVal;
    const bool pressurized = mode == QLatin1String("0");
    QCOMPARE(Globals::MetricFlag, metric.toLongLong());
    QCOMPARE(w.PressurizedFlag, pressurized);
    QCOMPARE(w.CurrentCoeff, 130.0f);
    QCOMPARE(s.OrificeSize, 0.125f);
    QCOMPARE(s.LateralsPerCell, 24);
    QCOMPARE(s.LateralLength, 0.0f);
    QCOMPARE(s.ManifoldLift, 7.0f);   // the pressurized lift in both modes
    QVERIFY(s.ManifoldLength != 999); // the non-pressurized manifold length is never used
    QCOMPARE(s.DischargeLift, 2.5f);  // the non-pressurized lift and flow in both modes
    QCOMPARE(s.DesignFlow, 12.0f);
    // The mode chooses which valve model and transport length of the set are used, and the valve
    // menu shows the chosen model.
    QCOMPARE(s.ValveModel, pressurized ? QStringLiteral("7203") : QStringLiteral("7204"));
    QCOMPARE(s.TransLengthPreV, pressurized ? 111.0f : 222.0f); // unconverted, in the set's unit
    QCOMPARE(w.pmValveModel->currentText(), s.ValveModel);
    QVERIFY(!Globals::WeNeedToSaveFlag);
    QVERIFY(!w.LoadFlag);
    QVERIFY(rec_.reportedModules.isEmpty());
}

// A user pipe class whose name holds '&', '<' and '>' must pass through writing and reading the
// XML file unchanged. A user coefficient, and the class and size chosen before the valve, must
// also survive a restart.
void TestPrefsApply::userClassesAndCoefficientsSurviveARestart() {
    openWindow();
    auto pipe = std::make_shared<PipeType>();
    pipe->Name = QStringLiteral("Mine & <yours>");
    pipe->Size = QStringList{"1.00", "2.00"};
    pipe->ID = QStringList{"1.05", "2.10"};
    Globals::PrefValues[0]->PipeType = {pipe};
    Globals::PrefValues[0]->PipeCoeff_Names = QStringList{"Old & rough"};
    Globals::PrefValues[0]->PipeCoeff_Values = QStringList{"90"};
    Globals::PrefValues[0]->TransPCPreV = pipe->Name;
    Globals::PrefValues[0]->TransSizePreV = QStringLiteral("2.00");
    wMain::Existing()->Prefs_WriteFile();
    resetProgramState();
    wMain& w = openWindow();
    QCOMPARE(Globals::SysVal->TransPCPreV, pipe->Name);
    QCOMPARE(w.pmTransPCPreV->currentText(), pipe->Name);
    QCOMPARE(w.pmTransSizePreV->currentText(), QStringLiteral("2.00"));
    QVERIFY(Globals::PipeData->PipeCoeff_Names.contains(QStringLiteral("Old & rough")));
    // The user class's inside diameters are looked up by size, so 2.00 finds 2.10.
    QCOMPARE(Globals::PipeData->PipeID(pipe->Name, QStringLiteral("2.00"), 0), 2.1f);
    // The head shown matches the core calculation for the reloaded values.
    QCOMPARE(w.efTDH->text(), coreResults(w).tdh);
    QVERIFY(rec_.reportedModules.isEmpty());
    QVERIFY(prefsMessages(rec_).isEmpty());
}

// The App is built before the test object, because the widgets need an application to exist.
// QTEST_SET_MAIN_SOURCE_PATH records this source's path for Qt Test.
int main(int argc, char** argv) {
    App app(argc, argv);
    TestPrefsApply test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_prefs_apply.moc"
