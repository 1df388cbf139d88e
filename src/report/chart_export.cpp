#include "report/chart_export.h"

#include "files/core/dialog_folder.h"
#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/number_text.h"
#include "model/runtime_exception.h"
#include "model/text_functions.h"
#include "platform/drawing_surface.h"
#include "platform/picture_export.h"
#include "pumpchart/core/chart_scale.h"
#include "pumpchart/core/pump_lookups.h"
#include "pumpchart/core/system_curve.h"
#include "report/chart_report.h"
#include "report/core/report_blocks.h"
#include "report/core/report_texts.h"
#include "report/g_column.h"
#include "report/legend_rows.h"
#include "report/printed_chart.h"
#include "report/pump_curve_report.h"

#include <QFileInfo>
#include <QPixmap>

namespace kestrolane {

namespace Err = ErrorReportingProperties;

ChartExport::ChartExport(MainWindowHost& host, QObject* owner) : QObject(owner), host_(host) {}

// ---- Commands ------------------------------------------------------------------------------------

QImage ChartExport::ChartPicture(qint64 mode) {
    PictureSurface picture(800, 1000);
    Export_DrawChart(picture.Surface(), mode, 100, 100, 600, 800);
    return picture.Picture();
}

QImage ChartExport::ChartAndValuesPicture(qint64 mode) {
    PictureSurface picture(1400, 1000);
    Graphics& p = picture.Surface();
    Export_DrawChart(p, mode, 500, 100, 600, 800);
    Export_DrawTitles(p, 50.0, 50);
    qint64 y = 100;
    y += Export_DrawParameters(p, 75, y, 500, 200, 50, 50) + 5;
    y += Export_DrawCalculations(p, 75, y, 500, 200, 50, 50) + 5;
    y += Export_DrawFriction(p, 75, y, 500, 200, 50, 50) + 5;
    y += Export_DrawVolume(p, 75, y, 500, 200, 50, 50) + 5;
    Export_DrawPumpSize(p, 75, y, 500, 200, 50, 50);
    Export_DrawLegend(p, 1150, 770, 130, 130);
    Export_DrawLogo(p, 1170, 20, 0, 0);
    return picture.Picture();
}

namespace {

// The folder and name the export dialog offers: the project's folder as the Open and Save
// dialogs start in it, and the project's name (as Save would name an untitled project).
struct ExportOffer {
    QString folder;
    QString name;
};
ExportOffer exportOffer() {
    QString name;
    if (MainWindowHost::UntitledProject())
        name = Globals::SysVal ? Globals::SysVal->ProjectName : QString();
    else
        name = QFileInfo(Globals::OpenSaveFileName).completeBaseName();
    if (name.isEmpty()) name = QStringLiteral("Untitled");
    return {DialogFolder::Start(Globals::OpenSaveFilePath), name};
}

// Hands a drawn picture to the export dialog. Drawing it went through the screen chart's
// routines, so the screen is put back first: the dialog is shown over the window's own chart.
void exportDrawn(MainWindowHost& host, const QImage& picture, bool& restored) {
    RestoreScreenChart(host);
    restored = true;
    const ExportOffer offer = exportOffer();
    platform::ExportPicture(picture, &host.HostWindow(), offer.folder, offer.name);
}

} // namespace

// A drawing that failed on its way leaves the screen chart to be put back after the guard.
void ChartExport::Export_Chart(qint64 mode) {
    bool restored = false;
    Err::Guard(QStringLiteral("Export_Chart"), [&] { exportDrawn(host_, ChartPicture(mode), restored); });
    if (!restored) RestoreScreenChart(host_);
}

void ChartExport::Export_ChartAndValues(qint64 mode) {
    bool restored = false;
    Err::Guard(QStringLiteral("Export_ChartAndValues"),
               [&] { exportDrawn(host_, ChartAndValuesPicture(mode), restored); });
    if (!restored) RestoreScreenChart(host_);
}

void PrintChartReport(MainWindowHost& host) {
    Err::Guard(QStringLiteral("Print_Main"), [&] {
        GraphPrint report(host);
        report.Run(true, nullptr);
    });
}

void PrintPumpCurveReport(MainWindowHost& host) {
    Err::Guard(QStringLiteral("MH-FilePrintPumpCurve"), [&] {
        CurvePrint report(host);
        report.Run(true, nullptr);
    });
}

// ---- Chart ---------------------------------------------------------------------------------------

void ChartExport::Export_DrawChart(Graphics& p, qint64 mode, qint64 left, qint64 top, qint64 width,
                                   qint64 height) {
    Err::Guard(QStringLiteral("Export_DrawChart"), [&](qint64& spot) {
        const std::unique_ptr<Graphics> area = p.Clip(static_cast<double>(left), static_cast<double>(top),
                                                      static_cast<int>(width), static_cast<int>(height));
        Graphics& g = Deref(area);
        spot = 1;
        const PumpCurveIndex::Scope lookups;
        Chart_CalcSystemCurve(host_.SystemCurve, host_.PressurizedFlag, host_.CurrentCoeff);
        // Pumps no chart holds are skipped; with none left the last system-curve point chooses.
        const ChartScale axes = Chart_ChooseScale(host_.CurveList, host_.SystemCurve, Globals::MetricFlag);
        spot = 2;
        host_.Chart_DrawLines(g, axes.Xsize, axes.Ysize, axes.MajorXinc, axes.MinorXinc, axes.MajorYinc,
                              axes.MinorYinc);
        for (const QString& pump : SelectedCurves(host_.CurveList))
            host_.Chart_DrawPumpCurves(g, axes.Xsize, axes.Ysize, pump, 9, true);
        if (mode == 0) host_.Chart_DrawSystemCurve(g, axes.Xsize, axes.Ysize);
        Export_DrawAxisLabels(p, left, top, g.Height(), g.Width(), axes.Xsize, axes.Ysize, axes.MajorXinc,
                              axes.MajorYinc, 10);

        spot = 3;
        const bool us = Globals::MetricFlag == 0;
        const QString title =
            us ? QStringLiteral("Net Discharge (gpm)") : QStringLiteral("Net Discharge (L/s)");
        p.ForeColor = Qt::black;
        p.TextFont = QStringLiteral("Arial");
        p.TextSize = 14;
        p.Bold = true;
        p.DrawString(
            title,
            static_cast<double>(ToInteger(static_cast<double>(left) + static_cast<double>(width) / 2 -
                                          p.StringWidth(title) / 2)),
            static_cast<double>(ToInteger(static_cast<double>(top + height) + p.TextAscent() + 15)));

        spot = 4;
        const QPixmap picture =
            host_.ProjectPicture(us ? QStringLiteral("Print_TDH_Feet") : QStringLiteral("Print_TDH_Meters"));
        if (picture.isNull())
            throw NilObjectException(QStringLiteral("The head-axis title picture is missing"));
        p.DrawPicture(
            picture.toImage(), static_cast<double>(left - 50),
            static_cast<double>(ToInteger(static_cast<double>(top) + static_cast<double>(height) / 2 - 125)),
            25, 250);
    });
}

void ChartExport::Export_DrawAxisLabels(Graphics& g, qint64 left, qint64 top, qint64 height, qint64 width,
                                        qint64 xSize, qint64 ySize, qint64 majorX, qint64 majorY,
                                        qint64 textSize) {
    Err::Guard(
        QStringLiteral("Export_DrawAxisLabels"),
        [&](qint64& spot) {
            const float sx = static_cast<float>(static_cast<double>(width) / static_cast<double>(xSize));
            const float sy = static_cast<float>(static_cast<double>(height) / static_cast<double>(ySize));
            g.ForeColor = Qt::black;
            g.TextSize = static_cast<double>(textSize);
            g.Bold = false;
            g.TextFont = QStringLiteral("Ariel");
            const double ascent = g.TextAscent();
            spot = 1;
            if (majorX >= 1 && xSize >= 1 && ySize >= 1) {
                for (qint64 i = 0; i * majorX <= xSize; ++i) {
                    const QString text = AxisNumberText(i * majorX);
                    const double x = static_cast<double>(left) + static_cast<double>(i * majorX) * sx + 2 -
                                     g.StringWidth(text) / 2;
                    g.DrawString(
                        text, static_cast<double>(ToInteger(x)),
                        static_cast<double>(ToInteger(static_cast<double>(top + height) + ascent + 2)));
                }
            }
            spot = 2;
            if (majorY >= 1 && xSize >= 1 && ySize >= 1) {
                for (qint64 j = 0; j * majorY <= ySize; ++j) {
                    const QString text = AxisNumberText(j * majorY);
                    const double y =
                        static_cast<double>(top + height) - static_cast<double>(j * majorY) * sy + ascent / 2;
                    g.DrawString(
                        text,
                        static_cast<double>(ToInteger(static_cast<double>(left) - 2 - g.StringWidth(text))),
                        static_cast<double>(ToInteger(y)));
                }
            }
        },
        [&] {
            Err::ErrorReport_Add(static_cast<float>(left), QStringLiteral("XZero"));
            Err::ErrorReport_Add(static_cast<float>(top), QStringLiteral("YZero"));
            Err::ErrorReport_Add(static_cast<float>(majorX), QStringLiteral("MajorXinc"));
            Err::ErrorReport_Add(static_cast<float>(majorY), QStringLiteral("MajorYinc"));
            Err::ErrorReport_Add(static_cast<float>(textSize), QStringLiteral("Text"));
            Err::ErrorReport_Add(static_cast<float>(height), QStringLiteral("Height"));
            Err::ErrorReport_Add(static_cast<float>(width), QStringLiteral("Width"));
        });
}

// ---- Titles and logo -----------------------------------------------------------------------------

void ChartExport::Export_DrawTitles(Graphics& p, double x, qint64 y) {
    Err::Guard(QStringLiteral("Export-DrawTitles"), [&](qint64& spot) {
        const SystemType& s = Deref(Globals::SysVal);
        const double baseline = static_cast<double>(y);
        p.ForeColor = Qt::black;
        p.TextFont = QStringLiteral("Arial");
        p.TextSize = 16;
        p.Bold = true;
        const QString title = ReportTitle(host_.PressurizedFlag);
        p.DrawString(title, x, baseline);
        const double w = p.StringWidth(title);
        spot = 1;
        p.TextSize = 12;
        p.DrawString(ProjectTypeSuffix(s.ProjectType), x + w, baseline);
        p.Bold = false;
        p.DrawString(ProjectNameLine(s.ProjectName, s.ProjectName2), x, baseline + 20);
    });
}

void ChartExport::Export_DrawLogo(Graphics& p, qint64 x, qint64 y, qint64 width, qint64 height) {
    Err::Guard(QStringLiteral("Export-DrawLogo"), [&] {
        const QPixmap logo = host_.ProjectPicture(QStringLiteral("VemrixLogo_01"));
        if (logo.isNull() || logo.height() == 0)
            throw NilObjectException(QStringLiteral("The logo picture is missing"));
        const double r = static_cast<double>(logo.width()) / static_cast<double>(logo.height());
        if (width == 0) width = ToInteger(r * static_cast<double>(height));
        if (height == 0) height = ToInteger(static_cast<double>(width) / r);
        if (width == 0 && height == 0) {
            width = logo.width();
            height = logo.height();
        }
        p.DrawPicture(logo.toImage(), static_cast<double>(x), static_cast<double>(y),
                      static_cast<double>(width), static_cast<double>(height));
    });
}

// ---- Legend --------------------------------------------------------------------------------------

void ChartExport::Export_DrawLegend(Graphics& p, qint64 x, qint64 y, qint64 w, qint64 h) {
    Err::Guard(QStringLiteral("Export-DrawLegend"), [&](qint64& spot) {
        const std::unique_ptr<Graphics> box =
            p.Clip(static_cast<double>(x), static_cast<double>(y), static_cast<int>(w), static_cast<int>(h));
        Graphics& g = Deref(box);
        const double W = static_cast<double>(w), H = static_cast<double>(h);
        g.ForeColor = Qt::white;
        g.FillRect(0, 0, W, H);
        g.PenWidth = g.PenHeight = 1;
        g.ForeColor = Qt::black;
        g.DrawLine(0, 0, W - 1, 0);
        g.DrawLine(W - 1, 0, W - 1, H - 1);
        g.DrawLine(W - 1, H - 1, 0, H - 1);
        g.DrawLine(0, 0, 0, H - 1);

        gColumn column(ItemRect{0, 0, w, h}, &g);
        column.Pad = 5;
        column.TextAlign = 0;
        column.TitleLineSize = 0;
        column.TextFont = QStringLiteral("Arial");
        column.DrawTitle();
        column.ColumnWidth = w;
        column.TextSize = 9;
        column.TextAlign = 0;
        column.TextBold = false;
        column.TextColor = Qt::black;
        for (std::size_t i = 0; i < kLegendRows.size(); ++i) {
            if (i > 0) column.NextLine(2.0);
            column.DrawText(kLegendRows[i].Label());
        }

        spot = 1;
        const double step = 2.0 * static_cast<double>(column.LineHeight());
        g.PenWidth = g.PenHeight = 2;
        double rowY = 13;
        for (const LegendRow& row : kLegendRows) {
            g.ForeColor = row.Colour;
            if (row.Circle)
                g.DrawOval(W - 27, rowY - 5, 10, 10);
            else
                g.DrawLine(W - 28, rowY, W - 20, rowY);
            rowY += step;
        }
    });
}

// ---- Value blocks --------------------------------------------------------------------------------

qint64 ChartExport::DrawBlock(const QString& label, const ValueBlock& block, Graphics& p, qint64 x, qint64 y,
                              qint64 height, qint64 labelWidth, qint64 valueWidth, qint64 unitWidth) {
    return Err::GuardOr<qint64>(0, label, [&](qint64& spot) -> qint64 {
        // The progress markers as the printed blocks keep them.
        const bool calculations = block.Title == QLatin1String("Calculations");
        const bool pumpSize = block.Title == QLatin1String("Minimum Pump Requirements");
        gColumn column(ItemRect{x, y, labelWidth + valueWidth + unitWidth, height}, &p);
        column.Title = block.Title;
        column.TextBold = true;
        column.TitleLineSize = 1;
        column.TextAlign = 0;
        column.TextSize = 14;
        column.TextColor = Qt::black;
        column.TextFont = QStringLiteral("Arial");
        column.DrawTitle();
        if (!pumpSize) spot = 1;
        column.ColumnWidth = labelWidth;
        column.TextSize = 12;
        column.TextBold = false;
        for (const QString& text : block.Labels) {
            column.DrawText(text);
            column.NextLine(1.0);
        }
        spot = calculations ? 1 : pumpSize ? 1 : 2;
        column.NextColumn(valueWidth);
        for (const QString& text : block.Values) {
            column.DrawText(text);
            column.NextLine(1.0);
        }
        spot = calculations ? 1 : pumpSize ? 2 : 3;
        column.NextColumn(unitWidth);
        for (const QString& text : block.Units) {
            column.DrawText(text);
            column.NextLine(1.0);
        }
        return column.MaxDepth;
    });
}

qint64 ChartExport::Export_DrawParameters(Graphics& p, qint64 x, qint64 y, qint64 h, qint64 lw, qint64 vw,
                                          qint64 uw) {
    return DrawBlock(QStringLiteral("Export-DrawParameters"),
                     ParametersBlock(Deref(Globals::SysVal), host_.PressurizedFlag, Globals::MetricFlag), p,
                     x, y, h, lw, vw, uw);
}
qint64 ChartExport::Export_DrawCalculations(Graphics& p, qint64 x, qint64 y, qint64 h, qint64 lw, qint64 vw,
                                            qint64 uw) {
    return DrawBlock(QStringLiteral("Export-DrawCalculations"),
                     CalculationsBlock(Deref(Globals::SysVal), host_.PressurizedFlag, Globals::MetricFlag), p,
                     x, y, h, lw, vw, uw);
}
qint64 ChartExport::Export_DrawFriction(Graphics& p, qint64 x, qint64 y, qint64 h, qint64 lw, qint64 vw,
                                        qint64 uw) {
    return DrawBlock(QStringLiteral("Export-DrawFriction"),
                     FrictionBlock(Deref(Globals::SysVal), host_.PressurizedFlag, Globals::MetricFlag), p, x,
                     y, h, lw, vw, uw);
}
qint64 ChartExport::Export_DrawVolume(Graphics& p, qint64 x, qint64 y, qint64 h, qint64 lw, qint64 vw,
                                      qint64 uw) {
    return DrawBlock(QStringLiteral("Export-DrawVolume"),
                     VolumeBlock(Deref(Globals::SysVal), host_.PressurizedFlag, Globals::MetricFlag), p, x, y,
                     h, lw, vw, uw);
}
qint64 ChartExport::Export_DrawPumpSize(Graphics& p, qint64 x, qint64 y, qint64 h, qint64 lw, qint64 vw,
                                        qint64 uw) {
    return DrawBlock(QStringLiteral("Export-DrawPumpSize"),
                     PumpSizeBlock(Deref(Globals::SysVal), host_.PressurizedFlag, Globals::MetricFlag), p, x,
                     y, h, lw, vw, uw);
}

} // namespace kestrolane
