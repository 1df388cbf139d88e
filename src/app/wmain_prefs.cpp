// The main window's side of applying the preferences: the feature object and the forwarders.

#include "app/app.h"
#include "app/wmain.h"
#include "model/runtime_exception.h"
#include "prefs/prefs_apply.h"

namespace kestrolane {

void wMain::ConnectPreferences() {
    prefsApply_ = new PrefsApply(*this, features_, QString::fromLatin1(App::kVersion));
    prefsApply_->Connect();
}

void wMain::Prefs_Load(bool keepModeRadio) {
    Deref(prefsApply_).Prefs_Load(keepModeRadio);
}
void wMain::Prefs_ReadFile() {
    Deref(prefsApply_).Prefs_ReadFile();
}
void wMain::Prefs_WriteFile() {
    Deref(prefsApply_).Prefs_WriteFile();
}

} // namespace kestrolane
