#pragma once
// The mouse wheel over a value control (pop-up menu, combo box, spin box, slider) that does not
// have the keyboard focus moves the page instead of the value: turning the wheel to scroll a
// window never changes an input the user has not clicked or tabbed into on the way. A control
// that has the focus keeps Qt's own behaviour and steps its value.
//
// The wheel goes on to the nearest scroll area around the control (the page); where there is
// none it is dropped. Install takes the wheel focus from each control it watches, since Qt would
// otherwise hand a control the focus on the first notch, before the control sees the wheel.

#include <QObject>

class QWidget;

namespace kestrolane {

class WheelRule : public QObject {
    Q_OBJECT
public:
    // Watches every value control under root as it is now (scroll bars are the page's own and stay
    // as they are). Calling it again for the same root watches controls made since; the rule is a
    // child of root named "WheelRule".
    static void Install(QWidget* root);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WheelRule(QObject* parent) : QObject(parent) {}
};

} // namespace kestrolane
