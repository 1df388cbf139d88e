#pragma once
// The main program of the benchmarks that need widgets but not the main window: the offscreen
// platform unless another is asked for.

#include <benchmark/benchmark.h>

#include <QApplication>

namespace kestrolane::bench {

inline int RunWidgetBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace kestrolane::bench
