#pragma once
// How a window fits the screen it opens on.
//
// Every window opens inside the available area of its screen (the screen less its panels), in
// size and in place. A window whose content is one widget of a fixed design size (the main
// window, Preferences) keeps exactly that size where the area holds it; on a smaller screen (a
// laptop at 125 % or 150 % scaling) the window takes the area instead and the content widget, at
// its own fixed size, scrolls inside it: every control stays reachable and keeps its place
// relative to the content widget, which is what the layouts, the badges and the help compute
// with. The scrolled page follows the keyboard focus: a control that gets the focus out of view is
// scrolled into view. A window whose content follows its size and scrolls by itself (the help
// viewer) only opens smaller. A dialog that lays itself out (Qt's file, page-setup and print
// dialogs) opens at its own size or the room, whichever is smaller, and scrolls all but its
// buttons where even its least size is larger than the room.
//
// The area is an argument of each step, so that a test can give the room of any screen; the
// windows read it from their own screen (AvailableArea, AvailableRect).

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace kestrolane {

struct WindowFit {
    QSize size;           // the window without its frame: menu bar and client area
    bool scrolls = false; // the content scrolls inside a smaller window
};

// The decision alone. designSize is the window at the design size (menu bar included), available
// the room the window may take without its frame, scrollBar the breadth of one scroll bar (0 for
// a window whose content scrolls by itself).
WindowFit FitWindow(QSize designSize, QSize available, int scrollBar);

// Whether the user may resize a window whose content has a fixed size.
enum class WindowSizing {
    Fixed,     // the window is exactly the design size, or the room when that is smaller
    Resizable, // the window opens so, and the content scrolls at whatever size the user gives it
};

// Fits a window whose content widget has the fixed size contentSize: the central widget of a main
// window (its menu bar counts to the design size), or the one widget of a window's layout. Where
// the content does not fit it is put in a scroll area named "contentScroller" (a resizable window
// keeps it whatever the room); a fixed window on a large enough room has it directly again, at
// the fixed design size. A fixed window must already have its fixed design size.
void FitContentToArea(QWidget* window, QSize contentSize, QSize available, WindowSizing sizing);

// Opens a window whose content follows its size (and scrolls by itself) at designSize, or at the
// room when that is smaller.
void FitFreeWindowToArea(QWidget* window, QSize designSize, QSize available);

// Fits a dialog that lays itself out into area (screen coordinates) and places it there: at its
// size (before it is shown, the size it would open at), or the room where that is smaller. Where
// even its least size does not fit, its content goes into a scroll area named "contentScroller"
// that follows its size, all but a button box at the end of its layout, which stays in view below
// (a dialog of another layout scrolls whole); a dialog fitted so keeps the scroll area, and grows
// again as far as the room lets it for what its page then needs. A valid kept is the size to keep
// instead of its present one, at least its least size (an empty one: the size its layout asks for
// now, its page seen whole where it scrolls).
void FitDialogToArea(QWidget* dialog, QRect area, QSize kept = QSize());

// Keeps the dialog inside the available area of its screen: fitted as it is shown (before the
// window system maps it), again each time its layout changes while it is shown (the print dialog
// growing by its options, and back), and again whenever the window system (a window manager placing
// it) leaves it past the area; its maximum size, which the window manager honours, is the room
// there. A size the user gives it inside the area is kept. Called before the dialog is shown.
void KeepDialogInArea(QWidget* dialog);

// The window frame's breadth on each side: the frame the window system gave the window, or, while
// it has none yet (or reports one that does not hold the window), the style's frame of an inner
// window (a border, and the title bar above).
QMargins FrameMargins(const QWidget* window);

// The available area of the window's screen (the screen less its panels), in screen coordinates.
QRect AvailableRect(const QWidget* window);

// The room a window may take in area (screen coordinates): the area less the window frame.
QSize RoomIn(const QWidget* window, QRect area);

// The room a window may take on its screen: its available area less the window frame.
QSize AvailableArea(const QWidget* window);

// Moves the window so that its frame lies inside area: a window not placed before is centred on
// its parent window when it has a visible one, else on the area; one placed before keeps its place
// where that lies inside. A frame larger than the area keeps its top left corner (the title bar)
// inside.
void PlaceInArea(QWidget* window, QRect area);

} // namespace kestrolane
