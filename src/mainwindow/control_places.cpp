/*
 * Finds a control's window coordinates by adding each widget's pos() up its parent chain, stopping
 * at a window or the widget named "content", which count as (0, 0). A page in a tab panel's
 * stacked widget uses the panel's origin plus PageOrigin() instead, so layout need not have run.
 * MoveInWindow subtracts the parent's origin to go back.
 */
#include "mainwindow/control_places.h"

#include "mainwindow/main_window_controls.h"
#include "model/runtime_exception.h"

#include <QStackedWidget>

namespace kestrolane {

QPoint WindowOrigin(const QWidget* control) {
    const QWidget& w = Deref(control);
    // The client area is the origin of window coordinates.
    if (w.isWindow() || w.objectName() == QLatin1String("content")) return QPoint(0, 0);
    const QWidget* parent = w.parentWidget();
    if (!parent) return w.pos();
    // A page of the tab panel lies at the panel's page origin, laid out or not.
    if (qobject_cast<const QStackedWidget*>(parent))
        if (auto* panel = dynamic_cast<const TabPanel*>(parent->parentWidget()))
            return WindowOrigin(panel) + panel->PageOrigin();
    return WindowOrigin(parent) + w.pos();
}

QRect WindowRect(const QWidget* control) {
    return QRect(WindowOrigin(control), Deref(control).size());
}

void MoveInWindow(QWidget* control, int left, int top) {
    QWidget& c = Deref(control);
    const QPoint parentOrigin = c.parentWidget() ? WindowOrigin(c.parentWidget()) : QPoint(0, 0);
    // Example: with the parent's origin at (20, 30), MoveInWindow to (100, 50) moves the control
    // to (80, 20) inside its parent.
    c.move(QPoint(left, top) - parentOrigin);
}

void SetWindowLeft(QWidget* control, int left) {
    MoveInWindow(control, left, WindowOrigin(control).y());
}

void SetWindowTop(QWidget* control, int top) {
    MoveInWindow(control, WindowOrigin(control).x(), top);
}

void SetHeight(QWidget* control, int height) {
    QWidget& c = Deref(control);
    c.resize(c.width(), height);
}

void SetWidth(QWidget* control, int width) {
    QWidget& c = Deref(control);
    c.resize(width, c.height());
}

} // namespace kestrolane
