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

    // Lays myPage out for the printable area the reports are designed on, the delivered set-up's
    // (Letter less 18-point margins: 8 x 10.5 in, as the printer is oriented): a smaller one
    // takes the whole page scaled down to fit it (Page::FitLayout), so wider margins chosen in
    // Page Setup leave nothing off the paper.
    void FitDesignedArea();

    std::shared_ptr<Page> myPage;
};

} // namespace kestrolane
