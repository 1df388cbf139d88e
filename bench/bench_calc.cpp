// The calculation core: one full check after an edit, and the lateral iteration that the system
// curve repeats for every point.

#include "../tests/common/sample_design.h"
#include "calc/design_calculator.h"
#include "model/globals.h"
#include "model/pipe_class_type.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace kestrolane;

namespace {

// Module state of a running program with a 24-lateral design of 15 orifices per lateral
// (70 ft at 5 ft spacing) over a 4-zone valve, in US or metric units.
CalcContext loadDesign(qint64 metricFlag) {
    Globals::ResetState();
    Globals::PipeData = std::make_shared<PipeClassType>();
    Globals::PipeData->Constructor();
    Globals::SysVal = std::make_shared<SystemType>();
    Globals::MetricFlag = metricFlag;
    testing::FillSampleDesign(*Globals::SysVal, metricFlag == 1);
    return testing::SampleDesignContext(metricFlag == 1);
}

// One check as an edit runs it: input rules, calculation, result rules, raised rows.
void BM_FullCheck(benchmark::State& state) {
    const CalcContext ctx = loadDesign(state.range(0));
    DesignCalculator calc;
    calc.Warnings.Setup(Globals::MetricFlag, WarningAnchors());
    for (auto _ : state) {
        CheckOutcome outcome = calc.Check_Parameters(ctx);
        benchmark::DoNotOptimize(outcome);
    }
    if (Globals::SysVal->NumberOfOrifices != 15 || !calc.ChartingOK)
        state.SkipWithError("not the design meant");
    state.SetLabel(state.range(0) ? "metric, 24 laterals x 15 orifices" : "US, 24 laterals x 15 orifices");
}
BENCHMARK(BM_FullCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The lateral iteration alone, for n orifices.
void BM_LateralIteration(benchmark::State& state) {
    loadDesign(0);
    const qint64 n = state.range(0);
    for (auto _ : state) {
        auto record = Calc_OrificeCalc(n, 0.125f, 1.5f, 5.0f, 2.067f, 150);
        benchmark::DoNotOptimize(record);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_LateralIteration)->Arg(15)->Arg(400)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
