#include "app/app.h"

#include "app/wmain.h"
#include "errorreport/werrorreporting.h"

#include "model/error_reporting.h"
#include "model/globals.h"
#include "platform/message_dialog.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QThreadPool>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace kestrolane {

namespace {

// Why path names no file to read (the system's reason), or empty when it names a regular file.
QString NotAFileReason(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    if (S_ISDIR(info.st_mode)) return QString::fromLocal8Bit(std::strerror(EISDIR));
    if (!S_ISREG(info.st_mode)) return QStringLiteral("Not a regular file");
    return QString();
}

} // namespace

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
            ErrorReportingProperties::Guard("OpenDocument", [&] {
                // Opening reads a missing file as nothing to open; a document the desktop named
                // is said to be missing, so the user knows why "Untitled" stands instead.
                if (const QString reason = NotAFileReason(path); !reason.isEmpty()) {
                    Globals::DisplayMessage(
                        QStringLiteral("An error occured in reading project file:"),
                        QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason),
                        QStringLiteral("OK"), QString(), QString(), 0, &window);
                    return;
                }
                window.File_Open(path);
            });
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
