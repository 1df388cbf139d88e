#pragma once
// Globals' message dialog, as the core sees it: a request and the hook that answers it.
//
// The core has no widgets, so it cannot show a dialog itself: the window layer installs the
// real one and tests install their own answerer. Any answer other than 1 or 2 counts as cancel
// (0), so a caller never meets a button number it did not offer.

#include <QObject>
#include <QString>
#include <QtGlobal>
#include <functional>

namespace kestrolane::Globals {

// Icon codes: 0 note, 1 caution, 2 stop, 3 question.
struct MessageRequest {
    QString message;
    QString explanation;
    QString actionCaption;
    QString cancelCaption;    // empty: no cancel button
    QString alternateCaption; // empty: no alternate button
    qint64 icon = 0;
    QObject* parent = nullptr; // the window it is modal to; null: modal to the application
    // The button Return presses: 1 action, 0 cancel, 2 alternate. A question whose action destroys
    // something (replacing a file) makes cancel the default, so a second Return keeps what is there.
    qint64 defaultButton = 1;
};
// Shows the message and answers 1 (action), 2 (alternate) or 0 (cancel, closed otherwise, or
// failed). The window layer installs the real dialog; tests install their own answerer.
using MessageDialogHook = std::function<qint64(const MessageRequest&)>;
void SetMessageDialogHook(MessageDialogHook hook);
qint64 DisplayMessage(const QString& message, const QString& explanation, const QString& actionCaption,
                      const QString& cancelCaption, const QString& alternateCaption, qint64 icon,
                      QObject* parent, qint64 defaultButton = 1);

} // namespace kestrolane::Globals
