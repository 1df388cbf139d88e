// Start-up benchmark: the real start-up with the offscreen platform, from process start to the
// end of the main window's open event (the splash timer shortened to 0 ms), the process then
// exits. "bench_startup --runs N" starts itself N times and prints the wall-clock times;
// "bench_startup --runs N --against bench_bare_window" takes turns with the bare window.

#include "app/project_pictures.h"
#include "app/startup.h"
#include "app/wmain.h"
#include "app/wsplash.h"

#include "bench_runner.h"

#include <QCoreApplication>
#include <QTimer>

int main(int argc, char** argv) {
    if (argc == 3 && QByteArray(argv[1]) == "--runs")
        return RunAndReport(argv[0], QByteArray(argv[2]).toInt());
    // "--runs N --against <reference program>": the two in turns, and the ratio of their medians.
    if (argc == 5 && QByteArray(argv[1]) == "--runs" && QByteArray(argv[3]) == "--against")
        return RunAndReport(argv[0], QByteArray(argv[2]).toInt(), argv[4]);
    // The delivered pictures, as beside the installed program.
    kestrolane::SetResourceFolder(QStringLiteral(KESTROLANE_RESOURCES));
    kestrolane::wSplash::TimerMilliseconds = 0;
    kestrolane::wMain::OpenedHook = [] { QTimer::singleShot(0, [] { QCoreApplication::exit(0); }); };
    return kestrolane::RunProgram(argc, argv);
}
