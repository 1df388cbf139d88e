/*
 * Fills a QComboBox for the core's PopupMenu, with signals blocked so that refilling runs no
 * change handler.
 */
#include "platform/menu_box.h"

#include "model/runtime_exception.h"

namespace kestrolane {

MenuBox::MenuBox(QWidget* parent) : QComboBox(parent) {}

void MenuBox::DeleteAllRows() {
    const QSignalBlocker block(this);
    clear();
}

void MenuBox::AddRows(const QStringList& rows) {
    const QSignalBlocker block(this);
    const bool wasEmpty = count() == 0;
    // Saved before addItems, which selects the first row of an empty box and replaces an editable
    // box's text.
    const QString text = isEditable() ? currentText() : QString();
    addItems(rows);
    if (wasEmpty) {
        setCurrentIndex(-1);
        if (isEditable()) setEditText(text);
    }
}

qint64 MenuBox::ListCount() const {
    return count();
}

QString MenuBox::List(qint64 row) const {
    // Checked as qint64 before the narrowing cast to int.
    if (row < 0 || row >= count())
        throw OutOfBoundsException(QStringLiteral("List index %1 out of bounds").arg(row));
    return itemText(static_cast<int>(row));
}

} // namespace kestrolane
