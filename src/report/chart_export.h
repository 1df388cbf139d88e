#pragma once
// The three picture exports of the main window (File > Export): the chart with values
// (1400 x 1000), the chart alone and the pump curves alone (800 x 1000), each drawn into a new
// off-screen picture (QImage at 72 dpi, 32 bits per pixel, white before anything is drawn) and
// handed to the picture-export dialog (platform/picture_export.h).
//
// Positions are pixels from the picture's top-left corner; the y of a text is its baseline.
// Every operation reports its own failures under its own label ("Export_Chart",
// "Export-DrawParameters", ...) and returns normally (a block then answers depth 0), so a failed
// piece leaves the rest of the picture whole. The screen chart is put back (printed_chart.h:
// RestoreScreenChart) before the export dialog is shown, so the dialog opens over the window's
// own chart, and again after every export. The dialog starts in the folder the Open and Save
// dialogs use and offers the project's name.
//
// One object per main window, made under the window's feature parent.

#include "mainwindow/main_window_host.h"
#include "report/core/block_fit.h"

#include <QImage>
#include <QObject>

namespace kestrolane {

class Graphics;
struct ValueBlock;

class ChartExport : public QObject {
public:
    ChartExport(MainWindowHost& host, QObject* owner);

    // Build the picture and show the export dialog. Mode 0 draws the system curve and the design
    // point; any other mode leaves them out.
    void Export_Chart(qint64 mode);
    void Export_ChartAndValues(qint64 mode);

    // The pictures the two commands export.
    QImage ChartPicture(qint64 mode);
    QImage ChartAndValuesPicture(qint64 mode);

    // The pieces, on the picture's surface p.
    void Export_DrawChart(Graphics& p, qint64 mode, qint64 left, qint64 top, qint64 width, qint64 height);
    void Export_DrawAxisLabels(Graphics& g, qint64 left, qint64 top, qint64 height, qint64 width,
                               qint64 xSize, qint64 ySize, qint64 majorX, qint64 majorY, qint64 textSize);
    // The title at (x, y) and the project's names 20 pixels below it, within the picture and
    // clear of the logo of the picture with values (wrapped to two lines, or each name shortened).
    void Export_DrawTitles(Graphics& p, double x, qint64 y);
    void Export_DrawLogo(Graphics& p, qint64 x, qint64 y, qint64 width, qint64 height);
    void Export_DrawLegend(Graphics& p, qint64 x, qint64 y, qint64 w, qint64 h);
    qint64 Export_DrawParameters(Graphics& p, qint64 x, qint64 y, qint64 height, qint64 labelWidth,
                                 qint64 valueWidth, qint64 unitWidth);
    qint64 Export_DrawCalculations(Graphics& p, qint64 x, qint64 y, qint64 height, qint64 labelWidth,
                                   qint64 valueWidth, qint64 unitWidth);
    qint64 Export_DrawFriction(Graphics& p, qint64 x, qint64 y, qint64 height, qint64 labelWidth,
                               qint64 valueWidth, qint64 unitWidth);
    qint64 Export_DrawVolume(Graphics& p, qint64 x, qint64 y, qint64 height, qint64 labelWidth,
                             qint64 valueWidth, qint64 unitWidth);
    qint64 Export_DrawPumpSize(Graphics& p, qint64 x, qint64 y, qint64 height, qint64 labelWidth,
                               qint64 valueWidth, qint64 unitWidth);
    // The five blocks of the picture with values, stacked from (75, 100) 5 pixels apart, fitted
    // to the picture's bottom by the page's rule (core/block_fit.h); each block's room holds all
    // its rows.
    void DrawValueBlocks(Graphics& p);
    // The blocks' type as designed: titles in Arial 14 bold over a rule, rows in Arial 12.
    static constexpr BlockType kBlockType{14, 12, 1.0};

private:
    qint64 DrawBlock(const QString& label, const ValueBlock& block, Graphics& p, qint64 x, qint64 y,
                     qint64 height, qint64 labelWidth, qint64 valueWidth, qint64 unitWidth);
    MainWindowHost& host_;
    BlockFit fit_{kBlockType, 0}; // designed until DrawValueBlocks fits the blocks
};

// The two print commands: make the report and run it with the print dialog (the report's chart
// puts the screen chart back as soon as it is drawn, before any message of the print). Failures
// are reported under "Print_Main" and "MH-FilePrintPumpCurve".
void PrintChartReport(MainWindowHost& host);
void PrintPumpCurveReport(MainWindowHost& host);

} // namespace kestrolane
