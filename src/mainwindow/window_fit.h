#pragma once
// How the main window fits its screen.
//
// The window is its menu bar over the content widget of the design's client size. Where the
// screen's available area holds that, the window keeps exactly that size and cannot be resized.
// On a smaller screen (a laptop at 125 % or 150 % scaling) the window takes the available area
// instead and the content widget, at its own fixed size, scrolls inside it: every control stays
// reachable and keeps its place relative to the content widget, which is what the layout, the
// badges and the help compute with. The scrolled page follows the keyboard focus: a control that
// gets the focus out of view is scrolled into view.

#include <QSize>

class QMainWindow;
class QWidget;

namespace kestrolane {

struct WindowFit {
    QSize size;           // the window without its frame: menu bar and client area
    bool scrolls = false; // the content scrolls inside a smaller window
};

// The decision alone. designSize is the window at the design size (menu bar included), available
// the room the window may take without its frame, scrollBar the breadth of one scroll bar.
WindowFit FitWindow(QSize designSize, QSize available, int scrollBar);

// Fits a main window whose central widget is the content widget (or the scroll area this put
// around it before) to the given room, the design size being the client size plus the menu bar: in a scroll
// area named "contentScroller" when it does not fit, directly as the central widget again at the fixed design
// size when it does. Call after the window's fixed design size is set (MainWindowControls::ApplyFrame).
void FitWindowToArea(QMainWindow* window, QSize available);

// The room on the window's screen: its available area less the window frame (estimated from the
// style's title bar while the window has no frame yet).
QSize AvailableArea(const QWidget* window);

} // namespace kestrolane
