#include "report/chart_report.h"

#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/number_text.h"
#include "model/runtime_exception.h"
#include "platform/drawing_surface.h"
#include "pumpchart/core/pump_selection.h"
#include "report/core/block_fit.h"
#include "report/core/description_fit.h"
#include "report/core/report_blocks.h"
#include "report/core/report_texts.h"
#include "report/legend_rows.h"
#include "report/p_column.h"
#include "report/page.h"
#include "report/page_items.h"
#include "report/printer.h"

#include <QPixmap>
#include <array>
#include <functional>
#include <vector>

namespace kestrolane {

namespace Err = ErrorReportingProperties;

namespace {

// The progress markers of a block: after its title, while its values and while its units are
// drawn (before the title it is 0).
struct BlockSpots {
    qint64 labels, values, units;
};
BlockSpots spotsOf(const QString& title) {
    if (title == QLatin1String("Calculations")) return {1, 1, 1};
    if (title == QLatin1String("Minimum Pump Requirements")) return {0, 1, 2};
    return {1, 2, 3};
}

// The type of the printed blocks as designed: titles in Arial 9 bold over a rule, rows in Arial 7
// on lines 10 points apart. Fitted to the page, the lines close up to 9 points first (the type
// kept), then the type goes down a point (rows 6, titles 8) with its lines in proportion: no
// smaller, 6 points being the smallest type still read easily in print.
constexpr BlockType kPrintedType{9, 7, 1.0};
const std::vector<BlockType> kPrintedSteps{kPrintedType, {9, 7, 0.9}, {8, 6, 6.0 / 7.0}};
// The landscape chart's top and height, and the depth of its axis numbers and title below it
// (inches).
constexpr double kChartTop = 0.9, kChartHeight = 5.33, kChartCaptions = 0.4;
// The landscape chart's left and width, and the right-hand column's distance from the chart and
// the logo's from that column's left (inches).
constexpr double kChartLeft = 3.75, kChartWidth = 4.0, kRightColumnGap = 0.2, kLogoIndent = 1.0;
// The room the project's names keep from the logo beside them (inches).
constexpr double kNameLogoGap = 0.1;
// How far the portrait chart's last x-axis number may reach past the chart's right edge, which is
// the page's drawn width (inches): a four-digit number, the widest the axes print, in 9-point type
// centred 2 points right of the edge, and the half point the surface rounds text by.
constexpr double kAxisNumberReach = 12.5 / 72;
// The room a label keeps clear of the value column that overlaps it, and a value of its unit
// (device units, 1/72 in).
constexpr qint64 kClearGap = 4;

void setTitleFont(pColumn& column, const BlockType& type) {
    column.TextFont = QStringLiteral("Arial");
    column.TextSize = type.Title;
    column.TextBold = true;
    column.TitleLineSize = 1;
    column.Spacing = type.Spacing;
}
void setRowFont(pColumn& column, const BlockType& type) {
    column.TextSize = type.Row;
    column.TextBold = false;
}

// One column of a block: its row texts (shortened when the fit caps their lines) and the width
// each wraps at.
struct ColumnCells {
    pColumn* column;
    QStringList texts;
    std::vector<qint64> widths;
};

// Draws one column of a block: its title, then its rows, each row as deep as rowLines says.
void drawColumn(const ColumnCells& cells, const BlockType& type, const std::vector<qint64>& rowLines,
                qint64& spot, qint64 rowsSpot, bool spotBeforeTitle) {
    pColumn& column = *cells.column;
    if (spotBeforeTitle) spot = rowsSpot;
    setTitleFont(column, type);
    column.DrawTitle();
    spot = rowsSpot;
    setRowFont(column, type);
    for (qsizetype i = 0; i < cells.texts.size(); ++i) {
        const auto row = static_cast<std::size_t>(i);
        column.DrawText(cells.texts.at(i), cells.widths.at(row));
        column.NextLine(static_cast<double>(rowLines.at(row)));
    }
}

// Makes a block's column: (title, x, y, width, height) in inches.
using ColumnMaker = std::function<std::shared_ptr<pColumn>(const QString&, double, double, double, double)>;

// Where a block stands and how wide its columns are, in inches.
struct BlockBox {
    double x, y, height, labelWidth, valueWidth, unitWidth;
};

// Lays one block out in three columns and draws it; answers the unit column's depth in inches.
// longestCell, when given, takes the most lines any cell wraps to before a cap.
double layBlock(const ColumnMaker& make, const ValueBlock& block, const BlockBox& box, const BlockFit& fit,
                qint64& spot, qint64* longestCell) {
    const BlockSpots spots = spotsOf(block.Title);
    const std::shared_ptr<pColumn> labels = make(block.Title, box.x, box.y, box.labelWidth, box.height);
    const std::shared_ptr<pColumn> values =
        make(QStringLiteral(" "), box.x + box.labelWidth - 0.02, box.y, box.valueWidth, box.height);
    const std::shared_ptr<pColumn> units =
        make(QStringLiteral(" "), box.x + box.labelWidth + box.valueWidth - 0.04, box.y, box.unitWidth,
             box.height);
    pColumn &l = Deref(labels), &v = Deref(values), &u = Deref(units);
    // The value column overlaps the label column and the unit column the value column: a label
    // wraps clear of its value, a value clear of its unit, and a value without a unit may use
    // the unit column's room.
    std::array<ColumnCells, 3> columns{
        {{&l, block.Labels, {}}, {&v, block.Values, {}}, {&u, block.Units, {}}}};
    const std::size_t rows = static_cast<std::size_t>(block.Rows());
    for (std::size_t i = 0; i < rows; ++i) {
        const bool noUnit = block.Units.value(static_cast<qsizetype>(i)).isEmpty();
        columns[0].widths.push_back(v.X - l.X - kClearGap);
        columns[1].widths.push_back(noUnit ? u.X + u.Width - v.X : u.X - v.X - kClearGap);
        columns[2].widths.push_back(u.Width);
    }
    // A row is as deep as its deepest column: a value or label that wraps pushes the next row
    // down in all three, so no line prints over another.
    std::vector<qint64> rowLines(rows, 1);
    for (ColumnCells& cells : columns) {
        setTitleFont(*cells.column, fit.Type);
        setRowFont(*cells.column, fit.Type);
        for (std::size_t i = 0; i < rows && i < static_cast<std::size_t>(cells.texts.size()); ++i) {
            QString& text = cells.texts[static_cast<qsizetype>(i)];
            qint64 lines = cells.column->BodyLines(text, cells.widths[i]);
            if (longestCell) *longestCell = qMax(*longestCell, lines);
            if (fit.LineCap > 0 && lines > fit.LineCap) {
                text = cells.column->ShortenedText(text, cells.widths[i], fit.LineCap);
                lines = fit.LineCap;
            }
            rowLines[i] = qMax(rowLines[i], lines);
        }
    }
    drawColumn(columns[0], fit.Type, rowLines, spot, spots.labels, false);
    drawColumn(columns[1], fit.Type, rowLines, spot, spots.values, true);
    drawColumn(columns[2], fit.Type, rowLines, spot, spots.units, true);
    return u.CurrentDepth();
}

} // namespace

GraphPrint::GraphPrint(MainWindowHost& host)
    : host_(host), chart_(host, QStringLiteral("GraphPrint"), true), fit_{kPrintedType, 0} {}

bool GraphPrint::RangeEnded() const {
    return myPage && !myPage->HasSurface();
}

void GraphPrint::DefineMargins() {
    FitDesignedArea(kAxisNumberReach);
    Page& page = Deref(myPage);
    page.TopMargin = 0.5;
    page.BottomMargin = 0.5;
    page.LeftMargin = 0.5;
    page.RightMargin = 0.5;
}

void GraphPrint::DrawBody() {
    if (RangeEnded()) return;
    Err::Guard(QStringLiteral("GraphPrint-DrawBody"), [&](qint64& spot) {
        const Printer& printer = Deref(Globals::myPrinter);
        const bool landscape = printer.Landscape();
        const double lw = 1.6, vw = 0.4, uw = 0.4;
        const Page& page = Deref(myPage);
        const double pageWidth =
            static_cast<double>(page.Width()) / static_cast<double>(printer.HorizontalResolution());
        if (!landscape) {
            DrawTitles(0.5, 0.5, pageWidth - 0.5);
            // The blocks end above the logo, which keeps its place below them.
            FitValueBlocks(1.0, 9.0, false, 0, lw, vw, uw);
            double y = 1.0;
            y += DrawParameters(0.5, y, 3.25, lw, vw, uw);
            y += DrawCalculations(0.5, y, 1.5, lw, vw, uw);
            y += DrawFriction(0.5, y, 1.5, lw, vw, uw);
            y += DrawVolume(0.5, y, 1.5, lw, vw, uw);
            y += DrawPumpSize(0.5, y, 1.0, lw, vw, uw);
            spot = 2;
            if (RangeEnded()) return;
            const std::shared_ptr<pCanvas> canvasItem = Deref(myPage).AddCanvas(3.75, 1.25, 4.0, 5.33);
            pCanvas& canvas = Deref(canvasItem);
            DrawChart(canvas);
            canvas.Draw();
            DrawPumpData(3.5, 7.3, 2.2, 3.0);
            DrawLegend(6.2, 7.5, 1.5, 1.5);
            DrawLogo(0.5, 9.0, 1.1, 1.12);
            return;
        }
        spot = 3;
        // Right of the chart: the legend and the pump descriptions, and the logo at the top.
        const double f = kChartLeft + kChartWidth + kRightColumnGap;
        const double logoLeft = f + kLogoIndent;
        DrawTitles(0.5, 0.2, qMin(logoLeft - kNameLogoGap, pageWidth) - 0.5);
        const bool pumpSizeBeside = host_.PressurizedFlag && DesignHasValve(Deref(Globals::SysVal));
        // The blocks end at the printable bottom of the page; beside the pipe volumes the minimum
        // pump requirements stand below the chart's axis numbers and title, however high the
        // volumes start.
        const double pumpSizeTop = kChartTop + kChartHeight + kChartCaptions;
        FitValueBlocks(0.7,
                       static_cast<double>(page.Height()) / static_cast<double>(printer.VerticalResolution()),
                       pumpSizeBeside, pumpSizeTop, lw, vw, uw);
        double y = 0.7;
        y += DrawParameters(0.5, y, 3.25, lw, vw, uw);
        y += DrawCalculations(0.5, y, 1.5, lw, vw, uw);
        y += DrawFriction(0.5, y, 1.5, lw, vw, uw);
        const double volumeDepth = DrawVolume(0.5, y, 1.5, lw, vw, uw);
        if (pumpSizeBeside)
            DrawPumpSize(3.5, qMax(y, pumpSizeTop), 1.0, lw, vw, uw);
        else
            DrawPumpSize(0.5, y + volumeDepth, 1.0, lw, vw, uw);
        spot = 4;
        if (RangeEnded()) return;
        const std::shared_ptr<pCanvas> canvasItem =
            Deref(myPage).AddCanvas(kChartLeft, kChartTop, kChartWidth, kChartHeight);
        pCanvas& canvas = Deref(canvasItem);
        DrawChart(canvas);
        canvas.Draw();
        DrawLogo(logoLeft, 0.0, 1.1, 1.12);
        DrawLegend(f, canvas.YInches() + 0.8, 1.5, 1.5);
        DrawPumpData(f, canvas.YInches() + 3.0, 2.2, 3.0);
    });
}

void GraphPrint::DrawTitles(double x, double y, double nameWidth) {
    if (RangeEnded()) return;
    Err::Guard(QStringLiteral("GraphPrint-DrawTitles"), [&](qint64& spot) {
        const SystemType& s = Deref(Globals::SysVal);
        const std::shared_ptr<pText> tItem = Deref(myPage).AddText(ReportTitle(host_.PressurizedFlag), x, y);
        pText& t = Deref(tItem);
        t.TextFont = QStringLiteral("Arial");
        t.TextSize = 12;
        t.TextBold = true;
        t.Draw();
        const double w = t.TextWidthInches();
        spot = 1;
        t.Text = ProjectTypeSuffix(s.ProjectType);
        t.TextSize = 10;
        t.Xinches(x + w);
        t.YInches(y);
        t.Draw();
        t.TextBold = false;
        t.Text = t.FittedNames(s.ProjectName, s.ProjectName2, nameWidth);
        t.Width = 0;
        t.Xinches(x);
        t.YInches(y + 0.2);
        t.Draw();
    });
}

double GraphPrint::DrawBlock(const QString& label, const ValueBlock& block, double x, double y, double height,
                             double labelWidth, double valueWidth, double unitWidth) {
    if (RangeEnded()) return 0;
    return Err::GuardOr(0.0, label, [&](qint64& spot) {
        Page& page = Deref(myPage);
        const ColumnMaker onPage = [&page](const QString& title, double cx, double cy, double w, double h) {
            return page.AddColumn(title, cx, cy, w, h, 0);
        };
        return layBlock(onPage, block, {x, y, height, labelWidth, valueWidth, unitWidth}, fit_, spot,
                        nullptr);
    });
}

void GraphPrint::FitValueBlocks(double top, double limit, bool pumpSizeBeside, double pumpSizeTop,
                                double labelWidth, double valueWidth, double unitWidth) {
    fit_ = BlockFit{kPrintedType, 0};
    // Without a project or a printer each block reports its own failure when it is drawn.
    if (!Globals::SysVal || !Globals::myPrinter || !myPage || !myPage->Surface()) return;
    const SystemType& s = *Globals::SysVal;
    const bool p = host_.PressurizedFlag;
    const qint64 unit = Globals::MetricFlag;
    const std::array<ValueBlock, 5> blocks{ParametersBlock(s, p, unit), CalculationsBlock(s, p, unit),
                                           FrictionBlock(s, p, unit), VolumeBlock(s, p, unit),
                                           PumpSizeBlock(s, p, unit)};
    // Measured on a surface of the page's size that keeps its drawing to itself.
    const Graphics& pageSurface = *myPage->Surface();
    const auto scratch = std::make_shared<Graphics>(std::make_shared<RecordingBackend>(), pageSurface.Width(),
                                                    pageSurface.Height());
    const std::shared_ptr<Printer> printer = Globals::myPrinter;
    const auto resolution = static_cast<double>(printer->HorizontalResolution());
    const ColumnMaker measuring = [&](const QString& title, double x, double y, double w, double h) {
        const ItemRect rect{ToInteger(resolution * x), ToInteger(resolution * y), ToInteger(resolution * w),
                            ToInteger(resolution * h)};
        return std::make_shared<pColumn>(title, rect, 0, scratch, printer);
    };
    fit_ = FitBlocks(kPrintedSteps, limit - top, [&](const BlockFit& fit) {
        ColumnMeasure measured;
        double depths[5] = {};
        qint64 spot = 0;
        for (std::size_t b = 0; b < blocks.size(); ++b)
            depths[b] = layBlock(measuring, blocks[b], {0.5, top, 1.0, labelWidth, valueWidth, unitWidth},
                                 fit, spot, &measured.LongestCell);
        const double aboveVolumes = depths[0] + depths[1] + depths[2];
        measured.Depth =
            pumpSizeBeside ? qMax(aboveVolumes + depths[3], qMax(aboveVolumes, pumpSizeTop - top) + depths[4])
                           : aboveVolumes + depths[3] + depths[4];
        return measured;
    });
}

double GraphPrint::DrawParameters(double x, double y, double h, double lw, double vw, double uw) {
    return DrawBlock(QStringLiteral("GraphPrint-DrawParameters"),
                     ParametersBlock(Deref(Globals::SysVal), host_.PressurizedFlag, Globals::MetricFlag), x,
                     y, h, lw, vw, uw);
}
double GraphPrint::DrawCalculations(double x, double y, double h, double lw, double vw, double uw) {
    return DrawBlock(QStringLiteral("GraphPrint-DrawCalculations"),
                     CalculationsBlock(Deref(Globals::SysVal), host_.PressurizedFlag, Globals::MetricFlag), x,
                     y, h, lw, vw, uw);
}
double GraphPrint::DrawFriction(double x, double y, double h, double lw, double vw, double uw) {
    return DrawBlock(QStringLiteral("GraphPrint-DrawFriction"),
                     FrictionBlock(Deref(Globals::SysVal), host_.PressurizedFlag, Globals::MetricFlag), x, y,
                     h, lw, vw, uw);
}
double GraphPrint::DrawVolume(double x, double y, double h, double lw, double vw, double uw) {
    return DrawBlock(QStringLiteral("GraphPrint-DrawVolume"),
                     VolumeBlock(Deref(Globals::SysVal), host_.PressurizedFlag, Globals::MetricFlag), x, y, h,
                     lw, vw, uw);
}
double GraphPrint::DrawPumpSize(double x, double y, double h, double lw, double vw, double uw) {
    return DrawBlock(QStringLiteral("GraphPrint-DrawPumpSize"),
                     PumpSizeBlock(Deref(Globals::SysVal), host_.PressurizedFlag, Globals::MetricFlag), x, y,
                     h, lw, vw, uw);
}

void GraphPrint::DrawPumpData(double x, double y, double width, double height) {
    if (RangeEnded()) return;
    Err::Guard(QStringLiteral("GraphPrint-DrawPumpData"), [&] {
        const std::shared_ptr<pColumn> columnItem =
            Deref(myPage).AddColumn(QStringLiteral("PumpData"), x, y, width, height, 0);
        pColumn& column = Deref(columnItem);
        column.TextFont = QStringLiteral("Arial");
        column.TextSize = 9;
        column.TextBold = true;
        column.TitleLineSize = 1;
        column.DrawTitle();
        column.TextSize = 7;
        column.TextBold = false;
        // A pump the catalogue no longer holds has no description to print.
        std::vector<QStringList> descriptions;
        for (const QString& name : SelectedCurves(host_.CurveList)) {
            const std::optional<PumpLookup> found = FindPumpCurve(name);
            if (found && found->Curve) descriptions.push_back(DescriptionLines(found->Curve->Description));
        }
        // Whole descriptions down to the printable bottom, a line wrapping within the column;
        // those that do not fit are counted on the last line.
        std::vector<qint64> depths;
        for (const QStringList& lines : descriptions) {
            qint64 depth = 0;
            for (const QString& line : lines)
                depth += column.BodyLines(line);
            depths.push_back(depth);
        }
        const qsizetype shown = DescriptionsThatFit(depths, column.LinesAbove(Deref(myPage).Height()));
        for (qsizetype i = 0; i < shown; ++i) {
            for (const QString& line : descriptions[static_cast<std::size_t>(i)]) {
                column.DrawText(line);
                column.NextLine(static_cast<double>(column.BodyLines(line)));
            }
            column.NextLine(1.0);
        }
        const auto leftOut = static_cast<qsizetype>(descriptions.size()) - shown;
        if (leftOut > 0) column.DrawText(LeftOutPumpsLine(leftOut));
    });
}

void GraphPrint::DrawChart(pCanvas& c) {
    if (RangeEnded()) return;
    chart_.DrawChart(myPage.get(), c);
}

void GraphPrint::DrawChartAxisLabels(qint64 left, qint64 top, qint64 height, qint64 width, qint64 xSize,
                                     qint64 ySize, qint64 majorX, qint64 majorY) {
    if (RangeEnded()) return;
    chart_.DrawChartAxisLabels(myPage.get(), left, top, height, width, xSize, ySize, majorX, majorY);
}

void GraphPrint::DrawLegend(double x, double y, double w, double h) {
    if (RangeEnded()) return;
    Err::Guard(QStringLiteral("GraphPrint-DrawLegend"), [&](qint64& spot) {
        Page& page = Deref(myPage);
        const std::shared_ptr<pCanvas> canvasItem = page.AddCanvas(x, y, w, h);
        pCanvas& canvas = Deref(canvasItem);
        const qint64 scale = canvas.Scale;
        Graphics& g = Deref(canvas.g);
        const double W = g.Width(), H = g.Height(), S = static_cast<double>(scale);
        g.ForeColor = Qt::white;
        g.FillRect(0, 0, W, H);
        g.PenWidth = g.PenHeight = static_cast<int>(scale);
        g.ForeColor = Qt::black;
        g.DrawLine(0, 0, W - S, 0);
        g.DrawLine(W - S, 0, W - S, H - S);
        g.DrawLine(W - S, H - S, 0, H - S);
        g.DrawLine(0, 0, 0, H - S);
        g.PenWidth = g.PenHeight = static_cast<int>(2 * scale);
        double rowY = 10 * S;
        for (const LegendRow& row : kLegendRows) {
            g.ForeColor = row.Colour;
            if (row.Circle)
                g.DrawOval(87 * S + 1, rowY - 5 * S, 10 * S, 10 * S);
            else
                g.DrawLine(87 * S, rowY, 95 * S, rowY);
            rowY += 20 * S;
        }
        canvas.Draw();
        spot = 1;
        const std::shared_ptr<pColumn> columnItem =
            page.AddColumn(QStringLiteral("Legend"), x, y - 0.2, w - 0.3, h, 0);
        pColumn& column = Deref(columnItem);
        column.Pad = 2;
        column.TextAlign = 0;
        column.TitleLineSize = 0;
        column.TextFont = QStringLiteral("Arial");
        column.TextSize = 9;
        column.TextBold = true;
        column.DrawTitle();
        column.TextSize = 7;
        column.TextAlign = 2;
        column.TextBold = false;
        for (std::size_t i = 0; i < kLegendRows.size(); ++i) {
            if (i > 0) column.NextLine(2.0);
            column.DrawText(kLegendRows[i].Label());
        }
    });
}

void DrawReportLogo(MainWindowHost& host, Page& page, double x, double y, double width, double height) {
    const std::shared_ptr<pCanvas> canvasItem = page.AddCanvas(x, y, width, height);
    pCanvas& canvas = Deref(canvasItem);
    const QPixmap logo = host.ProjectPicture(QStringLiteral("VemrixLogo_01"));
    if (logo.isNull()) throw NilObjectException(QStringLiteral("The logo picture is missing"));
    Graphics& g = Deref(canvas.g);
    g.DrawPicture(logo.toImage(), 0, 0, g.Width(), g.Height());
    canvas.Draw();
}

void GraphPrint::DrawLogo(double x, double y, double width, double height) {
    if (RangeEnded()) return;
    Err::Guard(QStringLiteral("GraphPrint-DrawLogo"),
               [&] { DrawReportLogo(host_, Deref(myPage), x, y, width, height); });
}

} // namespace kestrolane
