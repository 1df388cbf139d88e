/*
 * Keeps the process-wide PrintDialogs in a function-local static and creates the Qt-backed
 * implementation on first use. InstallPrintDialogs swaps it in place and returns the old one so a
 * caller can restore it; a null argument puts a fresh Qt implementation back, so the current one
 * is never null.
 */
#include "platform/print_dialogs.h"

#include "platform/window_fit.h"

#include <QPageSetupDialog>
#include <QPrintDialog>

namespace kestrolane::platform {

namespace {

class QtPrintDialogs : public PrintDialogs {
public:
    bool PageSetup(QPrinter& printer, QWidget* parent) override {
        QPageSetupDialog dialog(&printer, parent);
        KeepDialogInArea(&dialog);
        return dialog.exec() == QDialog::Accepted;
    }

    bool Print(QPrinter& printer, QWidget* parent) override {
        QPrintDialog dialog(&printer, parent);
        // Lets the user choose a from/to page range, which the printer then carries;
        // PrintJob::Open reads it from there.
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        // Kept inside the screen's area as it grows by its options, too.
        KeepDialogInArea(&dialog);
        return dialog.exec() == QDialog::Accepted;
    }
};

std::unique_ptr<PrintDialogs>& current() {
    static std::unique_ptr<PrintDialogs> dialogs = std::make_unique<QtPrintDialogs>();
    return dialogs;
}

} // namespace

PrintDialogs& CurrentPrintDialogs() {
    return *current();
}

std::unique_ptr<PrintDialogs> InstallPrintDialogs(std::unique_ptr<PrintDialogs> dialogs) {
    std::unique_ptr<PrintDialogs> previous = std::move(current());
    current() = dialogs ? std::move(dialogs) : std::make_unique<QtPrintDialogs>();
    return previous;
}

} // namespace kestrolane::platform
