// Saves cut short by the end of the process: a child process (this program, started again with
// "--save-child") replaces a project, the preferences or the recent list over and over, each time
// with the other of two versions, until it is killed (SIGKILL) at a random moment. Whenever it
// dies, the file on disk is one of the two versions, byte for byte, and the program's own reader
// reads it back as that version. A kill that lands inside a save may leave the new file's temp
// copy beside the target; that is all it may leave.

#include "../common/failing_calls.h"

#include "files/core/project_file.h"
#include "files/core/recent_projects.h"
#include "model/globals.h"
#include "model/pipe_class_type.h"
#include "model/system_type.h"
#include "prefs/core/pref_defaults.h"
#include "prefs/core/prefs_file.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <thread>

using namespace kestrolane;

namespace {

constexpr int kKills = 100;
const QString kVersion = QStringLiteral("2.19");

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The two versions of one kind of file, made the same way in the test and in the child.
class Subject {
public:
    Subject(QString kind, const QString& folder) : kind_(std::move(kind)), folder_(folder) {
        Globals::ResetState();
        catalogue_.Constructor();
        prefs_ = {std::make_shared<PrefType>(), std::make_shared<PrefType>()};
        Globals::Setup_PrefDefaults(prefs_, -1, -1);
        // The recent list's entries name files that exist: the reader drops the others.
        for (int i = 0; i < 12; ++i)
            projects_ << QDir(folder).filePath(QStringLiteral("projects/design %1.vxi").arg(i));
    }

    QString path() const {
        if (kind_ == "project") return QDir(folder_).filePath("design.vxi");
        if (kind_ == "prefs") return QDir(folder_).filePath("com.vemrix.kestrolane2.plist");
        return QDir(folder_).filePath("com.vemrix.kestrolane2.recent.plist");
    }

    // The test's part: the project files the recent list names, and the old version on disk.
    bool prepare() {
        if (!QDir(folder_).mkpath("projects")) return false;
        for (const QString& p : projects_) {
            QFile f(p);
            if (!f.open(QIODevice::WriteOnly)) return false;
        }
        if (kind_ == "recents") {
            recents_ = std::make_unique<RecentProjects>(path(), kVersion);
            for (qsizetype i = projects_.size() - 1; i >= 1; --i)
                recents_->Recents_AddToList(projects_.at(i), QStringLiteral("Plant %1 - Lot %1").arg(i));
            return readAll(path()) == text(false);
        }
        return save(false) && readAll(path()) == text(false);
    }

    // One save of the given version through the program's own writer.
    bool save(bool newer) {
        if (kind_ == "project")
            return ProjectFile::File_Write(path(), design(newer), values(newer), catalogue_, kVersion,
                                           nullptr);
        if (kind_ == "prefs") {
            QString error;
            return PrefsFile::Write(path(), preferences(newer), prefsOptions(), &error);
        }
        // The newer list has the first project in front; the older one does not.
        if (!recents_) {
            recents_ = std::make_unique<RecentProjects>(path(), kVersion);
            recents_->Recents_LoadList();
        }
        if (newer) {
            recents_->Recents_AddToList(projects_.at(0), QStringLiteral("Plant 0 - Lot 0"));
            return true;
        }
        // The older list: without the first project (a list without it is written as it is).
        const auto& list = recents_->Recents();
        if (!list.empty() && list.front()->Path == projects_.at(0)) return recents_->Recents_Delete(0);
        return recents_->Recents_WriteList();
    }

    // The whole file of each version.
    QByteArray text(bool newer) {
        if (kind_ == "project")
            return ProjectFile::FileText(design(newer), values(newer), catalogue_, kVersion);
        if (kind_ == "prefs") return PrefsFile::FileText(preferences(newer), prefsOptions());
        return RecentProjects::FileText(recentEntries(newer), kVersion);
    }

    // What the program reads from the file, as a text that tells the versions apart.
    QString readBack() {
        if (kind_ == "project") {
            const auto r = ProjectFile::File_Read(path(), catalogue_, prefs_, nullptr);
            if (!r) return QStringLiteral("<unreadable>");
            return QStringLiteral("%1 %2 %3")
                .arg(r->Record.ProjectName)
                .arg(r->Record.LateralLength)
                .arg(r->CurveList);
        }
        if (kind_ == "prefs") {
            std::array<PrefTypePtr, 2> read = {std::make_shared<PrefType>(), std::make_shared<PrefType>()};
            const PrefsFile::ReadResult r = PrefsFile::ReadFile(path(), read);
            if (r.outcome != PrefsFile::ReadOutcome::Read) return QStringLiteral("<unreadable> ") + r.error;
            return read[0]->LateralLength + " " + read[1]->ManifoldLength + " " + read[0]->ValveModel;
        }
        RecentProjects list(path(), kVersion);
        if (list.Recents_LoadList() != RecentProjects::LoadOutcome::Read)
            return QStringLiteral("<unreadable>");
        QStringList paths;
        for (const RecentTypePtr& e : list.Recents())
            paths << e->Path;
        return paths.join('|');
    }

    // What readBack answers for each version.
    QString expected(bool newer) {
        if (kind_ == "project") {
            const SystemType d = design(newer);
            return QStringLiteral("%1 %2 %3")
                .arg(d.ProjectName)
                .arg(d.LateralLength)
                .arg(values(newer).CurveList);
        }
        if (kind_ == "prefs") {
            const auto p = preferences(newer);
            return p[0]->LateralLength + " " + p[1]->ManifoldLength + " " + p[0]->ValveModel;
        }
        QStringList paths;
        for (const RecentTypePtr& e : recentEntries(newer))
            paths << e->Path;
        return paths.join('|');
    }

private:
    SystemType design(bool newer) const {
        SystemType s;
        s.ProjectName =
            newer ? QStringLiteral("Hillside drainfield, second phase") : QStringLiteral("Hillside");
        s.ProjectName2 = QStringLiteral("Lot %1").arg(newer ? 17 : 4);
        s.LateralLength = newer ? 82.5f : 40.0f;
        s.DesignFlow = newer ? 31.25f : 12.0f;
        return s;
    }
    ProjectFile::ProjectValues values(bool newer) const {
        ProjectFile::ProjectValues v;
        v.CurrentCoeff = 140;
        v.CurveList = newer ? QStringLiteral("P1,P2,P3") : QString();
        return v;
    }
    std::array<PrefTypePtr, 2> preferences(bool newer) const {
        std::array<PrefTypePtr, 2> p = {std::make_shared<PrefType>(*prefs_[0]),
                                        std::make_shared<PrefType>(*prefs_[1])};
        p[0]->LateralLength = newer ? QStringLiteral("75") : QStringLiteral("40");
        p[1]->ManifoldLength = newer ? QStringLiteral("12.5") : QStringLiteral("3");
        p[0]->ValveModel =
            newer ? QStringLiteral("Zone valve with a much longer model name") : QStringLiteral("V1");
        return p;
    }
    static PrefsFile::PrefsWriteOptions prefsOptions() {
        PrefsFile::PrefsWriteOptions o;
        o.version = kVersion;
        o.appPath = QStringLiteral("/opt/kestrolane");
        return o;
    }
    std::vector<RecentTypePtr> recentEntries(bool newer) const {
        std::vector<RecentTypePtr> list;
        for (qsizetype i = newer ? 0 : 1; i < projects_.size(); ++i) {
            auto e = std::make_shared<RecentType>();
            e->Name = QFileInfo(projects_.at(i)).fileName();
            e->Path = projects_.at(i);
            e->Desc = QStringLiteral("Plant %1 - Lot %1").arg(i);
            list.push_back(e);
        }
        return list;
    }

    QString kind_;
    QString folder_;
    PipeClassType catalogue_;
    std::array<PrefTypePtr, 2> prefs_;
    QStringList projects_;
    std::unique_ptr<RecentProjects> recents_;
};

// The child: saves the new and the old version in turn until it is killed. It says it is ready
// after the first two saves (the old version is back on disk then), so that the kill meets saves
// running at their usual pace rather than the first one's start-up.
int saveChild(const char* kind, const char* folder) {
    Subject subject(QString::fromUtf8(kind), QString::fromUtf8(folder));
    // Every write takes a few bytes, as on a slow disk: a save spends most of its time with its
    // temp file half written, which is where the kills should land.
    const testing::FailingCalls slowDisk(testing::FailingCalls::Step::ShortWrite, 0);
    for (int i = 0; i < 100000; ++i) {
        if (!subject.save(i % 2 == 0)) return 1;
        if (i == 1) {
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
        }
    }
    return 0;
}

} // namespace

class TestInterruptedSaves : public QObject {
    Q_OBJECT

private slots:
    void killedSaveLeavesOneWholeVersion_data();
    void killedSaveLeavesOneWholeVersion();
};

void TestInterruptedSaves::killedSaveLeavesOneWholeVersion_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("project") << "project";
    QTest::newRow("preferences") << "prefs";
    QTest::newRow("recent list") << "recents";
}

void TestInterruptedSaves::killedSaveLeavesOneWholeVersion() {
    QFETCH(QString, kind);
    // A killed process, unlike a power cut, leaves what it wrote in the page cache: a folder in
    // memory shows the same outcomes without waiting for a busy disk on every save's sync.
    QTemporaryDir dir = QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                            ? QTemporaryDir(QStringLiteral("/dev/shm/kestrolane-saves-XXXXXX"))
                            : QTemporaryDir();
    QVERIFY(dir.isValid());
    Subject subject(kind, dir.path());
    QVERIFY(subject.prepare());
    const QByteArray older = subject.text(false), newer = subject.text(true);
    QVERIFY(older != newer);
    QCOMPARE(subject.readBack(), subject.expected(false));

    // A kill lands within two save times after the child is ready.
    QElapsedTimer clock;
    {
        const testing::FailingCalls slowDisk(testing::FailingCalls::Step::ShortWrite, 0); // as the child
        clock.start();
        for (int i = 0; i < 10; ++i)
            QVERIFY(subject.save(i % 2 == 0));
    }
    const qint64 saveMicroseconds = clock.nsecsElapsed() / 10000 + 1;
    QVERIFY(subject.save(false));

    clock.start();
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    int sawOld = 0, sawNew = 0, cutInside = 0;
    for (int run = 0; run < kKills; ++run) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"--save-child", kind, dir.path()});
        QVERIFY2(child.waitForStarted(10000), qPrintable(child.errorString()));
        while (!child.canReadLine() && child.state() == QProcess::Running)
            child.waitForReadyRead(10000);
        QCOMPARE(child.readLine(), QByteArray("ready\n"));
        std::this_thread::sleep_for(std::chrono::microseconds(random.bounded(2 * saveMicroseconds)));
        child.kill(); // SIGKILL
        QVERIFY(child.waitForFinished(10000));

        const QString where = QStringLiteral("seed %1, run %2").arg(seed).arg(run);
        const QByteArray onDisk = readAll(subject.path());
        QVERIFY2(onDisk == older || onDisk == newer,
                 qPrintable(where + ": the file is neither version:\n" + QString::fromUtf8(onDisk) +
                            "\nold:\n" + QString::fromUtf8(older) + "\nnew:\n" + QString::fromUtf8(newer)));
        const bool isNew = onDisk == newer;
        (isNew ? sawNew : sawOld)++;
        QVERIFY2(subject.readBack() == subject.expected(isNew), qPrintable(where));
        // At most the temp copy of the interrupted save is left beside the file.
        const QStringList beside = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        const QStringList temps = beside.filter(QRegularExpression("\\.tmp$"));
        QVERIFY2(temps.size() <= 1, qPrintable(where + ": " + beside.join(", ")));
        QCOMPARE(beside.size() - temps.size(), qsizetype(1));
        for (const QString& t : temps) {
            QVERIFY(t.startsWith(QFileInfo(subject.path()).fileName() + "."));
            QVERIFY(QFile::remove(dir.filePath(t)));
            ++cutInside;
        }
    }
    qInfo(
        "%s: %d kills in %lld ms (one save %lld us): %d left the old version, %d the new one, %d inside a save",
        qPrintable(kind), kKills, clock.elapsed(), saveMicroseconds, sawOld, sawNew, cutInside);
    // The kills did reach the saves, not only the time before or after them.
    QVERIFY(cutInside > 0);
    QVERIFY(sawNew > 0);
}

int main(int argc, char** argv) {
    if (argc == 4 && qstrcmp(argv[1], "--save-child") == 0) return saveChild(argv[2], argv[3]);
    QCoreApplication app(argc, argv);
    TestInterruptedSaves test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_interrupted_saves.moc"
