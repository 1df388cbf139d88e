#pragma once
// The main window's fit to its screen: the one rule of platform/window_fit.h, with the window's
// design client size.

#include "platform/window_fit.h"

class QMainWindow;

namespace kestrolane {

// Fits a main window whose central widget is the content widget (or the scroll area this put
// around it before) to the given room: the window keeps the design size (client size plus menu
// bar) where that fits, and takes the room with its content scrolling where it does not. Call
// after the window's fixed design size is set (MainWindowControls::ApplyFrame).
void FitWindowToArea(QMainWindow* window, QSize available);

} // namespace kestrolane
