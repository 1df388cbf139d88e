#include "app/startup.h"

#include "app/app.h"
#include "app/wsplash.h"
#include "files/file_types.h"

#include <QTimer>

namespace kestrolane {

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
        QTimer::singleShot(0, &app, [&app, document] { app.Event_OpenDocument(document); });
    }
}

} // namespace kestrolane
