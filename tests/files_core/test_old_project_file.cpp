// The old line-based project files: both kinds in UTF-8 and Latin-1 with every line end, the
// entry rules, the clean start, and the structure a file needs to be read at all.

#include "files/core/old_project_file.h"
#include "files/core/project_file.h"
#include "files_fixture.h"

#include <QtTest>

using namespace kestrolane;
using namespace kestrolane::test;
using ProjectFile::ReadResult;

namespace {

// Every entry the tests build joins key and value with these bytes; rows that need the separator
// in another encoding spell out its bytes themselves instead.
const QByteArray kSep = "||\xC2\xB0||"; // the separator in UTF-8

// Builds a small old-format file: the kind marker alone on the first line, then the VersionNum
// entry that structureRequired shows a file must have, then each entry on its own LF-ended line.
// With marker "Kestrolane" and no entries the result is "Kestrolane\nVersionNum" + kSep + "2.0\n",
// which is enough for kindMarker.
QByteArray oldFile(const QByteArray& marker, const QList<QByteArray>& entries) {
    QByteArray out = marker + "\nVersionNum" + kSep + "2.0\n";
    for (const QByteArray& e : entries)
        out += e + "\n";
    return out;
}

// Splits the bytes into lines and hands them straight to the old reader, with no file or message
// handling around it, so a refusal reaches the test as the exception itself; 150.0f and 0 are
// passed through unchanged.
ReadResult readOld(const QByteArray& bytes) {
    return OldProjectFile::File_ReadOld(OldProjectFile::Lines(bytes), 150.0f, 0);
}

// Target is taken by value, so ApplyTo fills a copy; a test that passes a prepared target can then
// see which fields ApplyTo leaves as they were.
SystemType applied(const ReadResult& r, SystemType target = SystemType()) {
    r.ApplyTo(target);
    return target;
}

} // namespace

class TestOldProjectFile : public QObject {
    Q_OBJECT

private slots:
    // The fixture is reset before every test, so messages recorded and preferences changed in one
    // test cannot reach the next.
    void init() { fx.reset(); }

    void pressurizedFixtures_data();
    void pressurizedFixtures();
    void nonPressurizedFixtures_data();
    void nonPressurizedFixtures();
    void kindMarker_data();
    void kindMarker();
    void entryRules_data();
    void entryRules();
    void startsFromACleanProject();
    void structureRequired_data();
    void structureRequired();

private:
    // Supplies the catalogue, the preferences and the message recorder that every reader call here
    // is given.
    FilesFixture fx;
};

// Each row is a fixture file of the pressurized kind; together with the non-pressurized rows, both
// encodings and each of LF, CR and CR LF are covered.
void TestOldProjectFile::pressurizedFixtures_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("UTF-8, LF") << "old_pressurized_utf8.vxi";
    QTest::newRow("Latin-1, CR") << "old_pressurized_latin1.vxi";
}

// Both rows must give the same values, so neither the encoding nor the line end may change what is
// read.
void TestOldProjectFile::pressurizedFixtures() {
    QFETCH(QString, file);
    // Through the project reader, which tells the format by the file's structure.
    const std::optional<ReadResult> r = ProjectFile::File_Read(
        QStringLiteral(KESTROLANE_TEST_DATA "/") + file, fx.catalogue, fx.prefs, nullptr);
    QVERIFY(r.has_value());
    // A valid old file is read without any message being shown.
    QVERIFY(fx.recorder.asked.isEmpty());
    QCOMPARE(r->format, ProjectFile::Format::Old);
    QVERIFY(r->PressurizedFlag);
    const SystemType s = applied(*r);
    // The non-ASCII letters in the name must come through the same from the UTF-8 and the Latin-1
    // fixture.
    QCOMPARE(s.ProjectName, QStringLiteral("M\u00FCller Farm \u00B0 1"));
    QCOMPARE(s.ProjectName2, QStringLiteral("Lot 7 &amp; 8")); // no entity is replaced
    QCOMPARE(s.OrificeSize, 0.125f);
    QCOMPARE(s.ResidualHead, 5.0f);
    QCOMPARE(s.OrificeSpacing, 3.0f);
    QCOMPARE(s.LateralsPerCell, qint64(3)); // 3.9 cut toward zero
    QCOMPARE(s.LateralLength, 80.5f);
    QCOMPARE(s.LateralPC, QStringLiteral("40"));
    QCOMPARE(s.LateralSize, QStringLiteral("1.25"));
    QCOMPARE(s.ValveModel, QStringLiteral("7204"));
    QCOMPARE(s.ManifoldLength, 42.5f); // the text after a second separator is not part of it
    QCOMPARE(s.ManifoldPC, QStringLiteral("80"));
    QCOMPARE(s.ManifoldSize, QStringLiteral("2.00"));
    QCOMPARE(s.ManifoldLift, 6.0f);
    QCOMPARE(s.TransLengthPreV, 150.0f); // key "translength" in lower case
    QCOMPARE(s.TransPCPreV, QStringLiteral("40"));
    QCOMPARE(s.TransSizePreV, QStringLiteral("2.00"));
    QCOMPARE(s.DischSize, QStringLiteral("1.25"));
    QCOMPARE(s.Flowmeter, QStringLiteral("None"));
    QCOMPARE(s.Addon, 1.5f);
    QCOMPARE(s.AddonLbl, QStringLiteral("Filter"));
    QCOMPARE(s.DesignFlow, 0.0f); // a non-pressurized key in a pressurized file is passed over
}

void TestOldProjectFile::nonPressurizedFixtures_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("UTF-8, CR LF") << "old_nonpressurized_utf8.vxn";
    QTest::newRow("Latin-1, LF") << "old_nonpressurized_latin1.vxn";
}

void TestOldProjectFile::nonPressurizedFixtures() {
    QFETCH(QString, file);
    const std::optional<ReadResult> r = ProjectFile::File_Read(
        QStringLiteral(KESTROLANE_TEST_DATA "/") + file, fx.catalogue, fx.prefs, nullptr);
    QVERIFY(r.has_value());
    QCOMPARE(r->format, ProjectFile::Format::Old);
    QVERIFY(!r->PressurizedFlag);
    // ApplyTo is given a target that already has a value in a field of the other kind, so the test
    // can see that the field is left alone.
    SystemType before;
    before.OrificeSize = 0.5f; // a field of the other kind keeps what the defaults gave it
    const SystemType s = applied(*r, before);
    QCOMPARE(s.ProjectName, QStringLiteral("Caf\u00E9 Site"));
    QCOMPARE(s.ProjectName2, QString());
    QCOMPARE(s.DesignFlow, 25.5f);
    QCOMPARE(s.ValveModel, QStringLiteral("None"));
    QCOMPARE(s.DischargeLift, 12.0f);
    QCOMPARE(s.TransLengthPreV, 300.0f);
    QCOMPARE(s.TransPCPreV, QStringLiteral("200"));
    QCOMPARE(s.TransSizePreV, QStringLiteral("1.50"));
    QCOMPARE(s.DischSize, QStringLiteral("1.50"));
    QCOMPARE(s.Flowmeter, QStringLiteral("1.0"));
    QCOMPARE(s.Addon, 0.75f);
    QCOMPARE(s.AddonLbl, QStringLiteral("Add-on"));
    QCOMPARE(s.OrificeSize, 0.5f); // its OrificeSize line is passed over
}

// Only the first line decides the kind: the product name alone, in any case and after an optional
// byte-order mark, means pressurized; anything else, even one trailing blank, means
// non-pressurized.
void TestOldProjectFile::kindMarker_data() {
    QTest::addColumn<QByteArray>("marker");
    QTest::addColumn<bool>("pressurized");
    QTest::newRow("product name") << QByteArray("Kestrolane") << true;
    QTest::newRow("in capitals") << QByteArray("KESTROLANE") << true;
    QTest::newRow("with a byte-order mark") << QByteArray("\xEF\xBB\xBFKestrolane") << true;
    QTest::newRow("blank after the name") << QByteArray("Kestrolane ") << false;
    QTest::newRow("another word") << QByteArray("Kestrolane NP") << false;
    QTest::newRow("empty first line") << QByteArray("") << false;
}

// The marker line is all that changes between rows; oldFile adds the VersionNum entry, so every
// row is read and only PressurizedFlag differs.
void TestOldProjectFile::kindMarker() {
    QFETCH(QByteArray, marker);
    QFETCH(bool, pressurized);
    QCOMPARE(readOld(oldFile(marker, {})).PressurizedFlag, pressurized);
}

// Each row is one old file plus the record field whose stored text is checked; the field column
// holds the record's name, which can differ from the key in the file, such as "transpc" stored in
// TransPCPreV. "unset" means the reader did not list the field as set.
void TestOldProjectFile::entryRules_data() {
    QTest::addColumn<QByteArray>("marker");
    QTest::addColumn<QList<QByteArray>>("entries");
    QTest::addColumn<QString>("field"); // the key whose stored value is checked
    QTest::addColumn<QString>("expected");
    // p makes a pressurized file and n a non-pressurized one, as kindMarker shows.
    const QByteArray p = "Kestrolane", n = "Kestrolane NP";
    QTest::newRow("second separator ends the value")
        << p << QList<QByteArray>{"ManifoldLength" + kSep + "42.5" + kSep + "more"} << "ManifoldLength"
        << "42.5";
    // A numeric key with no separator still counts as set, with the value 0.
    QTest::newRow("key alone stores 0") << p << QList<QByteArray>{"ManifoldLength"} << "ManifoldLength"
                                        << "0";
    // A text key followed by the separator and nothing else is set to an empty text; it is not
    // skipped.
    QTest::newRow("nothing after the separator")
        << p << QList<QByteArray>{"ProjectName" + kSep} << "ProjectName"
        << "";
    QTest::newRow("integer cut toward zero")
        << p << QList<QByteArray>{"LateralsPerCell" + kSep + "3.9"} << "LateralsPerCell"
        << "3";
    // Keys match in any case, and the old key transpc is stored in the field for the transport
    // line before the valve.
    QTest::newRow("key in lower case") << p << QList<QByteArray>{"transpc" + kSep + "200"} << "TransPCPreV"
                                       << "200";
    QTest::newRow("entity kept") << p << QList<QByteArray>{"AddonLbl" + kSep + "A &amp; B"} << "AddonLbl"
                                 << "A &amp; B";
    QTest::newRow("blanks kept") << n << QList<QByteArray>{"AddonLbl" + kSep + "  spaced  "} << "AddonLbl"
                                 << "  spaced  ";
    // The two lines spell the key differently, so keys match in any case, and the later line
    // overwrites the earlier one: 2.25, not 1.
    QTest::newRow("last line wins") << n << QList<QByteArray>{"Addon" + kSep + "1", "ADDON" + kSep + "2.25"}
                                    << "Addon"
                                    << "2.25";
    // A key that belongs to the other kind of file is not listed as set at all, so ApplyTo cannot
    // write it.
    QTest::newRow("other kind passed over (pressurized)")
        << p << QList<QByteArray>{"DesignFlow" + kSep + "12"} << "DesignFlow"
        << "unset";
    QTest::newRow("other kind passed over (non-pressurized)")
        << n << QList<QByteArray>{"OrificeSize" + kSep + "0.25"} << "OrificeSize"
        << "unset";
    // This one line has the Latin-1 bytes of both separator and value while the lines oldFile adds
    // are UTF-8, so the reader must decode each line on its own.
    QTest::newRow("Latin-1 line among UTF-8 lines")
        << n << QList<QByteArray>{"ProjectName||\xB0||Gr\xFCn"} << "ProjectName"
        << "Gr\u00FCn";
}

void TestOldProjectFile::entryRules() {
    QFETCH(QByteArray, marker);
    QFETCH(QList<QByteArray>, entries);
    QFETCH(QString, field);
    QFETCH(QString, expected);
    const ReadResult r = readOld(oldFile(marker, entries));
    // Each field named in the data needs an entry here, because QHash::value returns a default
    // RecordField for any other name.
    const QHash<QString, ProjectFile::RecordField> fields{
        {"ManifoldLength", &SystemType::ManifoldLength},
        {"ProjectName", &SystemType::ProjectName},
        {"LateralsPerCell", &SystemType::LateralsPerCell},
        {"TransPCPreV", &SystemType::TransPCPreV},
        {"AddonLbl", &SystemType::AddonLbl},
        {"Addon", &SystemType::Addon},
        {"DesignFlow", &SystemType::DesignFlow},
        {"OrificeSize", &SystemType::OrificeSize},
    };
    const ProjectFile::RecordField f = fields.value(field);
    // Whether a field was read is taken from Fields and not from ApplyTo, so a field left out can
    // be told apart from one set to its default value.
    const bool set = std::find(r.Fields.begin(), r.Fields.end(), f) != r.Fields.end();
    // FieldText gives the value as file text, so a float row compares as "42.5" and the integer
    // row as "3".
    QCOMPARE(set ? ProjectFile::FieldText(r.Record, f) : QStringLiteral("unset"), expected);
}

void TestOldProjectFile::startsFromACleanProject() {
    // The project open before had names, a project type and a pump selection; an old file without
    // names gives none, takes the preferences' project type (the format has none), and its pump
    // selection is empty.
    SystemType previous;
    previous.ProjectName = "Previous project";
    previous.ProjectName2 = "Previous client";
    previous.ProjectType = 1;
    // The coefficient preference is text; the result must hold it as the number 130.
    fx.prefs[0]->PipeCoeff_CurrentValue = "130";
    fx.prefs[0]->ProjectType = "2";
    const std::optional<ReadResult> r = ProjectFile::ParseText(
        oldFile("Kestrolane", {"OrificeSize" + kSep + "0.25"}), fx.catalogue, fx.prefs);
    QVERIFY(r.has_value());
    // ApplyTo is given the previous project, so any name, type or selection still present
    // afterwards would have come from it.
    const SystemType s = applied(*r, previous);
    QCOMPARE(s.ProjectName, QString());
    QCOMPARE(s.ProjectName2, QString());
    QCOMPARE(s.ProjectType, qint64(2));
    QCOMPARE(s.OrificeSize, 0.25f);
    // An old file has no pump selection, so the curve list must be empty rather than the previous
    // project's.
    QCOMPARE(r->CurveList, QString());
    QVERIFY(!r->MetricFlag.has_value()); // the unit system stays the preferences'
    QCOMPARE(r->CurrentCoeff, 130.0f);
    QVERIFY(r->UserClasses.empty());
}

// Each row lacks one part of the structure an old file needs: a first line without a separator,
// and a later line whose key is VersionNum followed by the separator. A VersionNum that is only
// part of a value does not count.
void TestOldProjectFile::structureRequired_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("no VersionNum entry") << QByteArray("Kestrolane\nOrificeSize" + kSep + "0.125\n");
    QTest::newRow("VersionNum without separator") << QByteArray("Kestrolane\nVersionNum\n");
    QTest::newRow("the marker word alone") << QByteArray("VersionNum\n");
    QTest::newRow("separator on the first line")
        << QByteArray("Kestrolane" + kSep + "x\nVersionNum" + kSep + "2\n");
    QTest::newRow("VersionNum only inside a value")
        << QByteArray("Kestrolane\nAddonLbl" + kSep + "VersionNum\n");
}

// The format test and both readers must agree: IsOldFormat says no, and each reader throws instead
// of returning a partial result.
void TestOldProjectFile::structureRequired() {
    QFETCH(QByteArray, bytes);
    QVERIFY(!OldProjectFile::IsOldFormat(OldProjectFile::Lines(bytes)));
    QVERIFY_THROWS_EXCEPTION(UnsupportedFormatException, readOld(bytes));
    QVERIFY_THROWS_EXCEPTION(UnsupportedFormatException,
                             ProjectFile::ParseText(bytes, fx.catalogue, fx.prefs));
}

QTEST_GUILESS_MAIN(TestOldProjectFile)
#include "test_old_project_file.moc"
