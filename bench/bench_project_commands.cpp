// Open and Save as the user runs them from the File menu, without their dialogs, on the real main
// window: Save writes the named project in place (atomic replacement, recent list); Open reads
// the file, commits it (mode, preference defaults, the file's values, captions and lists), fills
// the fields and runs the checks and the calculation, updates the recent list and the chart list.
// The file-only steps are bench_files.

#include "app/app.h"
#include "app/project_pictures.h"
#include "app/wmain.h"
#include "files/file_types.h"
#include "model/error_reporting.h"
#include "model/globals.h"

#include "bench_window_main.h"

#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

using namespace kestrolane;

namespace {

// The program's window with a named project of the preference defaults and three pumps.
struct Opened {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("project.vxi"));
    wMain& window = wMain::Instance();
    Opened() {
        window.efProjectName1->setText(QStringLiteral("Smith & \"Sons\" <north field>"));
        window.CurveList = QStringLiteral("LH-05,LH-07,LH-10");
        Globals::OpenSaveFileName = QStringLiteral("project.vxi");
        Globals::OpenSaveFilePath = path;
        if (!window.File_Save(false)) std::exit(1);
    }
};

void BM_SaveCommand(benchmark::State& state) {
    Opened o;
    for (auto _ : state) {
        Globals::WeNeedToSaveFlag = true;
        if (!o.window.File_Save(false)) state.SkipWithError("the save failed");
    }
}
BENCHMARK(BM_SaveCommand)->Unit(benchmark::kMillisecond);

void BM_OpenCommand(benchmark::State& state) {
    Opened o;
    for (auto _ : state) {
        o.window.File_Open(o.path);
        if (Globals::WeNeedToSaveFlag || o.window.CurveList.isEmpty()) state.SkipWithError("the open failed");
    }
}
BENCHMARK(BM_OpenCommand)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunWindowBenchmarks(argc, argv, [] { FileTypes::_Initialize(); });
}
