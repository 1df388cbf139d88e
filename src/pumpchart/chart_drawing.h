#pragma once
// The pump chart's drawing: the screen chart and the legend, and the routines the printed and
// exported charts share with them.
//
// One object per main window, made under the window's feature parent after the controls exist.
// The constructor only keeps its arguments; Connect() installs the paint hooks of the chart and
// legend canvases, and the destructor takes them away again, so a canvas never calls a drawing
// that is gone.
//
// The drawing routines take any surface and its axis sizes in tenths of the display unit; only
// Chart_DrawMain (the screen chart) clears and places the axis labels and rebuilds efPumpDesc.
// Every chart (screen, printed page, export) starts with Chart_DrawLines: the pump-name tags drawn
// on that surface after it cover none of one another (core/tag_places.h). On such a chart the tags
// of the pump curves wait, in their order, for Chart_DrawPumpTags, which the chart calls after its
// last curve and mark: no stroke of the plot is drawn over a name, and the tags are placed clear of
// the chart's design point and operating points where the plot has room. Each chart begun keeps
// its waiting tags and marks to itself until it ends, so a chart drawn while another is (the
// screen's, painted under a message shown during a print) leaves the other's tags whole. A curve
// drawn on a surface with no chart begun draws its tag at once.
// A failure inside a paint is recorded and reported once, after the paint (paint_reports.h).

#include "mainwindow/main_window_host.h"
#include "pumpchart/core/tag_places.h"

#include <QObject>
#include <QString>
#include <optional>
#include <vector>

namespace kestrolane {

class Graphics;

class ChartDrawing : public QObject {
public:
    ChartDrawing(MainWindowHost& host, QObject* owner);
    ~ChartDrawing() override;

    // The paint hooks of cvChart and cvLegend.
    void Connect();

    void cvChart_Paint(Graphics& g);
    void Chart_DrawMain(Graphics& g);
    void Chart_ClearAxisLabels();
    void Chart_DrawLines(Graphics& g, qint64 xsize, qint64 ysize, qint64 majorXinc, qint64 minorXinc,
                         qint64 majorYinc, qint64 minorYinc);
    void Chart_DrawSystemCurve(Graphics& g, qint64 xsize, qint64 ysize);
    void Chart_DrawPumpCurves(Graphics& g, qint64 xsize, qint64 ysize, const QString& pump, qint64 textSize,
                              bool operatingPoint);
    void Chart_DrawPumpLabels(Graphics& g, qint64 xsize, qint64 ysize, float x, float y,
                              const QString& caption, qint64 textSize);
    void Chart_DrawPumpSpec(Graphics& g, qint64 xsize, qint64 ysize);
    // Draws the tags waiting on g's chart, placed as they were asked for, and ends that chart.
    void Chart_DrawPumpTags(Graphics& g);
    void cvLegend_Paint(Graphics& g);

private:
    MainWindowHost& host_;
    std::optional<QString> chartDescription_; // efPumpDesc's new text while the screen chart paints
    qint64 chartTitleUnits_ = -1;             // unit flag of the axis titles shown; -1 none yet
    struct PendingTag {
        qint64 xsize, ysize;
        float x, y; // the caption corner, display tenths
        QString caption;
        qint64 textSize;
    };
    // A chart Chart_DrawLines began on a surface and Chart_DrawPumpTags has not ended: the tags of
    // its curves, still to be drawn, and the boxes of its marks (the design point first).
    struct ChartInProgress {
        const Graphics* surface;
        std::vector<PendingTag> tags;
        std::vector<QRectF> marks;
    };
    ChartInProgress* chartOn(const Graphics& g);
    void drawPumpTag(Graphics& g, const PendingTag& tag, TagPlaces* places);
    std::vector<ChartInProgress> charts_; // the last begun last
    // The tags drawn on a surface with no chart begun, or after its chart ended.
    std::optional<TagPlaces> tags_;
    const Graphics* tagSurface_ = nullptr;
};

} // namespace kestrolane
