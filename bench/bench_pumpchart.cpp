// The pump chart core: reading the catalogue at start-up (the delivered one and a generated one of
// 10,000 curves), Find Pumps over the generated catalogue, and the pure part of a chart paint: the
// system curve, then each selected pump's smoothed curve and operating point; the name tags of a
// full plot placed.

#include "../tests/common/sample_design.h"
#include "calc/design_calculation.h"
#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/pipe_class_type.h"
#include "pumpchart/core/curve_geometry.h"
#include "pumpchart/core/pump_catalogue.h"
#include "pumpchart/core/pump_search.h"
#include "pumpchart/core/pump_selection.h"
#include "pumpchart/core/system_curve.h"
#include "pumpchart/core/tag_places.h"

#include "bench_hooks.h"

#include <benchmark/benchmark.h>

#include <QRectF>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace kestrolane;

namespace {

const QString kSample = QStringLiteral(KESTROLANE_SOURCE_DIR "/resources/PumpData.xml");
const QString kLarge = QStringLiteral(KESTROLANE_LARGE_CATALOGUE);

// Messages and error reports would wait for a user; here they end the run with the reason.
void load(const QString& path) {
    bench::FailOnMessages();
    if (File_LoadPumpData(path) != PumpCatalogueLoad::Loaded) std::exit(1);
}

qint64 curveCount() {
    qint64 n = 0;
    for (const ChartDataTypePtr& c : Globals::PumpData)
        n += static_cast<qint64>(c->Curve.size());
    return n;
}

void BM_LoadSampleCatalogue(benchmark::State& state) {
    for (auto _ : state)
        load(kSample);
    state.counters["curves"] = static_cast<double>(curveCount());
}
BENCHMARK(BM_LoadSampleCatalogue)->Unit(benchmark::kMillisecond);

void BM_LoadLargeCatalogue(benchmark::State& state) {
    for (auto _ : state)
        load(kLarge);
    state.counters["curves"] = static_cast<double>(curveCount());
}
BENCHMARK(BM_LoadLargeCatalogue)->Unit(benchmark::kMillisecond)->Iterations(3);

// One Find over the generated catalogue: every curve before the heading is tested.
void BM_FindPumps(benchmark::State& state) {
    load(kLarge);
    Globals::MetricFlag = state.range(0);
    const float flow = state.range(0) == 0 ? 40.0f : 2.5f;  // 40 gpm, or 2.5 L/s
    const float head = state.range(0) == 0 ? 60.0f : 18.0f; // 60 ft, or 18 m
    qint64 found = 0;
    for (auto _ : state) {
        const std::optional<QString> list = Chart_FindPump(flow, head, 20);
        if (!list) std::exit(1);
        found = list->count(',') + (list->isEmpty() ? 0 : 1);
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
    state.counters["curves"] = static_cast<double>(curveCount());
    state.SetLabel(state.range(0) == 0 ? "US" : "metric");
}
BENCHMARK(BM_FindPumps)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A pressurized design of 24 laterals of 15 orifices: the system curve the chart recomputes on
// every paint, with a full lateral iteration per row.
bool loadDesign() {
    Globals::PipeData = std::make_shared<PipeClassType>();
    Globals::PipeData->Constructor();
    Globals::SysVal = std::make_shared<SystemType>();
    Globals::MetricFlag = 0;
    testing::LoadSampleDesign();
    return Globals::SysVal->ActualFlowRate > 0;
}

void BM_SystemCurve(benchmark::State& state) {
    bench::FailOnMessages();
    if (!loadDesign()) std::exit(1);
    ChartPoints curve;
    for (auto _ : state) {
        Chart_CalcSystemCurve(curve, true, 150);
        benchmark::DoNotOptimize(curve.data());
    }
}
BENCHMARK(BM_SystemCurve)->Unit(benchmark::kMicrosecond);

// The pure part of a chart paint with ten selected pumps: the system curve, then per pump the
// chart lookup, the smoothed curve and the operating point.
void BM_ChartPaintGeometry(benchmark::State& state) {
    load(kSample);
    if (!loadDesign()) std::exit(1);
    QStringList selected;
    for (const ChartDataTypePtr& c : Globals::PumpData)
        for (const PumpDataTypePtr& p : c->Curve)
            if (selected.size() < 10) selected << p->Caption;
    ChartPoints system;
    for (auto _ : state) {
        Chart_CalcSystemCurve(system, true, 150);
        for (const QString& caption : selected) {
            const std::optional<PumpLookup> pump = FindPumpCurve(caption);
            if (!pump) std::exit(1);
            const std::optional<ChartPoints> smooth = Chart_CurveSmooth(pump->Curve->Data, 3);
            benchmark::DoNotOptimize(Chart_FindIntersection(*smooth, system));
        }
    }
}
BENCHMARK(BM_ChartPaintGeometry)->Unit(benchmark::kMicrosecond);

// The name tags of a full plot, as a paint places them: a screen chart's plot, 32 operating
// points kept in view spread over it, and 64 tags asked for near one another that together
// cover more than the plot. Most tags find no room clear of the marks, and the later ones none
// clear of the tags either, so their searches meet every place they try.
void BM_TagPlacesFullPlot(benchmark::State& state) {
    const QRectF plot(2, 2, 419, 577);
    std::vector<QRectF> marks, asked;
    for (int i = 0; i < 32; ++i)
        marks.emplace_back(10 + (i % 8) * 52 + (i / 8) * 13, 20 + (i / 8) * 140 + (i % 8) * 9, 21, 21);
    for (int i = 0; i < 64; ++i)
        asked.emplace_back(180 + (i * 53) % 160, 60 + (i * 97) % 380, 70 + (i * 37) % 50, 40);
    std::vector<QRectF> placed;
    for (auto _ : state) {
        TagPlaces places(plot, 2);
        for (const QRectF& mark : marks)
            places.KeepClear(mark);
        placed.clear();
        for (const QRectF& box : asked)
            placed.push_back(places.Place(box));
        benchmark::DoNotOptimize(placed.data());
    }
    // How the tags ended: clear of every mark and tag, over a mark only, or over another tag.
    qint64 overMark = 0, overTag = 0;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const auto covers = [&](const QRectF& p) { return p.intersects(placed[i]); };
        if (std::any_of(placed.begin(), placed.begin() + static_cast<std::ptrdiff_t>(i), covers))
            ++overTag;
        else if (std::any_of(marks.begin(), marks.end(), covers))
            ++overMark;
    }
    state.counters["tags"] = static_cast<double>(placed.size());
    state.counters["over a mark"] = static_cast<double>(overMark);
    state.counters["over a tag"] = static_cast<double>(overTag);
}
BENCHMARK(BM_TagPlacesFullPlot)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
