#pragma once
// CurvePrint: the pump-curve sheet of File > Print Pump Curve: a title naming up to four of the
// selected pumps (and the project's second name line), the pump chart without the system curve
// and the design point, and the logo; portrait or landscape by the shared printer.
//
// Inches from the top-left corner of the drawing surface, laid out for the delivered printable
// area (ReportTemplate::FitDesignedArea: one short of 7.75 x 10.5 in takes the page scaled down;
// nothing passes 7.75 in across, the chart's numbers ending well inside it, so any wider area
// prints at full size, whatever the sheet's margins); top margin 1.0 in, the others 0.5. The pumps'
// line stays within the printable width and clear of the logo. Each method reports its own
// failures under "CurvePrint-<method>" and returns; once the job's page has gone out (the print
// range ended) every method ends quietly.

#include "mainwindow/main_window_host.h"
#include "report/printed_chart.h"
#include "report/report_template.h"

namespace kestrolane {

class pCanvas;

class CurvePrint : public ReportTemplate {
public:
    explicit CurvePrint(MainWindowHost& host);

    void DrawChart(pCanvas& c);
    void DrawChartAxisLabels(qint64 left, qint64 top, qint64 height, qint64 width, qint64 xSize, qint64 ySize,
                             qint64 majorX, qint64 majorY);
    void DrawLogo(double x, double y, double width, double height);
    // The title at (x, y) and the pumps' line below it ("for <pumps> / <second name line>"),
    // within nameWidth inches of x: wrapped to two lines, or each part shortened to a line.
    void DrawTitles(double x, double y, double nameWidth);

    const std::shared_ptr<Page>& page() const { return myPage; }

protected:
    void DefineMargins() override;
    void DrawBody() override;
    bool RangeEnded() const;

private:
    MainWindowHost& host_;
    PrintedChart chart_;
};

} // namespace kestrolane
