#include "app/startup.h"

#include "app/app.h"
#include "app/wmain.h"
#include "app/wsplash.h"
#include "files/file_types.h"
#include "model/error_reporting.h"
#include "model/globals.h"

#include <QDir>
#include <QTimer>

namespace kestrolane {

namespace {

// One project is open at a time: the files named after the first are not opened, and the user is
// told which, once the main window stands with the first.
void TellNotOpened(const QStringList& paths) {
    ErrorReportingProperties::Guard("OpenDocument", [&] {
        wMain::WhenComplete([paths](wMain& window) {
            ErrorReportingProperties::Guard("OpenDocument", [&] {
                QStringList names;
                for (const QString& path : paths)
                    names << QDir::toNativeSeparators(path);
                Globals::DisplayMessage(
                    QStringLiteral("Only one project can be open at a time. These files were not opened:"),
                    names.join(QLatin1Char('\n')), QStringLiteral("OK"), QString(), QString(), 0, &window);
            });
        });
    });
}

} // namespace

int RunProgram(int argc, char** argv) {
    // The document types exist before the application object, as the dialogs' filters.
    FileTypes::_Initialize();
    App app(argc, argv);
    InstallWindowServices();
    StartProgram(app, QCoreApplication::arguments());
    return app.exec();
}

void StartProgram(App& app, const QStringList& arguments) {
    // The project record exists before the main window is made and before a document opens.
    app.Event_Open();
    wSplash::Get();
    // A project file handed over by the desktop opens once the event loop runs; opening it makes
    // the main window, which the splash window then only brings to the front when it closes.
    // Should the window's making show a message, the document waits for the window to be whole.
    if (arguments.size() > 1) {
        const QString document = arguments.at(1);
        const QStringList others = arguments.mid(2);
        QTimer::singleShot(0, &app, [&app, document, others] {
            app.Event_OpenDocument(document);
            if (!others.isEmpty()) TellNotOpened(others);
        });
    }
}

} // namespace kestrolane
