/*
 * Tells, from the global open/save file name, whether the open project lacks a file of its own.
 */
#include "mainwindow/main_window_host.h"

#include "model/globals.h"
#include "model/text_functions.h"

namespace kestrolane {

bool MainWindowHost::UntitledProject() {
    // An empty name counts as untitled without any comparison; otherwise Text::SameText compares
    // it with kUntitled.
    return Globals::OpenSaveFileName.isEmpty() ||
           Text::SameText(Globals::OpenSaveFileName, QString::fromLatin1(kUntitled));
}

} // namespace kestrolane
