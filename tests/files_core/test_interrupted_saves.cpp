// Saves cut short by the end of the process: a child process (interrupted_save_child, a small
// program of its own that links only the writers) replaces a project, the preferences or the recent list over
// and over, each time with the other of two versions, until it is killed (SIGKILL) at a random moment.
// Whenever it dies, the file on disk is one of the two versions, byte for byte, and the program's own reader
// reads it back as that version. A kill that lands inside a save may leave the new file's temp
// copy beside the target; that is all it may leave.

#include "../common/failing_calls.h"

#include "save_subject.h"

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
    testing::SaveSubject subject(kind, dir.path());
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
        child.start(QStringLiteral(KESTROLANE_SAVE_CHILD), {kind, dir.path()});
        QVERIFY2(child.waitForStarted(10000), qPrintable(child.errorString()));
        while (!child.canReadLine() && child.state() == QProcess::Running)
            child.waitForReadyRead(10000);
        QCOMPARE(child.readLine(), QByteArray("ready\n"));
        std::this_thread::sleep_for(std::chrono::microseconds(random.bounded(2 * saveMicroseconds)));
        child.kill(); // SIGKILL
        QVERIFY(child.waitForFinished(10000));

        const QString where = QStringLiteral("seed %1, run %2").arg(seed).arg(run);
        const QByteArray onDisk = testing::readAll(subject.path());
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
    QCoreApplication app(argc, argv);
    TestInterruptedSaves test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_interrupted_saves.moc"
