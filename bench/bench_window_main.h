#pragma once
// The main program of the benchmarks that drive the real main window: the offscreen platform
// unless another is asked for, the recent list and the preferences in a folder of their own (not
// the user's), the delivered resources, the window opened as at start-up, and any message or
// error report treated as a failure of the benchmark (the process ends with status 1).

#include "app/app.h"
#include "app/project_pictures.h"
#include "app/wmain.h"
#include "bench_hooks.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <functional>

namespace kestrolane::bench {

// `beforeApp` runs before the application object is made (file types, a help folder);
// `opened` after the window's open event and FailOnMessages (a benchmark may answer messages).
inline int RunWindowBenchmarks(int argc, char** argv, const std::function<void()>& beforeApp = {},
                               const std::function<void()>& opened = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    if (beforeApp) beforeApp();
    App app(argc, argv);
    SetResourceFolder(QStringLiteral(KESTROLANE_SOURCE_DIR "/resources"));
    app.Event_Open();
    FailOnMessages();
    if (opened) opened();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete wMain::Existing();
    return 0;
}

} // namespace kestrolane::bench
