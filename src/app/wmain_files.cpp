// The main window's side of the project files: the recent list and the project commands are made
// here and the window's operations forward to them.

#include "app/app.h"
#include "app/wmain.h"
#include "files/project_commands.h"
#include "files/recent_list.h"
#include "model/runtime_exception.h"

namespace kestrolane {

// Makes the two objects that do the file work, each given this window, features_ and the program
// version. The forwarders below reach them through Deref, so this must run before any of those is
// called. Only the recent list is then connected; the project commands get no Connect call here.
void wMain::ConnectProjectFiles() {
    const QString version = QString::fromLatin1(App::kVersion);
    projectCommands_ = new ProjectCommands(*this, features_, version);
    recentList_ = new RecentList(*this, features_, version);
    Deref(recentList_).Connect();
}

// ---- Project commands --------------------------------------------------------------------------

void wMain::File_Open(const QString& path) {
    // Each project-file operation hands its arguments and any result straight through to
    // projectCommands_. The window keeps no state of its own for these operations.
    Deref(projectCommands_).File_Open(path);
}
bool wMain::File_SaveCheck() {
    return Deref(projectCommands_).File_SaveCheck();
}
bool wMain::File_Save(bool saveAs) {
    return Deref(projectCommands_).File_Save(saveAs);
}
void wMain::File_New() {
    Deref(projectCommands_).File_New();
}

// ---- Recent projects and the Start tab's project buttons ----------------------------------------

void wMain::Recents_LoadList() {
    // The recent-list and Start tab operations forward the same way to recentList_. Each one
    // returns the object's answer unchanged, such as whether a menu action or key was handled.
    Deref(recentList_).Recents_LoadList();
}
void wMain::Recents_WriteList() {
    Deref(recentList_).Recents_WriteList();
}
void wMain::Recents_AddToList(const QString& path) {
    Deref(recentList_).Recents_AddToList(path);
}
void wMain::Recents_Delete(qint64 index) {
    Deref(recentList_).Recents_Delete(index);
}
void wMain::Recents_Clear() {
    Deref(recentList_).Recents_Clear();
}
bool wMain::RecentMenu_Action(QAction& item) {
    return Deref(recentList_).RecentMenu_Action(item);
}
void wMain::pbNew_Action() {
    Deref(recentList_).pbNew_Action();
}
void wMain::pbOpen_Action() {
    Deref(recentList_).pbOpen_Action();
}
void wMain::pbBrowse_Action() {
    Deref(recentList_).pbBrowse_Action();
}
void wMain::lbRecents_Open() {
    Deref(recentList_).lbRecents_Open();
}
void wMain::lbRecents_Change() {
    Deref(recentList_).lbRecents_Change();
}
bool wMain::lbRecents_KeyDown(const QString& key) {
    return Deref(recentList_).lbRecents_KeyDown(key);
}
void wMain::lbRecents_DoubleClick() {
    Deref(recentList_).lbRecents_DoubleClick();
}

} // namespace kestrolane
