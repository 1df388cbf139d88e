#pragma once
// The program's start-up: the application object, its services and open event, the splash
// window as the first window, a document handed over on the command line, then the event loop.
// The splash window's close makes the main window.

#include <QStringList>

namespace kestrolane {

class App;

// Runs the program and answers its exit code. argv[1], when given, is a project file to open;
// one named after it is not opened, and the user is told so.
int RunProgram(int argc, char** argv);

// What the program does before its event loop runs, for app and its arguments (the program's
// name first): the open event, the splash window, and the open of a document given as the first
// argument, queued for the event loop. Any further documents named are not opened: a message
// names them once the main window stands.
void StartProgram(App& app, const QStringList& arguments);

} // namespace kestrolane
