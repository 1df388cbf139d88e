// Factory defaults and the preferences file: the exact text, round trips, the fallback place,
// the recovery from damaged files and files that cannot be read. Real files in a temporary home
// (tests/isolated.sh); failing system calls through the fault-injection table.

#include "../common/failing_calls.h"
#include "../common/message_recorder.h"
#include "../common/pref_records.h"

#include "model/error_reporting.h"
#include "model/globals.h"
#include "platform/core/xml_document.h"
#include "prefs/core/pref_defaults.h"
#include "prefs/core/prefs_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtTest>
#include <cstring>
#include <unistd.h>

using namespace kestrolane;
using namespace kestrolane::testing;
namespace ERP = kestrolane::ErrorReportingProperties;
using Fault = kestrolane::testing::FailingCalls;
// Registers FailingCalls::Step as a metatype, which QTest::addColumn needs before a data column
// can hold that enum, as the unreadable-file rows do.
Q_DECLARE_METATYPE(kestrolane::testing::FailingCalls::Step)

namespace {
// Returns two new, non-null records: index 0 is the US record and index 1 the metric one, as the
// filledUS and filledMetric columns show. Every text field starts empty, so filled() is 0 on both
// until defaults or a read fill them.
std::array<PrefTypePtr, 2> newPrefs() {
    return {std::make_shared<PrefType>(), std::make_shared<PrefType>()};
}

// Fixes the version and application path so the written text is the same on every run and can be
// compared byte for byte with the factory file. The coefficient lists come from the US record
// only. Every other option keeps the value PrefsWriteOptions gives it.
PrefsFile::PrefsWriteOptions options(const std::array<PrefTypePtr, 2>& prefs) {
    PrefsFile::PrefsWriteOptions o;
    o.version = "2.19";
    o.appPath = "/opt/kestrolane";
    o.coeffNames = prefs[0]->PipeCoeff_Names;
    o.coeffValues = prefs[0]->PipeCoeff_Values;
    return o;
}

// Returns an empty array when the file cannot be opened, so a missing file and an empty file
// compare equal. Tests that must tell them apart check QFileInfo::exists as well.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes the parent folders first, because the temporary home may not yet have the application-data
// folder. If the open fails, QVERIFY returns from this helper only: the test is marked failed, but
// the caller goes on.
void writeText(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Every text field of a record, for whole-record comparisons.
QStringList texts(const PrefType& p) {
    // The list has 43 entries in a fixed order, so a failed QCOMPARE of two lists points at the
    // field that differs. The pipe-class and coefficient lists are not part of it, so whole-record
    // comparisons ignore them.
    return {p.OrificeSize,
            p.OrificeSpacing,
            p.ResidualHead,
            p.LateralsPerCell,
            p.LateralLength,
            p.LateralPC,
            p.LateralSize,
            p.ValveModel,
            p.ManifoldLength,
            p.ManifoldLift,
            p.DischSize,
            p.Flowmeter,
            p.Addon,
            p.ManifoldPC,
            p.ManifoldSize,
            p.Update,
            p.NPDesignFlow,
            p.NPDischargeLift,
            p.NPTransLenPreV,
            p.NPTransPCPreV,
            p.NPTransSizePreV,
            p.NPDischSize,
            p.NPFlowmeter,
            p.NPAddon,
            p.TransLenPostV,
            p.TransLenPreV,
            p.TransPCPostV,
            p.TransPCPreV,
            p.TransSizePostV,
            p.TransSizePreV,
            p.NPTransLenPostV,
            p.NPTransPCPostV,
            p.NPTransSizePostV,
            p.NPValveModel,
            p.MetricFlag,
            p.NPManifoldLength,
            p.PipeCoeff_CurrentName,
            p.PipeCoeff_CurrentValue,
            p.PressurizedFlag,
            p.ProjectType,
            p.AddonLbl,
            p.NPAddonLbl,
            p.OrificeSizeStr};
}
// Counts the non-empty texts out of the 43. A text of blanks only still counts, since isEmpty
// looks only at the length.
int filled(const PrefType& p) {
    int n = 0;
    for (const QString& t : texts(p))
        n += t.isEmpty() ? 0 : 1;
    return n;
}
} // namespace

// QtTest runs each private slot as a test. It calls init before each test function and each of its
// data rows, and cleanup after. The tests share the recorder, the error-reporting globals and the
// real files under the temporary home.
class TestPrefsFile : public QObject {
    Q_OBJECT

private slots:
    // Each test starts with no main file, no fallback file and no kept damaged copies. That way,
    // damaged-copy numbering starts from whatever the test writes itself: damagedFilesAreKeptAside
    // writes ".damaged" and then expects ".damaged.2".
    void init() {
        ERP::ResetForTests();
        // A fresh recorder is installed before each test, so its reports count holds only the
        // reports raised by the current test.
        recorder = testing::MessageRecorder{};
        recorder.installReports();
        QFile::remove(PrefsFile::FilePath());
        QFile::remove(PrefsFile::FallbackPath());
        const QFileInfo file(PrefsFile::FilePath());
        QDir folder(file.absolutePath());
        // The pattern matches ".damaged" as well as numbered copies such as ".damaged.2", in the
        // folder of the main file only.
        for (const QString& kept : folder.entryList({file.fileName() + ".damaged*"}, QDir::Files))
            QFile::remove(folder.filePath(kept));
    }
    // Resets the SystemCalls state after each test, so no fault or counter set up in one test
    // carries into the next.
    void cleanup() { SystemCalls::ResetForTests(); }

    void defaultsBySectionAndUnits_data();
    void defaultsBySectionAndUnits();
    void defaultsKeepListsAndReportMissingRecord();
    void firstStartFileIsExact();
    void secondWriteIsByteIdentical();
    void hostileTextRoundTrips();
    void placesOfTheFile();
    void damagedFilesAreKeptAside_data();
    void damagedFilesAreKeptAside();
    void damagedTwiceKeepsBothCopies();
    void unreadableFileIsLeftAlone_data();
    void unreadableFileIsLeftAlone();
    void missingElementsKeepFactoryTexts();
    void flagsOutOfRangeTakeFactoryValues();
    void failedWriteLeavesOldFileWhole();
    void startRewriteLeavesTheSameTextAlone_data();
    void startRewriteLeavesTheSameTextAlone();
    void preferencesWindowWritesDecimalOrificeSize();
    void textsSurviveSaveAndReopen_data();
    void textsSurviveSaveAndReopen();
    void numbersTheProgramCannotKeepAreRefused_data();
    void numbersTheProgramCannotKeepAreRefused();
    void numbersTheProgramCannotKeepAreNotWritten_data();
    void numbersTheProgramCannotKeepAreNotWritten();
    void pipeSizesFoundAsTheirQueryFindsThem();
    void manyPipeClassesReadInLinearTime();

private:
    // Installed in init. Its reports field is the number of error reports raised since then.
    testing::MessageRecorder recorder;
};

// Section: -1 is every section, 0 global, 1 pressurized, 2 non-pressurized, 3 coefficient. Units:
// -1 both, 0 US, 1 metric. The "all" row is the sum of the sections. US: 4 + 23 + 13 + 2 = 42 of
// the 43 texts, with NPManifoldLength left empty. Metric: 23 + 13 = 36, since global and
// coefficient values go to the US record only.
void TestPrefsFile::defaultsBySectionAndUnits_data() {
    QTest::addColumn<qint64>("section");
    QTest::addColumn<qint64>("units");
    QTest::addColumn<int>("filledUS");
    QTest::addColumn<int>("filledMetric");
    QTest::newRow("all") << qint64(-1) << qint64(-1) << 42 << 36;
    // Units 1 would mean metric alone, yet all 4 global texts still land in record 0 and none in
    // record 1.
    QTest::newRow("global, units ignored") << qint64(0) << qint64(1) << 4 << 0;
    QTest::newRow("pressurized metric") << qint64(1) << qint64(1) << 0 << 23;
    QTest::newRow("pressurized both") << qint64(1) << qint64(-1) << 23 << 23;
    QTest::newRow("non-pressurized US") << qint64(2) << qint64(0) << 13 << 0;
    // The same holds for the coefficient section: its 2 texts go to record 0 even when metric
    // units are asked for.
    QTest::newRow("coefficient") << qint64(3) << qint64(1) << 2 << 0;
    // A unit value outside -1..1 fills nothing, even with a valid section. Sections 4 and -2 below
    // likewise fill nothing.
    QTest::newRow("units out of range") << qint64(2) << qint64(5) << 0 << 0;
    QTest::newRow("section 4") << qint64(4) << qint64(-1) << 0 << 0;
    QTest::newRow("section -2") << qint64(-2) << qint64(-1) << 0 << 0;
}

// Besides the counts, this checks two things. Setting defaults raises no report. Applying the same
// section twice gives the same texts as applying it once, so a second call overwrites rather than
// appends.
void TestPrefsFile::defaultsBySectionAndUnits() {
    QFETCH(qint64, section);
    QFETCH(qint64, units);
    QFETCH(int, filledUS);
    QFETCH(int, filledMetric);
    auto prefs = newPrefs();
    Globals::Setup_PrefDefaults(prefs, section, units);
    QCOMPARE(filled(*prefs[0]), filledUS);
    QCOMPARE(filled(*prefs[1]), filledMetric);
    // No section or unit choice fills NPManifoldLength. This holds on every row, including "all".
    QVERIFY(prefs[0]->NPManifoldLength.isEmpty());
    QCOMPARE(recorder.reports, 0);
    auto again = newPrefs();
    Globals::Setup_PrefDefaults(again, section, units);
    Globals::Setup_PrefDefaults(again, section, units);
    QCOMPARE(texts(*again[0]), texts(*prefs[0]));
    QCOMPARE(texts(*again[1]), texts(*prefs[1]));
}

// Defaults replace texts but leave the pipe-class and coefficient lists as they were. A null
// metric record makes the call stop with one report.
void TestPrefsFile::defaultsKeepListsAndReportMissingRecord() {
    auto prefs = newPrefs();
    prefs[0]->PipeType.push_back(pipeType("Mine", {"1"}, {"1.1"}));
    prefs[0]->PipeCoeff_Names = {"Old"};
    prefs[0]->PipeCoeff_Values = {"90"};
    Globals::Setup_PrefDefaults(prefs, -1, -1);
    QCOMPARE(prefs[0]->PipeType.size(), size_t(1));
    QCOMPARE(prefs[0]->PipeCoeff_Names, QStringList{"Old"});
    // The US orifice size is kept both as a decimal and as a fraction label, while the metric
    // label is "3.20".
    QCOMPARE(prefs[0]->OrificeSize, QString("0.125"));
    QCOMPARE(prefs[0]->OrificeSizeStr, QString("1/8"));
    QCOMPARE(prefs[1]->OrificeSizeStr, QString("3.20"));
    QCOMPARE(prefs[1]->TransLenPreV, QString("100"));
    QCOMPARE(prefs[0]->NPDischargeLift, QString("5.0"));
    // Global flags are set on record 0 only, so the metric record's MetricFlag stays empty even
    // with every section.
    QVERIFY(prefs[1]->MetricFlag.isEmpty());

    // The metric record is null here, while the US record is a real one.
    std::array<PrefTypePtr, 2> half{std::make_shared<PrefType>(), nullptr};
    Globals::Setup_PrefDefaults(half, -1, -1);
    // Exactly one report: the call stops at the first use of the null record rather than reporting
    // once per field.
    QCOMPARE(recorder.reports, 1);
    QCOMPARE(ERP::ErrorReport_Module, QString("Global-Setup_PrefDefaults"));
    QCOMPARE(ERP::ErrorReport_ErrorType(), QString("NilObjectException"));
    QCOMPARE(half[0]->DischSize, QString("2.00")); // written before the failure
    QVERIFY(half[0]->NPDischSize.isEmpty());       // after it: not written
    // The coefficient section comes after the failure point too, so its current name is never set
    // either.
    QVERIFY(half[0]->PipeCoeff_CurrentName.isEmpty());
}

// No Setup_PrefDefaults call precedes the write. The byte match with the factory file therefore
// depends on exactly what the NoFile read leaves in prefs.
void TestPrefsFile::firstStartFileIsExact() {
    auto prefs = newPrefs();
    QCOMPARE(PrefsFile::Read(prefs).outcome, PrefsFile::ReadOutcome::NoFile);
    QVERIFY(!QFileInfo::exists(PrefsFile::FilePath())); // reading writes nothing
    QString error;
    QVERIFY(PrefsFile::Write(PrefsFile::FilePath(), prefs, options(prefs), &error));
    QCOMPARE(readAll(PrefsFile::FilePath()), readAll(KESTROLANE_TEST_DATA "/prefs_factory.plist"));
    // Pins the folder and file name under the application-data location, so a change to either
    // shows up here.
    QVERIFY(PrefsFile::FilePath().endsWith("/com.vemrix/com.vemrix.kestrolane2.plist"));
}

// Writing, reading and writing again must give the same bytes, pipe classes and coefficients
// included.
void TestPrefsFile::secondWriteIsByteIdentical() {
    auto prefs = newPrefs();
    Globals::Setup_PrefDefaults(prefs, -1, -1);
    prefs[0]->PipeType.push_back(pipeType("Poly", {"1", "2"}, {"1.1", "2.2"}));
    prefs[0]->PipeType.push_back(pipeType("Empty", {}, {}));
    prefs[1]->PipeType.push_back(pipeType("DN", {"32"}, {"35.2"}));
    prefs[0]->PipeCoeff_Names = {"Old pipe"};
    prefs[0]->PipeCoeff_Values = {"95"};
    QString error;
    QVERIFY(PrefsFile::Write(PrefsFile::FilePath(), prefs, options(prefs), &error));
    const QByteArray first = readAll(PrefsFile::FilePath());
    // A class's name attribute is its position within its own record. "Empty" is the second US
    // class, so it gets "1". "DN", the first metric class, starts again at "0".
    QVERIFY(first.contains(
        "\t\t\t<PipeType name=\"1\">\n\t\t\t\t<name>Empty</name>\n\t\t\t\t<PipeSizes>\n\t\t\t\t</PipeSizes>\n"));
    QVERIFY(first.contains("\t\t\t<PipeType name=\"0\">\n\t\t\t\t<name>DN</name>"));
    // 89 factory lines; a class with two sizes adds 15, one without sizes 5, the metric class
    // with one size 11, a coefficient row 4.
    QCOMPARE(first.count('\n'), 89 + 15 + 5 + 11 + 4);

    // A new pair of records is filled only from the file, so the second write proves the read lost
    // nothing that the writer puts out.
    auto back = newPrefs();
    QCOMPARE(PrefsFile::Read(back).outcome, PrefsFile::ReadOutcome::Read);
    QVERIFY(PrefsFile::Write(PrefsFile::FilePath(), back, options(back), &error));
    QCOMPARE(readAll(PrefsFile::FilePath()), first);
}

// Markup characters in every kind of text must come back unchanged. The label already holds the
// entity text "&lt;", which must come back as those four characters and not as "<", so the reader
// decodes exactly once.
void TestPrefsFile::hostileTextRoundTrips() {
    auto prefs = newPrefs();
    Globals::Setup_PrefDefaults(prefs, -1, -1);
    const QString label = "a &lt; b & <c> \"d\" 'e'";
    prefs[0]->AddonLbl = label;
    prefs[1]->NPAddonLbl = "<addon>99</addon>";
    prefs[0]->LateralPC = "A&B"; // a class name chosen as a default
    prefs[0]->PipeType.push_back(pipeType("A&B", {"1<2"}, {"1.5&"}));
    prefs[0]->PipeCoeff_Names = {"Mine & <yours>"};
    prefs[0]->PipeCoeff_Values = {"1&0"};
    prefs[0]->PipeCoeff_CurrentName = "Mine & <yours>";
    QString error;
    QVERIFY(PrefsFile::Write(PrefsFile::FilePath(), prefs, options(prefs), &error));
    auto back = newPrefs();
    QCOMPARE(PrefsFile::Read(back).outcome, PrefsFile::ReadOutcome::Read);
    QCOMPARE(back[0]->AddonLbl, label);
    QCOMPARE(back[1]->NPAddonLbl, QString("<addon>99</addon>"));
    QCOMPARE(back[0]->Addon, QString("0")); // the label did not forge the value
    QCOMPARE(back[0]->LateralPC, QString("A&B"));
    QCOMPARE(back[0]->PipeType.size(), size_t(1));
    QCOMPARE(back[0]->PipeType[0]->Name, QString("A&B"));
    QCOMPARE(back[0]->PipeType[0]->Size, QStringList{"1<2"});
    QCOMPARE(back[0]->PipeType[0]->ID, QStringList{"1.5&"});
    QCOMPARE(back[0]->PipeCoeff_Names, QStringList{"Mine & <yours>"});
    QCOMPARE(back[0]->PipeCoeff_Values, QStringList{"1&0"});
    QCOMPARE(back[0]->PipeCoeff_CurrentName, QString("Mine & <yours>"));
    // Whole-record comparisons catch any other field that escaping or unescaping might have
    // changed.
    QCOMPARE(texts(*back[0]), texts(*prefs[0]));
    QCOMPARE(texts(*back[1]), texts(*prefs[1]));
    // Reading twice does not accumulate list entries.
    QCOMPARE(PrefsFile::Read(back).outcome, PrefsFile::ReadOutcome::Read);
    QCOMPARE(back[0]->PipeType.size(), size_t(1));
    QCOMPARE(back[0]->PipeCoeff_Names.size(), 1);
}

// A file only at the fallback path is read where it is, and its path is reported. Once the main
// path also holds a file, that file is the one read.
void TestPrefsFile::placesOfTheFile() {
    auto prefs = newPrefs();
    Globals::Setup_PrefDefaults(prefs, -1, -1);
    prefs[0]->LateralLength = "77";
    QString error;
    QVERIFY(PrefsFile::Write(PrefsFile::FallbackPath(), prefs, options(prefs), &error));
    auto back = newPrefs();
    PrefsFile::ReadResult r = PrefsFile::Read(back);
    QCOMPARE(r.outcome, PrefsFile::ReadOutcome::Read);
    QCOMPARE(r.path, PrefsFile::FallbackPath());
    QCOMPARE(back[0]->LateralLength, QString("77"));
    QVERIFY(QFileInfo::exists(PrefsFile::FallbackPath())); // read where it lies

    prefs[0]->LateralLength = "88";
    QVERIFY(PrefsFile::Write(PrefsFile::FilePath(), prefs, options(prefs), &error));
    r = PrefsFile::Read(back);
    QCOMPARE(r.path, PrefsFile::FilePath()); // the application-data file wins
    QCOMPARE(back[0]->LateralLength, QString("88"));
}

// Four kinds of damage: the factory text cut off mid-element, plain text with a bare "&",
// well-formed XML with another root element, and an empty file. Every one must come out as
// Damaged.
void TestPrefsFile::damagedFilesAreKeptAside_data() {
    QTest::addColumn<QByteArray>("text");
    QByteArray factory = readAll(KESTROLANE_TEST_DATA "/prefs_factory.plist");
    QTest::newRow("cut off") << factory.left(factory.size() / 2);
    QTest::newRow("not xml") << QByteArray("just some text & more");
    QTest::newRow("other root") << QByteArray(
        "<?xml version=\"1.0\"?><Kestrolane><rhead>9</rhead></Kestrolane>");
    QTest::newRow("empty") << QByteArray();
}

// An older ".damaged" copy is already there, so the new copy must take the next free name,
// ".damaged.2", instead of overwriting it.
void TestPrefsFile::damagedFilesAreKeptAside() {
    QFETCH(QByteArray, text);
    writeText(PrefsFile::FilePath() + ".damaged", "an older damaged file");
    writeText(PrefsFile::FilePath(), text);
    auto prefs = newPrefs();
    prefs[0]->PipeType.push_back(pipeType("Kept", {"1"}, {"1.1"}));
    prefs[0]->LateralLength = "999";
    const PrefsFile::ReadResult r = PrefsFile::Read(prefs);
    QCOMPARE(r.outcome, PrefsFile::ReadOutcome::Damaged);
    QVERIFY(!r.error.isEmpty());
    QCOMPARE(r.movedTo, PrefsFile::FilePath() + ".damaged.2");
    QVERIFY(!QFileInfo::exists(PrefsFile::FilePath()));
    QCOMPARE(readAll(r.movedTo), text); // the user's file is kept
    QCOMPARE(readAll(PrefsFile::FilePath() + ".damaged"),
             QByteArray("an older damaged file")); // and so is the older copy
    // The file was moved, so the flag that tells a file was left in place is down.
    QVERIFY(!PrefsFile::LastReadLeftFileAlone());
    QCOMPARE(prefs[0]->LateralLength, QString("56")); // factory defaults
    QCOMPARE(prefs[0]->PipeType.size(), size_t(1));   // lists as they were
    QCOMPARE(recorder.reports, 0);
}

// Two damaged files read in turn go to ".damaged" and ".damaged.2". The second move does not
// overwrite the first copy.
void TestPrefsFile::damagedTwiceKeepsBothCopies() {
    const QByteArray first = "first damaged file";
    const QByteArray second = "<KestrolanePrefs><second damaged";
    auto prefs = newPrefs();
    writeText(PrefsFile::FilePath(), first);
    QCOMPARE(PrefsFile::Read(prefs).movedTo, PrefsFile::FilePath() + ".damaged");
    writeText(PrefsFile::FilePath(), second);
    QCOMPARE(PrefsFile::Read(prefs).movedTo, PrefsFile::FilePath() + ".damaged.2");
    QCOMPARE(readAll(PrefsFile::FilePath() + ".damaged"), first);
    QCOMPARE(readAll(PrefsFile::FilePath() + ".damaged.2"), second);
    QVERIFY(!QFileInfo::exists(PrefsFile::FilePath()));
}

// Step and error choose where the injected failure strikes and which errno it gives. The expected
// reason is built with strerror, so it matches the wording of the platform the tests run on. In
// the last row, 65 MiB is over the 64 MB limit, so the size alone makes the file unreadable.
void TestPrefsFile::unreadableFileIsLeftAlone_data() {
    QTest::addColumn<Fault::Step>("step");
    QTest::addColumn<int>("error");
    QTest::addColumn<qint64>("size");   // > 0: a sparse file of this size instead of the factory file
    QTest::addColumn<bool>("chmod000"); // the file has no permissions
    QTest::addColumn<QString>("reason");
    const auto reason = [](int e) { return QString::fromLocal8Bit(std::strerror(e)); };
    QTest::newRow("no permission") << Fault::Step::None << 0 << qint64(0) << true << reason(EACCES);
    QTest::newRow("open refused") << Fault::Step::Open << EACCES << qint64(0) << false << reason(EACCES);
    QTest::newRow("I/O error") << Fault::Step::Read << EIO << qint64(0) << false << reason(EIO);
    QTest::newRow("larger than 64 MB") << Fault::Step::None << 0 << qint64(65) * 1024 * 1024 << false
                                       << "The file is larger than 64 MB; it is not read.";
}

void TestPrefsFile::unreadableFileIsLeftAlone() {
    QFETCH(Fault::Step, step);
    QFETCH(int, error);
    QFETCH(qint64, size);
    QFETCH(bool, chmod000);
    QFETCH(QString, reason);
    // Root reads files regardless of their permission bits, so the chmod row would see a readable
    // file. It is skipped, and the injected rows cover the same outcome.
    if (chmod000 && ::geteuid() == 0)
        QSKIP("permissions do not stop root from reading; the seam rows cover it");
    const QString path = PrefsFile::FilePath();
    QByteArray text = readAll(KESTROLANE_TEST_DATA "/prefs_factory.plist");
    // Changes the lateral length from the factory 56 to 77, so that the later successful read can
    // be told apart from the factory defaults set after the refused read.
    text.replace("<latlen>56</latlen>", "<latlen>77</latlen>");
    writeText(path, text);
    // Growing the file makes it sparse, so it reaches 65 MiB without writing that much data.
    if (size > 0) QVERIFY(QFile::resize(path, size));
    // An empty permission set leaves the file with no access for anyone.
    if (chmod000) QVERIFY(QFile::setPermissions(path, {}));

    auto prefs = newPrefs();
    prefs[0]->PipeType.push_back(pipeType("Kept", {"1"}, {"1.1"}));
    prefs[0]->LateralLength = "999";
    PrefsFile::ReadResult r;
    {
        // The fault lasts only as long as this scope, so the re-read at the end of the test runs
        // without it.
        Fault fault(step, error);
        r = PrefsFile::Read(prefs);
    }
    QCOMPARE(Fault::bytesRead(), qint64(0)); // refused before anything is read
    QCOMPARE(r.outcome, PrefsFile::ReadOutcome::Unreadable);
    QCOMPARE(r.path, path);
    // The error is the path, a colon and a space, then the reason. The same format is used for
    // write errors below.
    QCOMPARE(r.error, path + ": " + reason);
    QVERIFY(r.movedTo.isEmpty());
    QVERIFY(PrefsFile::LastReadLeftFileAlone());
    QCOMPARE(prefs[0]->LateralLength, QString("56")); // factory defaults for this run
    QCOMPARE(prefs[0]->PipeType.size(), size_t(1));   // lists as they were

    // The file is where it was, as it was, and nothing was put aside.
    if (chmod000) QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    if (size > 0)
        QCOMPARE(QFileInfo(path).size(), size);
    else
        QCOMPARE(readAll(path), text);
    QVERIFY(!QFileInfo::exists(path + ".damaged"));
    // The sparse file is still too large, so reading it again would be refused a second time. The
    // test stops here.
    if (size > 0) return;
    // Once it can be read again it is read, and the flag is down.
    QCOMPARE(PrefsFile::Read(prefs).outcome, PrefsFile::ReadOutcome::Read);
    QCOMPARE(prefs[0]->LateralLength, QString("77"));
    QVERIFY(!PrefsFile::LastReadLeftFileAlone());
}

// The tag names are in different letter cases. There is no metric section, no NPValveModel element
// and no current coefficient value. Everything the file lacks keeps its factory text.
void TestPrefsFile::missingElementsKeepFactoryTexts() {
    writeText(PrefsFile::FilePath(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KestrolanePrefs>\n<MetricFlag>1</MetricFlag>\n"
              "<Defaults_US><LATLEN>60</LATLEN><valve>V-6</valve></Defaults_US>\n"
              "<PipeCoeff><currentcoeffname>Alt140</currentcoeffname></PipeCoeff>\n</KestrolanePrefs>\n");
    auto prefs = newPrefs();
    QCOMPARE(PrefsFile::Read(prefs).outcome, PrefsFile::ReadOutcome::Read);
    QCOMPARE(prefs[0]->MetricFlag, QString("1")); // tag names in any letter case
    QCOMPARE(prefs[0]->LateralLength, QString("60"));
    QCOMPARE(prefs[0]->ValveModel, QString("V-6"));
    QCOMPARE(prefs[0]->NPValveModel, QString("None")); // missing: factory text, not empty
    QCOMPARE(prefs[0]->PipeCoeff_CurrentName, QString("Alt140"));
    // The file names a current coefficient but gives no value, and the factory value 150 fills the
    // gap.
    QCOMPARE(prefs[0]->PipeCoeff_CurrentValue, QString("150")); // never C = 0
    QCOMPARE(prefs[1]->LateralLength, QString("17"));           // no metric section: factory texts
}

// Flags outside their ranges fall back to the factory "0": metric flag 2, pressurized flag 3 and
// project type 7. The same records are then read again from other files, and each read replaces
// the earlier values.
void TestPrefsFile::flagsOutOfRangeTakeFactoryValues() {
    writeText(PrefsFile::FilePath(),
              "<KestrolanePrefs><metricflag>2</metricflag><pressurizedflag>3</pressurizedflag>"
              "<projecttype>7</projecttype><updatecheck>0</updatecheck></KestrolanePrefs>");
    auto prefs = newPrefs();
    QCOMPARE(PrefsFile::Read(prefs).outcome, PrefsFile::ReadOutcome::Read);
    QCOMPARE(prefs[0]->MetricFlag, QString("0"));
    QCOMPARE(prefs[0]->PressurizedFlag, QString("0"));
    QCOMPARE(prefs[0]->ProjectType, QString("0"));
    QCOMPARE(prefs[0]->Update, QString("0"));
    // In-range values are kept, including a project type of 2. The update flag is absent from this
    // file.
    writeText(PrefsFile::FilePath(),
              "<KestrolanePrefs><metricflag>1</metricflag><pressurizedflag>1</pressurizedflag>"
              "<projecttype>2</projecttype></KestrolanePrefs>");
    QCOMPARE(PrefsFile::Read(prefs).outcome, PrefsFile::ReadOutcome::Read);
    QCOMPARE(prefs[0]->MetricFlag, QString("1"));
    QCOMPARE(prefs[0]->PressurizedFlag, QString("1"));
    QCOMPARE(prefs[0]->ProjectType, QString("2"));
    // Judged as a save keeps them, without the control characters: "0^T4" is 4, out of range.
    writeText(PrefsFile::FilePath(), "<KestrolanePrefs><metricflag>0\x14"
                                     "4</metricflag><pressurizedflag>0\x01</pressurizedflag>"
                                     "<projecttype>\x02"
                                     "1</projecttype></KestrolanePrefs>");
    QCOMPARE(PrefsFile::Read(prefs).outcome, PrefsFile::ReadOutcome::Read);
    QCOMPARE(prefs[0]->MetricFlag, QString("0"));
    QCOMPARE(prefs[0]->PressurizedFlag, QString("0"));
    QCOMPARE(prefs[0]->ProjectType, QString("1"));
}

// Three failed writes: a class whose ID list is shorter than its Size list, a folder that cannot
// be created, and a full disk. After the first and last, the file at the path keeps its earlier
// bytes.
void TestPrefsFile::failedWriteLeavesOldFileWhole() {
    auto prefs = newPrefs();
    Globals::Setup_PrefDefaults(prefs, -1, -1);
    QString error;
    QVERIFY(PrefsFile::Write(PrefsFile::FilePath(), prefs, options(prefs), &error));
    const QByteArray before = readAll(PrefsFile::FilePath());

    prefs[0]->PipeType.push_back(pipeType("Broken", {"1", "2"}, {"1.1"})); // ID shorter than Size
    // The write is refused and says why, and the file keeps its bytes.
    QVERIFY(!PrefsFile::Write(PrefsFile::FilePath(), prefs, options(prefs), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(readAll(PrefsFile::FilePath()), before);

    // A folder that cannot be made: a plain file stands where it should be.
    const QString blocker = QDir::home().filePath("blocker");
    writeText(blocker, "x");
    error.clear();
    // Empty options and new records are enough here, because the write fails while making the
    // folders.
    QVERIFY(!PrefsFile::Write(blocker + "/com.vemrix/prefs.plist", newPrefs(), {}, &error));
    QCOMPARE(error, blocker + ": " + QString::fromLocal8Bit(std::strerror(ENOTDIR))); // not "No such file"

    // A disk that fills up while the file is written: the old file stays, the reason is told.
    prefs[0]->PipeType.clear();
    prefs[0]->LateralLength = "12";
    {
        Fault fault(Fault::Step::FullDisk, ENOSPC);
        QVERIFY(!PrefsFile::Write(PrefsFile::FilePath(), prefs, options(prefs), &error));
        // At least two writes went through before the write failed, so it failed midway and not at
        // opening. The file at the path still keeps its old bytes.
        QVERIFY(Fault::writes() >= 2);
    }
    QCOMPARE(error, PrefsFile::FilePath() + ": " + QString::fromLocal8Bit(std::strerror(ENOSPC)));
    QCOMPARE(readAll(PrefsFile::FilePath()), before);
}

// fileThere: whether a file is on disk before the write. leaveSameFile: the option under test.
// written: whether any write is expected to reach the disk.
void TestPrefsFile::startRewriteLeavesTheSameTextAlone_data() {
    QTest::addColumn<bool>("fileThere");
    QTest::addColumn<QString>("changedLength"); // a lateral length the file holds instead, if any
    QTest::addColumn<bool>("leaveSameFile");
    QTest::addColumn<bool>("written");
    QTest::newRow("the same text") << true << QString() << true << false;
    QTest::newRow("a value differs") << true << QStringLiteral("77") << true << true;
    QTest::newRow("no file yet") << false << QString() << true << true;
    // The Preferences window's OK always writes.
    QTest::newRow("the same text, written by the window") << true << QString() << false << true;
}

// Every start writes back the preferences it has just read; when the file already holds exactly
// that text, it is left as it is: no write reaches the disk.
void TestPrefsFile::startRewriteLeavesTheSameTextAlone() {
    QFETCH(bool, fileThere);
    QFETCH(QString, changedLength);
    QFETCH(bool, leaveSameFile);
    QFETCH(bool, written);
    auto prefs = newPrefs();
    Globals::Setup_PrefDefaults(prefs, -1, -1);
    prefs[0]->PipeType.push_back(pipeType("Poly", {"1", "2"}, {"1.1", "2.2"}));
    QString error;
    const QString path = PrefsFile::FilePath();
    // The on-disk file is made the same way as the records being written, so it holds the
    // identical text unless a changed length is given.
    if (fileThere) {
        auto onDisk = newPrefs();
        Globals::Setup_PrefDefaults(onDisk, -1, -1);
        onDisk[0]->PipeType.push_back(pipeType("Poly", {"1", "2"}, {"1.1", "2.2"}));
        if (!changedLength.isEmpty()) onDisk[0]->LateralLength = changedLength;
        QVERIFY(PrefsFile::Write(path, onDisk, options(onDisk), &error));
    } else {
        // The file is removed again, so the "no file yet" row does not depend on init alone.
        QFile::remove(path);
    }
    const QByteArray before = readAll(path);

    PrefsFile::PrefsWriteOptions o = options(prefs);
    o.leaveSameFile = leaveSameFile;
    {
        // Step::None injects no failure. It only counts the writes made inside this scope.
        Fault counting(Fault::Step::None, 0);
        QVERIFY2(PrefsFile::Write(path, prefs, o, &error), qPrintable(error));
        QCOMPARE(Fault::writes() > 0, written);
    }
    // In every row the file ends up holding FileText for the same records and options, so FileText
    // is exactly the text Write puts on disk.
    QCOMPARE(readAll(path), PrefsFile::FileText(prefs, o));
    if (!written) QCOMPARE(readAll(path), before);
}

// With osizeAsDecimal, a fraction such as 5/32 is written as its decimal 0.15625, and the metric
// size as 3.2. An empty application path is written as a single blank.
void TestPrefsFile::preferencesWindowWritesDecimalOrificeSize() {
    auto prefs = newPrefs();
    Globals::Setup_PrefDefaults(prefs, -1, -1);
    prefs[0]->OrificeSize = "5/32";
    auto o = options(prefs);
    o.osizeAsDecimal = true;
    const QByteArray text = PrefsFile::FileText(prefs, o);
    QVERIFY(text.contains("\t\t<osize>0.15625</osize>\n"));
    QVERIFY(text.contains("\t\t<osize>3.2</osize>\n"));
    o.appPath.clear();
    QVERIFY(PrefsFile::FileText(prefs, o).contains("\t<app_path> </app_path>\n"));
}

// XML 1.0 cannot hold NUL, C0 controls other than tab, LF and CR, U+FFFE or lone surrogates, and
// the expected texts drop them. CR and CR LF must come back as they were, even though XML readers
// turn raw CR and CR LF into LF. Blanks-only text must keep every blank.
void TestPrefsFile::textsSurviveSaveAndReopen_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // what the reopened preferences hold
    QTest::newRow("NUL") << QStringLiteral("a\u0000b") << QStringLiteral("ab");
    QTest::newRow("CR and CR LF") << QStringLiteral("a\rb\r\nc") << QStringLiteral("a\rb\r\nc");
    QTest::newRow("other C0 controls") << QStringLiteral("\u0001a\u0007b\u001F") << QStringLiteral("ab");
    QTest::newRow("U+FFFE and a lone surrogate")
        << QStringLiteral("x\uFFFEy") + QChar(0xDFFF) << QStringLiteral("xy");
    QTest::newRow("blanks only") << QStringLiteral(" \t ") << QStringLiteral(" \t ");
}

// The same text goes into both labels, a class name and size, and a coefficient name, so every
// kind of field is checked against the same expected result.
void TestPrefsFile::textsSurviveSaveAndReopen() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    auto prefs = newPrefs();
    Globals::Setup_PrefDefaults(prefs, -1, -1);
    prefs[0]->AddonLbl = text;
    prefs[1]->NPAddonLbl = text;
    prefs[0]->PipeType.push_back(pipeType(text, {text}, {"1.5"}));
    prefs[0]->PipeCoeff_Names = {text};
    prefs[0]->PipeCoeff_Values = {"130"};
    QString error;
    QVERIFY2(PrefsFile::Write(PrefsFile::FilePath(), prefs, options(prefs), &error), qPrintable(error));
    auto back = newPrefs();
    const PrefsFile::ReadResult r = PrefsFile::Read(back);
    QVERIFY2(r.outcome == PrefsFile::ReadOutcome::Read, qPrintable(r.error));
    QCOMPARE(back[0]->AddonLbl, expected);
    QCOMPARE(back[1]->NPAddonLbl, expected);
    QCOMPARE(back[0]->PipeType.size(), size_t(1));
    QCOMPARE(back[0]->PipeType[0]->Name, expected);
    QCOMPARE(back[0]->PipeType[0]->Size, QStringList{expected});
    QCOMPARE(back[0]->PipeCoeff_Names, QStringList{expected});
    QCOMPARE(back[0]->LateralLength, prefs[0]->LateralLength); // the rest is untouched
}

// refusedKey is the element the read error must name. An empty key means the file must be read.
// Values beyond the single-precision range, INF and NaN are refused. 3.4028234e38, the largest
// finite single, and -1 are accepted.
void TestPrefsFile::numbersTheProgramCannotKeepAreRefused_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("refusedKey"); // empty: the file is read
    auto pipeWithId = [](const char* id) {
        return QByteArray("<Defaults_US><PipeTypes><PipeType name=\"0\"><name>X</name><PipeSizes><Row>"
                          "<size>1</size><id>") +
               id + "</id></Row></PipeSizes></PipeType></PipeTypes></Defaults_US>";
    };
    QTest::newRow("inside diameter 1e39") << pipeWithId("1e39") << "id";
    QTest::newRow("inside diameter -1e39") << pipeWithId("-1e39") << "id";
    // INF is refused like any other value that is not a finite number.
    QTest::newRow("inside diameter INF as once written") << pipeWithId("INF") << "id";
    QTest::newRow("inside diameter 40 nines")
        << pipeWithId("9999999999999999999999999999999999999999") << "id";
    QTest::newRow("coefficient value NaN")
        << QByteArray("<PipeCoeff><Row><name>Mine</name><value>nan</value></Row></PipeCoeff>") << "value";
    QTest::newRow("current coefficient 1e39")
        << QByteArray("<PipeCoeff><currentcoeffvalue>1e39</currentcoeffvalue></PipeCoeff>")
        << "currentcoeffvalue";
    // Control characters, which a save drops, between the digits of a number.
    QTest::newRow("current coefficient beyond the range once saved")
        << QByteArray("<PipeCoeff><currentcoeffvalue>1\x17\x17"
                      "40340282346638528859811704183484516925440</currentcoeffvalue></PipeCoeff>")
        << "currentcoeffvalue";
    // With the control character dropped, this reads as 140, which is in range, so the file is
    // read.
    QTest::newRow("inside diameter read as saved") << pipeWithId("1\x02"
                                                                 "40")
                                                   << "";
    QTest::newRow("largest single") << pipeWithId("3.4028234e38") << "";
    QTest::newRow("unknown diameter") << pipeWithId("-1") << "";
}

// Accepted files are also written again and reopened, and their class IDs must come back the same.
// A refused file is Damaged, the error names the element in angle brackets, and the file is moved
// aside.
void TestPrefsFile::numbersTheProgramCannotKeepAreRefused() {
    QFETCH(QByteArray, body);
    QFETCH(QString, refusedKey);
    writeText(PrefsFile::FilePath(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KestrolanePrefs>" + body +
                                         "</KestrolanePrefs>\n");
    auto prefs = newPrefs();
    const PrefsFile::ReadResult r = PrefsFile::Read(prefs);
    if (refusedKey.isEmpty()) {
        QVERIFY2(r.outcome == PrefsFile::ReadOutcome::Read, qPrintable(r.error));
        // Written again and reopened, the classes are the same.
        QString error;
        QVERIFY2(PrefsFile::Write(PrefsFile::FilePath(), prefs, options(prefs), &error), qPrintable(error));
        auto back = newPrefs();
        QCOMPARE(PrefsFile::Read(back).outcome, PrefsFile::ReadOutcome::Read);
        QCOMPARE(back[0]->PipeType.size(), prefs[0]->PipeType.size());
        QCOMPARE(back[0]->PipeType[0]->ID, prefs[0]->PipeType[0]->ID);
        return;
    }
    QCOMPARE(r.outcome, PrefsFile::ReadOutcome::Damaged);
    QVERIFY2(r.error.contains("<" + refusedKey + ">"), qPrintable(r.error));
    QVERIFY(!r.movedTo.isEmpty());
    // The records were new, so an empty class list shows that nothing from the refused file was
    // kept.
    QVERIFY(prefs[0]->PipeType.empty());
    QCOMPARE(prefs[0]->PipeCoeff_CurrentValue, QString("150")); // factory defaults
}

void TestPrefsFile::numbersTheProgramCannotKeepAreNotWritten_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("key");
    QTest::newRow("inside diameter INF") << "id"
                                         << "id";
    QTest::newRow("coefficient value 1e39") << "value"
                                            << "value";
    QTest::newRow("current coefficient NAN") << "current"
                                             << "currentcoeffvalue";
    QTest::newRow("decimal orifice size of 1/0") << "osize"
                                                 << "osize";
}

// The writer refuses the same numbers the reader refuses. It names the element, and the file
// written earlier keeps its bytes.
void TestPrefsFile::numbersTheProgramCannotKeepAreNotWritten() {
    QFETCH(QString, what);
    QFETCH(QString, key);
    auto prefs = newPrefs();
    Globals::Setup_PrefDefaults(prefs, -1, -1);
    QString error;
    QVERIFY(PrefsFile::Write(PrefsFile::FilePath(), prefs, options(prefs), &error));
    const QByteArray before = readAll(PrefsFile::FilePath());

    auto o = options(prefs);
    if (what == "id") prefs[0]->PipeType.push_back(pipeType("X", {"1"}, {"INF"}));
    // The comma operator sets both coefficient lists under the one condition. The same goes for
    // the orifice size and the decimal option below.
    if (what == "value") o.coeffValues = QStringList{"1e39"}, o.coeffNames = QStringList{"Mine"};
    if (what == "current") prefs[0]->PipeCoeff_CurrentValue = "NAN";
    // 1/0 has no finite decimal value, so the decimal orifice size cannot be written.
    if (what == "osize") prefs[1]->OrificeSize = "1/0", o.osizeAsDecimal = true;
    QVERIFY(!PrefsFile::Write(PrefsFile::FilePath(), prefs, o, &error));
    QVERIFY2(error.contains("<" + key + ">"), qPrintable(error));
    QCOMPARE(readAll(PrefsFile::FilePath()), before);
}

// A class's sizes are the rows that "PipeType[@name=<its position>]//PipeSizes/Row" selects:
// classes whose names are not their positions, names twice, rows nested and rows elsewhere.
void TestPrefsFile::pipeSizesFoundAsTheirQueryFindsThem() {
    // Class A (name "1") has a row directly under PipeType, which the query does not select, and a
    // nested PipeSizes whose row it does select. B (name "0") has rows under a wrapper element,
    // and a lowercase "pipesizes" that XPath does not match. C is also named "1", and D has no
    // name attribute.
    const QByteArray file =
        "<KestrolanePrefs><Defaults_US><PipeTypes>"
        "<PipeType name=\"1\"><name>A</name><PipeSizes><Row><size>a1</size><id>1</id></Row>"
        "<PipeSizes><Row><size>a3</size><id>3</id></Row></PipeSizes>"
        "<Row><size>a2</size><id>2</id></Row></PipeSizes><Row><size>not</size><id>9</id></Row></PipeType>"
        "<PipeType name=\"0\"><name>B</name><x><PipeSizes><Row><size>b1</size><id>4</id></Row></PipeSizes></x>"
        "<pipesizes><Row><size>case</size><id>9</id></Row></pipesizes></PipeType>"
        "<PipeType name=\"1\"><name>C</name><PipeSizes><Row><size>c1</size><id>5</id></Row></PipeSizes></PipeType>"
        "<PipeType><name>D</name><PipeSizes><Row><size>d1</size><id>6</id></Row></PipeSizes></PipeType>"
        "</PipeTypes></Defaults_US></KestrolanePrefs>";
    writeText(PrefsFile::FilePath(), file);
    auto prefs = newPrefs();
    QCOMPARE(PrefsFile::Read(prefs).outcome, PrefsFile::ReadOutcome::Read);
    // The expected rows come from running the same XPath through XmlDocument on its own, with $n
    // bound to each position in turn.
    XmlDocument doc;
    doc.LoadText(file);
    const auto& types = prefs[0]->PipeType;
    QCOMPARE(types.size(), size_t(4));
    for (size_t j = 0; j < types.size(); ++j) {
        QStringList expected;
        for (const pugi::xml_node& row :
             doc.Select("/KestrolanePrefs/Defaults_US/PipeTypes/PipeType[@name=$n]//PipeSizes/Row",
                        {{"n", QString::number(j)}}))
            expected << XmlDocument::ChildText(row, "size");
        QCOMPARE(types[j]->Size, expected);
    }
    // Positions 2 and 3 match no name attribute, so C and D get no sizes of their own. C's row
    // goes to position 1 with A's.
    QCOMPARE(types[0]->Size, (QStringList{"b1"}));
    QCOMPARE(types[1]->Size, (QStringList{"a1", "a2", "a3", "c1"}));
    QCOMPARE(types[1]->ID, (QStringList{"1", "2", "3", "5"}));
    QVERIFY(types[2]->Size.isEmpty());
}

// A file of 20,000 pipe classes (2 MB) once took minutes: every class ran a query over the
// whole document. It now reads in one pass: as many queries as a file of one class.
void TestPrefsFile::manyPipeClassesReadInLinearTime() {
    // Builds a file of count classes, reads it into prefs, and returns the number of queries the
    // read evaluated. It returns 0 if the read did not succeed.
    const auto queriesToRead = [](int count, std::array<PrefTypePtr, 2>& prefs) {
        QByteArray file = "<KestrolanePrefs><Defaults_US><PipeTypes>";
        for (int j = 0; j < count; ++j)
            file += "<PipeType name=\"" + QByteArray::number(j) + "\"><name>T" + QByteArray::number(j) +
                    "</name><PipeSizes><Row><size>1</size><id>1.5</id></Row></PipeSizes></PipeType>";
        file += "</PipeTypes></Defaults_US></KestrolanePrefs>";
        writeText(PrefsFile::FilePath(), file);
        const quint64 before = XmlDocument::QueriesEvaluated();
        const PrefsFile::ReadOutcome outcome = PrefsFile::Read(prefs).outcome;
        return outcome == PrefsFile::ReadOutcome::Read ? XmlDocument::QueriesEvaluated() - before : 0;
    };
    auto one = newPrefs();
    const quint64 forOne = queriesToRead(1, one);
    QCOMPARE(one[0]->PipeType.size(), size_t(1));
    QVERIFY(forOne > 0); // the reader's queries are counted

    const int count = 20000;
    auto prefs = newPrefs();
    // 20,000 classes take the same number of queries as one class.
    QCOMPARE(queriesToRead(count, prefs), forOne);
    QCOMPARE(prefs[0]->PipeType.size(), size_t(count));
    // The last class is number count - 1 = 19999, so the full list was read in file order to its
    // end.
    QCOMPARE(prefs[0]->PipeType.back()->Name, QStringLiteral("T19999"));
    QCOMPARE(prefs[0]->PipeType.back()->Size, QStringList{"1"});
}

// Runs the tests under a QCoreApplication, without a GUI. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestPrefsFile)
#include "test_prefs_file.moc"
