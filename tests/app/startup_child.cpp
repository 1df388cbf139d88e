// The real program, started as the desktop starts it (RunProgram: the application object, the
// splash window, a document named on the command line, then the application's own exec() loop),
// with a watcher that plays a user who reads every message for a while before answering it.
// test_app runs it as a child process and reads what the watcher prints on stdout, one line each:
//   "message: <text> | <informative text>"   a message box came up (answered after kStandMilliseconds);
//                                            a line break in it is written "\n"
//   "window: <title> | <project name> | <file name>"   the main window stands, every message answered
//   "error report"                           the error-report window came up
//   "quit"                                   the event loop is ending (aboutToQuit)
// Once the main window has stood alone for a while the watcher closes it, as a user would; the
// program then ends by itself. Should nothing settle, it prints "gave up" and exits with 3.
//
// The folder of the program's files is given in KESTROLANE_CHILD_RESOURCES.

#include "../common/child_program.h"
#include "app/project_pictures.h"
#include "app/startup.h"
#include "app/wsplash.h"
#include "model/globals.h"
#include "model/records.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <cstdio>

using namespace kestrolane;

namespace {

// The splash window's time, shortened; every message stands three times as long.
constexpr int kSplashMilliseconds = 400;
constexpr int kStandMilliseconds = 3 * kSplashMilliseconds;
// The main window stands alone this long before the watcher closes it.
constexpr int kSettledMilliseconds = 1000;

using testing::Say;
using testing::VisibleTopLevel;

class Watcher : public testing::ChildWatcher {
public:
    explicit Watcher(QObject* parent) : ChildWatcher(parent, 20) {
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, this, [] { Say(QStringLiteral("quit")); });
    }

private:
    void Look() override {
        if (!reported_ && VisibleTopLevel("wErrorReporting")) {
            reported_ = true;
            Say(QStringLiteral("error report"));
        }
        QMessageBox* box = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* shown = qobject_cast<QMessageBox*>(widget); shown && shown->isVisible()) box = shown;
        if (box) {
            settled_.invalidate();
            if (box != box_) {
                box_ = box;
                standing_.start();
                // A line break in a message is written "\n", so that the message stays one line.
                Say(QStringLiteral("message: %1 | %2")
                        .arg(box->text(),
                             box->informativeText().replace(QLatin1Char('\n'), QLatin1String("\\n"))));
            } else if (standing_.elapsed() >= kStandMilliseconds && !box->buttons().isEmpty()) {
                QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
            }
            return;
        }
        QWidget* window = VisibleTopLevel("wMain");
        if (!window || VisibleTopLevel("wSplash") || closing_) {
            settled_.invalidate();
            return;
        }
        if (!settled_.isValid()) settled_.start();
        if (settled_.elapsed() < kSettledMilliseconds) return;
        closing_ = true;
        const QString project = Globals::SysVal ? Globals::SysVal->ProjectName : QString();
        Say(QStringLiteral("window: %1 | %2 | %3")
                .arg(window->windowTitle(), project, Globals::OpenSaveFileName));
        window->close();
    }

    QElapsedTimer standing_;
    QElapsedTimer settled_;
    QPointer<QMessageBox> box_;
    bool reported_ = false;
    bool closing_ = false;
};

void startWatching() {
    SetResourceFolder(qEnvironmentVariable("KESTROLANE_CHILD_RESOURCES"));
    wSplash::TimerMilliseconds = kSplashMilliseconds;
    new Watcher(qApp);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startWatching)

int main(int argc, char** argv) {
    return RunProgram(argc, argv);
}
