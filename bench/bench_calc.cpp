// The calculation core: one full check after an edit, and the lateral iteration that the system
// curve repeats for every point.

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
    SystemType& s = *Globals::SysVal;
    const bool metric = metricFlag == 1;
    s.LateralPC = s.ManifoldPC = s.TransPCPreV = s.TransPCPostV = "40";
    s.OrificeSize = metric ? 3.2f : 0.125f;
    s.ResidualHead = metric ? 1.5f : 5.0f;
    s.OrificeSpacing = metric ? 1.5f : 5.0f;
    s.LateralsPerCell = 24;
    s.LateralLength = metric ? 21.0f : 70.0f;
    s.LateralSize = metric ? "32" : "1.25";
    s.ValveModel = "9204";
    s.ManifoldLength = metric ? 4.0f : 12.0f;
    s.ManifoldSize = metric ? "50" : "2.00";
    s.ManifoldLift = metric ? 3.0f : 10.0f;
    s.TransLengthPreV = metric ? 30.0f : 100.0f;
    s.TransSizePreV = metric ? "50" : "2.00";
    s.TransLengthPostV = metric ? 15.0f : 50.0f;
    s.TransSizePostV = metric ? "50" : "2.00";
    s.DischSize = metric ? "40" : "1.50";
    s.Flowmeter = metric ? "40" : "1.5";
    s.Addon = 1;
    CalcContext ctx;
    ctx.PressurizedFlag = true;
    ctx.CurrentCoeff = 150;
    ctx.LateralLengthText = metric ? "21" : "70";
    ctx.OrificeSpacingText = metric ? "1.5" : "5";
    ctx.ResidualHeadText = metric ? "1.5" : "5";
    ctx.TransLenPostVText = metric ? "15" : "50";
    ctx.OrificeSizeText = metric ? "3.2" : "1/8";
    return ctx;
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
    if (Globals::SysVal->NumberOfOrifices != 15 || !calc.ChartingOK) state.SkipWithError("not the design meant");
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
