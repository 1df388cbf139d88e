// The main window's side of the parameter display: wiring of the checks, badges and results.

#include "app/wmain.h"

namespace kestrolane {

// Nothing to wire yet: the badges' paint hooks are still set by ConnectParameterEntry.
void wMain::ConnectParameterDisplay() {}

} // namespace kestrolane
