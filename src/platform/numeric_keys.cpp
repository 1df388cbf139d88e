// The key rule of numeric entry fields and the key texts of key presses.

#include "platform/numeric_keys.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace kestrolane {

namespace {

using namespace KeyCode;

bool IsEditingKey(int k) {
    return k == kBackspace || k == kDelete || (k >= kLeft && k <= kDown);
}
bool IsNumberKey(int k) {
    return k == kPoint || (k >= '0' && k <= '9') || IsEditingKey(k);
}

} // namespace

bool LetThrough(FieldKeys keys, int k) {
    switch (keys) {
    case FieldKeys::Number:
        return IsNumberKey(k);
    case FieldKeys::NumberAndMinus:
        return k == kMinus || IsNumberKey(k);
    case FieldKeys::Digits:
        return (k >= '0' && k <= '9') || IsEditingKey(k);
    case FieldKeys::Fraction:
        return (k >= kPoint && k <= '9') || IsEditingKey(k);
    }
    return false;
}

// The key text of a key press, or the empty text for a key the handlers do not see.
QString KeyText(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Backspace:
        return QString(QChar(kBackspace));
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return QString(QChar(kTab));
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QString(QChar(kReturn));
    case Qt::Key_Left:
    case Qt::Key_Home:
        return QString(QChar(kLeft));
    case Qt::Key_Right:
    case Qt::Key_End:
        return QString(QChar(kRight));
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        return QString(QChar(kUp));
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        return QString(QChar(kDown));
    case Qt::Key_Delete:
        return QString(QChar(kDelete));
    default:
        return event.text().left(1);
    }
}

bool IsClipboardOrUndo(const QKeyEvent& event) {
    return event.matches(QKeySequence::Copy) || event.matches(QKeySequence::Cut) ||
           event.matches(QKeySequence::Paste) || event.matches(QKeySequence::SelectAll) ||
           event.matches(QKeySequence::Undo);
}

} // namespace kestrolane
