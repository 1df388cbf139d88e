#pragma once
// The project as a document: Open, Save / Save As, New and the save-changes question, for the
// main window, which forwards its File_* operations here.
//
// Every operation of the window it needs, its own File_SaveCheck and File_Save included, is
// called through the host, so that the window's (and a subclass's) version runs. It connects no
// signal: the menu commands and the Start tab call it through the window.

#include "mainwindow/main_window_host.h"

#include <QObject>
#include <QString>

namespace kestrolane {

class ProjectCommands : public QObject {
public:
    // version: the program's short version, written into saved projects. Touches no control.
    ProjectCommands(MainWindowHost& host, QObject* owner, QString version);

    // Answers whether the caller may go on: true when nothing needed saving, the project was
    // saved or the user chose not to save; false on Cancel or a failed save.
    bool File_SaveCheck();
    // Opens a project: the file at path, or the one the open dialog asks for when path is empty.
    void File_Open(const QString& path);
    // Answers whether the project was written. An untitled project, or saveAs, asks for the path.
    bool File_Save(bool saveAs);
    void File_New();

private:
    MainWindowHost& host_;
    const QString version_;
};

} // namespace kestrolane
