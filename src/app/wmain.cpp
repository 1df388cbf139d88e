#include "app/wmain.h"

#include "app/menu_bars.h"
#include "app/preferences_command.h"
#include "app/project_pictures.h"
#include "app/shared_printer.h"
#include "app/wsplash.h"
#include "help/help_menus.h"
#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/pipe_class_type.h"
#include "model/text_functions.h"
#include "platform/show_settled.h"
#include "prefs/core/prefs_file.h"
#include "report/chart_export.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QTextEdit>
#include <utility>
#include <vector>

namespace kestrolane {

namespace Err = ErrorReportingProperties;

namespace {
QPointer<wMain>& current() {
    static QPointer<wMain> instance;
    return instance;
}

// The window is being made (constructor, open event, first show), and what waits for its end.
bool making = false;
std::vector<std::function<void(wMain&)>>& waitingForWindow() {
    static std::vector<std::function<void(wMain&)>> actions;
    return actions;
}
} // namespace

std::function<void(int)> wMain::QuitHook = [](int exitCode) { QCoreApplication::exit(exitCode); };
std::function<void()> wMain::OpenedHook;
bool wMain::endingFromErrorReport_ = false;

wMain& wMain::Instance() {
    if (making) throw NilObjectException(QStringLiteral("The main window is still being made"));
    if (!current()) {
        making = true;
        {
            // A message shown while the window is made belongs to it, so Qt does not count it as
            // a window: were the splash window to close meanwhile (its timer, a user reading the
            // message), Qt would take that for its last window closed and end the program,
            // messages and all. The program ends only when the user closes its last window.
            const bool quitOnLastWindow = QGuiApplication::quitOnLastWindowClosed();
            QGuiApplication::setQuitOnLastWindowClosed(false);
            const auto restore = qScopeGuard(
                [quitOnLastWindow] { QGuiApplication::setQuitOnLastWindowClosed(quitOnLastWindow); });
            try {
                auto* window = new wMain();
                window->setAttribute(Qt::WA_DeleteOnClose);
                current() = window;
                window->Event_Open();
                platform::ShowSettled(window);
            } catch (...) {
                making = false;
                waitingForWindow().clear();
                throw;
            }
        }
        making = false;
        // In the order they came; one of them may close the window.
        for (auto& action : std::exchange(waitingForWindow(), {}))
            if (current()) action(*current());
    }
    return Deref(current().data());
}

void wMain::WhenComplete(std::function<void(wMain&)> action) {
    if (making)
        waitingForWindow().push_back(std::move(action));
    else
        action(Instance());
}

wMain* wMain::Existing() {
    return current();
}

void wMain::EndFromErrorReport() {
    endingFromErrorReport_ = true;
    if (wMain* window = current())
        window->close(); // its close event ends the loop
    else
        QuitHook(0);
}

wMain::wMain() : QMainWindow(nullptr) {
    // The feature objects live under one parent, so that ~wMain can end them all at once while the
    // controls they hook into still exist.
    features_ = new QObject(this);

    // The preference records and the pipe catalogue exist before any control is made.
    Globals::PrefValues[0] = std::make_shared<PrefType>();
    Globals::PrefValues[1] = std::make_shared<PrefType>();
    auto pipes = std::make_shared<PipeClassType>();
    pipes->Constructor();
    Globals::PipeData = pipes;

    setObjectName(QStringLiteral("wMain"));
    setMenuBar(MB_Main::Instance());
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("content"));
    setCentralWidget(content);
    CreateControls(content);
    ApplyFrame(this);

    // The tab timer waits for the end of the open event (see Event_Open).
    Deref(Timer1).stop();
    Timer1->setSingleShot(true);
    Timer1->setInterval(kTabTimerMilliseconds);
    connect(Timer1, &QTimer::timeout, this, &wMain::Timer1_Action);

    ConnectPreferences();
    AddMenuHandlers();
    ConnectProjectFiles();
    ConnectParameterEntry();
    ConnectParameterDisplay();
    for (const char* name : {"FileMenu", "FileExport", "EditMenu", "HelpMenu"})
        if (QMenu* menu = Bar()->LookupMenu(QString::fromLatin1(name)))
            connect(menu, &QMenu::aboutToShow, this, &wMain::Event_EnableMenuItems);
    ConnectChartHandlers();
    ConnectHelp();
    ConnectReports();
    qApp->installEventFilter(this);
}

wMain::~wMain() {
    // Once this body has run the object is no longer a wMain and its members are gone, yet
    // destroying the controls still sends events and emits signals (hiding the window takes the
    // focus from a combo box, which may choose a row; the lists lose their viewports). So the
    // features go first, and with them their filters, connections and paint hooks; then the
    // window's own handlers are cut from the controls.
    delete features_;
    features_ = nullptr;
    recentList_ = nullptr;
    projectCommands_ = nullptr;
    chartList_ = nullptr;
    chartDrawing_ = nullptr;
    parameterEntry_ = nullptr;
    parameterDisplay_ = nullptr;
    prefsApply_ = nullptr;
    newsPage_ = nullptr;
    if (qApp) qApp->removeEventFilter(this);
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
}

QWidget& wMain::HostWindow() {
    return *this;
}

void wMain::HideSplashIfOpen() {
    wSplash::HideIfOpen();
}

// ---- Menu-item accessors -----------------------------------------------------------------------

MenuBarBase* wMain::Bar() const {
    auto* bar = qobject_cast<MenuBarBase*>(menuWidget());
    if (!bar) throw NilObjectException(QStringLiteral("The window has no menu bar"));
    return bar;
}

QAction* wMain::Item(const char* name, int role) const {
    QAction* item = Bar()->Lookup(QString::fromLatin1(name));
    if (item && role >= 0 && item->menuRole() != static_cast<QAction::MenuRole>(role))
        throw IllegalCastException(QStringLiteral("Menu item %1 is not of the expected kind").arg(name));
    return item;
}

// -1: any kind (a plain item).
QAction* wMain::HelpMenu() const {
    return Item("HelpMenu", -1);
}
QAction* wMain::KestrolaneAbout() const {
    return Item("KestrolaneAbout", QAction::AboutRole);
}
QAction* wMain::EditMenu() const {
    return Item("EditMenu", -1);
}
QAction* wMain::Prefs() const {
    return Item("Prefs", QAction::PreferencesRole);
}
QAction* wMain::EditClear() const {
    return Item("EditClear", -1);
}
QAction* wMain::EditPaste() const {
    return Item("EditPaste", -1);
}
QAction* wMain::EditCopy() const {
    return Item("EditCopy", -1);
}
QAction* wMain::EditCut() const {
    return Item("EditCut", -1);
}
QAction* wMain::FileMenu() const {
    return Item("FileMenu", -1);
}
QAction* wMain::FileQuit() const {
    return Item("FileQuit", QAction::QuitRole);
}
QAction* wMain::UntitledSeparator() const {
    return Item("UntitledSeparator", -1);
}
QAction* wMain::FileExport() const {
    return Item("FileExport", -1);
}
QAction* wMain::ExportPumpCurve() const {
    return Item("ExportPumpCurve", -1);
}
QAction* wMain::ExportChart() const {
    return Item("ExportChart", -1);
}
QAction* wMain::ExportChartValues() const {
    return Item("ExportChartValues", -1);
}
QAction* wMain::MenuSep() const {
    return Item("MenuSep", -1);
}
QAction* wMain::FilePrintPumpCurve() const {
    return Item("FilePrintPumpCurve", -1);
}
QAction* wMain::UntitledSeparator0() const {
    return Item("UntitledSeparator0", -1);
}
QAction* wMain::FilePageSetup() const {
    return Item("FilePageSetup", -1);
}
QAction* wMain::FilePrint() const {
    return Item("FilePrint", -1);
}
QAction* wMain::MenuSep1() const {
    return Item("MenuSep1", -1);
}
QAction* wMain::FileSaveAs() const {
    return Item("FileSaveAs", -1);
}
QAction* wMain::FileSave() const {
    return Item("FileSave", -1);
}
QAction* wMain::FileOpenRecent() const {
    return Item("FileOpenRecent", -1);
}
QAction* wMain::FileOpen() const {
    return Item("FileOpen", -1);
}
QAction* wMain::FileNew() const {
    return Item("FileNew", -1);
}

// ---- Life cycle ----------------------------------------------------------------------------------

void wMain::Event_Open() {
    Err::Guard("Open", [&](qint64& spot) {
        Setup_Help();
        spot = 1;
        Prefs_ReadFile();
        // A file that could not be read is the user's to mend; writing the defaults would replace it.
        if (!PrefsFile::LastReadLeftFileAlone()) Prefs_WriteFile();
        Globals::OpenSaveFileName = QString::fromLatin1(kUntitled);
        Globals::OpenSaveFilePath = QString::fromLatin1(kUntitled);
        File_LoadPumpData();
        Chart_LoadChartList();
        Deref(cvChart).update();
        // The new untitled project has no unsaved changes, whatever the loading marked.
        Globals::WeNeedToSaveFlag = false;
        spot = 2;
        if (!Globals::myPrinter) MakeSharedPrinter();
        // Disabled until the first enabling pass finds a design that can be charted.
        Deref(FilePrint()).setEnabled(false);
        Bar()->setObjectName(QStringLiteral("MB_Main"));
        Globals::Setup_HelpMenu(*Bar());
    });
    // Only now: a timer running during the open event could fire inside one of its messages.
    if (Timer1) Timer1->start();
    if (OpenedHook) OpenedHook();
}

void wMain::Timer1_Action() {
    Err::Guard("Timer1-Action", [&] {
        TabPanel& tabs = Deref(tabMain);
        if (Text::SameText(Globals::OpenSaveFileName, QString::fromLatin1(kUntitled)))
            tabs.setCurrentIndex(0);
        else if (!CurveList.isEmpty())
            tabs.setCurrentIndex(2);
        else
            tabs.setCurrentIndex(1);
    });
}

void wMain::Event_EnableMenuItems() {
    Err::Guard("EnableMenuItems", [&] {
        const bool pumpsListed = Text::CountFields(CurveList, QStringLiteral(",")) > 0;
        Deref(FilePrintPumpCurve()).setEnabled(pumpsListed);
        // The calculation report and the exports need a design that can be charted, as the chart
        // does: a picture of a design in error would show parameters its results were not made with.
        Deref(ExportPumpCurve()).setEnabled(pumpsListed && ChartingOK);
        Deref(FilePrint()).setEnabled(ChartingOK);
        Deref(ExportChart()).setEnabled(ChartingOK);
        Deref(ExportChartValues()).setEnabled(ChartingOK);
    });
}

bool wMain::Event_CancelClose(bool) {
    return Err::GuardOr(false, "CancelClose", [&] {
        // A recorded failure no longer skips the question: edits made after it would be lost.
        // Only the error-report window ending the program closes without asking.
        if (endingFromErrorReport_) return false;
        return !File_SaveCheck();
    });
}

void wMain::Event_Close() {
    QuitHook(0);
}

void wMain::closeEvent(QCloseEvent* event) {
    if (Event_CancelClose(false)) {
        event->ignore();
        return;
    }
    if (Timer1) Timer1->stop();
    event->accept();
    Event_Close();
}

bool wMain::eventFilter(QObject* watched, QEvent* event) {
    // Before a shortcut is matched its target gets ShortcutOverride: bring the items up to date
    // so that a shortcut of a disabled command does nothing.
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this)
        Event_EnableMenuItems();
    return QMainWindow::eventFilter(watched, event);
}

QPixmap wMain::ProjectPicture(const QString& name) const {
    const auto picture = ProjectPictureByName(name);
    return picture ? QPixmap::fromImage(*picture) : QPixmap();
}

// ---- Menu commands ---------------------------------------------------------------------------

void wMain::AddMenuHandlers() {
    const std::pair<const char*, bool (wMain::*)()> handlers[] = {
        {"FileNew", &wMain::_FileNew_Action},
        {"FileOpen", &wMain::_FileOpen_Action},
        {"Prefs", &wMain::_Prefs_Action},
        {"FileSave", &wMain::_FileSave_Action},
        {"FileSaveAs", &wMain::_FileSaveAs_Action},
        {"FilePageSetup", &wMain::_FilePageSetup_Action},
        {"FilePrint", &wMain::_FilePrint_Action},
        {"KestrolaneAbout", &wMain::_KestrolaneAbout_Action},
        {"FilePrintPumpCurve", &wMain::_FilePrintPumpCurve_Action},
        {"ExportChart", &wMain::_ExportChart_Action},
        {"ExportPumpCurve", &wMain::_ExportPumpCurve_Action},
        {"ExportChartValues", &wMain::_ExportChartValues_Action},
    };
    for (const auto& [name, handler] : handlers) {
        QAction& item = Deref(Bar()->Lookup(QString::fromLatin1(name)));
        connect(&item, &QAction::triggered, this, [this, handler = handler] { (this->*handler)(); });
    }
    // The quit item's own action: close the main window, which asks about unsaved changes.
    connect(&Deref(FileQuit()), &QAction::triggered, this, &QWidget::close);
    // The Edit items act on the text control that has the focus, as the platform's own do.
    connect(&Deref(EditCut()), &QAction::triggered, this, [this] { EditCommand("cut"); });
    connect(&Deref(EditCopy()), &QAction::triggered, this, [this] { EditCommand("copy"); });
    connect(&Deref(EditPaste()), &QAction::triggered, this, [this] { EditCommand("paste"); });
    connect(&Deref(EditClear()), &QAction::triggered, this, [this] { EditCommand("clear"); });
}

void wMain::EditCommand(const char* name) {
    const QByteArray command(name);
    QWidget* focus = QApplication::focusWidget();
    if (auto* combo = qobject_cast<QComboBox*>(focus); combo && combo->lineEdit()) focus = combo->lineEdit();
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        if (command == "cut") line->cut();
        if (command == "copy") line->copy();
        if (command == "paste") line->paste();
        // Clear removes the selection only; without one, del() would take the next character.
        if (command == "clear" && !line->isReadOnly() && line->hasSelectedText()) line->del();
    } else if (auto* text = qobject_cast<QTextEdit*>(focus)) {
        if (command == "cut") text->cut();
        if (command == "copy") text->copy();
        if (command == "paste") text->paste();
        if (command == "clear" && !text->isReadOnly()) text->textCursor().removeSelectedText();
    }
}

bool wMain::_FileNew_Action() {
    return Err::GuardOr(false, "MH-FileNew", [this] {
        File_New();
        return true;
    });
}

bool wMain::_FileOpen_Action() {
    return Err::GuardOr(false, "MH-FileOpen", [this] {
        File_Open(QString());
        return true;
    });
}

bool wMain::_Prefs_Action() {
    return Err::GuardOr(false, "MH-Prefs", [] {
        ShowPreferencesWindow();
        return true;
    });
}

bool wMain::_FileSave_Action() {
    return Err::GuardOr(false, "MH-FileSave", [this] {
        File_Save(false);
        return true;
    });
}

bool wMain::_FileSaveAs_Action() {
    return Err::GuardOr(false, "MH-FileSaveAs", [this] {
        File_Save(true);
        return true;
    });
}

bool wMain::_FilePageSetup_Action() {
    return Err::GuardOr(false, "MH-FilePageSetup", [] {
        PageSetupSharedPrinter();
        return false;
    });
}

bool wMain::_FilePrint_Action() {
    return Err::GuardOr(false, "MH-FilePrint", [this] {
        Print_Main();
        return false;
    });
}

bool wMain::_KestrolaneAbout_Action() {
    return Err::GuardOr(false, "MH-KestrolaneAbout", [this] {
        // Made within this window and shown once (never shown first and then reparented).
        wSplash::GetWithin(this);
        // As the About box it stays until clicked.
        Deref(Deref(wSplash::Get()).tmrSplash()).stop();
        return false;
    });
}

bool wMain::_FilePrintPumpCurve_Action() {
    return Err::GuardOr(false, "MH-FilePrintPumpCurve", [this] {
        PrintPumpCurveReport(*this);
        return false;
    });
}

bool wMain::_ExportChart_Action() {
    return Err::GuardOr(false, "MH-ExportChart", [this] {
        Export_Chart(0);
        return false;
    });
}

bool wMain::_ExportPumpCurve_Action() {
    return Err::GuardOr(false, "MH-ExportPumpCurve", [this] {
        Export_Chart(1);
        return false;
    });
}

bool wMain::_ExportChartValues_Action() {
    return Err::GuardOr(false, "MH-ExportChartValues", [this] {
        Export_ChartAndValues(0);
        return false;
    });
}

} // namespace kestrolane
