#pragma once
// The key rule of numeric entry fields, shared by every window that has them: which keys a field
// takes, told by the one-character key text that key handlers receive.
//
// Key texts (KeyCode): Backspace 8, Tab and Shift+Tab 9, Return and the keypad's Enter 13, the
// arrows 28 to 31, Home and Page Up as left and up, End and Page Down as right and down, Delete
// 127, any other key by the first character of its text; keys without text (modifiers alone,
// function keys) give the empty text, which no handler needs to see.

#include <QString>

class QKeyEvent;

namespace kestrolane {

// Character codes of the keys the key handlers test.
namespace KeyCode {
constexpr int kBackspace = 8, kTab = 9, kReturn = 13;
constexpr int kLeft = 28, kRight = 29, kUp = 30, kDown = 31;
constexpr int kMinus = 45, kPoint = 46, kSlash = 47, kDelete = 127;
} // namespace KeyCode

// The keys a numeric field takes besides the editing and navigation keys: the characters of a
// number, with the minus (a lift), digits only (a count) or the slash of a fraction (the orifice
// size).
enum class FieldKeys { Number, NumberAndMinus, Digits, Fraction };

// Whether a field of the given kind takes the key of character code k (KeyCode).
bool LetThrough(FieldKeys keys, int k);

// The key text of a key press (see above), or the empty text.
QString KeyText(const QKeyEvent& event);

// The clipboard and undo shortcuts (Ctrl+C, X, V, A, Z): they bypass the key handlers, and
// pasted text is filtered by the insertion filter instead.
bool IsClipboardOrUndo(const QKeyEvent& event);

} // namespace kestrolane
