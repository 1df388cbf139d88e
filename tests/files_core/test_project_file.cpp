// The project file: the exact text of a design with hostile names, round trips, atomic saves,
// the format decision, and each value rule of the reader (unit flag, project type, mode,
// coefficient, inside diameters and the pipe classes rebuilt from them), and files that cannot
// be read or are too large to be one.

#include "../common/failing_calls.h"

#include "files/core/old_project_file.h"
#include "files/core/project_file.h"
#include "files_fixture.h"
#include "model/number_text.h"
#include "platform/core/xml_document.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <cstring>
#include <limits>
#include <sys/resource.h>

using namespace kestrolane;
using namespace kestrolane::testing;
using namespace kestrolane::test;
using ProjectFile::ProjectValues;
using ProjectFile::ReadResult;
using Fault = kestrolane::testing::FailingCalls;
// Registers the fault step type so that it can be a column of data-driven tests, as in
// unreadableOrOversizedFileIsRefused_data.
Q_DECLARE_METATYPE(kestrolane::testing::FailingCalls::Step)

namespace {

// The exact text FileText must give for hostileDesign and hostileValues; goldenText compares the
// two byte for byte, and several tests use this file as an existing project that a save must
// replace or leave as it was.
const QString kGolden = QStringLiteral(KESTROLANE_TEST_DATA "/project_hostile_names.vxi");

// The design the golden file holds: every text that could break a tagged file is in a name.
SystemType hostileDesign() {
    SystemType s;
    // Quotes, angle brackets, an ampersand and text shaped like the real orifice-size element must
    // all be escaped on write and decoded on read, or the reader would take the wrong element.
    s.ProjectName = QStringLiteral("Smith & \"Sons\" <osize>9</osize>");
    // Holds the old format's separator, the VersionNum key and a closing root tag, so neither the
    // format decision nor the old-line reader may be misled by a name; formatDecidedByStructure
    // relies on this.
    s.ProjectName2 = QStringLiteral("O'Brien's VersionNum </Kestrolane> ||\u00B0|| \u00E9");
    s.ProjectType = 2;
    s.DischSize = "1.25";
    s.TransLengthPreV = 120.5f;
    s.TransPCPreV = "40";
    s.TransSizePreV = "2.00";
    s.ValveModel = "7204";
    s.TransLengthPostV = 35.25f;
    // This class is not in fx.catalogue; writingCatalogue adds it so its inside diameter can be
    // written, and reading the golden file must rebuild it.
    s.TransPCPostV = "SDR21 & Co";
    s.TransSizePostV = "1.50";
    s.ManifoldLift = 4.75f;
    s.ManifoldLength = 18;
    s.ManifoldPC = "80";
    s.ManifoldSize = "1.50";
    s.LateralsPerCell = 4;
    s.LateralLength = 62.5f;
    s.LateralPC = "40";
    s.LateralSize = "1.25";
    s.OrificeSize = 0.125f;
    s.OrificeSizeStr = "1/8";
    s.OrificeSpacing = 2.5f;
    s.ResidualHead = 5;
    s.Flowmeter = "None";
    s.Addon = 0.1f;
    // Holds "&amp;" as typed text: the writer must escape its ampersand again and the reader
    // decode only once, so the same five characters come back.
    s.AddonLbl = QStringLiteral("Filter <\"A\"> & 'B' R&amp;D");
    // Results are not stored: a file never carries them.
    s.TDH = 99;
    return s;
}

ProjectValues hostileValues() {
    ProjectValues v;
    // 0 is written as metricflag 0, the first of the "00" flags roundTrip expects for this row.
    v.MetricFlag = 0;
    // Written as pressurizedflag 0: the file stores this flag inverted, as modeFlag_data shows
    // with "0" meaning pressurized.
    v.PressurizedFlag = true;
    v.CurrentCoeff = 140;
    // A comma-separated list that also holds an ampersand, so the curve list must be escaped and
    // read back as one text.
    v.CurveList = QStringLiteral("P-10,P-20 & Co");
    return v;
}

// Every input field of the record as file text, so two records compare field by field.
QStringList inputTexts(const SystemType& s) {
    // A field added to the record must be added here as well, or round trips and the golden read
    // will not check it.
    const ProjectFile::RecordField fields[] = {
        &SystemType::ProjectName,     &SystemType::ProjectName2,    &SystemType::ProjectType,
        &SystemType::DischSize,       &SystemType::TransLengthPreV, &SystemType::TransPCPreV,
        &SystemType::TransSizePreV,   &SystemType::ValveModel,      &SystemType::TransLengthPostV,
        &SystemType::TransPCPostV,    &SystemType::TransSizePostV,  &SystemType::ManifoldLift,
        &SystemType::ManifoldLength,  &SystemType::ManifoldPC,      &SystemType::ManifoldSize,
        &SystemType::LateralsPerCell, &SystemType::LateralLength,   &SystemType::LateralPC,
        &SystemType::LateralSize,     &SystemType::OrificeSize,     &SystemType::OrificeSizeStr,
        &SystemType::OrificeSpacing,  &SystemType::ResidualHead,    &SystemType::Flowmeter,
        &SystemType::Addon,           &SystemType::AddonLbl,        &SystemType::DesignFlow,
        &SystemType::DischargeLift,
    };
    QStringList out;
    for (const auto& f : fields)
        out << ProjectFile::FieldText(s, f);
    return out;
}

// A current-format file of the given raw (already escaped) elements, in the given order.
QByteArray fileWith(const QList<QPair<QString, QString>>& elements) {
    // Values are put in raw, so a row can give the reader escapes, control characters or malformed
    // numbers that the writer itself would never produce.
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Kestrolane>\n";
    for (const auto& [key, value] : elements)
        out += "\t<" + key.toUtf8() + ">" + value.toUtf8() + "</" + key.toUtf8() + ">\n";
    out += "</Kestrolane>\n";
    return out;
}

// Finds the first opening tag by plain text search and returns everything up to the next closing
// tag, still escaped; for "<latlen>62.5</latlen>" and key "latlen" it returns "62.5", and
// "(absent)" when the tag never appears.
QString elementValue(const QByteArray& file, const QString& key) {
    const QString text = QString::fromUtf8(file);
    const QString open = "<" + key + ">";
    const qsizetype at = text.indexOf(open);
    return at < 0 ? QStringLiteral("(absent)")
                  : text.mid(at + open.size(), text.indexOf("</" + key + ">", at) - at - open.size());
}

} // namespace

// Both types are columns of roundTrip_data.
Q_DECLARE_METATYPE(kestrolane::SystemType)
Q_DECLARE_METATYPE(kestrolane::ProjectFile::ProjectValues)

class TestProjectFile : public QObject {
    Q_OBJECT

private slots:
    // The fixture is reset before every test, so the recorder's messages and changed preferences
    // never carry over.
    void init() { fx.reset(); }

    void goldenText();
    void goldenReadsBackEveryField();
    void roundTrip_data();
    void roundTrip();
    void singlesReadBackExactly_data();
    void singlesReadBackExactly();
    void failedSaveKeepsOldFileAndFlag_data();
    void failedSaveKeepsOldFileAndFlag();
    void saveReplacesFileAndClearsFlag();
    void absentOrMissingFileReadsNothingSilently();
    void unreadableOrOversizedFileIsRefused_data();
    void unreadableOrOversizedFileIsRefused();
    void formatDecidedByStructure_data();
    void formatDecidedByStructure();
    void unitFlag_data();
    void unitFlag();
    void projectType_data();
    void projectType();
    void modeFlag_data();
    void modeFlag();
    void tagsMatchCaseBlindFirstElementCounts();
    void absentKeysGiveZeroAndEmpty();
    void coefficient_data();
    void coefficient();
    void insideDiameters_data();
    void insideDiameters();
    void metricClassRebuiltInMillimetres();
    void namesSurviveSaveAndReopen_data();
    void namesSurviveSaveAndReopen();
    void numbersTheProgramCannotKeepAreRefused_data();
    void numbersTheProgramCannotKeepAreRefused();
    void overlongTextsAreRefusedNamingTheirKey_data();
    void overlongTextsAreRefusedNamingTheirKey();
    void nonFiniteValuesAreNeverWritten_data();
    void nonFiniteValuesAreNeverWritten();
    void applyToSetsOnlyTheFileFields();
    void readingChangesNoProgramState();
    void textsReadAsASaveKeepsThem_data();
    void textsReadAsASaveKeepsThem();
    void damagedOldFileReopensAsSaved();

private:
    // Gives the catalogue a class that only hostileDesign uses, in the US table (flag 0), and
    // PE100 in both tables, so FileText can look up the inside diameters it writes. fx.catalogue
    // itself stays without them, which is why reading rebuilds the class.
    PipeClassType writingCatalogue() {
        PipeClassType c = fx.catalogue;
        c.LoadUserClasses({pipeType("SDR21 & Co", {"1.50"}, {"1.72"}), pipeType("PE100", {"63"}, {"55.4"})},
                          0, true);
        c.LoadUserClasses({pipeType("PE100", {"63"}, {"55.4"})}, 1, true);
        return c;
    }
    // Parses bytes without a file, with the fixture's catalogue and preferences; a refusal reaches
    // the caller as UnsupportedFormatException, as unitFlag and projectType expect.
    ReadResult parse(const QByteArray& bytes) {
        return ProjectFile::ParseText(bytes, fx.catalogue, fx.prefs);
    }

    FilesFixture fx;
};

void TestProjectFile::goldenText() {
    PipeClassType catalogue = writingCatalogue();
    // The version text "2.19" is passed to every FileText and File_Write call here, so the golden
    // bytes depend on it too.
    const QByteArray text = ProjectFile::FileText(hostileDesign(), hostileValues(), catalogue, "2.19");
    const QByteArray golden = readAll(kGolden);
    QVERIFY(!golden.isEmpty());
    // Line by line first, so a difference names its line.
    const QList<QByteArray> got = text.split('\n'), want = golden.split('\n');
    for (qsizetype i = 0; i < qMin(got.size(), want.size()); ++i)
        QCOMPARE(got.at(i), want.at(i));
    QCOMPARE(text, golden);
    // 40 newlines is the line count when no name holds a line break; namesSurviveSaveAndReopen
    // adds to it for each LF in a name.
    QCOMPARE(text.count('\n'), 40);
}

void TestProjectFile::goldenReadsBackEveryField() {
    const std::optional<ReadResult> r = ProjectFile::File_Read(kGolden, fx.catalogue, fx.prefs, nullptr);
    QVERIFY(r.has_value());
    // Reading a valid file shows no message.
    QVERIFY(fx.recorder.asked.isEmpty());
    QCOMPARE(r->format, ProjectFile::Format::Current);
    SystemType read;
    r->ApplyTo(read);
    QCOMPARE(inputTexts(read), inputTexts(hostileDesign()));
    // The name holds an escaped "<osize>9</osize>": the orifice size is the real element's.
    QCOMPARE(read.OrificeSize, 0.125f);
    QCOMPARE(read.AddonLbl, QStringLiteral("Filter <\"A\"> & 'B' R&amp;D")); // decoded once
    // The current format always sets the unit flag, to 0 even when the element is missing, while
    // an old file leaves it empty, as startsFromACleanProject shows.
    QCOMPARE(r->MetricFlag, std::optional<qint64>(0));
    QCOMPARE(r->PressurizedFlag, true);
    QCOMPARE(r->CurrentCoeff, 140.0f);
    QCOMPARE(r->CurveList, hostileValues().CurveList);
    // The transport line after the valve uses a class the catalogue lacks: rebuilt from the file.
    QCOMPARE(r->UserClasses.size(), size_t(1));
    QCOMPARE(r->UserClasses[0]->Name, QStringLiteral("SDR21 & Co"));
    QCOMPARE(r->UserClasses[0]->Size, QStringList{"1.50"});
    QCOMPARE(r->UserClasses[0]->ID, QStringList{"1.72"});
}

void TestProjectFile::roundTrip_data() {
    QTest::addColumn<SystemType>("design");
    QTest::addColumn<ProjectValues>("values");
    QTest::addColumn<QString>("flags"); // metricflag + pressurizedflag as written

    QTest::newRow("pressurized US, hostile names") << hostileDesign() << hostileValues() << "00";

    // Tab, CR and LF, characters outside ASCII including one outside the Basic Multilingual Plane,
    // and a literal "&lt;" that must stay four characters of text.
    SystemType metric;
    metric.ProjectName = QStringLiteral("Tab\there, CR\r and LF\n inside");
    metric.ProjectName2 = QStringLiteral("\u65E5\u672C \U0001F600 &lt; stays text");
    metric.ProjectType = 1;
    metric.DesignFlow = 1.26f;
    metric.DischargeLift = 3.5f;
    metric.TransLengthPreV = 91.44f;
    metric.TransPCPreV = "PE100";
    metric.TransSizePreV = "63";
    metric.TransPCPostV = "40";
    metric.TransSizePostV = "50";
    metric.ValveModel = "None";
    metric.DischSize = "40";
    metric.Flowmeter = "25";
    // A negative add-on must keep its sign through the file.
    metric.Addon = -0.5f;
    metric.OrificeSizeStr = "3.2";
    metric.OrificeSize = 3.2f;
    ProjectValues mv;
    mv.MetricFlag = 1;
    mv.PressurizedFlag = false;
    mv.CurrentCoeff = 137.5f;
    // Metric 1 and, with the flag stored inverted, non-pressurized 1, so the flags read "11".
    QTest::newRow("non-pressurized metric") << metric << mv << "11";
}

void TestProjectFile::roundTrip() {
    QFETCH(SystemType, design);
    QFETCH(ProjectValues, values);
    QFETCH(QString, flags);
    QTemporaryDir dir;
    const QString path = dir.filePath("round trip.vxi");
    PipeClassType catalogue = writingCatalogue();
    // Set first so the test can see a successful write clear it.
    Globals::WeNeedToSaveFlag = true;
    QVERIFY(ProjectFile::File_Write(path, design, values, catalogue, "2.19", nullptr));
    QVERIFY(!Globals::WeNeedToSaveFlag);
    const QByteArray written = readAll(path);
    // The two flags are checked as the file holds them, before reading changes anything.
    QCOMPARE(elementValue(written, "metricflag") + elementValue(written, "pressurizedflag"), flags);

    const std::optional<ReadResult> r = ProjectFile::File_Read(path, fx.catalogue, fx.prefs, nullptr);
    QVERIFY(r.has_value());
    SystemType read;
    r->ApplyTo(read);
    QCOMPARE(inputTexts(read), inputTexts(design));
    QCOMPARE(r->MetricFlag, std::optional<qint64>(values.MetricFlag));
    QCOMPARE(r->PressurizedFlag, values.PressurizedFlag);
    QCOMPARE(PlainNumberText(r->CurrentCoeff), PlainNumberText(values.CurrentCoeff));
    QCOMPARE(r->CurveList, values.CurveList);
    // Written again from what was read, the file is the same byte for byte.
    ProjectValues again{*r->MetricFlag, r->PressurizedFlag, r->CurrentCoeff, r->CurveList};
    // The same writing catalogue is used as for the first save, so the inside diameters written
    // out are the same too.
    QCOMPARE(ProjectFile::FileText(read, again, catalogue, "2.19"), written);
}

// Values that are hard to write in short exact decimal form: repeating fractions, values at the
// ends of the float range, and one that needs many digits.
void TestProjectFile::singlesReadBackExactly_data() {
    QTest::addColumn<float>("value");
    QTest::newRow("tenth") << 0.1f;
    QTest::newRow("third") << 1.0f / 3.0f;
    QTest::newRow("tiny") << 1e-7f;
    QTest::newRow("large") << 123456.79f;
    // Written without an exponent this value has 39 digits before the point, the same text as the
    // "largest single" row of numbersTheProgramCannotKeepAreRefused_data.
    QTest::newRow("largest single") << 3.4028235e38f;
    QTest::newRow("negative") << -2.5f;
    // In plain decimal form this needs dozens of zeros after the point before its first digit, all
    // of which must be written and read back.
    QTest::newRow("smallest normal") << 1.17549435e-38f;
}

void TestProjectFile::singlesReadBackExactly() {
    QFETCH(float, value);
    SystemType s;
    s.LateralLength = value;
    ProjectValues v;
    // The coefficient is written from ProjectValues and not from the record, so both ways into the
    // file are checked.
    v.CurrentCoeff = value;
    const QByteArray text = ProjectFile::FileText(s, v, fx.catalogue, "2.19");
    const QString written = elementValue(text, "latlen");
    // A number must be written as plain decimal text for any float: no locale comma and no
    // exponent.
    QVERIFY2(!written.contains(u',') && !written.contains(u'e') && !written.contains(u'E'),
             qPrintable(written));
    const ReadResult r = parse(text);
    SystemType read;
    r.ApplyTo(read);
    QVERIFY2(read.LateralLength == value, qPrintable(written)); // exact, not fuzzy
    QVERIFY(r.CurrentCoeff == value);
}

void TestProjectFile::failedSaveKeepsOldFileAndFlag_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("disk full while writing") << "size limit";
    QTest::newRow("target is a folder") << "folder";
    QTest::newRow("folder does not exist") << "no folder";
}

void TestProjectFile::failedSaveKeepsOldFileAndFlag() {
    QFETCH(QString, how);
    QTemporaryDir dir;
    QString path = dir.filePath("project.vxi");
    const QByteArray old = readAll(kGolden);
    // The existing project that every failed save must leave as it was, byte for byte.
    QVERIFY(writeAll(path, old));
    // For "folder" the target is a directory, and for "no folder" its parent is missing;
    // project.vxi is still checked afterwards in both cases.
    if (how == "folder") {
        path = dir.filePath("a folder.vxi");
        QVERIFY(QDir().mkdir(path));
    } else if (how == "no folder") {
        path = dir.filePath("missing/project.vxi");
    }
    Globals::WeNeedToSaveFlag = true;
    PipeClassType catalogue = writingCatalogue();

    bool ok = true;
    if (how == "size limit") {
        // A real short write: the file system refuses bytes beyond 100 (EFBIG, no signal).
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // The previous handler is kept so that it can be put back after the write.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        // 100 bytes is far below the size of any whole file, so the write is cut short.
        small.rlim_cur = 100;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        ok = ProjectFile::File_Write(path, SystemType(), ProjectValues(), catalogue, "2.19", nullptr);
        // Both limits go back before any check, so a failed check leaves later tests writing
        // normally.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
    } else {
        ok = ProjectFile::File_Write(path, SystemType(), ProjectValues(), catalogue, "2.19", nullptr);
    }
    QVERIFY(!ok);
    QVERIFY(Globals::WeNeedToSaveFlag);
    // Exactly one message, with only an OK button and icon 0, and an explanation that is not
    // empty.
    QCOMPARE(fx.recorder.asked.size(), 1);
    QCOMPARE(fx.recorder.asked[0].message, QStringLiteral("An error occured in writing the project file:"));
    QVERIFY(!fx.recorder.asked[0].explanation.isEmpty());
    QCOMPARE(fx.recorder.asked[0].actionCaption, QStringLiteral("OK"));
    QVERIFY(fx.recorder.asked[0].cancelCaption.isEmpty() && fx.recorder.asked[0].alternateCaption.isEmpty());
    QCOMPARE(fx.recorder.asked[0].icon, qint64(0));
    // The old file is whole and nothing was left beside it.
    QCOMPARE(readAll(dir.filePath("project.vxi")), old);
    // Hidden files are listed too, so a temporary file left from the save would fail this check;
    // QDir::Files leaves out the folder the "folder" row made.
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(left, QStringList{"project.vxi"});
}

void TestProjectFile::saveReplacesFileAndClearsFlag() {
    QTemporaryDir dir;
    const QString path = dir.filePath("p.vxi");
    // Whatever the old content, after the save the file must hold the golden text and nothing
    // else.
    QVERIFY(writeAll(path, "an older and much longer content that must not survive in any part\n"));
    Globals::WeNeedToSaveFlag = true;
    PipeClassType catalogue = writingCatalogue();
    QVERIFY(ProjectFile::File_Write(path, hostileDesign(), hostileValues(), catalogue, "2.19", nullptr));
    QVERIFY(!Globals::WeNeedToSaveFlag);
    // A file written by File_Write must be the same bytes as FileText gives for the same design.
    QCOMPARE(readAll(path), readAll(kGolden));
    QVERIFY(fx.recorder.asked.isEmpty());

    // No file named: nothing written, no message, the flag stays.
    Globals::WeNeedToSaveFlag = true;
    QVERIFY(
        !ProjectFile::File_Write(QString(), hostileDesign(), hostileValues(), catalogue, "2.19", nullptr));
    QVERIFY(Globals::WeNeedToSaveFlag);
    QVERIFY(fx.recorder.asked.isEmpty());
}

// An empty name and a file that does not exist both give no result, with no message and no report,
// unlike an unreadable file.
void TestProjectFile::absentOrMissingFileReadsNothingSilently() {
    QTemporaryDir dir;
    QVERIFY(!ProjectFile::File_Read(QString(), fx.catalogue, fx.prefs, nullptr).has_value());
    QVERIFY(!ProjectFile::File_Read(dir.filePath("gone.vxi"), fx.catalogue, fx.prefs, nullptr).has_value());
    QVERIFY(fx.recorder.asked.isEmpty());
    QCOMPARE(fx.recorder.reports, 0);
}

void TestProjectFile::unreadableOrOversizedFileIsRefused_data() {
    QTest::addColumn<qint64>("size"); // > 0: the golden file made this large (sparse)
    QTest::addColumn<Fault::Step>("step");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("reason");
    const QString tooLarge = QStringLiteral("The file is larger than 64 MB; it is not read.");
    // 1 << 30 bytes is 1 GiB; 64 << 20 is 64 MiB, so the second row is one byte over the limit the
    // message names.
    QTest::newRow("1 GB") << (qint64(1) << 30) << Fault::Step::None << 0 << tooLarge;
    QTest::newRow("64 MB and a byte") << (qint64(64) << 20) + 1 << Fault::Step::None << 0 << tooLarge;
    // The read step fails with EIO, and the reason shown is the system's own text for that error.
    QTest::newRow("I/O error") << qint64(0) << Fault::Step::Read << EIO
                               << QString::fromLocal8Bit(std::strerror(EIO));
}

void TestProjectFile::unreadableOrOversizedFileIsRefused() {
    QFETCH(qint64, size);
    QFETCH(Fault::Step, step);
    QFETCH(int, error);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath("huge.vxi");
    QVERIFY(QFile::copy(kGolden, path));
    // Growing the copy adds no data, so even the gigabyte row needs no real disk space.
    if (size > 0) QVERIFY(QFile::resize(path, size));
    std::optional<ReadResult> r;
    {
        Fault fault(step, error);
        r = ProjectFile::File_Read(path, fx.catalogue, fx.prefs, nullptr);
    }
    // Refused before any byte is read (reading a whole gigabyte first once took 12 s).
    QCOMPARE(Fault::bytesRead(), qint64(0));
    QVERIFY(!r.has_value());
    QCOMPARE(fx.recorder.asked.size(), 1);
    QCOMPARE(fx.recorder.asked[0].message, QStringLiteral("An error occured in reading project file:"));
    // The explanation is the path, a colon and a blank, then the reason.
    QCOMPARE(fx.recorder.asked[0].explanation, path + ": " + reason);
    QCOMPARE(fx.recorder.reports, 0);
}

void TestProjectFile::formatDecidedByStructure_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("accepted");
    const QByteArray golden = readAll(kGolden);

    // The golden names hold VersionNum and the old separator, yet the file must still be read as
    // the current format.
    QTest::newRow("current file naming VersionNum") << golden << true;
    // A byte-order mark in front and CR LF line ends must not change the decision.
    QByteArray bom = "\xEF\xBB\xBF" + golden;
    bom.replace('\n', "\r\n");
    QTest::newRow("byte-order mark and CR LF") << bom << true;
    // VersionNum appears only in an attribute and the root is not the project root, so this is not
    // a project.
    QTest::newRow("pump data file")
        << QByteArray("<?xml version=\"1.0\"?>\n<PumpData>\n<Chart name=\"VersionNum\"/>\n</PumpData>\n")
        << false;
    QTest::newRow("plain text") << QByteArray("hello\nVersionNum is here\n") << false;
    QTest::newRow("empty file") << QByteArray() << false;
    // Cut just before the orifice-size element, so the root is never closed and the file is
    // refused.
    QTest::newRow("incomplete file") << golden.left(golden.indexOf("<osize>")) << false;
    QByteArray latin = golden;
    // One non-UTF-8 byte in a name: a current file is refused instead of being decoded some other
    // way.
    latin.replace("Smith", "Sm\xEFth");
    QTest::newRow("not UTF-8") << latin << false;
    // A first element that is not the project root is refused, even though a project root follows
    // it.
    QTest::newRow("root not first") << QByteArray(
                                           "<Other/>\n<Kestrolane>\n\t<osize>1</osize>\n</Kestrolane>\n")
                                    << false;
    QTest::newRow("old lines without a VersionNum entry")
        << QByteArray("Kestrolane\nOrificeSize||\xC2\xB0||0.125\n") << false;
    QTest::newRow("old file") << QByteArray(
                                     "Kestrolane\nVersionNum||\xC2\xB0||2\nOrificeSize||\xC2\xB0||0.125\n")
                              << true;
}

void TestProjectFile::formatDecidedByStructure() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, accepted);
    QTemporaryDir dir;
    const QString path = dir.filePath("candidate.vxi");
    QVERIFY(writeAll(path, bytes));
    const std::optional<ReadResult> r = ProjectFile::File_Read(path, fx.catalogue, fx.prefs, nullptr);
    QCOMPARE(r.has_value(), accepted);
    if (accepted) {
        QVERIFY(fx.recorder.asked.isEmpty());
        // Only current-format results are compared with hostileDesign, because the accepted old
        // file holds no names.
        if (r->format == ProjectFile::Format::Current) {
            SystemType read;
            r->ApplyTo(read);
            QCOMPARE(read.ProjectName2, hostileDesign().ProjectName2);
            QCOMPARE(read.OrificeSize, 0.125f);
        }
        return;
    }
    // A refused file gives one message, with only an OK button and icon 0.
    QCOMPARE(fx.recorder.asked.size(), 1);
    QCOMPARE(fx.recorder.asked[0].message, QStringLiteral("An error occured in reading project file:"));
    QVERIFY(!fx.recorder.asked[0].explanation.isEmpty());
    QCOMPARE(fx.recorder.asked[0].actionCaption, QStringLiteral("OK"));
    QVERIFY(fx.recorder.asked[0].cancelCaption.isEmpty() && fx.recorder.asked[0].alternateCaption.isEmpty());
    QCOMPARE(fx.recorder.asked[0].icon, qint64(0));
}

void TestProjectFile::unitFlag_data() {
    QTest::addColumn<QString>("element"); // the whole element line, or empty for none
    QTest::addColumn<int>("expected");    // -1: refused
    QTest::newRow("0") << "<metricflag>0</metricflag>" << 0;
    QTest::newRow("1") << "<metricflag>1</metricflag>" << 1;
    QTest::newRow("absent") << "" << 0;
    // An empty element reads as 0, the same as a missing one.
    QTest::newRow("empty") << "<metricflag></metricflag>" << 0;
    QTest::newRow("2") << "<metricflag>2</metricflag>" << -1;
    QTest::newRow("-1") << "<metricflag>-1</metricflag>" << -1;
    QTest::newRow("word") << "<metricflag>yes</metricflag>" << -1;
    // Only 0 and 1 are kept; 2, -1, a word and 1e300 make the whole file refused.
    QTest::newRow("huge") << "<metricflag>1e300</metricflag>" << -1;
}

void TestProjectFile::unitFlag() {
    QFETCH(QString, element);
    QFETCH(int, expected);
    // A bare root with no declaration; the orifice size after the flag shows that the unit flag
    // does not scale stored values.
    const QByteArray file = "<Kestrolane>\n\t" + element.toUtf8() + "\n\t<osize>2.5</osize>\n</Kestrolane>\n";
    if (expected < 0) {
        QVERIFY_THROWS_EXCEPTION(UnsupportedFormatException, parse(file));
        return;
    }
    const ReadResult r = parse(file);
    QCOMPARE(r.MetricFlag, std::optional<qint64>(expected));
    SystemType read;
    r.ApplyTo(read);
    QCOMPARE(read.OrificeSize, 2.5f); // taken unchanged in either unit system
}

// The value is cut toward zero, so 1.9 gives 1; 7 and -1 refuse the whole file.
void TestProjectFile::projectType_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("expected"); // -1: refused
    QTest::newRow("commercial") << "2" << 2;
    QTest::newRow("single family") << "0" << 0;
    QTest::newRow("cut toward zero") << "1.9" << 1;
    QTest::newRow("no such button") << "7" << -1;
    QTest::newRow("negative") << "-1" << -1;
}

void TestProjectFile::projectType() {
    QFETCH(QString, value);
    QFETCH(int, expected);
    const QByteArray file =
        fileWith({{"metricflag", "0"}, {"projectname1", "Kept?"}, {"projecttype", value}});
    if (expected < 0) {
        // Refused as a whole: nothing read before the bad value reaches the program.
        QVERIFY_THROWS_EXCEPTION(UnsupportedFormatException, parse(file));
        return;
    }
    SystemType read;
    parse(file).ApplyTo(read);
    QCOMPARE(read.ProjectType, qint64(expected));
}

// Of these rows only the exact text "0" means pressurized; 1, false, empty and a missing element
// all give non-pressurized.
void TestProjectFile::modeFlag_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("pressurized");
    QTest::newRow("0") << fileWith({{"pressurizedflag", "0"}}) << true;
    QTest::newRow("1") << fileWith({{"pressurizedflag", "1"}}) << false;
    QTest::newRow("false") << fileWith({{"pressurizedflag", "false"}}) << false;
    QTest::newRow("empty") << fileWith({{"pressurizedflag", ""}}) << false;
    QTest::newRow("absent") << fileWith({}) << false;
}

void TestProjectFile::modeFlag() {
    QFETCH(QByteArray, file);
    QFETCH(bool, pressurized);
    QCOMPARE(parse(file).PressurizedFlag, pressurized);
}

// The declaration and tags are in mixed case, opening and closing tags differ in case, and osize
// appears twice: the first element counts, so the size is 1.5 and not 9.
void TestProjectFile::tagsMatchCaseBlindFirstElementCounts() {
    const QByteArray file = "<?XML version=\"1.0\"?><KESTROLANE>\n\t<METRICFLAG>1</MetricFlag>\n"
                            "\t<OSize>1.5</osize>\n\t<osize>9</osize>\n</kestrolane>\n";
    const ReadResult r = parse(file);
    QCOMPARE(r.MetricFlag, std::optional<qint64>(1));
    SystemType read;
    r.ApplyTo(read);
    QCOMPARE(read.OrificeSize, 1.5f);
}

void TestProjectFile::absentKeysGiveZeroAndEmpty() {
    // An empty root, so every key is missing.
    const ReadResult r = parse("<Kestrolane></Kestrolane>");
    // The target is filled first, so ApplyTo must overwrite every input field, not only those the
    // file holds.
    SystemType filled = hostileDesign();
    r.ApplyTo(filled);
    QCOMPARE(inputTexts(filled), inputTexts(SystemType())); // not the preference defaults
    QCOMPARE(r.CurveList, QString());
    QCOMPARE(r.CurrentCoeff, 150.0f); // only the coefficient falls back to the preference
    QCOMPARE(r.MetricFlag, std::optional<qint64>(0));
    QVERIFY(r.UserClasses.empty());
}

// A stored 0 is treated like a missing element: both take the preference.
void TestProjectFile::coefficient_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("preference");
    QTest::addColumn<float>("expected");
    QTest::newRow("130") << fileWith({{"currentcoeffvalue", "130"}}) << "150" << 130.0f;
    QTest::newRow("0 takes the preference") << fileWith({{"currentcoeffvalue", "0"}}) << "120" << 120.0f;
    QTest::newRow("absent takes the preference") << fileWith({}) << "140" << 140.0f;
}

void TestProjectFile::coefficient() {
    QFETCH(QByteArray, file);
    QFETCH(QString, preference);
    QFETCH(float, expected);
    // The preference is text; the result must hold it as a float.
    fx.prefs[0]->PipeCoeff_CurrentValue = preference;
    QCOMPARE(parse(file).CurrentCoeff, expected);
}

void TestProjectFile::insideDiameters_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("where");       // "", "prefs" or "catalogue": who already knows XPipe
    QTest::addColumn<QStringList>("rebuilt"); // "name:size=id" per rebuilt size

    // A US file with a transport segment before the valve of class transpc, size 1.25 and stored
    // ID 1.3, and a lateral of class latpc, size 1.25 and stored ID latid.
    auto file = [](const QString& latpc, const QString& latid, const QString& transpc = "40") {
        return fileWith({{"metricflag", "0"},
                         {"transpcprev", transpc},
                         {"transsizeprev", "1.25"},
                         {"transprevid", "1.3"},
                         {"latpc", latpc},
                         {"latsize", "1.25"},
                         {"latid", latid}});
    };
    // Class 40 is in the catalogue, so its stored 9.99 is ignored and nothing is rebuilt.
    QTest::newRow("known class ignores the stored diameter") << file("40", "9.99") << "" << QStringList{};
    QTest::newRow("missing class rebuilt") << file("XPipe", "1.3") << "" << QStringList{"XPipe:1.25=1.3"};
    // The two segments name the class in different case; both rebuilt entries take the spelling of
    // the transport segment, which comes first in the file.
    QTest::newRow("same class and size twice")
        << file("XPipe", "1.3", "xpipe") << "" << QStringList{"xpipe:1.25=1.3", "xpipe:1.25=1.3"};
    // A class is rebuilt only from a readable diameter above 0: -1, 0, empty and a word all leave
    // it out.
    QTest::newRow("unknown diameter -1 not rebuilt") << file("XPipe", "-1") << "" << QStringList{};
    QTest::newRow("diameter 0 not rebuilt") << file("XPipe", "0") << "" << QStringList{};
    QTest::newRow("no diameter not rebuilt") << file("XPipe", "") << "" << QStringList{};
    QTest::newRow("unreadable diameter not rebuilt") << file("XPipe", "wide") << "" << QStringList{};
    // A class in the preferences counts as known, but one the catalogue holds from the previous
    // project does not, so that one is rebuilt.
    QTest::newRow("a preference class is known") << file("XPipe", "1.3") << "prefs" << QStringList{};
    QTest::newRow("the previous project's class is not")
        << file("XPipe", "1.3") << "catalogue" << QStringList{"XPipe:1.25=1.3"};
}

void TestProjectFile::insideDiameters() {
    QFETCH(QByteArray, file);
    QFETCH(QString, where);
    QFETCH(QStringList, rebuilt);
    if (where == "prefs") fx.prefs[0]->PipeType = {pipeType("XPipe", {"1.25"}, {"1.3"})};
    if (where == "catalogue") fx.catalogue.LoadUserClasses({pipeType("XPipe", {"1.25"}, {"1.3"})}, 0, true);
    const ReadResult r = parse(file);
    QStringList got;
    // Every rebuilt class becomes one text per size, name:size=id, so order and repeats are
    // compared too.
    for (const PipeTypePtr& c : r.UserClasses)
        for (qsizetype k = 0; k < c->Size.size(); ++k)
            got << c->Name + ":" + c->Size[k] + "=" + c->ID.value(k);
    QCOMPARE(got, rebuilt);
}

void TestProjectFile::metricClassRebuiltInMillimetres() {
    const QByteArray file =
        fileWith({{"metricflag", "1"}, {"latpc", "XPipe"}, {"latsize", "32"}, {"latid", "1.3"}});
    const ReadResult r = parse(file);
    QCOMPARE(r.UserClasses.size(), size_t(1));
    // The stored diameter is in inches; a metric file's rebuilt class holds it in millimetres: 1.3
    // × 25.4 = 33.02.
    const QString mm = PlainNumberText(Globals::UnitConvert(1.3f, Globals::kInch, Globals::kMillimetre));
    QCOMPARE(r.UserClasses[0]->ID, QStringList{mm});
    QCOMPARE(mm, QStringLiteral("33.02"));
    // Merged as the window does, the lookup answers the stored inches again.
    fx.catalogue.LoadUserClasses(r.UserClasses, *r.MetricFlag, true);
    // The lookup converts back from millimetres, so it is compared within a small tolerance
    // instead of exactly.
    QVERIFY(qAbs(fx.catalogue.PipeID("xpipe", "32", 1) - 1.3f) < 1e-6f);
    QCOMPARE(fx.catalogue.PipeID("XPipe", "32", 0), -1.0f); // the US table is untouched
}

void TestProjectFile::applyToSetsOnlyTheFileFields() {
    SystemType target;
    // These fields are not among the file's fields, so ApplyTo must keep the values set here.
    target.TDH = 12.5f;
    target.NumberOfZones = 3;
    target.LateralPipeID = 1.38f;
    parse(readAll(kGolden)).ApplyTo(target);
    QCOMPARE(target.TDH, 12.5f);
    QCOMPARE(target.NumberOfZones, qint64(3));
    QCOMPARE(target.LateralPipeID, 1.38f);
    QCOMPARE(inputTexts(target), inputTexts(hostileDesign()));
}

void TestProjectFile::readingChangesNoProgramState() {
    // The open project, as the window holds it.
    Globals::SysVal = std::make_shared<SystemType>(hostileDesign());
    Globals::MetricFlag = 1;
    Globals::WeNeedToSaveFlag = true;
    Globals::OpenSaveFileName = "open.vxi";
    // The open project's catalogue is a copy of the fixture's, so its US class names can be
    // compared after both reads.
    Globals::PipeData = std::make_shared<PipeClassType>(fx.catalogue);
    const QStringList namesBefore = Globals::PipeData->USPipeNames;
    QTemporaryDir dir;
    const QString bad = dir.filePath("bad.vxi"), good = dir.filePath("good.vxi");
    // Names and unit flag come before the bad project type: none of them may reach the project.
    QVERIFY(
        writeAll(bad, fileWith({{"metricflag", "0"}, {"projectname1", "Intruder"}, {"projecttype", "7"}})));
    // A good file that needs a rebuilt class, so it shows that even a successful read does not
    // merge classes into the open catalogue.
    QVERIFY(writeAll(good, fileWith({{"metricflag", "0"},
                                     {"projectname1", "Other"},
                                     {"latpc", "XPipe"},
                                     {"latsize", "1.25"},
                                     {"latid", "1.3"}})));
    QVERIFY(!ProjectFile::File_Read(bad, *Globals::PipeData, fx.prefs, nullptr).has_value());
    QVERIFY(ProjectFile::File_Read(good, *Globals::PipeData, fx.prefs, nullptr).has_value());
    // Neither the refused read nor the accepted one changes the open project, its unit flag, its
    // save flag or its file name.
    QCOMPARE(inputTexts(*Globals::SysVal), inputTexts(hostileDesign()));
    QCOMPARE(Globals::MetricFlag, qint64(1));
    QVERIFY(Globals::WeNeedToSaveFlag);
    QCOMPARE(Globals::OpenSaveFileName, QStringLiteral("open.vxi"));
    QCOMPARE(Globals::PipeData->USPipeNames, namesBefore); // the rebuilt class waits for the commit
}

// Characters that XML 1.0 cannot carry, which are NUL, the other C0 controls, U+FFFE, U+FFFF and
// lone surrogates, are left out on save; tab, CR, LF and a whole surrogate pair come back, and
// character references typed as text stay text.
void TestProjectFile::namesSurviveSaveAndReopen_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected"); // what a reopened project holds
    QTest::newRow("NUL") << QStringLiteral("Smith\u0000Farm") << QStringLiteral("SmithFarm");
    // A lone CR must come back as CR, so the writer has to keep it from the line-end handling that
    // XML applies when a file is read.
    QTest::newRow("CR") << QStringLiteral("line\rbreak") << QStringLiteral("line\rbreak");
    QTest::newRow("CR LF") << QStringLiteral("a\r\nb\r") << QStringLiteral("a\r\nb\r");
    QTest::newRow("tab and LF") << QStringLiteral("\ta\nb\t") << QStringLiteral("\ta\nb\t");
    QTest::newRow("other C0 controls")
        << QStringLiteral("\u0001a\u0008b\u000Bc\u000C\u001Bd\u001F") << QStringLiteral("abcd");
    QTest::newRow("U+FFFE and U+FFFF") << QStringLiteral("x\uFFFEy\uFFFFz") << QStringLiteral("xyz");
    QTest::newRow("lone surrogates") << QString("a") + QChar(0xD800) + "b" + QChar(0xDC00) + "c"
                                     << QStringLiteral("abc");
    QTest::newRow("a surrogate pair stays") << QStringLiteral("\U0001F600!") << QStringLiteral("\U0001F600!");
    QTest::newRow("typed character reference stays text")
        << QStringLiteral("&#13; &#x0;") << QStringLiteral("&#13; &#x0;");
}

void TestProjectFile::namesSurviveSaveAndReopen() {
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath("names.vxi");
    SystemType design = hostileDesign();
    design.ProjectName = name;
    // The name goes into two fields, one written early in the file and one late.
    design.AddonLbl = name;
    PipeClassType catalogue = writingCatalogue();
    QVERIFY(ProjectFile::File_Write(path, design, hostileValues(), catalogue, "2.19", nullptr));
    const QByteArray written = readAll(path);
    XmlDocument doc; // the file is well-formed XML, whatever the name held
    doc.LoadText(written);
    // Each LF in the name adds one line in each of the two fields: "\ta\nb\t" gives 42 lines.
    QCOMPARE(written.count('\n'), 40 + expected.count(u'\n') * 2);

    const std::optional<ReadResult> r = ProjectFile::File_Read(path, fx.catalogue, fx.prefs, nullptr);
    QVERIFY(r.has_value());
    QVERIFY(fx.recorder.asked.isEmpty());
    SystemType read;
    r->ApplyTo(read);
    QCOMPARE(read.ProjectName, expected);
    QCOMPARE(read.AddonLbl, expected);
    // Saved again, the reopened project gives the same file.
    ProjectValues again{*r->MetricFlag, r->PressurizedFlag, r->CurrentCoeff, r->CurveList};
    QCOMPARE(ProjectFile::FileText(read, again, catalogue, "2.19"), written);
}

void TestProjectFile::numbersTheProgramCannotKeepAreRefused_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("refusedKey"); // empty: the file is read
    // Forty nines exceed both the largest float and the largest qint64.
    const QString nines40(40, u'9');
    // Every file has a lateral of class XPipe at size 1.25 that the catalogue lacks, so latid is a
    // diameter a rebuild would read.
    auto current = [](const char* key, const QString& value) {
        return fileWith({{"metricflag", "0"}, {"latpc", "XPipe"}, {"latsize", "1.25"}, {key, value}});
    };
    QTest::newRow("1e39") << current("latlen", "1e39") << "latlen";
    QTest::newRow("-1e39") << current("rhead", "-1e39") << "rhead";
    QTest::newRow("40 nines") << current("designflow", nines40) << "designflow";
    QTest::newRow("40 nines in an integer") << current("latspercell", nines40) << "latspercell";
    // Infinity and NaN are refused in any case and after a leading blank.
    QTest::newRow("INF as once written") << current("addon", "INF") << "addon";
    QTest::newRow("-inf") << current("ospace", " -inf") << "ospace";
    QTest::newRow("NAN") << current("osize", "NAN") << "osize";
    QTest::newRow("coefficient 1e39") << current("currentcoeffvalue", "1e39") << "currentcoeffvalue";
    QTest::newRow("rebuilt diameter 1e999") << current("latid", "1e999") << "latid";
    // A non-finite diameter is refused even on a segment whose stored diameter is not used for a
    // rebuild.
    QTest::newRow("known segment's diameter INF") << current("manid", "INF") << "manid";
    // The largest float written out in full is in range and is kept.
    QTest::newRow("largest single") << current("latlen", "340282346638528859811704183484516925440") << "";
    QTest::newRow("largest integer") << current("latspercell", "9223372036854775807") << "";
    // A value too small for a float reads as 0 and is kept, not refused.
    QTest::newRow("tiny underflows to 0") << current("latlen", "1e-60") << "";
    // Text that is not a number reads as 0; "information" begins with "inf" and still must not be
    // taken as infinity.
    QTest::newRow("words read as 0") << current("latlen", "information") << "";
    const QByteArray sep = OldProjectFile::Separator().toUtf8();
    // The old format follows the same rule, and the message names the key as the old file spells
    // it.
    QTest::newRow("old format 1e39") << QByteArray("Kestrolane\nVersionNum" + sep + "2.0\nLateralLength" +
                                                   sep + "1e39\n")
                                     << "LateralLength";
    // 3e38 is below the largest float, so this old file is read.
    QTest::newRow("old format in range")
        << QByteArray("Kestrolane\nVersionNum" + sep + "2.0\nLateralLength" + sep + "3e38\n") << "";
}

void TestProjectFile::numbersTheProgramCannotKeepAreRefused() {
    QFETCH(QByteArray, file);
    QFETCH(QString, refusedKey);
    QTemporaryDir dir;
    const QString path = dir.filePath("numbers.vxi");
    QVERIFY(writeAll(path, file));
    const std::optional<ReadResult> r = ProjectFile::File_Read(path, fx.catalogue, fx.prefs, nullptr);
    if (!refusedKey.isEmpty()) {
        QVERIFY(!r.has_value());
        QCOMPARE(fx.recorder.asked.size(), 1);
        QCOMPARE(fx.recorder.asked[0].message, QStringLiteral("An error occured in reading project file:"));
        // The explanation names the refused key in angle brackets, in the old format as well as
        // the current one.
        QVERIFY2(fx.recorder.asked[0].explanation.contains("<" + refusedKey + ">"),
                 qPrintable(fx.recorder.asked[0].explanation));
        return;
    }
    QVERIFY(r.has_value());
    QVERIFY(fx.recorder.asked.isEmpty());
    // What was read is saved and reopened unchanged.
    SystemType read;
    r->ApplyTo(read);
    const QString again = dir.filePath("again.vxi");
    // An old file leaves the unit flag empty, so 0 is used for the save.
    ProjectValues values{r->MetricFlag.value_or(0), r->PressurizedFlag, r->CurrentCoeff, r->CurveList};
    QVERIFY(ProjectFile::File_Write(again, read, values, fx.catalogue, "2.19", nullptr));
    const std::optional<ReadResult> back = ProjectFile::File_Read(again, fx.catalogue, fx.prefs, nullptr);
    QVERIFY(back.has_value());
    SystemType reread;
    back->ApplyTo(reread);
    QCOMPARE(inputTexts(reread), inputTexts(read));
    QVERIFY(fx.recorder.asked.isEmpty());
}

// A text longer than a line edit holds was not saved by this program: it is refused with the
// reading-error message naming its key, in both formats, however long it is. The bound counts
// the characters the field would show, not the escaped bytes of the file.
void TestProjectFile::overlongTextsAreRefusedNamingTheirKey_data() {
    QTest::addColumn<bool>("oldFormat");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("unit");  // the value is this text repeated
    QTest::addColumn<QString>("shown"); // what one unit is in the field
    QTest::addColumn<qint64>("count");
    QTest::addColumn<bool>("refused");
    // The limit is counted in characters as the field would show them.
    constexpr qint64 bound = ProjectFile::kMaxFieldText;
    // 15 MB is well below the 64 MB file limit, so only the text rule can refuse these rows.
    constexpr qint64 fifteenMegabytes = 15 * 1024 * 1024;
    QTest::newRow("name at the bound") << false << "projectname1"
                                       << "x"
                                       << "x" << bound << false;
    // Each "&amp;" is one character in the field, so the escaped value at the limit is five times
    // longer in the file and must still be accepted.
    QTest::newRow("escaped name at the bound") << false << "projectname1"
                                               << "&amp;"
                                               << "&" << bound << false;
    QTest::newRow("name one over") << false << "projectname1"
                                   << "x"
                                   << "x" << bound + 1 << true;
    QTest::newRow("name of 15 MB") << false << "projectname1"
                                   << "x"
                                   << "x" << fifteenMegabytes << true;
    // Each é is two bytes in UTF-8, yet the limit counts characters, so one over the limit is
    // still refused.
    QTest::newRow("second name one over") << false << "projectname2" << QStringLiteral("\u00E9")
                                          << QStringLiteral("\u00E9") << bound + 1 << true;
    QTest::newRow("add-on label one over") << false << "addonlbl"
                                           << "x"
                                           << "x" << bound + 1 << true;
    QTest::newRow("pipe class of 15 MB") << false << "latpc"
                                         << "x"
                                         << "x" << fifteenMegabytes << true;
    QTest::newRow("old name at the bound") << true << "ProjectName"
                                           << "x"
                                           << "x" << bound << false;
    QTest::newRow("old name one over") << true << "ProjectName"
                                       << "x"
                                       << "x" << bound + 1 << true;
    QTest::newRow("old second name of 15 MB") << true << "ProjectName2"
                                              << "x"
                                              << "x" << fifteenMegabytes << true;
}

void TestProjectFile::overlongTextsAreRefusedNamingTheirKey() {
    QFETCH(bool, oldFormat);
    QFETCH(QString, key);
    QFETCH(QString, unit);
    QFETCH(QString, shown);
    QFETCH(qint64, count);
    QFETCH(bool, refused);
    const QString value = unit.repeated(count);
    QByteArray file;
    if (oldFormat) {
        const QByteArray sep = OldProjectFile::Separator().toUtf8();
        // The old file is built inline, with the key spelled as the old format spells it.
        file = "Kestrolane\nVersionNum" + sep + "2.0\n" + key.toUtf8() + sep + value.toUtf8() + "\n";
    } else {
        file = fileWith({{"metricflag", "0"}, {key, value}});
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("long.vxi");
    QVERIFY(writeAll(path, file));
    const std::optional<ReadResult> r = ProjectFile::File_Read(path, fx.catalogue, fx.prefs, nullptr);
    if (refused) {
        QVERIFY(!r.has_value());
        QCOMPARE(fx.recorder.asked.size(), 1);
        QCOMPARE(fx.recorder.asked[0].message, QStringLiteral("An error occured in reading project file:"));
        QVERIFY2(fx.recorder.asked[0].explanation.contains("<" + key + ">"),
                 qPrintable(fx.recorder.asked[0].explanation.left(200)));
        // A message, not the value: the explanation stays short.
        QVERIFY(fx.recorder.asked[0].explanation.size() < 200);
        return;
    }
    QVERIFY(r.has_value());
    QVERIFY(fx.recorder.asked.isEmpty());
    SystemType read;
    r->ApplyTo(read);
    // Only rows for the first name are accepted, so ProjectName is the field to check.
    QCOMPARE(read.ProjectName, shown.repeated(count));
    // The longest name is saved and reopened whole.
    const QString again = dir.filePath("again.vxi");
    // An old file leaves the unit flag empty, so 0 is used for the save.
    ProjectValues values{r->MetricFlag.value_or(0), r->PressurizedFlag, r->CurrentCoeff, r->CurveList};
    QVERIFY(ProjectFile::File_Write(again, read, values, fx.catalogue, "2.19", nullptr));
    const std::optional<ReadResult> back = ProjectFile::File_Read(again, fx.catalogue, fx.prefs, nullptr);
    QVERIFY(back.has_value());
    SystemType reread;
    back->ApplyTo(reread);
    QCOMPARE(reread.ProjectName, read.ProjectName);
}

void TestProjectFile::nonFiniteValuesAreNeverWritten_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("key");
    QTest::newRow("infinite length") << "inf"
                                     << "latlen";
    QTest::newRow("negative infinite addon") << "-inf"
                                             << "addon";
    QTest::newRow("NaN flow") << "nan"
                              << "designflow";
    QTest::newRow("NaN coefficient") << "coeff"
                                     << "currentcoeffvalue";
}

void TestProjectFile::nonFiniteValuesAreNeverWritten() {
    QFETCH(QString, what);
    QFETCH(QString, key);
    QTemporaryDir dir;
    const QString path = dir.filePath("project.vxi");
    const QByteArray old = readAll(kGolden);
    QVERIFY(writeAll(path, old));
    SystemType design = hostileDesign();
    ProjectValues values = hostileValues();
    if (what == "inf") design.LateralLength = std::numeric_limits<float>::infinity();
    if (what == "-inf") design.Addon = -std::numeric_limits<float>::infinity();
    if (what == "nan") design.DesignFlow = std::numeric_limits<float>::quiet_NaN();
    if (what == "coeff") values.CurrentCoeff = std::numeric_limits<float>::quiet_NaN();
    PipeClassType catalogue = writingCatalogue();
    Globals::WeNeedToSaveFlag = true;
    // A non-finite value refuses the save before anything is written, so the save flag stays set.
    QVERIFY(!ProjectFile::File_Write(path, design, values, catalogue, "2.19", nullptr));
    QVERIFY(Globals::WeNeedToSaveFlag);
    QCOMPARE(fx.recorder.asked.size(), 1);
    QCOMPARE(fx.recorder.asked[0].message, QStringLiteral("An error occured in writing the project file:"));
    // The explanation names the element that could not be written.
    QVERIFY2(fx.recorder.asked[0].explanation.contains("<" + key + ">"),
             qPrintable(fx.recorder.asked[0].explanation));
    QCOMPARE(readAll(path), old);
}

void TestProjectFile::textsReadAsASaveKeepsThem_data() {
    QTest::addColumn<QByteArray>("file");
    // A save leaves out the characters XML cannot carry; a reading leaves them out as well, so
    // a size that holds one is the catalogue's size before the save as after it.
    QTest::newRow("old format") << QByteArrayLiteral("Kestrolane\rVersionNum||\xB0||2.0\r"
                                                     "TransPC||\xB0||40\rTransSize||\xB0||2.00\x04\0\r");
    // The same control characters in the current format, in a pipe size and in the pump selection
    // list.
    QTest::newRow("current format") << fileWith({{"metricflag", "0"},
                                                 {"transpcprev", "40"},
                                                 {"transsizeprev", QString("2.00\u0004")},
                                                 {"pumpselections", QString("P-10,\u0001P-20")}});
}

void TestProjectFile::textsReadAsASaveKeepsThem() {
    QFETCH(QByteArray, file);
    const ReadResult r = parse(file);
    SystemType read;
    r.ApplyTo(read);
    QCOMPARE(read.TransPCPreV, QStringLiteral("40"));
    QCOMPARE(read.TransSizePreV, QStringLiteral("2.00"));
    QVERIFY(r.UserClasses.empty()); // the catalogue knows the size: nothing to rebuild
    // The control character is left out of the curve list as well.
    QVERIFY(!r.CurveList.contains(QChar(1)));
    PipeClassType catalogue = fx.catalogue;
    const QByteArray saved =
        ProjectFile::FileText(read, {0, r.PressurizedFlag, r.CurrentCoeff, r.CurveList}, catalogue, "2.19");
    // The saved inside diameter is the catalogue's own for class 40 at size 2.00, so the size was
    // found once its control characters were left out.
    QCOMPARE(elementValue(saved, "transprevid"), PlainNumberText(catalogue.PipeID("40", "2.00", 0)));
    const ReadResult again = parse(saved);
    SystemType reread;
    again.ApplyTo(reread);
    QCOMPARE(inputTexts(reread), inputTexts(read));
    QCOMPARE(again.CurveList, r.CurveList);
}

// A damaged old file found by fuzzing (control characters after a pipe size, a separator
// missing): it opens, and saved and reopened it is the same project.
void TestProjectFile::damagedOldFileReopensAsSaved() {
    const QString path = QStringLiteral(KESTROLANE_TEST_DATA "/fuzz/project_old_control_characters.vxi");
    const std::optional<ReadResult> r = ProjectFile::File_Read(path, fx.catalogue, fx.prefs, nullptr);
    QVERIFY(r.has_value());
    QCOMPARE(r->format, ProjectFile::Format::Old);
    SystemType read;
    r->ApplyTo(read);
    QCOMPARE(read.TransSizePreV, QStringLiteral("2.00"));
    PipeClassType catalogue = fx.catalogue;
    // The rebuilt classes are merged, as the window would, so the save can find their inside
    // diameters.
    catalogue.LoadUserClasses(r->UserClasses, 0, true);
    const ProjectValues values{0, r->PressurizedFlag, r->CurrentCoeff, r->CurveList};
    QTemporaryDir dir;
    const QString saved = dir.filePath("saved.vxi");
    QVERIFY(ProjectFile::File_Write(saved, read, values, catalogue, "2.19", nullptr));
    const std::optional<ReadResult> again = ProjectFile::File_Read(saved, fx.catalogue, fx.prefs, nullptr);
    QVERIFY(again.has_value());
    SystemType reread;
    again->ApplyTo(reread);
    PipeClassType catalogueAgain = fx.catalogue;
    catalogueAgain.LoadUserClasses(again->UserClasses, 0, true);
    // The saved file is in the current format, so its unit flag is always set and can be
    // dereferenced.
    const ProjectValues valuesAgain{*again->MetricFlag, again->PressurizedFlag, again->CurrentCoeff,
                                    again->CurveList};
    // Written again from the reopened project and its own rebuilt classes, the text matches the
    // saved file byte for byte.
    QCOMPARE(ProjectFile::FileText(reread, valuesAgain, catalogueAgain, "2.19"), readAll(saved));
    QVERIFY(fx.recorder.asked.isEmpty());
}

QTEST_GUILESS_MAIN(TestProjectFile)
#include "test_project_file.moc"
