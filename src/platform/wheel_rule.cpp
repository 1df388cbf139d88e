#include "platform/wheel_rule.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QWheelEvent>

namespace kestrolane {

namespace {

const char* const kRuleName = "WheelRule";

bool IsValueControl(const QWidget* w) {
    if (qobject_cast<const QScrollBar*>(w)) return false;
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractSlider*>(w);
}

// The control, or a part of it such as an editable combo box's edit line, has the focus.
bool HasFocus(const QWidget* control) {
    return control->hasFocus() || control->isAncestorOf(QApplication::focusWidget());
}

// The scroll area whose page holds the control, or null.
QAbstractScrollArea* PageAround(QWidget* control) {
    for (QWidget* w = control->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w))
            if (area->viewport()->isAncestorOf(control)) return area;
    return nullptr;
}

} // namespace

void WheelRule::Install(QWidget* root) {
    if (!root) return;
    auto* rule = root->findChild<WheelRule*>(QLatin1String(kRuleName), Qt::FindDirectChildrenOnly);
    if (!rule) {
        rule = new WheelRule(root);
        rule->setObjectName(QLatin1String(kRuleName));
    }
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!IsValueControl(w)) continue;
        if (w->focusPolicy() == Qt::WheelFocus) w->setFocusPolicy(Qt::StrongFocus);
        w->removeEventFilter(rule); // once per control, however often this runs
        w->installEventFilter(rule);
    }
}

bool WheelRule::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel) return false;
    auto* control = qobject_cast<QWidget*>(watched);
    if (!control || HasFocus(control)) return false;
    auto& wheel = static_cast<QWheelEvent&>(*event);
    if (QAbstractScrollArea* page = PageAround(control)) {
        QWidget* viewport = page->viewport();
        QWheelEvent passed(viewport->mapFromGlobal(wheel.globalPosition()), wheel.globalPosition(),
                           wheel.pixelDelta(), wheel.angleDelta(), wheel.buttons(), wheel.modifiers(),
                           wheel.phase(), wheel.inverted(), wheel.source());
        QCoreApplication::sendEvent(viewport, &passed);
    }
    // Handled here: neither the control nor its parents see it (Qt would pass a wheel the
    // control ignored on up to the page a second time).
    wheel.accept();
    return true;
}

} // namespace kestrolane
