// The program's windows opened on the screen the child is given (the offscreen platform's screen
// from a configuration file, at the scale of QT_SCALE_FACTOR), as the user opens them: the main
// window, then Edit > Preferences, Help and About from its menus. test_app runs it as a child
// process, one screen a run, and reads what it prints on stdout, one line each:
//   "area: <x> <y> <w> <h>"                        the screen's available area
//   "window: <name> | <x> <y> <w> <h>"             a window's frame as it opened
//   "client: Preferences | <w> <h>"                its size without the frame
//   "seen: <control> | <x> <y> <w> <h> | <x> <y> <w> <h> | <0 or 1>"
//                                                  Preferences' OK, Cancel and Restore Defaults as
//                                                  it opened, before any scrolling: the place in
//                                                  the window, the place on the screen, and
//                                                  whether all of it can be seen
//   "closed: Preferences"                          a click where OK is seen closed it
//
// Given a dialog's name as its argument ("Open", "Save As", "Export", "Page Setup", "Print"), the
// child fills in the charted sample design (so that Print and Export are offered) and opens that
// dialog from the File menu instead, and says, besides the area:
//   "dialog: <name> | <x> <y> <w> <h>"             the dialog's frame as it opened ("Print, options
//                                                  shown" after its Options button was clicked)
//   "button: <name> | <role> | <x> <y> <w> <h> | <0 or 1>"
//                                                  each button of its button box: its role
//                                                  (accept, reject, other), its place on the
//                                                  screen, and whether all of it can be seen
//   "closed: <name>"                               its reject button closed it
//
// Given "--window-manager <times>", on the X display of a real window manager (test_app runs it
// under openbox), the child opens Page Setup by its key chord that many times and says, measured on
// the X server in its pixels, once the window manager has placed each opening:
//   "xarea: <x> <y> <w> <h>"                       the work area the window manager leaves windows
//   "xdialog: Page Setup | <x> <y> <w> <h>"        the dialog's X window with the frame around it
//   "xbutton: Page Setup | <role> | <x> <y> <w> <h> | <0 or 1>"
//                                                  each button, as for the other dialogs
//   "closed: Page Setup"                           its Cancel button closed it
// and then opens Print by its key chord, shows its options and hides them again:
//   "xprint: <opened, shown or hidden> | <w> <h>"  its X window without the frame, each time settled
//
// Given "--about <times>" on the display of a real window manager (test_app runs it under openbox),
// with a busy thread beside it, the child opens About from the Help menu that many times with real
// X input (xdotool, through the XTEST extension), by the mouse and by Alt+E, Right, Return in
// turn, and closes it by a click on its picture; given "--about <times> minimise", it asks the
// window manager to minimise each opening instead, as a pager does, and then brings the main
// window back as a task bar does. It says, measured on the X server:
//   "xarea: <x> <y> <w> <h>"                       the work area the window manager leaves windows
//   "xabout: <i> | <0 or 1> | <x> <y> <w> <h>"     the i-th opening: whether its X window was
//                                                  mapped and held by the window manager as a
//                                                  normal window, and its frame
//   "xhints: About | <flags> <functions> <decorations>"
//                                                  what the first opening told the window manager
//                                                  of its frame (_MOTIF_WM_HINTS)
//   "closed: About <i>"                            the click (or the minimising) closed it
//   "key: wMain | <0 or 1>"                        at the end, whether a key the user typed
//                                                  reached the main window
// Given "--kept-dialogs <name> <times> [<name> <times>...]", on the X display of a real window
// manager, the child fills in the charted sample design and opens each dialog named ("Open", "Save
// As", "Export", "Page Setup", "Print") that many times in a row as the user does (its key chord;
// Export's "Chart Only" by clicks in the File menu), and says, besides "xarea", once each opening
// has settled on the X server and in Qt's layout:
//   "xkept: <name> | <x> <y> <w> <h> | <w> <h> | <w> <h>"
//                                                  its X window with the frame around it, the X
//                                                  window without it, and the size Qt's layout
//                                                  gives the dialog, in the X server's pixels
//   "xkeptbutton: <name> | <role> | <x> <y> <w> <h>"
//                                                  each button where Qt's layout puts it in the
//                                                  dialog's X window, in its pixels
//   "closed: <name>"                               its reject button closed it
//
// Given "Splash", the child shows the splash window as the program starts and closes it by a
// click on its version text, then opens About from the Help menu and closes it by a click on its
// picture. For each (<window>: Splash, About) it says, besides the area:
//   "window: <window> | <x> <y> <w> <h>"           its frame as it opened
//   "client: <window> | <x> <y> <w> <h>"           the window without its frame
//   "framed: <window> | <w> <h>"                   for the splash at start-up, fitted before any
//                                                  window system frame was known: its size in
//                                                  the style's frame, a title bar above and a
//                                                  border around, as a window manager frames it
//   "label: <window> <label> | <x> <y> <w> <h> | <pixel size> | <w> <h>"
//                                                  each text's place in the window, its font's
//                                                  size, and the size its text takes wrapped at
//                                                  the label's width
//   "picture: <window> | <difference>"             the mean difference (0 to 255 a channel) of
//                                                  the window's pixels outside its texts from the
//                                                  splash picture drawn at the window's size
//   "closed: <window>"                             the click closed it
//
// The folder of the program's files is given in KESTROLANE_CHILD_RESOURCES.

#include "app/app.h"
#include "app/project_pictures.h"
#include "app/wmain.h"
#include "app/wsplash.h"
#include "files/file_types.h"
#include "help/whelp.h"
#include "model/globals.h"
#include "model/runtime_exception.h"
#include "prefs/window/preferences.h"

#include "../common/child_program.h"
#include "../common/sample_design.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <thread>
#include <utility>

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

QString role(QDialogButtonBox::ButtonRole role) {
    if (role == QDialogButtonBox::AcceptRole) return QStringLiteral("accept");
    if (role == QDialogButtonBox::RejectRole) return QStringLiteral("reject");
    return QStringLiteral("other");
}

// The shown buttons of the dialog's button box.
QList<QAbstractButton*> buttonsOf(QWidget* dialog) {
    QList<QAbstractButton*> shownButtons;
    for (QDialogButtonBox* box : dialog->findChildren<QDialogButtonBox*>())
        for (QAbstractButton* button : box->buttons())
            if (button->isVisible()) shownButtons << button;
    return shownButtons;
}

QAbstractButton* buttonOf(QWidget* dialog, QDialogButtonBox::ButtonRole wanted) {
    for (QAbstractButton* button : buttonsOf(dialog)) {
        auto* box = qobject_cast<QDialogButtonBox*>(button->parentWidget());
        if (box && box->buttonRole(button) == wanted) return button;
    }
    return nullptr;
}

void tellDialog(const QString& name, QWidget* dialog) {
    Say(QStringLiteral("dialog: %1 | %2").arg(name, numbers(dialog->frameGeometry())));
    for (QAbstractButton* button : buttonsOf(dialog)) {
        auto* box = qobject_cast<QDialogButtonBox*>(button->parentWidget());
        // Seen whole: no part of it is cut off by what it sits in (a scrolled page, the window).
        const bool whole = (QRegion(button->rect()) - button->visibleRegion()).isEmpty();
        Say(QStringLiteral("button: %1 | %2 | %3 | %4")
                .arg(name, role(box ? box->buttonRole(button) : QDialogButtonBox::InvalidRole),
                     numbers(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())))
                .arg(whole ? 1 : 0));
    }
}

// Opens the dialog named from the File menu and looks at it from inside its own event loop; the
// print dialog shows its options too. The user's click on its reject button closes it.
void openDialog(wMain& main, const QString& name) {
    QAction* command = name == QLatin1String("Open")         ? main.FileOpen()
                       : name == QLatin1String("Save As")    ? main.FileSaveAs()
                       : name == QLatin1String("Export")     ? main.ExportChart()
                       : name == QLatin1String("Page Setup") ? main.FilePageSetup()
                       : name == QLatin1String("Print")      ? main.FilePrint()
                                                             : nullptr;
    if (!command) return;
    // The menus bring their items up to date as they open.
    emit Deref(Deref(main.FileMenu()).menu()).aboutToShow();
    emit Deref(Deref(main.FileExport()).menu()).aboutToShow();
    bool closed = false;
    QTimer::singleShot(0, [name, &closed] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!shown(dialog)) return;
        tellDialog(name, dialog);
        if (name == QLatin1String("Print")) {
            if (QAbstractButton* options = buttonOf(dialog, QDialogButtonBox::ResetRole)) {
                QTest::mouseClick(options, Qt::LeftButton);
                QCoreApplication::processEvents(); // the dialog grows as its layout asks
                tellDialog(name + QStringLiteral(", options shown"), dialog);
            }
        }
        if (QAbstractButton* cancel = buttonOf(dialog, QDialogButtonBox::RejectRole))
            QTest::mouseClick(cancel, Qt::LeftButton);
        closed = !dialog->isVisible();
        // Whatever happened, the command goes on.
        if (!closed) static_cast<QDialog*>(dialog)->done(QDialog::Rejected);
    });
    command->trigger();
    if (closed) Say(QStringLiteral("closed: ") + name);
}

// ---- Under a real window manager ------------------------------------------------------------

// What an X utility prints about the display (x11-utils' xwininfo and xprop).
QString xQuery(const QString& program, const QStringList& arguments) {
    QProcess query;
    query.start(program, arguments);
    if (!query.waitForFinished(20000)) return {};
    return QString::fromUtf8(query.readAllStandardOutput());
}

// The numbers after the first "=" of an xprop line, or after the label of an xwininfo line.
QList<int> numbersAfter(const QString& text, const QString& label) {
    QList<int> values;
    const qsizetype at = text.indexOf(label);
    if (at < 0) return values;
    const QString line = text.mid(at + label.size()).section(QLatin1Char('\n'), 0, 0);
    for (const QString& n : line.split(QRegularExpression(QStringLiteral("[ ,]+")), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int value = n.toInt(&ok);
        if (ok) values << value;
    }
    return values;
}

// The area the window manager leaves windows (_NET_WORKAREA of the first desktop), in pixels.
QRect xWorkArea() {
    const QList<int> n = numbersAfter(
        xQuery(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_WORKAREA")}),
        QStringLiteral("="));
    return n.size() >= 4 ? QRect(n[0], n[1], n[2], n[3]) : QRect();
}

// The window the user sees: the X window of the dialog with the frame the window manager put around
// it, once the window manager has mapped it (a null rectangle before). client is set to the dialog's
// own X window.
QRect xFrame(WId window, QRect* client) {
    const QString id = QString::number(window);
    const QString info = xQuery(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    if (!info.contains(QLatin1String("IsViewable"))) return {};
    const QList<int> extents = numbersAfter(
        xQuery(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")}),
        QStringLiteral("="));
    if (extents.size() != 4) return {};
    const QList<int> x = numbersAfter(info, QStringLiteral("Absolute upper-left X:"));
    const QList<int> y = numbersAfter(info, QStringLiteral("Absolute upper-left Y:"));
    const QList<int> w = numbersAfter(info, QStringLiteral("Width:"));
    const QList<int> h = numbersAfter(info, QStringLiteral("Height:"));
    if (x.isEmpty() || y.isEmpty() || w.isEmpty() || h.isEmpty()) return {};
    *client = QRect(x[0], y[0], w[0], h[0]);
    // _NET_FRAME_EXTENTS: left, right, top, bottom.
    return client->marginsAdded(QMargins(extents[0], extents[2], extents[1], extents[3]));
}

// The dialog's X window with its frame (and in client the window without it), once the window
// manager has placed it: the same for a number of looks in a row, and inside the area, or, should it
// never get there, as it is after many looks (the test then says where it was).
QRect settledFrame(QDialog* dialog, QRect area, QRect* client) {
    constexpr int kSameLooks = 10;  // looks in a row with nothing changed
    constexpr int kMostLooks = 120; // then it is told as it is
    QEventLoop settled;
    QTimer poll;
    poll.setInterval(50);
    QRect last;
    int same = 0;
    int looks = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const QRect frame = xFrame(dialog->winId(), client);
        ++looks;
        same = frame == last && !frame.isNull() ? same + 1 : 0;
        last = frame;
        if (looks < kMostLooks && (same < kSameLooks || !area.contains(frame))) return;
        poll.stop();
        settled.quit();
    });
    poll.start();
    settled.exec();
    return last;
}

// Says where the dialog and its buttons ended, as the user sees them.
void tellSettled(QDialog* dialog, QRect area) {
    QRect client;
    const QRect frame = settledFrame(dialog, area, &client);
    Say(QStringLiteral("xdialog: Page Setup | ") + numbers(frame));
    const qreal ratio = dialog->devicePixelRatioF();
    for (QAbstractButton* button : buttonsOf(dialog)) {
        auto* box = qobject_cast<QDialogButtonBox*>(button->parentWidget());
        const QPoint at = button->mapTo(dialog, QPoint(0, 0));
        const QRect seen(client.x() + qRound(at.x() * ratio), client.y() + qRound(at.y() * ratio),
                         qRound(button->width() * ratio), qRound(button->height() * ratio));
        const bool whole = (QRegion(button->rect()) - button->visibleRegion()).isEmpty();
        Say(QStringLiteral("xbutton: Page Setup | %1 | %2 | %3")
                .arg(role(box ? box->buttonRole(button) : QDialogButtonBox::InvalidRole), numbers(seen))
                .arg(whole ? 1 : 0));
    }
}

// Opens Page Setup by its key chord, as the user does, times times on the display of a real window
// manager, and says where each opening ended on the X server ("xarea", "xdialog", "xbutton"); the
// user's click on Cancel closes it.
void pageSetupUnderWindowManager(wMain& main, int times) {
    const QRect area = xWorkArea();
    Say(QStringLiteral("xarea: ") + numbers(area));
    for (int i = 0; i < times; ++i) {
        // The chord goes to the active window, as the user's keys do.
        main.activateWindow();
        if (!QTest::qWaitForWindowActive(&main)) Say(QStringLiteral("not active: wMain"));
        bool closed = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !shown(dialog)) return;
            tellSettled(dialog, area);
            if (QAbstractButton* cancel = buttonOf(dialog, QDialogButtonBox::RejectRole))
                QTest::mouseClick(cancel, Qt::LeftButton);
            closed = !dialog->isVisible();
            if (!closed) dialog->done(QDialog::Rejected);
        });
        QTest::keyClick(&main, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        if (closed) Say(QStringLiteral("closed: Page Setup"));
    }
}

// Opens Print by its key chord on the display of a real window manager, shows its options and hides
// them again by its Options button, and says the size of its X window (without the frame) each time
// it has settled ("xprint: opened | shown | hidden | <w> <h>").
void printUnderWindowManager(wMain& main) {
    const QRect area = xWorkArea();
    main.activateWindow();
    if (!QTest::qWaitForWindowActive(&main)) Say(QStringLiteral("not active: wMain"));
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !shown(dialog)) return;
        const auto tellSize = [&](const char* when) {
            QRect client;
            settledFrame(dialog, area, &client);
            Say(QStringLiteral("xprint: %1 | %2 %3")
                    .arg(QLatin1String(when))
                    .arg(client.width())
                    .arg(client.height()));
        };
        tellSize("opened");
        if (QAbstractButton* options = buttonOf(dialog, QDialogButtonBox::ResetRole)) {
            QTest::mouseClick(options, Qt::LeftButton);
            tellSize("shown");
            QTest::mouseClick(options, Qt::LeftButton);
            tellSize("hidden");
        }
        dialog->done(QDialog::Rejected);
    });
    QTest::keyClick(&main, Qt::Key_P, Qt::ControlModifier);
}

// ---- About under a real window manager -----------------------------------------------------

// Runs xdotool, whose input reaches the X server as the user's does (XTEST), and waits for it.
void xdo(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    tool.waitForFinished(20000);
}

// Whether the X window is mapped and the window manager holds it as a normal window: neither
// minimised (iconic) nor withdrawn (no WM_STATE).
bool xNormal(WId window) {
    const QString id = QString::number(window);
    return xQuery(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id})
               .contains(QLatin1String("IsViewable")) &&
           xQuery(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("WM_STATE")})
               .contains(QLatin1String("window state: Normal"));
}

// Looks at the program, its events running, every 50 ms until test has held for same looks in a
// row; answers false should that not come within a generous number of looks.
bool holds(const std::function<bool()>& test, int same = 1) {
    constexpr int kMostLooks = 400;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(50);
    int inRow = 0;
    int looks = 0;
    bool held = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        inRow = test() ? inRow + 1 : 0;
        held = inRow >= same;
        if (held || ++looks >= kMostLooks) loop.quit();
    });
    poll.start();
    loop.exec();
    return held;
}

// What the window tells the window manager of its frame (_MOTIF_WM_HINTS): its flags, functions
// and decorations, as numbers; empty when it tells nothing.
QString motifHints(WId window) {
    const QString text = xQuery(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window),
                                                          QStringLiteral("_MOTIF_WM_HINTS")});
    if (!text.contains(QLatin1Char('='))) return {};
    QStringList values;
    for (const QString& n :
         text.section(QLatin1Char('='), 1).split(QLatin1Char(','), Qt::SkipEmptyParts).mid(0, 3)) {
        bool ok = false;
        const uint value = n.trimmed().toUInt(&ok, 0);
        if (ok) values << QString::number(value);
    }
    return values.join(QLatin1Char(' '));
}

// A point of a widget in the X server's pixels: its window's X window, as the window manager
// placed it, and the point's place in the window at the screen's scale.
QPoint xPoint(QWidget* widget, QPoint local) {
    QWidget* window = widget->window();
    const QString info =
        xQuery(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window->winId())});
    const QList<int> x = numbersAfter(info, QStringLiteral("Absolute upper-left X:"));
    const QList<int> y = numbersAfter(info, QStringLiteral("Absolute upper-left Y:"));
    if (x.isEmpty() || y.isEmpty()) return {};
    const QPoint at = widget->mapTo(window, local);
    const qreal ratio = window->devicePixelRatioF();
    return QPoint(x[0] + qRound(at.x() * ratio), y[0] + qRound(at.y() * ratio));
}

void xClick(QWidget* widget, QPoint local) {
    const QPoint at = xPoint(widget, local);
    xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
         QStringLiteral("click"), QStringLiteral("1")});
}

// Opens About from the Help menu as the user does: a click on the menu's title and one on its
// item, or Alt+E, Right, Return.
void openAboutByUser(wMain& main, bool byMouse) {
    if (!byMouse) {
        // The keys go to the window that has the focus: the main window, once About is gone.
        holds([&] { return main.isActiveWindow(); });
        xdo({QStringLiteral("key"), QStringLiteral("alt+e"), QStringLiteral("Right"),
             QStringLiteral("Return")});
        return;
    }
    auto* bar = qobject_cast<QMenuBar*>(main.menuWidget());
    QAction* help = main.HelpMenu();
    if (!bar || !help || !help->menu()) return;
    xClick(bar, bar->actionGeometry(help).center());
    QMenu* menu = help->menu();
    if (!holds([&] {
            return menu->isVisible() &&
                   xQuery(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(menu->winId())})
                       .contains(QLatin1String("IsViewable"));
        }))
        return;
    xClick(menu, menu->actionGeometry(main.KestrolaneAbout()).center());
}

// A thread that keeps one core busy while it lives, as another program on a loaded machine does.
class BusyThread {
public:
    BusyThread()
        : thread_([this] {
              while (!stop_.load(std::memory_order_relaxed)) {
              }
          }) {}
    ~BusyThread() {
        stop_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Notes a key press that reaches a widget of the main window: one the program takes in, not one
// a modal window holds back.
class KeyWatch : public QObject {
public:
    KeyWatch(QWidget* window, Qt::Key key) : window_(window), key_(key) { qApp->installEventFilter(this); }
    bool reached = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == key_) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->window() == window_) reached = true;
        }
        return false;
    }

private:
    QWidget* window_;
    Qt::Key key_;
};

// Opens About times times on the display of a real window manager, a busy thread beside it, and
// closes it by a click on its picture, or asks the window manager to minimise it (minimise) and
// brings the main window back; says whether each opening was mapped and where, whether it closed,
// and at the end whether a key reaches the main window.
void aboutUnderWindowManager(wMain& main, int times, bool minimise) {
    const QRect area = xWorkArea();
    Say(QStringLiteral("xarea: ") + numbers(area));
    holds([&] { return xNormal(main.winId()) && main.isActiveWindow(); });
    BusyThread busy;
    for (int i = 1; i <= times; ++i) {
        openAboutByUser(main, i % 2 == 1);
        // Mapped and held as a normal window for five looks in a row, a quarter second at least (a
        // window the window manager withdraws right after it mapped it does not count).
        wSplash* about = nullptr;
        const bool mapped = holds(
            [&] {
                about = wSplash::Existing();
                return about && about->isVisible() && xNormal(about->winId());
            },
            5);
        QRect client;
        const QRect frame = about ? xFrame(about->winId(), &client) : QRect();
        Say(QStringLiteral("xabout: %1 | %2 | %3").arg(i).arg(mapped ? 1 : 0).arg(numbers(frame)));
        // Blocked for good: no click would reach anything now.
        if (!mapped) break;
        const WId window = about->winId();
        if (i == 1) Say(QStringLiteral("xhints: About | ") + motifHints(window));
        QPointer<wSplash> open = about;
        if (minimise) {
            // As a pager does: WM_CHANGE_STATE to iconic, sent to the root window.
            xdo({QStringLiteral("windowminimize"), QString::number(window)});
        } else {
            xClick(about, QPoint(about->width() / 20, about->height() * 5 / 6));
        }
        if (holds([&] { return !open && !wSplash::Existing(); }))
            Say(QStringLiteral("closed: About %1").arg(i));
        else
            break;
        // A window manager that minimised the main window with its box: the user brings it back,
        // as a task bar does (_NET_ACTIVE_WINDOW), and goes on once it stands there (the window
        // manager may draw the restoring first).
        if (!xNormal(main.winId())) {
            xdo({QStringLiteral("windowactivate"), QString::number(main.winId())});
            holds([&] { return xNormal(main.winId()) && main.isActiveWindow(); }, 5);
        }
    }
    // A key the user types, to the window that has the X focus: the main window, should nothing
    // hold it modal.
    KeyWatch watch(&main, Qt::Key_F12);
    holds([&] { return main.isActiveWindow(); });
    xdo({QStringLiteral("key"), QStringLiteral("F12")});
    holds([&] { return watch.reached; });
    Say(QStringLiteral("key: wMain | %1").arg(watch.reached ? 1 : 0));
}

// ---- Kept dialogs under a real window manager ----------------------------------------------

// Whether the window shows, waiting a few seconds at most.
bool visibleSoon(QWidget* window) {
    return QTest::qWaitFor([window] { return window->isVisible(); }, 5000);
}

// The user's click on an item of a shown menu.
void clickItem(QMenu* menu, QAction* item) {
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

// Opens the dialog named as the user does, with the look given run inside its event loop: by its key
// chord, or Export's "Chart Only" by clicks in the File menu, which has no chord.
void openAsTheUserDoes(wMain& main, const QString& name, const std::function<void()>& look) {
    // The chord goes to the active window, as the user's keys do.
    main.activateWindow();
    if (!QTest::qWaitForWindowActive(&main)) Say(QStringLiteral("not active: wMain"));
    if (name == QLatin1String("Export")) {
        QMenu* file = Deref(main.FileMenu()).menu();
        QMenu* pictures = Deref(main.FileExport()).menu();
        QTest::keyClick(&main, Qt::Key_F, Qt::AltModifier);
        if (!visibleSoon(file)) return;
        clickItem(file, main.FileExport());
        if (!visibleSoon(pictures)) return;
        QTimer::singleShot(0, look);
        clickItem(pictures, main.ExportChart());
        return;
    }
    const QKeyCombination chord = name == QLatin1String("Open")         ? Qt::CTRL | Qt::Key_O
                                  : name == QLatin1String("Save As")    ? Qt::CTRL | Qt::SHIFT | Qt::Key_S
                                  : name == QLatin1String("Page Setup") ? Qt::CTRL | Qt::SHIFT | Qt::Key_P
                                                                        : Qt::CTRL | Qt::Key_P;
    QTimer::singleShot(0, look);
    QTest::keyClick(&main, chord.key(), chord.keyboardModifiers());
}

// The dialog as the user sees it once it has settled: its X window (the frame and the window
// without it) and, from the layout Qt has given it, the size its layout takes and where its buttons
// lie in that X window, in the X server's pixels ("xkept", "xkeptbutton"). Settled: its X window and
// Qt's layout the same for a number of looks in a row, inside the area, and of one size (a pixel's
// rounding aside); or, should it never get there, as it is after many looks (the test then says
// what it saw): a window manager slow to answer is waited for, a disagreement that stays is told.
void tellKept(const QString& name, QDialog* dialog, QRect area) {
    constexpr int kSameLooks = 5;  // looks in a row with nothing changed
    constexpr int kMostLooks = 60; // then it is told as it is
    constexpr int kRounding = 2;   // a logical pixel's rounding at 150 % and 200 %
    const qreal ratio = dialog->devicePixelRatioF();
    const auto laidOut = [dialog, ratio] {
        return QSize(qRound(dialog->width() * ratio), qRound(dialog->height() * ratio));
    };
    QSize layout;
    QRect client;
    QRect frame;
    QEventLoop settled;
    QTimer poll;
    poll.setInterval(50);
    int same = 0;
    int looks = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QRect seenClient;
        const QRect seenFrame = xFrame(dialog->winId(), &seenClient);
        const QSize seenLayout = laidOut();
        ++looks;
        same = seenFrame == frame && seenClient == client && seenLayout == layout && !seenFrame.isNull()
                   ? same + 1
                   : 0;
        frame = seenFrame;
        client = seenClient;
        layout = seenLayout;
        const bool agree = qAbs(layout.width() - client.width()) <= kRounding &&
                           qAbs(layout.height() - client.height()) <= kRounding;
        if (looks < kMostLooks && (same < kSameLooks || !area.contains(frame) || !agree)) return;
        poll.stop();
        settled.quit();
    });
    poll.start();
    settled.exec();
    const auto pixels = [ratio](QRect r) {
        return QRect(qRound(r.x() * ratio), qRound(r.y() * ratio), qRound(r.width() * ratio),
                     qRound(r.height() * ratio));
    };
    Say(QStringLiteral("xkept: %1 | %2 | %3 %4 | %5 %6")
            .arg(name, numbers(frame))
            .arg(client.width())
            .arg(client.height())
            .arg(layout.width())
            .arg(layout.height()));
    for (QAbstractButton* button : buttonsOf(dialog)) {
        auto* box = qobject_cast<QDialogButtonBox*>(button->parentWidget());
        Say(QStringLiteral("xkeptbutton: %1 | %2 | %3")
                .arg(name, role(box ? box->buttonRole(button) : QDialogButtonBox::InvalidRole),
                     numbers(pixels(QRect(button->mapTo(dialog, QPoint(0, 0)), button->size())))));
    }
}

// Opens each dialog named, the number of times given with it in a row, as the user does, on the
// display of a real window manager, and says how each opening settled ("xkept", "xkeptbutton"); the
// user's click on its reject button closes it ("closed").
void keptDialogsUnderWindowManager(wMain& main, const QList<std::pair<QString, int>>& openings) {
    const QRect area = xWorkArea();
    Say(QStringLiteral("xarea: ") + numbers(area));
    for (const auto& [name, times] : openings)
        for (int i = 0; i < times; ++i) {
            bool closed = false;
            openAsTheUserDoes(main, name, [&] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!dialog || !shown(dialog)) return;
                tellKept(name, dialog, area);
                if (QAbstractButton* cancel = buttonOf(dialog, QDialogButtonBox::RejectRole))
                    QTest::mouseClick(cancel, Qt::LeftButton);
                closed = !dialog->isVisible();
                if (!closed) dialog->done(QDialog::Rejected);
            });
            if (closed) Say(QStringLiteral("closed: ") + name);
        }
}

// The splash picture against the window's own pixels outside its texts: the mean difference of a
// channel, -1 without a picture.
int pictureDifference(wSplash& window) {
    const std::shared_ptr<QImage> picture = KLSplash_2018();
    if (!picture) return -1;
    const QImage seen = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage expected = picture->scaled(seen.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_RGB32);
    const qreal ratio = qreal(seen.width()) / window.width();
    QList<QRect> texts;
    for (const QLabel* label : {window.lblVersion(), window.lblPDV()})
        texts << QRectF(QRectF(label->geometry()).topLeft() * ratio, QSizeF(label->size()) * ratio)
                     .toAlignedRect()
                     .adjusted(-1, -1, 1, 1);
    qint64 sum = 0;
    qint64 count = 0;
    for (int y = 0; y < seen.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(seen.constScanLine(y));
        const auto* wanted = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        for (int x = 0; x < seen.width(); ++x) {
            if (std::any_of(texts.begin(), texts.end(), [&](const QRect& r) { return r.contains(x, y); }))
                continue;
            sum += std::abs(qRed(line[x]) - qRed(wanted[x])) + std::abs(qGreen(line[x]) - qGreen(wanted[x])) +
                   std::abs(qBlue(line[x]) - qBlue(wanted[x]));
            count += 3;
        }
    }
    return count ? int(sum / count) : -1;
}

void tellSplash(const char* name, wSplash* window, bool framed) {
    tell(name, window);
    if (!window || !window->isVisible()) return;
    Say(QStringLiteral("client: %1 | %2").arg(QLatin1String(name), numbers(window->geometry())));
    if (framed) {
        const QStyle* style = window->style();
        const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
        const QSize size = window->size().grownBy(
            QMargins(border, border + style->pixelMetric(QStyle::PM_TitleBarHeight), border, border));
        Say(QStringLiteral("framed: %1 | %2 %3")
                .arg(QLatin1String(name))
                .arg(size.width())
                .arg(size.height()));
    }
    for (const QLabel* label : {window->lblVersion(), window->lblPDV()}) {
        const QRect text =
            label->fontMetrics().boundingRect(QRect(0, 0, label->width(), QWIDGETSIZE_MAX),
                                              Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, label->text());
        Say(QStringLiteral("label: %1 %2 | %3 | %4 | %5 %6")
                .arg(QLatin1String(name), label->objectName(), numbers(label->geometry()))
                .arg(label->font().pixelSize())
                .arg(text.width())
                .arg(text.height()));
    }
    Say(QStringLiteral("picture: %1 | %2").arg(QLatin1String(name)).arg(pictureDifference(*window)));
}

// The splash as the program shows it at start-up, closed by a click on its version text (which
// shows the main window), then the About window from the Help menu, closed by a click on its
// picture below the texts.
int splashAndAbout() {
    wSplash* splash = wSplash::Get();
    splash->tmrSplash()->stop(); // the click closes it, not the timer
    tellSplash("Splash", splash, true);
    QPointer<wSplash> open = splash;
    QTest::mouseClick(splash->lblVersion(), Qt::LeftButton, {}, splash->lblVersion()->rect().center());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!open) Say(QStringLiteral("closed: Splash"));
    wMain* main = wMain::Existing();
    if (!main) return 1;
    main->Timer1->stop();
    Deref(main->KestrolaneAbout()).trigger();
    wSplash* about = wSplash::Existing();
    tellSplash("About", about, false);
    if (about) {
        open = about;
        QTest::mouseClick(about, Qt::LeftButton, {}, QPoint(about->width() / 20, about->height() * 5 / 6));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!open) Say(QStringLiteral("closed: About"));
    }
    delete main;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // As the program: the document types exist before the application object.
    FileTypes::_Initialize();
    App app(argc, argv);
    InstallWindowServices();
    SetResourceFolder(qEnvironmentVariable("KESTROLANE_CHILD_RESOURCES"));
    // Every message is answered at once: the windows are what this run looks at.
    Globals::SetMessageDialogHook([](const Globals::MessageRequest&) { return qint64(1); });
    app.Event_Open();
    Say(QStringLiteral("area: ") + numbers(QGuiApplication::primaryScreen()->availableGeometry()));
    if (argc > 1 && QLatin1String(argv[1]) == QLatin1String("Splash")) return splashAndAbout();

    wMain& main = wMain::Instance();
    main.Timer1->stop();
    if (argc > 2 && QByteArray(argv[1]) == "--window-manager") {
        pageSetupUnderWindowManager(main, QByteArray(argv[2]).toInt());
        // Print is offered once there is a design to print.
        testing::FillSampleDesign(*Globals::SysVal);
        main.Params_Load();
        main.Timer1->stop();
        printUnderWindowManager(main);
        delete &main;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return 0;
    }
    if (argc > 2 && QByteArray(argv[1]) == "--about") {
        main.show();
        aboutUnderWindowManager(main, QByteArray(argv[2]).toInt(),
                                argc > 3 && QByteArray(argv[3]) == "minimise");
        delete &main;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return 0;
    }
    if (argc > 3 && QByteArray(argv[1]) == "--kept-dialogs") {
        // Print and Export are offered once there is a charted design.
        testing::FillSampleDesign(*Globals::SysVal);
        main.Params_Load();
        main.Timer1->stop();
        QList<std::pair<QString, int>> openings;
        for (int i = 2; i + 1 < argc; i += 2)
            openings.append({QString::fromLocal8Bit(argv[i]), QByteArray(argv[i + 1]).toInt()});
        keptDialogsUnderWindowManager(main, openings);
        delete &main;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return 0;
    }
    if (argc > 1) {
        testing::FillSampleDesign(*Globals::SysVal);
        main.Params_Load();
        main.Timer1->stop();
        openDialog(main, QString::fromLocal8Bit(argv[1]));
        delete &main;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return 0;
    }
    tell("wMain", &main);

    Deref(main.Prefs()).trigger();
    Preferences* prefs = Preferences::Existing();
    tell("Preferences", prefs);
    if (prefs && prefs->isVisible()) {
        Say(QStringLiteral("client: Preferences | %1 %2").arg(prefs->width()).arg(prefs->height()));
        for (QPushButton* button : {prefs->pbOK, prefs->pbCancel, prefs->pbDefaults}) {
            const QRect place(button->mapTo(prefs, QPoint(0, 0)), button->size());
            // Seen whole: inside the window, and no part cut off by what it sits in.
            const bool whole = prefs->rect().contains(place) &&
                               (QRegion(button->rect()) - button->visibleRegion()).isEmpty();
            Say(QStringLiteral("seen: %1 | %2 | %3 | %4")
                    .arg(button->objectName(), numbers(place),
                         numbers(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())))
                    .arg(whole ? 1 : 0));
        }
        // The user clicks where OK is seen: whatever stands there takes the click.
        const QPoint at = prefs->pbOK->mapTo(prefs, prefs->pbOK->rect().center());
        QPointer<Preferences> open = prefs;
        if (QWidget* hit = prefs->childAt(at))
            QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(prefs, at));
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
