// The atomic writer and the bounded reader on a failing disk: every failing system call is
// reported with the system's reason, and leaves the old file byte-identical (or the new one
// complete, once it has been moved into place) and no temp file behind. Files larger than the
// bound are refused before they are read.

#include "../common/failing_calls.h"

#include "model/runtime_exception.h"
#include "platform/core/atomic_file.h"
#include "platform/core/file_reader.h"
#include "platform/core/xml_document.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <sys/stat.h>

using namespace kestrolane;
using Fault = kestrolane::testing::FailingCalls;
Q_DECLARE_METATYPE(kestrolane::testing::FailingCalls::Step)

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QString reasonOf(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Enough bytes that a write cut in half leaves a visibly cut file.
QByteArray newContent() {
    QByteArray bytes;
    for (int i = 0; i < 4000; ++i)
        bytes += "line " + QByteArray::number(i) + " of the new file\n";
    return bytes;
}

// A sparse file of the given size: created at once, holding no data blocks.
void makeSparse(const QString& path, qint64 size) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QVERIFY(f.resize(size));
}

} // namespace

class TestFileIo : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { SystemCalls::ResetForTests(); }

    void failingDiskKeepsOneWholeFile_data();
    void failingDiskKeepsOneWholeFile();
    void permissionsAndLinksAreKept();
    void folderCreationReportsItsReason();
    void readerBoundsAndReasons_data();
    void readerBoundsAndReasons();
    void leftoversOfKilledSavesGoAtTheNextSave_data();
    void leftoversOfKilledSavesGoAtTheNextSave();
    void childNamesIgnoreLetterCase_data();
    void childNamesIgnoreLetterCase();
};

void TestFileIo::failingDiskKeepsOneWholeFile_data() {
    QTest::addColumn<Fault::Step>("step");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("hadOld");
    QTest::addColumn<bool>("replaced"); // the new file is in place afterwards
    QTest::addColumn<bool>("reported"); // the write threw
    using S = Fault::Step;
    QTest::newRow("all well") << S::None << 0 << true << true << false;
    QTest::newRow("all well, no old file") << S::None << 0 << false << true << false;
    QTest::newRow("short and interrupted writes") << S::ShortWrite << 0 << true << true << false;
    QTest::newRow("open refused") << S::Open << EACCES << true << false << true;
    QTest::newRow("write fails") << S::Write << EIO << true << false << true;
    QTest::newRow("disk full after a short write") << S::FullDisk << ENOSPC << true << false << true;
    QTest::newRow("disk full, no old file") << S::FullDisk << ENOSPC << false << false << true;
    QTest::newRow("sync fails") << S::SyncFile << EIO << true << false << true;
    QTest::newRow("close fails (quota)") << S::Close << EDQUOT << true << false << true;
    QTest::newRow("rename fails") << S::Rename << EXDEV << true << false << true;
    QTest::newRow("folder sync fails") << S::SyncFolder << EIO << true << true << true;
}

void TestFileIo::failingDiskKeepsOneWholeFile() {
    QFETCH(Fault::Step, step);
    QFETCH(int, error);
    QFETCH(bool, hadOld);
    QFETCH(bool, replaced);
    QFETCH(bool, reported);
    QTemporaryDir dir;
    const QString path = dir.filePath("design.vxi");
    const QByteArray old = "<Kestrolane>the old design</Kestrolane>\n";
    if (hadOld) QVERIFY(writeAll(path, old));
    const QByteArray content = newContent();

    QString message;
    {
        Fault fault(step, error);
        try {
            AtomicFile::Write(path, content);
        } catch (const IOException& e) {
            message = e.Message();
            QCOMPARE(e.ErrorNumber(), qint64(error));
        }
        if (step == Fault::Step::ShortWrite) QVERIFY(Fault::writes() > content.size() / 7);
    }
    QCOMPARE(!message.isEmpty(), reported);
    if (reported) {
        QCOMPARE(message, path + ": " + reasonOf(error));
        QVERIFY(!message.contains("Unknown error"));
    }
    if (replaced)
        QCOMPARE(readAll(path), content);
    else
        QCOMPARE(readAll(path), hadOld ? old : QByteArray("<missing>"));
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    QCOMPARE(left, (replaced || hadOld) ? QStringList{"design.vxi"} : QStringList{});
}

void TestFileIo::permissionsAndLinksAreKept() {
    QTemporaryDir dir;
    const QString path = dir.filePath("prefs.plist");
    QVERIFY(writeAll(path, "old"));
    // Owner only: not what a new file gets.
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    AtomicFile::Write(path, "new");
    QCOMPARE(readAll(path), QByteArray("new"));
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, mode_t(0600));

    // A link is followed: the file it names is replaced, the link stays a link.
    const QString link = dir.filePath("link.plist");
    QVERIFY(QFile::link(path, link));
    AtomicFile::Write(link, "through the link");
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readAll(path), QByteArray("through the link"));
    const QString second = dir.filePath("second.plist");
    QVERIFY(QFile::link(link, second));
    AtomicFile::Write(second, "through two links");
    QVERIFY(QFileInfo(second).isSymLink() && QFileInfo(link).isSymLink());
    QCOMPARE(readAll(path), QByteArray("through two links"));
}

// A save killed between writing and renaming leaves "<name>.<base 36>.tmp" beside the file; the
// next save of that file removes it, and nothing else: not another file's, not a name that only
// looks alike, not a folder or a link.
void TestFileIo::leftoversOfKilledSavesGoAtTheNextSave_data() {
    QTest::addColumn<QString>("beside");
    QTest::addColumn<QString>("kind"); // "file", "folder" or "link" (to a file elsewhere)
    QTest::addColumn<bool>("removed");
    QTest::newRow("leftover") << "design.vxi.k3j9x0a2b1c.tmp"
                              << "file" << true;
    QTest::newRow("leftover of the largest number") << "design.vxi.3w5e11264sgsf.tmp"
                                                    << "file" << true;
    QTest::newRow("leftover of one digit") << "design.vxi.0.tmp"
                                           << "file" << true;
    QTest::newRow("another file's leftover") << "other.vxi.k3j9x.tmp"
                                             << "file" << false;
    QTest::newRow("longer name ending alike") << "old design.vxi.k3j9x.tmp"
                                              << "file" << false;
    QTest::newRow("capitals") << "design.vxi.K3J9X.tmp"
                              << "file" << false;
    QTest::newRow("nothing between") << "design.vxi.tmp"
                                     << "file" << false;
    QTest::newRow("two parts between") << "design.vxi.a.b.tmp"
                                       << "file" << false;
    QTest::newRow("too long for a number") << "design.vxi.12345678901234.tmp"
                                           << "file" << false;
    QTest::newRow("folder") << "design.vxi.k3j9x.tmp"
                            << "folder" << false;
    QTest::newRow("link") << "design.vxi.k3j9x.tmp"
                          << "link" << false;
}

void TestFileIo::leftoversOfKilledSavesGoAtTheNextSave() {
    QFETCH(QString, beside);
    QFETCH(QString, kind);
    QFETCH(bool, removed);
    QTemporaryDir dir, elsewhere;
    const QString path = dir.filePath("design.vxi");
    QVERIFY(writeAll(path, "old"));
    const QString other = dir.filePath(beside);
    const QString linked = elsewhere.filePath("kept");
    if (kind == u"folder") {
        QVERIFY(QDir().mkdir(other));
    } else if (kind == u"link") {
        QVERIFY(writeAll(linked, "elsewhere"));
        QVERIFY(QFile::link(linked, other));
    } else {
        QVERIFY(writeAll(other, "half a save"));
    }
    AtomicFile::Write(path, "new");
    QCOMPARE(readAll(path), QByteArray("new"));
    QStringList expected{"design.vxi"};
    if (!removed) expected << beside;
    expected.sort();
    QStringList left =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    left.sort();
    QCOMPARE(left, expected);
    if (kind == u"link") QCOMPARE(readAll(linked), QByteArray("elsewhere"));
}

void TestFileIo::folderCreationReportsItsReason() {
    QTemporaryDir dir;
    AtomicFile::MakeFolder(dir.filePath("a/b/c"));
    QVERIFY(QFileInfo(dir.filePath("a/b/c")).isDir());
    AtomicFile::MakeFolder(dir.filePath("a/b/c")); // already there: nothing to do

    // The reason names the part that is in the way.
    const QString blocker = dir.filePath("blocker");
    QVERIFY(writeAll(blocker, "x"));
    for (const QString& folder : {blocker, blocker + "/inner/more"}) {
        try {
            AtomicFile::MakeFolder(folder);
            QFAIL("a folder was reported made where a file stands");
        } catch (const IOException& e) {
            QCOMPARE(e.Message(), blocker + ": " + reasonOf(ENOTDIR));
        }
    }
}

void TestFileIo::readerBoundsAndReasons_data() {
    QTest::addColumn<qint64>("size"); // of a sparse file
    QTest::addColumn<Fault::Step>("step");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("reason"); // empty: read whole
    QTest::addColumn<qint64>("read");    // bytes the reader takes from the file on the way
    using S = Fault::Step;
    const qint64 bound = FileReader::kMaxFileBytes;
    const QString tooLarge = QStringLiteral("The file is larger than 64 MB; it is not read.");
    QTest::newRow("small") << qint64(100) << S::None << 0 << QString() << qint64(100);
    QTest::newRow("exactly the bound") << bound << S::None << 0 << QString() << bound;
    // Refused on its size, before anything is read.
    QTest::newRow("one byte more") << bound + 1 << S::None << 0 << tooLarge << qint64(0);
    QTest::newRow("1 GB") << (qint64(1) << 30) << S::None << 0 << tooLarge << qint64(0);
    // Reading stops one byte past the bound, not at the end of the file.
    QTest::newRow("grew after its size was taken") << bound + 1 << S::SmallSize << 0 << tooLarge << bound + 1;
    QTest::newRow("grew to 1 GB after its size was taken")
        << (qint64(1) << 30) << S::SmallSize << 0 << tooLarge << bound + 1;
    QTest::newRow("open refused") << qint64(100) << S::Open << EACCES << reasonOf(EACCES) << qint64(0);
    QTest::newRow("read fails") << qint64(100) << S::Read << EIO << reasonOf(EIO) << qint64(0);
}

void TestFileIo::readerBoundsAndReasons() {
    QFETCH(qint64, size);
    QFETCH(Fault::Step, step);
    QFETCH(int, error);
    QFETCH(QString, reason);
    QFETCH(qint64, read);
    QTemporaryDir dir;
    const QString path = dir.filePath("big.vxi");
    makeSparse(path, size);

    QString message;
    QByteArray bytes;
    {
        Fault fault(step, error);
        try {
            bytes = FileReader::ReadAll(path);
        } catch (const IOException& e) {
            message = e.Message();
        }
    }
    QCOMPARE(Fault::bytesRead(), read);
    if (reason.isEmpty()) {
        QVERIFY2(message.isEmpty(), qPrintable(message));
        QCOMPARE(bytes.size(), size);
        QCOMPARE(bytes.count('\0'), size);
        return;
    }
    QCOMPARE(message, path + ": " + reason);
    QVERIFY(bytes.isEmpty());
    QCOMPARE(QFileInfo(path).size(), size); // the file is left alone
}

// The files' readers find a value's element by its name without regard to letter case: the first
// element child whose name folds to the same text as the name asked for, as Qt's case folding
// compares them (so that names outside ASCII compare as they always did).
void TestFileIo::childNamesIgnoreLetterCase_data() {
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("found"); // the found element's "n", empty when none is found
    QTest::newRow("same case") << QByteArray("<r><a n='1'/><PipeType n='2'/></r>") << "PipeType"
                               << "2";
    QTest::newRow("other case") << QByteArray("<r><a n='1'/><PipeType n='2'/></r>") << "PIPETYPE"
                                << "2";
    QTest::newRow("the first of two") << QByteArray("<r><Name n='1'/><name n='2'/></r>") << "name"
                                      << "1";
    QTest::newRow("a longer name is another") << QByteArray("<r><pipetypes n='1'/></r>") << "pipetype"
                                              << "";
    QTest::newRow("a shorter name is another") << QByteArray("<r><pipetyp n='1'/></r>") << "pipetype"
                                               << "";
    QTest::newRow("only elements count")
        << QByteArray("<r><!--name--><?name x?>name<name n='3'/></r>") << "NAME"
        << "3";
    QTest::newRow("nothing of that name") << QByteArray("<r><a n='1'/></r>") << "b"
                                          << "";
    // The Kelvin sign folds to "k"; an accented letter is not its base letter.
    QTest::newRow("element name outside ASCII folds to ASCII") << QByteArray("<r><\xE2\x84\xAA"
                                                                             "ey n='1'/></r>")
                                                               << "key"
                                                               << "1";
    QTest::newRow("accented letter is another letter")
        << QByteArray("<r><\xC3\xA9 n='1'/><E n='2'/></r>") << "e"
        << "2";
    QTest::newRow("name asked for outside ASCII") << QByteArray("<r><a n='1'/><STRA\xC3\x9F"
                                                                "E n='2'/></r>")
                                                  << QString::fromUtf8("stra\xC3\x9F"
                                                                       "e")
                                                  << "2";
}

void TestFileIo::childNamesIgnoreLetterCase() {
    QFETCH(QByteArray, xml);
    QFETCH(QString, name);
    QFETCH(QString, found);
    XmlDocument doc;
    doc.LoadText(xml);
    const pugi::xml_node root = doc.DocumentElement();
    const pugi::xml_node child = XmlDocument::ChildCaseless(root, name);
    QCOMPARE(QString::fromUtf8(child.attribute("n").value()), found);
    // The same answer as Qt's comparison of each element's name in turn.
    QString expected;
    for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element &&
            QString::fromUtf8(c.name()).compare(name, Qt::CaseInsensitive) == 0) {
            expected = QString::fromUtf8(c.attribute("n").value());
            break;
        }
    QCOMPARE(found, expected);
    bool present = false;
    XmlDocument::ChildText(root, name, &present);
    QCOMPARE(present, !found.isEmpty());
}

QTEST_GUILESS_MAIN(TestFileIo)
#include "test_file_io.moc"
