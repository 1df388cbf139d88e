#pragma once
// A key chord (Alt, Ctrl or Meta held with a key) types nothing into a window's controls: a line
// edit would otherwise insert the letter of any Alt+letter that no menu or shortcut takes (Alt+H,
// with the Help menu having no access key). The control still gets the chord, without its text,
// so that what it does with one (Ctrl+A, Ctrl+Z, the clipboard keys) is unchanged; shortcuts and
// menu access keys are matched before any key press and are not touched. AltGr is not such a
// chord: the characters it types are text.
//
// The rule sees a key press before the control's own filters do (it watches the application's
// events for the window's widgets), so key handlers never see the chord's letter, and controls
// made later (a list's cell editor) follow it too.

#include <QObject>
#include <QPointer>

class QWidget;

namespace kestrolane {

class ChordRule : public QObject {
    Q_OBJECT
public:
    // Applies the rule to every widget under root, made now or later. The rule is a child of
    // root; calling Install again for the same root changes nothing.
    static void Install(QWidget* root);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ChordRule(QWidget* root);
    QPointer<QWidget> root_;
};

} // namespace kestrolane
