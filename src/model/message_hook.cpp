// Globals' message dialog: the hook the window layer (or a test) installs, and DisplayMessage,
// which answers only 1, 2 or 0 whatever the hook returns. Without a hook there is nobody to
// answer: the message goes to the terminal and counts as cancelled.

#include "model/message_hook.h"

#include "model/error_reporting.h"

#include <cstdio>

namespace kestrolane::Globals {

namespace Err = ErrorReportingProperties;

namespace {
MessageDialogHook& messageHook() {
    static MessageDialogHook hook;
    return hook;
}
} // namespace

void SetMessageDialogHook(MessageDialogHook hook) {
    messageHook() = std::move(hook);
}

qint64 DisplayMessage(const QString& message, const QString& explanation, const QString& actionCaption,
                      const QString& cancelCaption, const QString& alternateCaption, qint64 icon,
                      QObject* parent, qint64 defaultButton) {
    return Err::GuardOr<qint64>(0, "Global-DisplayMessage", [&]() -> qint64 {
        const MessageRequest request{
            message, explanation, actionCaption, cancelCaption, alternateCaption, icon, parent, defaultButton,
        };
        if (messageHook()) {
            const qint64 answer = messageHook()(request);
            return (answer == 1 || answer == 2) ? answer : 0;
        }
        // No window layer: tell it on the terminal; nobody can answer, which counts as cancel.
        std::fprintf(stderr, "%s\n%s\n", qPrintable(message), qPrintable(explanation));
        return 0;
    });
}

} // namespace kestrolane::Globals
