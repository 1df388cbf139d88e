// The installed program: `cmake --install` into a fresh prefix puts the program, its own files,
// the launcher entry, the document types and the icons in place; the desktop files pass the
// freedesktop.org tools; and the program, started from there (not from the build folder, whose
// copies of the files sit beside the program), reads its pictures, pump catalogue and help index
// from <prefix>/share/kestrolane.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Run {
    int exitCode = -1;
    QString output; // standard output and error together
};

Run run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    Run r;
    if (!p.waitForFinished(120000)) return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.output = QString::fromUtf8(p.readAll()).trimmed();
    return r;
}

QString tool(const char* name) {
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

QByteArray bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// The value of a key of the installed launcher entry.
QString desktopValue(const QString& desktopFile, const QString& key) {
    for (const QByteArray& line : bytes(desktopFile).split('\n'))
        if (line.startsWith(key.toUtf8() + "=")) return QString::fromUtf8(line.mid(key.size() + 1));
    return QString();
}

} // namespace

class TestInstalledProgram : public QObject {
    Q_OBJECT
    QTemporaryDir prefix_;
    QString share_;

private slots:
    void initTestCase();
    void filesInPlace_data();
    void filesInPlace();
    void desktopFilesValidate_data();
    void desktopFilesValidate();
    void iconsNamedByTheDesktopFilesExist();
    void programReadsItsFilesFromItsInstalledPlace();
};

void TestInstalledProgram::initTestCase() {
    QVERIFY(prefix_.isValid());
    const Run r = run(QStringLiteral(KESTROLANE_CMAKE_COMMAND),
                      {"--install", QStringLiteral(KESTROLANE_BINARY_DIR), "--prefix", prefix_.path()});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    share_ = prefix_.filePath("share");
}

void TestInstalledProgram::filesInPlace_data() {
    QTest::addColumn<QString>("installed");
    QTest::addColumn<QString>("source"); // the file it is a copy of; empty: only present
    const QString res = QStringLiteral(KESTROLANE_SOURCE_DIR "/resources/");
    const QString pkg = QStringLiteral(KESTROLANE_SOURCE_DIR "/packaging/");
    QTest::newRow("program") << "bin/kestrolane"
                             << "";
    for (const char* f :
         {"PumpData.xml", "PrinterSetupString2.txt", "KLSplash_2018.jpg", "VemrixLogo_01.jpg",
          "TDH_Mac_Feet.png", "TDH_Mac_Meters.png", "Print_TDH_Feet.png", "Print_TDH_Meters.png",
          "Kestrolane_Help/help.xml", "Kestrolane_Help/index.html", "Kestrolane_Help/help.css"})
        QTest::newRow(f) << QStringLiteral("share/kestrolane/") + f << res + f;
    QTest::newRow("launcher") << "share/applications/kestrolane.desktop" << pkg + "kestrolane.desktop";
    QTest::newRow("document types") << "share/mime/packages/kestrolane.xml" << pkg + "kestrolane-mime.xml";
    QTest::newRow("program icon") << "share/icons/hicolor/scalable/apps/kestrolane.svg"
                                  << pkg + "icons/kestrolane.svg";
    for (const char* t : {"pressurized", "pumpdata", "old-nonpressurized"}) {
        const QString icon = QStringLiteral("application-x-kestrolane-%1.svg").arg(QLatin1String(t));
        QTest::newRow(qPrintable(icon))
            << "share/icons/hicolor/scalable/mimetypes/" + icon << pkg + "icons/" + icon;
    }
}

void TestInstalledProgram::filesInPlace() {
    QFETCH(QString, installed);
    QFETCH(QString, source);
    const QString path = prefix_.filePath(installed);
    QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
    if (source.isEmpty())
        QVERIFY(QFileInfo(path).isExecutable());
    else
        QCOMPARE(bytes(path), bytes(source));
}

void TestInstalledProgram::desktopFilesValidate_data() {
    QTest::addColumn<QString>("validator");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");
    QTest::newRow("launcher") << "desktop-file-validate" << QStringList{}
                              << "applications/kestrolane.desktop";
    QTest::newRow("document types") << "xmllint" << QStringList{"--noout"} << "mime/packages/kestrolane.xml";
    QTest::newRow("program icon") << "xmllint" << QStringList{"--noout"}
                                  << "icons/hicolor/scalable/apps/kestrolane.svg";
    for (const char* t : {"pressurized", "pumpdata", "old-nonpressurized"})
        QTest::newRow(t) << "xmllint" << QStringList{"--noout"}
                         << QStringLiteral("icons/hicolor/scalable/mimetypes/application-x-kestrolane-%1.svg")
                                .arg(QLatin1String(t));
}

void TestInstalledProgram::desktopFilesValidate() {
    QFETCH(QString, validator);
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    const QString program = tool(qPrintable(validator));
    // Both tools come with the project's packages (scripts/install-deps).
    QVERIFY2(!program.isEmpty(), qPrintable(validator + " is not installed"));
    const Run r = run(program, arguments << QDir(share_).filePath(file));
    QVERIFY2(r.exitCode == 0 && r.output.isEmpty(), qPrintable(r.output)); // no error, warning or hint
}

void TestInstalledProgram::iconsNamedByTheDesktopFilesExist() {
    const QString icons = QDir(share_).filePath("icons/hicolor/scalable/");
    const QString launcherIcon =
        desktopValue(QDir(share_).filePath("applications/kestrolane.desktop"), "Icon");
    QCOMPARE(launcherIcon, QStringLiteral("kestrolane"));
    QVERIFY(QFileInfo(icons + "apps/" + launcherIcon + ".svg").isFile());
    // Every document type names its icon, and the icon is installed.
    const QString mime = QString::fromUtf8(bytes(QDir(share_).filePath("mime/packages/kestrolane.xml")));
    const QRegularExpression type(
        QStringLiteral("<mime-type type=\"([^\"]+)\">\\s*<icon name=\"([^\"]+)\"/>"));
    int types = 0;
    for (auto it = type.globalMatch(mime); it.hasNext(); ++types) {
        const QRegularExpressionMatch m = it.next();
        QCOMPARE(m.captured(2), m.captured(1).replace('/', '-'));
        QVERIFY2(QFileInfo(icons + "mimetypes/" + m.captured(2) + ".svg").isFile(),
                 qPrintable(m.captured(2)));
    }
    QCOMPARE(types, int(mime.count(QStringLiteral("<mime-type "))));
    QVERIFY(types > 0);
}

void TestInstalledProgram::programReadsItsFilesFromItsInstalledPlace() {
    // A fresh home and a working folder of its own: nothing of the build folder is in reach.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        env.remove(QString::fromLatin1(v));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("KESTROLANE_NEWS_HOST", "127.0.0.1:9");
    // The program says where it found its files (platform/core/resource_log.h).
    env.insert("QT_LOGGING_RULES", "kestrolane.resources.info=true");

    QProcess program;
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(home.path());
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(prefix_.filePath("bin/kestrolane"), {});
    QVERIFY2(program.waitForStarted(30000), qPrintable(program.errorString()));

    // Started, it shows the splash window, then the main window, which reads the catalogue.
    const QString catalogue = QDir(share_).filePath("kestrolane/PumpData.xml");
    const QString readIt = "read the pump catalogue " + catalogue + " with ";
    // The help index is read next, in the same step of the main window's opening.
    const QString readHelp =
        "read the help index " + QDir(share_).filePath("kestrolane/Kestrolane_Help/help.xml");
    QString output;
    QElapsedTimer clock;
    clock.start();
    while (!output.contains(readHelp) && program.state() == QProcess::Running && clock.elapsed() < 120000) {
        program.waitForReadyRead(1000);
        output += QString::fromUtf8(program.readAll());
    }
    const bool running = program.state() == QProcess::Running;
    program.terminate();
    if (!program.waitForFinished(10000)) {
        program.kill();
        program.waitForFinished(10000);
    }
    output += QString::fromUtf8(program.readAll());
    QVERIFY2(running, qPrintable("the program ended by itself:\n" + output));
    QVERIFY2(output.contains(readIt), qPrintable(output));
    // The catalogue holds charts, every file it looked for was found, and in the installed place.
    QVERIFY2(!output.contains(readIt + "0 charts"), qPrintable(output));
    QVERIFY2(!output.contains(QRegularExpression(QStringLiteral("(^|\n)missing \\S+ in "))),
             qPrintable(output));
    const QRegularExpression found(QStringLiteral("found (\\S+) at (.+)"));
    QStringList seen;
    for (auto it = found.globalMatch(output); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QCOMPARE(m.captured(2).trimmed(), QDir(share_).filePath("kestrolane/" + m.captured(1)));
        seen << m.captured(1);
    }
    QVERIFY2(seen.contains("KLSplash_2018.jpg"), qPrintable(output));
    QVERIFY2(seen.contains("PumpData.xml"), qPrintable(output));
    QVERIFY2(output.contains(readHelp), qPrintable(output));
}

QTEST_GUILESS_MAIN(TestInstalledProgram)
#include "test_installed_program.moc"
