// Reordering pipe types and sizes with a real mouse drag: press on a row, move past the drag
// distance, move over another row and release, as a user does. The drag runs its own event loop
// (QDrag::exec), which the offscreen platform does not run; this test therefore runs on an X
// server of its own (Xvfb, see CMakeLists.txt), where the drag is the platform's real one.
// Each drop must move the row in the list and in the working copy alike, and remove nothing.

#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QTest>
#include <QTimer>

#include "../common/message_recorder.h"
#include "../common/pref_records.h"
#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/system_type.h"
#include "prefs/core/pref_defaults.h"
#include "prefs/core/prefs_file.h"
#include "prefs/window/preferences.h"

using namespace kestrolane;
using namespace kestrolane::testing;

namespace {

// Three user types in the US set, the first with three sizes.
void writePrefs() {
    std::array<PrefTypePtr, 2> r = factoryRecords();
    r[0]->PipeType = {pipeType("Poly", {"1", "2", "3"}, {"1.1", "2.1", "3.1"}),
                      pipeType("Bare", {"4"}, {"4.1"}), pipeType("Cast", {"5"}, {"5.1"})};
    QString error;
    QVERIFY2(PrefsFile::Write(PrefsFile::FilePath(), r, {}, &error), qPrintable(error));
}

QStringList column(const QTableWidget* list, int c) {
    QStringList texts;
    for (int r = 0; r < list->rowCount(); ++r)
        texts << (list->item(r, c) ? list->item(r, c)->text() : QString("<none>"));
    return texts;
}

} // namespace

class TestPrefsWindowDrag : public QObject {
    Q_OBJECT
    MessageRecorder rec_;

    // Drags row `from` of the list onto row `to` with the mouse: press, a small move, a move past
    // the drag distance that starts the drag, then, from within the drag's own loop, moves over
    // the target row and the release there. Answers whether a drag ran.
    static bool drag(prefs::PipeList* list, int from, int to) {
        QWidget* top = list->window();
        QWindow* window = top->windowHandle();
        const auto at = [list, top](int row) {
            const QRect cell = list->visualRect(list->model()->index(row, 0));
            return list->viewport()->mapTo(top, cell.center());
        };
        const QPoint start = at(from);
        const QPoint target = at(to);
        const QPoint away(0, to > from ? QApplication::startDragDistance() + 4
                                       : -(QApplication::startDragDistance() + 4));
        bool ran = false;
        // Watches for the drag's loop: once the drag object exists, the mouse goes over the
        // target row and is released there, which drops and ends the loop.
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, list, [&] {
            if (!list->findChild<QDrag*>()) return;
            watch.stop();
            ran = true;
            QTest::mouseMove(window, (start + away + target) / 2);
            QTest::mouseMove(window, target);
            QTest::mouseMove(window, target + QPoint(1, 0));
            QTest::mouseRelease(window, Qt::LeftButton, {}, target + QPoint(1, 0));
        });
        watch.start();
        QTest::mousePress(window, Qt::LeftButton, {}, start);
        // The view starts a drag on a move past the drag distance after it noted the press; the
        // move that starts it returns once the drop is done.
        for (int step = 1; step <= 4 && !ran; ++step)
            QTest::mouseMove(window, start + away * step / 2);
        watch.stop();
        if (!ran) QTest::mouseRelease(window, Qt::LeftButton, {}, start + away * 2);
        QCoreApplication::processEvents();
        return ran;
    }

private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QString("xcb")); }
    void init() {
        if (Preferences* open = Preferences::Existing()) open->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Globals::ResetState();
        ErrorReportingProperties::ResetForTests();
        Globals::SysVal = std::make_shared<SystemType>();
        Globals::PrefValues = {std::make_shared<PrefType>(), std::make_shared<PrefType>()};
        Globals::Setup_PrefDefaults(Globals::PrefValues, -1, -1);
        QDir(QFileInfo(PrefsFile::FilePath()).absolutePath()).removeRecursively();
        rec_ = MessageRecorder{};
        rec_.install();
        writePrefs();
    }
    void cleanup() {
        if (Preferences* open = Preferences::Existing()) open->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(rec_.reports, 0);
    }

    void dragMovesTheRowInTheListAndTheCopy_data() {
        QTest::addColumn<bool>("sizes");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("type down") << false << 0 << 2 << QStringList{"Bare", "Cast", "Poly"};
        QTest::newRow("type up") << false << 2 << 0 << QStringList{"Cast", "Poly", "Bare"};
        QTest::newRow("type one down") << false << 0 << 1 << QStringList{"Bare", "Poly", "Cast"};
        QTest::newRow("size down") << true << 0 << 2 << QStringList{"2", "3", "1"};
        QTest::newRow("size up") << true << 2 << 1 << QStringList{"1", "3", "2"};
    }

    void dragMovesTheRowInTheListAndTheCopy() {
        QFETCH(bool, sizes);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, order);
        Preferences& w = Preferences::Instance();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.TabPanel1->setCurrentIndex(3);
        QCoreApplication::processEvents();
        prefs::PipeList* list = sizes ? w.lbPipeSize : w.lbPipeType;
        QCOMPARE(list->rowCount(), 3);
        QVERIFY2(drag(list, from, to), "no drag started");
        QCOMPARE(column(list, 0), order);
        if (sizes) {
            const PipeType& poly = *w.PrefsTemp[0]->PipeType[0];
            QCOMPARE(poly.Size, order);
            // Each diameter moves with its size.
            QStringList ids;
            for (const QString& size : order)
                ids << size + ".1";
            QCOMPARE(poly.ID, ids);
            QCOMPARE(column(list, 1), ids);
        } else {
            QStringList names;
            for (const PipeTypePtr& type : w.PrefsTemp[0]->PipeType)
                names << type->Name;
            QCOMPARE(names, order);
            // The class pop-ups offer the user's classes in the new order.
            QStringList offered;
            for (int i = 6; i < w.pmPManifoldPC->count(); ++i)
                offered << w.pmPManifoldPC->itemText(i);
            QCOMPARE(offered, order);
        }
        // The moved row is the selected one.
        QCOMPARE(list->currentRow(), to);
    }
};

QTEST_MAIN(TestPrefsWindowDrag)
#include "test_prefs_window_drag.moc"
