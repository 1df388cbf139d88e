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

    App(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The application's open event: creates Globals::SysVal.
    void Event_Open();

    // Records an exception no handler caught and shows the error report. Answers true (handled).
    static bool Event_UnhandledException(std::exception_ptr error);
};

// Installs the window layer's services into the core: message dialog, error-report display.
void InstallWindowServices();

} // namespace kestrolane
