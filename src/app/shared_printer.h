#pragma once
// The program's one printer (Globals::myPrinter) as the main window uses it: made at start-up,
// and its page setup behind File > Page Setup.

namespace kestrolane {

// Makes Globals::myPrinter with an empty set-up text; the page setup's default set-up text is
// the delivered "PrinterSetupString2.txt".
void MakeSharedPrinter();
// The page-setup dialog of Globals::myPrinter (made first if missing), with no parent window.
// Failures pass to the caller (the menu command reports them).
void PageSetupSharedPrinter();

} // namespace kestrolane
