// Stand-ins until the parts that own these operations exist (see placeholders.h). Each says
// "not available" where the user asked for something, and otherwise does the least its caller
// relies on.

#include "app/placeholders.h"

#include "app/menu_bars.h"
#include "app/wmain.h"
#include "model/globals.h"

#include <QComboBox>

namespace kestrolane {

namespace {
void notAvailable(const QString& what) {
    Globals::DisplayMessage(what + QStringLiteral(" is not available in this version yet."), QString(),
                            QStringLiteral("OK"), QString(), QString(), 0, wMain::Existing());
}
} // namespace

void MakeSharedPrinter() {}

void PageSetupSharedPrinter() {
    notAvailable(QStringLiteral("Page Setup"));
}

void RunPumpCurveReport() {
    notAvailable(QStringLiteral("Printing the pump curves"));
}

void ShowPreferencesWindow() {
    notAvailable(QStringLiteral("The Preferences window"));
}

void SetupHelpMenu(MenuBarBase&) {}

// ---- Operations of the main window owned by other parts ---------------------------------------

// Stand-in for opening a project: asks the save question as opening does, then tells the user.
void wMain::File_Open(const QString&) {
    if (!File_SaveCheck()) return;
    notAvailable(QStringLiteral("Opening project files"));
}

// The save question before the current project is discarded.
bool wMain::File_SaveCheck() {
    if (!Globals::WeNeedToSaveFlag) return true;
    const qint64 answer =
        Globals::DisplayMessage(QStringLiteral("Do you want to save the changes to \"") +
                                    Globals::OpenSaveFileName + QStringLiteral("\"?"),
                                QStringLiteral("Any unsaved changes will be lost."), QStringLiteral("Save"),
                                QStringLiteral("Cancel"), QStringLiteral("Don't Save"), 3, this);
    if (answer == 1) return File_Save(false);
    if (answer == 2) {
        Globals::WeNeedToSaveFlag = false;
        Globals::OpenSaveFileName = QString::fromLatin1(kUntitled);
        Globals::OpenSaveFilePath = QString::fromLatin1(kUntitled);
        return true;
    }
    return false;
}

// Stand-in for saving: nothing can be written yet, so it tells the user and answers "not saved".
bool wMain::File_Save(bool) {
    notAvailable(QStringLiteral("Saving project files"));
    return false;
}

// Stand-in for a new project: after the save question, an untitled project with no pumps
// selected, on the Start tab. The preference defaults are not applied yet.
void wMain::File_New() {
    if (!File_SaveCheck()) return;
    Globals::OpenSaveFileName = QString::fromLatin1(kUntitled);
    Globals::OpenSaveFilePath = QString::fromLatin1(kUntitled);
    CurveList.clear();
    Globals::WeNeedToSaveFlag = false;
    if (tabMain) tabMain->setCurrentIndex(0);
}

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
