// The main window's side of the printed reports and the picture exports: the forwarders to the
// export object and to the print commands.

#include "app/wmain.h"
#include "model/runtime_exception.h"
#include "report/chart_export.h"

namespace kestrolane {

void wMain::ConnectReports() {
    chartExport_ = new ChartExport(*this, features_);
}

void wMain::Print_Main() {
    PrintChartReport(*this);
}

void wMain::Export_Chart(qint64 mode) {
    Deref(chartExport_).Export_Chart(mode);
}

void wMain::Export_ChartAndValues(qint64 mode) {
    Deref(chartExport_).Export_ChartAndValues(mode);
}

} // namespace kestrolane
