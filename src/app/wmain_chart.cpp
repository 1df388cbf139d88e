// The main window's side of the pump chart: wiring of the chart tab and the forwarders to the
// chart list.

#include "app/project_pictures.h"
#include "app/wmain.h"
#include "model/runtime_exception.h"
#include "platform/drawing_surface.h"
#include "pumpchart/chart_list.h"
#include "pumpchart/core/pump_catalogue.h"

namespace kestrolane {

void wMain::ConnectChartHandlers() {
    chartList_ = new ChartList(*this, features_);
    chartList_->Connect();
    Deref(cvChart).paintHook = [this](Canvas& canvas, QPainter& painter) {
        Graphics g = WidgetSurface(painter, canvas.width(), canvas.height());
        cvChart_Paint(g);
    };
    Deref(cvLegend).paintHook = [this](Canvas& canvas, QPainter& painter) {
        Graphics g = WidgetSurface(painter, canvas.width(), canvas.height());
        cvLegend_Paint(g);
    };
}

// The catalogue's path is the window's to give: tests point the resource folder elsewhere.
void wMain::File_LoadPumpData() {
    Deref(chartList_).File_LoadPumpData(ResourceFilePath(QString::fromLatin1(kPumpCatalogueFileName)));
}
void wMain::Chart_LoadChartList() {
    Deref(chartList_).Chart_LoadChartList();
}
void wMain::Chart_PumpAdd(const QString& names) {
    Deref(chartList_).Chart_PumpAdd(names);
}
void wMain::Chart_PumpDel(const QString& names) {
    Deref(chartList_).Chart_PumpDel(names);
}
void wMain::Chart_PumpCheckList() {
    Deref(chartList_).Chart_PumpCheckList();
}
void wMain::Chart_FindPump(float flow, float head, float percent) {
    Deref(chartList_).Chart_FindPump(flow, head, percent);
}
bool wMain::lbCharts_CellClick(QTreeWidgetItem* row, int column) {
    return Deref(chartList_).lbCharts_CellClick(row, column);
}
void wMain::lbCharts_CellAction(QTreeWidgetItem* row, int column) {
    Deref(chartList_).lbCharts_CellAction(row, column);
}
void wMain::lbCharts_ExpandRow(QTreeWidgetItem* row) {
    Deref(chartList_).lbCharts_ExpandRow(row);
}
void wMain::lbCharts_CollapseRow(QTreeWidgetItem* row) {
    Deref(chartList_).lbCharts_CollapseRow(row);
}
void wMain::lbCharts_DoubleClick() {
    Deref(chartList_).lbCharts_DoubleClick();
}
void wMain::bbMarkSpecs11_Action() {
    Deref(chartList_).bbMarkSpecs11_Action();
}
void wMain::bbMarkSpecs1_Action() {
    Deref(chartList_).bbMarkSpecs1_Action();
}

} // namespace kestrolane
