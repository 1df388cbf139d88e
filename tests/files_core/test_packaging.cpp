// Desktop integration: the launcher entry and the MIME types pass the freedesktop.org tools,
// agree with each other (the launcher offers the project types only), resolve the three
// extensions once installed into the (temporary) user data folder, and are what `cmake --install`
// puts in place.

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kDesktop = QStringLiteral(KESTROLANE_SOURCE_DIR "/packaging/kestrolane.desktop");
const QString kMime = QStringLiteral(KESTROLANE_SOURCE_DIR "/packaging/kestrolane-mime.xml");

struct Run {
    int exitCode = -1;
    QString output; // standard output and error together
};

Run run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    Run r;
    if (!p.waitForFinished(60000)) return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.output = QString::fromUtf8(p.readAll()).trimmed();
    return r;
}

QString tool(const char* name) {
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// The value of a key in the [Desktop Entry] group.
QString desktopValue(const QString& key) {
    QFile f(kDesktop);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key.toUtf8() + "=")) return QString::fromUtf8(line.mid(key.size() + 1));
    return QString();
}

QStringList mimeTypesDeclared() {
    QFile f(kMime);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList types;
    const QRegularExpression re(QStringLiteral("<mime-type type=\"([^\"]+)\""));
    for (auto it = re.globalMatch(QString::fromUtf8(f.readAll())); it.hasNext();)
        types << it.next().captured(1);
    return types;
}

} // namespace

class TestPackaging : public QObject {
    Q_OBJECT

private slots:
    void desktopEntryValidates();
    void mimeFileWellFormed();
    void launcherOpensTheDocumentTypes_data();
    void launcherOpensTheDocumentTypes();
    void extensionsResolveOnceInstalled_data();
    void extensionsResolveOnceInstalled();
    void installedByCmake();
};

void TestPackaging::desktopEntryValidates() {
    const QString validator = tool("desktop-file-validate");
    if (validator.isEmpty())
        QSKIP("desktop-file-validate is not installed (Debian package desktop-file-utils)");
    const Run r = run(validator, {kDesktop});
    QVERIFY2(r.exitCode == 0 && r.output.isEmpty(), qPrintable(r.output)); // no error, warning or hint
}

void TestPackaging::mimeFileWellFormed() {
    const QString xmllint = tool("xmllint");
    if (xmllint.isEmpty()) QSKIP("xmllint is not installed (Debian package libxml2-utils)");
    const Run r = run(xmllint, {"--noout", kMime});
    QVERIFY2(r.exitCode == 0 && r.output.isEmpty(), qPrintable(r.output));
}

void TestPackaging::launcherOpensTheDocumentTypes_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("offered"); // the launcher offers to open files of this type
    QTest::newRow("pressurized project") << "application/x-kestrolane-pressurized" << true;
    QTest::newRow("old non-pressurized project") << "application/x-kestrolane-old-nonpressurized" << true;
    // Pump data is a type of its own, but the program opens only projects: offering it would
    // end in a reading error.
    QTest::newRow("pump data") << "application/x-kestrolane-pumpdata" << false;
}

void TestPackaging::launcherOpensTheDocumentTypes() {
    QFETCH(QString, type);
    QFETCH(bool, offered);
    // The launcher passes the chosen document to the program.
    QVERIFY(desktopValue("Exec").contains(QRegularExpression(QStringLiteral("^kestrolane %[fF]$"))));
    const QStringList listed = desktopValue("MimeType").split(';', Qt::SkipEmptyParts);
    const QStringList declared = mimeTypesDeclared();
    QCOMPARE(declared.size(), 3);
    QVERIFY(declared.contains(type));
    QCOMPARE(listed.contains(type), offered);
    for (const QString& t : listed) // nothing listed that is not declared
        QVERIFY2(declared.contains(t), qPrintable(t));
}

void TestPackaging::extensionsResolveOnceInstalled_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("comment");
    QTest::newRow("vxi") << "Plant A.vxi"
                         << "application/x-kestrolane-pressurized"
                         << "Kestrolane Pressurized File";
    QTest::newRow("vxp") << "catalogue.vxp"
                         << "application/x-kestrolane-pumpdata"
                         << "Kestrolane PumpData File";
    QTest::newRow("vxn") << "old.VXN"
                         << "application/x-kestrolane-old-nonpressurized"
                         << "Kestrolane Old NonPressurized File";
}

void TestPackaging::extensionsResolveOnceInstalled() {
    QFETCH(QString, file);
    QFETCH(QString, type);
    QFETCH(QString, comment);
    // The user's data folder is a fresh temporary one (tests/isolated.sh).
    static const bool installed = [] {
        const QString mime =
            QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath("mime");
        QDir().mkpath(mime + "/packages");
        QFile::remove(mime + "/packages/kestrolane.xml");
        if (!QFile::copy(kMime, mime + "/packages/kestrolane.xml")) return false;
        const QString update = tool("update-mime-database");
        return update.isEmpty() || run(update, {mime}).exitCode == 0;
    }();
    QVERIFY(installed);
    const QMimeType t = QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchExtension);
    QCOMPARE(t.name(), type);
    QCOMPARE(t.comment(), comment);
    QVERIFY(t.inherits("text/plain"));
}

void TestPackaging::installedByCmake() {
    QTemporaryDir prefix;
    const Run r =
        run(QStringLiteral(KESTROLANE_CMAKE_COMMAND), {"--install", QStringLiteral(KESTROLANE_BINARY_DIR),
                                                       "--component", "desktop", "--prefix", prefix.path()});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    const QString desktop = prefix.filePath("share/applications/kestrolane.desktop");
    const QString mime = prefix.filePath("share/mime/packages/kestrolane.xml");
    // An install that put nothing in place is a failure, not a reason to skip.
    QVERIFY2(QFile::exists(desktop), qPrintable(desktop + " was not installed\n" + r.output));
    QVERIFY2(QFile::exists(mime), qPrintable(mime + " was not installed\n" + r.output));
    auto bytes = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    };
    QCOMPARE(bytes(desktop), bytes(kDesktop));
    QCOMPARE(bytes(mime), bytes(kMime));
    if (!tool("update-mime-database").isEmpty()) // the database was rebuilt for the new types
        QVERIFY(
            bytes(prefix.filePath("share/mime/globs2")).contains("application/x-kestrolane-pumpdata:*.vxp"));
}

QTEST_GUILESS_MAIN(TestPackaging)
#include "test_packaging.moc"
