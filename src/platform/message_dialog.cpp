/*
 * Shows a request as a modal QMessageBox and maps the button clicked back to a number: 1 for the
 * action, 2 for the alternate, 0 for cancel or any other close. InstallMessageDialog registers it
 * as the Globals message-dialog hook.
 */
#include "platform/message_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace kestrolane::platform {

namespace {
// Maps request icon codes 0 to 3 onto Qt's icons; any other code shows no icon.
QMessageBox::Icon iconFor(qint64 code) {
    switch (code) {
    case 0:
        return QMessageBox::Information; // note
    case 1:
        return QMessageBox::Warning; // caution
    case 2:
        return QMessageBox::Critical; // stop
    case 3:
        return QMessageBox::Question; // question
    default:
        return QMessageBox::NoIcon;
    }
}
} // namespace

qint64 ShowMessageDialog(const Globals::MessageRequest& request) {
    QWidget* parent = qobject_cast<QWidget*>(request.parent);
    QMessageBox box(parent);
    box.setIcon(iconFor(request.icon));
    // Plain text, so markup characters in the message are shown as written.
    box.setTextFormat(Qt::PlainText);
    box.setText(request.message);
    box.setInformativeText(request.explanation);
    QPushButton* action = box.addButton(request.actionCaption, QMessageBox::AcceptRole);
    QPushButton* cancel = nullptr;
    QPushButton* alternate = nullptr;
    // The cancel and alternate buttons exist only when their captions are non-empty; the action
    // button is always added.
    if (!request.cancelCaption.isEmpty())
        cancel = box.addButton(request.cancelCaption, QMessageBox::RejectRole);
    if (!request.alternateCaption.isEmpty())
        alternate = box.addButton(request.alternateCaption, QMessageBox::DestructiveRole);
    // A default the dialog does not have falls back on the action button.
    QPushButton* preferred = request.defaultButton == 0   ? cancel
                             : request.defaultButton == 2 ? alternate
                                                          : nullptr;
    box.setDefaultButton(preferred ? preferred : action);
    // Escape picks cancel only when a cancel button exists; any close that clicks no known button
    // answers 0.
    if (cancel) box.setEscapeButton(cancel);
    // Without a parent the dialog is modal to the whole application, else to its window.
    box.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (clicked == action) return 1;
    // The null checks stop a null clickedButton from matching an absent button.
    if (cancel && clicked == cancel) return 0;
    if (alternate && clicked == alternate) return 2;
    return 0;
}

void InstallMessageDialog() {
    Globals::SetMessageDialogHook(&ShowMessageDialog);
}

} // namespace kestrolane::platform
