// The menu command's way to the Preferences window (see preferences_command.h).

#include "app/preferences_command.h"

#include "app/wmain.h"
#include "prefs/window/preferences.h"

namespace kestrolane {

void ShowPreferencesWindow() {
    // The open window keeps its unsaved edits; it comes to the front.
    Preferences& window = Preferences::Instance(wMain::Existing());
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace kestrolane
