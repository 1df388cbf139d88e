#pragma once
// Stands in for the message dialog and the error-report window while a test runs: every message
// asked and every error report shown is kept, and each message is answered at once. The hooks it
// installs point at this object, so it is installed where it stays (a test's member) and again
// after it is assigned a fresh value.

#include "model/error_reporting.h"
#include "model/globals.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace kestrolane::testing {

struct MessageRecorder {
    QList<Globals::MessageRequest> asked; // every message, in order
    QList<qint64> answers;                // answers to the next messages, first first
    qint64 answer = 1;                    // the answer once `answers` is used up: 1 is the action
    std::function<void()> whileOpen;      // runs while a "dialog" is open, as a modal one runs events
    int reports = 0;                      // error reports shown
    QStringList reportedModules;          // the module label of each, in order

    // Both hooks.
    void install() {
        installMessages();
        installReports();
    }
    // The message dialog's hook alone: error reports go where they went.
    void installMessages() {
        Globals::SetMessageDialogHook([this](const Globals::MessageRequest& request) {
            asked.append(request);
            if (whileOpen) whileOpen();
            return answers.isEmpty() ? answer : answers.takeFirst();
        });
    }
    // The error report's hook alone: messages go where they went (the real dialog, or nowhere).
    void installReports() {
        ErrorReportingProperties::SetShowHook([this] {
            ++reports;
            reportedModules << ErrorReportingProperties::ErrorReport_Module;
        });
    }

    // The main text of every message asked.
    QStringList messages() const {
        QStringList list;
        for (const auto& r : asked)
            list << r.message;
        return list;
    }
};

} // namespace kestrolane::testing
