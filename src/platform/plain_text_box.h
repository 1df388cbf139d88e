#pragma once
// A text box's whole text set as plain text, changing only the part that differs.
//
// QTextEdit::setPlainText lays the whole document out again, shaping every line, however little
// changed; the program's message list changes a line or two at a time, on every key. ShowPlainText
// leaves the same document as setPlainText would (the same characters, plain, no undo history,
// not modified) but replaces only the stretch between the unchanged beginning and end, so only
// the paragraphs in it are laid out again, and the reader keeps their place. A document the user
// has edited since (typed into it, pasted formatted text) is replaced whole, as by setPlainText,
// and in the box's plain format (not in the format of what was pasted last).

class QString;
class QTextEdit;

namespace kestrolane::platform {

void ShowPlainText(QTextEdit& box, const QString& text);

} // namespace kestrolane::platform
