// Saving into a folder that cannot be written, from the main window: a project save and the
// preferences tell the user why (the system's reason) and leave the old file byte for byte; the
// recent list keeps its change in memory, tells nobody (a list that cannot be kept is no reason
// to interrupt the user) and leaves its old file whole too. Once the folder can be written again
// the same command saves.
//
// The refusal comes from the fault seam (as a read-only file system or a folder without write
// permission answers), so the rows run as root too; the row with a real read-only folder needs a
// user that permissions stop.

#include "entry_fixture.h"

#include "../common/failing_calls.h"

#include "app/project_pictures.h"
#include "files/core/recent_projects.h"

#include <QTemporaryDir>
#include <cstring>
#include <memory>
#include <unistd.h>

using namespace kestrolane;
using namespace kestrolane::testing;

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QString reasonOf(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Makes the folder refuse new files for as long as it lives: through the fault seam, or by
// taking the folder's write permission away.
class Refusal {
public:
    Refusal(const QString& how, const QString& folder) : folder_(folder) {
        if (how == "read-only folder")
            chmodded_ = QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        else
            fault_ = std::make_unique<FailingCalls>(FailingCalls::Step::Open,
                                                    how == "no permission" ? EACCES : EROFS);
    }
    ~Refusal() { lift(); }
    Refusal(const Refusal&) = delete;
    Refusal& operator=(const Refusal&) = delete;
    bool chmodded() const { return chmodded_; }
    void lift() {
        fault_.reset();
        if (chmodded_)
            QFile::setPermissions(folder_,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        chmodded_ = false;
    }

private:
    QString folder_;
    std::unique_ptr<FailingCalls> fault_;
    bool chmodded_ = false;
};

} // namespace

class TestUnwritableFolder : public QObject {
    Q_OBJECT
    MessageRecorder rec_;
    QTemporaryDir projects_;

private slots:
    // The program's own files (the pump catalogue) from the source tree.
    void initTestCase() { SetResourceFolder(QStringLiteral(KESTROLANE_SOURCE_DIR "/resources")); }
    void init() {
        resetProgramState();
        rec_ = MessageRecorder{};
        rec_.install();
    }
    void cleanup() {
        SystemCalls::ResetForTests();
        resetProgramState();
    }

    void saveIsRefusedAndOldFileStays_data();
    void saveIsRefusedAndOldFileStays();
};

void TestUnwritableFolder::saveIsRefusedAndOldFileStays_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("error"); // the reason the user is given
    for (const char* file : {"project", "preferences", "recent list"}) {
        QTest::addRow("%s, read-only file system", file) << file << "read-only file system" << EROFS;
        QTest::addRow("%s, no permission", file) << file << "no permission" << EACCES;
        QTest::addRow("%s, read-only folder", file) << file << "read-only folder" << EACCES;
    }
}

void TestUnwritableFolder::saveIsRefusedAndOldFileStays() {
    QFETCH(QString, file);
    QFETCH(QString, how);
    QFETCH(int, error);
    if (how == "read-only folder" && ::geteuid() == 0)
        QSKIP("permissions do not stop root from writing; the fault-seam rows cover the refusal");
    wMain& w = openWindow();

    // The file as an earlier, successful save left it.
    QString path;
    const QString projectPath =
        QDir(projects_.path()).filePath(QStringLiteral("%1.vxi").arg(QTest::currentDataTag()));
    if (file == "project") {
        path = projectPath;
        Globals::OpenSaveFilePath = path;
        Globals::OpenSaveFileName = QFileInfo(path).fileName();
        typeInto(w.efLateralLength, QStringLiteral("40"));
        QVERIFY(w.File_Save(false));
    } else if (file == "preferences") {
        path = PrefsFile::FilePath();
        Globals::PrefValues[0]->LateralLength = QStringLiteral("40");
        w.Prefs_WriteFile();
    } else {
        path = RecentProjects::FilePath();
        QFile project(projectPath);
        QVERIFY(project.open(QIODevice::WriteOnly));
        w.Recents_AddToList(projectPath);
    }
    QVERIFY2(rec_.asked.isEmpty(), qPrintable(rec_.messages().join('\n')));
    const QByteArray old = readAll(path);
    QVERIFY(QFileInfo(path).isFile());
    const QString folder = QFileInfo(path).absolutePath();
    const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);

    // The change that cannot be saved (a project to list is made elsewhere first).
    const QString later =
        QDir(projects_.path()).filePath(QStringLiteral("later %1.vxi").arg(QTest::currentDataTag()));
    if (file == "recent list") {
        QFile project(later);
        QVERIFY(project.open(QIODevice::WriteOnly));
    }
    {
        Refusal refusal(how, folder);
        if (how == "read-only folder") QVERIFY(refusal.chmodded());
        if (file == "project") {
            typeInto(w.efLateralLength, QStringLiteral("80"));
            QVERIFY(Globals::WeNeedToSaveFlag);
            QVERIFY(!w.File_Save(false));
            QVERIFY(Globals::WeNeedToSaveFlag); // still to be saved
        } else if (file == "preferences") {
            Globals::PrefValues[0]->LateralLength = QStringLiteral("80");
            w.Prefs_WriteFile();
        } else {
            w.Recents_AddToList(later);
        }
    }

    if (file == "recent list") {
        QVERIFY2(rec_.asked.isEmpty(), qPrintable(rec_.messages().join('\n')));
        // The list shown has the new entry; the file does not.
        QVERIFY(!w.Recents.empty());
        QCOMPARE(w.Recents.front()->Path, later);
    } else {
        QCOMPARE(rec_.asked.size(), 1);
        const Globals::MessageRequest& told = rec_.asked.first();
        QCOMPARE(told.message, file == "project"
                                   ? QStringLiteral("An error occured in writing the project file:")
                                   : QStringLiteral("An error occured in section Prefs_WriteFile"));
        QVERIFY2(told.explanation.contains(reasonOf(error)), qPrintable(told.explanation));
        QVERIFY2(told.explanation.contains(path), qPrintable(told.explanation));
        QCOMPARE(told.actionCaption, QStringLiteral("OK"));
    }
    QVERIFY(rec_.reportedModules.isEmpty()); // a refusal is no unexpected failure
    QCOMPARE(readAll(path), old);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), before); // nothing left beside it

    // Writable again: the same command saves.
    rec_.asked.clear();
    if (file == "project") {
        QVERIFY(w.File_Save(false));
        QVERIFY(readAll(path).contains("<latlen>80</latlen>"));
    } else if (file == "preferences") {
        w.Prefs_WriteFile();
        QVERIFY(readAll(path).contains("<latlen>80</latlen>"));
    } else {
        w.Recents_AddToList(later);
        QVERIFY(readAll(path).contains(later.toUtf8()));
    }
    QVERIFY2(rec_.asked.isEmpty(), qPrintable(rec_.messages().join('\n')));
}

QTEST_MAIN(TestUnwritableFolder)
#include "test_unwritable_folder.moc"
