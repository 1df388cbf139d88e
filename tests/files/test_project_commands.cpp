// The project commands on the real main window: Open, Save / Save As, New, the save-changes
// question, the recent list on the Start tab and in the Open Recent menu, and a document handed
// over as on the command line. Runs headless under the application object; the open and save
// dialogs are answered through the file-dialog seam and every message through the message seam.

#include "../common/message_recorder.h"
#include "app/app.h"
#include "app/project_pictures.h"
#include "app/wmain.h"
#include "files/core/dialog_folder.h"
#include "files/core/project_file.h"
#include "files/core/recent_projects.h"
#include "files/file_types.h"
#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/pipe_class_type.h"
#include "platform/core/system_calls.h"
#include "platform/file_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>
#include <csignal>
#include <sys/resource.h>

using namespace kestrolane;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Answers the dialogs from queues (an empty answer cancels) and keeps what was asked.
struct ScriptedDialogs : platform::FileDialogs {
    QStringList openAnswers, saveAnswers;
    QList<QList<platform::FileFilter>> openAsked;
    QStringList saveDefaultNames;
    QList<platform::FileFilter> saveTypes;
    QStringList folders; // the start folder of every dialog shown, in order
    QString OpenFile(QWidget*, const QList<platform::FileFilter>& filters, const QString& folder) override {
        openAsked << filters;
        folders << folder;
        return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
    }
    QString SaveFile(QWidget*, const platform::FileFilter& type, const QString& folder,
                     const QString& defaultName) override {
        saveTypes << type;
        folders << folder;
        saveDefaultNames << defaultName;
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    }
};

// The current-format text of a small design.
QByteArray projectText(const QString& name, bool pressurized, qint64 metric, float designFlow,
                       const QString& pumps = QString(), const QString& addonLabel = QString()) {
    SystemType s;
    s.ProjectName = name;
    s.AddonLbl = addonLabel;
    s.ProjectName2 = QStringLiteral("Phase 2");
    s.ProjectType = 1;
    s.DesignFlow = designFlow;
    s.DischargeLift = 4.25f;
    s.TransLengthPreV = 33;
    s.LateralLength = 61;
    s.LateralsPerCell = 7;
    s.ValveModel = QStringLiteral("None");
    s.Flowmeter = QStringLiteral("None");
    ProjectFile::ProjectValues v;
    v.MetricFlag = metric;
    v.PressurizedFlag = pressurized;
    v.CurrentCoeff = 140;
    v.CurveList = pumps;
    PipeClassType catalogue;
    catalogue.Constructor();
    return ProjectFile::FileText(s, v, catalogue, QStringLiteral("2.19"));
}

// Everything a file or a failed command could change, for before/after comparisons.
struct Snapshot {
    QString name, path, curveList, title, fields;
    bool modified = false, pressurized = false;
    qint64 metric = 0, mode = -1;
    float coeff = 0;
    QByteArray record;
    QStringList recents;
    bool operator==(const Snapshot&) const = default;

    static Snapshot Of(wMain& w) {
        Snapshot s;
        s.name = Globals::OpenSaveFileName;
        s.path = Globals::OpenSaveFilePath;
        s.modified = Globals::WeNeedToSaveFlag;
        s.metric = Globals::MetricFlag;
        s.pressurized = w.PressurizedFlag;
        s.mode = w.rbPressurized(0)->isChecked() ? 0 : (w.rbPressurized(1)->isChecked() ? 1 : -1);
        s.coeff = w.CurrentCoeff;
        s.curveList = w.CurveList;
        s.title = w.windowTitle();
        s.fields =
            w.efProjectName1->text() + "|" + w.efLateralLength->text() + "|" + w.efDesignFlowRate->text();
        ProjectFile::ProjectValues v{Globals::MetricFlag, w.PressurizedFlag, w.CurrentCoeff, w.CurveList};
        s.record = ProjectFile::FileText(*Globals::SysVal, v, *Globals::PipeData, QStringLiteral("2.19"));
        for (const RecentTypePtr& e : w.Recents)
            s.recents << e->Path;
        return s;
    }
};

QStringList rowNames(const QTreeWidget& list) {
    QStringList names;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        names << list.topLevelItem(i)->text(0);
    return names;
}

// The Open Recent submenu as "objectName=text".
QStringList menuItems(wMain& w) {
    QStringList items;
    for (QAction* a : w.FileOpenRecent()->menu()->actions())
        // A separator reads "-" and has no text of its own (which styles would draw).
        items << a->objectName() + "=" + (a->isSeparator() ? QStringLiteral("-") + a->text() : a->text());
    return items;
}

} // namespace

class TestProjectCommands : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    ScriptedDialogs* dialogs_ = nullptr;
    testing::MessageRecorder rec_; // answers 0 (Cancel, or OK alone) unless a test queues answers
    QList<int> exitCodes_;

    QString file(const QString& name) const { return dir_.filePath(name); }
    // A main window as the program opens it: preferences applied, the Start tab shown.
    wMain& window() {
        wMain& w = wMain::Instance();
        rec_.asked.clear();
        return w;
    }
    // A modified project: a name typed into the Start tab's field.
    void typeName(wMain& w, const QString& text) {
        w.tabMain->setCurrentIndex(0);
        w.efProjectName1->setFocus();
        w.efProjectName1->selectAll();
        QTest::keyClicks(w.efProjectName1, text);
        QVERIFY(Globals::WeNeedToSaveFlag);
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void saveQuestion_data();
    void saveQuestion();
    void roundTripThroughCommands();
    void saveDefaultNames_data();
    void saveDefaultNames();
    void openShowsFileModeAndUnits_data();
    void openShowsFileModeAndUnits();
    void oldFormatStartsClean_data();
    void oldFormatStartsClean();
    void modeSwitchKeepsTheProject_data();
    void modeSwitchKeepsTheProject();
    void addonCaptionFollowsTheProject_data();
    void addonCaptionFollowsTheProject();
    void titleAfterSave_data();
    void titleAfterSave();
    void dialogsStartInProjectFolder_data();
    void dialogsStartInProjectFolder();
    void documentTypes();
    void pumpSelectionFollowsOpenAndNew();
    void failureInsideOpen();
    void failedSave_data();
    void failedSave();
    void failedOpen_data();
    void failedOpen();
    void recentListFollowsOpens();
    void openRecentThroughTheMenuBar();
    void recentEntryMissing();
    void recentMenuItemOfVanishedFile();
    void backspaceInRecentList();
    void documentFromCommandLine();
    void unreadableRecentListSurvivesAnOpen();
};

void TestProjectCommands::initTestCase() {
    QVERIFY(dir_.isValid());
    SetResourceFolder(QStringLiteral(KESTROLANE_RESOURCES));
    FileTypes::_Initialize();
    auto dialogs = std::make_unique<ScriptedDialogs>();
    dialogs_ = dialogs.get();
    platform::InstallFileDialogs(std::move(dialogs));
    wMain::QuitHook = [this](int code) { exitCodes_ << code; };
}

void TestProjectCommands::init() {
    Globals::ResetState();
    ErrorReportingProperties::ResetForTests();
    Globals::SysVal = std::make_shared<SystemType>();
    rec_ = testing::MessageRecorder{};
    rec_.answer = 0;
    rec_.install();
    *dialogs_ = ScriptedDialogs();
    DialogFolder::Reset();
    exitCodes_.clear();
    QFile::remove(RecentProjects::FilePath());
    for (const QString& name : QDir(dir_.path()).entryList(QDir::Files))
        QFile::remove(file(name));
}

void TestProjectCommands::cleanup() {
    delete wMain::Existing();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// ---- The save-changes question ----------------------------------------------------------------

void TestProjectCommands::saveQuestion_data() {
    QTest::addColumn<QString>("command"); // New, Open, Close
    QTest::addColumn<bool>("named");      // the project has a file
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");        // 1 Save, 2 Don't Save, 0 Cancel
    QTest::addColumn<bool>("saveDialogOk"); // an untitled project's save dialog chooses a file
    QTest::addColumn<bool>("goesOn");       // the command discards the project
    QTest::addColumn<bool>("saved");        // the project's file holds the typed name
    for (const char* command : {"New", "Open", "Close"}) {
        auto row = [command](const char* what) -> QTestData& {
            return QTest::addRow("%s, %s", command, what);
        };
        row("clean") << command << true << false << 0 << false << true << false;
        row("Cancel") << command << true << true << 0 << false << false << false;
        row("Save") << command << true << true << 1 << false << true << true;
        row("Don't Save") << command << true << true << 2 << false << true << false;
        row("untitled, Save, dialog cancelled") << command << false << true << 1 << false << false << false;
        row("untitled, Save, file chosen") << command << false << true << 1 << true << true << true;
        row("untitled, Don't Save") << command << false << true << 2 << false << true << false;
    }
}

void TestProjectCommands::saveQuestion() {
    QFETCH(QString, command);
    QFETCH(bool, named);
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(bool, saveDialogOk);
    QFETCH(bool, goesOn);
    QFETCH(bool, saved);
    writeAll(file("house.vxi"), projectText("House", true, 0, 0));
    writeAll(file("other.vxi"), projectText("Other", true, 0, 0));
    wMain& w = window();
    if (named) {
        w.File_Open(file("house.vxi"));
        QCOMPARE(Globals::OpenSaveFileName, QStringLiteral("house.vxi"));
    }
    if (modified) typeName(w, QStringLiteral("Typed"));
    const QString savedPath = named ? file("house.vxi") : file("chosen.vxi");
    if (saveDialogOk) dialogs_->saveAnswers << savedPath;
    dialogs_->openAnswers << file("other.vxi");
    rec_.answers << answer;
    rec_.asked.clear();

    if (command == "New")
        w.FileNew()->trigger();
    else if (command == "Open")
        w.FileOpen()->trigger();
    else
        w.close();

    // The question, as the user sees it.
    if (modified) {
        QVERIFY(!rec_.asked.isEmpty());
        const QString shownName = named ? QStringLiteral("house.vxi") : QStringLiteral("Untitled.vxi");
        QCOMPARE(rec_.asked[0].message,
                 QStringLiteral("Do you want to save the changes to \"%1\"?").arg(shownName));
        QCOMPARE(rec_.asked[0].explanation, QStringLiteral("Any unsaved changes will be lost."));
        QCOMPARE(rec_.asked[0].actionCaption, QStringLiteral("Save"));
        QCOMPARE(rec_.asked[0].cancelCaption, QStringLiteral("Cancel"));
        QCOMPARE(rec_.asked[0].alternateCaption, QStringLiteral("Don't Save"));
        QCOMPARE(rec_.asked[0].icon, qint64(3));
    }
    QCOMPARE(rec_.asked.size(), modified ? 1 : 0); // nothing else was said
    // An untitled project's Save asks for a file; a named one writes without a dialog.
    QCOMPARE(dialogs_->saveDefaultNames.size(), modified && answer == 1 && !named ? 1 : 0);
    QCOMPARE(readAll(savedPath).contains("<projectname1>Typed</projectname1>"), saved);
    if (saved) QVERIFY(Globals::WeNeedToSaveFlag == false || goesOn);

    if (!goesOn) {
        QVERIFY(Globals::WeNeedToSaveFlag);
        QCOMPARE(w.efProjectName1->text(), QStringLiteral("Typed"));
        QCOMPARE(Globals::OpenSaveFileName,
                 named ? QStringLiteral("house.vxi") : QStringLiteral("Untitled.vxi"));
        QVERIFY(dialogs_->openAsked.isEmpty());
        QVERIFY(w.isVisible());
        QVERIFY(exitCodes_.isEmpty());
    } else if (command == "New") {
        QCOMPARE(Globals::OpenSaveFileName, QStringLiteral("Untitled.vxi"));
        QCOMPARE(Globals::OpenSaveFilePath, QStringLiteral("Untitled.vxi"));
        QVERIFY(!Globals::WeNeedToSaveFlag);
        QCOMPARE(w.efProjectName1->text(), QString());
        QCOMPARE(w.tabMain->currentIndex(), 0);
    } else if (command == "Open") {
        QCOMPARE(dialogs_->openAsked.size(), 1);
        QCOMPARE(Globals::OpenSaveFileName, QStringLiteral("other.vxi"));
        QCOMPARE(w.efProjectName1->text(), QStringLiteral("Other"));
        QVERIFY(!Globals::WeNeedToSaveFlag);
    } else {
        QCOMPARE(exitCodes_, QList<int>{0});
        QVERIFY(!w.isVisible());
    }
    QCOMPARE(rec_.reports, 0);
}

// ---- Open and save ---------------------------------------------------------------------------

void TestProjectCommands::roundTripThroughCommands() {
    wMain& w = window();
    SystemType& s = *Globals::SysVal;
    // A design with hostile names, a pump selection and a coefficient of its own.
    typeName(w, QStringLiteral("Smith & <osize>9</osize> \"O'Brien\""));
    w.efProjectName2->setText(QStringLiteral("Lot 4 </projectname2> &amp;"));
    s.ProjectName2 = w.efProjectName2->text();
    w.tabMain->setCurrentIndex(1);
    w.efLateralLength->selectAll();
    QTest::keyClicks(w.efLateralLength, QStringLiteral("87.5"));
    QCOMPARE(s.LateralLength, 87.5f);
    w.CurveList = QStringLiteral("P-10,P-20");
    w.CurrentCoeff = 135;
    const Snapshot before = Snapshot::Of(w);

    // Save As: the dialog proposes the project name, the file is written and listed.
    dialogs_->saveAnswers << file("design.vxi");
    w.FileSaveAs()->trigger();
    QCOMPARE(dialogs_->saveDefaultNames, QStringList{s.ProjectName + ".vxi"});
    QCOMPARE(dialogs_->saveTypes.at(0).caption, QStringLiteral("Kestrolane Pressurized File"));
    QCOMPARE(dialogs_->saveTypes.at(0).extensions, QStringList{".vxi"});
    QCOMPARE(readAll(file("design.vxi")), before.record);
    QCOMPARE(Globals::OpenSaveFileName, QStringLiteral("design.vxi"));
    QCOMPARE(Globals::OpenSaveFilePath, file("design.vxi"));
    QVERIFY(!Globals::WeNeedToSaveFlag);
    QCOMPARE(rowNames(*w.lbRecents), QStringList{"design.vxi"});

    // A new project forgets it; opening the file brings every value back.
    w.FileNew()->trigger();
    QCOMPARE(w.CurveList, QString());
    QCOMPARE(w.efProjectName1->text(), QString());
    dialogs_->openAnswers << file("design.vxi");
    w.FileOpen()->trigger();
    QCOMPARE(dialogs_->openAsked.size(), 1);
    const QList<platform::FileFilter> filters = dialogs_->openAsked.at(0);
    QCOMPARE(filters.size(), 4); // all three types together, then each
    QCOMPARE(filters.at(0).extensions, (QStringList{".vxi", ".vxp", ".vxn"}));
    Snapshot after = Snapshot::Of(w);
    QCOMPARE(after.record, before.record);
    QCOMPARE(after.fields, before.fields);
    QCOMPARE(after.curveList, before.curveList);
    QCOMPARE(after.coeff, before.coeff);
    QVERIFY(w.windowTitle().startsWith(QLatin1String("design.vxi")));
    QVERIFY(!Globals::WeNeedToSaveFlag);
    QCOMPARE(rec_.reports, 0);
    QVERIFY2(rec_.asked.isEmpty(), qPrintable(rec_.messages().join('\n')));
    // The tab timer then shows the Chart tab, since the project has pumps selected.
    QTRY_COMPARE_WITH_TIMEOUT(w.tabMain->currentIndex(), 2, 3000);

    // Save writes to the same file without a dialog.
    typeName(w, QStringLiteral("Renamed"));
    w.FileSave()->trigger();
    QCOMPARE(dialogs_->saveDefaultNames.size(), 1);
    QVERIFY(readAll(file("design.vxi")).contains("<projectname1>Renamed</projectname1>"));
    QVERIFY(!Globals::WeNeedToSaveFlag);
}

void TestProjectCommands::saveDefaultNames_data() {
    QTest::addColumn<QString>("fileName"); // empty: untitled
    QTest::addColumn<QString>("projectName");
    QTest::addColumn<bool>("saveAs");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("untitled, named project") << ""
                                             << "Plant A" << false << "Plant A.vxi";
    QTest::newRow("untitled, no name") << ""
                                       << "" << false << "Untitled.vxi";
    QTest::newRow("file without the extension") << "plan.prj"
                                                << "Plant A" << true << "plan.prj.vxi";
    QTest::newRow("extension in any case") << "Plan.VXI"
                                           << "Plant A" << true << "Plan.VXI";
    QTest::newRow("Save As of a named project") << "mine.vxi"
                                                << "Plant A" << true << "mine.vxi";
    QTest::newRow("file named Untitled.vxi is untitled") << "Untitled.vxi"
                                                         << "B" << false << "B.vxi";
}

void TestProjectCommands::saveDefaultNames() {
    QFETCH(QString, fileName);
    QFETCH(QString, projectName);
    QFETCH(bool, saveAs);
    QFETCH(QString, proposed);
    wMain& w = window();
    if (!fileName.isEmpty()) {
        writeAll(file(fileName), projectText(projectName, true, 0, 0));
        w.File_Open(file(fileName));
    }
    Globals::SysVal->ProjectName = projectName;
    QVERIFY(!w.File_Save(saveAs)); // the dialog is cancelled
    QCOMPARE(dialogs_->saveDefaultNames, QStringList{proposed});
    QCOMPARE(Globals::OpenSaveFileName, fileName.isEmpty() ? QStringLiteral("Untitled.vxi") : fileName);
}

// Opening a file of the other mode or unit system shows the file's values with that mode's
// layout and that unit system's captions, not the preference defaults of the mode switch.
void TestProjectCommands::openShowsFileModeAndUnits_data() {
    QTest::addColumn<bool>("firstPressurized");
    QTest::addColumn<qint64>("firstMetric");
    QTest::addColumn<bool>("pressurized");
    QTest::addColumn<qint64>("metric");
    QTest::newRow("non-pressurized metric over the defaults") << true << qint64(0) << false << qint64(1);
    QTest::newRow("non-pressurized US over the defaults") << true << qint64(0) << false << qint64(0);
    QTest::newRow("pressurized metric over the defaults") << true << qint64(0) << true << qint64(1);
    QTest::newRow("pressurized US after non-pressurized metric") << false << qint64(1) << true << qint64(0);
}

void TestProjectCommands::openShowsFileModeAndUnits() {
    QFETCH(bool, firstPressurized);
    QFETCH(qint64, firstMetric);
    QFETCH(bool, pressurized);
    QFETCH(qint64, metric);
    writeAll(file("first.vxi"), projectText("First", firstPressurized, firstMetric, 2.5f));
    writeAll(file("second.vxi"), projectText("Second", pressurized, metric, 7.75f));
    wMain& w = window();
    w.File_Open(file("first.vxi"));
    w.File_Open(file("second.vxi"));
    QCOMPARE(Globals::OpenSaveFileName, QStringLiteral("second.vxi"));

    QCOMPARE(w.PressurizedFlag, pressurized);
    QVERIFY(w.rbPressurized(pressurized ? 0 : 1)->isChecked());
    QCOMPARE(Globals::MetricFlag, metric);
    // The file's values, not the mode's defaults.
    const SystemType& s = *Globals::SysVal;
    QCOMPARE(s.ProjectName, QStringLiteral("Second"));
    QCOMPARE(s.DesignFlow, 7.75f);
    QCOMPARE(s.LateralLength, 61.0f);
    QCOMPARE(s.TransLengthPreV, 33.0f);
    QCOMPARE(s.DischargeLift, 4.25f);
    QCOMPARE(w.CurrentCoeff, 140.0f);
    QCOMPARE(w.rbProjectType(1)->isChecked(), true);
    // That mode's layout and that unit system's captions.
    QWidget* parameters = w.tabMain->widget(1);
    QCOMPARE(w.efDesignFlowRate->isVisibleTo(parameters), !pressurized);
    QCOMPARE(w.efLateralLength->isVisibleTo(parameters), pressurized);
    QCOMPARE(pressurized ? w.efLateralLength->text() : w.efDesignFlowRate->text(),
             pressurized ? QStringLiteral("61") : QStringLiteral("7.75"));
    QCOMPARE(w.stDesignFlowRate->text(),
             metric ? QStringLiteral("Design Flow Rate (L/s)") : QStringLiteral("Design Flow Rate (gpm)"));
    QVERIFY(!Globals::WeNeedToSaveFlag);
    QCOMPARE(rec_.reports, 0);
}

// An old line-based file opens into a clean project: nothing of the project open before (names,
// pump selection, values the file lacks) stays; the mode comes from its first line.
void TestProjectCommands::oldFormatStartsClean_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("pressurized");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("name2");
    QTest::newRow("pressurized, UTF-8")
        << "old_pressurized_utf8.vxi" << true << QStringLiteral("Müller Farm ° 1") << "Lot 7 &amp; 8";
    QTest::newRow("pressurized, Latin-1")
        << "old_pressurized_latin1.vxi" << true << QStringLiteral("Müller Farm ° 1") << "Lot 7 &amp; 8";
    QTest::newRow("non-pressurized, Latin-1")
        << "old_nonpressurized_latin1.vxn" << false << QStringLiteral("Café Site") << "";
    QTest::newRow("non-pressurized, UTF-8")
        << "old_nonpressurized_utf8.vxn" << false << QStringLiteral("Café Site") << "";
}

void TestProjectCommands::oldFormatStartsClean() {
    QFETCH(QString, fixture);
    QFETCH(bool, pressurized);
    QFETCH(QString, name);
    QFETCH(QString, name2);
    const QByteArray old = readAll(QStringLiteral(KESTROLANE_TEST_DATA "/") + fixture);
    QVERIFY(!old.isEmpty());
    writeAll(file(fixture), old);
    // The project open before: another mode, other names, pumps selected, metric units.
    writeAll(file("before.vxi"), projectText("Before", !pressurized, 1, 9, QStringLiteral("P-10,P-20")));
    wMain& w = window();
    w.File_Open(file("before.vxi"));
    QCOMPARE(w.CurveList, QStringLiteral("P-10,P-20"));

    dialogs_->openAnswers << file(fixture);
    w.FileOpen()->trigger();
    QCOMPARE(Globals::OpenSaveFileName, fixture);
    QCOMPARE(w.PressurizedFlag, pressurized);
    QVERIFY(w.rbPressurized(pressurized ? 0 : 1)->isChecked());
    const SystemType& s = *Globals::SysVal;
    QCOMPARE(s.ProjectName, name);
    QCOMPARE(s.ProjectName2, name2);
    QCOMPARE(w.efProjectName1->text(), name);
    QCOMPARE(w.CurveList, QString());   // no pumps of the project before
    QCOMPARE(s.ProjectType, qint64(0)); // the preferences' type, not the one before (1)
    QVERIFY(w.rbProjectType(0)->isChecked());
    QCOMPARE(Globals::MetricFlag, qint64(0)); // the old format has no unit flag: the preferences'
    QCOMPARE(s.TransPCPreV, pressurized ? QStringLiteral("40") : QStringLiteral("200"));
    if (pressurized) {
        QCOMPARE(s.LateralsPerCell, qint64(3));
        QCOMPARE(s.ManifoldLength, 42.5f);
        QCOMPARE(w.efLateralLength->text(), QStringLiteral("80.5"));
    } else {
        QCOMPARE(s.DesignFlow, 25.5f);
        QCOMPARE(w.efDesignFlowRate->text(), QStringLiteral("25.5"));
    }
    QVERIFY(!Globals::WeNeedToSaveFlag);
    QCOMPARE(rec_.reports, 0);
    QVERIFY2(rec_.asked.isEmpty(), qPrintable(rec_.messages().join('\n')));
}

// Switching the mode and back keeps an opened or changed project's values and marks it
// modified (the mode is saved with it); only the untitled, unchanged project takes the new
// mode's preference defaults.
void TestProjectCommands::modeSwitchKeepsTheProject_data() {
    QTest::addColumn<QString>("project"); // opened, typed (untitled and modified), fresh
    QTest::addColumn<bool>("keepsValues");
    QTest::newRow("opened from a file") << "opened" << true;
    QTest::newRow("untitled, modified") << "typed" << true;
    QTest::newRow("untitled, unchanged") << "fresh" << false;
}

void TestProjectCommands::modeSwitchKeepsTheProject() {
    QFETCH(QString, project);
    QFETCH(bool, keepsValues);
    writeAll(file("house.vxi"), projectText("House", true, 0, 7.75f));
    const QByteArray onDisk = readAll(file("house.vxi"));
    wMain& w = window();
    if (project == "opened") w.File_Open(file("house.vxi"));
    if (project == "typed") {
        typeName(w, QStringLiteral("House"));
        w.tabMain->setCurrentIndex(1);
        w.efLateralLength->setFocus();
        w.efLateralLength->selectAll();
        QTest::keyClicks(w.efLateralLength, QStringLiteral("61"));
    }
    const SystemType& s = *Globals::SysVal;
    const QString name = s.ProjectName;
    const float lateral = s.LateralLength;
    QCOMPARE(Globals::WeNeedToSaveFlag, project == "typed");

    w.tabMain->setCurrentIndex(0);
    QTest::mouseClick(w.rbPressurized(1), Qt::LeftButton, {}, QPoint(5, 10));
    QVERIFY(!w.PressurizedFlag);
    QVERIFY(Globals::WeNeedToSaveFlag);
    QCOMPARE(s.DesignFlow, project == "opened" ? 7.75f : 10.0f); // the file's, else the default
    QTest::mouseClick(w.rbPressurized(0), Qt::LeftButton, {}, QPoint(5, 10));
    QVERIFY(w.PressurizedFlag);
    QVERIFY(Globals::WeNeedToSaveFlag);
    if (keepsValues) {
        QCOMPARE(s.ProjectName, name);
        QCOMPARE(s.LateralLength, lateral);
        QCOMPARE(w.efLateralLength->text(), QStringLiteral("61"));
        QCOMPARE(w.efProjectName1->text(), QStringLiteral("House"));
    } else {
        QCOMPARE(s.LateralLength, 56.0f); // the preference default
    }
    // Closing now asks before the project is dropped; the file on disk is as it was.
    rec_.asked.clear();
    w.close();
    QCOMPARE(rec_.asked.size(), 1);
    QVERIFY(w.isVisible()); // the question was cancelled
    QCOMPARE(readAll(file("house.vxi")), onDisk);
    QCOMPARE(rec_.reports, 0);
}

// The add-on loss result is captioned with the project's own name for that loss and the unit of
// the project's units, as its input row is: after File > Open (also over a project of the other
// units), and after a switch to the other mode and back, which fills the fields again.
void TestProjectCommands::addonCaptionFollowsTheProject_data() {
    QTest::addColumn<bool>("pressurized");
    QTest::addColumn<qint64>("metric");
    QTest::addColumn<qint64>("metricBefore"); // the units of the project open before
    QTest::addColumn<bool>("switchBack");     // to the other mode and back after opening
    QTest::addColumn<QString>("caption");
    QTest::newRow("US, opened") << true << qint64(0) << qint64(0) << false << "UV unit (feet)";
    QTest::newRow("metric, opened over a US project")
        << true << qint64(1) << qint64(0) << false << "UV unit (m)";
    QTest::newRow("US, opened over a metric project")
        << true << qint64(0) << qint64(1) << false << "UV unit (feet)";
    QTest::newRow("metric non-pressurized, opened")
        << false << qint64(1) << qint64(0) << false << "UV unit (m)";
    QTest::newRow("US, mode switch and back") << true << qint64(0) << qint64(0) << true << "UV unit (feet)";
    QTest::newRow("metric, mode switch and back") << true << qint64(1) << qint64(0) << true << "UV unit (m)";
    QTest::newRow("metric non-pressurized, switch and back")
        << false << qint64(1) << qint64(1) << true << "UV unit (m)";
}

void TestProjectCommands::addonCaptionFollowsTheProject() {
    QFETCH(bool, pressurized);
    QFETCH(qint64, metric);
    QFETCH(qint64, metricBefore);
    QFETCH(bool, switchBack);
    QFETCH(QString, caption);
    writeAll(file("before.vxi"),
             projectText("Before", !pressurized, metricBefore, 3, QString(), "Old vault"));
    writeAll(file("uv.vxi"), projectText("UV", pressurized, metric, 7.75f, QString(), "UV unit"));
    wMain& w = window();
    dialogs_->openAnswers << file("before.vxi") << file("uv.vxi");
    w.FileOpen()->trigger();
    QCOMPARE(w.stAddonHL->text(), QStringLiteral("Old vault") + (metricBefore ? " (m)" : " (feet)"));
    w.FileOpen()->trigger();
    QCOMPARE(Globals::OpenSaveFileName, QStringLiteral("uv.vxi"));
    QCOMPARE(Globals::MetricFlag, metric);
    const QString unit = metric ? QStringLiteral("(m)") : QStringLiteral("(feet)");
    if (switchBack) {
        w.tabMain->setCurrentIndex(0);
        QTest::mouseClick(w.rbPressurized(pressurized ? 1 : 0), Qt::LeftButton, {}, QPoint(5, 10));
        QCOMPARE(w.PressurizedFlag, !pressurized);
        QCOMPARE(w.stAddonHL->text(), caption); // the other mode shows the same record
        QTest::mouseClick(w.rbPressurized(pressurized ? 0 : 1), Qt::LeftButton, {}, QPoint(5, 10));
        QCOMPARE(w.PressurizedFlag, pressurized);
    }
    // The result row, the input row and its unit all name the project's loss in its units.
    QCOMPARE(w.stAddonHL->text(), caption);
    QCOMPARE(w.efAddonLbl->text(), QStringLiteral("UV unit"));
    QCOMPARE(w.stAddOn->text(), unit);
    QCOMPARE(Globals::SysVal->AddonLbl, QStringLiteral("UV unit"));
    QCOMPARE(Globals::WeNeedToSaveFlag, switchBack); // only the user's switch is a change
    QCOMPARE(rec_.reports, 0);
}

// The title names the file after every save, and shows a project name as typed.
void TestProjectCommands::titleAfterSave_data() {
    QTest::addColumn<bool>("opened"); // the project has a file before the save
    QTest::addColumn<bool>("saveAs");
    QTest::addColumn<QString>("name"); // the project's first name line
    QTest::addColumn<QString>("title");
    QTest::newRow("untitled, Save") << false << false << "Plant A"
                                    << "saved.vxi  -  Plant A/Phase 2";
    QTest::newRow("untitled, Save As") << false << true << "Plant A"
                                       << "saved.vxi  -  Plant A/Phase 2";
    QTest::newRow("named, Save As another file") << true << true << "Plant A"
                                                 << "saved.vxi  -  Plant A/Phase 2";
    QTest::newRow("name with the title placeholder") << false << false << "Plan [*] B"
                                                     << "saved.vxi  -  Plan [*] B/Phase 2";
    QTest::newRow("name of placeholders only") << true << true << "[*][*]"
                                               << "saved.vxi  -  [*][*]/Phase 2";
}

void TestProjectCommands::titleAfterSave() {
    QFETCH(bool, opened);
    QFETCH(bool, saveAs);
    QFETCH(QString, name);
    QFETCH(QString, title);
    writeAll(file("first.vxi"), projectText("First", true, 0, 0));
    wMain& w = window();
    if (opened) w.File_Open(file("first.vxi"));
    typeName(w, name);
    w.efProjectName2->setText(QStringLiteral("Phase 2"));
    QVERIFY(w.windowHandle());
    dialogs_->saveAnswers << file("saved.vxi");
    (saveAs ? w.FileSaveAs() : w.FileSave())->trigger();
    QCOMPARE(Globals::OpenSaveFileName, QStringLiteral("saved.vxi"));
    QVERIFY(!Globals::WeNeedToSaveFlag);
    QCOMPARE(w.windowHandle()->title(), title); // what the window system shows
    QCOMPARE(rec_.reports, 0);
}

// The open and save dialogs start in the current project's folder, else in the last folder a
// project came from or went to, else in the documents folder: never in the working directory.
void TestProjectCommands::dialogsStartInProjectFolder_data() {
    QTest::addColumn<QString>("before"); // what happened before the dialog
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("folder"); // "project", "documents"
    QTest::newRow("fresh start, Open") << ""
                                       << "Open"
                                       << "documents";
    QTest::newRow("fresh start, Save") << ""
                                       << "Save"
                                       << "documents";
    QTest::newRow("project opened, Open") << "open"
                                          << "Open"
                                          << "project";
    QTest::newRow("project opened, Save As") << "open"
                                             << "SaveAs"
                                             << "project";
    QTest::newRow("project opened, then New") << "open,new"
                                              << "Open"
                                              << "project";
    QTest::newRow("project saved, then New") << "save,new"
                                             << "Save"
                                             << "project";
}

void TestProjectCommands::dialogsStartInProjectFolder() {
    QFETCH(QString, before);
    QFETCH(QString, command);
    QFETCH(QString, folder);
    QTemporaryDir projects; // not the working directory, not the documents folder
    QVERIFY(projects.isValid());
    const QString path = QDir(projects.path()).filePath("house.vxi");
    writeAll(path, projectText("House", true, 0, 0));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QVERIFY(QDir().mkpath(documents));
    wMain& w = window();
    for (const QString& step : before.split(',', Qt::SkipEmptyParts)) {
        if (step == "open") w.File_Open(path);
        if (step == "new") w.FileNew()->trigger();
        if (step == "save") {
            dialogs_->saveAnswers << QDir(projects.path()).filePath("saved.vxi");
            w.FileSaveAs()->trigger();
        }
    }
    dialogs_->folders.clear();
    if (command == "Open") w.FileOpen()->trigger();
    if (command == "Save") w.FileSave()->trigger();
    if (command == "SaveAs") w.FileSaveAs()->trigger();
    const QString expected = folder == "project" ? QFileInfo(projects.path()).absoluteFilePath()
                                                 : QFileInfo(documents).absoluteFilePath();
    QCOMPARE(dialogs_->folders, QStringList{expected});
    QVERIFY(expected != QDir::currentPath());
    QCOMPARE(rec_.reports, 0);
}

void TestProjectCommands::documentTypes() {
    // Made once at start-up (initTestCase here), in this order; a second call changes nothing.
    FileTypes::_Initialize();
    const auto& all = FileTypes::pAllFileTypes();
    QCOMPARE(all.size(), size_t(3));
    QCOMPARE(all[0], FileTypes::KestrolaneP());
    QCOMPARE(all[2], FileTypes::KestrolaneNPold());
    QCOMPARE(FileTypes::RegisteredTypes().size(), size_t(3));
    const DocumentType& p = *FileTypes::KestrolaneP();
    QCOMPARE(p.Name, QStringLiteral("Kestrolane Pressurized File"));
    QCOMPARE(p.Extensions, QStringList{".vxi"});
    QCOMPARE(p.MacType, QStringLiteral("vxi"));
    QCOMPARE(p.MacCreator, QStringLiteral("VKLs"));
    QVERIFY(p.MIMEType.isEmpty() && p.Imported && p.ConformsTo.isEmpty() && p.UTI.isEmpty());
    QCOMPARE(FileTypes::PumpDataFile()->Extensions, QStringList{".vxp"});
    QCOMPARE(FileTypes::KestrolaneNPold()->Name, QStringLiteral("Kestrolane Old NonPressurized File"));
    // Converting to text again answers the name and registers nothing more.
    QCOMPARE(FileTypes::KestrolaneP()->ToText(), p.Name);
    QCOMPARE(FileTypes::RegisteredTypes().size(), size_t(3));
    QCOMPARE(FileTypes::All(), QStringLiteral("Kestrolane Pressurized File;Kestrolane PumpData File;"
                                              "Kestrolane Old NonPressurized File;"));
    QCOMPARE(
        platform::QtFilterText(FileTypes::Filters(FileTypes::All())),
        QStringLiteral("Kestrolane Pressurized File, Kestrolane PumpData File, Kestrolane Old NonPressurized "
                       "File (*.vxi *.vxp *.vxn);;Kestrolane Pressurized File (*.vxi);;Kestrolane PumpData "
                       "File (*.vxp);;Kestrolane Old NonPressurized File (*.vxn)"));
    QVERIFY_THROWS_EXCEPTION(NilObjectException, FileTypes::Filters(QStringLiteral("No Such Type;")));
}

namespace {
// Chart rows of the chart list whose box shows a selection.
int checkedChartRows(const QTreeWidget& list) {
    int n = 0;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        if (list.topLevelItem(i)->checkState(0) != Qt::Unchecked) ++n;
    return n;
}
} // namespace

void TestProjectCommands::pumpSelectionFollowsOpenAndNew() {
    writeAll(file("pumps.vxi"), projectText("Pumps", true, 0, 0, QStringLiteral("LH-05,LH-07")));
    wMain& w = window();
    QVERIFY(w.lbCharts->topLevelItemCount() > 0); // the catalogue beside the program was read
    QCOMPARE(checkedChartRows(*w.lbCharts), 0);
    w.File_Open(file("pumps.vxi"));
    QCOMPARE(w.CurveList, QStringLiteral("LH-05,LH-07"));
    QCOMPARE(checkedChartRows(*w.lbCharts), 1); // the chart holding both shows them
    QVERIFY(!Globals::WeNeedToSaveFlag);

    w.pbNew->click();
    QCOMPARE(w.CurveList, QString());
    QCOMPARE(checkedChartRows(*w.lbCharts), 0);
    QCOMPARE(w.tabMain->currentIndex(), 0);
    QCOMPARE(Globals::OpenSaveFileName, QStringLiteral("Untitled.vxi"));
    QVERIFY(!Globals::WeNeedToSaveFlag);
    QCOMPARE(rec_.reports, 0);
}

// A failure inside Open is shown as a message naming the section and recorded, not reported.
void TestProjectCommands::failureInsideOpen() {
    class FailingPrefs : public wMain {
    public:
        bool fail = false;
        void Prefs_Load(bool keepModeRadio) override {
            if (fail) throw RuntimeException(QStringLiteral("preferences gone"), 5);
            wMain::Prefs_Load(keepModeRadio);
        }
    };
    writeAll(file("p.vxi"), projectText("P", true, 0, 0));
    FailingPrefs w;
    w.Event_Open();
    w.fail = true;
    rec_.asked.clear();
    w.File_Open(file("p.vxi"));
    QCOMPARE(rec_.messages(), QStringList{"An error occured in section File_Open"});
    QCOMPARE(rec_.asked[0].explanation, QStringLiteral("preferences gone"));
    QCOMPARE(rec_.asked[0].icon, qint64(2));
    QCOMPARE(ErrorReportingProperties::ErrorReport_Module, QStringLiteral("FileOpen"));
    QCOMPARE(ErrorReportingProperties::ErrorReport_Spot, qint64(3));
    QVERIFY(ErrorReportingProperties::ErrorReport_Extra.contains(file("p.vxi")));
    QCOMPARE(rec_.reports, 0);
    QVERIFY(w.Recents.empty()); // the later steps were skipped
}

void TestProjectCommands::failedSave_data() {
    QTest::addColumn<bool>("saveAs");
    QTest::newRow("Save: the disk refuses the bytes") << false;
    QTest::newRow("Save As: the folder does not exist") << true;
}

void TestProjectCommands::failedSave() {
    QFETCH(bool, saveAs);
    const QByteArray old = projectText("House", true, 0, 0);
    writeAll(file("house.vxi"), old);
    wMain& w = window();
    w.File_Open(file("house.vxi"));
    typeName(w, QStringLiteral("Changed"));
    const QStringList listed = rowNames(*w.lbRecents);
    rec_.asked.clear();

    bool ok = true;
    if (saveAs) {
        dialogs_->saveAnswers << file("missing/elsewhere.vxi");
        ok = w.File_Save(true);
    } else {
        // A real short write: the file system refuses bytes beyond 100 (EFBIG, no signal).
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 100;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        ok = w.File_Save(false);
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
    }
    QVERIFY(!ok);
    QCOMPARE(rec_.messages(), QStringList{"An error occured in writing the project file:"});
    QVERIFY(!rec_.asked[0].explanation.isEmpty());
    QCOMPARE(rec_.asked[0].icon, qint64(0));
    QVERIFY(Globals::WeNeedToSaveFlag);                               // still modified
    QCOMPARE(Globals::OpenSaveFileName, QStringLiteral("house.vxi")); // still this file
    QCOMPARE(readAll(file("house.vxi")), old);                        // whole
    QCOMPARE(rowNames(*w.lbRecents), listed);                         // nothing added
    QCOMPARE(QDir(dir_.path()).entryList(QDir::Files), QStringList{"house.vxi"});
    QCOMPARE(rec_.reports, 0);
}

void TestProjectCommands::failedOpen_data() {
    QTest::addColumn<QByteArray>("content"); // empty: no such file
    QTest::addColumn<bool>("message");
    const QByteArray good = projectText("Bad", false, 1, 3);
    QByteArray metricTwo = good;
    metricTwo.replace("<metricflag>1</metricflag>", "<metricflag>2</metricflag>");
    QByteArray typeSeven = good;
    typeSeven.replace("<projecttype>1</projecttype>", "<projecttype>7</projecttype>");
    QTest::newRow("no such file") << QByteArray() << false;
    QTest::newRow("plain text") << QByteArray("a shopping list\nVersionNum\n") << true;
    QTest::newRow("pump data") << QByteArray(
                                      "<?xml version=\"1.0\"?>\n<PumpData><Chart name=\"A\"/></PumpData>\n")
                               << true;
    QTest::newRow("unit flag 2") << metricTwo << true;
    QTest::newRow("project type 7") << typeSeven << true;
    QTest::newRow("cut short") << good.left(good.size() / 2) << true;
}

void TestProjectCommands::failedOpen() {
    QFETCH(QByteArray, content);
    QFETCH(bool, message);
    writeAll(file("house.vxi"), projectText("House", true, 0, 0, QStringLiteral("P-10")));
    if (!content.isEmpty()) writeAll(file("bad.vxi"), content);
    wMain& w = window();
    w.File_Open(file("house.vxi"));
    w.tabMain->setCurrentIndex(1);
    const Snapshot before = Snapshot::Of(w);
    const int tab = w.tabMain->currentIndex();
    rec_.asked.clear();

    w.File_Open(file("bad.vxi"));
    QCOMPARE(rec_.messages(),
             message ? QStringList{"An error occured in reading project file:"} : QStringList());
    const Snapshot after = Snapshot::Of(w);
    QCOMPARE(after.record, before.record);
    QCOMPARE(after.fields, before.fields);
    QCOMPARE(after.name, before.name);
    QCOMPARE(after.path, before.path);
    QVERIFY(after == before);
    QCOMPARE(w.tabMain->currentIndex(), tab);
    QCOMPARE(rec_.reports, 0);
}

// ---- Recent projects -----------------------------------------------------------------------------

void TestProjectCommands::recentListFollowsOpens() {
    for (const char* name : {"A.vxi", "B.vxi", "C.vxi"})
        writeAll(file(name), projectText(QString::fromLatin1(name).left(1), true, 0, 0));
    wMain& w = window();
    QCOMPARE(rowNames(*w.lbRecents), QStringList());
    QCOMPARE(menuItems(w), QStringList());
    w.File_Open(file("A.vxi"));
    w.File_Open(file("B.vxi"));
    w.File_Open(file("C.vxi"));
    QCOMPARE(rowNames(*w.lbRecents), (QStringList{"C.vxi", "B.vxi", "A.vxi"}));
    QCOMPARE(w.lbRecents->topLevelItem(0)->text(1), QStringLiteral("C - Phase 2"));
    w.File_Open(file("A.vxi"));
    QCOMPARE(rowNames(*w.lbRecents), (QStringList{"A.vxi", "C.vxi", "B.vxi"}));
    QCOMPARE(menuItems(w), (QStringList{"RM0=A.vxi", "RM1=C.vxi", "RM2=B.vxi", "FileRecentSep=-",
                                        "FileRecentsClear=Clear Recents"}));
    // An Open Recent item opens its file.
    w.FileOpenRecent()->menu()->actions().at(2)->trigger();
    QCOMPARE(Globals::OpenSaveFileName, QStringLiteral("B.vxi"));
    QCOMPARE(rowNames(*w.lbRecents), (QStringList{"B.vxi", "A.vxi", "C.vxi"}));

    // A listed file disappears: the next reload drops it from the list and the menu.
    QVERIFY(QFile::remove(file("A.vxi")));
    w.Recents_LoadList();
    QCOMPARE(rowNames(*w.lbRecents), (QStringList{"B.vxi", "C.vxi"}));
    QCOMPARE(menuItems(w),
             (QStringList{"RM0=B.vxi", "RM1=C.vxi", "FileRecentSep=-", "FileRecentsClear=Clear Recents"}));
    // The list is the one a later start reads.
    RecentProjects stored(RecentProjects::FilePath(), QStringLiteral("2.19"));
    stored.Recents_LoadList();
    QCOMPARE(stored.Recents().size(), size_t(2));

    // Clear Recents empties list, menu and file.
    w.FileOpenRecent()->menu()->actions().last()->trigger();
    QCOMPARE(rowNames(*w.lbRecents), QStringList());
    QCOMPARE(menuItems(w), QStringList());
    QCOMPARE(readAll(RecentProjects::FilePath()).count('\n'), 4);
    QCOMPARE(rec_.reports, 0);
}

namespace {

// The File menu opened with a click on the menu bar, the pointer then resting on Open Recent, as
// the user reaches the submenu. Answers the Open Recent item.
QAction* hoverOpenRecent(wMain& w) {
    QMenuBar* bar = w.menuBar();
    QMenu* fileMenu = w.FileMenu()->menu();
    if (!fileMenu->isVisible()) {
        const QPoint title = bar->actionGeometry(w.FileMenu()).center();
        QTest::mouseMove(bar, title);
        QTest::mouseClick(bar, Qt::LeftButton, {}, title);
    }
    if (!QTest::qWaitFor([&] { return fileMenu->isVisible(); })) return nullptr;
    QAction* openRecent = w.FileOpenRecent();
    // The pointer comes from the item above it, as a hand moves: a menu does not react to the
    // position it opened under.
    QTest::mouseMove(fileMenu, fileMenu->actionGeometry(w.FileOpen()).center());
    QTest::mouseMove(fileMenu, fileMenu->actionGeometry(openRecent).center());
    return openRecent;
}

void closeMenus() {
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

} // namespace

// Open Recent through the real menu bar: disabled while the list is empty (an empty submenu never
// opens, and Qt would not try again for the rest of the run), usable once a project is listed,
// disabled again after Clear Recents.
void TestProjectCommands::openRecentThroughTheMenuBar() {
    writeAll(file("A.vxi"), projectText("A", true, 0, 0));
    wMain& w = window();
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QMenu* submenu = w.FileOpenRecent()->menu();

    QAction* openRecent = hoverOpenRecent(w);
    QVERIFY(openRecent);
    QVERIFY(!openRecent->isEnabled());
    QTest::qWait(2 * QApplication::style()->styleHint(QStyle::SH_Menu_SubMenuPopupDelay) + 50);
    QVERIFY(!submenu->isVisible());
    closeMenus();

    w.File_Open(file("A.vxi"));
    QVERIFY(hoverOpenRecent(w));
    QVERIFY(openRecent->isEnabled());
    QTRY_VERIFY(submenu->isVisible());
    QCOMPARE(menuItems(w), (QStringList{"RM0=A.vxi", "FileRecentSep=-", "FileRecentsClear=Clear Recents"}));

    // Clear Recents, clicked in the submenu, empties it: the item is disabled again.
    QTest::mouseClick(submenu, Qt::LeftButton, {},
                      submenu->actionGeometry(submenu->actions().last()).center());
    QTRY_VERIFY(!submenu->isVisible());
    QCOMPARE(menuItems(w), QStringList());
    QVERIFY(!openRecent->isEnabled());
    closeMenus();
    QCOMPARE(rec_.reports, 0);
}

void TestProjectCommands::recentEntryMissing() {
    writeAll(file("A.vxi"), projectText("A", true, 0, 0));
    writeAll(file("B.vxi"), projectText("B", true, 0, 0));
    wMain& w = window();
    w.File_Open(file("A.vxi"));
    w.File_Open(file("B.vxi"));
    QVERIFY(!w.pbOpen->isEnabled());
    w.lbRecents->setCurrentItem(w.lbRecents->topLevelItem(1)); // A
    QVERIFY(w.pbOpen->isEnabled());
    QVERIFY(QFile::remove(file("A.vxi")));
    rec_.asked.clear();

    // "Open" on the vanished file: the prompt; Cancel changes nothing.
    rec_.answers << 0;
    QTest::mouseClick(w.pbOpen, Qt::LeftButton);
    QCOMPARE(rec_.messages(), QStringList{"File Missing"});
    QCOMPARE(
        rec_.asked[0].explanation,
        QStringLiteral(
            "The chosen file is either missing or has been moved.  You may cancel or browse for the file."));
    QCOMPARE(rec_.asked[0].actionCaption, QStringLiteral("Browse..."));
    QCOMPARE(rec_.asked[0].cancelCaption, QStringLiteral("Cancel"));
    QCOMPARE(rec_.asked[0].icon, qint64(1));
    QCOMPARE(Globals::OpenSaveFileName, QStringLiteral("B.vxi"));
    QCOMPARE(rowNames(*w.lbRecents), (QStringList{"B.vxi", "A.vxi"}));
    QVERIFY(dialogs_->openAsked.isEmpty());

    // Browse... opens the open dialog.
    rec_.asked.clear();
    rec_.answers << 1;
    writeAll(file("C.vxi"), projectText("C", true, 0, 0));
    dialogs_->openAnswers << file("C.vxi");
    QTest::mouseClick(w.pbOpen, Qt::LeftButton);
    QCOMPARE(rec_.messages(), QStringList{"File Missing"});
    QCOMPARE(dialogs_->openAsked.size(), 1);
    QCOMPARE(Globals::OpenSaveFileName, QStringLiteral("C.vxi"));

    // A double-click below the rows, no row selected: the list is rebuilt, then the prompt.
    rec_.asked.clear();
    w.lbRecents->clearSelection();
    QTest::mouseDClick(w.lbRecents->viewport(), Qt::LeftButton, {},
                       QPoint(10, w.lbRecents->viewport()->height() - 5));
    QCOMPARE(rec_.messages(), QStringList{"File Missing"});
    QCOMPARE(rowNames(*w.lbRecents), (QStringList{"C.vxi", "B.vxi"}));

    // A double-click on an existing entry opens it.
    rec_.asked.clear();
    QTreeWidgetItem* b = w.lbRecents->topLevelItem(1);
    const QPoint at = w.lbRecents->visualItemRect(b).center();
    QTest::mouseClick(w.lbRecents->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(w.lbRecents->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(Globals::OpenSaveFileName, QStringLiteral("B.vxi"));
    QVERIFY(rec_.asked.isEmpty());
    QCOMPARE(rec_.reports, 0);
}

// An Open Recent item whose file has gone: the question when modified, then nothing opens and
// no prompt is shown.
void TestProjectCommands::recentMenuItemOfVanishedFile() {
    writeAll(file("A.vxi"), projectText("A", true, 0, 0));
    writeAll(file("B.vxi"), projectText("B", true, 0, 0));
    wMain& w = window();
    w.File_Open(file("A.vxi"));
    w.File_Open(file("B.vxi"));
    QVERIFY(QFile::remove(file("A.vxi")));
    typeName(w, QStringLiteral("Edited"));
    rec_.answers << 2; // Don't Save
    rec_.asked.clear();
    w.FileOpenRecent()->menu()->actions().at(1)->trigger(); // A
    QCOMPARE(rec_.messages(), QStringList{"Do you want to save the changes to \"B.vxi\"?"});
    QCOMPARE(Globals::OpenSaveFileName, QStringLiteral("Untitled.vxi")); // the answer dropped it
    QCOMPARE(w.efProjectName1->text(), QStringLiteral("Edited"));        // values stay
    QVERIFY(dialogs_->openAsked.isEmpty());
    QCOMPARE(rec_.reports, 0);
}

void TestProjectCommands::backspaceInRecentList() {
    for (const char* name : {"A.vxi", "B.vxi", "C.vxi"})
        writeAll(file(name), projectText(QString::fromLatin1(name).left(1), true, 0, 0));
    wMain& w = window();
    for (const char* name : {"A.vxi", "B.vxi", "C.vxi"})
        w.File_Open(file(name));
    w.tabMain->setCurrentIndex(0);
    w.lbRecents->setFocus();
    w.lbRecents->clearSelection();
    w.lbRecents->setCurrentItem(nullptr);
    const QByteArray stored = readAll(RecentProjects::FilePath());
    rec_.asked.clear();

    // No row selected: nothing happens, nothing is reported.
    QTest::keyClick(w.lbRecents, Qt::Key_Backspace);
    QCOMPARE(rowNames(*w.lbRecents), (QStringList{"C.vxi", "B.vxi", "A.vxi"}));
    QCOMPARE(readAll(RecentProjects::FilePath()), stored);
    QCOMPARE(rec_.reports, 0);
    QVERIFY(rec_.asked.isEmpty());
    // The Delete key does nothing.
    w.lbRecents->setCurrentItem(w.lbRecents->topLevelItem(1));
    QTest::keyClick(w.lbRecents, Qt::Key_Delete);
    QCOMPARE(rowNames(*w.lbRecents).size(), 3);

    // The first entry's file vanished after the list was shown: Backspace on the second row
    // still deletes the entry that row shows.
    QVERIFY(QFile::remove(file("C.vxi")));
    w.lbRecents->setCurrentItem(w.lbRecents->topLevelItem(1)); // B
    QTest::keyClick(w.lbRecents, Qt::Key_Backspace);
    QCOMPARE(rowNames(*w.lbRecents), QStringList{"A.vxi"});
    QCOMPARE(menuItems(w), (QStringList{"RM0=A.vxi", "FileRecentSep=-", "FileRecentsClear=Clear Recents"}));
    QVERIFY(!readAll(RecentProjects::FilePath()).contains("B.vxi"));
    QCOMPARE(rec_.reports, 0);
}

void TestProjectCommands::documentFromCommandLine() {
    writeAll(file("handed.vxi"), projectText("Handed over", false, 1, 3.5f));
    QVERIFY(!wMain::Existing());
    App::Get().Event_OpenDocument(file("handed.vxi"));
    wMain* w = wMain::Existing();
    QVERIFY(w);
    QCOMPARE(Globals::OpenSaveFileName, QStringLiteral("handed.vxi"));
    QCOMPARE(Globals::SysVal->ProjectName, QStringLiteral("Handed over"));
    QCOMPARE(w->efProjectName1->text(), QStringLiteral("Handed over"));
    QVERIFY(!w->PressurizedFlag);
    QCOMPARE(rowNames(*w->lbRecents), QStringList{"handed.vxi"});
    QVERIFY(!Globals::WeNeedToSaveFlag);
    QCOMPARE(rec_.reports, 0);
}

// The recent list cannot be read at start (an I/O error on that one file): the run shows what it
// opens, but the three entries on disk stay three after an Open; the next start has them all.
void TestProjectCommands::unreadableRecentListSurvivesAnOpen() {
    for (const char* name : {"A.vxi", "B.vxi", "C.vxi", "D.vxi"})
        writeAll(file(name), projectText(QString::fromLatin1(name).left(1), true, 0, 0));
    {
        RecentProjects earlier(RecentProjects::FilePath(), QStringLiteral("2.19"));
        for (const char* name : {"A.vxi", "B.vxi", "C.vxi"})
            earlier.Recents_AddToList(file(name), QStringLiteral(" - "));
    }
    const QByteArray three = readAll(RecentProjects::FilePath());
    QCOMPARE(three.count("<recent>"), 3);

    // Only the list's file fails to open.
    static QByteArray unreadable;
    unreadable = QFile::encodeName(RecentProjects::FilePath());
    SystemCalls::Table calls = SystemCalls::Real();
    calls.open = [](const char* path, int flags, mode_t mode) {
        if (unreadable == path) {
            errno = EIO;
            return -1;
        }
        return SystemCalls::Real().open(path, flags, mode);
    };
    SystemCalls::SetForTests(calls);
    wMain& w = wMain::Instance();
    SystemCalls::ResetForTests();
    QCOMPARE(rec_.asked.size(), 1);
    QVERIFY(
        rec_.asked[0].message.startsWith(QStringLiteral("An error occured in section Recents_LoadList:")));
    QCOMPARE(rowNames(*w.lbRecents), QStringList());

    dialogs_->openAnswers << file("D.vxi");
    w.FileOpen()->trigger();
    QCOMPARE(Globals::OpenSaveFileName, QStringLiteral("D.vxi"));
    QCOMPARE(rowNames(*w.lbRecents), QStringList{"D.vxi"});
    QCOMPARE(readAll(RecentProjects::FilePath()), three);

    RecentProjects next(RecentProjects::FilePath(), QStringLiteral("2.19"));
    QCOMPARE(next.Recents_LoadList(), RecentProjects::LoadOutcome::Read);
    QCOMPARE(next.Recents().size(), size_t(3));
    QCOMPARE(rec_.reports, 0);
}

int main(int argc, char** argv) {
    App app(argc, argv);
    TestProjectCommands test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_project_commands.moc"
