/*
 * Lays out the pump-curve sheet on the report's page. DefineMargins fits the designed area and
 * sets the margins. DrawBody picks the logo box and canvas rectangle by the shared printer's
 * orientation, draws the titles, lets the PrintedChart fill the canvas and its axis numbers, then
 * draws the canvas and the logo. Every drawing method first checks RangeEnded and stops once the
 * page has no surface.
 */
#include "report/pump_curve_report.h"

#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/runtime_exception.h"
#include "report/chart_report.h"
#include "report/core/report_texts.h"
#include "report/page.h"
#include "report/page_items.h"
#include "report/printer.h"

namespace kestrolane {

namespace Err = ErrorReportingProperties;

CurvePrint::CurvePrint(MainWindowHost& host)
    : host_(host), chart_(host, QStringLiteral("CurvePrint"), false) {}

// True only when a page exists whose surface is gone; with no page yet it is false.
bool CurvePrint::RangeEnded() const {
    return myPage && !myPage->HasSurface();
}

void CurvePrint::DefineMargins() {
    FitDesignedArea(0.0); // the chart ends 1.75 in short of the drawn width, its numbers with it
    Page& page = Deref(myPage);
    page.TopMargin = 1.0;
    page.BottomMargin = 0.5;
    page.LeftMargin = 0.5;
    page.RightMargin = 0.5;
}

namespace {

// The logo's box in each orientation (inches), and the room the names line keeps from it.
struct LogoBox {
    double x, y, width, height;
};
// The logo's x also bounds the names line through kNameLogoGap.
constexpr LogoBox kPortraitLogo{6.5, 0.3, 1.1, 1.12}, kLandscapeLogo{8.0, 0.2, 1.64, 1.68};
constexpr double kNameLogoGap = 0.1;

} // namespace

void CurvePrint::DrawBody() {
    if (RangeEnded()) return;
    Err::Guard(QStringLiteral("CurvePrint-DrawBody"), [&](qint64& spot) {
        const Printer& printer = Deref(Globals::myPrinter);
        const bool landscape = printer.Landscape();
        // Marks the landscape branch in the error record.
        if (landscape) spot = 1;
        const LogoBox logo = landscape ? kLandscapeLogo : kPortraitLogo;
        const double x = 0.5;
        // Page width in inches: device width over 72 per inch.
        const double pageWidth =
            static_cast<double>(Deref(myPage).Width()) / static_cast<double>(printer.HorizontalResolution());
        // Names width, portrait on an 8-inch page: min(6.5 - 0.1, 8) - 0.5 = 5.9 inches; landscape
        // titles sit 0.1 inch higher.
        DrawTitles(x, landscape ? 0.4 : 0.5, qMin(logo.x - kNameLogoGap, pageWidth) - x);
        // Checked again before a canvas is added to the page.
        if (RangeEnded()) return;
        // The canvas is the page's only while someone holds it.
        const std::shared_ptr<pCanvas> canvasItem = landscape ? Deref(myPage).AddCanvas(2.0, 1.3, 4.5, 5.94)
                                                              : Deref(myPage).AddCanvas(1.0, 1.25, 5.0, 6.6);
        pCanvas& canvas = Deref(canvasItem);
        // DrawChart only fills the picture and draws the numbers around it; Draw then puts the
        // canvas on the page, before the logo.
        DrawChart(canvas);
        canvas.Draw();
        DrawLogo(logo.x, logo.y, logo.width, logo.height);
    });
}

void CurvePrint::DrawTitles(double x, double y, double nameWidth) {
    if (RangeEnded()) return;
    Err::Guard(QStringLiteral("CurvePrint-DrawTitles"), [&] {
        const std::shared_ptr<pText> tItem = Deref(myPage).AddText(PumpCurveTitle(host_.CurveList), x, y);
        pText& t = Deref(tItem);
        t.TextFont = QStringLiteral("Arial");
        t.TextSize = 12;
        t.TextBold = true;
        t.Draw();
        t.TextSize = 10;
        t.TextBold = false;
        // The pumps and the second name line fitted as the chart report fits the project's names.
        t.Text = t.FittedNames(PumpCurveNamesLine(host_.CurveList, QString()),
                               Deref(Globals::SysVal).ProjectName2, nameWidth);
        t.Xinches(x);
        t.YInches(y + 0.2);
        t.Draw();
    });
}

void CurvePrint::DrawChart(pCanvas& c) {
    if (RangeEnded()) return;
    // Passes the page pointer only; myPage keeps ownership.
    chart_.DrawChart(myPage.get(), c);
}

void CurvePrint::DrawChartAxisLabels(qint64 left, qint64 top, qint64 height, qint64 width, qint64 xSize,
                                     qint64 ySize, qint64 majorX, qint64 majorY) {
    if (RangeEnded()) return;
    chart_.DrawChartAxisLabels(myPage.get(), left, top, height, width, xSize, ySize, majorX, majorY);
}

void CurvePrint::DrawLogo(double x, double y, double width, double height) {
    if (RangeEnded()) return;
    Err::Guard(QStringLiteral("CurvePrint-DrawLogo"),
               [&] { DrawReportLogo(host_, Deref(myPage), x, y, width, height); });
}

} // namespace kestrolane
