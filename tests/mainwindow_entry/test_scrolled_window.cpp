// The main window on a screen smaller than it (its content scrolls) and on a large one: the mouse
// wheel over a menu or combo box the user has not clicked into moves the page and leaves the
// value alone, while a focused one still steps its value; and the page follows the keyboard focus
// as the keys walk the Parameters tab's focus chain. Wheel events take the path the window
// system's take (spontaneous, through the application's notify), so that Qt's own wheel focus
// and propagation are part of what is tested.

#include "entry_fixture.h"

#include "../common/wheel_events.h"

#include "app/app.h"
#include "mainwindow/window_fit.h"

#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>

using namespace kestrolane;
using namespace kestrolane::testing;

namespace {

// 1366 x 768 at 125 %, less a panel and the window frame (the room the window may take).
const QSize kSmallScreen(1093, 550);
const QSize kLargeScreen(1920, 1010);

QScrollArea* scroller(wMain& w) {
    auto* area = qobject_cast<QScrollArea*>(w.centralWidget());
    return area && area->objectName() == QLatin1String("contentScroller") ? area : nullptr;
}

// The control lies wholly in the visible part of the page.
bool inView(QScrollArea* area, const QWidget* control) {
    const QRect seen(control->mapTo(area->viewport(), QPoint(0, 0)), control->size());
    return area->viewport()->rect().contains(seen);
}

// The control that has the focus (an editable combo box for its edit line).
QWidget* focusedControl() {
    QWidget* focus = QApplication::focusWidget();
    if (focus && qobject_cast<QComboBox*>(focus->parentWidget())) return focus->parentWidget();
    return focus;
}

} // namespace

class TestScrolledWindow : public QObject {
    Q_OBJECT
    MessageRecorder rec_;

private slots:
    void init() {
        resetProgramState();
        rec_ = MessageRecorder{};
        rec_.install();
    }
    void cleanup() { resetProgramState(); }

    void wheelOverMenusAndComboBoxes_data();
    void wheelOverMenusAndComboBoxes();
    void pageFollowsTheFocus_data();
    void pageFollowsTheFocus();
    void aControlCutOffAtTheSideComesWhollyIntoView();
};

void TestScrolledWindow::wheelOverMenusAndComboBoxes_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("focused"); // the user clicked into the control first
    QTest::newRow("small screen, not focused") << kSmallScreen << false;
    QTest::newRow("small screen, focused") << kSmallScreen << true;
    QTest::newRow("large screen, not focused") << kLargeScreen << false;
    QTest::newRow("large screen, focused") << kLargeScreen << true;
}

// Every menu and combo box of the Parameters tab in turn, three notches each.
void TestScrolledWindow::wheelOverMenusAndComboBoxes() {
    QFETCH(QSize, screen);
    QFETCH(bool, focused);
    wMain& w = openWindow();
    w.pmValveModel->setCurrentIndex(2); // every menu in use
    FitWindowToArea(&w, screen);
    QCoreApplication::processEvents();
    QScrollArea* area = scroller(w);
    QCOMPARE(area != nullptr, screen == kSmallScreen);
    QScrollBar* bar = area ? area->verticalScrollBar() : nullptr;
    if (bar) QVERIFY(bar->maximum() > 0);

    int boxes = 0;
    for (QComboBox* box : w.Content()->findChildren<QComboBox*>()) {
        if (!box->isVisible() || !box->isEnabled() || box->count() < 2) continue;
        ++boxes;
        const QString name = box->objectName();
        // Not at the last row, so that a step down shows.
        box->setCurrentIndex(0);
        if (bar) bar->setValue(0);
        w.efLateralLength->setFocus(Qt::OtherFocusReason);
        if (focused) box->setFocus(Qt::MouseFocusReason);
        QWidget* focusBefore = QApplication::focusWidget();
        const QString tdh = w.efTDH->text();
        const int page = bar ? bar->value() : 0; // a focused box low on the page was brought into view

        turnWheel(wheelTarget(box), 3);
        QCoreApplication::processEvents();

        QCOMPARE(QApplication::focusWidget(), focusBefore); // the wheel takes no focus
        if (focused) {
            QVERIFY2(box->currentIndex() > 0, qPrintable(name));
            if (bar) QVERIFY2(bar->value() == page, qPrintable(name)); // the box took the wheel
            continue;
        }
        QVERIFY2(box->currentIndex() == 0, qPrintable(name));
        QVERIFY2(w.efTDH->text() == tdh, qPrintable(name));
        if (bar) QVERIFY2(bar->value() > page, qPrintable(name)); // the page moved instead
    }
    QVERIFY(boxes >= 10); // the pipe menus, the valve menu and the three combo boxes at least
    QCOMPARE(rec_.reports, 0);
}

void TestScrolledWindow::pageFollowsTheFocus_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Tab") << Qt::Key_Tab << Qt::KeyboardModifiers(Qt::NoModifier);
    QTest::newRow("Return") << Qt::Key_Return << Qt::KeyboardModifiers(Qt::NoModifier);
    QTest::newRow("Shift+Tab") << Qt::Key_Backtab << Qt::KeyboardModifiers(Qt::ShiftModifier);
}

// Walking the whole chain, each control the focus reaches is in full view; the page moves only
// when it must.
void TestScrolledWindow::pageFollowsTheFocus() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    wMain& w = openWindow();
    FitWindowToArea(&w, kSmallScreen);
    QCoreApplication::processEvents();
    QScrollArea* area = scroller(w);
    QVERIFY(area);
    QScrollBar* bar = area->verticalScrollBar();
    bar->setValue(0);
    focusTarget(w.efTransLenPreV); // at the top, in view: the page stays
    QCOMPARE(bar->value(), 0);
    QVERIFY(!inView(area, w.efAddon)); // the chain leads out of view

    const int steps = 10; // once round the chain of the pressurized mode without the valve line
    int moves = 0;
    for (int i = 0; i < steps; ++i) {
        const int before = bar->value();
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QCoreApplication::processEvents();
        QWidget* control = focusedControl();
        QVERIFY(control);
        QVERIFY2(inView(area, control), qPrintable(control->objectName()));
        moves += bar->value() != before;
    }
    QCOMPARE(focusedControl(), w.efTransLenPreV);
    QVERIFY(moves >= 2); // down to the lower fields and back up to the first
    QCOMPARE(rec_.reports, 0);
}

// On a screen narrower than the page, a control that Tab reaches from off to the side shows whole,
// not only the part around its text cursor.
void TestScrolledWindow::aControlCutOffAtTheSideComesWhollyIntoView() {
    wMain& w = openWindow();
    FitWindowToArea(&w, QSize(500, 550));
    QCoreApplication::processEvents();
    QScrollArea* area = scroller(w);
    QVERIFY(area);
    QScrollBar* across = area->horizontalScrollBar();
    QVERIFY(across->maximum() > 0);
    focusTarget(w.efTransLenPreV);
    for (int i = 0; i < 4; ++i) {
        across->setValue(across->maximum()); // the input column off to the left
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        QWidget* control = focusedControl();
        QVERIFY(control);
        QVERIFY2(inView(area, control), qPrintable(control->objectName()));
    }
    QCOMPARE(rec_.reports, 0);
}

int main(int argc, char** argv) {
    App app(argc, argv);
    TestScrolledWindow test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_scrolled_window.moc"
