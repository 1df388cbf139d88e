// The recent-projects list and its file: order after a sequence of opens, paths that differ
// only in letter case, files that disappear, deleting by the row shown, damaged files, hostile
// names, failed writes and a file too large to be a list. Real files in a temporary home
// (tests/isolated.sh).

#include "../common/failing_calls.h"
#include "files/core/recent_projects.h"
#include "files_fixture.h"

#include <QDir>
#include <QStandardPaths>
#include <QtTest>

using namespace kestrolane;
using namespace kestrolane::test;
using Fault = kestrolane::testing::FailingCalls;
Q_DECLARE_METATYPE(kestrolane::testing::FailingCalls::Step)

namespace {

// Collects the Name of every entry in list order, so a test can check the whole order with one
// QCOMPARE; an empty list gives an empty QStringList.
QStringList names(const RecentProjects& r) {
    QStringList out;
    for (const RecentTypePtr& e : r.Recents())
        out << e->Name;
    return out;
}

} // namespace

// Every test runs against the list file that RecentProjects::FilePath() gives, with project files
// made in a temporary folder that init() replaces for each test.
class TestRecentProjects : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init() before each test function and before each data row, so every case starts
    // with no list file and no project files left by an earlier case.
    void init() {
        fx.reset();
        // emplace destroys the previous QTemporaryDir first, which deletes its folder and the
        // project files in it, and then makes a new empty one.
        projects.emplace();
        listFile = RecentProjects::FilePath();
        QFile::remove(listFile);
        // Damaged copies are named after the list file plus ".damaged-N", so this pattern removes
        // them all and the numbering in notXmlIsKeptAsideNeverRewrittenEmpty starts again at 1.
        const QDir folder = QFileInfo(listFile).absoluteDir();
        for (const QString& kept :
             folder.entryList({QFileInfo(listFile).fileName() + ".damaged-*"}, QDir::Files))
            QFile::remove(folder.filePath(kept));
    }

    void filePlace();
    void noFileNoEntriesNoMessage();
    void orderAfterASequenceOfOpens();
    void pathsDifferingInCaseAreDifferentFiles();
    void missingFileDroppedOnLoadAndAtNextWrite();
    void deleteRemovesTheRowShown();
    void deleteOutsideTheListDoesNothing();
    void deletingTheOnlyEntryLeavesFourLines();
    void notXmlIsKeptAsideNeverRewrittenEmpty();
    void namesSurviveTheList_data();
    void namesSurviveTheList();
    void otherRootGivesNoEntriesAndKeepsTheFile();
    void unreadableFileShowsTheMessage();
    void oversizedFileIsRefusedAtOnce();
    void hostileTextsComeBackUnchanged();
    void clearTouchesNoFile();
    void failedWriteKeepsTheFileAndTheNewEntry();
    void entriesAreOfBoundedLength_data();
    void entriesAreOfBoundedLength();
    void listThatCouldNotBeReadIsNotRewritten_data();
    void listThatCouldNotBeReadIsNotRewritten();

private:
    // Writes a one-byte file only when none exists, so calling it twice with the same name returns
    // the same file; real files are needed because the list drops entries whose file is missing.
    QString project(const QString& name) {
        const QString path = projects->filePath(name);
        if (!QFileInfo::exists(path)) writeAll(path, "x");
        return path;
    }

    FilesFixture fx;
    // Held in an optional so init() can replace it with a fresh folder.
    std::optional<QTemporaryDir> projects;
    QString listFile;
};

// The list's place is fixed under the platform's generic data folder and is not chosen by the
// caller.
void TestRecentProjects::filePlace() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QCOMPARE(listFile, QDir(data).filePath("com.vemrix/com.vemrix.kestrolane2.recent.plist"));
}

void TestRecentProjects::noFileNoEntriesNoMessage() {
    // "2.19" is the text written into the file's version element, as the expected bytes in
    // orderAfterASequenceOfOpens show.
    RecentProjects list(listFile, "2.19");
    // A missing file is the ordinary first run: the outcome is NoFile, no message is asked for,
    // and loading creates no file.
    QCOMPARE(list.Recents_LoadList(), RecentProjects::LoadOutcome::NoFile);
    QVERIFY(list.Recents().empty());
    QVERIFY(fx.recorder.asked.isEmpty());
    QVERIFY(!QFileInfo::exists(listFile));
}

// Adding a path that is already listed moves it to the front instead of adding a second row. After
// A, B, C the order is C, B, A, and adding A again gives A, C, B.
void TestRecentProjects::orderAfterASequenceOfOpens() {
    RecentProjects list(listFile, "2.19");
    const QString a = project("A.vxi"), b = project("B.vxi"), c = project("C.vxi");
    // Description joins its two parts with " - ", so ("", "") gives " - " and ("Plant C",
    // "Client") gives "Plant C - Client".
    list.Recents_AddToList(a, RecentProjects::Description("Plant A", ""));
    list.Recents_AddToList(b, RecentProjects::Description("", ""));
    list.Recents_AddToList(c, RecentProjects::Description("Plant C", "Client"));
    QCOMPARE(names(list), (QStringList{"C.vxi", "B.vxi", "A.vxi"}));
    // The description of the moved entry is replaced as well, as the expected desc "Plant A -
    // renamed" shows.
    list.Recents_AddToList(a, RecentProjects::Description("Plant A", "renamed"));
    QCOMPARE(names(list), (QStringList{"A.vxi", "C.vxi", "B.vxi"}));

    // No explicit write is called, so each add must write the file itself: an XML declaration, the
    // root, the version, then one recent element per entry in list order, indented with tabs and
    // ending with a newline.
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KestrolaneRecents>\n\t<version>2.19</version>\n"
        "\t<recent>\n\t\t<name>A.vxi</name>\n\t\t<path>" +
        a.toUtf8() +
        "</path>\n"
        "\t\t<desc>Plant A - renamed</desc>\n\t</recent>\n"
        "\t<recent>\n\t\t<name>C.vxi</name>\n\t\t<path>" +
        c.toUtf8() +
        "</path>\n"
        "\t\t<desc>Plant C - Client</desc>\n\t</recent>\n"
        "\t<recent>\n\t\t<name>B.vxi</name>\n\t\t<path>" +
        b.toUtf8() +
        "</path>\n"
        "\t\t<desc> - </desc>\n\t</recent>\n</KestrolaneRecents>\n";
    QCOMPARE(readAll(listFile), expected);

    // A new session reads the same list back.
    RecentProjects again(listFile, "2.19");
    // A second object with the same path reads every field back, including the full path and the
    // joined description.
    QCOMPARE(again.Recents_LoadList(), RecentProjects::LoadOutcome::Read);
    QCOMPARE(names(again), names(list));
    QCOMPARE(again.Recents()[0]->Desc, QStringLiteral("Plant A - renamed"));
    QCOMPARE(again.Recents()[2]->Path, b);
}

// Paths are compared with letter case, so plant.vxi and Plant.vxi stay two entries. Re-adding the
// lower-case path only moves it back to the front.
void TestRecentProjects::pathsDifferingInCaseAreDifferentFiles() {
    RecentProjects list(listFile, "2.19");
    const QString lower = project("plant.vxi"), upper = project("Plant.vxi");
    list.Recents_AddToList(lower, " - ");
    list.Recents_AddToList(upper, " - ");
    list.Recents_AddToList(lower, "again - ");
    QCOMPARE(names(list), (QStringList{"plant.vxi", "Plant.vxi"}));
    QCOMPARE(list.Recents()[1]->Path, upper);
    // A relative spelling of a listed file is the same file.
    QDir::setCurrent(projects->path());
    list.Recents_AddToList("Plant.vxi", "relative - ");
    QCOMPARE(names(list), (QStringList{"Plant.vxi", "plant.vxi"}));
    QCOMPARE(list.Recents()[0]->Path, upper);
}

// A load drops every entry whose file is gone, but only the following write removes it from the
// file.
void TestRecentProjects::missingFileDroppedOnLoadAndAtNextWrite() {
    RecentProjects list(listFile, "2.19");
    const QString a = project("A.vxi"), b = project("B.vxi");
    list.Recents_AddToList(a, " - ");
    list.Recents_AddToList(b, " - ");
    QVERIFY(QFile::remove(a));
    QCOMPARE(list.Recents_LoadList(), RecentProjects::LoadOutcome::Read);
    QCOMPARE(names(list), QStringList{"B.vxi"});
    QVERIFY(readAll(listFile).contains("A.vxi")); // loading does not write
    QVERIFY(list.Recents_WriteList());
    QVERIFY(!readAll(listFile).contains("A.vxi"));

    // A file that does not exist (a failed save) does not stay in the list.
    list.Recents_AddToList(projects->filePath("never written.vxi"), " - ");
    // An add of a path with no file behind it leaves the list as it was.
    QCOMPARE(names(list), QStringList{"B.vxi"});
}

// The delete index counts the rows left after the load dropped C, not the positions in the file.
// Index 1 is A here, while in the file, which still reads C, B, A, index 1 is B.
void TestRecentProjects::deleteRemovesTheRowShown() {
    RecentProjects list(listFile, "2.19");
    const QString a = project("A.vxi"), b = project("B.vxi"), c = project("C.vxi");
    list.Recents_AddToList(a, " - ");
    list.Recents_AddToList(b, " - ");
    list.Recents_AddToList(c, " - "); // C, B, A
    QVERIFY(QFile::remove(c));        // the file's first entry is gone
    list.Recents_LoadList();
    QCOMPARE(names(list), (QStringList{"B.vxi", "A.vxi"})); // the rows shown
    QVERIFY(list.Recents_Delete(1));                        // the row showing A
    QCOMPARE(names(list), QStringList{"B.vxi"});
    QVERIFY(!readAll(listFile).contains("A.vxi"));
    QVERIFY(readAll(listFile).contains("B.vxi"));
    // Deleting a valid row records no report.
    QCOMPARE(fx.recorder.reports, 0);
}

// Indexes -1, 1 (one past the only entry) and 99 are all refused with false, and they leave the
// list, the file and the message recorder untouched.
void TestRecentProjects::deleteOutsideTheListDoesNothing() {
    RecentProjects list(listFile, "2.19");
    list.Recents_AddToList(project("A.vxi"), " - ");
    const QByteArray before = readAll(listFile);
    for (qint64 index : {qint64(-1), qint64(1), qint64(99)})
        QVERIFY(!list.Recents_Delete(index));
    QCOMPARE(names(list), QStringList{"A.vxi"});
    QCOMPARE(readAll(listFile), before);
    QCOMPARE(fx.recorder.reports, 0);
    QVERIFY(fx.recorder.asked.isEmpty());
}

// A delete writes the file at once. With no entries left, only the declaration, the opening root
// tag, the version and the closing root tag remain.
void TestRecentProjects::deletingTheOnlyEntryLeavesFourLines() {
    RecentProjects list(listFile, "2.19");
    list.Recents_AddToList(project("A.vxi"), " - ");
    QVERIFY(list.Recents_Delete(0));
    QVERIFY(list.Recents().empty());
    QCOMPARE(readAll(listFile), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KestrolaneRecents>\n"
                                           "\t<version>2.19</version>\n</KestrolaneRecents>\n"));
}

// A file that does not parse is moved aside instead of being overwritten by an empty list. The
// outcome is NotXml, no message is asked for, and no list file is left in place.
void TestRecentProjects::notXmlIsKeptAsideNeverRewrittenEmpty() {
    QDir().mkpath(QFileInfo(listFile).absolutePath());
    // The root and the recent element are never closed, so this text is not well-formed XML.
    const QByteArray first = "<KestrolaneRecents><recent><path>" + project("A.vxi").toUtf8() + "</path>";
    // What an older version wrote for a name with a NUL in it.
    const QByteArray second =
        QByteArray("<KestrolaneRecents><recent><desc>a") + '\0' + "b</desc></recent></KestrolaneRecents>\n";
    QVERIFY(writeAll(listFile, first));
    RecentProjects list(listFile, "2.19");
    QCOMPARE(list.Recents_LoadList(), RecentProjects::LoadOutcome::NotXml);
    QVERIFY(list.Recents().empty());
    QVERIFY(fx.recorder.asked.isEmpty());
    QVERIFY(!QFileInfo::exists(listFile)); // not rewritten
    QCOMPARE(readAll(listFile + ".damaged-1"), first);

    // A second damaged list is kept beside the first, which stays as it was.
    QVERIFY(writeAll(listFile, second));
    // A second damaged file takes the next free number, so the copy in .damaged-1 is not
    // overwritten.
    RecentProjects again(listFile, "2.19");
    QCOMPARE(again.Recents_LoadList(), RecentProjects::LoadOutcome::NotXml);
    QVERIFY(again.Recents().empty());
    QCOMPARE(readAll(listFile + ".damaged-1"), first);
    QCOMPARE(readAll(listFile + ".damaged-2"), second);

    // The list starts again from empty; the kept copies are left alone.
    again.Recents_AddToList(project("B.vxi"), " - ");
    // After the damaged file has gone, the first add writes a new list, which loads back with B.
    // Counting with QDir::Hidden shows that exactly three files remain: the list and the two kept
    // copies.
    QCOMPARE(again.Recents().size(), size_t(1));
    QCOMPARE(again.Recents_LoadList(), RecentProjects::LoadOutcome::Read);
    QCOMPARE(names(again), QStringList{"B.vxi"});
    QCOMPARE(readAll(listFile + ".damaged-1"), first);
    QCOMPARE(readAll(listFile + ".damaged-2"), second);
    QStringList left = QDir(QFileInfo(listFile).absolutePath()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(left.size(), 3);
}

// The expected column shows what a written and reloaded description loses: NUL, the C0 controls
// U+0001, U+000B, U+001B and U+001F, U+FFFF and a lone surrogate are dropped, while CR and CR LF
// come back unchanged.
void TestRecentProjects::namesSurviveTheList_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("desc");
    QTest::addColumn<QString>("expectedDesc"); // what the reopened list holds
    QTest::newRow("NUL in a project name")
        << "N.vxi" << RecentProjects::Description(QStringLiteral("Smith\u0000Farm"), "B")
        << QStringLiteral("SmithFarm - B");
    QTest::newRow("CR in a project name")
        << "C.vxi" << RecentProjects::Description(QStringLiteral("a\rb"), QStringLiteral("c\r\nd"))
        << QStringLiteral("a\rb - c\r\nd");
    QTest::newRow("other C0 controls")
        << "O.vxi"
        << RecentProjects::Description(QStringLiteral("\u0001a\u001Fb\u000B"), QStringLiteral("\u001Bc"))
        << QStringLiteral("ab - c");
    QTest::newRow("U+FFFF and a lone surrogate")
        << "F.vxi" << RecentProjects::Description(QStringLiteral("x\uFFFFy") + QChar(0xD800), "z")
        << QStringLiteral("xy - z");
    // A file name with CR and LF must come back unchanged in both Name and Path; its description
    // is given directly as " - ".
    QTest::newRow("CR and LF in the file name") << "line\rbreak\n.vxi"
                                                << " - "
                                                << " - ";
}

// "Kept.vxi" is added first, so a case where bad characters spoiled the file would also lose an
// older entry. The new path goes to the front, giving fileName and then Kept.vxi.
void TestRecentProjects::namesSurviveTheList() {
    QFETCH(QString, fileName);
    QFETCH(QString, desc);
    QFETCH(QString, expectedDesc);
    RecentProjects list(listFile, "2.19");
    list.Recents_AddToList(project("Kept.vxi"), "Kept - ");
    const QString path = project(fileName);
    list.Recents_AddToList(path, desc);

    RecentProjects again(listFile, "2.19");
    QCOMPARE(again.Recents_LoadList(), RecentProjects::LoadOutcome::Read);
    QCOMPARE(names(again), (QStringList{fileName, "Kept.vxi"})); // the list keeps its entries
    QCOMPARE(again.Recents()[0]->Path, path);
    QCOMPARE(again.Recents()[0]->Desc, expectedDesc);
    QCOMPARE(again.Recents()[1]->Desc, QStringLiteral("Kept - "));
    QVERIFY(fx.recorder.asked.isEmpty());
    // No damaged copy means that the written file parsed again as XML.
    QVERIFY(!QFileInfo::exists(listFile + ".damaged-1"));
}

// A well-formed file with another root element gives Read with no entries. The recent element
// inside it is not taken, and the file is not rewritten.
void TestRecentProjects::otherRootGivesNoEntriesAndKeepsTheFile() {
    QDir().mkpath(QFileInfo(listFile).absolutePath());
    const QByteArray other = "<?xml version=\"1.0\"?>\n<Other><recent><name>A.vxi</name><path>" +
                             project("A.vxi").toUtf8() + "</path><desc> - </desc></recent></Other>\n";
    QVERIFY(writeAll(listFile, other));
    RecentProjects list(listFile, "2.19");
    QCOMPARE(list.Recents_LoadList(), RecentProjects::LoadOutcome::Read);
    QVERIFY(list.Recents().empty());
    QCOMPARE(readAll(listFile), other);
}

void TestRecentProjects::unreadableFileShowsTheMessage() {
    // A folder at the list's path cannot be read as a file. The outcome is Failed, with exactly
    // one message asked for.
    QVERIFY(QDir().mkpath(listFile)); // a folder where the file should be: it cannot be read
    // The message ends with ":" followed by this value, as the expected text shows.
    ErrorReportingProperties::ErrorReport_Spot = 3;
    RecentProjects list(listFile, "2.19");
    QCOMPARE(list.Recents_LoadList(), RecentProjects::LoadOutcome::Failed);
    QVERIFY(list.Recents().empty());
    QCOMPARE(fx.recorder.asked.size(), 1);
    QCOMPARE(fx.recorder.asked[0].message, QStringLiteral("An error occured in section Recents_LoadList:3"));
    QVERIFY(!fx.recorder.asked[0].explanation.isEmpty());
    QCOMPARE(fx.recorder.asked[0].actionCaption, QStringLiteral("OK"));
    QCOMPARE(fx.recorder.asked[0].icon, qint64(2));
    // The folder must be removed here, because init()'s QFile::remove would not delete a folder
    // and later tests would find it where the list file should be.
    QVERIFY(QFileInfo(listFile).isDir()); // left as it was
    QVERIFY(QDir().rmdir(listFile));
}

void TestRecentProjects::oversizedFileIsRefusedAtOnce() {
    const QString path = project("a.vxi");
    RecentProjects list(listFile, "2.19");
    list.Recents_AddToList(path, "A");
    QCOMPARE(list.Recents().size(), size_t(1));
    // 1 << 30 is 1 073 741 824 bytes, far above the 64 MB named in the expected explanation.
    const qint64 size = qint64(1) << 30;
    QFile file(listFile);
    // The file exists because the add above wrote it. resize works on the closed QFile by its
    // path.
    QVERIFY(file.resize(size));
    {
        // The counter is read after this scope ends. Zero bytes read shows that the size is
        // checked before any read.
        const testing::FailingCalls counted(testing::FailingCalls::Step::None, 0);
        QCOMPARE(list.Recents_LoadList(), RecentProjects::LoadOutcome::Failed);
    }
    QCOMPARE(testing::FailingCalls::bytesRead(), qint64(0)); // refused before anything is read
    // A failed load still empties the entries the list held before it.
    QVERIFY(list.Recents().empty());
    QCOMPARE(fx.recorder.asked.size(), 1);
    QVERIFY(fx.recorder.asked[0].message.startsWith(
        QStringLiteral("An error occured in section Recents_LoadList:")));
    QCOMPARE(fx.recorder.asked[0].explanation, listFile + ": The file is larger than 64 MB; it is not read.");
    QCOMPARE(QFileInfo(listFile).size(), size); // left as it was
}

// The path holds &, <, quotes, an apostrophe, é and a literal "&amp;", and the description holds
// element-like text. Escaping on write keeps the raw "<path>" out of the file, and reading gives
// back the exact strings, so "&amp;" stays five characters.
void TestRecentProjects::hostileTextsComeBackUnchanged() {
    RecentProjects list(listFile, "2.19");
    const QString path = project(QStringLiteral("R&D <\"quoted\"> 'it' &amp; \u00E9.vxi"));
    const QString desc = RecentProjects::Description(QStringLiteral("<path>/etc/passwd</path> & \"x\""),
                                                     QStringLiteral("O'Brien &lt;"));
    list.Recents_AddToList(path, desc);
    QVERIFY(!readAll(listFile).contains("<path>/etc/passwd"));
    RecentProjects again(listFile, "2.19");
    again.Recents_LoadList();
    QCOMPARE(again.Recents().size(), size_t(1));
    QCOMPARE(again.Recents()[0]->Path, path);
    QCOMPARE(again.Recents()[0]->Name, QFileInfo(path).fileName());
    QCOMPARE(again.Recents()[0]->Desc, desc);
}

// Recents_Clear only empties the list in memory. The file changes only on the later write, which
// leaves the four lines of an empty list.
void TestRecentProjects::clearTouchesNoFile() {
    RecentProjects list(listFile, "2.19");
    list.Recents_AddToList(project("A.vxi"), " - ");
    const QByteArray before = readAll(listFile);
    list.Recents_Clear();
    QVERIFY(list.Recents().empty());
    QCOMPARE(readAll(listFile), before);
    list.Recents_WriteList(); // the "Clear Recents" item writes afterwards
    QCOMPARE(readAll(listFile).count('\n'), 4);
}

// A regular file named blocker stands where the list's folder would be. The write returns false,
// the add still keeps its entry in memory, blocker keeps its text, and neither a report nor a
// message is recorded.
void TestRecentProjects::failedWriteKeepsTheFileAndTheNewEntry() {
    // The list's folder is a file: nothing can be written there.
    QTemporaryDir dir;
    const QString blocker = dir.filePath("blocker");
    QVERIFY(writeAll(blocker, "not a folder"));
    RecentProjects list(blocker + "/recent.plist", "2.19");
    QVERIFY(!list.Recents_WriteList());
    list.Recents_AddToList(project("A.vxi"), " - ");
    QCOMPARE(names(list), QStringList{"A.vxi"});
    QCOMPARE(readAll(blocker), QByteArray("not a folder"));
    QCOMPARE(fx.recorder.reports, 0);
    QVERIFY(fx.recorder.asked.isEmpty());
}

// A description longer than the bound (two of the longest names a project file gives) is cut,
// whether it comes from the list's file or from an open; so is a file name. A path beyond the
// bound names no file and drops out.
void TestRecentProjects::entriesAreOfBoundedLength_data() {
    // Each of the three lengths is tried twice, once through a load and once through an add, and
    // kept equals the bound in every row.
    QTest::addColumn<bool>("fromFile"); // false: the entry is added as by an open
    QTest::addColumn<qint64>("descLength");
    QTest::addColumn<qint64>("kept");
    constexpr qint64 bound = RecentProjects::kMaxEntryText;
    // 15 728 640 one-byte characters, well under the 64 MB the loader refuses, so the file is read
    // and the description is cut rather than the whole file refused.
    constexpr qint64 fifteenMegabytes = 15 * 1024 * 1024;
    QTest::newRow("read: at the bound") << true << bound << bound;
    QTest::newRow("read: one over") << true << bound + 1 << bound;
    QTest::newRow("read: 15 MB") << true << fifteenMegabytes << bound;
    QTest::newRow("opened: at the bound") << false << bound << bound;
    QTest::newRow("opened: one over") << false << bound + 1 << bound;
    QTest::newRow("opened: 15 MB") << false << fifteenMegabytes << bound;
}

void TestRecentProjects::entriesAreOfBoundedLength() {
    QFETCH(bool, fromFile);
    QFETCH(qint64, descLength);
    QFETCH(qint64, kept);
    const QString path = project("A.vxi");
    // A string of descLength 'd' characters. Each is one byte in UTF-8, so the file holds the same
    // count.
    const QString desc(descLength, u'd');
    RecentProjects list(listFile, "2.19");
    if (fromFile) {
        // A list an older version wrote, with a path too long to name any file beside the real one.
        QVERIFY(QDir().mkpath(QFileInfo(listFile).absolutePath()));
        // "/" plus kMaxEntryText letters is one character over the bound, so only that entry drops
        // out and A alone remains.
        const QByteArray longPath = "/" + QByteArray(RecentProjects::kMaxEntryText, 'p');
        QVERIFY(writeAll(listFile, "<KestrolaneRecents><recent><name>A.vxi</name><path>" + path.toUtf8() +
                                       "</path><desc>" + desc.toUtf8() +
                                       "</desc></recent><recent><name>long</name><path>" + longPath +
                                       "</path><desc>x</desc></recent></KestrolaneRecents>\n"));
        // This file has no XML declaration and no version element, and it still loads as Read.
        QCOMPARE(list.Recents_LoadList(), RecentProjects::LoadOutcome::Read);
    } else {
        list.Recents_AddToList(path, desc);
    }
    QCOMPARE(list.Recents().size(), size_t(1));
    QCOMPARE(list.Recents()[0]->Path, path);
    QCOMPARE(list.Recents()[0]->Desc, desc.left(kept));
    // What is written is what is kept, and reads back the same.
    QVERIFY(list.Recents_WriteList());
    // A size below kept + 1000 shows that the cut description, not the full one, was written; 1000
    // bytes leaves room for the tags, the path and the version.
    QVERIFY(QFileInfo(listFile).size() < kept + 1000);
    RecentProjects again(listFile, "2.19");
    QCOMPARE(again.Recents_LoadList(), RecentProjects::LoadOutcome::Read);
    QCOMPARE(again.Recents().size(), size_t(1));
    QCOMPARE(again.Recents()[0]->Desc, desc.left(kept));
    QVERIFY(fx.recorder.asked.isEmpty());
}

// A list whose file could not be read at start is not replaced in that run by the entries of
// the run: three entries stay three on disk after an open, a delete or a clear. A later load
// that reads the file lets the list be written again.
void TestRecentProjects::listThatCouldNotBeReadIsNotRewritten_data() {
    // Six rows, each fault paired with each command, named like "I/O error, then delete".
    QTest::addColumn<Fault::Step>("step");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("command");
    const QList<std::tuple<const char*, Fault::Step, int>> faults = {
        {"I/O error", Fault::Step::Read, EIO},
        {"open refused", Fault::Step::Open, EACCES},
    };
    for (const auto& [name, step, error] : faults)
        for (const char* command : {"open", "delete", "clear"})
            QTest::addRow("%s, then %s", name, command) << step << error << QString::fromLatin1(command);
}

void TestRecentProjects::listThatCouldNotBeReadIsNotRewritten() {
    QFETCH(Fault::Step, step);
    QFETCH(int, error);
    QFETCH(QString, command);
    const QString a = project("A.vxi"), b = project("B.vxi"), c = project("C.vxi");
    {
        // This earlier object writes three entries and is destroyed at the end of the scope,
        // before the list under test is made.
        RecentProjects earlier(listFile, "2.19");
        for (const QString& p : {a, b, c})
            earlier.Recents_AddToList(p, " - ");
    }
    const QByteArray three = readAll(listFile);
    QCOMPARE(three.count("<recent>"), 3);

    RecentProjects list(listFile, "2.19");
    {
        // The fault exists only during this load and makes the row's step fail with the row's
        // errno.
        const Fault fault(step, error);
        QCOMPARE(list.Recents_LoadList(), RecentProjects::LoadOutcome::Failed);
    }
    QCOMPARE(fx.recorder.asked.size(), 1);
    QVERIFY(list.Recents().empty());
    // For open the new entry stays in memory. For delete the add and the delete both succeed. For
    // clear the write returns false. In all three cases the file keeps its three entries.
    if (command == u"open") {
        list.Recents_AddToList(project("D.vxi"), " - ");
        QCOMPARE(names(list), QStringList{"D.vxi"}); // the run still shows what it opened
    } else if (command == u"delete") {
        list.Recents_AddToList(project("D.vxi"), " - ");
        QVERIFY(list.Recents_Delete(0));
        QVERIFY(list.Recents().empty());
    } else {
        list.Recents_Clear();
        QVERIFY(!list.Recents_WriteList());
    }
    QCOMPARE(readAll(listFile), three);

    // Read at last, the list is the file's again and is written as usual.
    QCOMPARE(list.Recents_LoadList(), RecentProjects::LoadOutcome::Read);
    // Once the load succeeds, the file's order C, B, A replaces what the run held, and the next
    // add writes four entries.
    QCOMPARE(names(list), (QStringList{"C.vxi", "B.vxi", "A.vxi"}));
    list.Recents_AddToList(project("D.vxi"), " - ");
    QCOMPARE(readAll(listFile).count("<recent>"), 4);
    // The later load and write ask for no further message beyond the one from the failed load.
    QCOMPARE(fx.recorder.asked.size(), 1);
}

// QTEST_GUILESS_MAIN builds a main that runs the tests without a GUI application. The moc include
// supplies the Q_OBJECT code for a class defined in this .cpp file.
QTEST_GUILESS_MAIN(TestRecentProjects)
#include "test_recent_projects.moc"
