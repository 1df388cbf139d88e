#include "app/app.h"

#include "app/wmain.h"
#include "errorreport/werrorreporting.h"

#include "model/error_reporting.h"
#include "model/globals.h"
#include "platform/message_dialog.h"

#include <QIcon>
#include <QThreadPool>

#include <cstdio>

namespace kestrolane {

App::App(int& argc, char** argv) : QApplication(argc, argv) {
    // Qt's raster painting cuts every fill taller than about a hundred lines (a group box's side,
    // a tab frame, a scroll bar's groove) into pieces for the global thread pool, one thread
    // each, and waits for them all. For the small fills of ordinary controls waking the threads
    // costs many times the fill: the first paint of the main window starts a thread per core and
    // each later paint wakes them again. The program gives the pool no work of its own, so one
    // thread serves: the pieces then run one after another with a single hand-over.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    setApplicationName(QStringLiteral("Kestrolane"));
    setApplicationVersion(QString::fromLatin1(kVersion));
    setOrganizationName(QStringLiteral("vemrix"));
    // Windows without an icon of their own show the program's, and the desktop matches the
    // running program with its launcher entry by this name (the task bar and the window switcher
    // then show the launcher's icon and name).
    setWindowIcon(QIcon(QStringLiteral(":/icons/kestrolane.png")));
    setDesktopFileName(QStringLiteral("kestrolane"));
}

bool App::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        try {
            return Event_UnhandledException(std::current_exception());
        } catch (const std::exception& e) {
            // Nothing may leave notify(): an exception unwinding through the event loop ends the
            // program. The report itself failed, so say so where it can still be read.
            std::fprintf(stderr, "Kestrolane: the error report could not be shown: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "Kestrolane: the error report could not be shown\n");
        }
        return true;
    }
}

App& App::Get() {
    auto* app = qobject_cast<App*>(QCoreApplication::instance());
    if (!app) throw IllegalCastException(QStringLiteral("The application object is not an App"));
    return *app;
}

void App::Event_OpenDocument(const QString& path) {
    ErrorReportingProperties::Guard("OpenDocument", [&] {
        // The window is made here when the document arrives before the splash window has closed
        // (the splash then only brings it to the front); while it is being made, the document
        // waits until it is complete.
        wMain::WhenComplete([path](wMain& window) {
            ErrorReportingProperties::Guard("OpenDocument", [&] { window.File_Open(path); });
        });
    });
}

void App::Event_Open() {
    ErrorReportingProperties::Guard("App_Open", [] { Globals::SysVal = std::make_shared<SystemType>(); });
}

bool App::Event_UnhandledException(std::exception_ptr error) {
    auto escaped = ErrorReportingProperties::Capture(error);
    // A new exception of the base class: same number, prefixed message. The label and marker
    // of an earlier, unrelated failure would mislead the report, so they name this path.
    ErrorReportingProperties::ErrorReport_Err = std::make_shared<RuntimeException>(
        QStringLiteral("UnHandled Exception - ") + escaped->Message(), escaped->ErrorNumber());
    ErrorReportingProperties::ErrorReport_Module = QStringLiteral("App-UnhandledException");
    ErrorReportingProperties::ErrorReport_Spot = 0;
    ErrorReportingProperties::ErrorReport_Show();
    return true;
}

void InstallWindowServices() {
    platform::InstallMessageDialog();
    // A failure opens the error-report window. Its buttons ask the main window's save question
    // first; the quit that follows closes the main window without asking again.
    wErrorReporting::SetSaveQuestion([] {
        wMain* window = wMain::Existing();
        return !window || window->File_SaveCheck();
    });
    wErrorReporting::SetQuitFunction([] { wMain::EndFromErrorReport(); });
    ErrorReportingProperties::SetShowHook(&wErrorReporting::Show);
}

} // namespace kestrolane
