#pragma once
// Stand-ins for operations of parts of the program that are not built yet: the shared printer
// and page setup, the pump-curve report, and the Preferences window. Each
// does the least its caller needs and says plainly, where the user would notice, that the
// feature is not available. The part that builds the real operation replaces its stand-in here
// (and the bodies of wMain's operations in placeholders.cpp).

namespace kestrolane {

// Makes Globals::myPrinter with an empty set-up text. Stand-in: no printer wrapper exists yet,
// so it makes none and Globals::myPrinter stays empty.
void MakeSharedPrinter();
// Page setup of Globals::myPrinter. Stand-in: tells the user it is not available.
void PageSetupSharedPrinter();
// Makes a pump-curve report and runs it with the print dialog. Stand-in: tells the user.
void RunPumpCurveReport();
// Shows the Preferences window, made when none is open, and brings it to the front.
void ShowPreferencesWindow();

} // namespace kestrolane
