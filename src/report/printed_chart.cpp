/*
 * Prints the pump chart onto a report page by running the main window's screen chart routines on a
 * pCanvas surface. It then places axis numbers and an x-axis title as text, and a head-axis title
 * picture in a narrow canvas left of the chart. The drawing reads the host's curve list, system
 * curve, coefficients and Globals::MetricFlag. Because those routines also disturb the on-screen
 * chart, RestoreScreenChart redraws the screen both after a successful print and before any
 * failure is reported. prefix_ names the error labels.
 */
#include "report/printed_chart.h"

#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/number_text.h"
#include "model/runtime_exception.h"
#include "platform/drawing_surface.h"
#include "pumpchart/core/chart_scale.h"
#include "pumpchart/core/pump_lookups.h"
#include "pumpchart/core/system_curve.h"
#include "report/core/report_texts.h"
#include "report/page.h"
#include "report/page_items.h"

#include <QPixmap>

namespace kestrolane {

namespace Err = ErrorReportingProperties;

PrintedChart::PrintedChart(MainWindowHost& host, QString prefix, bool withSystemCurve)
    : host_(host), prefix_(std::move(prefix)), withSystemCurve_(withSystemCurve) {}

void PrintedChart::DrawChart(Page* page, pCanvas& c) {
    // The chart routines below move the screen chart's axis labels and add to its description
    // box: the screen is put back as soon as they are done, and before a failure is reported, so
    // that no message of the print (the job's own at its end included) stands over a garbled chart.
    const auto restoreScreen = [&] { RestoreScreenChart(host_); };
    // The label is built only when needed. spot records which stage was reached, and restoreScreen
    // is the handler run when a failure is caught.
    Err::Guard([&] { return prefix_ + QStringLiteral("-DrawChart"); },
               [&](qint64& spot) {
                   Page& p = Deref(page);
                   Graphics& g = Deref(c.g);
                   // The scope object lives until the lambda returns, covering every chart call
                   // below.
                   const PumpCurveIndex::Scope lookups;
                   // The operating points need the curve too; the pump-curve chart only draws no system
                   // curve.
                   Chart_CalcSystemCurve(host_.SystemCurve, host_.PressurizedFlag, host_.CurrentCoeff);
                   // The scale is chosen after the system curve is calculated, so the axes take
                   // that curve into account.
                   const ChartScale axes =
                       Chart_ChooseScale(host_.CurveList, host_.SystemCurve, Globals::MetricFlag);
                   host_.Chart_DrawLines(g, axes.Xsize, axes.Ysize, axes.MajorXinc, axes.MinorXinc,
                                         axes.MajorYinc, axes.MinorYinc);
                   for (const QString& pump : SelectedCurves(host_.CurveList))
                       host_.Chart_DrawPumpCurves(g, axes.Xsize, axes.Ysize, pump, 6, withSystemCurve_);
                   if (withSystemCurve_) host_.Chart_DrawSystemCurve(g, axes.Xsize, axes.Ysize);
                   host_.Chart_DrawPumpTags(g); // above every curve and mark
                   // Height is passed before width, as the callee's parameters expect. The numbers
                   // go on the page in device units, outside the canvas.
                   DrawChartAxisLabels(page, c.X, c.Y, c.Height, c.Width, axes.Xsize, axes.Ysize,
                                       axes.MajorXinc, axes.MajorYinc);

                   spot = 1;
                   const bool us = Globals::MetricFlag == 0;
                   const std::shared_ptr<pText> title = p.AddText(us ? QStringLiteral("Net Discharge (gpm)")
                                                                     : QStringLiteral("Net Discharge (L/s)"),
                                                                  0, 0);
                   pText& t = Deref(title);
                   t.TextFont = QStringLiteral("Arial");
                   t.TextSize = 9;
                   t.TextBold = true;
                   t.TextAlign = 1;
                   t.X = c.X + c.Width / 2;
                   // The title is centred under the chart. Example: a chart at Y 200 and 400 high
                   // with a text ascent of 10 gives a baseline of 625.
                   t.Y = c.Y + c.Height + t.TextAscent() + 15;
                   t.Draw();

                   spot = 2;
                   // This is a strip 0.2 by 2 inches, half an inch left of the chart, centred on
                   // its height. Example: a chart top at 1.5 inches and 4 inches high gives a
                   // strip from 2.5 to 4.5, centred at 3.5.
                   const std::shared_ptr<pCanvas> box =
                       p.AddCanvas(c.Xinches() - 0.5, c.YInches() + c.HeightInches() / 2 - 1.0, 0.2, 2.0);
                   pCanvas& b = Deref(box);
                   const QPixmap picture = host_.ProjectPicture(us ? QStringLiteral("Print_TDH_Feet")
                                                                   : QStringLiteral("Print_TDH_Meters"));
                   // A missing picture fails this stage. The guard reports it with spot 2 after
                   // restoring the screen.
                   if (picture.isNull())
                       throw NilObjectException(QStringLiteral("The head-axis title picture is missing"));
                   Graphics& bg = Deref(b.g);
                   // The picture fills the canvas's whole picture surface, which is Scale times
                   // the strip's device size.
                   bg.DrawPicture(picture.toImage(), 0, 0, bg.Width(), bg.Height());
                   b.Draw();
                   // This covers the success path; the failure path restores the screen through
                   // the handler below.
                   restoreScreen();
               },
               restoreScreen);
}

void PrintedChart::DrawChartAxisLabels(Page* page, qint64 left, qint64 top, qint64 height, qint64 width,
                                       qint64 xSize, qint64 ySize, qint64 majorX, qint64 majorY) {
    Err::Guard(
        [&] { return prefix_ + QStringLiteral("-DrawChartAxisLabels"); },
        [&] {
            // This test also keeps the two divisions below from dividing by zero.
            if (xSize <= 0 || ySize <= 0) return; // no axis to number
            // This gives device units per axis unit. A width of 500 over an xSize of 100 gives 5.
            const float sx = static_cast<float>(static_cast<double>(width) / static_cast<double>(xSize));
            const float sy = static_cast<float>(static_cast<double>(height) / static_cast<double>(ySize));
            // One text item is reused for every number, changing only its text and position.
            const std::shared_ptr<pText> tItem = Deref(page).AddText(QString(), 0, 0);
            pText& t = Deref(tItem);
            t.TextFont = QStringLiteral("Arial");
            t.TextSize = 9;
            if (majorX > 0) {
                // The loop includes the end value when it falls on a step. With majorX 25 and
                // xSize 100 it labels 0, 25, 50, 75 and 100.
                for (qint64 i = 0; i * majorX <= xSize; ++i) {
                    t.Text = AxisNumberText(i * majorX);
                    t.X = ToInteger(static_cast<double>(left) + static_cast<double>(i * majorX) * sx + 2);
                    t.Y = top + height + t.TextAscent() + 2;
                    t.TextAlign = 1;
                    t.Draw();
                }
            }
            if (majorY > 0) {
                for (qint64 j = 0; j * majorY <= ySize; ++j) {
                    t.Text = AxisNumberText(j * majorY);
                    // Each number ends 2 units left of the axis because the alignment is 2.
                    t.X = left - 2;
                    // The baseline sits half an ascent below the tick so the number is centred on
                    // it. Example: top 100, height 400, sy 2 and value 50 give a tick at 400; an
                    // ascent of 10 gives a baseline of 405.
                    t.Y = ToInteger(static_cast<double>(t.TextAscent()) / 2 +
                                    static_cast<double>(top + height) - static_cast<double>(j * majorY) * sy);
                    t.TextAlign = 2;
                    t.Draw();
                }
            }
        });
}

void RestoreScreenChart(MainWindowHost& host) {
    Canvas* chart = host.cvChart;
    // Without a chart widget there is nothing to restore.
    if (!chart) return;
    // The chart is redrawn on a recording surface the widget's size, at least 1 by 1, and the
    // widget is then asked to repaint.
    RecordingSurface surface(qMax(1, chart->width()), qMax(1, chart->height()));
    host.Chart_DrawMain(surface.Surface());
    chart->update();
}

} // namespace kestrolane
