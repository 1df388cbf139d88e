#pragma once
// The application object. It handles no command itself; it creates the project record when
// it opens, and catches whatever an event handler let escape: that failure is recorded as
// "UnHandled Exception - <message>" and shown in the error report, and the program goes on.

#include <QApplication>

namespace kestrolane {

class App : public QApplication {
    Q_OBJECT
public:
    static constexpr const char* kVersion = "2.19";
    static constexpr int kBuild = 21600;

    // Version data of the application object.
    static constexpr int MajorVersion = 2;
    static constexpr int MinorVersion = 19;
    static constexpr int BugVersion = 0;
    static constexpr int NonReleaseVersion = 21600; // build number
    static constexpr int StageCode = 3;             // final release
    const QString LongVersion = QStringLiteral("Version 2.19");
    const QString ShortVersion = QStringLiteral("2.19"); // shown and stored as the version
    const QString PackageInfo;

    // Names the program, its version and maker; gives every window the program's icon and tells
    // the desktop the program's launcher entry ("kestrolane", packaging/kestrolane.desktop).
    App(int& argc, char** argv);

    // The application object. Throws IllegalCastException when the running application is not
    // an App (a program or test that made a plain QApplication).
    static App& Get();

    bool notify(QObject* receiver, QEvent* event) override;

    // The application's open event: creates Globals::SysVal.
    void Event_Open();

    // A project file handed over by the desktop (a path on the command line): makes the main
    // window when there is none yet and opens the file in it. Failures: "OpenDocument".
    void Event_OpenDocument(const QString& path);

    // Records an exception no handler caught and shows the error report. Answers true (handled).
    static bool Event_UnhandledException(std::exception_ptr error);
};

// Installs the window layer's services into the core: message dialog, error-report window.
void InstallWindowServices();

} // namespace kestrolane
