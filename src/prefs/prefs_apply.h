#pragma once
// Applies the preference records to the main window and the project, and reads and writes the
// preferences file for it. The file format itself is prefs/core/prefs_file.h.
//
// Made by the window under its feature parent; the constructor touches no control. Calls to the
// window's operations, its own Prefs_Load and Prefs_WriteFile included, go through the host, so
// an override of them on the window runs as it would when the window called itself. Every
// operation reports its own failures; none is thrown to the caller.

#include "mainwindow/main_window_host.h"

#include <QObject>
#include <QString>
#include <utility>

namespace kestrolane {

class PrefsApply : public QObject {
public:
    // version: the program's version, written into the preferences file.
    PrefsApply(MainWindowHost& host, QObject* owner, QString version)
        : QObject(owner), host_(host), version_(std::move(version)) {}

    // Nothing to wire: applying the preferences answers calls and connects no signal.
    void Connect() {}

    void Prefs_Load(bool keepModeRadio);
    void Prefs_ReadFile();
    void Prefs_WriteFile();

private:
    MainWindowHost& host_;
    const QString version_;
};

} // namespace kestrolane
