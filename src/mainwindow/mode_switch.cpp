// The mode switch: the "System Type" option buttons choose pressurized or non-pressurized mode,
// by a click or when the program selects a button (applying the preferences, opening a file).
// The switch reloads the preference defaults for a project without unsaved changes, lays the
// Parameters tab out, renews the help tags and warning table (which take the badges' places from
// the fields as laid out) and fills the fields, which runs the checks.

#include "app/wmain.h"

#include "model/error_reporting.h"
#include "model/globals.h"

namespace kestrolane {

namespace Err = ErrorReportingProperties;

void wMain::rbPressurized_Action(OptionButton& sender) {
    try {
        PressurizedFlag = sender.Index() == 0;
        Setup_Pressurized();
    } catch (...) {
        Err::Report(std::current_exception(), QStringLiteral("rbPressurized-Action"), 0);
    }
}

void wMain::Setup_Pressurized() {
    try {
        Err::ErrorReport_Spot = 0;
        if (!Globals::WeNeedToSaveFlag) Prefs_Load(true);
        Setup_Locations();
        Setup_Help();
        Params_Load();
    } catch (...) {
        Err::Report(std::current_exception(), QStringLiteral("Setup_Pressurized"), 0);
    }
}

} // namespace kestrolane
