// The program's windows opened on the screen the child is given (the offscreen platform's screen
// from a configuration file, at the scale of QT_SCALE_FACTOR), as the user opens them: the main
// window, then Edit > Preferences, Help and About from its menus. test_app runs it as a child
// process, one screen a run, and reads what it prints on stdout, one line each:
//   "area: <x> <y> <w> <h>"                        the screen's available area
//   "window: <name> | <x> <y> <w> <h>"             a window's frame as it opened
//   "reached: <control> | <0 or 1>"                Preferences' OK or Cancel in view after the
//                                                  user turned the wheel over the page
//   "closed: Preferences"                          its Cancel button closed it
//
// The folder of the program's files is given in KESTROLANE_CHILD_RESOURCES.

#include "app/app.h"
#include "app/project_pictures.h"
#include "app/wmain.h"
#include "app/wsplash.h"
#include "help/whelp.h"
#include "model/globals.h"
#include "model/runtime_exception.h"
#include "prefs/window/preferences.h"

#include "../common/child_program.h"
#include "../common/wheel_events.h"

#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

using namespace kestrolane;
using kestrolane::testing::Say;

namespace {

QString numbers(const QRect& r) {
    return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

bool shown(QWidget* window) {
    return window && QTest::qWaitForWindowExposed(window);
}

void tell(const char* name, QWidget* window) {
    Say(QStringLiteral("window: %1 | %2")
            .arg(QLatin1String(name),
                 shown(window) ? numbers(window->frameGeometry()) : QStringLiteral("not shown")));
}

} // namespace

int main(int argc, char** argv) {
    App app(argc, argv);
    InstallWindowServices();
    SetResourceFolder(qEnvironmentVariable("KESTROLANE_CHILD_RESOURCES"));
    // Every message is answered at once: the windows are what this run looks at.
    Globals::SetMessageDialogHook([](const Globals::MessageRequest&) { return qint64(1); });
    app.Event_Open();
    Say(QStringLiteral("area: ") + numbers(QGuiApplication::primaryScreen()->availableGeometry()));

    wMain& main = wMain::Instance();
    main.Timer1->stop();
    tell("wMain", &main);

    Deref(main.Prefs()).trigger();
    Preferences* prefs = Preferences::Existing();
    tell("Preferences", prefs);
    if (prefs) {
        // The wheel over the page, away from any value control, as far as it goes.
        kestrolane::testing::turnWheel(prefs->GroupBox1, 10);
        QCoreApplication::processEvents();
        auto* page = prefs->findChild<QScrollArea*>(QStringLiteral("contentScroller"));
        for (QPushButton* button : {prefs->pbOK, prefs->pbCancel}) {
            const QRect place(button->mapTo(page->viewport(), QPoint(0, 0)), button->size());
            Say(QStringLiteral("reached: %1 | %2")
                    .arg(button->objectName())
                    .arg(page && page->viewport()->rect().contains(place) ? 1 : 0));
        }
        QPointer<Preferences> open = prefs;
        QTest::mouseClick(prefs->pbCancel, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!open) Say(QStringLiteral("closed: Preferences"));
    }

    wHelp& help = wHelp::Instance();
    tell("wHelp", &help);
    help.close();

    Deref(main.KestrolaneAbout()).trigger();
    tell("About", wSplash::Existing());
    // The About window is the main window's now: both go.
    delete &main;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
