#include "report/chart_report.h"

#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/runtime_exception.h"
#include "platform/drawing_surface.h"
#include "pumpchart/core/pump_selection.h"
#include "report/core/report_blocks.h"
#include "report/core/report_texts.h"
#include "report/legend_rows.h"
#include "report/p_column.h"
#include "report/page.h"
#include "report/page_items.h"
#include "report/printer.h"

#include <QPixmap>
#include <array>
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

// The font of a printed block: titles in Arial 9 bold over a rule, rows in Arial 7.
void setTitleFont(pColumn& column) {
    column.TextFont = QStringLiteral("Arial");
    column.TextSize = 9;
    column.TextBold = true;
    column.TitleLineSize = 1;
}
void setRowFont(pColumn& column) {
    column.TextSize = 7;
    column.TextBold = false;
}

// Draws one column of a block: its title, then its rows, each row as deep as rowLines says.
void drawColumn(pColumn& column, const QStringList& rows, const std::vector<qint64>& rowLines, qint64& spot,
                qint64 rowsSpot, bool spotBeforeTitle) {
    if (spotBeforeTitle) spot = rowsSpot;
    setTitleFont(column);
    column.DrawTitle();
    spot = rowsSpot;
    setRowFont(column);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        column.DrawText(rows.at(i));
        column.NextLine(static_cast<double>(rowLines.at(static_cast<std::size_t>(i))));
    }
}

} // namespace

GraphPrint::GraphPrint(MainWindowHost& host)
    : host_(host), chart_(host, QStringLiteral("GraphPrint"), true) {}

bool GraphPrint::RangeEnded() const {
    return myPage && !myPage->HasSurface();
}

void GraphPrint::DefineMargins() {
    Page& page = Deref(myPage);
    page.TopMargin = 0.5;
    page.BottomMargin = 0.5;
    page.LeftMargin = 0.5;
    page.RightMargin = 0.5;
}

void GraphPrint::DrawBody() {
    if (RangeEnded()) return;
    Err::Guard(QStringLiteral("GraphPrint-DrawBody"), [&](qint64& spot) {
        const bool landscape = Deref(Globals::myPrinter).Landscape();
        const double lw = 1.6, vw = 0.4, uw = 0.4;
        if (!landscape) {
            DrawTitles(0.5, 0.5);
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
            // Below the blocks (0.05 in under the last baseline clears its descenders): rows that
            // wrapped may have pushed them past the logo's place, and the logo covers what it is over.
            DrawLogo(0.5, qMax(9.0, y + 0.05), 1.1, 1.12);
            return;
        }
        spot = 3;
        DrawTitles(0.5, 0.2);
        double y = 0.7;
        y += DrawParameters(0.5, y, 3.25, lw, vw, uw);
        y += DrawCalculations(0.5, y, 1.5, lw, vw, uw);
        y += DrawFriction(0.5, y, 1.5, lw, vw, uw);
        const double volumeDepth = DrawVolume(0.5, y, 1.5, lw, vw, uw);
        if (host_.PressurizedFlag && DesignHasValve(Deref(Globals::SysVal)))
            DrawPumpSize(3.5, y, 1.0, lw, vw, uw);
        else
            DrawPumpSize(0.5, y + volumeDepth, 1.0, lw, vw, uw);
        spot = 4;
        if (RangeEnded()) return;
        const std::shared_ptr<pCanvas> canvasItem = Deref(myPage).AddCanvas(3.75, 0.9, 4.0, 5.33);
        pCanvas& canvas = Deref(canvasItem);
        DrawChart(canvas);
        canvas.Draw();
        const double f = canvas.Xinches() + canvas.WidthInches() + 0.2;
        DrawLogo(f + 1.0, 0.0, 1.1, 1.12);
        DrawLegend(f, canvas.YInches() + 0.8, 1.5, 1.5);
        DrawPumpData(f, canvas.YInches() + 3.0, 2.2, 3.0);
    });
}

void GraphPrint::DrawTitles(double x, double y) {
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
        t.Text = ProjectNameLine(s.ProjectName, s.ProjectName2);
        t.TextBold = false;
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
        const BlockSpots spots = spotsOf(block.Title);
        const std::shared_ptr<pColumn> labels = page.AddColumn(block.Title, x, y, labelWidth, height, 0);
        const std::shared_ptr<pColumn> values =
            page.AddColumn(QStringLiteral(" "), x + labelWidth - 0.02, y, valueWidth, height, 0);
        const std::shared_ptr<pColumn> units =
            page.AddColumn(QStringLiteral(" "), x + labelWidth + valueWidth - 0.04, y, unitWidth, height, 0);
        const std::array<std::pair<pColumn*, const QStringList*>, 3> columns{{{&Deref(labels), &block.Labels},
                                                                              {&Deref(values), &block.Values},
                                                                              {&Deref(units), &block.Units}}};
        // A row is as deep as its deepest column: a value or label that wraps pushes the next row
        // down in all three, so no line prints over another.
        std::vector<qint64> rowLines(static_cast<std::size_t>(block.Rows()), 1);
        for (const auto& [column, rows] : columns) {
            setTitleFont(*column);
            setRowFont(*column);
            for (qsizetype i = 0; i < rows->size() && i < block.Rows(); ++i) {
                qint64& lines = rowLines[static_cast<std::size_t>(i)];
                lines = qMax(lines, column->BodyLines(rows->at(i)));
            }
        }
        drawColumn(*columns[0].first, block.Labels, rowLines, spot, spots.labels, false);
        drawColumn(*columns[1].first, block.Values, rowLines, spot, spots.values, true);
        drawColumn(*columns[2].first, block.Units, rowLines, spot, spots.units, true);
        return Deref(units).CurrentDepth();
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
        for (const QString& name : SelectedCurves(host_.CurveList)) {
            // A pump the catalogue no longer holds has no description to print.
            const std::optional<PumpLookup> found = FindPumpCurve(name);
            if (!found || !found->Curve) continue;
            for (const QString& line : DescriptionLines(found->Curve->Description)) {
                column.DrawText(line);
                column.NextLine(1.0);
            }
            column.NextLine(1.0);
        }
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
