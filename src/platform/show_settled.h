#pragma once
// Shows a window laid out, so that it is painted once.
//
// Showing a window posts requests that only the event loop delivers: a repaint of every child,
// and the layout requests of children that learn their size hints only when shown (a tab
// widget's pages). Where the window system answers the show with an expose at once (the
// offscreen platform, or a window shown from inside another event's handler, as the main window
// is from the splash window's close), the window is painted before those requests arrive, and
// they then lay it out and paint it all a second time. ShowSettled delivers them right after the
// show, so that the first paint is of the finished window and the only one.

class QWidget;

namespace kestrolane::platform {

void ShowSettled(QWidget* window);

} // namespace kestrolane::platform
