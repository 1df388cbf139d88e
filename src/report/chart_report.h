#pragma once
// GraphPrint: the one-page calculation report of File > Print Chart: title lines, the five value
// blocks, the pump chart, the pump descriptions, the legend and the logo, arranged for a portrait
// or a landscape page (read once per job from the shared printer).
//
// Positions are inches from the top-left corner of the printer's drawing surface; the y of a text
// is its baseline; the margins (0.5 in) move no item. The page is laid out for the delivered
// printable area (ReportTemplate::FitDesignedArea): one short of 7.75 x 10.5 in, from wider
// margins chosen in Page Setup, takes the whole page scaled down to fit it, and so does an upright
// one short of 8 in across on a sheet whose right edge leaves no room for the chart's last x-axis
// number, which passes 7.75 in. Each drawing method reports its own failures under
// "GraphPrint-<method>" and returns (a block then answers depth 0), so a page with a failed piece
// still prints. When the job's page has already gone out (the print range ended before the report
// did) every method ends quietly: nothing is drawn and nothing reported.
//
// The value blocks are fitted to the page before they are drawn (core/block_fit.h): between their
// top and the logo's top in portrait, the printable bottom in landscape. A label wraps clear of
// the value column that overlaps it, a value clear of its unit; a value without a unit may use
// the unit column. The pump descriptions are printed whole down to the printable bottom, and
// those left out are counted on the column's last line (core/description_fit.h); the project's
// names wrap to a second line, or each is shortened to a line of its own, within the printable
// width and, in landscape, clear of the logo.

#include "mainwindow/main_window_host.h"
#include "report/core/block_fit.h"
#include "report/printed_chart.h"
#include "report/report_template.h"

namespace kestrolane {

class pCanvas;
struct ValueBlock;

class GraphPrint : public ReportTemplate {
public:
    explicit GraphPrint(MainWindowHost& host);

    // x, y, height, labelWidth, valueWidth, unitWidth in inches; answer the depth used below y.
    double DrawParameters(double x, double y, double height, double labelWidth, double valueWidth,
                          double unitWidth);
    double DrawCalculations(double x, double y, double height, double labelWidth, double valueWidth,
                            double unitWidth);
    double DrawFriction(double x, double y, double height, double labelWidth, double valueWidth,
                        double unitWidth);
    double DrawVolume(double x, double y, double height, double labelWidth, double valueWidth,
                      double unitWidth);
    double DrawPumpSize(double x, double y, double height, double labelWidth, double valueWidth,
                        double unitWidth);
    void DrawPumpData(double x, double y, double width, double height);
    void DrawChart(pCanvas& c);
    void DrawChartAxisLabels(qint64 left, qint64 top, qint64 height, qint64 width, qint64 xSize, qint64 ySize,
                             qint64 majorX, qint64 majorY);
    void DrawLegend(double x, double y, double w, double h);
    void DrawLogo(double x, double y, double width, double height);
    // The title line at (x, y) and the project's names below it, within nameWidth inches of x
    // (wrapped to two lines, or each name shortened to a line, as they need).
    void DrawTitles(double x, double y, double nameWidth);

    const std::shared_ptr<Page>& page() const { return myPage; }

protected:
    void DefineMargins() override;
    void DrawBody() override;
    // The job's page went out already: end quietly.
    bool RangeEnded() const;

private:
    double DrawBlock(const QString& label, const ValueBlock& block, double x, double y, double height,
                     double labelWidth, double valueWidth, double unitWidth);
    // Chooses the blocks' type (and, past the smallest, a line cap) so that the column of blocks
    // from top reaches no lower than limit, inches (core/block_fit.h); the minimum pump
    // requirements stand below the pipe volumes, or beside them but no higher than pumpSizeTop.
    void FitValueBlocks(double top, double limit, bool pumpSizeBeside, double pumpSizeTop, double labelWidth,
                        double valueWidth, double unitWidth);
    MainWindowHost& host_;
    PrintedChart chart_;
    BlockFit fit_; // the blocks' type, designed until DrawBody fits them to the page
};

// The logo stretched over a new canvas at (x, y, width, height) inches of page, then drawn.
void DrawReportLogo(MainWindowHost& host, Page& page, double x, double y, double width, double height);

} // namespace kestrolane
