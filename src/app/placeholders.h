#pragma once
// Stand-ins for operations of parts of the program that are not built yet: the pump-curve report.
// Each does the least its caller needs and says plainly, where the user would notice, that the
// feature is not available. The part that builds the real operation replaces its stand-in here
// (and the bodies of wMain's operations in placeholders.cpp). The Preferences window is reached
// from here too, since the menu command that shows it lives beside the stand-ins.

namespace kestrolane {

// Makes a pump-curve report and runs it with the print dialog. Stand-in: tells the user.
void RunPumpCurveReport();
// Shows the Preferences window, made when none is open, and brings it to the front.
void ShowPreferencesWindow();

} // namespace kestrolane
