#include "report/report_template.h"

#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/runtime_exception.h"
#include "report/page.h"
#include "report/printer.h"

namespace kestrolane {

ReportTemplate::~ReportTemplate() {
    // A page left by a failed run still goes out; nothing may leave a destructor.
    try {
        if (myPage) myPage->Finish();
    } catch (...) {
    }
}

void ReportTemplate::FitDesignedArea(double portraitReachInches) {
    // Inches, portrait: the area laid out on, and the width drawn within.
    constexpr double kDesignedWidth = 8.0, kDesignedHeight = 10.5, kDrawnWidth = 7.75;
    Page& page = Deref(myPage);
    // Turned, the reports draw within the 10.5 in across (the chart ends at 7.75 in) and fit
    // their columns to the printable bottom: nothing reaches past the drawn area.
    if (Deref(Globals::myPrinter).Landscape())
        page.FitLayout(kDesignedHeight, kDesignedWidth, kDesignedHeight, kDrawnWidth, 0.0);
    else
        page.FitLayout(kDesignedWidth, kDesignedHeight, kDrawnWidth, kDesignedHeight, portraitReachInches);
}

void ReportTemplate::Run(bool showDialog, QWidget* parent) {
    ErrorReportingProperties::Guard(QStringLiteral("ReportTemplate-Run"), [&](qint64& spot) {
        spot = 0;
        if (!Globals::myPrinter) Globals::myPrinter = Printer::Create(QString());
        spot = 1;
        if (std::shared_ptr<Page> earlier = std::move(myPage)) earlier->Finish();
        spot = 2;
        myPage = showDialog ? Globals::myPrinter->StartPrintingWithDialog(parent)
                            : Globals::myPrinter->StartPrinting();
        if (!myPage) return;
        DefineMargins();
        DefineHeaders();
        DefineFooters();
        DefineColumns();
        DrawTitle();
        DrawBody();
        Globals::myPrinter->EndPrinting();
        myPage->Finish();
    });
}

} // namespace kestrolane
