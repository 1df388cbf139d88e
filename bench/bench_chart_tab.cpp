// The chart tab as the user sees it: the main window shown (offscreen) on its Chart tab, with the
// generated catalogue of 10,000 or 50,000 curves in the chart list. Find (search, new selection,
// every chart row's check box while the list is on screen), one tick of a pump row of an open
// chart, and one paint of the screen chart with three pumps selected. Find and the tick are timed
// with the window's own repaint after them, as the user waits for both.
// Argument 0 is the catalogue of 10,000 curves, 1 the one of 50,000.

#include "../tests/common/sample_design.h"
#include "app/app.h"
#include "app/project_pictures.h"
#include "app/wmain.h"
#include "files/file_types.h"
#include "model/error_reporting.h"
#include "model/globals.h"
#include "platform/drawing_surface.h"
#include "platform/tab_panel.h"
#include "pumpchart/core/pump_catalogue.h"

#include "bench_window_main.h"

#include <benchmark/benchmark.h>

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>

using namespace kestrolane;

namespace {

const QString kCatalogues[] = {QStringLiteral(KESTROLANE_CATALOGUE_10K),
                               QStringLiteral(KESTROLANE_CATALOGUE_50K)};
const char* const kLabels[] = {"10,000 curves", "50,000 curves"};
constexpr int kChartTab = 2;

qint64 selected(const wMain& window) {
    return window.CurveList.isEmpty() ? 0 : window.CurveList.count(u',') + 1;
}

// Counts the paints of one widget, so a benchmark shows that the repaint it times took place.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) : widget_(widget) { widget_->installEventFilter(this); }
    ~PaintCounter() override { widget_->removeEventFilter(this); }
    qint64 paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ && event->type() == QEvent::Paint) ++paints;
        return false;
    }

private:
    QWidget* widget_;
};

// Lets the window paint what the last command changed.
void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// The shown window on its Chart tab with the catalogue of the argument in the chart list; the
// catalogue is read again only when another one was read last.
wMain& chartTabWith(benchmark::State& state) {
    static qint64 loaded = -1;
    wMain& window = wMain::Instance();
    if (state.range(0) != loaded) {
        if (kestrolane::File_LoadPumpData(kCatalogues[state.range(0)], &window) != PumpCatalogueLoad::Loaded)
            std::exit(1);
        window.CurveList.clear();
        window.Chart_LoadChartList();
        loaded = state.range(0);
    }
    const CalcContext ctx = testing::LoadSampleDesign();
    window.PressurizedFlag = ctx.PressurizedFlag;
    window.CurrentCoeff = ctx.CurrentCoeff;
    window.ChartingOK = true;
    window.show();
    window.tabMain->setCurrentIndex(kChartTab);
    settle();
    state.SetLabel(kLabels[state.range(0)]);
    return window;
}

// The duty point: 40 gpm at 60 ft, 20 % above.
void enterDutyPoint(wMain& window) {
    window.efFindPumpGPM->setText(QStringLiteral("40"));
    window.efFindPumpTDH->setText(QStringLiteral("60"));
    window.efFindPumpTDHPercent->setText(QStringLiteral("20"));
}

void BM_FindOnChartTab(benchmark::State& state) {
    wMain& window = chartTabWith(state);
    enterDutyPoint(window);
    PaintCounter chartPaints(window.cvChart);
    qint64 timedPaints = 0;
    for (auto _ : state) {
        state.PauseTiming();
        window.CurveList.clear(); // every Find replaces a selection
        window.Chart_PumpCheckList();
        settle();
        const qint64 before = chartPaints.paints;
        state.ResumeTiming();
        window.bbMarkSpecs11->click();
        settle();
        timedPaints += chartPaints.paints - before;
    }
    if (window.CurveList.isEmpty()) state.SkipWithError("nothing found");
    state.counters["found"] = static_cast<double>(selected(window));
    // The chart's paints inside the timing, per run: the repaint is timed.
    state.counters["chart paints"] =
        benchmark::Counter(static_cast<double>(timedPaints), benchmark::Counter::kAvgIterations);
    window.CurveList.clear();
    window.Chart_PumpCheckList();
    settle();
}
BENCHMARK(BM_FindOnChartTab)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// With the Find result selected and the first chart open, a click on the box of its first pump
// row, each time taking the tick away or giving it back.
void BM_TickOnChartTab(benchmark::State& state) {
    wMain& window = chartTabWith(state);
    enterDutyPoint(window);
    window.bbMarkSpecs11->click();
    QTreeWidgetItem* chart = window.lbCharts->topLevelItem(0);
    chart->setExpanded(true);
    settle();
    QTreeWidgetItem* pump = chart->child(0);
    if (!pump) {
        state.SkipWithError("the chart has no pump rows");
        return;
    }
    PaintCounter chartPaints(window.cvChart);
    for (auto _ : state) {
        window.lbChartCheckState = pump->checkState(0);
        pump->setCheckState(0, pump->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        settle();
    }
    state.counters["selected"] = static_cast<double>(selected(window));
    state.counters["chart paints"] =
        benchmark::Counter(static_cast<double>(chartPaints.paints), benchmark::Counter::kAvgIterations);
    chart->setExpanded(false);
    window.CurveList.clear();
    window.Chart_PumpCheckList();
    settle();
}
BENCHMARK(BM_TickOnChartTab)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One paint of the screen chart at the canvas's size with the catalogue's last three pumps
// selected (the lookups meet the whole catalogue).
void BM_PaintThreePumps(benchmark::State& state) {
    wMain& window = chartTabWith(state);
    QStringList three;
    for (auto chart = Globals::PumpData.rbegin(); chart != Globals::PumpData.rend() && three.size() < 3;
         ++chart)
        for (const PumpDataTypePtr& pump : (*chart)->Curve)
            if (three.size() < 3) three << pump->Caption;
    window.CurveList = three.join(u',');
    for (auto _ : state) {
        PictureSurface picture(window.cvChart->width(), window.cvChart->height());
        window.Chart_DrawMain(picture.Surface());
        benchmark::DoNotOptimize(picture.Picture().constBits());
    }
    state.counters["pumps"] = static_cast<double>(selected(window));
    window.CurveList.clear();
}
BENCHMARK(BM_PaintThreePumps)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunWindowBenchmarks(argc, argv, [] { FileTypes::_Initialize(); });
}
