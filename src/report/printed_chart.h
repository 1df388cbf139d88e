#pragma once
// The pump chart of the printed reports: the chart body drawn by the screen's chart routines
// into a page canvas's picture, and around the canvas, straight onto the page, the axis numbers,
// the flow title and the head-title picture. The chart report draws the system curve, the design
// point and the operating points; the pump-curve report the pump curves alone. The pumps' name
// tags are drawn last, over every curve and mark.
//
// Axes: from the charts of the selected pumps (the larger size wins, with its increments; x and
// y independently); a pump that no chart holds is skipped; with no pump to take them from, the
// fallback table by the system curve's last point (pumpchart/core/chart_scale.h), so an axis is
// never 0 wide and nothing is divided by zero.
//
// Units: page device units (72 per inch); the small offsets 2 and 15 are device units. Each
// operation reports its own failures under "<prefix>-DrawChart" / "<prefix>-DrawChartAxisLabels"
// (markers as the chart's steps) and returns.

#include "mainwindow/main_window_host.h"

#include <QString>

namespace kestrolane {

class Page;
class pCanvas;

class PrintedChart {
public:
    // prefix: the report's label prefix ("GraphPrint", "CurvePrint"); withSystemCurve: the chart
    // report's chart (system curve, design point, operating points).
    PrintedChart(MainWindowHost& host, QString prefix, bool withSystemCurve);

    // Fills c's picture and draws the numbers and titles around it on page; never draws c. The
    // screen chart is put back before this returns or reports a failure.
    void DrawChart(Page* page, pCanvas& c);
    void DrawChartAxisLabels(Page* page, qint64 left, qint64 top, qint64 height, qint64 width, qint64 xSize,
                             qint64 ySize, qint64 majorX, qint64 majorY);

private:
    MainWindowHost& host_;
    QString prefix_;
    bool withSystemCurve_;
};

// Puts the screen chart back after a print or an export drew with the shared chart routines
// (they move the chart tab's axis labels and append to its description box): the chart is
// drawn once more for the screen, off-screen, and repainted.
void RestoreScreenChart(MainWindowHost& host);

} // namespace kestrolane
