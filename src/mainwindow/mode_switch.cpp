// The mode switch: the "System Type" option buttons choose pressurized or non-pressurized mode,
// by a click or when the program selects a button (applying the preferences, opening a file).
// The switch lays the Parameters tab out, renews the help tags and warning table (which take the
// badges' places from the fields as laid out) and fills the fields, which runs the checks.
//
// Only a project that is still the untitled, unmodified one gets the new mode's preference
// defaults: a project opened from a file or changed by the user keeps its values. The mode is
// saved with the project, so a switch the user makes to the other mode marks it modified.

#include "mainwindow/parameter_entry.h"

#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/text_functions.h"

namespace kestrolane {

namespace Err = ErrorReportingProperties;

namespace {

// Holds nothing the user would lose: no file and no change since the defaults were applied.
bool FreshProject() {
    return MainWindowHost::UntitledProject() && !Globals::WeNeedToSaveFlag;
}

} // namespace

void ParameterEntry::rbPressurized_Action(OptionButton& sender) {
    Err::Guard("rbPressurized-Action", [&] {
        const bool pressurized = sender.Index() == 0;
        const bool changed = pressurized != host_.PressurizedFlag;
        host_.PressurizedFlag = pressurized;
        Setup_Pressurized();
        // The program's own selections (preferences, opening a file) are no change of the project.
        if (changed && !host_.LoadFlag) Globals::WeNeedToSaveFlag = true;
    });
}

void ParameterEntry::Setup_Pressurized() {
    Err::Guard("Setup_Pressurized", [&] {
        Err::ErrorReport_Spot = 0;
        if (FreshProject()) host_.Prefs_Load(true);
        host_.Setup_Locations();
        host_.Setup_Help();
        host_.Params_Load();
    });
}

} // namespace kestrolane
