#pragma once
// The recent-projects list as the main window shows it: the Start tab's list lbRecents with its
// buttons New, Open and Browse, and the File menu's Open Recent submenu. The window forwards its
// Recents_* and Start-tab handlers here.
//
// The list and its file are a RecentProjects (files/core/recent_projects.h) owned by this object;
// host.Recents mirrors its entries, and after every change the Start tab's rows and the submenu's
// items are rebuilt from it. Opening and New go through the host, so that the window's (and a
// subclass's) File_Open and File_New run.
//
// The connections and the key filter use this object as their context or parent: deleting it
// ends them while the controls still exist.

#include "mainwindow/main_window_host.h"
#include "model/records.h"

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

class QAction;

namespace kestrolane {

class RecentProjects;

class RecentList : public QObject {
public:
    // version: the program's short version, written into the list's file. Touches no control.
    RecentList(MainWindowHost& host, QObject* owner, QString version);

    // Makes the list and its file, wires the Start tab's list and buttons, loads the list.
    void Connect();

    // host.Recents, lbRecents and the Open Recent submenu are rebuilt together after every change.
    void Recents_LoadList();
    void Recents_WriteList();
    // Makes the file at path the newest entry, described by the project names; writes, reloads.
    void Recents_AddToList(const QString& path);
    // Removes the entry shown at index; an index outside the list (-1: no row) does nothing.
    void Recents_Delete(qint64 index);
    void Recents_Clear(); // in memory only
    // An Open Recent item was chosen: opens its file, or clears the list. Answers false.
    bool RecentMenu_Action(QAction& item);
    void pbNew_Action();
    void pbOpen_Action();
    void pbBrowse_Action();
    void lbRecents_Open();
    void lbRecents_Change();
    bool lbRecents_KeyDown(const QString& key); // answers false: the list handles the key too
    void lbRecents_DoubleClick();

private:
    void showRecents(const std::vector<RecentTypePtr>& entries);
    void openSelectedRecent(bool checkSelection, const QString& label);

    MainWindowHost& host_;
    const QString version_;
    std::shared_ptr<RecentProjects> recentProjects_; // the list and its file; made by Connect()
};

} // namespace kestrolane
