#pragma once
// The program's start-up: the application object, its services and open event, the splash
// window as the first window, a document handed over on the command line, then the event loop.
// The splash window's close makes the main window.

namespace kestrolane {

// Runs the program and answers its exit code. argv[1], when given, is a project file to open.
int RunProgram(int argc, char** argv);

} // namespace kestrolane
