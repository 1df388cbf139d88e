// Opening and saving a project file, as the Open and Save commands do it without their dialogs:
// the whole read (file, format decision, every key, pipe lookups) and the whole atomic write
// (text, temporary file, flush, move into place). The text-only steps are measured beside them,
// and the reading of a file whose name is as long as a file may give, or far longer.

#include "../tests/common/sample_design.h"
#include "files/core/project_file.h"
#include "model/globals.h"
#include "model/pipe_class_type.h"
#include "prefs/core/pref_defaults.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kestrolane;

namespace {

struct Setup {
    PipeClassType catalogue;
    std::array<PrefTypePtr, 2> prefs{std::make_shared<PrefType>(), std::make_shared<PrefType>()};
    SystemType design;
    ProjectFile::ProjectValues values;

    Setup() {
        catalogue.Constructor();
        Globals::Setup_PrefDefaults(prefs, -1, -1);
        // A pressurized US design with one pipe class the catalogue lacks.
        catalogue.LoadUserClasses({std::make_shared<PipeType>(PipeType{"SDR21", {"1.50"}, {"1.72"}})}, 0,
                                  true);
        // The charted sample with smaller pipes after the valve and at the discharge, no meter
        // and no add-on.
        testing::FillSampleDesign(design);
        design.ProjectName = "Smith & \"Sons\" <north field>";
        design.ProjectName2 = "O'Brien";
        design.ProjectType = 2;
        design.TransPCPostV = "SDR21";
        design.TransSizePostV = "1.50";
        design.OrificeSizeStr = "1/8";
        design.DischSize = "1.25";
        design.Flowmeter = "None";
        design.Addon = 0;
        design.AddonLbl = "Filter";
        values.CurrentCoeff = 150;
        values.CurveList = "P-10,P-20,P-30";
    }
};

void BM_ProjectSave(benchmark::State& state) {
    Setup s;
    QTemporaryDir dir;
    const QString path = dir.filePath("project.vxi");
    for (auto _ : state) {
        const bool ok = ProjectFile::File_Write(path, s.design, s.values, s.catalogue, "2.19", nullptr);
        benchmark::DoNotOptimize(ok);
        if (!ok) state.SkipWithError("the save failed");
    }
}
BENCHMARK(BM_ProjectSave)->Unit(benchmark::kMicrosecond);

void BM_ProjectOpen(benchmark::State& state) {
    Setup s;
    QTemporaryDir dir;
    const QString path = dir.filePath("project.vxi");
    if (!ProjectFile::File_Write(path, s.design, s.values, s.catalogue, "2.19", nullptr)) {
        state.SkipWithError("the file could not be written");
        return;
    }
    PipeClassType plain;
    plain.Constructor();
    for (auto _ : state) {
        auto result = ProjectFile::File_Read(path, plain, s.prefs, nullptr);
        benchmark::DoNotOptimize(result);
        if (!result) state.SkipWithError("the open failed");
    }
}
BENCHMARK(BM_ProjectOpen)->Unit(benchmark::kMicrosecond);

void BM_ProjectFileTextOnly(benchmark::State& state) {
    Setup s;
    for (auto _ : state)
        benchmark::DoNotOptimize(ProjectFile::FileText(s.design, s.values, s.catalogue, "2.19"));
}
BENCHMARK(BM_ProjectFileTextOnly)->Unit(benchmark::kMicrosecond);

void BM_ProjectParseOnly(benchmark::State& state) {
    Setup s;
    const QByteArray text = ProjectFile::FileText(s.design, s.values, s.catalogue, "2.19");
    PipeClassType plain;
    plain.Constructor();
    for (auto _ : state)
        benchmark::DoNotOptimize(ProjectFile::ParseText(text, plain, s.prefs));
}
BENCHMARK(BM_ProjectParseOnly)->Unit(benchmark::kMicrosecond);

// A project whose first name has the given number of characters: the longest a file may give
// (read), and 15 MB (refused by its length, at the cost of finding where it ends).
void BM_ProjectParseLongName(benchmark::State& state) {
    Setup s;
    s.design.ProjectName = QString(static_cast<qsizetype>(state.range(0)), u'x');
    const QByteArray text = ProjectFile::FileText(s.design, s.values, s.catalogue, "2.19");
    PipeClassType plain;
    plain.Constructor();
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(ProjectFile::ParseText(text, plain, s.prefs));
        } catch (const std::exception&) {
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
}
BENCHMARK(BM_ProjectParseLongName)
    ->Arg(ProjectFile::kMaxFieldText)
    ->Arg(15 * 1024 * 1024)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
