#pragma once
// Shared pieces of the page-layout tests: dialogs that answer as told and open recording jobs,
// and a count of error reports.

#include "model/error_reporting.h"
#include "model/globals.h"
#include "platform/print_dialogs.h"
#include "platform/print_job.h"
#include "report/page.h"
#include "report/printer.h"

#include <QPageLayout>
#include <QPrinter>
#include <functional>

namespace kestrolane::test {

// Letter, no set-up margins: the job's surface is the whole 612 x 792 sheet.
inline const QString kLetterNoMargins = QStringLiteral(
    "PageSize=Letter;Orientation=Portrait;MarginLeft=0;MarginTop=0;MarginRight=0;MarginBottom=0");

class TestDialogs : public platform::PrintDialogs {
public:
    bool acceptSetup = true;
    bool acceptPrint = true;
    int setupCalls = 0;
    int printCalls = 0;
    bool recordJobs = true; // false: real jobs on the printer
    qint64 firstPage = 1;
    qint64 lastPage = PrintJob::kNoLastPage;
    std::shared_ptr<RecordingSheets::Record> sheets;
    std::function<void(QPrinter&)> onSetup;

    bool PageSetup(QPrinter& printer, QWidget*) override {
        ++setupCalls;
        if (onSetup) onSetup(printer);
        return acceptSetup;
    }
    bool Print(QPrinter&, QWidget*) override {
        ++printCalls;
        return acceptPrint;
    }
    std::shared_ptr<PrintJob> Open(QPrinter& printer) override {
        if (!recordJobs) return PrintJob::Open(printer);
        sheets = std::make_shared<RecordingSheets::Record>();
        const QRectF area = printer.pageLayout().paintRect(QPageLayout::Point);
        return std::make_shared<PrintJob>(static_cast<int>(area.width()), static_cast<int>(area.height()),
                                          firstPage, lastPage, std::make_unique<RecordingSheets>(sheets));
    }
};

// Installs TestDialogs and an error-report counter for one test; puts everything back after.
class Seams {
public:
    Seams() {
        auto dialogs = std::make_unique<TestDialogs>();
        dialogs_ = dialogs.get();
        previous_ = platform::InstallPrintDialogs(std::move(dialogs));
        ErrorReportingProperties::ResetForTests();
        hook_ = ErrorReportingProperties::CurrentShowHook();
        ErrorReportingProperties::SetShowHook(
            [this] { labels << ErrorReportingProperties::ErrorReport_Module; });
        Globals::myPrinter.reset();
    }
    ~Seams() {
        platform::InstallPrintDialogs(std::move(previous_));
        ErrorReportingProperties::SetShowHook(hook_);
        Globals::myPrinter.reset();
    }
    TestDialogs& dialogs() { return *dialogs_; }
    QStringList labels; // the labels of the error reports shown, in order

private:
    TestDialogs* dialogs_;
    std::unique_ptr<platform::PrintDialogs> previous_;
    ErrorReportingProperties::ShowHook hook_;
};

inline std::vector<RecordedOp> textsOf(const std::vector<RecordedOp>& ops) {
    std::vector<RecordedOp> texts;
    for (const RecordedOp& op : ops)
        if (op.kind == RecordedOp::Text) texts.push_back(op);
    return texts;
}

inline const RecordedOp* findText(const std::vector<RecordedOp>& ops, const QString& text) {
    for (const RecordedOp& op : ops)
        if (op.kind == RecordedOp::Text && op.text == text) return &op;
    return nullptr;
}

} // namespace kestrolane::test
