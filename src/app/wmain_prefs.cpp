// The main window's side of applying the preferences: wiring of the preference features.

#include "app/wmain.h"

namespace kestrolane {

// Nothing to wire yet: applying the preferences answers calls and connects no signal.
void wMain::ConnectPreferences() {}

} // namespace kestrolane
