#pragma once
// The page-setup and print dialogs and the opening of a print job, behind a seam that tests
// replace.
//
// Each runs modally on a printer (within parent when one is given) and answers true when the
// user confirmed; what the user chose (paper, orientation, margins, page range, output file) is
// then in the printer. A cancelled dialog leaves the printer as it was. The default
// implementation uses QPageSetupDialog and QPrintDialog; Install swaps in another one and hands
// back the one it replaced.

#include "platform/print_job.h"

#include <memory>

class QPrinter;
class QWidget;

namespace kestrolane::platform {

class PrintDialogs {
public:
    virtual ~PrintDialogs() = default;
    virtual bool PageSetup(QPrinter& printer, QWidget* parent) = 0;
    virtual bool Print(QPrinter& printer, QWidget* parent) = 0;
    // Opens a job on the printer as it is set up (PrintJob::Open; throws when it cannot start).
    virtual std::shared_ptr<PrintJob> Open(QPrinter& printer) { return PrintJob::Open(printer); }
};

// The dialogs in use: Qt's unless something else was installed.
PrintDialogs& CurrentPrintDialogs();
// Makes dialogs the ones in use (null: back to Qt's) and answers the previous ones.
std::unique_ptr<PrintDialogs> InstallPrintDialogs(std::unique_ptr<PrintDialogs> dialogs);

} // namespace kestrolane::platform
