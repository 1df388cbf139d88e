// A full paint of the screen chart, as the chart tab draws it, to a 423 x 581 picture: axis labels
// cleared and placed, the system curve computed afresh, the grid, the system curve with the
// design point, ten selected pumps with their name boxes and operating points, the duty-point
// mark and the description box. Runs headless on the real main window.

#include "../tests/common/sample_design.h"
#include "app/wmain.h"
#include "calc/design_calculation.h"
#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/pipe_class_type.h"
#include "platform/drawing_surface.h"
#include "pumpchart/core/pump_catalogue.h"
#include "pumpchart/core/pump_selection.h"

#include "bench_hooks.h"
#include "bench_widget_main.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <cstdio>
#include <cstdlib>

using namespace kestrolane;

namespace {

// A pressurized design of 24 laterals of 15 orifices (about 60 gpm).
void loadDesign(wMain& window) {
    const CalcContext ctx = testing::LoadSampleDesign();
    window.PressurizedFlag = ctx.PressurizedFlag;
    window.CurrentCoeff = ctx.CurrentCoeff;
    window.ChartingOK = true;
}

void BM_ChartPaintTenPumps(benchmark::State& state) {
    bench::FailOnMessages();
    Globals::PipeData = std::make_shared<PipeClassType>();
    Globals::PipeData->Constructor();
    Globals::SysVal = std::make_shared<SystemType>();
    wMain window;
    if (kestrolane::File_LoadPumpData(QStringLiteral(KESTROLANE_SOURCE_DIR "/resources/PumpData.xml")) !=
        PumpCatalogueLoad::Loaded)
        std::exit(1);
    loadDesign(window);
    QStringList selected;
    for (const ChartDataTypePtr& c : Globals::PumpData)
        for (const PumpDataTypePtr& p : c->Curve)
            if (selected.size() < 10 && !IsDiscontinuedChart(c->Menu)) selected << p->Caption;
    window.CurveList = selected.join(',');
    window.efFindPumpGPM->setText(QStringLiteral("40"));
    window.efFindPumpTDH->setText(QStringLiteral("60"));
    for (auto _ : state) {
        PictureSurface picture(423, 581);
        window.Chart_DrawMain(picture.Surface());
        benchmark::DoNotOptimize(picture.Picture().constBits());
    }
    state.counters["pumps"] = static_cast<double>(selected.size());
}
BENCHMARK(BM_ChartPaintTenPumps)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunWidgetBenchmarks(argc, argv);
}
