// The Preferences window's working copy: opening with no file, a good file, a damaged file and a
// file that cannot be read; what the pages show in each unit set; Restore Defaults on every page
// with each answer; OK (commit and write, read back by the main window's reader, hostile texts
// included); Cancel and the close box; a failed commit and a failed write; the help tags; and the
// main window and this window together: after OK a New project starts from the new defaults.

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

#include "../common/failing_calls.h"
#include "../common/message_recorder.h"
#include "../common/pref_records.h"
#include "app/wmain.h"
#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/pipe_class_type.h"
#include "model/system_type.h"
#include "prefs/core/pref_defaults.h"
#include "prefs/core/prefs_file.h"
#include "prefs/window/preferences.h"

using namespace kestrolane;
using namespace kestrolane::testing;
Q_DECLARE_METATYPE(kestrolane::testing::FailingCalls::Step)

namespace {

const QString kHostile = QStringLiteral("A&B <\"x\"> 'y' </npaddonlbl>");

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

mode_t modeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : mode_t(07777);
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A file of the user's own: other values than the factory ones in both sets, user pipe types in
// both sets, two user coefficients (the second current), hostile free texts.
std::array<PrefTypePtr, 2> userRecords() {
    auto r = factoryRecords();
    PrefType& us = *r[0];
    PrefType& metric = *r[1];
    us.Update = "0";
    us.PressurizedFlag = "1";
    us.ProjectType = "2";
    us.ManifoldLength = "33";
    us.ValveModel = "7405";
    us.AddonLbl = kHostile;
    us.NPDesignFlow = "12.5";
    us.PipeType = {pipeType(kHostile, {"1.5", "2"}, {"1.61", "2.067"}), pipeType("Empty", {}, {})};
    us.LateralPC = kHostile;
    us.LateralSize = "2";
    metric.ManifoldLength = "7";
    metric.NPDesignFlow = "0.7";
    metric.NPAddonLbl = "metric label";
    metric.ManifoldPC = "M1";
    metric.ManifoldSize = "63";
    metric.PipeType = {pipeType("M1", {"50", "63"}, {"52.5", "60.0"})};
    us.PipeCoeff_Names = QStringList{"Old", "Mine & \"Yours\""};
    us.PipeCoeff_Values = QStringList{"90", "135"};
    us.PipeCoeff_CurrentName = "Mine & \"Yours\"";
    us.PipeCoeff_CurrentValue = "135";
    return r;
}

void writeRecords(const std::array<PrefTypePtr, 2>& r) {
    PrefsFile::PrefsWriteOptions options;
    options.coeffNames = r[0]->PipeCoeff_Names;
    options.coeffValues = r[0]->PipeCoeff_Values;
    QString error;
    QVERIFY2(PrefsFile::Write(PrefsFile::FilePath(), r, options, &error), qPrintable(error));
}

void closeOpenWindow() {
    if (Preferences* open = Preferences::Existing()) open->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The rows of the coefficient Row elements in the file's PipeCoeff section.
int coefficientRows(const QByteArray& file) {
    const int start = file.indexOf("<PipeCoeff>");
    return start < 0 ? -1 : int(file.mid(start).count("<Row>"));
}

QStringList rows(const QComboBox* box) {
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

} // namespace

class TestPrefsWindowCopy : public QObject {
    Q_OBJECT
    MessageRecorder rec_;

    Preferences& open() {
        Preferences& w = Preferences::Instance();
        w.show();
        // A message about the read comes once the window is shown.
        QCoreApplication::processEvents();
        return w;
    }
    // A message asked of the window's reader or writer.
    QStringList prefsMessages() const { return rec_.messages().filter("Pref"); }

private slots:
    void init() {
        closeOpenWindow();
        if (wMain* main = wMain::Existing()) delete main;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Globals::ResetState();
        ErrorReportingProperties::ResetForTests();
        Globals::SysVal = std::make_shared<SystemType>();
        // The live preferences as the main window holds them, with a mark of their own.
        Globals::PrefValues = factoryRecords();
        Globals::PrefValues[0]->ManifoldLength = "77";
        Globals::PrefValues[0]->NPManifoldLength = "kept";
        Globals::PrefValues[0]->PipeType = {pipeType("Live", {"1"}, {"1.1"})};
        Globals::PrefValues[0]->PipeCoeff_Names = QStringList{"LiveCoeff"};
        Globals::PrefValues[0]->PipeCoeff_Values = QStringList{"99"};
        Globals::PrefValues[1]->MetricFlag = "metric's own";
        QDir(QFileInfo(PrefsFile::FilePath()).absolutePath()).removeRecursively();
        rec_ = MessageRecorder{};
        rec_.install();
    }
    void cleanup() {
        SystemCalls::ResetForTests();
        closeOpenWindow();
        if (wMain* main = wMain::Existing()) delete main;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void opensWithoutFile();
    void opensOnTheFile();
    void missingKeyKeepsItsFactoryValue();
    void aDefaultOnAClassTheFileLacksOpensOnTheFactoryRun();
    void metricOptionShowsTheMetricSets();
    void damagedFileIsKeptAsideAndOnlyTheCopyReset_data();
    void damagedFileIsKeptAsideAndOnlyTheCopyReset();
    void unreadableFileIsLeftAloneAndTheCopySeededFromLive_data();
    void unreadableFileIsLeftAloneAndTheCopySeededFromLive();
    void optionIndexOutOfRangeAndFailedLoad();
    void readMessageStandsOverTheShownWindow_data();
    void readMessageStandsOverTheShownWindow();
    void okKeepsAnUnreadableFileAsideAndWritesANormalOne_data();
    void okKeepsAnUnreadableFileAsideAndWritesANormalOne();
    void committedCoefficientsSeedTheWindowAfterAnUnreadableRead();
    void cancelAfterAFailedOkKeepsTheLivePreferences();
    void restoreDefaults_data();
    void restoreDefaults();
    void restoreDefaultsPipesPage();
    void okCommitsAndTheMainReaderReadsItBack();
    void cancelAndCloseBoxChangeNothing_data();
    void cancelAndCloseBoxChangeNothing();
    void failedWriteKeepsTheOldFileAndTheWindow_data();
    void failedWriteKeepsTheOldFileAndTheWindow();
    void failedCommitWritesNothing();
    void helpTags_data();
    void helpTags();
    void newProjectAfterOkStartsFromTheNewDefaults();
};

void TestPrefsWindowCopy::opensWithoutFile() {
    Preferences& w = open();
    // The factory defaults of both sets in the copy; nothing written, nothing asked.
    const auto factory = factoryRecords();
    QCOMPARE(w.PrefsTemp[0]->ManifoldLength, QString("20"));
    QCOMPARE(w.PrefsTemp[1]->ManifoldLength, QString("6"));
    QCOMPARE(w.PrefsTemp[1]->NPDesignFlow, QString("0.63"));
    QCOMPARE(w.PrefsTemp[0]->PipeCoeff_CurrentName, QString("Default"));
    QVERIFY(w.PrefsTemp[0]->PipeType.empty() && w.PrefsTemp[0]->PipeCoeff_Names.isEmpty());
    QVERIFY(!QFileInfo::exists(PrefsFile::FilePath()));
    QVERIFY(rec_.asked.isEmpty());
    QCOMPARE(rec_.reports, 0);
    // What the pages show: the US set.
    QVERIFY(w.LoadFlag && !w.SetupFlag);
    QVERIFY(w.cbUpdate->isChecked() && !w.cbMetricFlag->isChecked());
    QVERIFY(w.rbPressurized(0)->isChecked() && w.rbProjectType(0)->isChecked());
    QVERIFY(w.rbPUSMetric(0)->isChecked() && w.rbNPUSMetric(0)->isChecked() &&
            w.rbUSMetricPipe(0)->isChecked());
    QCOMPARE(w.efPManifoldLength->text(), QString("20"));
    QCOMPARE(w.efPTransLenPreV->text(), QString("295"));
    QCOMPARE(w.pmPDischSize->currentText(), QString("2.00"));
    QCOMPARE(w.pmPManifoldSize->currentText(), QString("1.25"));
    QCOMPARE(w.cboPOrificeSize->currentIndex(), 2);
    QCOMPARE(w.cboPOrificeSize->currentText(), QString("1/8"));
    QCOMPARE(w.cboPResidualHead->currentIndex(), 4); // the US list of the page: "1" ... "5"
    QCOMPARE(w.cboPResidualHead->currentText(), QString("5"));
    QCOMPARE(w.efNPDischargeLift->text(), QString("5.0"));
    QCOMPARE(w.efNPAddonLbl->text(), QString("'Add-on' Friction Losses"));
    QCOMPARE(w.stNPManifoldLift->text(), QString("Lift to Discharge (feet)"));
    QCOMPARE(w.lbPipeCoeff->rowCount(), 6);
    QCOMPARE(w.lbPipeCoeff->currentRow(), 0);
    QCOMPARE(w.stCurrentCoeff->text(), QString("Default / 150"));
    QVERIFY(!w.bbPipeCoeffDel->isEnabled());
    QCOMPARE(w.MaxDefaultCoeffs, 5);
    // The live preferences are untouched by opening.
    QCOMPARE(Globals::PrefValues[0]->ManifoldLength, QString("77"));
}

void TestPrefsWindowCopy::opensOnTheFile() {
    const auto user = userRecords();
    writeRecords(user);
    const QByteArray before = readAll(PrefsFile::FilePath());
    Preferences& w = open();
    QVERIFY(rec_.asked.isEmpty());
    QCOMPARE(rec_.reports, 0);
    QCOMPARE(readAll(PrefsFile::FilePath()), before);
    // The copy holds the file, hostile texts included.
    QCOMPARE(w.PrefsTemp[0]->AddonLbl, kHostile);
    QCOMPARE(w.PrefsTemp[0]->PipeType.size(), size_t(2));
    QCOMPARE(w.PrefsTemp[0]->PipeType[0]->Name, kHostile);
    QCOMPARE(w.PrefsTemp[0]->PipeType[0]->ID, QStringList({"1.61", "2.067"}));
    QVERIFY(w.PrefsTemp[0]->PipeType[1]->Size.isEmpty());
    QCOMPARE(w.PrefsTemp[1]->PipeType[0]->Name, QString("M1"));
    QCOMPARE(w.PrefsTemp[0]->PipeCoeff_CurrentValue, QString("135"));
    // The controls show it.
    QVERIFY(!w.cbUpdate->isChecked());
    QVERIFY(w.rbPressurized(1)->isChecked());
    QVERIFY(w.rbProjectType(2)->isChecked());
    QCOMPARE(w.efPManifoldLength->text(), QString("33"));
    QCOMPARE(w.pmPValveModel->currentText(), QString("7405"));
    QCOMPARE(w.efPAddonLbl->text(), kHostile);
    QCOMPARE(w.efNPDesignFlow->text(), QString("12.5"));
    // User classes follow the built-in ones in the US pages' class menus.
    QCOMPARE(rows(w.pmPLateralPC), QStringList({"40", "80", "125", "160", "200", "315", kHostile, "Empty"}));
    QCOMPARE(w.pmPLateralPC->currentText(), kHostile);
    // The Pipes page lists the US set's types; the coefficients: built-ins, then the user's.
    QCOMPARE(w.lbPipeType->rowCount(), 2);
    QCOMPARE(w.lbPipeType->item(0, 0)->text(), kHostile);
    QCOMPARE(w.lbPipeCoeff->rowCount(), 8);
    QCOMPARE(w.lbPipeCoeff->currentRow(), 7);
    QCOMPARE(w.stCurrentCoeff->text(), QString("Mine & \"Yours\" / 135"));
    QVERIFY(!(w.lbPipeCoeff->item(5, 0)->flags() & Qt::ItemIsEditable));
    QVERIFY(w.lbPipeCoeff->item(6, 1)->flags() & Qt::ItemIsEditable);
    // A later load (Restore Defaults answered Cancel) shows the first type's sizes as well.
    rec_.answer = 0;
    w.TabPanel1->setCurrentIndex(1);
    QTest::mouseClick(w.pbDefaults, Qt::LeftButton);
    QCOMPARE(w.lbPipeSize->rowCount(), 2);
    QCOMPARE(w.lbPipeSize->item(1, 1)->text(), QString("2.067"));
    QVERIFY(w.bbPipeTypeDel->isEnabled() && w.bbPipeSizeAdd->isEnabled());
    QCOMPARE(w.pmPLateralSize->currentText(), QString("2")); // the class's own sizes now
    QCOMPARE(w.lbPipeCoeff->rowCount(), 8);
}

void TestPrefsWindowCopy::missingKeyKeepsItsFactoryValue() {
    writeRecords(userRecords());
    QByteArray text = readAll(PrefsFile::FilePath());
    text.replace("\t\t<valve>7405</valve>\n", "");
    text.replace("\t<updatecheck>0</updatecheck>\n", "");
    writeAll(PrefsFile::FilePath(), text);
    Preferences& w = open();
    QCOMPARE(w.PrefsTemp[0]->ValveModel, QString("None"));
    QCOMPARE(w.PrefsTemp[0]->Update, QString("1"));
    QCOMPARE(w.PrefsTemp[0]->ManifoldLength, QString("33"));
    QCOMPARE(w.pmPValveModel->currentText(), QString("None"));
    QVERIFY(rec_.asked.isEmpty());
}

// A default whose pipe class the file no longer holds opens on the factory class and size, shown
// in its pop-ups and kept in the copy; a default on a class the file holds keeps it.
void TestPrefsWindowCopy::aDefaultOnAClassTheFileLacksOpensOnTheFactoryRun() {
    auto user = userRecords();
    user[0]->ManifoldPC = "Gone";
    user[0]->ManifoldSize = "7";
    writeRecords(user);
    const auto factory = factoryRecords();
    Preferences& w = open();
    QCOMPARE(w.PrefsTemp[0]->ManifoldPC, factory[0]->ManifoldPC);
    QCOMPARE(w.PrefsTemp[0]->ManifoldSize, factory[0]->ManifoldSize);
    QCOMPARE(w.pmPManifoldPC->currentText(), factory[0]->ManifoldPC);
    QCOMPARE(w.pmPManifoldSize->currentText(), factory[0]->ManifoldSize);
    QCOMPARE(w.pmPLateralPC->currentText(), kHostile);
    QCOMPARE(w.pmPLateralSize->currentText(), QString("2"));
    QCOMPARE(rows(w.pmPLateralSize), (QStringList{"1.5", "2"}));
    QCOMPARE(rec_.reports, 0);
}

// With the metric option on, each page opens on the set its selected button names, with that
// set's lists and units; the US buttons bring the US set back.
void TestPrefsWindowCopy::metricOptionShowsTheMetricSets() {
    auto user = userRecords();
    user[0]->MetricFlag = "1";
    writeRecords(user);
    Preferences& w = open();
    QCOMPARE(rec_.reports, 0);
    QVERIFY(w.cbMetricFlag->isChecked());
    QVERIFY(w.rbPUSMetric(1)->isChecked() && w.rbNPUSMetric(1)->isChecked() &&
            w.rbUSMetricPipe(1)->isChecked());
    QCOMPARE(w.P_US_MetricFlag, 1);
    QCOMPARE(w.NP_US_MetricFlag, 1);
    QCOMPARE(w.Pipe_US_MetricFlag, 1);
    QVERIFY(w.LoadFlag && !w.SetupFlag);
    QCOMPARE(w.efPManifoldLength->text(), QString("7"));
    QCOMPARE(w.efNPDesignFlow->text(), QString("0.7"));
    QCOMPARE(w.efNPAddonLbl->text(), QString("metric label"));
    QCOMPARE(w.stPManifoldLength->text(), QString("Manifold Length (m)"));
    QCOMPARE(w.stNPManifoldLift->text(), QString("Lift to Discharge (m)"));
    QCOMPARE(w.stNPDesignFlowRate->text(), QString("Design Flow Rate (L/s)"));
    QCOMPARE(w.cboPOrificeSize->currentText(), QString("3.20"));
    QCOMPARE(w.pmPDischSize->currentText(), QString("50"));
    QCOMPARE(w.pmPManifoldPC->currentText(), QString("M1"));
    QCOMPARE(w.pmPManifoldSize->currentText(), QString("63"));
    QCOMPARE(w.pmPLateralSize->currentText(), QString("32"));
    QCOMPARE(w.lbPipeType->rowCount(), 1);
    QCOMPARE(w.lbPipeType->item(0, 0)->text(), QString("M1"));
    QCOMPARE(w.lbPipeSize->horizontalHeaderItem(1)->text(), QString("ID (mm)"));
    // Back to US on the Non-Pressurized page: its set only.
    QTest::mouseClick(w.rbNPUSMetric(0), Qt::LeftButton, {}, QPoint(5, 10));
    QCOMPARE(w.NP_US_MetricFlag, 0);
    QCOMPARE(w.efNPDesignFlow->text(), QString("12.5"));
    QCOMPARE(w.stNPManifoldLift->text(), QString("Lift to Discharge (feet)"));
    QCOMPARE(w.efPManifoldLength->text(), QString("7"));
    QVERIFY(!w.SetupFlag);
    // Opening changed neither copy: the switches convert nothing.
    QCOMPARE(w.PrefsTemp[0]->ManifoldLength, QString("33"));
    QCOMPARE(w.PrefsTemp[1]->ManifoldLength, QString("7"));
}

void TestPrefsWindowCopy::damagedFileIsKeptAsideAndOnlyTheCopyReset_data() {
    QTest::addColumn<QByteArray>("damaged");
    QTest::newRow("zero bytes") << QByteArray();
    QTest::newRow("not XML") << QByteArray("these are not my preferences & never were");
    QTest::newRow("another root") << QByteArray("<?xml version=\"1.0\"?>\n<Other><manlen>1</manlen></Other>");
    QTest::newRow("cut off") << QByteArray(
        "<?xml version=\"1.0\"?>\n<KestrolanePrefs>\n\t<Defaults_US>\n\t\t<os");
}

void TestPrefsWindowCopy::damagedFileIsKeptAsideAndOnlyTheCopyReset() {
    QFETCH(QByteArray, damaged);
    const QString path = PrefsFile::FilePath();
    for (int round = 1; round <= 2; ++round) {
        writeAll(path, damaged);
        rec_.asked.clear();
        Preferences& w = open();
        // The damaged file is kept aside, numbered; no earlier copy is replaced.
        const QString aside = path + (round == 1 ? QString(".damaged") : QString(".damaged.2"));
        QCOMPARE(readAll(aside), damaged);
        // The working copy holds the factory defaults, and the window shows them.
        QCOMPARE(w.PrefsTemp[0]->ManifoldLength, QString("20"));
        QCOMPARE(w.PrefsTemp[1]->ManifoldLength, QString("6"));
        QCOMPARE(w.PrefsTemp[0]->AddonLbl, QString("'Add-on' Friction Losses"));
        QCOMPARE(w.efPManifoldLength->text(), QString("20"));
        QCOMPARE(w.stCurrentCoeff->text(), QString("Default / 150"));
        QVERIFY(w.LoadFlag && !w.SetupFlag);
        // The live preferences are the user's until OK.
        QCOMPARE(Globals::PrefValues[0]->ManifoldLength, QString("77"));
        QCOMPARE(Globals::PrefValues[0]->PipeType.size(), size_t(1));
        // A file of the factory defaults takes its place, without a built-in coefficient row.
        const QByteArray written = readAll(path);
        QCOMPARE(coefficientRows(written), 0);
        std::array<PrefTypePtr, 2> back{std::make_shared<PrefType>(), std::make_shared<PrefType>()};
        QCOMPARE(PrefsFile::ReadFile(path, back).outcome, PrefsFile::ReadOutcome::Read);
        QCOMPARE(back[0]->ManifoldLength, QString("20"));
        QCOMPARE(back[0]->PipeCoeff_CurrentName, QString("Default"));
        QCOMPARE(back[0]->PipeCoeff_CurrentValue, QString("150"));
        QCOMPARE(prefsMessages(), QStringList{"Error reading Preferences file, loading defaults."});
        QCOMPARE(rec_.asked.front().explanation,
                 QString("Your preference file was corrupt, any user changed defaults have been lost."));
        QCOMPARE(rec_.asked.front().parent, static_cast<QObject*>(&w));
        QCOMPARE(rec_.reports, 0);
        closeOpenWindow();
    }
    QFile::remove(path + ".damaged");
    QFile::remove(path + ".damaged.2");
}

void TestPrefsWindowCopy::unreadableFileIsLeftAloneAndTheCopySeededFromLive_data() {
    QTest::addColumn<bool>("permissions");
    QTest::newRow("no permission") << true;
    QTest::newRow("read error") << false;
}

void TestPrefsWindowCopy::unreadableFileIsLeftAloneAndTheCopySeededFromLive() {
    QFETCH(bool, permissions);
    if (permissions && geteuid() == 0) QSKIP("root reads any file");
    writeRecords(userRecords());
    const QString path = PrefsFile::FilePath();
    const QByteArray before = readAll(path);
    std::unique_ptr<FailingCalls> failing;
    if (permissions)
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    else
        failing = std::make_unique<FailingCalls>(FailingCalls::Step::Read, EIO);
    Preferences& w = open();
    failing.reset();
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The file is as it was, not kept aside, not rewritten.
    QCOMPARE(readAll(path), before);
    QVERIFY(!QFileInfo::exists(path + ".damaged"));
    // The copy is the live preferences, in records of its own.
    QCOMPARE(w.PrefsTemp[0]->ManifoldLength, QString("77"));
    QCOMPARE(w.efPManifoldLength->text(), QString("77"));
    QCOMPARE(w.PrefsTemp[0]->PipeType.size(), size_t(1));
    QVERIFY(w.PrefsTemp[0]->PipeType[0] != Globals::PrefValues[0]->PipeType[0]);
    QCOMPARE(w.lbPipeType->item(0, 0)->text(), QString("Live"));
    QCOMPARE(prefsMessages(), QStringList{"Error reading Preferences file, loading defaults."});
    QVERIFY(rec_.asked.front().explanation.contains(path));
    QVERIFY(rec_.asked.front().explanation.contains("left as it is"));
    QCOMPARE(Globals::PrefValues[0]->ManifoldLength, QString("77"));
    QCOMPARE(rec_.reports, 0);
}

// An option index the copy holds out of range selects member 0; a load that fails still clears
// the guard, so later edits are stored.
void TestPrefsWindowCopy::optionIndexOutOfRangeAndFailedLoad() {
    Preferences& w = open();
    w.rbPressurized(1)->setChecked(true);
    w.rbProjectType(2)->setChecked(true);
    w.PrefsTemp[0]->PressurizedFlag = "2";
    w.PrefsTemp[0]->ProjectType = "-1";
    w.Prefs_Load();
    QVERIFY(w.rbPressurized(0)->isChecked());
    QVERIFY(w.rbProjectType(0)->isChecked());
    QCOMPARE(rec_.reports, 0);
    QVERIFY(!w.SetupFlag);

    const PrefTypePtr metric = w.PrefsTemp[1];
    w.PrefsTemp[1].reset();
    w.Prefs_Load();
    QCOMPARE(rec_.reportedModules, QStringList{"Prefs-Pref_Load"});
    QVERIFY(!w.SetupFlag);
    w.PrefsTemp[1] = metric;
}

// The message about a damaged or unreadable file is asked once the window is shown, over it.
void TestPrefsWindowCopy::readMessageStandsOverTheShownWindow_data() {
    QTest::addColumn<bool>("damaged");
    QTest::newRow("damaged") << true;
    QTest::newRow("unreadable") << false;
}

void TestPrefsWindowCopy::readMessageStandsOverTheShownWindow() {
    QFETCH(bool, damaged);
    std::unique_ptr<FailingCalls> failing;
    if (damaged) {
        writeAll(PrefsFile::FilePath(), "not a preferences file");
    } else {
        writeRecords(userRecords());
        failing = std::make_unique<FailingCalls>(FailingCalls::Step::Read, EIO);
    }
    QList<QPair<QObject*, bool>> over; // the window open when asked, and whether it was shown
    rec_.whileOpen = [&over] {
        Preferences* open = Preferences::Existing();
        over.append({open, open && open->isVisible()});
    };
    Preferences& w = open();
    failing.reset();
    QCOMPARE(prefsMessages(), QStringList{"Error reading Preferences file, loading defaults."});
    QCOMPARE(over.size(), qsizetype(1));
    QCOMPARE(over.front().first, static_cast<QObject*>(&w));
    QVERIFY(over.front().second);
    QCOMPARE(rec_.asked.front().parent, static_cast<QObject*>(&w));
    QFile::remove(PrefsFile::FilePath() + ".damaged");
}

// A file the window could not read is not replaced blindly by OK: it is kept aside, numbered as
// the damaged ones are, the user is told where, and the new file has the user's normal mode.
void TestPrefsWindowCopy::okKeepsAnUnreadableFileAsideAndWritesANormalOne_data() {
    QTest::addColumn<bool>("permissions");
    QTest::addColumn<bool>("earlierCopy");
    QTest::newRow("no permission") << true << false;
    QTest::newRow("read error") << false << false;
    QTest::newRow("read error, a copy kept before") << false << true;
}

void TestPrefsWindowCopy::okKeepsAnUnreadableFileAsideAndWritesANormalOne() {
    QFETCH(bool, permissions);
    QFETCH(bool, earlierCopy);
    if (permissions && geteuid() == 0) QSKIP("root reads any file");
    writeRecords(userRecords());
    const QString path = PrefsFile::FilePath();
    const QByteArray before = readAll(path);
    if (earlierCopy) writeAll(path + ".unreadable", "kept before");
    const QString aside = path + (earlierCopy ? ".unreadable.2" : ".unreadable");
    // Mode 000 in both cases; the fault seam stands in for the permission check under root.
    QVERIFY(QFile::setPermissions(path, {}));
    std::unique_ptr<FailingCalls> failing;
    if (!permissions) failing = std::make_unique<FailingCalls>(FailingCalls::Step::Read, EIO);
    QPointer<Preferences> w = &open();
    failing.reset();
    QCOMPARE(rec_.asked.size(), qsizetype(1));
    w->PrefsTemp[0]->ManifoldLength = "61";
    QTest::mouseClick(w->pbOK, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w);
    // The unreadable file is kept as it was, under the first free numbered name.
    QVERIFY(QFileInfo::exists(aside));
    QCOMPARE(modeOf(aside), mode_t(0));
    QVERIFY(QFile::setPermissions(aside, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QCOMPARE(readAll(aside), before);
    if (earlierCopy) QCOMPARE(readAll(path + ".unreadable"), QByteArray("kept before"));
    // The user is told where, over the window.
    QCOMPARE(rec_.asked.size(), qsizetype(2));
    QVERIFY(rec_.asked[1].explanation.contains(aside));
    // The new file is readable by the next start, with the mode a new file of the user gets.
    const mode_t mask = umask(0);
    umask(mask);
    QCOMPARE(modeOf(path), mode_t(0666 & ~mask));
    QVERIFY(readAll(path).contains("<manlen>61</manlen>"));
    std::array<PrefTypePtr, 2> back{std::make_shared<PrefType>(), std::make_shared<PrefType>()};
    QCOMPARE(PrefsFile::ReadFile(path, back).outcome, PrefsFile::ReadOutcome::Read);
    QCOMPARE(Globals::PrefValues[0]->ManifoldLength, QString("61"));
    QFile::remove(aside);
    QFile::remove(path + ".unreadable");
}

// The live preferences hold what OK committed, coefficient lists included: a window seeded from
// them after an unreadable read shows a coefficient added by an earlier OK, and keeps it.
void TestPrefsWindowCopy::committedCoefficientsSeedTheWindowAfterAnUnreadableRead() {
    QPointer<Preferences> w = &open();
    w->TabPanel1->setCurrentIndex(3);
    QTest::mouseClick(w->bbPipeCoeffAdd, Qt::LeftButton);
    const int row = w->lbPipeCoeff->rowCount() - 1;
    w->lbPipeCoeff->item(row, 0)->setText("Added");
    w->lbPipeCoeff->item(row, 1)->setText("125");
    w->lbPipeCoeff_CellTextChange(w->lbPipeCoeff, row, 1);
    QTest::mouseClick(w->pbOK, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w);
    QCOMPARE(Globals::PrefValues[0]->PipeCoeff_Names, QStringList{"Added"});
    QCOMPARE(Globals::PrefValues[0]->PipeCoeff_Values, QStringList{"125"});

    auto failing = std::make_unique<FailingCalls>(FailingCalls::Step::Read, EIO);
    w = &open();
    failing.reset();
    QCOMPARE(w->lbPipeCoeff->item(w->lbPipeCoeff->rowCount() - 1, 0)->text(), QString("Added"));
    QTest::mouseClick(w->pbOK, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w);
    std::array<PrefTypePtr, 2> back{std::make_shared<PrefType>(), std::make_shared<PrefType>()};
    QCOMPARE(PrefsFile::ReadFile(PrefsFile::FilePath(), back).outcome, PrefsFile::ReadOutcome::Read);
    QCOMPARE(back[0]->PipeCoeff_Names, QStringList{"Added"});
    QCOMPARE(back[0]->PipeCoeff_Values, QStringList{"125"});
    QFile::remove(PrefsFile::FilePath() + ".unreadable");
}

// OK writes before it commits: when the write fails, Cancel leaves the live preferences as the
// file has them, and a new project started after it takes none of the cancelled edits.
void TestPrefsWindowCopy::cancelAfterAFailedOkKeepsTheLivePreferences() {
    writeRecords(userRecords());
    const PrefType live0 = *Globals::PrefValues[0];
    const PrefType live1 = *Globals::PrefValues[1];
    QPointer<Preferences> w = &open();
    w->PrefsTemp[0]->ManifoldLength = "44";
    w->PrefsTemp[1]->LateralLength = "9";
    w->PrefsTemp[0]->PressurizedFlag = "0";
    auto failing = std::make_unique<FailingCalls>(FailingCalls::Step::FullDisk, ENOSPC);
    QTest::mouseClick(w->pbOK, Qt::LeftButton);
    failing.reset();
    QVERIFY(w);
    QTest::mouseClick(w->pbCancel, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w);
    QCOMPARE(Globals::PrefValues[0]->ManifoldLength, live0.ManifoldLength);
    QCOMPARE(Globals::PrefValues[0]->PressurizedFlag, live0.PressurizedFlag);
    QCOMPARE(Globals::PrefValues[1]->LateralLength, live1.LateralLength);
    QCOMPARE(Globals::PrefValues[0]->PipeType, live0.PipeType);
    QCOMPARE(Globals::PrefValues[0]->PipeCoeff_Names, live0.PipeCoeff_Names);
}

void TestPrefsWindowCopy::restoreDefaults_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("metricShown");
    QTest::addColumn<qint64>("answer");
    QTest::addColumn<QString>("question"); // empty: none asked
    QTest::addColumn<QString>("actionButton");
    // What the page's key values read afterwards: US and metric pressurized manifold length, US
    // and metric non-pressurized design flow, the update option.
    QTest::addColumn<QStringList>("after");
    const QString us = "Restore defaults for US values, or both?";
    const QString metric = "Restore defaults for Metric values, or both?";
    QTest::newRow("General") << 0 << false << qint64(1) << QString() << QString()
                             << QStringList{"33", "7", "12.5", "0.7", "1"};
    QTest::newRow("Pressurized US, US")
        << 1 << false << qint64(1) << us << "US" << QStringList{"20", "7", "12.5", "0.7", "0"};
    QTest::newRow("Pressurized US, Both")
        << 1 << false << qint64(2) << us << "US" << QStringList{"20", "6", "12.5", "0.7", "0"};
    QTest::newRow("Pressurized US, Cancel")
        << 1 << false << qint64(0) << us << "US" << QStringList{"33", "7", "12.5", "0.7", "0"};
    QTest::newRow("Pressurized metric, Metric")
        << 1 << true << qint64(1) << metric << "Metric" << QStringList{"33", "6", "12.5", "0.7", "0"};
    QTest::newRow("Non-Pressurized US, US")
        << 2 << false << qint64(1) << us << "US" << QStringList{"33", "7", "10", "0.7", "0"};
    QTest::newRow("Non-Pressurized metric, Both")
        << 2 << true << qint64(2) << metric << "Metric" << QStringList{"33", "7", "10", "0.63", "0"};
    QTest::newRow("Non-Pressurized metric, Cancel")
        << 2 << true << qint64(0) << metric << "Metric" << QStringList{"33", "7", "12.5", "0.7", "0"};
}

void TestPrefsWindowCopy::restoreDefaults() {
    QFETCH(int, page);
    QFETCH(bool, metricShown);
    QFETCH(qint64, answer);
    QFETCH(QString, question);
    QFETCH(QString, actionButton);
    QFETCH(QStringList, after);
    writeRecords(userRecords());
    Preferences& w = open();
    w.TabPanel1->setCurrentIndex(page);
    if (metricShown) {
        QTest::mouseClick(w.rbPUSMetric(1), Qt::LeftButton, {}, QPoint(5, 10));
        QTest::mouseClick(w.rbNPUSMetric(1), Qt::LeftButton, {}, QPoint(5, 10));
    }
    // A value typed over the shown one goes into the copy, and stays there unless the restore
    // puts the factory value back.
    w.efPManifoldLength->setText("typed");
    w.efNPDesignFlow->setText("typed");
    const int shownSet = metricShown ? 1 : 0;
    QCOMPARE(w.PrefsTemp[shownSet]->ManifoldLength, QString("typed"));
    QCOMPARE(w.PrefsTemp[shownSet]->NPDesignFlow, QString("typed"));
    const QStringList fromFile = {"33", "7", "12.5", "0.7"};
    for (const int typed : {shownSet, 2 + shownSet})
        if (after[typed] == fromFile[typed]) after[typed] = "typed";
    rec_.answer = answer;
    QTest::mouseClick(w.pbDefaults, Qt::LeftButton);

    if (question.isEmpty()) {
        QVERIFY(rec_.asked.isEmpty());
    } else {
        QCOMPARE(rec_.asked.size(), qsizetype(1));
        const auto& asked = rec_.asked.front();
        QCOMPARE(asked.message, question);
        QCOMPARE(asked.explanation, QString("This will restore the default values."));
        QCOMPARE(asked.actionCaption, actionButton);
        QCOMPARE(asked.cancelCaption, QString("Cancel"));
        QCOMPARE(asked.alternateCaption, QString("Both"));
        QCOMPARE(asked.parent, static_cast<QObject*>(&w));
    }
    const QStringList now = {w.PrefsTemp[0]->ManifoldLength, w.PrefsTemp[1]->ManifoldLength,
                             w.PrefsTemp[0]->NPDesignFlow, w.PrefsTemp[1]->NPDesignFlow,
                             w.PrefsTemp[0]->Update};
    QCOMPARE(now, after);
    const int shown = metricShown ? 1 : 0;
    QCOMPARE(w.efPManifoldLength->text(), after[shown]);
    QCOMPARE(w.efNPDesignFlow->text(), after[2 + shown]);
    QCOMPARE(w.cbUpdate->isChecked(), after[4] == "1");
    // The general settings, user pipe types and coefficients change only on their own page.
    QCOMPARE(w.rbPressurized(0)->isChecked(), page == 0);
    QCOMPARE(w.rbProjectType(0)->isChecked(), page == 0);
    QCOMPARE(w.PrefsTemp[0]->PipeType.size(), size_t(2));
    QCOMPARE(w.PrefsTemp[0]->PipeCoeff_CurrentName, QString("Mine & \"Yours\""));
    QCOMPARE(w.PrefsTemp[0]->NPManifoldLength, QString());
    // The unit buttons stay where they were; nothing live changes.
    QCOMPARE(w.rbPUSMetric(1)->isChecked(), metricShown);
    QCOMPARE(Globals::PrefValues[0]->ManifoldLength, QString("77"));
    QCOMPARE(rec_.reports, 0);
    QVERIFY(!w.SetupFlag);
}

void TestPrefsWindowCopy::restoreDefaultsPipesPage() {
    writeRecords(userRecords());
    Preferences& w = open();
    w.TabPanel1->setCurrentIndex(3);
    w.lbPipeCoeff->selectRow(6);
    QVERIFY(w.bbPipeCoeffDel->isEnabled());
    QCOMPARE(w.PrefsTemp[0]->PipeCoeff_CurrentName, QString("Old"));
    QTest::mouseClick(w.pbDefaults, Qt::LeftButton);
    QVERIFY(rec_.asked.isEmpty());
    QCOMPARE(w.PrefsTemp[0]->PipeCoeff_CurrentName, QString("Default"));
    QCOMPARE(w.PrefsTemp[0]->PipeCoeff_CurrentValue, QString("150"));
    QCOMPARE(w.stCurrentCoeff->text(), QString("Default / 150"));
    QCOMPARE(w.lbPipeCoeff->currentRow(), 0);
    QVERIFY(!w.bbPipeCoeffDel->isEnabled());
    QCOMPARE(w.lbPipeCoeff->rowCount(), 8);
    QCOMPARE(w.PrefsTemp[0]->PipeType.size(), size_t(2));
    QCOMPARE(w.PrefsTemp[0]->ManifoldLength, QString("33"));
    QCOMPARE(rec_.reports, 0);
}

// OK commits the copy (new records, the general settings and current coefficient from element 0
// only) and writes a file that the main window's reader reads back to the same values.
void TestPrefsWindowCopy::okCommitsAndTheMainReaderReadsItBack() {
    writeRecords(userRecords());
    QPointer<Preferences> w = &open();
    // What the editors would store: the orifice size as listed, hostile texts anywhere.
    w->PrefsTemp[0]->OrificeSize = "5/32";
    w->PrefsTemp[0]->OrificeSizeStr = "5/32";
    w->PrefsTemp[0]->NPAddonLbl = kHostile;
    w->PrefsTemp[1]->AddonLbl = "<&>";
    w->PrefsTemp[1]->Update = "metric update";
    w->TempPipeData->PipeCoeff_Names << "New & <one>";
    w->TempPipeData->PipeCoeff_Values << "125";
    const PrefType committed0 = *w->PrefsTemp[0];
    const PrefType committed1 = *w->PrefsTemp[1];
    QTest::mouseClick(w->pbOK, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w);
    QCOMPARE(rec_.reports, 0);
    QVERIFY(rec_.asked.isEmpty());

    const PrefType& live0 = *Globals::PrefValues[0];
    const PrefType& live1 = *Globals::PrefValues[1];
    QCOMPARE(live0.ManifoldLength, QString("33"));
    QCOMPARE(live0.OrificeSize, QString("5/32"));
    QCOMPARE(live0.NPAddonLbl, kHostile);
    QCOMPARE(live0.Update, QString("0"));
    QCOMPARE(live0.PressurizedFlag, QString("1"));
    QCOMPARE(live0.PipeCoeff_CurrentName, QString("Mine & \"Yours\""));
    QCOMPARE(live0.PipeCoeff_CurrentValue, QString("135"));
    QCOMPARE(live1.AddonLbl, QString("<&>"));
    QCOMPARE(live1.ManifoldLength, QString("7"));
    // Element 1's general settings and NPManifoldLength are not committed; the user coefficients
    // are, as the file gets them.
    QCOMPARE(live1.Update, QString());
    QCOMPARE(live1.MetricFlag, QString("metric's own"));
    QCOMPARE(live0.NPManifoldLength, QString("kept"));
    QCOMPARE(live0.PipeCoeff_Names, QStringList({"Old", "Mine & \"Yours\"", "New & <one>"}));
    QCOMPARE(live0.PipeCoeff_Values, QStringList({"90", "135", "125"}));
    // The pipe types arrive as they were, in records of their own.
    QCOMPARE(live0.PipeType.size(), size_t(2));
    QCOMPARE(live0.PipeType[0]->Name, kHostile);
    QVERIFY(live0.PipeType[1]->Size.isEmpty() && live0.PipeType[1]->ID.isEmpty());
    QVERIFY(live0.PipeType[0] != committed0.PipeType[0]);
    QCOMPARE(live1.PipeType[0]->ID, QStringList({"52.5", "60.0"}));

    // The main window's reader reads back what was committed; the orifice size as its value.
    const QByteArray file = readAll(PrefsFile::FilePath());
    QVERIFY(file.contains("\t\t<osize>0.15625</osize>\n"));
    QVERIFY(file.contains("\t\t<osizestr>5/32</osizestr>\n"));
    QCOMPARE(coefficientRows(file), 3);
    std::array<PrefTypePtr, 2> back{std::make_shared<PrefType>(), std::make_shared<PrefType>()};
    QCOMPARE(PrefsFile::ReadFile(PrefsFile::FilePath(), back).outcome, PrefsFile::ReadOutcome::Read);
    for (int i = 0; i < 2; ++i) {
        const PrefType& want = i == 0 ? live0 : live1;
        const PrefType& got = *back[size_t(i)];
        for (auto field : {&PrefType::ManifoldLength, &PrefType::AddonLbl, &PrefType::NPAddonLbl,
                           &PrefType::LateralPC, &PrefType::ValveModel, &PrefType::NPDesignFlow,
                           &PrefType::ManifoldPC, &PrefType::ManifoldSize, &PrefType::OrificeSizeStr})
            QCOMPARE(got.*field, want.*field);
        QCOMPARE(got.PipeType.size(), want.PipeType.size());
        for (size_t k = 0; k < got.PipeType.size(); ++k) {
            QCOMPARE(got.PipeType[k]->Name, want.PipeType[k]->Name);
            QCOMPARE(got.PipeType[k]->Size, want.PipeType[k]->Size);
            QCOMPARE(got.PipeType[k]->ID, want.PipeType[k]->ID);
        }
    }
    QCOMPARE(back[0]->OrificeSize, QString("0.15625"));
    QCOMPARE(back[0]->Update, QString("0"));
    QCOMPARE(back[0]->PipeCoeff_CurrentName, QString("Mine & \"Yours\""));
    QCOMPARE(back[0]->PipeCoeff_CurrentValue, QString("135"));
    QCOMPARE(back[0]->PipeCoeff_Names, QStringList({"Old", "Mine & \"Yours\"", "New & <one>"}));
    QCOMPARE(back[0]->PipeCoeff_Values, QStringList({"90", "135", "125"}));
    Q_UNUSED(committed1);
}

void TestPrefsWindowCopy::cancelAndCloseBoxChangeNothing_data() {
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Cancel, file") << true << false;
    QTest::newRow("close box, file") << true << true;
    QTest::newRow("Cancel, no file") << false << false;
    QTest::newRow("close box, no file") << false << true;
}

void TestPrefsWindowCopy::cancelAndCloseBoxChangeNothing() {
    QFETCH(bool, withFile);
    QFETCH(bool, closeBox);
    if (withFile) writeRecords(userRecords());
    const QByteArray before = readAll(PrefsFile::FilePath());
    const PrefType live0 = *Globals::PrefValues[0];
    QPointer<Preferences> w = &open();
    w->PrefsTemp[0]->ManifoldLength = "999";
    w->TabPanel1->setCurrentIndex(0);
    QTest::mouseClick(w->pbDefaults, Qt::LeftButton);
    if (closeBox)
        w->close();
    else
        QTest::mouseClick(w->pbCancel, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w);
    QCOMPARE(readAll(PrefsFile::FilePath()), before);
    QCOMPARE(Globals::PrefValues[0]->ManifoldLength, live0.ManifoldLength);
    QCOMPARE(Globals::PrefValues[0]->Update, live0.Update);
    QCOMPARE(Globals::PrefValues[0]->PipeType, live0.PipeType);
    // The next window reads the file again, not the edits.
    Preferences& again = open();
    QCOMPARE(again.PrefsTemp[0]->ManifoldLength, QString(withFile ? "33" : "20"));
}

void TestPrefsWindowCopy::failedWriteKeepsTheOldFileAndTheWindow_data() {
    QTest::addColumn<FailingCalls::Step>("step");
    QTest::newRow("full disk") << FailingCalls::Step::FullDisk;
    QTest::newRow("rename refused") << FailingCalls::Step::Rename;
    QTest::newRow("no folder") << FailingCalls::Step::None;
}

void TestPrefsWindowCopy::failedWriteKeepsTheOldFileAndTheWindow() {
    QFETCH(FailingCalls::Step, step);
    const QString path = PrefsFile::FilePath();
    QByteArray before;
    if (step != FailingCalls::Step::None) {
        writeRecords(userRecords());
        before = readAll(path);
    }
    QPointer<Preferences> w = &open();
    w->PrefsTemp[0]->ManifoldLength = "44";
    std::unique_ptr<FailingCalls> failing;
    if (step == FailingCalls::Step::None) {
        // The folder cannot be made: a file stands where it belongs.
        const QString folder = QFileInfo(path).absolutePath();
        QDir(folder).removeRecursively();
        writeAll(folder, "in the way");
    } else {
        failing = std::make_unique<FailingCalls>(step, ENOSPC);
    }
    QTest::mouseClick(w->pbOK, Qt::LeftButton);
    failing.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(rec_.messages(), QStringList{"An error occured in section Prefs_WriteFile"});
    QCOMPARE(rec_.asked.front().icon, qint64(2));
    QVERIFY(!rec_.asked.front().explanation.isEmpty());
    if (step != FailingCalls::Step::None) QCOMPARE(readAll(path), before);
    // Nothing is committed: Cancel now would leave the live preferences as the file has them.
    QCOMPARE(Globals::PrefValues[0]->ManifoldLength, QString("77"));
    // Once the cause is gone OK writes, commits and closes.
    if (step == FailingCalls::Step::None) QFile::remove(QFileInfo(path).absolutePath());
    QTest::mouseClick(w->pbOK, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w);
    QCOMPARE(rec_.asked.size(), qsizetype(1));
    QVERIFY(readAll(path).contains("<manlen>44</manlen>"));
    QCOMPARE(Globals::PrefValues[0]->ManifoldLength, QString("44"));
}

// A commit that fails changes nothing live, writes nothing and leaves the window open.
void TestPrefsWindowCopy::failedCommitWritesNothing() {
    writeRecords(userRecords());
    const QByteArray before = readAll(PrefsFile::FilePath());
    QPointer<Preferences> w = &open();
    w->PrefsTemp[0]->ManifoldLength = "55";
    const PrefTypePtr metric = w->PrefsTemp[1];
    w->PrefsTemp[1].reset();
    QTest::mouseClick(w->pbOK, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(w);
    QCOMPARE(rec_.reportedModules, QStringList{"Prefs-Prefs_TempToPerm"});
    QCOMPARE(Globals::PrefValues[0]->ManifoldLength, QString("77"));
    QCOMPARE(readAll(PrefsFile::FilePath()), before);
    w->PrefsTemp[1] = metric;
}

void TestPrefsWindowCopy::helpTags_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("tag");
    const QString usDefaults =
        "Selecting this radio button will display the defaults for US units (feet/gallons).";
    const QString metricDefaults =
        "Selecting this radio button will display the defaults for Metric units (meters/Liters).";
    const QString coeff = "This is the currently selected pipe coefficient.  This value will be used in all "
                          "pipe head loss calculations.";
    const QString unitSwitch =
        "You may set defaults for both Metric and US Units.  Click the radio button to "
        "switch between Metric and US Units.";
    auto row = [](const char* name, int index, const QString& tag) {
        QTest::newRow(index < 0 ? name : qPrintable(QString("%1(%2)").arg(name).arg(index)))
            << QString(name) << index << tag;
    };
    row("pbDefaults", -1,
        "This button will restore the default selections to current tab.  This will not delete any user "
        "entered pipe types, sizes, or coefficients.");
    row("pbCancel", -1,
        "This button will close the Preferences window without saving any changes that were made.");
    row("pbOK", -1, "This button will close the Preferences window and save all changes.");
    row("cbUpdate", -1,
        "If you check this box, Kestrolane will automatically check to see if there are any updates.  An "
        "Internet connection is required for this to work.");
    row("cbMetricFlag", -1,
        "Checking this box change all parameters, calculations and charts to use metric units.");
    row("rbPressurized", 0,
        "You may select whether Kestrolane comes up in pressurized or non-pressurized format.");
    row("rbPressurized", 1, "");
    row("rbProjectType", 0, "Select which project type will be the default.");
    row("rbProjectType", 1, "");
    row("rbProjectType", 2, "");
    row("rbPUSMetric", 0, usDefaults);
    row("rbPUSMetric", 1, metricDefaults);
    row("rbNPUSMetric", 0, usDefaults);
    row("rbNPUSMetric", 1, metricDefaults);
    row("lbPipeType", -1, "This box displays user-entered pipe types/classes.");
    row("bbPipeTypeAdd", -1, "Clicking this button will add a new pipe type/class to the above list.");
    row("bbPipeTypeDel", -1,
        "Clicking this button will delete the selected pipe type/class from the above list.");
    row("lbPipeSize", -1,
        "This box displays user-entered pipe sizes for the selected pipe type/class from the list on the "
        "left.");
    row("bbPipeSizeAdd", -1, "Clicking this button will add a new pipe size to the above list.");
    row("bbPipeSizeDel", -1, "Clicking this button will delete the selected pipe size from the above list.");
    row("lbPipeCoeff", -1, "This box displays and allows selecting various pipe coefficients.");
    row("bbPipeCoeffAdd", -1, "Clicking this button will add a new pipe coefficient to the above list.");
    row("bbPipeCoeffDel", -1,
        "Clicking this button will delete the selected pipe coefficient from the above list.");
    row("stCurrentCoeff", -1, coeff);
    row("stCurrentCoefflbl", -1, coeff);
    row("rbUSMetricPipe", 0,
        "Selecting this radio button will display the pipe types and sizes for US units (feet/gallons).");
    row("rbUSMetricPipe", 1,
        "Selecting this radio button will display the pipe types and sizes for Metric units "
        "(meters/Liters).");
    row("GroupBox3", -1, unitSwitch);
    row("GroupBox4", -1, unitSwitch);
}

void TestPrefsWindowCopy::helpTags() {
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QString, tag);
    Preferences& w = open();
    QWidget* control = nullptr;
    for (QWidget* c : w.findChildren<QWidget*>(name))
        if (index < 0 || PrefsControlIndex(c) == index) control = c;
    QVERIFY(control);
    QCOMPARE(control->toolTip(), tag);
}

// The two windows together: OK in the Preferences window, then File > New in the main window
// starts from the new defaults, the new user coefficient included.
void TestPrefsWindowCopy::newProjectAfterOkStartsFromTheNewDefaults() {
    Globals::PrefValues = {};
    wMain& main = wMain::Instance();
    main.Timer1->stop();
    QVERIFY(main.PressurizedFlag);
    QCOMPARE(Globals::SysVal->ManifoldLength, 20.0f);
    QVERIFY(main._Prefs_Action());
    QPointer<Preferences> w = Preferences::Existing();
    QVERIFY(w);
    QCOMPARE(w->efPManifoldLength->text(), QString("20"));
    // Edits (as the editors will store them) and a restore of the Non-Pressurized page.
    w->PrefsTemp[0]->ManifoldLength = "42";
    w->PrefsTemp[0]->LateralLength = "61";
    w->PrefsTemp[0]->NPDesignFlow = "31";
    w->TempPipeData->PipeCoeff_Names << "Mine";
    w->TempPipeData->PipeCoeff_Values << "133";
    QTest::mouseClick(w->pbOK, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w);
    // Nothing on the main window changes until the next new project.
    QCOMPARE(Globals::SysVal->ManifoldLength, 20.0f);
    QVERIFY(main._FileNew_Action());
    QCOMPARE(Globals::SysVal->ManifoldLength, 42.0f);
    QCOMPARE(Globals::SysVal->LateralLength, 61.0f);
    QCOMPARE(Globals::SysVal->DesignFlow, 31.0f);
    QCOMPARE(main.efManifoldLength->text().toDouble(), 42.0);
    QVERIFY(Globals::PipeData->PipeCoeff_Names.contains("Mine"));
    QCOMPARE(Globals::PipeData->PipeCoeff_Names.count("Default"), 1);
    QCOMPARE(rec_.reports, 0);
    QVERIFY(prefsMessages().isEmpty());
}

QTEST_MAIN(TestPrefsWindowCopy)
#include "test_prefs_window_copy.moc"
