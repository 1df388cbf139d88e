#pragma once
// Window coordinates of the main window's controls: pixels from the top left corner of the
// client area, the coordinates in which the layout, the warning badges and the help of the
// Parameters tab are computed, also for a control inside a tab page or a group box.
//
// A tab page has its place in the window only once the tab panel has laid it out (when shown);
// the window origin of a page is therefore taken from the panel's own arithmetic, so these
// functions give the same answer before and after the window is first shown.

#include <QRect>

class QWidget;

namespace kestrolane {

// Top left corner of a control (or container) in window coordinates.
QPoint WindowOrigin(const QWidget* control);
// Place and size of a control in window coordinates.
QRect WindowRect(const QWidget* control);
// Moves a control so that its top left corner lies at (left, top) in window coordinates.
void MoveInWindow(QWidget* control, int left, int top);
// Window-coordinate setters of one edge, keeping the other.
void SetWindowLeft(QWidget* control, int left);
void SetWindowTop(QWidget* control, int top);
void SetHeight(QWidget* control, int height);
void SetWidth(QWidget* control, int width);

} // namespace kestrolane
