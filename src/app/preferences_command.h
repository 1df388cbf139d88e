#pragma once
// The Preferences window as the menu command reaches it.

namespace kestrolane {

// Shows the Preferences window, made when none is open, and brings it to the front.
void ShowPreferencesWindow();

} // namespace kestrolane
