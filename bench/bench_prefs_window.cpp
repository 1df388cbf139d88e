// Opening the Preferences window: from the request for the window (construction, its 114
// controls) until it is shown and exposed on the offscreen screen; 30 runs, each closing the window
// before the next. Prints every run, the median and the minimum in milliseconds.

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "prefs/window/preferences.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    constexpr int kRuns = 30;
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer clock;
        clock.start();
        kestrolane::Preferences& window = kestrolane::Preferences::Instance();
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            std::fprintf(stderr, "run %d: the window was not shown\n", i);
            return 1;
        }
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
        window.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    for (size_t i = 0; i < times.size(); ++i)
        std::printf("run %2zu: %.2f ms\n", i + 1, times[i]);
    std::sort(times.begin(), times.end());
    std::printf(
        "Preferences window, construction to shown (offscreen): runs %d, median %.2f ms, min %.2f ms\n",
        kRuns, times[times.size() / 2], times.front());
    return 0;
}
