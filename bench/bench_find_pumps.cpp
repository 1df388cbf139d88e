// The chart tab's commands on the real main window, with the delivered catalogue and with the
// generated one of 10,000 curves: the Find button (search, new selection, every chart row's
// check box), one tick of a pump row, Open of a project that selects three pumps, and one paint
// of the screen chart with the Find result (hundreds of pumps on the large catalogue) selected,
// and with its first 64 pumps.
// Argument 0 is the delivered catalogue, 1 the generated one.

#include "../tests/common/sample_design.h"
#include "app/app.h"
#include "app/project_pictures.h"
#include "app/wmain.h"
#include "files/file_types.h"
#include "model/error_reporting.h"
#include "model/globals.h"
#include "platform/drawing_surface.h"
#include "pumpchart/core/pump_catalogue.h"
#include "pumpchart/core/pump_selection.h"

#include "bench_window_main.h"

#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>

using namespace kestrolane;

namespace {

const QString kSample = QStringLiteral(KESTROLANE_SOURCE_DIR "/resources/PumpData.xml");
const QString kLarge = QStringLiteral(KESTROLANE_LARGE_CATALOGUE);

qint64 selected(const wMain& window) {
    return window.CurveList.isEmpty() ? 0 : window.CurveList.count(u',') + 1;
}

// The window with the catalogue of the argument read and its chart list filled; the catalogue is
// read again only when another one was read last.
wMain& windowWith(benchmark::State& state) {
    static qint64 loaded = 0; // the start-up read the delivered one
    wMain& window = wMain::Instance();
    if (state.range(0) != loaded) {
        if (kestrolane::File_LoadPumpData(state.range(0) == 0 ? kSample : kLarge, &window) !=
            PumpCatalogueLoad::Loaded)
            std::exit(1);
        window.Chart_LoadChartList();
        loaded = state.range(0);
    }
    state.SetLabel(state.range(0) == 0 ? "delivered catalogue" : "10,000 curves");
    return window;
}

// The duty point of the Find benchmarks: 40 gpm at 60 ft, 20 % above.
void enterDutyPoint(wMain& window) {
    window.efFindPumpGPM->setText(QStringLiteral("40"));
    window.efFindPumpTDH->setText(QStringLiteral("60"));
    window.efFindPumpTDHPercent->setText(QStringLiteral("20"));
}

void BM_FindButton(benchmark::State& state) {
    wMain& window = windowWith(state);
    enterDutyPoint(window);
    for (auto _ : state) {
        state.PauseTiming();
        window.CurveList.clear(); // every Find replaces a selection
        window.Chart_PumpCheckList();
        state.ResumeTiming();
        window.bbMarkSpecs11->click();
    }
    if (window.CurveList.isEmpty()) state.SkipWithError("nothing found");
    state.counters["found"] = static_cast<double>(selected(window));
}
BENCHMARK(BM_FindButton)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A pump row of the first chart, open, with the Find result selected: each iteration ticks it or
// takes the tick away, as a click on its box does.
void BM_TickPumpRow(benchmark::State& state) {
    wMain& window = windowWith(state);
    enterDutyPoint(window);
    window.bbMarkSpecs11->click();
    QTreeWidgetItem* chart = window.lbCharts->topLevelItem(0);
    chart->setExpanded(true);
    QTreeWidgetItem* pump = chart->child(0);
    if (!pump) {
        state.SkipWithError("the chart has no pump rows");
        return;
    }
    const bool heldBefore = Globals::InList(window.CurveList, pump->text(0), QStringLiteral(",")) != 0;
    for (auto _ : state) {
        window.lbChartCheckState = pump->checkState(0);
        pump->setCheckState(0, pump->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    const bool flipped = state.iterations() % 2 == 1; // an even number of ticks undoes itself
    const bool held = Globals::InList(window.CurveList, pump->text(0), QStringLiteral(",")) != 0;
    if (held != (heldBefore != flipped)) state.SkipWithError("the ticks did not edit the selection");
    chart->setExpanded(false);
    state.counters["selected"] = static_cast<double>(selected(window));
}
BENCHMARK(BM_TickPumpRow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Open of a saved project that selects the first three pumps of the catalogue.
void BM_OpenProjectThreePumps(benchmark::State& state) {
    wMain& window = windowWith(state);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("project.vxi"));
    QStringList three;
    for (const ChartDataTypePtr& chart : Globals::PumpData)
        for (const PumpDataTypePtr& pump : chart->Curve)
            if (three.size() < 3) three << pump->Caption;
    window.CurveList = three.join(u',');
    Globals::OpenSaveFileName = QStringLiteral("project.vxi");
    Globals::OpenSaveFilePath = path;
    if (!window.File_Save(false)) std::exit(1);
    window.CurveList.clear();
    for (auto _ : state)
        window.File_Open(path);
    if (window.CurveList != three.join(u',') || Globals::WeNeedToSaveFlag)
        state.SkipWithError("the open failed");
}
BENCHMARK(BM_OpenProjectThreePumps)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The window with a pressurized design that charts and the Find result selected.
wMain& chartedFindResult(benchmark::State& state) {
    wMain& window = windowWith(state);
    const CalcContext ctx = testing::LoadSampleDesign();
    window.PressurizedFlag = ctx.PressurizedFlag;
    window.CurrentCoeff = ctx.CurrentCoeff;
    window.ChartingOK = true;
    enterDutyPoint(window);
    window.bbMarkSpecs11->click();
    return window;
}

// Paints the screen chart at the canvas's size for every iteration.
void paintScreenChart(benchmark::State& state, wMain& window) {
    for (auto _ : state) {
        PictureSurface picture(window.cvChart->width(), window.cvChart->height());
        window.Chart_DrawMain(picture.Surface());
        benchmark::DoNotOptimize(picture.Picture().constBits());
    }
    state.counters["pumps"] = static_cast<double>(selected(window));
}

// One paint of the screen chart, at the canvas's size, with the Find result selected and a
// pressurized design that charts.
void BM_PaintFindResult(benchmark::State& state) {
    paintScreenChart(state, chartedFindResult(state));
}
BENCHMARK(BM_PaintFindResult)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same paint with the first 64 pumps of the Find result selected: as many tags as are kept
// apart, among as many operating points as are kept in view, so their placing weighs most.
void BM_PaintFindFirst64(benchmark::State& state) {
    wMain& window = chartedFindResult(state);
    window.CurveList = window.CurveList.split(u',').mid(0, 64).join(u',');
    paintScreenChart(state, window);
}
BENCHMARK(BM_PaintFindFirst64)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunWindowBenchmarks(argc, argv, [] { FileTypes::_Initialize(); });
}
