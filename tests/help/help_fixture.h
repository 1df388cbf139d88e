#pragma once
// Shared helpers of the help and news tests: the real main window, every message, error report
// and system-browser request recorded, and clicks on the links of an HTML viewer.

#include "app/wmain.h"
#include "model/error_reporting.h"
#include "model/globals.h"
#include "platform/system_browser.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

namespace kestrolane::testing {

struct Recorder {
    QStringList messages;
    QStringList reports; // "label/marker" of each error report shown
    QList<QUrl> browsed; // addresses handed to the system browser
    void install() {
        Globals::SetMessageDialogHook([this](const Globals::MessageRequest& request) {
            messages << request.message;
            return qint64(1);
        });
        ErrorReportingProperties::SetShowHook([this] {
            reports << ErrorReportingProperties::ErrorReport_Module + QLatin1Char('/') +
                           QString::number(ErrorReportingProperties::ErrorReport_Spot);
        });
        platform::InstallBrowserHook([this](const QUrl& url) {
            browsed << url;
            return true;
        });
    }
    void clear() {
        messages.clear();
        reports.clear();
        browsed.clear();
    }
};

inline void closeAllWindows() {
    if (wMain* old = wMain::Existing()) delete old;
    for (QWidget* w : QApplication::topLevelWidgets())
        w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Globals::ResetState();
    ErrorReportingProperties::ResetForTests();
    Globals::SysVal = std::make_shared<SystemType>();
}

// The main window as the program opens it, its tab timer off.
inline wMain& openMainWindow() {
    wMain& w = wMain::Instance();
    w.Timer1->stop();
    return w;
}

// Clicks the link whose text is text on the viewer's page, as the user does: press and release
// on the middle of the link text.
inline bool clickLink(QTextBrowser& viewer, const QString& text) {
    const QTextCursor found = viewer.document()->find(text, 0, QTextDocument::FindCaseSensitively);
    if (found.isNull()) return false;
    QTextCursor middle(viewer.document());
    middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
    viewer.ensureCursorVisible();
    viewer.setTextCursor(middle);
    viewer.ensureCursorVisible();
    const QPoint at = viewer.cursorRect(middle).center();
    viewer.setTextCursor(QTextCursor(viewer.document()));
    QTest::mouseClick(viewer.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    return true;
}

} // namespace kestrolane::testing
