#include "platform/chord_rule.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace kestrolane {

namespace {

// The key press would type text although a chord modifier is held.
bool TypesWithChord(const QKeyEvent& key) {
    if (!(key.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))) return false;
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).isPrint();
}

} // namespace

ChordRule::ChordRule(QWidget* root) : QObject(root), root_(root) {
    setObjectName(QStringLiteral("ChordRule"));
    // Before the controls' own filters: a key handler must not take the letter as typed.
    QCoreApplication::instance()->installEventFilter(this);
}

void ChordRule::Install(QWidget* root) {
    if (!root || root->findChild<ChordRule*>(QString(), Qt::FindDirectChildrenOnly)) return;
    new ChordRule(root);
}

bool ChordRule::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || !root_) return false;
    auto& key = static_cast<QKeyEvent&>(*event);
    if (!TypesWithChord(key)) return false;
    auto* control = static_cast<QWidget*>(watched);
    if (control != root_ && !root_->isAncestorOf(control)) return false;
    // The same chord without its text: the control acts on it as a command or not at all.
    QKeyEvent chord(QEvent::KeyPress, key.key(), key.modifiers(), key.nativeScanCode(),
                    key.nativeVirtualKey(), key.nativeModifiers(), QString(), key.isAutoRepeat(), key.count(),
                    key.device());
    QCoreApplication::sendEvent(control, &chord);
    // Handled here: the letter reaches no parent either (an editable combo box would hand it to
    // its edit line again).
    key.accept();
    return true;
}

} // namespace kestrolane
