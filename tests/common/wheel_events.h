#pragma once
// The mouse wheel as the window system delivers it: spontaneous, through the application's
// notify, so that Qt's own wheel focus and propagation take part in what a test sees.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

namespace kestrolane::testing {

// Turns the wheel by the notches (positive: towards the user, which moves a page down and a list
// to its next row) over the middle of the widget.
inline void turnWheel(QWidget* target, int notches) {
    const QPoint local = target->rect().center();
    QWheelEvent wheel(QPointF(local), QPointF(target->mapToGlobal(local)), QPoint(),
                      QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(target, &wheel);
}

// Where the pointer is over the control: the edit line of an editable combo box.
inline QWidget* wheelTarget(QComboBox* box) {
    return box->isEditable() ? static_cast<QWidget*>(box->lineEdit()) : box;
}

} // namespace kestrolane::testing
