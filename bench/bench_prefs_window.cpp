// Opening the Preferences window: from the request for the window (construction, its 114
// controls) until it is shown and exposed on the offscreen screen, each run closing the window
// before the next. Two cases, each in a data folder of its own: no preferences file (30 runs),
// and a file of 20,000 user pipe classes in each unit set (5 runs), as a user who keeps years of
// classes has. Prints every run, the median and the minimum in milliseconds.

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "model/globals.h"
#include "prefs/core/pref_defaults.h"
#include "prefs/core/prefs_file.h"
#include "prefs/window/preferences.h"

namespace {

using namespace kestrolane;

constexpr int kManyClasses = 20000;

bool writeManyClasses(int count) {
    std::array<PrefTypePtr, 2> records{std::make_shared<PrefType>(), std::make_shared<PrefType>()};
    Globals::Setup_PrefDefaults(records, -1, -1);
    for (int set = 0; set < 2; ++set)
        for (int i = 0; i < count; ++i) {
            auto type = std::make_shared<PipeType>();
            type->Name = QStringLiteral("Class %1").arg(i);
            type->Size = {QStringLiteral("1"), QStringLiteral("2")};
            type->ID = {QStringLiteral("1.05"), QStringLiteral("2.05")};
            records[size_t(set)]->PipeType.push_back(type);
        }
    QString error;
    if (PrefsFile::Write(PrefsFile::FilePath(), records, {}, &error)) return true;
    std::fprintf(stderr, "the preferences file could not be written: %s\n", qPrintable(error));
    return false;
}

bool measure(const char* label, int runs) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        Preferences& window = Preferences::Instance();
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            std::fprintf(stderr, "run %d: the window was not shown\n", i);
            return false;
        }
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
        window.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    for (size_t i = 0; i < times.size(); ++i)
        std::printf("%s, run %2zu: %.2f ms\n", label, i + 1, times[i]);
    std::sort(times.begin(), times.end());
    std::printf(
        "Preferences window, %s, construction to shown (offscreen): runs %d, median %.2f ms, min %.2f ms\n",
        label, runs, times[times.size() / 2], times.front());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The user's own preferences are neither read nor replaced.
    QTemporaryDir data;
    if (!data.isValid()) return 1;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    QApplication app(argc, argv);
    // A message the window would show (none is expected) is answered at once.
    Globals::SetMessageDialogHook([](const Globals::MessageRequest&) { return qint64(1); });
    if (!measure("no file", 30)) return 1;
    if (!writeManyClasses(kManyClasses)) return 1;
    if (!measure("20,000 classes", 5)) return 1;
    return 0;
}
