// The real program (RunProgram: the application object, the splash window, then the application's
// own exec() loop) quit while its news page decodes a picture. test_news_page runs it as a child
// process against its news server and reads what it prints on stdout, one line each:
//   "decoding"                   the news picture has reached its decoding; the window is closed
//   "quit: <n> decoding"         the event loop is ending (aboutToQuit), n pictures being decoded
//   "ended: <n> decoding"        RunProgram has returned (the application object is gone)
//   "message: <text>"            a message box came up (answered at once)
//   "error report"               the error-report window came up
// The picture waits before its decoding (the decoder's test gate) until the loop is ending, so
// that it is decoded while the program ends. Should nothing settle, it prints "gave up" and exits
// with 3. The folder of the program's files is given in KESTROLANE_CHILD_RESOURCES.

#include "../common/child_program.h"
#include "app/project_pictures.h"
#include "app/startup.h"
#include "app/wsplash.h"
#include "platform/picture_decoder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

using namespace kestrolane;

namespace {

using testing::Say;
using testing::VisibleTopLevel;

class Watcher : public testing::ChildWatcher {
public:
    explicit Watcher(QObject* parent) : ChildWatcher(parent, 10) {
        connect(qApp, &QCoreApplication::aboutToQuit, this, [] {
            Say(QStringLiteral("quit: %1 decoding").arg(platform::PictureDecoder::Busy()));
            platform::PictureDecoder::ShutGateForTests(false);
        });
    }

private:
    void Look() override {
        if (!reported_ && VisibleTopLevel("wErrorReporting")) {
            reported_ = true;
            Say(QStringLiteral("error report"));
        }
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                Say(QStringLiteral("message: ") + box->text());
                if (!box->buttons().isEmpty()) box->buttons().first()->click();
                return;
            }
        QWidget* window = VisibleTopLevel("wMain");
        if (closing_ || !window || VisibleTopLevel("wSplash") || platform::PictureDecoder::Busy() == 0)
            return;
        closing_ = true;
        Say(QStringLiteral("decoding"));
        window->close(); // the user closes the program's last window
    }

    bool reported_ = false;
    bool closing_ = false;
};

void startWatching() {
    SetResourceFolder(qEnvironmentVariable("KESTROLANE_CHILD_RESOURCES"));
    wSplash::TimerMilliseconds = 200;
    platform::PictureDecoder::ShutGateForTests(true);
    new Watcher(qApp);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startWatching)

int main(int argc, char** argv) {
    const int status = RunProgram(argc, argv);
    Say(QStringLiteral("ended: %1 decoding").arg(platform::PictureDecoder::Busy()));
    return status;
}
