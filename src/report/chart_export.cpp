/*
 * Draws the pump chart, and optionally the design's value blocks, into off-screen pictures for
 * export, and starts the printed chart and pump-curve reports. The pictures are laid out at fixed
 * pixel positions and drawn through the host window's own chart routines. For that reason the
 * Export commands put the screen chart back before the export dialog appears. Each drawing step
 * runs under its own error guard and label, so a failing piece is reported and the following
 * pieces are still drawn. Value blocks are first measured on a scratch surface to pick a type size
 * that fits the picture's height.
 */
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
#include "report/core/block_fit.h"
#include "report/core/report_blocks.h"
#include "report/core/report_texts.h"
#include "report/g_column.h"
#include "report/legend_rows.h"
#include "report/printed_chart.h"
#include "report/pump_curve_report.h"
#include "report/text_drawing.h"

#include <QFileInfo>
#include <QPixmap>
#include <array>
#include <vector>

namespace kestrolane {

namespace Err = ErrorReportingProperties;

// host_ is a reference: the host window must outlive this object.
ChartExport::ChartExport(MainWindowHost& host, QObject* owner) : QObject(owner), host_(host) {}

// ---- Commands ------------------------------------------------------------------------------------

QImage ChartExport::ChartPicture(qint64 mode) {
    // The plot sits at (100,100), 600 wide and 800 high, leaving 100 pixels on the left, right and
    // below for the axis numbers and titles.
    PictureSurface picture(800, 1000);
    Export_DrawChart(picture.Surface(), mode, 100, 100, 600, 800);
    return picture.Picture();
}

namespace {
// The logo's left in the picture with values, and the room the names line keeps from it (pixels).
constexpr qint64 kValuesLogoX = 1170;
constexpr double kNameLogoGap = 10;
} // namespace

QImage ChartExport::ChartAndValuesPicture(qint64 mode) {
    // Left to right: value blocks from x 75 (300 pixels of sub-columns), the plot from 500 to
    // 1100, then the legend at 1150–1280 near the bottom and the logo at 1170. The logo's zero
    // width and height ask for its natural size.
    PictureSurface picture(1400, 1000);
    Graphics& p = picture.Surface();
    Export_DrawChart(p, mode, 500, 100, 600, 800);
    Export_DrawTitles(p, 50.0, 50);
    DrawValueBlocks(p);
    Export_DrawLegend(p, 1150, 770, 130, 130);
    Export_DrawLogo(p, kValuesLogoX, 20, 0, 0);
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
    // An untitled project offers the project name from the current design, if any. Otherwise the
    // saved file's name without its extensions is offered.
    if (MainWindowHost::UntitledProject())
        name = Globals::SysVal ? Globals::SysVal->ProjectName : QString();
    else
        name = QFileInfo(Globals::OpenSaveFileName).completeBaseName();
    // Also covers an untitled project without a design or with an empty project name.
    if (name.isEmpty()) name = QStringLiteral("Untitled");
    return {DialogFolder::Start(Globals::OpenSaveFilePath), name};
}

// Hands a drawn picture to the export dialog. Drawing it went through the screen chart's
// routines, so the screen is put back first: the dialog is shown over the window's own chart.
void exportDrawn(MainWindowHost& host, const QImage& picture, bool& restored) {
    // Runs before the dialog, so the window's chart is back in place while the dialog is open.
    RestoreScreenChart(host);
    restored = true;
    const ExportOffer offer = exportOffer();
    platform::ExportPicture(picture, &host.HostWindow(), offer.folder, offer.name);
}

} // namespace

// A drawing that failed on its way leaves the screen chart to be put back after the guard.
void ChartExport::Export_Chart(qint64 mode) {
    // Stays false when a step of the guarded body threw before exportDrawn restored the screen.
    // The restore then happens after the guard.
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
    // The report run's failures are reported under the print command's label.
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
        // Plot lines, curves and tags are drawn in the clipped area's own coordinates. The axis
        // numbers and titles go on the outer surface, outside the clip.
        const std::unique_ptr<Graphics> area = p.Clip(static_cast<double>(left), static_cast<double>(top),
                                                      static_cast<int>(width), static_cast<int>(height));
        Graphics& g = Deref(area);
        spot = 1;
        // Pump-curve lookups made during this drawing come from the scope's index of the
        // catalogue.
        const PumpCurveIndex::Scope lookups;
        // Its result is not checked: on failure the previous SystemCurve stays and is drawn.
        Chart_CalcSystemCurve(host_.SystemCurve, host_.PressurizedFlag, host_.CurrentCoeff);
        // Pumps no chart holds are skipped; with none left the last system-curve point chooses.
        const ChartScale axes = Chart_ChooseScale(host_.CurveList, host_.SystemCurve, Globals::MetricFlag);
        spot = 2;
        host_.Chart_DrawLines(g, axes.Xsize, axes.Ysize, axes.MajorXinc, axes.MinorXinc, axes.MajorYinc,
                              axes.MinorYinc);
        // Each selected pump gets its curve drawn; the literal 9 and true are passed through to
        // Chart_DrawPumpCurves.
        for (const QString& pump : SelectedCurves(host_.CurveList))
            host_.Chart_DrawPumpCurves(g, axes.Xsize, axes.Ysize, pump, 9, true);
        // Only mode 0 includes the system curve; other modes show pump curves alone.
        if (mode == 0) host_.Chart_DrawSystemCurve(g, axes.Xsize, axes.Ysize);
        host_.Chart_DrawPumpTags(g); // above every curve and mark
        // The clipped area's height and width are passed, so tick positions scale to the plot as
        // drawn.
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
        // Centred under the plot: e.g. left 100 and width 600 put the title's middle at x 400,
        // with its baseline 15 pixels plus the ascent below the plot's bottom.
        p.DrawString(
            title,
            static_cast<double>(ToInteger(static_cast<double>(left) + static_cast<double>(width) / 2 -
                                          p.StringWidth(title) / 2)),
            static_cast<double>(ToInteger(static_cast<double>(top + height) + p.TextAscent() + 15)));

        spot = 4;
        const QPixmap picture =
            host_.ProjectPicture(us ? QStringLiteral("Print_TDH_Feet") : QStringLiteral("Print_TDH_Meters"));
        // Throws so that this guard reports the missing picture with marker 4. The chart already
        // drawn stays.
        if (picture.isNull())
            throw NilObjectException(QStringLiteral("The head-axis title picture is missing"));
        // A 25×250 picture standing 50 pixels left of the plot and centred on its height (top +
        // height/2 − 125).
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
            // Pixels per axis unit. E.g. width 600 over an xSize of 100 gives 6.
            const float sx = static_cast<float>(static_cast<double>(width) / static_cast<double>(xSize));
            const float sy = static_cast<float>(static_cast<double>(height) / static_cast<double>(ySize));
            g.ForeColor = Qt::black;
            g.TextSize = static_cast<double>(textSize);
            g.Bold = false;
            g.TextFont = QStringLiteral("Ariel");
            const double ascent = g.TextAscent();
            spot = 1;
            // The bounds checks keep the loops finite and skip drawing when a size of 0 would make
            // the scale infinite.
            if (majorX >= 1 && xSize >= 1 && ySize >= 1) {
                // Labels every majorX up to and including xSize: xSize 100 and majorX 20 give 0,
                // 20, …, 100. The text is centred 2 pixels right of its tick.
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
                    // The baseline sits half an ascent below the tick, so the number is centred on
                    // it vertically. It is right-aligned 2 pixels left of the plot.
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
        // Within the picture and clear of the logo: wrapped, or each name shortened to a line.
        const double width =
            qMin(static_cast<double>(kValuesLogoX) - kNameLogoGap, static_cast<double>(p.Width())) - x;
        p.DrawString(FittedNameLine(p, s.ProjectName, s.ProjectName2, width), x, baseline + 20);
    });
}

void ChartExport::Export_DrawLogo(Graphics& p, qint64 x, qint64 y, qint64 width, qint64 height) {
    Err::Guard(QStringLiteral("Export-DrawLogo"), [&] {
        const QPixmap logo = host_.ProjectPicture(QStringLiteral("VemrixLogo_01"));
        // A zero height is refused here too, since the aspect ratio below divides by it.
        if (logo.isNull() || logo.height() == 0)
            throw NilObjectException(QStringLiteral("The logo picture is missing"));
        const double r = static_cast<double>(logo.width()) / static_cast<double>(logo.height());
        // A missing dimension follows from the other through the picture's ratio. E.g. a 200×100
        // logo at height 50 gets width 100, and at width 300 gets height 150.
        if (width == 0) width = ToInteger(r * static_cast<double>(height));
        if (height == 0) height = ToInteger(static_cast<double>(width) / r);
        // Both given as 0 leave both 0 after the two lines above, so the logo is drawn at its own
        // size.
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
        // The border runs at W−1 and H−1 so its right and bottom edges stay inside the clip.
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
            // Two lines per row, so each label has room for its mark below.
            if (i > 0) column.NextLine(2.0);
            column.DrawText(kLegendRows[i].Label());
        }

        spot = 1;
        // The marks follow the labels at the same two-line step, starting at y 13.
        const double step = 2.0 * static_cast<double>(column.LineHeight());
        g.PenWidth = g.PenHeight = 2;
        double rowY = 13;
        for (const LegendRow& row : kLegendRows) {
            g.ForeColor = row.Colour;
            // Point marks are 10-pixel circles centred on the row. Line marks are an 8-pixel
            // stroke in the row's colour.
            if (row.Circle)
                g.DrawOval(W - 27, rowY - 5, 10, 10);
            else
                g.DrawLine(W - 28, rowY, W - 20, rowY);
            rowY += step;
        }
    });
}

// ---- Value blocks --------------------------------------------------------------------------------

namespace {

// Fitted to the picture, the blocks' type goes down a pixel at a time from the designed one, its
// lines in proportion, to 10-pixel rows.
const std::vector<BlockType> kExportedSteps{
    ChartExport::kBlockType, {13, 11, 11.0 / 12.0}, {12, 10, 10.0 / 12.0}};
// The room a label keeps clear of its value's sub-column, and a value of its unit's (pixels).
constexpr qint64 kClearGap = 6;

// Where a block stands and how wide its sub-columns are, in pixels.
struct BlockBox {
    qint64 x, y, height, labelWidth, valueWidth, unitWidth;
};

// Lays one block out as one column of three sub-columns and draws it; answers its deepest line.
// longestCell, when given, takes the most lines any cell wraps to before a cap.
qint64 layBlock(Graphics& p, const ValueBlock& block, const BlockBox& box, const BlockFit& fit, qint64& spot,
                qint64* longestCell) {
    // The progress markers as the printed blocks keep them.
    const bool calculations = block.Title == QLatin1String("Calculations");
    // Each block kind keeps its own progress markers in the same steps as the printed blocks do.
    const bool pumpSize = block.Title == QLatin1String("Minimum Pump Requirements");
    gColumn column(ItemRect{box.x, box.y, box.labelWidth + box.valueWidth + box.unitWidth, box.height}, &p);
    column.Title = block.Title;
    column.TextBold = true;
    column.TitleLineSize = 1;
    column.TextAlign = 0;
    column.TextSize = fit.Type.Title;
    column.TextColor = Qt::black;
    column.TextFont = QStringLiteral("Arial");
    column.Spacing = fit.Type.Spacing;
    column.DrawTitle();
    if (!pumpSize) spot = 1;
    column.TextSize = fit.Type.Row;
    column.TextBold = false;
    // A label wraps within its own sub-column clear of its value, a value clear of its unit; a
    // value without a unit may use the unit's sub-column. A row is as deep as its deepest cell.
    std::array<QStringList, 3> texts{block.Labels, block.Values, block.Units};
    std::array<std::vector<qint64>, 3> widths;
    const auto rows = static_cast<std::size_t>(block.Rows());
    // Every row is at least one line deep, even when all its cells are empty.
    std::vector<qint64> rowLines(rows, 1);
    for (std::size_t i = 0; i < rows; ++i) {
        const bool noUnit = block.Units.value(static_cast<qsizetype>(i)).isEmpty();
        // E.g. label width 200 wraps in 194. A value of width 50 wraps in 44, or in 100 when its
        // row has no unit.
        widths[0].push_back(box.labelWidth - kClearGap);
        widths[1].push_back(noUnit ? box.valueWidth + box.unitWidth : box.valueWidth - kClearGap);
        widths[2].push_back(box.unitWidth);
    }
    for (std::size_t c = 0; c < texts.size(); ++c) {
        // A sub-column with fewer texts than rows leaves the missing rows at their other cells'
        // depth.
        for (std::size_t i = 0; i < rows && i < static_cast<std::size_t>(texts[c].size()); ++i) {
            QString& text = texts[c][static_cast<qsizetype>(i)];
            qint64 lines = column.BodyLines(text, widths[c][i]);
            // Measured before the cap, so the fit can see how far the longest cell exceeds it.
            if (longestCell) *longestCell = qMax(*longestCell, lines);
            // A cap of 0 means no cap. Otherwise the text is shortened to that many lines and the
            // row counted at the cap.
            if (fit.LineCap > 0 && lines > fit.LineCap) {
                text = column.ShortenedText(text, widths[c][i], fit.LineCap);
                lines = fit.LineCap;
            }
            rowLines[i] = qMax(rowLines[i], lines);
        }
    }
    const auto drawRows = [&](std::size_t c) {
        for (qsizetype i = 0; i < texts[c].size(); ++i) {
            const auto row = static_cast<std::size_t>(i);
            column.DrawText(texts[c].at(i), widths[c].at(row));
            // Each row advances by its own depth in every sub-column, so label, value and unit of
            // a row start on the same line.
            column.NextLine(static_cast<double>(rowLines.at(row)));
        }
    };
    // The sub-columns are drawn one after another, each top to bottom, with NextColumn moving to
    // the next one's width.
    column.ColumnWidth = box.labelWidth;
    drawRows(0);
    spot = calculations ? 1 : pumpSize ? 1 : 2;
    column.NextColumn(box.valueWidth);
    drawRows(1);
    spot = calculations ? 1 : pumpSize ? 2 : 3;
    column.NextColumn(box.unitWidth);
    drawRows(2);
    // The deepest line any sub-column reached, used by the caller to place the next block.
    return column.MaxDepth;
}

} // namespace

qint64 ChartExport::DrawBlock(const QString& label, const ValueBlock& block, Graphics& p, qint64 x, qint64 y,
                              qint64 height, qint64 labelWidth, qint64 valueWidth, qint64 unitWidth) {
    // A failing block answers depth 0, so the next block starts just the gap below the previous
    // one.
    return Err::GuardOr<qint64>(0, label, [&](qint64& spot) -> qint64 {
        return layBlock(p, block, {x, y, height, labelWidth, valueWidth, unitWidth}, fit_, spot, nullptr);
    });
}

void ChartExport::DrawValueBlocks(Graphics& p) {
    constexpr qint64 x = 75, top = 100, height = 500, lw = 200, vw = 50, uw = 50, gap = 5;
    // Each block's room holds all its rows; the column of blocks ends at the picture's bottom.
    std::array<qint64, 5> rooms{height, height, height, height, height};
    // Designed type without a line cap. This is what the blocks use when there is no project to
    // measure.
    fit_ = BlockFit{kBlockType, 0};
    if (Globals::SysVal) { // without a project each block reports its own failure
        const SystemType& s = *Globals::SysVal;
        const bool pressurized = host_.PressurizedFlag;
        const qint64 unit = Globals::MetricFlag;
        const std::array<ValueBlock, 5> blocks{
            ParametersBlock(s, pressurized, unit), CalculationsBlock(s, pressurized, unit),
            FrictionBlock(s, pressurized, unit), VolumeBlock(s, pressurized, unit),
            PumpSizeBlock(s, pressurized, unit)};
        // The blocks are laid out here for measuring only, and built again by each Export_Draw
        // call for the real drawing.
        RecordingSurface scratch(p.Width(), p.Height()); // measures without drawing on the picture
        std::array<qint64, 5> depths{};
        // FitBlocks gets the sizes in kExportedSteps and the room below the top (picture height
        // 1000 − 100 = 900), and its answer becomes fit_. Each trial sums the five blocks' depths
        // plus the four 5-pixel gaps.
        fit_ = FitBlocks(kExportedSteps, static_cast<double>(p.Height() - top), [&](const BlockFit& fit) {
            ColumnMeasure measured;
            // A local marker: progress during measuring is not reported anywhere.
            qint64 spot = 0;
            for (std::size_t b = 0; b < blocks.size(); ++b) {
                depths[b] = layBlock(scratch.Surface(), blocks[b], {x, top, height, lw, vw, uw}, fit, spot,
                                     &measured.LongestCell);
                measured.Depth += static_cast<double>(depths[b]);
            }
            measured.Depth += static_cast<double>(gap * (blocks.size() - 1));
            return measured;
        });
        for (std::size_t b = 0; b < rooms.size(); ++b)
            rooms[b] = qMax(height, depths[b]);
    }
    qint64 y = top;
    // Each block starts below the previous one's drawn depth plus the gap.
    y += Export_DrawParameters(p, x, y, rooms[0], lw, vw, uw) + gap;
    y += Export_DrawCalculations(p, x, y, rooms[1], lw, vw, uw) + gap;
    y += Export_DrawFriction(p, x, y, rooms[2], lw, vw, uw) + gap;
    y += Export_DrawVolume(p, x, y, rooms[3], lw, vw, uw) + gap;
    Export_DrawPumpSize(p, x, y, rooms[4], lw, vw, uw);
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
