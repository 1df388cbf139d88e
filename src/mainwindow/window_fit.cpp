/*
 * Fits the main window to the room by handing its design client size to FitContentToArea with
 * fixed sizing.
 */
#include "mainwindow/window_fit.h"

#include "mainwindow/main_window_controls.h"

#include <QMainWindow>

namespace kestrolane {

void FitWindowToArea(QMainWindow* window, QSize available) {
    FitContentToArea(window, QSize(MainWindowControls::kClientWidth, MainWindowControls::kClientHeight),
                     available, WindowSizing::Fixed);
}

} // namespace kestrolane
