// The main window's side of the pump chart: wiring of the chart tab and the forwarders to the
// chart list and the chart drawing.

#include "app/project_pictures.h"
#include "app/wmain.h"
#include "model/runtime_exception.h"
#include "pumpchart/chart_drawing.h"
#include "pumpchart/chart_list.h"
#include "pumpchart/core/pump_catalogue.h"

namespace kestrolane {

// Makes the two chart feature objects with features_ as parent, so ~wMain deletes them before any
// control they hook into. The list is made and connected before the drawing object is made.
void wMain::ConnectChartHandlers() {
    chartList_ = new ChartList(*this, features_);
    chartList_->Connect();
    chartDrawing_ = new ChartDrawing(*this, features_);
    chartDrawing_->Connect();
}

// The catalogue's path is the window's to give: tests point the resource folder elsewhere.
void wMain::File_LoadPumpData() {
    // ResourceFilePath turns the catalogue's file name into a full path, and the chart list does
    // the reading from there. Like every forwarder in this file, it goes through Deref on a
    // pointer that stays null until ConnectChartHandlers has run.
    Deref(chartList_).File_LoadPumpData(ResourceFilePath(QString::fromLatin1(kPumpCatalogueFileName)));
}
void wMain::Chart_LoadChartList() {
    Deref(chartList_).Chart_LoadChartList();
}
// Restores a selection without marking the project modified, so open and new can call it and leave
// the flag as they set it.
void wMain::Chart_PumpAdd(const QString& names) {
    Deref(chartList_).Chart_PumpAdd(names);
}
// Like Chart_PumpAdd, this removal leaves the modified flag alone.
void wMain::Chart_PumpDel(const QString& names) {
    Deref(chartList_).Chart_PumpDel(names);
}
void wMain::Chart_PumpCheckList() {
    Deref(chartList_).Chart_PumpCheckList();
}
void wMain::Chart_FindPump(float flow, float head, float percent) {
    Deref(chartList_).Chart_FindPump(flow, head, percent);
}
// The chart list's answer is returned unchanged.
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
// The chart tab's Find button.
void wMain::bbMarkSpecs11_Action() {
    Deref(chartList_).bbMarkSpecs11_Action();
}
// The chart tab's Clear button.
void wMain::bbMarkSpecs1_Action() {
    Deref(chartList_).bbMarkSpecs1_Action();
}

// Paint handler of the chart canvas. A failure inside the paint is recorded and reported once the
// paint has ended, not while it runs.
void wMain::cvChart_Paint(Graphics& g) {
    Deref(chartDrawing_).cvChart_Paint(g);
}
// The screen chart is the one drawing routine that clears and places the axis labels and rebuilds
// efPumpDesc.
void wMain::Chart_DrawMain(Graphics& g) {
    Deref(chartDrawing_).Chart_DrawMain(g);
}
void wMain::Chart_ClearAxisLabels() {
    Deref(chartDrawing_).Chart_ClearAxisLabels();
}
// g may be any surface and the sizes are in tenths of the display unit, so the same routine can
// draw on more than the screen chart.
void wMain::Chart_DrawLines(Graphics& g, qint64 xsize, qint64 ysize, qint64 majorXinc, qint64 minorXinc,
                            qint64 majorYinc, qint64 minorYinc) {
    Deref(chartDrawing_).Chart_DrawLines(g, xsize, ysize, majorXinc, minorXinc, majorYinc, minorYinc);
}
void wMain::Chart_DrawSystemCurve(Graphics& g, qint64 xsize, qint64 ysize) {
    Deref(chartDrawing_).Chart_DrawSystemCurve(g, xsize, ysize);
}
void wMain::Chart_DrawPumpCurves(Graphics& g, qint64 xsize, qint64 ysize, const QString& pump,
                                 qint64 textSize, bool operatingPoint) {
    Deref(chartDrawing_).Chart_DrawPumpCurves(g, xsize, ysize, pump, textSize, operatingPoint);
}
void wMain::Chart_DrawPumpLabels(Graphics& g, qint64 xsize, qint64 ysize, float x, float y,
                                 const QString& caption, qint64 textSize) {
    Deref(chartDrawing_).Chart_DrawPumpLabels(g, xsize, ysize, x, y, caption, textSize);
}
void wMain::Chart_DrawPumpSpec(Graphics& g, qint64 xsize, qint64 ysize) {
    Deref(chartDrawing_).Chart_DrawPumpSpec(g, xsize, ysize);
}
void wMain::Chart_DrawPumpTags(Graphics& g) {
    Deref(chartDrawing_).Chart_DrawPumpTags(g);
}
// Paint handler of the legend canvas, passed to the drawing object in the same way as the chart's.
void wMain::cvLegend_Paint(Graphics& g) {
    Deref(chartDrawing_).cvLegend_Paint(g);
}

} // namespace kestrolane
