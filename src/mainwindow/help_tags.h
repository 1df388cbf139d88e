#pragma once
// The help tags (tooltips) of the Start tab's controls and of every input and result field of
// the Parameters tab with its caption. Set anew at every run; three inputs have a metric wording.

namespace kestrolane {

class MainWindowControls;

// The help-tag step of Setup_Help. Reads Globals::MetricFlag for the three metric texts. Throws
// what a missing control throws; the caller (Setup_Help) reports it.
void SetHelpTags(MainWindowControls& window);

} // namespace kestrolane
