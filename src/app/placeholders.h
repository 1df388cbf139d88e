#pragma once
// Stand-ins for operations of parts of the program that are not built yet: the pump-curve report, the
// Preferences window and the help menu builder. Each does the least its caller needs and says plainly, where
// the user would notice, that the feature is not available. The part that builds the real operation replaces
// its stand-in here (and the bodies of wMain's operations in placeholders.cpp).

namespace kestrolane {

class MenuBarBase;

// Makes a pump-curve report and runs it with the print dialog. Stand-in: tells the user.
void RunPumpCurveReport();
// Shows the Preferences window. Stand-in: tells the user.
void ShowPreferencesWindow();
// Appends the help index's entries to the bar's Help menu. Stand-in: no help index is read yet,
// so nothing is added, as for a missing help folder.
void SetupHelpMenu(MenuBarBase& bar);

} // namespace kestrolane
