// The build's own options, each configured afresh in a temporary folder: without the tests
// (BUILD_TESTING=OFF) only the program is built, and it configures on a machine that has no
// Qt Test; KESTROLANE_WERROR turns every compiler warning into an error, and only when asked.
// What each configuration would build is read from its compilation database.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Compile {
    QString file;    // relative to the source folder
    QString command; // the whole command line
};

// Configures the sources into folder with the options: whether CMake succeeded, its output and
// the compile steps it would run.
bool configure(const QString& folder, const QStringList& options, QList<Compile>& compiles, QString& output) {
    QProcess cmake;
    cmake.setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments{"-S",
                          QStringLiteral(KESTROLANE_SOURCE_DIR),
                          "-B",
                          folder,
                          "-G",
                          QStringLiteral(KESTROLANE_CMAKE_GENERATOR),
                          "-DCMAKE_CXX_COMPILER=" + QStringLiteral(KESTROLANE_CXX_COMPILER),
                          "-DCMAKE_BUILD_TYPE=Release",
                          "-DCMAKE_EXPORT_COMPILE_COMMANDS=ON"};
    cmake.start(QStringLiteral(KESTROLANE_CMAKE_COMMAND), arguments + options);
    const bool finished = cmake.waitForFinished(240000);
    output = QString::fromLocal8Bit(cmake.readAll());
    if (!finished || cmake.exitStatus() != QProcess::NormalExit || cmake.exitCode() != 0) return false;
    QFile database(QDir(folder).filePath("compile_commands.json"));
    if (!database.open(QIODevice::ReadOnly)) return false;
    const QDir source(QStringLiteral(KESTROLANE_SOURCE_DIR));
    for (const QJsonValue& entry : QJsonDocument::fromJson(database.readAll()).array()) {
        const QJsonObject o = entry.toObject();
        compiles.append({source.relativeFilePath(o.value("file").toString()), o.value("command").toString()});
    }
    return true;
}

} // namespace

class TestBuildOptions : public QObject {
    Q_OBJECT

private slots:
    void configuresWhatWasAskedFor_data();
    void configuresWhatWasAskedFor();
};

void TestBuildOptions::configuresWhatWasAskedFor_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("tests");  // test and benchmark programs are built
    QTest::addColumn<bool>("werror"); // warnings fail the build
    QTest::newRow("tests off") << QStringList{"-DBUILD_TESTING=OFF"} << false << false;
    // As on a machine without Qt Test: the program needs no part of it.
    QTest::newRow("tests off, no Qt Test")
        << QStringList{"-DBUILD_TESTING=OFF", "-DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON"} << false << false;
    QTest::newRow("warnings as errors") << QStringList{"-DKESTROLANE_WERROR=ON"} << true << true;
    QTest::newRow("tests off, warnings as errors")
        << QStringList{"-DBUILD_TESTING=OFF", "-DKESTROLANE_WERROR=ON"} << false << true;
}

void TestBuildOptions::configuresWhatWasAskedFor() {
    QFETCH(QStringList, options);
    QFETCH(bool, tests);
    QFETCH(bool, werror);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QList<Compile> compiles;
    QString output;
    QVERIFY2(configure(folder.path(), options, compiles, output), qPrintable(output));

    bool program = false;
    int testSources = 0, withWerror = 0, withQtTest = 0;
    for (const Compile& c : compiles) {
        program = program || c.file == QLatin1String("src/main.cpp");
        if (c.file.startsWith(QLatin1String("tests/")) || c.file.startsWith(QLatin1String("bench/")))
            ++testSources;
        if (c.command.split(' ', Qt::SkipEmptyParts).contains(QLatin1String("-Werror"))) ++withWerror;
        if (c.command.contains(QLatin1String("QtTest"))) ++withQtTest;
    }
    QVERIFY(program);
    QCOMPARE(testSources > 0, tests);
    if (!tests) QCOMPARE(withQtTest, 0);
    QCOMPARE(withWerror, werror ? int(compiles.size()) : 0); // every compile or none
}

QTEST_GUILESS_MAIN(TestBuildOptions)
#include "test_build_options.moc"
