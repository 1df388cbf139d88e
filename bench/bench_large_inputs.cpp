// Inputs far larger than the program writes, where the tests bound the work done (bytes read,
// queries made, lines drawn) and these measure its time: a 1 GB file given as a project, list or
// preferences file (refused on its size), a preferences file of thousands of pipe classes, and the
// chart grid on axes far finer than the canvas.

#include "app/wmain.h"
#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/pipe_class_type.h"
#include "model/runtime_exception.h"
#include "platform/core/file_reader.h"
#include "platform/drawing_surface.h"
#include "prefs/core/prefs_file.h"

#include "bench_hooks.h"
#include "bench_widget_main.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <limits>

using namespace kestrolane;

namespace {

std::array<PrefTypePtr, 2> newPrefs() {
    return {std::make_shared<PrefType>(), std::make_shared<PrefType>()};
}

// A sparse file of 1 GB in the folder, under the given name.
QString hugeFile(const QTemporaryDir& dir, const char* name) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(qint64(1) << 30)) std::exit(1);
    return path;
}

// The bounded reader every file of the program goes through, on a 1 GB sparse file.
void BM_OversizedFileRefused(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = hugeFile(dir, "huge.vxi");
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(FileReader::ReadAll(path));
            std::exit(1); // must be refused
        } catch (const IOException&) {
        }
    }
}
BENCHMARK(BM_OversizedFileRefused)->Unit(benchmark::kMicrosecond);

// The preferences reader on the same 1 GB file: left alone, factory defaults.
void BM_OversizedPrefsRefused(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = hugeFile(dir, "KestrolanePrefs.xml");
    auto prefs = newPrefs();
    for (auto _ : state)
        if (PrefsFile::ReadFile(path, prefs).outcome != PrefsFile::ReadOutcome::Unreadable) std::exit(1);
}
BENCHMARK(BM_OversizedPrefsRefused)->Unit(benchmark::kMicrosecond);

// A preferences file of N pipe classes of one size each (20,000 is about 2 MB).
void BM_PrefsManyPipeClasses(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath("KestrolanePrefs.xml");
    QByteArray text = "<KestrolanePrefs><Defaults_US><PipeTypes>";
    for (int j = 0; j < count; ++j)
        text += "<PipeType name=\"" + QByteArray::number(j) + "\"><name>T" + QByteArray::number(j) +
                "</name><PipeSizes><Row><size>1</size><id>1.5</id></Row></PipeSizes></PipeType>";
    text += "</PipeTypes></Defaults_US></KestrolanePrefs>";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) std::exit(1);
    file.close();
    auto prefs = newPrefs();
    for (auto _ : state)
        if (PrefsFile::ReadFile(path, prefs).outcome != PrefsFile::ReadOutcome::Read ||
            prefs[0]->PipeType.size() != size_t(count))
            std::exit(1);
    state.counters["classes"] = count;
}
BENCHMARK(BM_PrefsManyPipeClasses)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The screen chart's grid and axis labels on a 423 x 581 picture, axes far finer than the canvas:
// 0: 30,000 by 1; 1: 2^63-1 by 200 with minor lines every 10.
void BM_ChartGridWideAxes(benchmark::State& state) {
    bench::FailOnMessages();
    Globals::PipeData = std::make_shared<PipeClassType>();
    Globals::PipeData->Constructor();
    Globals::SysVal = std::make_shared<SystemType>();
    wMain window;
    const bool widest = state.range(0) == 1;
    const qint64 axis = widest ? std::numeric_limits<qint64>::max() : 30000;
    const qint64 major = widest ? 200 : 1, minor = widest ? 10 : 0;
    for (auto _ : state) {
        PictureSurface picture(423, 581);
        window.Chart_ClearAxisLabels();
        window.Chart_DrawLines(picture.Surface(), axis, axis, major, minor, major, minor);
        benchmark::DoNotOptimize(picture.Picture().constBits());
    }
}
BENCHMARK(BM_ChartGridWideAxes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunWidgetBenchmarks(argc, argv);
}
