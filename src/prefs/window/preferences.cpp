#include "prefs/window/preferences.h"

#include "model/error_reporting.h"
#include "platform/chord_rule.h"
#include "platform/wheel_rule.h"
#include "platform/window_fit.h"

namespace kestrolane {

QPointer<Preferences> Preferences::open_;

Preferences& Preferences::Instance(QWidget* owner) {
    if (!open_) open_ = new Preferences(owner);
    return *open_;
}

Preferences* Preferences::Existing() {
    return open_.data();
}

Preferences::Preferences(QWidget* owner) : QWidget(owner, Qt::Window) {
    // Closing ends the window and its working copy; the next request builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    Constructor();
}

Preferences::~Preferences() = default;

void Preferences::Constructor() {
    ErrorReportingProperties::Guard(QStringLiteral("Constructor - Prefs"), [this](qint64& spot) {
        PrefsTemp[0] = std::make_shared<PrefType>();
        PrefsTemp[1] = std::make_shared<PrefType>();
        spot = 1;
        TempPipeData = std::make_shared<PipeClassType>();
        TempPipeData->Constructor();
        Layout();
        CreateControls();
        // Inside the available area of the screen it opens on, scrolling where that is smaller.
        FitToScreen(AvailableRect(this));
        WatchInsertions();
        // As in the main window: the wheel steps only a focused pop-up, and a key chord types
        // nothing into a field.
        WheelRule::Install(this);
        ChordRule::Install(this);
        // The lists open before the window does.
        lbPipeCoeff_Open(lbPipeCoeff);
        lbPipeType_Open(lbPipeType);
        lbPipeSize_Open(lbPipeSize);
        Event_Open();
    });
}

} // namespace kestrolane
