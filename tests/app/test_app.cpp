// Start-up, splash and About window, menu bars, the main window's life cycle and menu commands,
// the project pictures and the unhandled-exception path. Runs under the real application object
// (App), headless; every dialog is answered through the message seam and the error-report hook.

#include "../common/message_recorder.h"
#include "app/app.h"
#include "app/menu_bars.h"
#include "app/project_pictures.h"
#include "app/startup.h"
#include "app/wmain.h"
#include "app/wsplash.h"
#include "files/core/recent_projects.h"
#include "files/file_types.h"
#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/pipe_class_type.h"
#include "platform/file_dialogs.h"
#include "platform/message_dialog.h"
#include "platform/picture_export.h"
#include "platform/print_dialogs.h"
#include "prefs/core/prefs_file.h"
#include "report/printer.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

using namespace kestrolane;

namespace {

// A main window whose collaborators leave a trace of the order they ran in and of the state the
// open event had made by then.
class TracingMain : public wMain {
public:
    QStringList trace;
    QString throwIn; // the step that fails, if any
    void step(const QString& name) {
        trace << name;
        if (name == throwIn) throw RuntimeException(QStringLiteral("failed in ") + name, 7);
    }
    void Setup_Help() override {
        step(QStringLiteral("Setup_Help"));
        wMain::Setup_Help();
    }
    void Prefs_ReadFile() override {
        step(QStringLiteral("Prefs_ReadFile rows=%1").arg(Calculator.Warnings.WarningList.size()));
        Globals::WeNeedToSaveFlag = true; // applying preferences marks fields changed
    }
    void Prefs_WriteFile() override { step(QStringLiteral("Prefs_WriteFile")); }
    void File_LoadPumpData() override {
        step(QStringLiteral("File_LoadPumpData name=") + Globals::OpenSaveFileName +
             QStringLiteral(" path=") + Globals::OpenSaveFilePath);
    }
    void Chart_LoadChartList() override { step(QStringLiteral("Chart_LoadChartList")); }
};

// Cancels every open and save dialog and counts them.
struct CancellingDialogs : platform::FileDialogs {
    QStringList* shown;
    explicit CancellingDialogs(QStringList* log) : shown(log) {}
    QString OpenFile(QWidget*, const QList<platform::FileFilter>&, const QString&) override {
        *shown << QStringLiteral("open");
        return QString();
    }
    QString SaveFile(QWidget*, const platform::FileFilter&, const QString&, const QString&) override {
        *shown << QStringLiteral("save");
        return QString();
    }
};

// The page-setup and print dialogs, logged and cancelled.
struct CancellingPrintDialogs : platform::PrintDialogs {
    QStringList* shown;
    explicit CancellingPrintDialogs(QStringList* log) : shown(log) {}
    bool PageSetup(QPrinter&, QWidget*) override {
        *shown << QStringLiteral("pagesetup");
        return false;
    }
    bool Print(QPrinter&, QWidget*) override {
        *shown << QStringLiteral("print");
        return false;
    }
};

// The picture-export dialog, logged and cancelled.
struct CancellingPictureDialog : platform::PictureExportDialog {
    QStringList* shown;
    explicit CancellingPictureDialog(QStringList* log) : shown(log) {}
    std::optional<platform::PictureFile> Ask(QWidget*, const QList<QByteArray>&, const QString&,
                                             const QString&) override {
        *shown << QStringLiteral("export");
        return std::nullopt;
    }
};

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Timer periods the timer tests run with, far below the designed ones (which they assert first)
// so that the program spends its time testing rather than sleeping.
constexpr int kShortSplashMilliseconds = 100;
constexpr int kShortTabMilliseconds = 50;

// The delivered catalogue is not in the test's resource folder (init removes it for the splash
// tests); a real open event that should show no message reads this copy.
void writeSampleCatalogue() {
    QFile::remove(ResourceFilePath(QStringLiteral("PumpData.xml")));
    QVERIFY(QFile::copy(QStringLiteral(KESTROLANE_RESOURCES "/PumpData.xml"),
                        ResourceFilePath(QStringLiteral("PumpData.xml"))));
}

} // namespace

class TestApp : public QObject {
    Q_OBJECT

    QTemporaryDir resources_;
    testing::MessageRecorder seam_; // answers 0 (Cancel, or OK alone) unless a test says otherwise
    QList<int> exitCodes_;
    int opened_ = 0;
    QStringList dialogs_; // the file dialogs shown, "open" or "save"

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void versionData();
    void programIconAndLauncherName_data();
    void programIconAndLauncherName();
    void splashTexts_data();
    void splashTexts();
    void splashClosesOnTimer();
    void splashClosesOnClick_data();
    void splashClosesOnClick();
    void hidingSplashMakesNone();
    void splashIgnoresKeys();
    void aboutBox();
    void aboutClosesWhenMinimised();
    void documentBeforeSplashCloses();
    void documentAtStartWaitsForTheMainWindow();
    void startupMessagesStandWhileTheProgramRuns_data();
    void startupMessagesStandWhileTheProgramRuns();
    void windowsOpenInsideTheScreen_data();
    void windowsOpenInsideTheScreen();
    void aboutNeverBlocksUnderAWindowManager_data();
    void aboutNeverBlocksUnderAWindowManager();
    void keptDialogsSeenWholeUnderWindowManager_data();
    void keptDialogsSeenWholeUnderWindowManager();
    void mainWindowIsPaintedOnceAsItOpens();
    void paintingWakesOneHelperThread();

    void constructorMakesSharedRecords();
    void openEventOrder();
    void openEventLoadsNoPrintSystem();
    void openEventFailure_data();
    void openEventFailure();
    void tabTimerWaitsForOpenEvent();
    void firstTabRule_data();
    void firstTabRule();
    void destroyWithFocusInComboBox_data();
    void destroyWithFocusInComboBox();

    void mainMenuStructure_data();
    void mainMenuStructure();
    void mainMenuOrder();
    void helpMenuStructure();
    void accessorsNeedAMenuBar();
    void enablingStates_data();
    void enablingStates();
    void shortcutsObeyEnabling();
    void commandAnswers_data();
    void commandAnswers();
    void editItemsActOnFocusedField();
    void editClearNeedsASelection_data();
    void editClearNeedsASelection();

    void closeQuestion_data();
    void closeQuestion();
    void errorReportEndsWithoutQuestion();

    void unhandledException_data();
    void unhandledException();

    void pictureGetters();
    void deliveredPictures_data();
    void deliveredPictures();
    void printerSetupText();
};

void TestApp::initTestCase() {
    QVERIFY(resources_.isValid());
    SetResourceFolder(resources_.path());
    // Copy the delivered pictures so the splash and the Start tab have theirs.
    for (const char* name :
         {"KLSplash_2018.jpg", "VemrixLogo_01.jpg", "TDH_Mac_Feet.png", "TDH_Mac_Meters.png",
          "Print_TDH_Feet.png", "Print_TDH_Meters.png", "PrinterSetupString2.txt"})
        QVERIFY(QFile::copy(QStringLiteral(KESTROLANE_RESOURCES "/") + name, resources_.filePath(name)));
    wMain::QuitHook = [this](int code) { exitCodes_ << code; };
    wMain::OpenedHook = [this] { ++opened_; };
    FileTypes::_Initialize();
    platform::InstallFileDialogs(std::make_unique<CancellingDialogs>(&dialogs_));
    platform::InstallPrintDialogs(std::make_unique<CancellingPrintDialogs>(&dialogs_));
    platform::InstallPictureExportDialog(std::make_unique<CancellingPictureDialog>(&dialogs_));
}

void TestApp::init() {
    Globals::ResetState();
    ErrorReportingProperties::ResetForTests();
    Globals::SysVal = std::make_shared<SystemType>();
    seam_ = testing::MessageRecorder{};
    seam_.answer = 0;
    seam_.install();
    exitCodes_.clear();
    opened_ = 0;
    dialogs_.clear();
    wSplash::TimerMilliseconds = wSplash::kTimerMilliseconds;
    QFile::remove(resources_.filePath(QStringLiteral("PumpData.xml")));
}

void TestApp::cleanup() {
    if (wSplash* splash = wSplash::Existing()) {
        splash->tmrSplash()->stop();
        delete splash;
    }
    delete wMain::Existing();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// ---- Application object and splash window ----------------------------------------------------

void TestApp::versionData() {
    App& app = App::Get();
    QCOMPARE(app.ShortVersion, QStringLiteral("2.19"));
    QCOMPARE(app.LongVersion, QStringLiteral("Version 2.19"));
    QCOMPARE(App::MajorVersion, 2);
    QCOMPARE(App::MinorVersion, 19);
    QCOMPARE(App::BugVersion, 0);
    QCOMPARE(App::NonReleaseVersion, 21600);
    QCOMPARE(App::StageCode, 3);
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("2.19"));
}

void TestApp::programIconAndLauncherName_data() {
    QTest::addColumn<std::function<QWidget*()>>("open");
    QTest::newRow("splash window") << std::function<QWidget*()>([] { return wSplash::Get(); });
    QTest::newRow("main window") << std::function<QWidget*()>([] { return &wMain::Instance(); });
}

// Every window shows the program's own icon (the picture of the launcher's icon), and the desktop
// is told the name of the launcher entry the installation puts in place, so that the task bar and
// the window switcher match the running program with its launcher.
void TestApp::programIconAndLauncherName() {
    QFETCH(std::function<QWidget*()>, open);
    const QString packaging = QStringLiteral(KESTROLANE_SOURCE_DIR "/packaging/");
    const QFileInfo launcher(packaging + QStringLiteral("kestrolane.desktop"));
    QVERIFY(launcher.isFile());
    QCOMPARE(QGuiApplication::desktopFileName(), launcher.completeBaseName());

    QWidget* window = open();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(!window->windowIcon().isNull());
    QVERIFY(window->windowHandle());
    const QPixmap shown = window->windowHandle()->icon().pixmap(64, 64);
    QCOMPARE(shown.size(), QSize(64, 64));
    // The same drawing as the launcher's icon: its rounded square's colour, clear outside it.
    QFile svg(packaging + QStringLiteral("icons/kestrolane.svg"));
    QVERIFY(svg.open(QIODevice::ReadOnly));
    const QRegularExpressionMatch fill =
        QRegularExpression(QStringLiteral("<rect[^>]*fill=\"(#[0-9a-fA-F]{6})\""))
            .match(QString::fromUtf8(svg.readAll()));
    QVERIFY(fill.hasMatch());
    const QImage picture = shown.toImage();
    QCOMPARE(picture.pixelColor(8, 32).name(), fill.captured(1).toLower());
    QCOMPARE(picture.pixelColor(1, 1).alpha(), 0);
}

void TestApp::splashTexts_data() {
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("catalogue");
    QTest::addColumn<QString>("expected");
    QTest::newRow("missing") << false << QByteArray() << "Pump Data File Version 2.0";
    QTest::newRow("version element") << true << QByteArray("<PumpData><Version>3.1</Version></PumpData>")
                                     << "Pump Data File 3.1";
    QTest::newRow("lower-case tags") << true << QByteArray("<pumpdata><version>3.1</version></pumpdata>")
                                     << "Pump Data File 3.1";
    QTest::newRow("blanks kept") << true << QByteArray("<PumpData><Version> 3.1 </Version></PumpData>")
                                 << "Pump Data File  3.1 ";
    QTest::newRow("first element counts")
        << true << QByteArray("<PumpData><Version>4</Version><Chart><Version>9</Version></Chart></PumpData>")
        << "Pump Data File 4";
    QTest::newRow("no version") << true << QByteArray("<PumpData><Chart name=\"A\"/></PumpData>")
                                << "Pump Data File ";
    // Damaged: cut off in the middle and not XML at all; the text search still finds the tag.
    QTest::newRow("damaged, version found")
        << true << QByteArray("<PumpData><Version>2.7</Version><Chart na") << "Pump Data File 2.7";
    QTest::newRow("damaged, garbage")
        << true << QByteArray("\x01\xff\xfe garbage <<>> </Ver") << "Pump Data File ";
}

void TestApp::splashTexts() {
    QFETCH(bool, present);
    QFETCH(QByteArray, catalogue);
    QFETCH(QString, expected);
    if (present) writeFile(resources_.filePath(QStringLiteral("PumpData.xml")), catalogue);

    wSplash* splash = wSplash::Get();
    QVERIFY(splash->isVisible());
    QCOMPARE(splash->lblVersion()->text(), QStringLiteral("Kestrolane Version 2.19"));
    QCOMPARE(splash->lblPDV()->text(), expected);
    QCOMPARE(splash->size(), QSize(639, 477));
    QVERIFY(seam_.asked.isEmpty()); // a missing catalogue is told later, by its reader
    QCOMPARE(seam_.reports, 0);
}

void TestApp::splashClosesOnTimer() {
    // The designed period, as the window sets its timer up.
    QCOMPARE(wSplash::kTimerMilliseconds, 2000);
    QCOMPARE(wSplash::TimerMilliseconds, 2000);
    wSplash* designed = wSplash::Get();
    QVERIFY(designed->tmrSplash()->isSingleShot());
    QCOMPARE(designed->tmrSplash()->interval(), 2000);
    QVERIFY(designed->tmrSplash()->isActive());
    designed->grab().save(qEnvironmentVariable("TEST_OUTPUT_DIR", QStringLiteral(".")) +
                          QStringLiteral("/splash.png"));
    designed->tmrSplash()->stop();
    delete designed;
    QVERIFY(!wSplash::Existing());

    // The same timer run short: it closes the window, not before its period.
    wSplash::TimerMilliseconds = kShortSplashMilliseconds;
    QElapsedTimer clock;
    clock.start();
    wSplash* splash = wSplash::Get();
    QCOMPARE(splash->tmrSplash()->interval(), kShortSplashMilliseconds);
    qint64 firedAt = -1;
    connect(splash->tmrSplash(), &QTimer::timeout, this, [&] { firedAt = clock.elapsed(); });
    QVERIFY(!wMain::Existing());
    QTRY_VERIFY_WITH_TIMEOUT(!wSplash::Existing(), 5000);
    // A coarse timer may fire up to 5 % early.
    QVERIFY2(firedAt >= kShortSplashMilliseconds * 95 / 100, QByteArray::number(firedAt));
    QVERIFY(wMain::Existing());
    QVERIFY(wMain::Existing()->isVisible());
    QCOMPARE(opened_, 1);
}

void TestApp::splashClosesOnClick_data() {
    QTest::addColumn<QString>("target");
    QTest::newRow("picture") << QString();
    QTest::newRow("version text") << "lblVersion";
    QTest::newRow("catalogue text") << "lblPDV";
}

void TestApp::splashClosesOnClick() {
    QFETCH(QString, target);
    wSplash* splash = wSplash::Get();
    QPointer<wSplash> guard(splash);
    QWidget* widget = target.isEmpty() ? static_cast<QWidget*>(splash) : splash->findChild<QLabel*>(target);
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, target.isEmpty() ? QPoint(20, 400) : QPoint(5, 5));
    QVERIFY(!wSplash::Existing());
    QVERIFY(wMain::Existing() && wMain::Existing()->isVisible());
    QCOMPARE(opened_, 1);
    QTRY_VERIFY(guard.isNull()); // the closed window is gone
    // A later reference makes a new splash window, not the closed one.
    QVERIFY(wSplash::Get() != nullptr);
    QCOMPARE(opened_, 1);
}

void TestApp::hidingSplashMakesNone() {
    wSplash::HideIfOpen();
    QVERIFY(!wSplash::Existing());
    wSplash* splash = wSplash::Get();
    wSplash::HideIfOpen();
    QVERIFY(wSplash::Existing() == splash);
    QVERIFY(!splash->isVisible());
}

void TestApp::splashIgnoresKeys() {
    wSplash* splash = wSplash::Get();
    splash->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(splash));
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space})
        QTest::keyClick(splash, key);
    QTest::keyClick(splash, Qt::Key_F4, Qt::AltModifier);
    QVERIFY(wSplash::Existing() == splash);
    QVERIFY(splash->isVisible());
    QVERIFY(!wMain::Existing());
}

namespace {
// The shows and hides of the widgets of one object name, wherever in the program, in order.
class ShowsAndHides : public QObject {
public:
    explicit ShowsAndHides(const char* name) : name_(QString::fromLatin1(name)) {
        qApp->installEventFilter(this);
    }
    QStringList events;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched->objectName() == name_ &&
            (event->type() == QEvent::Show || event->type() == QEvent::Hide))
            events << (event->type() == QEvent::Show ? QStringLiteral("show") : QStringLiteral("hide"));
        return false;
    }

private:
    QString name_;
};
} // namespace

void TestApp::aboutBox() {
    wMain& window = wMain::Instance();
    QCOMPARE(opened_, 1);
    writeFile(resources_.filePath(QStringLiteral("PumpData.xml")), "<Version>5.0</Version>");
    QVERIFY(!wSplash::Existing());
    // Were the About box's timer running, it would close the box within the wait below.
    wSplash::TimerMilliseconds = kShortSplashMilliseconds;

    ShowsAndHides shows("wSplash");
    QCOMPARE(window._KestrolaneAbout_Action(), false);
    wSplash* about = wSplash::Existing();
    QVERIFY(about);
    QVERIFY(about->isVisible());
    QCOMPARE(about->parentWidget(), &window);
    QCOMPARE(about->windowModality(), Qt::WindowModal);
    // Shown once, made within the main window: not shown on its own first and then reparented,
    // which hides it and shows it again.
    QCOMPARE(shows.events, QStringList{QStringLiteral("show")});
    QVERIFY(!about->tmrSplash()->isActive());
    QCOMPARE(about->lblPDV()->text(), QStringLiteral("Pump Data File 5.0")); // read afresh
    QTest::qWait(3 * kShortSplashMilliseconds);
    QVERIFY(wSplash::Existing() == about); // does not close by itself

    QTest::mouseClick(about, Qt::LeftButton, {}, QPoint(30, 420));
    QVERIFY(!wSplash::Existing());
    QVERIFY(wMain::Existing() == &window);
    QVERIFY(window.isVisible());
    QCOMPARE(opened_, 1); // nothing made or opened again
    QCOMPARE(seam_.reports, 0);
}

// Minimised by the window manager (as the window system reports it), the About box closes as a
// click closes it: out of sight it must not hold the main window modal. The main window stays,
// unchanged, and takes input again.
void TestApp::aboutClosesWhenMinimised() {
    wMain& window = wMain::Instance();
    QCOMPARE(window._KestrolaneAbout_Action(), false);
    QPointer<wSplash> about = wSplash::Existing();
    QVERIFY(about);
    QVERIFY(QTest::qWaitForWindowExposed(about));
    QCOMPARE(QApplication::activeModalWidget(), about.data());
    QVERIFY(about->windowHandle());
    about->windowHandle()->setWindowStates(Qt::WindowMinimized);
    QTRY_VERIFY(!wSplash::Existing());
    QTRY_VERIFY(about.isNull());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(wMain::Existing() == &window);
    QVERIFY(window.isVisible());
    QCOMPARE(opened_, 1);
    QCOMPARE(seam_.reports, 0);
}

void TestApp::documentBeforeSplashCloses() {
    QTemporaryDir folder;
    const QString document = folder.filePath(QStringLiteral("project.vxi"));
    writeFile(document, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Kestrolane>\n"
                        "\t<projectname1>Mill Lane</projectname1>\n</Kestrolane>\n");
    wSplash* splash = wSplash::Get();
    Globals::WeNeedToSaveFlag = false;
    App::Get().Event_OpenDocument(document);
    QVERIFY(wMain::Existing());
    QCOMPARE(opened_, 1);
    // The document is open in the new window.
    QCOMPARE(Globals::OpenSaveFileName, QStringLiteral("project.vxi"));
    QCOMPARE(Globals::SysVal->ProjectName, QStringLiteral("Mill Lane"));
    QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(20, 400));
    QVERIFY(!wSplash::Existing());
    QCOMPARE(opened_, 1); // the splash only showed the existing window
    QVERIFY(wMain::Existing()->isVisible());
}

// Counts the paints of the whole of one widget (found by its name), wherever in the program.
class WholePaints : public QObject {
public:
    explicit WholePaints(const char* name) : name_(QString::fromLatin1(name)) {
        qApp->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->objectName() == name_) {
            const auto* widget = static_cast<QWidget*>(watched);
            if (static_cast<QPaintEvent*>(event)->region().contains(widget->rect())) ++count;
        }
        return false;
    }

private:
    QString name_;
};

// The splash window's close shows the main window from inside its own event: the window is laid
// out before its first paint, which is its only whole one (the tab widget was painted twice, the
// second time once its pages had told it their sizes).
// A project handed over at start while the recent list cannot be read (a folder in its place):
// the list's message, a real message box, stands (as while a user reads it) past the splash
// window's time and is then answered. The project opens in the one main window once that window is
// complete; the message is shown once and nothing fails.
void TestApp::documentAtStartWaitsForTheMainWindow() {
    writeSampleCatalogue();
    QTemporaryDir folder;
    const QString document = folder.filePath(QStringLiteral("project.vxi"));
    writeFile(document, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Kestrolane>\n"
                        "\t<projectname1>Mill Lane</projectname1>\n</Kestrolane>\n");
    const QString recents = RecentProjects::FilePath();
    QFile::remove(recents); // a list an earlier test wrote
    QVERIFY(QDir().mkpath(recents));
    platform::InstallMessageDialog();
    wSplash::TimerMilliseconds = kShortSplashMilliseconds;

    // Every message box is answered with its first button once it has stood three splash times.
    QList<QPointer<QMessageBox>> boxes;
    QStringList texts;
    QElapsedTimer standing;
    QTimer answerer;
    answerer.setInterval(20);
    connect(&answerer, &QTimer::timeout, this, [&] {
        QMessageBox* box = nullptr;
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* shown = qobject_cast<QMessageBox*>(widget); shown && shown->isVisible()) box = shown;
        if (!box) return;
        if (!boxes.contains(box)) {
            boxes << box;
            texts << box->text();
            standing.start();
            return;
        }
        if (standing.elapsed() < 3 * kShortSplashMilliseconds) return;
        QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
    });
    answerer.start();

    StartProgram(App::Get(), {QStringLiteral("kestrolane"), document});
    QTRY_VERIFY_WITH_TIMEOUT(!wSplash::Existing() && wMain::Existing() && wMain::Existing()->isVisible() &&
                                 Globals::OpenSaveFileName == QLatin1String("project.vxi"),
                             10000);
    QTest::qWait(3 * kShortSplashMilliseconds); // nothing more follows
    answerer.stop();
    QDir(recents).removeRecursively();

    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.first().startsWith(QLatin1String("An error occured in section Recents_LoadList")),
             qPrintable(texts.first()));
    QCOMPARE(seam_.reports, 0);
    QCOMPARE(opened_, 1);
    const QWidgetList windows = QApplication::topLevelWidgets();
    QCOMPARE(
        std::count_if(windows.begin(), windows.end(), [](QWidget* w) { return qobject_cast<wMain*>(w); }), 1);
    QCOMPARE(Globals::SysVal->ProjectName, QStringLiteral("Mill Lane"));
    QVERIFY(wMain::Existing()->menuWidget());
    QVERIFY(wMain::Existing()->FileMenu());
}

// The real program in a child process (startup_child: RunProgram and the application's own exec()
// loop), a project named on its command line, while start-up shows messages. Each message stands
// three splash times before it is answered (the splash window closes meanwhile); the program then
// shows the project, or "Untitled" after saying that the named project could not be opened, in its
// main window, and ends only when that window is closed. What the child saw comes back as lines.
void TestApp::startupMessagesStandWhileTheProgramRuns_data() {
    QTest::addColumn<QString>("document");     // the project named, in the child's folder
    QTest::addColumn<bool>("recentsFolder");   // a folder in place of the recent list
    QTest::addColumn<bool>("damagedPrefs");    // a preferences file that does not read
    QTest::addColumn<QStringList>("messages"); // each message's start, in order ("%1": the project's path,
                                               // "%2": the further projects' paths, one a line)
    QTest::addColumn<QString>("window");       // title | project | file name
    QTest::addColumn<QStringList>("others");   // further projects named after it (each a project file)

    const QString recents = QStringLiteral("An error occured in section Recents_LoadList:");
    const QString prefs = QStringLiteral("Error reading Preferences file, loading defaults.");
    const QString unread = QStringLiteral("An error occured in reading project file: | %1: ");
    const QString notOpened =
        QStringLiteral("Only one project can be open at a time. These files were not opened: | %2");
    QTest::newRow("recent list a folder")
        << "project.vxi" << true << false << QStringList{recents}
        << "project.vxi  -  Mill Lane | Mill Lane | project.vxi" << QStringList();
    QTest::newRow("and damaged preferences")
        << "project.vxi" << true << true << QStringList{recents, prefs}
        << "project.vxi  -  Mill Lane | Mill Lane | project.vxi" << QStringList();
    QTest::newRow("no such project") << "gone.vxi" << false << false << QStringList{unread}
                                     << "Untitled.vxi |  | Untitled.vxi" << QStringList();
    QTest::newRow("a folder named as the project, recent list a folder")
        << "folder.vxi" << true << false << QStringList{recents, unread} << "Untitled.vxi |  | Untitled.vxi"
        << QStringList();
    // The first project opens; the second is named in a message, after the window stands with it.
    QTest::newRow("two projects") << "project.vxi" << false << false << QStringList{notOpened}
                                  << "project.vxi  -  Mill Lane | Mill Lane | project.vxi"
                                  << QStringList{"second.vxi"};
    QTest::newRow("three projects, the first missing")
        << "gone.vxi" << false << false << QStringList{unread, notOpened} << "Untitled.vxi |  | Untitled.vxi"
        << QStringList{"second.vxi", "third.vxi"};
}

void TestApp::startupMessagesStandWhileTheProgramRuns() {
    QFETCH(QString, document);
    QFETCH(bool, recentsFolder);
    QFETCH(bool, damagedPrefs);
    QFETCH(QStringList, messages);
    QFETCH(QString, window);
    QFETCH(QStringList, others);

    // A home of the child's own: its preferences and recent list are found where the test puts them.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QStringList folders{QStringLiteral("HOME"), QStringLiteral("XDG_DATA_HOME"),
                              QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("XDG_CACHE_HOME")};
    QMap<QString, QByteArray> saved;
    for (const QString& name : folders) {
        const QString path = home.filePath(name.toLower());
        QVERIFY(QDir().mkpath(path));
        environment.insert(name, path);
        saved.insert(name, qgetenv(qPrintable(name)));
        qputenv(qPrintable(name), QFile::encodeName(path));
    }
    const QString recentsPath = RecentProjects::FilePath();
    const QString prefsPath = PrefsFile::FilePath();
    for (const QString& name : folders)
        qputenv(qPrintable(name), saved.value(name));
    QVERIFY(recentsPath.startsWith(home.path()) && prefsPath.startsWith(home.path()));
    if (recentsFolder) QVERIFY(QDir().mkpath(recentsPath));
    if (damagedPrefs) {
        QVERIFY(QDir().mkpath(QFileInfo(prefsPath).path()));
        writeFile(prefsPath, "<?xml version=\"1.0\"?>\n<KestrolanePrefs><version>2.19</ver");
    }
    const QString path = home.filePath(document);
    if (document == QLatin1String("project.vxi"))
        writeFile(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Kestrolane>\n"
                        "\t<projectname1>Mill Lane</projectname1>\n</Kestrolane>\n");
    if (document == QLatin1String("folder.vxi")) QVERIFY(QDir().mkpath(path));
    QStringList otherPaths;
    for (const QString& other : others) {
        otherPaths << home.filePath(other);
        writeFile(otherPaths.last(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Kestrolane>\n"
                                     "\t<projectname1>Orchard Row</projectname1>\n</Kestrolane>\n");
    }
    environment.insert(QStringLiteral("KESTROLANE_CHILD_RESOURCES"), QStringLiteral(KESTROLANE_RESOURCES));

    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral(KESTROLANE_STARTUP_CHILD), QStringList{path} + otherPaths);
    QVERIFY2(child.waitForFinished(60000), "the program did not end");
    const QStringList lines =
        QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QString seen = lines.join(QLatin1Char('\n'));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);

    // Every message, in order, then the main window with the project, then the one quit: the
    // quit that follows the user's close of the window.
    QStringList expected;
    for (const QString& message : messages)
        expected << QStringLiteral("message: ") + QString(message)
                                                      .replace(QLatin1String("%1"), path)
                                                      .replace(QLatin1String("%2"), otherPaths.join("\\n"));
    expected << QStringLiteral("window: ") + window << QStringLiteral("quit");
    QVERIFY2(lines.size() == expected.size(), qPrintable(seen));
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(lines.at(i).startsWith(expected.at(i)),
                 qPrintable(QStringLiteral("line %1 of:\n%2").arg(i).arg(seen)));
    QVERIFY2(!seen.contains(QLatin1String("error report")), qPrintable(seen));
}

// The program's windows on a real (offscreen) screen of a given size and scale, in a child process
// (screen_child: the main window, then Preferences, Help and About from its menus): each opens
// inside the screen's available area, and Preferences' OK and Cancel can be scrolled into view
// and pressed. The offscreen screen has no panel: its size is the screen's less the panel.
void TestApp::windowsOpenInsideTheScreen_data() {
    QTest::addColumn<QSize>("screen"); // in device pixels, less a 40-pixel panel
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QString>("dialog"); // a dialog of the File menu; none: the program's windows
    QTest::addColumn<bool>("manager");   // on an X server under a real window manager (openbox)
    // The program's windows; where Preferences fits (up to 125 %) it is the design.
    QTest::newRow("1366 x 768 at 100 %") << QSize(1366, 728) << "1"
                                         << "" << false;
    QTest::newRow("1366 x 768 at 125 %") << QSize(1366, 728) << "1.25"
                                         << "" << false;
    QTest::newRow("1366 x 768 at 150 %") << QSize(1366, 728) << "1.5"
                                         << "" << false;
    QTest::newRow("1366 x 768 at 200 %") << QSize(1366, 728) << "2"
                                         << "" << false;
    QTest::newRow("1920 x 1080 at 200 %") << QSize(1920, 1040) << "2"
                                          << "" << false;
    // Qt's own dialogs, opened from the menu: each inside the area with its buttons in view.
    for (const char* dialog : {"Open", "Save As", "Export", "Page Setup", "Print"})
        for (const char* scale : {"1.5", "2"})
            QTest::addRow("%s, 1366 x 768 at %d %%", dialog, qRound(QByteArray(scale).toDouble() * 100))
                << QSize(1366, 728) << scale << dialog << false;
    // A window manager places a window after it is shown, and may hand back another size or place:
    // Page Setup, opened by its key chord time after time, is measured on the X server.
    for (const char* scale : {"1.5", "2"})
        QTest::addRow("Page Setup under a window manager, 1366 x 768 at %d %%",
                      qRound(QByteArray(scale).toDouble() * 100))
            << QSize(1366, 728) << scale << "Page Setup" << true;
    // The splash at start-up and About from the Help menu (dialog "Splash"): inside the area,
    // at the design size where it holds that, else drawn smaller, picture and texts together.
    for (const char* scale : {"1", "1.25", "1.5", "2"})
        QTest::addRow("Splash and About, 1366 x 768 at %d %%", qRound(QByteArray(scale).toDouble() * 100))
            << QSize(1366, 728) << scale << "Splash" << false;
}

// The splash and the About window as screen_child's "Splash" run tells them: each inside the area;
// exactly the design where the room (the area less the frame the window was fitted to) holds it,
// else smaller by the one factor that fits it, its texts placed and sized in proportion, each text
// still within its label, and the picture drawn whole at the window's size; each closed by a
// click. The splash at start-up is fitted before any frame is known: the style's frame counts.
void splashWindowsInside(const QStringList& lines, const QRect& area) {
    const QSize design(639, 477);
    struct Text {
        const char* name;
        QRect place;
        int pixelSize;
    };
    const Text texts[] = {{"lblVersion", QRect(96, 202, 324, 40), 24},
                          {"lblPDV", QRect(96, 244, 241, 26), 14}};
    const auto rect = [](const QString& text) {
        const QStringList n = text.split(QLatin1Char(' '));
        return n.size() == 4 ? QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt()) : QRect();
    };
    // The fields after the line's name ("client: About | ..." gives "...").
    const auto told = [&lines](const QString& name) {
        for (const QString& line : lines)
            if (line.startsWith(name + QLatin1String(" | "))) return line.split(QLatin1String(" | ")).mid(1);
        return QStringList();
    };
    const QString seen = lines.join(QLatin1Char('\n'));
    for (const QString window : {"Splash", "About"}) {
        const QStringList frame = told(QStringLiteral("window: ") + window);
        const QStringList client = told(QStringLiteral("client: ") + window);
        const QStringList framed = told(QStringLiteral("framed: ") + window);
        QVERIFY2(frame.size() == 1 && client.size() == 1 && framed.size() == (window == "Splash" ? 1 : 0),
                 qPrintable(seen));
        QVERIFY2(area.contains(rect(frame[0])), qPrintable(window + QLatin1String(": ") + frame[0]));
        const QRect inner = rect(client[0]);
        const QSize outer =
            framed.isEmpty() ? rect(frame[0]).size() : rect(QStringLiteral("0 0 ") + framed[0]).size();
        QVERIFY2(
            outer.width() <= area.width() && outer.height() <= area.height(),
            qPrintable(
                QStringLiteral("%1 framed: %2 x %3").arg(window).arg(outer.width()).arg(outer.height())));
        const QSize room = area.size() - (outer - inner.size());
        const double fits =
            std::min({1.0, double(room.width()) / design.width(), double(room.height()) / design.height()});
        // The factor the window was drawn at, read from its width.
        const double factor = double(inner.width()) / design.width();
        const auto near = [](double value, double wanted) { return std::abs(value - wanted) <= 1.0; };
        const QString size = QStringLiteral("%1: %2 x %3 in a room of %4 x %5")
                                 .arg(window)
                                 .arg(inner.width())
                                 .arg(inner.height())
                                 .arg(room.width())
                                 .arg(room.height());
        if (fits == 1.0)
            QVERIFY2(inner.size() == design, qPrintable(size));
        else
            QVERIFY2(near(inner.width(), design.width() * fits) &&
                         near(inner.height(), design.height() * fits),
                     qPrintable(size));
        for (const Text& text : texts) {
            const QStringList label =
                told(QStringLiteral("label: %1 %2").arg(window, QLatin1String(text.name)));
            QVERIFY2(label.size() == 3, qPrintable(seen));
            const QRect place = rect(label[0]);
            const int pixelSize = label[1].toInt();
            const QRect taken = rect(QStringLiteral("0 0 ") + label[2]);
            const QString line = QStringLiteral("%1 %2: %3 | %4 | %5")
                                     .arg(window, QLatin1String(text.name), label[0], label[1], label[2]);
            if (fits == 1.0) {
                QVERIFY2(place == text.place && pixelSize == text.pixelSize, qPrintable(line));
            } else {
                QVERIFY2(near(place.left(), text.place.left() * factor) &&
                             near(place.top(), text.place.top() * factor) &&
                             near(place.right() + 1, (text.place.right() + 1) * factor) &&
                             near(place.bottom() + 1, (text.place.bottom() + 1) * factor),
                         qPrintable(line));
                QVERIFY2(near(pixelSize, text.pixelSize * factor), qPrintable(line));
            }
            // The text is neither cut off nor wrapped past its label.
            QVERIFY2(taken.width() <= place.width() && taken.height() <= place.height(), qPrintable(line));
        }
        const QStringList picture = told(QStringLiteral("picture: ") + window);
        QVERIFY2(picture.size() == 1, qPrintable(seen));
        const int difference = picture[0].toInt();
        QVERIFY2(difference >= 0 && difference <= 8,
                 qPrintable(window + QLatin1String(" picture: ") + picture[0]));
        QVERIFY2(lines.contains(QStringLiteral("closed: ") + window), qPrintable(seen));
    }
}

namespace {
// The environment of a screen child with a home of its own in home (its folders made there), on
// the platform and at the scale given; empty should a folder not be made.
QProcessEnvironment childEnvironment(const QTemporaryDir& home, const QString& platform,
                                     const QString& scale) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
        const QString path = home.filePath(QString::fromLatin1(name).toLower());
        if (!QDir().mkpath(path)) return {};
        environment.insert(QString::fromLatin1(name), path);
    }
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
    environment.insert(QStringLiteral("KESTROLANE_CHILD_RESOURCES"), QStringLiteral(KESTROLANE_RESOURCES));
    return environment;
}

// The same for a child on the xcb platform of an X server under a real window manager.
QProcessEnvironment windowManagerChildEnvironment(const QTemporaryDir& home, const QString& scale) {
    QProcessEnvironment environment = childEnvironment(home, QStringLiteral("xcb"), scale);
    // Under the sanitizers: the xcb platform's libdbus keeps one buffer until exit.
    if (!environment.isEmpty())
        environment.insert(QStringLiteral("LSAN_OPTIONS"),
                           QStringLiteral("suppressions=" KESTROLANE_SOURCE_DIR
                                          "/tests/lsan_x11.supp:print_suppressions=0"));
    return environment;
}

// How many times the child opens Page Setup under the window manager.
constexpr int kOpenings = 8;

// Checks what the child said it saw under the window manager: every opening of Page Setup, its
// frame and its OK and Cancel buttons, inside the work area on the X server; and Print, narrowed
// again once its options are hidden.
void checkUnderWindowManager(const QStringList& lines, const std::function<QRect(const QString&)>& rect) {
    const QString seen = lines.join(QLatin1Char('\n'));
    QRect area;
    int dialogs = 0;
    QStringList roles;
    for (const QString& line : lines) {
        const QStringList parts = line.mid(line.indexOf(QLatin1String(": ")) + 2).split(QLatin1String(" | "));
        if (line.startsWith(QLatin1String("xarea: "))) {
            area = rect(line.mid(7));
        } else if (line.startsWith(QLatin1String("xdialog: "))) {
            QCOMPARE(parts.size(), 2);
            ++dialogs;
            QVERIFY2(area.contains(rect(parts[1])), qPrintable(line + QStringLiteral(" in ") + seen));
        } else if (line.startsWith(QLatin1String("xbutton: "))) {
            QCOMPARE(parts.size(), 4);
            roles << parts[1];
            QVERIFY2(area.contains(rect(parts[2])), qPrintable(line));
            QVERIFY2(parts[3] == QLatin1String("1"), qPrintable(line));
        }
    }
    // The screen less the panel of the window manager's configuration.
    QCOMPARE(area, QRect(0, 0, 1366, 728));
    // Print grows by its options and goes back to its size without them, a device pixel's rounding
    // aside.
    QMap<QString, QSize> print;
    for (const QString& line : lines)
        if (line.startsWith(QLatin1String("xprint: "))) {
            const QStringList parts = line.mid(8).split(QLatin1String(" | "));
            QCOMPARE(parts.size(), 2);
            const QStringList n = parts[1].split(QLatin1Char(' '));
            QCOMPARE(n.size(), 2);
            print.insert(parts[0], QSize(n[0].toInt(), n[1].toInt()));
        }
    QCOMPARE(print.keys(), (QStringList{"hidden", "opened", "shown"}));
    QVERIFY2(print["shown"].width() > print["opened"].width(), qPrintable(seen));
    QVERIFY2(qAbs(print["hidden"].width() - print["opened"].width()) <= 1 &&
                 qAbs(print["hidden"].height() - print["opened"].height()) <= 1,
             qPrintable(seen));
    QCOMPARE(dialogs, kOpenings);
    QCOMPARE(roles.count(QStringLiteral("accept")), kOpenings);
    QCOMPARE(roles.count(QStringLiteral("reject")), kOpenings);
    QCOMPARE(lines.count(QStringLiteral("closed: Page Setup")), kOpenings);
}
} // namespace

void TestApp::windowsOpenInsideTheScreen() {
    QFETCH(QSize, screen);
    QFETCH(QString, scale);
    QFETCH(QString, dialog);
    QFETCH(bool, manager);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString config = home.filePath(QStringLiteral("screen.json"));
    writeFile(config, QStringLiteral("{ \"screens\": [ { \"name\": \"laptop\", \"x\": 0, \"y\": 0, "
                                     "\"width\": %1, \"height\": %2, \"logicalDpi\": 96, "
                                     "\"logicalBaseDpi\": 96, \"dpr\": 1 } ] }")
                          .arg(screen.width())
                          .arg(screen.height())
                          .toUtf8());
    QProcessEnvironment environment =
        manager ? windowManagerChildEnvironment(home, scale)
                : childEnvironment(home, QStringLiteral("offscreen:configfile=") + config, scale);
    QVERIFY(!environment.isEmpty());
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (manager) {
        // An X server of its own with the screen the panel is taken from, openbox on it, and the
        // child on the xcb platform there; openbox and the server end with the child.
        for (const char* program : {"Xvfb", "openbox", "xprop", "xwininfo"})
            QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(program)).isEmpty(), program);
        child.setProcessEnvironment(environment);
        child.start(QStringLiteral(KESTROLANE_SOURCE_DIR "/tests/app/under_window_manager.sh"),
                    {QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height() + 40),
                     QStringLiteral(KESTROLANE_SOURCE_DIR "/tests/app/openbox_panel.xml"),
                     QStringLiteral(KESTROLANE_SCREEN_CHILD), QStringLiteral("--window-manager"),
                     QString::number(kOpenings)});
    } else {
        child.setProcessEnvironment(environment);
        child.start(QStringLiteral(KESTROLANE_SCREEN_CHILD),
                    dialog.isEmpty() ? QStringList() : QStringList{dialog});
    }
    const bool finished = child.waitForFinished(manager ? 240000 : 60000);
    if (!finished) {
        // Asked to stop, the child's X server and window manager stop with it.
        child.terminate();
        child.waitForFinished(30000);
    }
    QVERIFY2(finished, "the windows did not open");
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    const QStringList lines =
        QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QString seen = lines.join(QLatin1Char('\n'));

    const auto rect = [](const QString& text) {
        const QStringList n = text.split(QLatin1Char(' '));
        return n.size() == 4 ? QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt()) : QRect();
    };
    QVERIFY2(!lines.isEmpty() && lines.first().startsWith(QLatin1String("area: ")), qPrintable(seen));
    const QRect area = rect(lines.first().mid(6));
    // The screen at its scale, as the window system gives it.
    const double factor = scale.toDouble();
    QCOMPARE(area.size(), QSize(qRound(screen.width() / factor), qRound(screen.height() / factor)));
    if (manager) {
        checkUnderWindowManager(lines, rect);
        return;
    }
    if (dialog == QLatin1String("Splash")) {
        splashWindowsInside(lines, area);
        return;
    }
    if (!dialog.isEmpty()) {
        // The dialog as it opened (and the print dialog grown by its options), and every button
        // of its button box: on the screen's area, and all of it in view.
        const QStringList shown = dialog == QLatin1String("Print")
                                      ? QStringList{dialog, dialog + QStringLiteral(", options shown")}
                                      : QStringList{dialog};
        QStringList dialogs;
        QStringList roles;
        for (const QString& line : lines) {
            const QStringList parts =
                line.mid(line.indexOf(QLatin1String(": ")) + 2).split(QLatin1String(" | "));
            if (line.startsWith(QLatin1String("dialog: "))) {
                QCOMPARE(parts.size(), 2);
                dialogs << parts[0];
                QVERIFY2(area.contains(rect(parts[1])), qPrintable(line));
            } else if (line.startsWith(QLatin1String("button: "))) {
                QCOMPARE(parts.size(), 4);
                roles << parts[0] + QLatin1Char(' ') + parts[1];
                QVERIFY2(area.contains(rect(parts[2])), qPrintable(line));
                QVERIFY2(parts[3] == QLatin1String("1"), qPrintable(line));
            }
        }
        QCOMPARE(dialogs, shown);
        for (const QString& name : shown)
            for (const char* role : {" accept", " reject"})
                QVERIFY2(roles.contains(name + QLatin1String(role)), qPrintable(seen));
        QVERIFY2(lines.contains(QStringLiteral("closed: ") + dialog), qPrintable(seen));
        return;
    }
    QStringList windows;
    for (const QString& line : lines) {
        if (!line.startsWith(QLatin1String("window: "))) continue;
        const QStringList parts = line.mid(8).split(QLatin1String(" | "));
        QCOMPARE(parts.size(), 2);
        windows << parts[0];
        QVERIFY2(area.contains(rect(parts[1])), qPrintable(line));
    }
    QCOMPARE(windows, (QStringList{"wMain", "Preferences", "wHelp", "About"}));
    // Preferences' buttons as it opened, before any scrolling: seen whole, on the area. Where the
    // window is the design (up to 125 %) at their design places; where its page scrolls, in the
    // same places across, as far from the window's bottom as designed.
    QSize client;
    QMap<QString, QStringList> buttons;
    for (const QString& line : lines) {
        const QStringList parts = line.mid(line.indexOf(QLatin1String(": ")) + 2).split(QLatin1String(" | "));
        if (line.startsWith(QLatin1String("client: Preferences | "))) {
            const QStringList n = parts.value(1).split(QLatin1Char(' '));
            QCOMPARE(n.size(), 2);
            client = QSize(n[0].toInt(), n[1].toInt());
        } else if (line.startsWith(QLatin1String("seen: "))) {
            QCOMPARE(parts.size(), 4);
            buttons.insert(parts[0], parts.mid(1));
        }
    }
    const bool fits = factor <= 1.25;
    QCOMPARE(client == QSize(702, 496), fits);
    const QMap<QString, QRect> design{{"pbOK", QRect(572, 456, 86, 20)},
                                      {"pbCancel", QRect(455, 456, 86, 20)},
                                      {"pbDefaults", QRect(43, 456, 126, 20)}};
    QCOMPARE(buttons.keys(), design.keys());
    for (auto it = design.begin(); it != design.end(); ++it) {
        const QStringList& told = buttons[it.key()];
        const QString line = it.key() + QLatin1String(": ") + told.join(QLatin1String(" | "));
        QVERIFY2(told[2] == QLatin1String("1"), qPrintable(line));
        QVERIFY2(area.contains(rect(told[1])), qPrintable(line));
        QCOMPARE(rect(told[0]), it.value().translated(0, client.height() - 496));
    }
    QVERIFY2(lines.contains(QLatin1String("closed: Preferences")), qPrintable(seen));
}

// About from the Help menu under a real window manager (openbox), opened and closed by real X input
// time after time with a busy thread beside it (screen_child's "--about" run): every opening is
// mapped and held by the window manager as a normal window, its frame inside the work area, a
// click closes it, and at the end a key the user types reaches the main window, which a box the
// window manager had withdrawn while it held the main window modal would hold back for good. In
// the minimise row the window manager is asked to minimise each opening, as a pager does: About
// then closes (out of sight it must not hold the main window), and the main window, brought back,
// takes the key.
void TestApp::aboutNeverBlocksUnderAWindowManager_data() {
    QTest::addColumn<QString>("scale");
    QTest::addColumn<int>("openings");
    QTest::addColumn<bool>("minimise");
    QTest::newRow("scale 1") << "1" << 20 << false;
    QTest::newRow("scale 2") << "2" << 20 << false;
    QTest::newRow("minimised, scale 1") << "1" << 10 << true;
}

void TestApp::aboutNeverBlocksUnderAWindowManager() {
    QFETCH(QString, scale);
    QFETCH(int, openings);
    QFETCH(bool, minimise);
    for (const char* program : {"Xvfb", "openbox", "xprop", "xwininfo", "xdotool"})
        QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(program)).isEmpty(), program);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QProcessEnvironment environment = windowManagerChildEnvironment(home, scale);
    QVERIFY(!environment.isEmpty());
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.setProcessEnvironment(environment);
    QStringList arguments{
        QStringLiteral("1366x768"), QStringLiteral(KESTROLANE_SOURCE_DIR "/tests/app/openbox_panel.xml"),
        QStringLiteral(KESTROLANE_SCREEN_CHILD), QStringLiteral("--about"), QString::number(openings)};
    if (minimise) arguments << QStringLiteral("minimise");
    child.start(QStringLiteral(KESTROLANE_SOURCE_DIR "/tests/app/under_window_manager.sh"), arguments);
    const bool finished = child.waitForFinished(240000);
    if (!finished) {
        // Asked to stop, the child's X server and window manager stop with it.
        child.terminate();
        child.waitForFinished(30000);
    }
    const QStringList lines =
        QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QString seen = lines.join(QLatin1Char('\n'));
    QVERIFY2(finished, qPrintable(seen));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);

    const auto rect = [](const QString& text) {
        const QStringList n = text.split(QLatin1Char(' '));
        return n.size() == 4 ? QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt()) : QRect();
    };
    QRect area;
    int opened = 0;
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("xarea: "))) area = rect(line.mid(7));
        if (!line.startsWith(QLatin1String("xabout: "))) continue;
        const QStringList parts = line.mid(8).split(QLatin1String(" | "));
        QCOMPARE(parts.size(), 3);
        QCOMPARE(parts[0].toInt(), opened + 1);
        ++opened;
        QVERIFY2(parts[1] == QLatin1String("1"),
                 qPrintable(QStringLiteral("not mapped: ") + line + "\n" + seen));
        const QRect frame = rect(parts[2]);
        QVERIFY2(!frame.isEmpty() && area.contains(frame), qPrintable(line + QStringLiteral(" in ") + seen));
        QVERIFY2(lines.contains(QStringLiteral("closed: About %1").arg(opened)), qPrintable(seen));
    }
    // The screen less the panel of the window manager's configuration.
    QCOMPARE(area, QRect(0, 0, 1366, 728));
    QCOMPARE(opened, openings);
    // The window manager is told that About offers only to be moved: no close, minimise or
    // maximise (openbox keeps its own buttons on a dialog whatever it is told; others draw none).
    const auto hints = std::find_if(lines.begin(), lines.end(), [](const QString& line) {
        return line.startsWith(QLatin1String("xhints: About | "));
    });
    QVERIFY2(hints != lines.end(), qPrintable(seen));
    const QStringList motif = hints->mid(16).split(QLatin1Char(' '));
    QCOMPARE(motif.size(), 3);
    constexpr uint kFunctionsGiven = 1;                  // MWM_HINTS_FUNCTIONS
    constexpr uint kMinimiseMaximiseClose = 8 | 16 | 32; // MWM_FUNC_MINIMIZE, _MAXIMIZE, _CLOSE
    QVERIFY2((motif[0].toUInt() & kFunctionsGiven) && !(motif[1].toUInt() & kMinimiseMaximiseClose),
             qPrintable(*hints));
    QVERIFY2(lines.contains(QLatin1String("key: wMain | 1")), qPrintable(seen));
}

// Qt's dialogs the program keeps inside the area, opened time after time as the user opens them on
// the X server of a real window manager (openbox, a 40-pixel panel), in several starts of the
// program: once each opening has settled, the dialog's X window is the size Qt's layout gives the
// dialog, its buttons lie inside that window, and a dialog opens at one size each time. A dialog
// resized while the window manager takes it in races the window manager's configure of the size it
// mapped: it opens at either size, and where the configure comes last Qt keeps its layout at the
// size asked for, its right part and its buttons cut off at the window's edge, which Qt's own
// geometry does not show.
void TestApp::keptDialogsSeenWholeUnderWindowManager_data() {
    QTest::addColumn<QString>("scale");
    // Each row a start of the program of its own: how a race with the window manager goes changes
    // from opening to opening and from start to start.
    for (const char* scale : {"1.5", "2"})
        for (int start = 1; start <= 3; ++start)
            QTest::addRow("1366 x 768 at %d %%, start %d", qRound(QByteArray(scale).toDouble() * 100), start)
                << scale;
}

void TestApp::keptDialogsSeenWholeUnderWindowManager() {
    QFETCH(QString, scale);
    // The dialogs in the order opened, and how often each in a row; Open the most, whose layout
    // asks for more than the size it opens at.
    const QList<std::pair<QString, int>> openings = {
        {"Open", 3}, {"Save As", 1}, {"Export", 1}, {"Page Setup", 1}, {"Print", 1}};
    for (const char* program : {"Xvfb", "openbox", "xprop", "xwininfo"})
        QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(program)).isEmpty(), program);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QProcessEnvironment environment = windowManagerChildEnvironment(home, scale);
    QVERIFY(!environment.isEmpty());
    QStringList arguments{QStringLiteral("1366x768"),
                          QStringLiteral(KESTROLANE_SOURCE_DIR "/tests/app/openbox_panel.xml"),
                          QStringLiteral(KESTROLANE_SCREEN_CHILD), QStringLiteral("--kept-dialogs")};
    for (const auto& [name, times] : openings)
        arguments << name << QString::number(times);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.setProcessEnvironment(environment);
    // Its own X server and openbox, which end with the child.
    child.start(QStringLiteral(KESTROLANE_SOURCE_DIR "/tests/app/under_window_manager.sh"), arguments);
    const bool finished = child.waitForFinished(240000);
    if (!finished) {
        child.terminate();
        child.waitForFinished(30000);
    }
    QVERIFY2(finished, "the dialogs did not open");
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    const QStringList lines =
        QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QString seen = lines.join(QLatin1Char('\n'));
    const auto numbers = [](const QString& text) {
        QList<int> values;
        for (const QString& n : text.split(QLatin1Char(' ')))
            values << n.toInt();
        return values;
    };
    const auto rect = [&numbers](const QString& text) {
        const QList<int> n = numbers(text);
        return n.size() == 4 ? QRect(n[0], n[1], n[2], n[3]) : QRect();
    };
    // Qt's layout and the X window differ by a pixel's rounding at 150 % and 200 %, no more.
    constexpr int kRounding = 2;
    QRect area;
    QSize window; // the X window of the opening being read, without its frame
    QString opening;
    QMap<QString, int> settled;
    QMap<QString, QSize> first; // the X window of each dialog's first opening
    QMap<QString, QStringList> roles;
    for (const QString& line : lines) {
        const QStringList parts = line.mid(line.indexOf(QLatin1String(": ")) + 2).split(QLatin1String(" | "));
        if (line.startsWith(QLatin1String("xarea: "))) {
            area = rect(parts[0]);
        } else if (line.startsWith(QLatin1String("xkept: "))) {
            QCOMPARE(parts.size(), 4);
            opening = parts[0];
            ++settled[opening];
            QVERIFY2(area.contains(rect(parts[1])), qPrintable(line + QStringLiteral(" in ") + seen));
            const QList<int> x = numbers(parts[2]);
            const QList<int> laid = numbers(parts[3]);
            QVERIFY2(x.size() == 2 && laid.size() == 2, qPrintable(line));
            window = QSize(x[0], x[1]);
            // The whole dialog in its window: laid out at the window's size.
            QVERIFY2(qAbs(laid[0] - x[0]) <= kRounding && qAbs(laid[1] - x[1]) <= kRounding,
                     qPrintable(line + QStringLiteral(" in ") + seen));
            if (!first.contains(opening)) first.insert(opening, window);
            QVERIFY2(window == first.value(opening), qPrintable(line + QStringLiteral(" in ") + seen));
        } else if (line.startsWith(QLatin1String("xkeptbutton: "))) {
            QCOMPARE(parts.size(), 3);
            QCOMPARE(parts[0], opening);
            roles[opening] << parts[1];
            QVERIFY2(
                QRect(QPoint(0, 0), window).contains(rect(parts[2])),
                qPrintable(
                    line +
                    QStringLiteral(" in a window of %1 x %2 in ").arg(window.width()).arg(window.height()) +
                    seen));
        }
    }
    // The screen less the panel of the window manager's configuration.
    QCOMPARE(area, QRect(0, 0, 1366, 728));
    for (const auto& [name, times] : openings) {
        QVERIFY2(settled.value(name) == times, qPrintable(name + QStringLiteral(" in ") + seen));
        QVERIFY2(roles.value(name).count(QStringLiteral("accept")) == times &&
                     roles.value(name).count(QStringLiteral("reject")) == times,
                 qPrintable(name + QStringLiteral(" in ") + seen));
        QVERIFY2(lines.count(QStringLiteral("closed: ") + name) == times,
                 qPrintable(name + QStringLiteral(" in ") + seen));
    }
}

void TestApp::mainWindowIsPaintedOnceAsItOpens() {
    WholePaints tabs("tabMain");
    wSplash::TimerMilliseconds = 0;
    wSplash::Get();
    QTRY_VERIFY(wMain::Existing() && wMain::Existing()->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(wMain::Existing()));
    // Whatever the show and the open event left to the event loop has come in.
    QTest::qWait(300);
    QCOMPARE(tabs.count, 1);
}

// The threads of Qt's global pool now running in this process.
int poolThreads() {
    int count = 0;
    for (const QString& task :
         QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "Thread (pooled)") ++count;
    }
    return count;
}

// Qt hands the tall fills of a paint (tab frames, group box sides, scroll bars) to its global
// thread pool in pieces; the application object keeps that pool to one thread, so painting the
// whole window on every page wakes one helper, not one per core.
void TestApp::paintingWakesOneHelperThread() {
    wMain& window = wMain::Instance();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (int page = 0; page < 3; ++page) {
        window.tabMain->setCurrentIndex(page);
        QVERIFY(!window.grab().isNull());
    }
    QVERIFY2(poolThreads() <= 1, QByteArray::number(poolThreads()));
}

// ---- Main window life cycle ------------------------------------------------------------------

void TestApp::constructorMakesSharedRecords() {
    QVERIFY(!Globals::PrefValues[0] && !Globals::PrefValues[1] && !Globals::PipeData);
    wMain window;
    QVERIFY(Globals::PrefValues[0] && Globals::PrefValues[1]);
    QVERIFY(Globals::PrefValues[0] != Globals::PrefValues[1]);
    QVERIFY(Globals::PipeData);
    QCOMPARE(Globals::PipeData->USMaxDefaultNames, 5); // the built-in classes are there
    // Initial values of the window's own state.
    QVERIFY(window.PressurizedFlag);
    QVERIFY(!window.ChartingOK && !window.Calculator.CalculatingOK && !window.LoadFlag &&
            !window.URLLoadFlag);
    QVERIFY(window.CurveList.isEmpty() && window.SystemCurve.empty() && window.Recents.empty());
    QVERIFY(window.Calculator.Warnings.WarningList.empty() && window.Calculator.Warnings.WarningText.empty());
    QCOMPARE(window.CurrentCoeff, 0.0f);
    QCOMPARE(window.AlertColor.size(), size_t(18));
    // Controls lie on a content widget of the client size, below the menu bar.
    QWidget* content = window.centralWidget();
    QVERIFY(content);
    QCOMPARE(content->size(), QSize(1024, 719));
    QVERIFY(window.tabMain && window.tabMain->parentWidget() == content);
    QCOMPARE(window.menuWidget()->objectName(), QString()); // named by the open event
    QVERIFY(!window.Timer1->isActive());                    // started by the open event's end
}

void TestApp::openEventOrder() {
    TracingMain window;
    QVERIFY(!Globals::myPrinter);
    window.Event_Open();
    QCOMPARE(window.trace,
             (QStringList{"Setup_Help", "Prefs_ReadFile rows=26", "Prefs_WriteFile",
                          "File_LoadPumpData name=Untitled.vxi path=Untitled.vxi", "Chart_LoadChartList"}));
    QVERIFY(!Globals::WeNeedToSaveFlag); // cleared after the loading marked it
    QVERIFY(!window.FilePrint()->isEnabled());
    QCOMPARE(window.menuWidget()->objectName(), QStringLiteral("MB_Main"));
    QCOMPARE(window.HelpMenu()->menu()->actions().size(), 1); // no help index: only About
    QVERIFY(window.Timer1->isActive());
    QCOMPARE(window.Timer1->interval(), 1000);
    QVERIFY(window.Timer1->isSingleShot());
    QCOMPARE(opened_, 1);
    QCOMPARE(seam_.reports, 0);
}

void TestApp::openEventLoadsNoPrintSystem() {
    const qint64 before = Printer::PlatformPrintersMade();
    wMain window;
    window.Event_Open();
    // The shared printer is there, but a start that prints nothing made no platform printer.
    QVERIFY(Globals::myPrinter);
    QCOMPARE(Printer::PlatformPrintersMade(), before);
    QCOMPARE(Globals::myPrinter->SetupString(), QString());
    // Page Setup makes it, once, under the same shared printer.
    const std::shared_ptr<Printer> shared = Globals::myPrinter;
    dialogs_.clear();
    window.FilePageSetup()->trigger();
    window.FilePageSetup()->trigger();
    QCOMPARE(dialogs_, (QStringList{"pagesetup", "pagesetup"}));
    QCOMPARE(Printer::PlatformPrintersMade(), before + 1);
    QCOMPARE(Globals::myPrinter, shared);
    QCOMPARE(seam_.reports, 0);
}

void TestApp::openEventFailure_data() {
    QTest::addColumn<QString>("failingStep");
    QTest::addColumn<int>("spot");
    QTest::addColumn<int>("stepsRun");
    QTest::newRow("Setup_Help") << "Setup_Help" << 0 << 1;
    QTest::newRow("Prefs_WriteFile") << "Prefs_WriteFile" << 1 << 3;
    QTest::newRow("Chart_LoadChartList") << "Chart_LoadChartList" << 1 << 5;
}

void TestApp::openEventFailure() {
    QFETCH(QString, failingStep);
    QFETCH(int, spot);
    QFETCH(int, stepsRun);
    TracingMain window;
    window.throwIn = failingStep;
    window.Event_Open();
    QCOMPARE(window.trace.size(), stepsRun); // the remaining steps are skipped
    QCOMPARE(seam_.reports, 1);
    QCOMPARE(ErrorReportingProperties::ErrorReport_Module, QStringLiteral("Open"));
    QCOMPARE(ErrorReportingProperties::ErrorReport_Spot, qint64(spot));
    QCOMPARE(ErrorReportingProperties::ErrorReport_ErrMess(), QStringLiteral("failed in ") + failingStep);
    QVERIFY(window.Timer1->isActive()); // the tab is still chosen
}

void TestApp::tabTimerWaitsForOpenEvent() {
    // A message shown during the open event (a damaged preferences file) keeps the event loop
    // running for longer than the timer's period; the timer must not pick a tab under it.
    class MessageInOpen : public wMain {
    public:
        void Prefs_ReadFile() override {
            Globals::DisplayMessage(QStringLiteral("Error reading Preferences file, loading defaults."),
                                    QString(), QStringLiteral("OK"), QString(), QString(), 1, this);
        }
    } window;
    writeSampleCatalogue(); // the catalogue's reader has nothing to say
    Globals::OpenSaveFileName = QStringLiteral("Earlier.vxi");
    window.tabMain->setCurrentIndex(2);
    QCOMPARE(window.Timer1->interval(), wMain::kTabTimerMilliseconds);
    window.Timer1->setInterval(kShortTabMilliseconds);
    bool activeDuringMessage = true;
    int tabAfterMessage = -1;
    seam_.whileOpen = [&] {
        activeDuringMessage = window.Timer1->isActive();
        QTest::qWait(3 * kShortTabMilliseconds);
        tabAfterMessage = window.tabMain->currentIndex();
    };
    window.Event_Open();
    QCOMPARE(seam_.asked.size(), 1);
    QVERIFY(!activeDuringMessage);
    QCOMPARE(tabAfterMessage, 2);
    QVERIFY(window.Timer1->isActive());
    // The open event starts the timer with the period it has.
    QCOMPARE(window.Timer1->interval(), kShortTabMilliseconds);
    QTRY_COMPARE_WITH_TIMEOUT(window.tabMain->currentIndex(), 0, 2000); // untitled: the Start tab
}

void TestApp::firstTabRule_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("curveList");
    QTest::addColumn<int>("tab");
    QTest::newRow("untitled") << "Untitled.vxi"
                              << "" << 0;
    QTest::newRow("untitled with pumps") << "Untitled.vxi"
                                         << "P1" << 0;
    QTest::newRow("file named untitled, any case") << "UNTITLED.VXI"
                                                   << "P1,P2" << 0;
    QTest::newRow("pumps selected") << "house.vxi"
                                    << "P1,P2" << 2;
    QTest::newRow("no pumps") << "house.vxi"
                              << "" << 1;
}

void TestApp::firstTabRule() {
    QFETCH(QString, fileName);
    QFETCH(QString, curveList);
    QFETCH(int, tab);
    wMain window;
    window.tabMain->setCurrentIndex(tab == 1 ? 2 : 1);
    Globals::OpenSaveFileName = fileName;
    window.CurveList = curveList;
    // Through the real timer, as after a project has been opened, run short.
    QCOMPARE(window.Timer1->interval(), wMain::kTabTimerMilliseconds);
    window.Timer1->setInterval(kShortTabMilliseconds);
    QSignalSpy fired(window.Timer1, &QTimer::timeout);
    window.Timer1->start();
    QCOMPARE(window.tabMain->currentIndex(), tab == 1 ? 2 : 1); // not before the timer fires
    QVERIFY(fired.wait(2000));
    QCOMPARE(window.tabMain->currentIndex(), tab);
    QVERIFY(!window.Timer1->isActive()); // single-shot
    QCOMPARE(seam_.reports, 0);
}

void TestApp::destroyWithFocusInComboBox_data() {
    QTest::addColumn<QString>("comboName");
    QTest::newRow("orifice size") << "cboOrificeSize";
    QTest::newRow("orifice spacing") << "cboOrificeSpacing";
    QTest::newRow("residual head") << "cboResidualHead";
}

void TestApp::destroyWithFocusInComboBox() {
    // Destroying the window takes the focus from the combo box and empties the lists after the
    // window's own part is gone: none of its filters or handlers may run then.
    QFETCH(QString, comboName);
    writeSampleCatalogue();
    QPointer<wMain> window = &wMain::Instance();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));

    QTreeWidget& charts = *window->lbCharts;
    QTreeWidgetItem* chart = nullptr;
    for (int i = 0; i < charts.topLevelItemCount() && !chart; ++i)
        if (charts.topLevelItem(i)->flags() & Qt::ItemIsUserCheckable) chart = charts.topLevelItem(i);
    QVERIFY(chart);
    chart->setExpanded(true);
    QVERIFY(chart->childCount() > 0);
    window->CurveList = chart->child(0)->text(0);
    window->Chart_PumpCheckList();
    QCOMPARE(chart->child(0)->checkState(0), Qt::Checked);

    // The text of another row in the edit line: leaving the box chooses that row.
    window->tabMain->setCurrentIndex(1);
    auto* combo = window->findChild<QComboBox*>(comboName);
    QVERIFY(combo);
    combo->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(combo->hasFocus());
    const QString otherRow = combo->itemText(combo->currentIndex() == 2 ? 3 : 2);
    combo->setEditText(otherRow);
    QCOMPARE(combo->currentText(), otherRow);

    // Values no row stores: a handler that ran during the destruction would overwrite them.
    SystemType& design = *Globals::SysVal;
    design.OrificeSizeStr = QStringLiteral("untouched");
    design.OrificeSize = design.OrificeSpacing = design.ResidualHead = -1.0f;
    Globals::WeNeedToSaveFlag = false;
    const int reportsBefore = seam_.reports;
    delete window.data();
    QVERIFY(window.isNull());
    QCOMPARE(design.OrificeSizeStr, QStringLiteral("untouched"));
    QCOMPARE(design.OrificeSize, -1.0f);
    QCOMPARE(design.OrificeSpacing, -1.0f);
    QCOMPARE(design.ResidualHead, -1.0f);
    QVERIFY(!Globals::WeNeedToSaveFlag);
    QCOMPARE(seam_.reports, reportsBefore);
}

// ---- Menus -----------------------------------------------------------------------------------

void TestApp::mainMenuStructure_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("separator");
    const int plain = QAction::NoRole;
    struct Row {
        const char *name, *parent;
        int position;
        const char *text, *shortcut;
        int role;
        bool separator = false;
    };
    const Row rows[] = {
        {"FileMenu", "", 0, "&File", "", plain},
        {"FileNew", "FileMenu", 0, "New", "Ctrl+N", plain},
        {"FileOpen", "FileMenu", 1, "Open", "Ctrl+O", plain},
        {"FileOpenRecent", "FileMenu", 2, "Open Recent", "", plain},
        {"FileSave", "FileMenu", 3, "Save", "Ctrl+S", plain},
        {"FileSaveAs", "FileMenu", 4, "Save As...", "Ctrl+Shift+S", plain},
        {"MenuSep1", "FileMenu", 5, "", "", plain, true},
        {"FilePrint", "FileMenu", 6, "Print Chart", "Ctrl+P", plain},
        {"FilePageSetup", "FileMenu", 7, "Page Setup", "Ctrl+Shift+P", plain},
        {"UntitledSeparator0", "FileMenu", 8, "", "", plain, true},
        {"FilePrintPumpCurve", "FileMenu", 9, "Print Pump Curve", "", plain},
        {"MenuSep", "FileMenu", 10, "", "", plain, true},
        {"FileExport", "FileMenu", 11, "Export", "", plain},
        {"ExportChartValues", "FileExport", 0, "Chart w/Values", "", plain},
        {"ExportChart", "FileExport", 1, "Chart Only", "", plain},
        {"ExportPumpCurve", "FileExport", 2, "Pump Curve", "", plain},
        {"UntitledSeparator", "FileMenu", 12, "", "", plain, true},
        {"FileQuit", "FileMenu", 13, "Quit", "Ctrl+Q", QAction::QuitRole},
        {"EditMenu", "", 1, "&Edit", "", plain},
        {"EditCut", "EditMenu", 0, "Cut", "Ctrl+X", plain},
        {"EditCopy", "EditMenu", 1, "Copy", "Ctrl+C", plain},
        {"EditPaste", "EditMenu", 2, "Paste", "Ctrl+V", plain},
        {"EditClear", "EditMenu", 3, "Clear", "", plain},
        {"Prefs", "EditMenu", 4, "Preferences...", "Ctrl+,", QAction::PreferencesRole},
        {"HelpMenu", "", 2, "Help", "", plain},
        {"KestrolaneAbout", "HelpMenu", 0, "About Kestrolane...", "", QAction::AboutRole},
    };
    for (const Row& r : rows)
        QTest::newRow(r.name) << r.name << r.parent << r.position << r.text << r.shortcut << r.role
                              << r.separator;
}

void TestApp::mainMenuStructure() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(int, position);
    QFETCH(QString, text);
    QFETCH(QString, shortcut);
    QFETCH(int, role);
    QFETCH(bool, separator);
    wMain window;
    auto* bar = qobject_cast<MenuBarBase*>(window.menuWidget());
    QVERIFY(bar);
    QVERIFY(bar == MB_Main::Instance()); // the one shared bar
    QAction* item = bar->Lookup(name);
    QVERIFY(item);
    // The accessor of the same name answers the same item.
    const QHash<QString, std::function<QAction*()>> accessors = {
        {"HelpMenu", [&] { return window.HelpMenu(); }},
        {"KestrolaneAbout", [&] { return window.KestrolaneAbout(); }},
        {"EditMenu", [&] { return window.EditMenu(); }},
        {"Prefs", [&] { return window.Prefs(); }},
        {"EditClear", [&] { return window.EditClear(); }},
        {"EditPaste", [&] { return window.EditPaste(); }},
        {"EditCopy", [&] { return window.EditCopy(); }},
        {"EditCut", [&] { return window.EditCut(); }},
        {"FileMenu", [&] { return window.FileMenu(); }},
        {"FileQuit", [&] { return window.FileQuit(); }},
        {"UntitledSeparator", [&] { return window.UntitledSeparator(); }},
        {"FileExport", [&] { return window.FileExport(); }},
        {"ExportPumpCurve", [&] { return window.ExportPumpCurve(); }},
        {"ExportChart", [&] { return window.ExportChart(); }},
        {"ExportChartValues", [&] { return window.ExportChartValues(); }},
        {"MenuSep", [&] { return window.MenuSep(); }},
        {"FilePrintPumpCurve", [&] { return window.FilePrintPumpCurve(); }},
        {"UntitledSeparator0", [&] { return window.UntitledSeparator0(); }},
        {"FilePageSetup", [&] { return window.FilePageSetup(); }},
        {"FilePrint", [&] { return window.FilePrint(); }},
        {"MenuSep1", [&] { return window.MenuSep1(); }},
        {"FileSaveAs", [&] { return window.FileSaveAs(); }},
        {"FileSave", [&] { return window.FileSave(); }},
        {"FileOpenRecent", [&] { return window.FileOpenRecent(); }},
        {"FileOpen", [&] { return window.FileOpen(); }},
        {"FileNew", [&] { return window.FileNew(); }},
    };
    QVERIFY(accessors.contains(name));
    QCOMPARE(accessors.value(name)(), item);

    QCOMPARE(item->text(), text);
    QCOMPARE(item->isSeparator(), separator); // a separator has no text, which styles would draw
    QCOMPARE(item->shortcut().toString(QKeySequence::PortableText), shortcut);
    QCOMPARE(int(item->menuRole()), role);
    QVERIFY(item->isVisible());
    const QList<QAction*> siblings = parent.isEmpty() ? bar->actions() : bar->LookupMenu(parent)->actions();
    QCOMPARE(siblings.indexOf(item), position);
}

void TestApp::mainMenuOrder() {
    wMain window;
    auto* bar = qobject_cast<MenuBarBase*>(window.menuWidget());
    QStringList titles;
    for (QAction* a : bar->actions())
        titles << a->text();
    QCOMPARE(titles, (QStringList{"&File", "&Edit", "Help"}));
    QCOMPARE(bar->LookupMenu("FileMenu")->actions().size(), 14);
    int separators = 0;
    for (QAction* a : bar->LookupMenu("FileMenu")->actions())
        separators += a->isSeparator();
    QCOMPARE(separators, 4);
    QCOMPARE(bar->LookupMenu("FileExport")->actions().size(), 3);
    QCOMPARE(bar->findChildren<QAction*>().size(), qsizetype(26)); // every item once
    QCOMPARE(bar->LookupMenu("FileOpenRecent")->actions().size(), 0);
}

void TestApp::helpMenuStructure() {
    MB_Help bar;
    struct Row {
        const char *name, *parent;
        int position;
        const char *text, *shortcut;
        int role;
    };
    const Row rows[] = {
        {"FileMenu", "", 0, "&File", "", QAction::NoRole},
        {"FileClose", "FileMenu", 0, "Close", "Ctrl+W", QAction::NoRole},
        {"UntitledMenu5", "FileMenu", 1, "", "", QAction::NoRole},
        {"EditMenu", "", 1, "&Edit", "", QAction::NoRole},
        {"EditCut", "EditMenu", 0, "Cut", "Ctrl+X", QAction::NoRole},
        {"EditCopy", "EditMenu", 1, "Copy", "Ctrl+C", QAction::NoRole},
        {"EditPaste", "EditMenu", 2, "Paste", "Ctrl+V", QAction::NoRole},
        {"EditClear", "EditMenu", 3, "Clear", "", QAction::NoRole},
        {"Prefs", "EditMenu", 4, "Preferences...", "Ctrl+,", QAction::PreferencesRole},
        {"UntitledMenu4", "EditMenu", 5, "", "", QAction::NoRole},
        {"HelpMenu", "", 2, "Help", "", QAction::NoRole},
        {"UntitledMenu3", "HelpMenu", 0, "", "", QAction::NoRole},
        {"UntitledMenu2", "HelpMenu", 1, "", "", QAction::AboutRole},
    };
    int items = 0;
    for (const Row& r : rows) {
        QAction* item = bar.Lookup(r.name);
        QVERIFY2(item, r.name);
        QCOMPARE(item->text(), QString::fromLatin1(r.text));
        QCOMPARE(item->shortcut().toString(QKeySequence::PortableText), QString::fromLatin1(r.shortcut));
        QCOMPARE(int(item->menuRole()), r.role);
        const QList<QAction*> siblings = *r.parent ? bar.LookupMenu(r.parent)->actions() : bar.actions();
        QCOMPARE(siblings.indexOf(item), r.position);
        ++items;
    }
    QCOMPARE(bar.findChildren<QAction*>().size(), qsizetype(items));
    QVERIFY(MB_Help::Instance() == MB_Help::Instance());
    delete MB_Help::Instance();
}

void TestApp::accessorsNeedAMenuBar() {
    wMain window;
    QVERIFY(window.FilePrint());
    window.setMenuWidget(nullptr);
    QVERIFY_THROWS_EXCEPTION(NilObjectException, window.FilePrint());
    QVERIFY_THROWS_EXCEPTION(NilObjectException, window.FileQuit());
}

void TestApp::enablingStates_data() {
    QTest::addColumn<QString>("curveList");
    QTest::addColumn<bool>("chartingOK");
    QTest::addColumn<bool>("pumpItems");
    QTest::newRow("no pumps, no chart") << "" << false << false;
    QTest::newRow("one pump, design in error") << "Alpha 10" << false << true;
    QTest::newRow("one pump, chartable") << "Alpha 10" << true << true;
    QTest::newRow("two pumps, chartable") << "Alpha 10,Beta 20" << true << true;
    QTest::newRow("no pumps, chartable") << "" << true << false;
}

void TestApp::enablingStates() {
    QFETCH(QString, curveList);
    QFETCH(bool, chartingOK);
    QFETCH(bool, pumpItems);
    wMain window;
    window.Event_Open();
    QVERIFY(!window.FilePrint()->isEnabled());
    window.CurveList = curveList;
    window.ChartingOK = chartingOK;
    // The pass runs when the File menu is about to show.
    QMenu* file = window.FileMenu()->menu();
    emit file->aboutToShow();
    QCOMPARE(window.FilePrintPumpCurve()->isEnabled(), pumpItems);
    QCOMPARE(window.FilePrint()->isEnabled(), chartingOK); // reachable while chartable
    // The exports follow Print Chart: a design in error exports nothing; Pump Curve needs a pump too.
    QCOMPARE(window.ExportChart()->isEnabled(), chartingOK);
    QCOMPARE(window.ExportChartValues()->isEnabled(), chartingOK);
    QCOMPARE(window.ExportPumpCurve()->isEnabled(), pumpItems && chartingOK);
    // Other items keep automatic enabling.
    QVERIFY(window.FileSave()->isEnabled() && window.FilePageSetup()->isEnabled());
    // The export submenu brings the items up to date too.
    window.CurveList = pumpItems ? QString() : QStringLiteral("Gamma");
    window.ChartingOK = !chartingOK;
    emit window.FileExport()->menu()->aboutToShow();
    QCOMPARE(window.ExportPumpCurve()->isEnabled(), !pumpItems && !chartingOK);
    QCOMPARE(window.ExportChart()->isEnabled(), !chartingOK);
    QCOMPARE(window.ExportChartValues()->isEnabled(), !chartingOK);
    QCOMPARE(seam_.reports, 0);
}

void TestApp::shortcutsObeyEnabling() {
    wMain window;
    window.Event_Open();
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy printed(window.FilePrint(), &QAction::triggered);
    seam_.asked.clear(); // whatever the opening had to say

    window.ChartingOK = false;
    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(printed.size(), 0);
    QVERIFY(seam_.asked.isEmpty());

    // The design became chartable without any menu being opened: the shortcut follows.
    window.ChartingOK = true;
    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(printed.size(), 1);
    QVERIFY(seam_.asked.isEmpty());
    QCOMPARE(dialogs_, QStringList{"print"});
}

void TestApp::commandAnswers_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("message");
    // The project commands on an untitled, unchanged project show their dialog (cancelled here).
    QTest::newRow("New") << "FileNew" << true << "";
    QTest::newRow("Open") << "FileOpen" << true << "dialog:open";
    // Preferences opens its window, with no message.
    QTest::newRow("Preferences") << "Prefs" << true << "";
    QTest::newRow("Save") << "FileSave" << true << "dialog:save";
    QTest::newRow("Save As") << "FileSaveAs" << true << "dialog:save";
    QTest::newRow("Page Setup") << "FilePageSetup" << false << "dialog:pagesetup";
    // The print commands show the print dialog, the exports the picture-export dialog.
    QTest::newRow("Print Chart") << "FilePrint" << false << "dialog:print";
    QTest::newRow("Print Pump Curve") << "FilePrintPumpCurve" << false << "dialog:print";
    QTest::newRow("Chart Only") << "ExportChart" << false << "dialog:export";
    QTest::newRow("Pump Curve") << "ExportPumpCurve" << false << "dialog:export";
    QTest::newRow("Chart w/Values") << "ExportChartValues" << false << "dialog:export";
}

void TestApp::commandAnswers() {
    QFETCH(QString, item);
    QFETCH(bool, answer);
    QFETCH(QString, message);
    const QString dialog = message.startsWith(QLatin1String("dialog:")) ? message.mid(7) : QString();
    if (!dialog.isEmpty()) message.clear();
    wMain window;
    window.Setup_Help(); // the warning table a new project's checks fill
    window.tabMain->setCurrentIndex(2);
    window.CurveList = QStringLiteral("P1");
    const QHash<QString, bool (wMain::*)()> handlers = {
        {"FileNew", &wMain::_FileNew_Action},
        {"FileOpen", &wMain::_FileOpen_Action},
        {"Prefs", &wMain::_Prefs_Action},
        {"FileSave", &wMain::_FileSave_Action},
        {"FileSaveAs", &wMain::_FileSaveAs_Action},
        {"FilePageSetup", &wMain::_FilePageSetup_Action},
        {"FilePrint", &wMain::_FilePrint_Action},
        {"FilePrintPumpCurve", &wMain::_FilePrintPumpCurve_Action},
        {"ExportChart", &wMain::_ExportChart_Action},
        {"ExportPumpCurve", &wMain::_ExportPumpCurve_Action},
        {"ExportChartValues", &wMain::_ExportChartValues_Action},
    };
    QCOMPARE((window.*handlers.value(item))(), answer);
    QCOMPARE(seam_.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(dialogs_, dialog.isEmpty() ? QStringList() : QStringList{dialog});
    // The item is bound to the same command.
    seam_.asked.clear();
    dialogs_.clear();
    qobject_cast<MenuBarBase*>(window.menuWidget())->Lookup(item)->trigger();
    QCOMPARE(seam_.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(dialogs_, dialog.isEmpty() ? QStringList() : QStringList{dialog});
    if (item == QLatin1String("FileNew")) { // a new project: untitled, no pumps, Start tab
        QCOMPARE(window.tabMain->currentIndex(), 0);
        QVERIFY(window.CurveList.isEmpty());
        QCOMPARE(Globals::OpenSaveFileName, QStringLiteral("Untitled.vxi"));
    }
    QCOMPARE(seam_.reports, 0);
}

void TestApp::editItemsActOnFocusedField() {
    wMain window;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.tabMain->setCurrentIndex(0);
    QLineEdit* field = window.efProjectName1;
    QVERIFY(field);
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    field->setText(QStringLiteral("Smith residence"));
    field->setSelection(0, 5);
    window.EditCopy()->trigger();
    window.EditClear()->trigger();
    QCOMPARE(field->text(), QStringLiteral(" residence"));
    field->setCursorPosition(field->text().size());
    window.EditPaste()->trigger();
    QCOMPARE(field->text(), QStringLiteral(" residenceSmith"));
    field->setSelection(0, 1);
    window.EditCut()->trigger();
    QCOMPARE(field->text(), QStringLiteral("residenceSmith"));
    window.grab().save(qEnvironmentVariable("TEST_OUTPUT_DIR", QStringLiteral(".")) +
                       QStringLiteral("/main.png"));
}

void TestApp::editClearNeedsASelection_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("from"); // selection start, or the cursor when length is 0
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("after");
    QTest::newRow("name, cursor only") << 0 << "efProjectName1" << 3 << 0 << "Smith residence";
    QTest::newRow("name, cursor at start") << 0 << "efProjectName1" << 0 << 0 << "Smith residence";
    QTest::newRow("name, selection") << 0 << "efProjectName1" << 0 << 6 << "residence";
    QTest::newRow("length, cursor only") << 1 << "efLateralLength" << 1 << 0 << "87.5";
    QTest::newRow("length, selection") << 1 << "efLateralLength" << 2 << 2 << "87";
}

void TestApp::editClearNeedsASelection() {
    QFETCH(int, tab);
    QFETCH(QString, field);
    QFETCH(int, from);
    QFETCH(int, length);
    QFETCH(QString, after);
    wMain& window = wMain::Instance();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.tabMain->setCurrentIndex(tab);
    auto* line = window.findChild<QLineEdit*>(field);
    QVERIFY(line);
    line->setFocus();
    QTRY_VERIFY(line->hasFocus());
    line->setText(field == "efLateralLength" ? QStringLiteral("87.5") : QStringLiteral("Smith residence"));
    Globals::WeNeedToSaveFlag = false;
    if (length > 0)
        line->setSelection(from, length);
    else
        line->setCursorPosition(from);
    window.EditClear()->trigger();
    QCOMPARE(line->text(), after);
    // Only a cleared selection is a change of the project.
    QCOMPARE(Globals::WeNeedToSaveFlag, length > 0);
}

// ---- Closing -----------------------------------------------------------------------------------

void TestApp::closeQuestion_data() {
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("failureRecorded");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closes");
    QTest::newRow("unchanged") << false << false << 0 << false << true;
    QTest::newRow("modified, cancel") << true << false << 0 << true << false;
    QTest::newRow("modified, don't save") << true << false << 2 << true << true;
    QTest::newRow("modified, save fails") << true << false << 1 << true << false;
    // Once a failure was recorded the question must still be asked: edits after it count.
    QTest::newRow("after a failure, cancel") << true << true << 0 << true << false;
    QTest::newRow("after a failure, don't save") << true << true << 2 << true << true;
}

void TestApp::closeQuestion() {
    QFETCH(bool, modified);
    QFETCH(bool, failureRecorded);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closes);
    wMain window;
    window.show();
    Globals::OpenSaveFileName = QStringLiteral("house.vxi");
    // A folder that does not exist: saving there fails.
    Globals::OpenSaveFilePath = QStringLiteral("/nonexistent-kestrolane-folder/house.vxi");
    Globals::WeNeedToSaveFlag = modified;
    if (failureRecorded)
        ErrorReportingProperties::Record(std::make_exception_ptr(RuntimeException("earlier")), "FileOpen", 2);
    seam_.answer = answer;

    QCOMPARE(window.close(), closes);
    QCOMPARE(window.isVisible(), !closes);
    const QString question = QStringLiteral("Do you want to save the changes to \"house.vxi\"?");
    if (asked) {
        QVERIFY(seam_.asked.size() >= 1);
        QCOMPARE(seam_.asked.first().message, question);
        QCOMPARE(seam_.asked.first().explanation, QStringLiteral("Any unsaved changes will be lost."));
        QCOMPARE(seam_.asked.first().actionCaption, QStringLiteral("Save"));
        QCOMPARE(seam_.asked.first().cancelCaption, QStringLiteral("Cancel"));
        QCOMPARE(seam_.asked.first().alternateCaption, QStringLiteral("Don't Save"));
    } else {
        QVERIFY(seam_.asked.isEmpty());
    }
    QCOMPARE(exitCodes_, closes ? QList<int>{0} : QList<int>{});
    if (closes && modified) QVERIFY(!Globals::WeNeedToSaveFlag);
}

void TestApp::errorReportEndsWithoutQuestion() {
    writeSampleCatalogue();
    wMain::Instance();
    Globals::WeNeedToSaveFlag = true;
    QPointer<wMain> window = wMain::Existing();
    wMain::EndFromErrorReport();
    QVERIFY(seam_.asked.isEmpty());
    QCOMPARE(exitCodes_, QList<int>{0});
    QTRY_VERIFY(window.isNull()); // closed and gone
}

// ---- Unhandled exceptions --------------------------------------------------------------------

namespace {
class Thrower : public QObject {
public:
    std::function<void()> body;
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) body();
        return QObject::event(e);
    }
};
} // namespace

void TestApp::unhandledException_data() {
    QTest::addColumn<bool>("ownClass");
    QTest::addColumn<bool>("earlierFailure");
    QTest::newRow("our exception, first failure") << true << false;
    QTest::newRow("our exception, after another failure") << true << true;
    QTest::newRow("standard exception, after another failure") << false << true;
}

void TestApp::unhandledException() {
    QFETCH(bool, ownClass);
    QFETCH(bool, earlierFailure);
    if (earlierFailure)
        ErrorReportingProperties::Record(std::make_exception_ptr(RuntimeException("old")), "Chart_Drawlines",
                                         3);
    Thrower thrower;
    thrower.body = [ownClass] {
        if (ownClass) throw OutOfBoundsException(QStringLiteral("Index 9 out of bounds"), 12);
        throw std::runtime_error("plain failure");
    };
    // Delivered by the event loop, as a click or a paint would be.
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QCoreApplication::sendPostedEvents(&thrower, QEvent::User);

    QCOMPARE(seam_.reports, 1);
    QCOMPARE(ErrorReportingProperties::ErrorReport_ErrMess(),
             ownClass ? QStringLiteral("UnHandled Exception - Index 9 out of bounds")
                      : QStringLiteral("UnHandled Exception - plain failure"));
    QCOMPARE(ErrorReportingProperties::ErrorReport_ErrNum(), ownClass ? qint64(12) : qint64(0));
    QCOMPARE(ErrorReportingProperties::ErrorReport_ErrorType(), QStringLiteral("Unknown Exception"));
    // The record names this path, never the label and marker of the earlier failure.
    QCOMPARE(ErrorReportingProperties::ErrorReport_Module, QStringLiteral("App-UnhandledException"));
    QCOMPARE(ErrorReportingProperties::ErrorReport_Spot, qint64(0));
}

// ---- Pictures and set-up text ----------------------------------------------------------------

void TestApp::pictureGetters() {
    ResetProjectPictures();
    const auto logo = VemrixLogo_01();
    QVERIFY(logo && !logo->isNull());
    QCOMPARE(ProjectPictureByName("VemrixLogo_01"), logo);
    // Read once: the same object even after the file is gone.
    const QString logoPath = resources_.filePath(QStringLiteral("VemrixLogo_01.jpg"));
    const QString kept = resources_.filePath(QStringLiteral("kept.jpg"));
    QVERIFY(QFile::rename(logoPath, kept));
    QCOMPARE(VemrixLogo_01(), logo);
    // A missing picture answers null at every call until the file is there.
    ResetProjectPictures();
    QVERIFY(!VemrixLogo_01());
    QVERIFY(!VemrixLogo_01());
    QVERIFY(QFile::rename(kept, logoPath));
    const auto later = VemrixLogo_01();
    QVERIFY(later && later->size() == QSize(153, 154));
    QVERIFY(!ProjectPictureByName("NoSuchPicture"));
}

void TestApp::deliveredPictures_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::newRow("splash") << "KLSplash_2018" << QSize(639, 477);
    QTest::newRow("logo") << "VemrixLogo_01" << QSize(153, 154);
    QTest::newRow("screen TDH feet") << "TDH_Mac_Feet" << QSize(21, 210);
    QTest::newRow("screen TDH metres") << "TDH_Mac_Meters" << QSize(21, 210);
    QTest::newRow("print TDH feet") << "Print_TDH_Feet" << QSize(84, 840);
    QTest::newRow("print TDH metres") << "Print_TDH_Meters" << QSize(84, 840);
}

void TestApp::deliveredPictures() {
    QFETCH(QString, name);
    QFETCH(QSize, size);
    ResetProjectPictures();
    const auto picture = ProjectPictureByName(name);
    QVERIFY(picture);
    QCOMPARE(picture->size(), size);
    // Not blank: a drawing with more than one colour.
    const QImage small = picture->scaled(16, 16);
    QSet<QRgb> colours;
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x)
            colours.insert(small.pixel(x, y));
    QVERIFY(colours.size() > 1);
}

void TestApp::printerSetupText() {
    ResetProjectPictures();
    const QString path = resources_.filePath(QStringLiteral("PrinterSetupString2.txt"));
    const QString text = WindowsPrinterSetupString();
    QVERIFY(text.contains(QLatin1String("Margin"), Qt::CaseInsensitive)); // page setup keeps it
    QVERIFY(text.contains(QLatin1String("PageSize=")));
    QVERIFY(text.contains(QLatin1String("Orientation=")));
    // Read at the first use only.
    writeFile(path, "changed");
    QCOMPARE(WindowsPrinterSetupString(), text);
    // A failed first read throws once; later calls answer the empty text without reading.
    ResetProjectPictures();
    QVERIFY(QFile::remove(path));
    QVERIFY_THROWS_EXCEPTION(IOException, WindowsPrinterSetupString());
    QVERIFY(QFile::copy(QStringLiteral(KESTROLANE_RESOURCES "/PrinterSetupString2.txt"), path));
    QCOMPARE(WindowsPrinterSetupString(), QString());
}

int main(int argc, char** argv) {
    App app(argc, argv);
    TestApp test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_app.moc"
