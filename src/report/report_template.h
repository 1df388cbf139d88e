#pragma once
// ReportTemplate: the base of every printed report. Run opens a job on the shared printer
// (Globals::myPrinter, made here when missing), keeps its Page in myPage and raises the report's
// events in this order: DefineMargins, DefineHeaders, DefineFooters, DefineColumns, DrawTitle,
// DrawBody. Then the printer's job is marked finished and the page is finished (header and
// footer drawn, sheet sent); the page stays in myPage.
//
// A cancelled print dialog raises no event, leaves myPage empty and reports nothing. A failure
// in Run (an event's included) is reported under "ReportTemplate-Run" with the step reached
// (0 printer, 1 earlier page, 2 job and events); the page drawn so far then goes out when the
// report is destroyed or runs again.

#include <memory>

class QWidget;

namespace kestrolane {

class Page;

class ReportTemplate {
public:
    ReportTemplate() = default;
    virtual ~ReportTemplate();
    ReportTemplate(const ReportTemplate&) = delete;
    ReportTemplate& operator=(const ReportTemplate&) = delete;

    void Run(bool showDialog, QWidget* parent);

protected:
    virtual void DefineMargins() {}
    virtual void DefineHeaders() {}
    virtual void DefineFooters() {}
    virtual void DrawTitle() {}
    virtual void DefineColumns() {}
    virtual void DrawBody() {}

    // Fits myPage to the printable area (Page::FitLayout). The reports are laid out for the
    // delivered set-up's (Letter less 18-point margins: 8 x 10.5 in, as the printer is
    // oriented) and draw within 7.75 in of its 8, the narrower of Letter's and A4's printable
    // widths with those margins (A4's is 7.77 in), all but what reaches up to
    // portraitReachInches further on an upright page (the chart report's last x-axis number;
    // turned, nothing passes). A printable area at least 7.75 x 10.5 in prints at full size, laid
    // out on the whole area, that reach drawn into the margin where it passes the area, as long as
    // the sheet's right edge leaves room for it. Otherwise (a smaller area, in either direction, or
    // no room on the sheet) the delivered page, laid out on its 8 x 10.5 in, is scaled down by the
    // one factor that fits it, type and all, so margins chosen in Page Setup leave nothing off the
    // paper.
    void FitDesignedArea(double portraitReachInches);

    std::shared_ptr<Page> myPage;
};

} // namespace kestrolane
