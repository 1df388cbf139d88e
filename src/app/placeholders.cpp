// Stand-ins until the parts that own these operations exist (see placeholders.h). Each says
// "not available" where the user asked for something, and otherwise does the least its caller
// relies on.

#include "app/placeholders.h"

#include "app/menu_bars.h"
#include "app/wmain.h"
#include "model/globals.h"
#include "prefs/window/preferences.h"

#include <QComboBox>

namespace kestrolane {

namespace {
void notAvailable(const QString& what) {
    Globals::DisplayMessage(what + QStringLiteral(" is not available in this version yet."), QString(),
                            QStringLiteral("OK"), QString(), QString(), 0, wMain::Existing());
}
} // namespace

void RunPumpCurveReport() {
    notAvailable(QStringLiteral("Printing the pump curves"));
}

void ShowPreferencesWindow() {
    // The open window keeps its unsaved edits; it comes to the front.
    Preferences& window = Preferences::Instance(wMain::Existing());
    window.show();
    window.raise();
    window.activateWindow();
}

// ---- Operations of the main window owned by other parts ---------------------------------------

void wMain::Print_Main() {
    notAvailable(QStringLiteral("Printing the chart"));
}

void wMain::Export_Chart(qint64) {
    notAvailable(QStringLiteral("Exporting the chart"));
}

void wMain::Export_ChartAndValues(qint64) {
    notAvailable(QStringLiteral("Exporting the chart with values"));
}

} // namespace kestrolane
