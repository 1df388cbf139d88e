#include "platform/plain_text_box.h"

#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace kestrolane::platform {

void ShowPlainText(QTextEdit& box, const QString& text) {
    QTextDocument& document = *box.document();
    // The characters as they stand (toPlainText would show a no-break space as a space), with
    // the paragraph ends as the text writes them; a document the user has edited is not looked at.
    QString shown;
    if (!document.isModified()) {
        shown = document.toRawText();
        shown.replace(QChar::ParagraphSeparator, u'\n');
        if (shown == text) return;
    }
    if (document.isModified() || document.isEmpty()) {
        // setPlainText writes with the format at the box's cursor: after a formatted paste the
        // program's text would take on the pasted bold or colour.
        box.setCurrentCharFormat(QTextCharFormat());
        box.setPlainText(text);
        document.setModified(false);
        return;
    }
    // The unchanged beginning, then the unchanged end of what is left.
    const qsizetype most = std::min(shown.size(), text.size());
    qsizetype head = 0;
    while (head < most && shown.at(head) == text.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < most - head && shown.at(shown.size() - 1 - tail) == text.at(text.size() - 1 - tail))
        ++tail;
    // No undo step: the program's text is no edit of the user's (setPlainText, too, starts a new
    // history).
    document.setUndoRedoEnabled(false);
    QTextCursor cursor(&document);
    // One edit: the layout follows once, and this cursor does not lay its line out again to learn
    // where it stands.
    cursor.beginEditBlock();
    cursor.setPosition(static_cast<int>(head));
    cursor.setPosition(static_cast<int>(shown.size() - tail), QTextCursor::KeepAnchor);
    cursor.insertText(text.mid(head, text.size() - head - tail));
    cursor.endEditBlock();
    document.setUndoRedoEnabled(true);
    document.setModified(false);
}

} // namespace kestrolane::platform
