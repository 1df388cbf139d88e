/*
 * Makes the program's shared printer with the delivered set-up text as its default source, and
 * runs its page setup, making the printer first if absent.
 */
#include "app/shared_printer.h"

#include "app/project_pictures.h"
#include "model/globals.h"
#include "report/printer.h"

namespace kestrolane {

void MakeSharedPrinter() {
    Printer::SetDefaultSetupSource([] { return WindowsPrinterSetupString(); });
    Globals::myPrinter = Printer::Create(QString());
}

void PageSetupSharedPrinter() {
    if (!Globals::myPrinter) MakeSharedPrinter();
    Globals::myPrinter->PageSetup(nullptr);
}

} // namespace kestrolane
