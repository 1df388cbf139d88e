// The Help menus of the main window and the help window, and the help window on its pages:
// the real windows, driven through their menus and links, on a small help folder of fixtures.

#include "help/core/help_files.h"
#include "help/help_menus.h"
#include "help/help_pictures.h"
#include "help/whelp.h"
#include "help_fixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>

using namespace kestrolane;
using namespace kestrolane::testing;

namespace {
// KESTROLANE_TEST_DATA comes from the build; init points the help folder at this fixture before
// each test.
const QString kFixtureHelp = QStringLiteral(KESTROLANE_TEST_DATA "/help/Kestrolane_Help");

// The "HelpMenu" child of a main window's menu widget; null for a window that is no QMainWindow or
// has no menu widget.
QMenu* helpMenuOf(QWidget& window) {
    auto* main = qobject_cast<QMainWindow*>(&window);
    return main && main->menuWidget() ? main->menuWidget()->findChild<QMenu*>(QStringLiteral("HelpMenu"))
                                      : nullptr;
}

// The Help menu as "name:shown text" per item, a submenu's items indented by "  ".
QStringList describe(const QMenu& menu, const QString& indent = QString()) {
    // Lists the menu's actions in order, each submenu's items right after its own line, e.g.
    // "HMTopics:Pumps & Charts" then "  HMFields:Fields & Results".
    QStringList out;
    for (QAction* item : menu.actions()) {
        // objectName is the index name such as "HMStart", and iconText the text shown for the
        // item.
        out << indent + item->objectName() + QLatin1Char(':') + item->iconText();
        if (item->menu()) out << describe(*item->menu(), indent + QStringLiteral("  "));
    }
    return out;
}

// Finds an entry by name anywhere below the Help menu, submenus included; actions that open a
// submenu are skipped, so a group's own action is never answered; null when there is no menu or no
// such entry.
QAction* entry(QWidget& window, const QString& name) {
    QMenu* menu = helpMenuOf(window);
    if (!menu) return nullptr;
    for (QAction* a : menu->findChildren<QAction*>(name))
        if (!a->menu()) return a;
    return nullptr;
}

// Only the file name of the viewer's source, so expectations do not depend on the folder; empty
// when no help window exists.
QString pageShown() {
    wHelp* help = wHelp::Existing();
    return help ? QFileInfo(help->HTMLViewer1()->source().toLocalFile()).fileName() : QString();
}

// Counts the visible help windows among all top-level widgets, to show that a second entry reuses
// the first window rather than opening another.
int helpWindowCount() {
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<wHelp*>(w) && w->isVisible()) ++count;
    return count;
}
} // namespace

// Recorder, from the help fixture, collects the messages, error reports and browser hand-offs that
// the tests check.
class TestHelpWindow : public QObject {
    Q_OBJECT
    Recorder recorder;

    // The main window, opened as the program opens it; its own messages (no pump catalogue beside
    // a test program) are not the help's.
    wMain& openMainWindow() {
        // Clearing after opening keeps only the messages the help causes; reports are not cleared
        // here, so init's clear is what starts them empty.
        wMain& w = testing::openMainWindow();
        recorder.messages.clear();
        return w;
    }

private slots:
    // Closes windows a failed test left open, installs and clears the recorder and points at the
    // fixture help; tests with a folder of their own set it before opening the main window, which
    // reads the index as it opens.
    void init() {
        closeAllWindows();
        recorder.install();
        recorder.clear();
        HelpFiles::SetFolder(kFixtureHelp);
    }
    // Closing after each test means the next one starts with wHelp::Existing() null.
    void cleanup() { closeAllWindows(); }
    void cleanupTestCase() { HelpFiles::SetFolder(QString()); }

    void mainWindowHelpMenuFollowsTheIndex() {
        wMain& w = openMainWindow();
        // About comes first, then the index in order; the entries of "HMTopics" are indented under
        // it, and the empty group shows as a plain item.
        QCOMPARE(describe(*helpMenuOf(w)),
                 (QStringList{"KestrolaneAbout:About Kestrolane", "HMStart:Getting Started",
                              "HMTopics:Pumps & Charts", "  HMFields:Fields & Results",
                              "  HMGone:Missing Page", "HMEmpty:Empty Group", "HMNoFile:No File"}));
        // Entries are HelpMenu actions, and the empty group is one too, so entry() finds it
        // instead of skipping it as a submenu.
        QVERIFY(!qobject_cast<HelpMenu*>(entry(w, QStringLiteral("HMStart")))->text().isEmpty());
        QVERIFY(qobject_cast<HelpMenu*>(entry(w, QStringLiteral("HMEmpty"))));
        // Four rows, one per item (HMStart, HMFields, HMGone, HMNoFile); groups get none, and
        // HMNoFile's file is empty.
        QCOMPARE(Globals::HelpMenuFiles.size(), size_t(4));
        QCOMPARE(Globals::HelpMenuFiles[1][0], QStringLiteral("HMFields"));
        QCOMPARE(Globals::HelpMenuFiles[1][1], QStringLiteral("fields.html"));
        QCOMPARE(Globals::HelpMenuFiles[3][1], QString());
        QVERIFY(recorder.reports.isEmpty());
        // Building the menu opens no help window.
        QVERIFY(!wHelp::Existing());
    }

    void mainWindowHelpMenuWithoutIndex_data() {
        QTest::addColumn<QByteArray>("index"); // empty: no help folder at all
        QTest::addColumn<QStringList>("reports");
        // Without a folder nothing is reported; a malformed index reports once, at module
        // "Global-Setup-HelpMenu" spot 3, the marker where the core test sees the XmlException. In
        // both cases only the About item remains.
        QTest::newRow("no help folder") << QByteArray() << QStringList();
        QTest::newRow("malformed index")
            << QByteArray("<help><HelpItem id=\"1\">") << QStringList{"Global-Setup-HelpMenu/3"};
    }
    void mainWindowHelpMenuWithoutIndex() {
        QFETCH(QByteArray, index);
        QFETCH(QStringList, reports);
        // The temporary folder lives only for this function; the next test's init points the help
        // elsewhere again.
        QTemporaryDir temp;
        const QString folder = temp.path() + QStringLiteral("/Kestrolane_Help");
        if (!index.isEmpty()) {
            QVERIFY(QDir().mkpath(folder));
            QFile file(folder + QStringLiteral("/help.xml"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(index);
        }
        HelpFiles::SetFolder(folder);
        wMain& w = openMainWindow();
        QCOMPARE(describe(*helpMenuOf(w)), QStringList{"KestrolaneAbout:About Kestrolane"});
        QCOMPARE(recorder.reports, reports);
    }

    void entriesOpenTheirPagesInOneWindow() {
        wMain& w = openMainWindow();
        // The first trigger creates the help window, titled "Help" and showing
        // getting_started.html.
        entry(w, QStringLiteral("HMStart"))->trigger();
        QVERIFY(wHelp::Existing());
        wHelp& help = *wHelp::Existing();
        QVERIFY(help.isVisible());
        QCOMPARE(help.windowTitle(), QStringLiteral("Help"));
        QCOMPARE(pageShown(), QStringLiteral("getting_started.html"));
        QVERIFY(help.HTMLViewer1()->toPlainText().contains(QStringLiteral("Getting Started")));
        // A second entry, from a submenu, shows its page in the same window.
        entry(w, QStringLiteral("HMFields"))->trigger();
        // The same window object, and still the only visible help window.
        QCOMPARE(wHelp::Existing(), &help);
        QCOMPARE(helpWindowCount(), 1);
        QCOMPARE(pageShown(), QStringLiteral("fields.html"));
        // Pages that exist give no message.
        QVERIFY(recorder.messages.isEmpty());
    }

    // A page's pictures are decoded once for the whole run: a help window opened again after a
    // close, showing the same page, takes them from what the first one decoded; a picture file
    // that changed on disk is decoded again, and a file that is no picture shows as before.
    void pagePicturesAreDecodedOncePerRun() {
        // A folder of its own, so picture files can be rewritten during the test.
        QTemporaryDir temp;
        const QString folder = temp.path() + QStringLiteral("/Kestrolane_Help");
        QVERIFY(QDir().mkpath(folder));
        // Checks that every byte was written, not only that the file opened.
        const auto write = [&](const QString& name, const QByteArray& bytes) {
            QFile file(folder + QLatin1Char('/') + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(bytes), qint64(bytes.size()));
        };
        // A solid picture 30 pixels high of the given width, saved as PNG.
        const auto picture = [&](const QString& name, const QColor& colour, int width) {
            QImage image(width, 30, QImage::Format_RGB32);
            image.fill(colour);
            QVERIFY(image.save(folder + QLatin1Char('/') + name, "PNG"));
        };
        // One item with the id "Shots", so its entry is "HMShots".
        write(QStringLiteral("help.xml"), "<help><HelpItem id=\"Shots\"><MenuText>Shots</MenuText>"
                                          "<HelpFileName>shots.html</HelpFileName></HelpItem></help>");
        // One picture twice, another once, one that is not a picture.
        write(QStringLiteral("shots.html"),
              "<html><body><p><img src=\"red.png\" width=\"40\" height=\"30\"></p>"
              "<p><img src=\"blue.png\" width=\"40\" height=\"30\"></p>"
              "<p><img src=\"red.png\" width=\"40\" height=\"30\"></p>"
              "<p><img src=\"broken.png\" width=\"40\" height=\"30\"></p></body></html>");
        picture(QStringLiteral("red.png"), Qt::red, 40);
        picture(QStringLiteral("blue.png"), Qt::blue, 40);
        write(QStringLiteral("broken.png"), "not a picture");
        HelpFiles::SetFolder(folder);
        wMain& w = openMainWindow();

        // Opens the page in a new help window, draws the whole page, and closes the window;
        // answers the pixels of each colour drawn.
        const auto openAndDraw = [&] {
            entry(w, QStringLiteral("HMShots"))->trigger();
            wHelp* help = wHelp::Existing();
            QImage page(300, 300, QImage::Format_RGB32);
            page.fill(Qt::white);
            QPainter painter(&page);
            help->HTMLViewer1()->document()->drawContents(&painter);
            painter.end();
            help->FileClose()->trigger();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // Pixel counts per colour: red appears twice on the page, so 2 × 40 × 30 = 2400
            // pixels, and blue once, 1200.
            QMap<QRgb, int> colours;
            for (int y = 0; y < page.height(); ++y)
                for (int x = 0; x < page.width(); ++x)
                    ++colours[page.pixel(x, y)];
            return colours;
        };
        const QRgb red = QColor(Qt::red).rgb(), blue = QColor(Qt::blue).rgb(),
                   green = QColor(Qt::green).rgb();
        // DecodedCount counts over the whole run, so only its growth from here is compared.
        const qint64 before = HelpPictures::DecodedCount();
        for (int opening = 1; opening <= 3; ++opening) {
            const QMap<QRgb, int> colours = openAndDraw();
            QCOMPARE(colours.value(red), 2 * 40 * 30);
            // Growth after openings 1, 2 and 3 is 3, 4 and 5: red and blue once in all, plus one
            // try of broken.png per opening.
            QCOMPARE(colours.value(blue), 40 * 30);
            // red and blue once each; the broken file is tried at each opening and kept never
            QCOMPARE(HelpPictures::DecodedCount() - before, qint64(2 + opening));
        }
        // The blue picture changes on disk (another size, so the change shows whatever the clock).
        picture(QStringLiteral("blue.png"), Qt::green, 41);
        // The rewritten blue.png, now green and 41 wide, is decoded afresh instead of the stored
        // blue picture being shown.
        const QMap<QRgb, int> colours = openAndDraw();
        QCOMPARE(colours.value(blue), 0);
        QVERIFY(colours.value(green) > 0);
        QCOMPARE(colours.value(red), 2 * 40 * 30);
        // 2 + 3 from the first three openings, plus 1 for the changed picture and 1 for the broken
        // file's fourth try, gives 7.
        QCOMPARE(HelpPictures::DecodedCount() - before, qint64(2 + 3 + 2));
        QVERIFY(recorder.reports.isEmpty());
        QVERIFY(recorder.messages.isEmpty());
    }

    void missingPagesSayCantFind_data() {
        // Three ways an entry has no page: its file is missing, it names no file, or it is an
        // empty group.
        QTest::addColumn<QString>("item");
        QTest::newRow("page file missing") << "HMGone";
        QTest::newRow("entry without a file") << "HMNoFile";
        QTest::newRow("empty group") << "HMEmpty";
    }
    void missingPagesSayCantFind() {
        QFETCH(QString, item);
        wMain& w = openMainWindow();
        // A new window stays empty.
        entry(w, item)->trigger();
        // One message; the window is still created but shows no text.
        QCOMPARE(recorder.messages, QStringList{"Can't find Help Page."});
        QVERIFY(wHelp::Existing());
        QCOMPARE(wHelp::Existing()->HTMLViewer1()->toPlainText(), QString());
        // An open window keeps its page.
        entry(w, QStringLiteral("HMStart"))->trigger();
        // After HMStart shows its page, the failing entry adds a second message and the page
        // stays.
        entry(w, item)->trigger();
        QCOMPARE(recorder.messages.size(), 2);
        QCOMPARE(pageShown(), QStringLiteral("getting_started.html"));
        QVERIFY(recorder.reports.isEmpty());
    }

    // Instance() makes the help window when none exists; a name leading out of the folder gives
    // "Error Loading Help Page.", a different message from a missing page, and the shown page
    // stays.
    void gotoUrlRefusesNamesOutsideTheFolder() {
        openMainWindow();
        wHelp& help = wHelp::Instance();
        // GotoURL takes a page name relative to the help folder.
        help.GotoURL(QStringLiteral("getting_started.html"));
        help.GotoURL(QStringLiteral("../outside.html"));
        QCOMPARE(recorder.messages, QStringList{"Error Loading Help Page."});
        QCOMPARE(pageShown(), QStringLiteral("getting_started.html"));
    }

    void helpWindowMenuIsRebuiltAtEachOpening() {
        wMain& w = openMainWindow();
        // Each pass opens a fresh window, so its menus are built again each time.
        for (int opening = 1; opening <= 3; ++opening) {
            entry(w, QStringLiteral("HMStart"))->trigger();
            wHelp& help = *wHelp::Existing();
            // The help window's menu bar is named "MB_Help" and has no UntitledMenu2 or
            // UntitledMenu3; its Help menu lists the index without the About item.
            QCOMPARE(help.menuWidget()->objectName(), QStringLiteral("MB_Help"));
            QVERIFY(!help.UntitledMenu2());
            QVERIFY(!help.UntitledMenu3());
            QCOMPARE(describe(*helpMenuOf(help)),
                     (QStringList{"HMStart:Getting Started", "HMTopics:Pumps & Charts",
                                  "  HMFields:Fields & Results", "  HMGone:Missing Page",
                                  "HMEmpty:Empty Group", "HMNoFile:No File"}));
            // Each read appends the index's four rows rather than replacing them, one read for the
            // main window and one per help window so far: 8, 12 and 16 rows. Lookups take the last
            // matching row.
            QCOMPARE(Globals::HelpMenuFiles.size(), size_t(4 * (opening + 1)));
            // The help window's own entries work too.
            entry(help, QStringLiteral("HMFields"))->trigger();
            QCOMPARE(pageShown(), QStringLiteral("fields.html"));
            // File > Close ends the window; the next entry makes a new one.
            help.FileClose()->trigger();
            // Delivering DeferredDelete destroys the closed window now, so Existing() is null and
            // the next trigger builds a new one.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!wHelp::Existing());
        }
        QVERIFY(recorder.reports.isEmpty());
    }

    // Each row clicks a link on getting_started.html, found by its shown text.
    void links_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("page");    // shown afterwards
        QTest::addColumn<QString>("browsed"); // handed to the system browser, or empty
        QTest::addColumn<QString>("message");
        QTest::newRow("another help page") << "Fields and results"
                                           << "fields.html"
                                           << ""
                                           << "";
        QTest::newRow("an anchor on another page") << "Total dynamic head"
                                                   << "fields.html"
                                                   << ""
                                                   << "";
        QTest::newRow("a web page") << "Pumps on the web"
                                    << "getting_started.html"
                                    << "http://www.vemrix.example/pumps.html"
                                    << "";
        QTest::newRow("mail") << "Write to us"
                              << "getting_started.html"
                              << "mailto:help@vemrix.example"
                              << "";
        QTest::newRow("mail with an attachment and a copy") << "Mail us a question"
                                                            << "getting_started.html"
                                                            << "mailto:help@vemrix.example?subject=Help"
                                                            << "";
        // A link to a help page that is not there keeps the current page and gives the same
        // message as a menu entry without a page.
        QTest::newRow("missing help page") << "A page that is not there"
                                           << "getting_started.html"
                                           << ""
                                           << "Can't find Help Page.";
        // Ignored links change nothing: same page, nothing browsed, no message.
        QTest::newRow("local file outside the help") << "Outside the help"
                                                     << "getting_started.html"
                                                     << ""
                                                     << "";
        QTest::newRow("other scheme") << "Other scheme"
                                      << "getting_started.html"
                                      << ""
                                      << "";
    }
    void links() {
        QFETCH(QString, link);
        QFETCH(QString, page);
        QFETCH(QString, browsed);
        QFETCH(QString, message);
        wMain& w = openMainWindow();
        entry(w, QStringLiteral("HMStart"))->trigger();
        wHelp& help = *wHelp::Existing();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        QVERIFY(clickLink(*help.HTMLViewer1(), link));
        QCOMPARE(pageShown(), page);
        // At most one address reaches the browser per click.
        QCOMPARE(recorder.browsed, browsed.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(browsed)});
        QCOMPARE(recorder.messages, message.isEmpty() ? QStringList() : QStringList{message});
        QVERIFY(recorder.reports.isEmpty());
    }

    void viewerKeepsItsMarginsOnResize() {
        openMainWindow();
        wHelp& help = wHelp::Instance();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        // The design size first, then a smaller and a larger one.
        for (const QSize size : {QSize(763, 583), QSize(500, 300), QSize(1000, 800)}) {
            help.resize(size);
            QCoreApplication::processEvents();
            const QWidget* content = help.centralWidget();
            const QRect viewer = help.HTMLViewer1()->geometry();
            // Margins of 20 left, 14 top, 20 right and bottom. QRect::right() is left + width - 1,
            // so the right gap is width - right - 1; e.g. content 763 wide with the viewer from x
            // 20 to 742 gives 763 - 742 - 1 = 20.
            QCOMPARE(viewer.topLeft(), QPoint(20, 14));
            QCOMPARE(content->width() - viewer.right() - 1, 20);
            QCOMPARE(content->height() - viewer.bottom() - 1, 20);
        }
        // Asking for 583 plus the menu bar's height gives a central widget exactly 583 high, so
        // nothing but the menu bar sits above or below it.
        help.resize(help.width(), 583 + help.menuWidget()->height());
        QCOMPARE(help.centralWidget()->size(), QSize(help.width(), 583));
    }

    // The available area of a screen, in the window system's pixels (the screen's at its scale,
    // less its panel): a laptop's at 125 % and 150 %, a desktop's at 200 % and at 100 %.
    void opensInsideTheScreen_data() {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<bool>("smaller"); // the window opens smaller than its design
        // 1366 / 1.25 = 1092.8 rounds to 1093, and (768 - 40) / 1.25 = 582.4 to 582.
        QTest::newRow("1366 x 768 less a 40-px panel at 125 %") << QRect(0, 0, 1093, 582) << true;
        // A 40-pixel panel on top at 150 % is 26.7, so the area starts at 27; 1366 / 1.5 = 910.7
        // gives 911 and (768 - 40) / 1.5 = 485.3 gives 485.
        QTest::newRow("1366 x 768, panel on top, at 150 %") << QRect(0, 27, 911, 485) << true;
        // 1920 / 2 = 960 and (1080 - 40) / 2 = 520; of these four areas only the one at 100 %
        // holds the window at its design size.
        QTest::newRow("1920 x 1080 less a 40-px panel at 200 %") << QRect(0, 0, 960, 520) << true;
        QTest::newRow("1920 x 1080 at 100 %") << QRect(0, 0, 1920, 1040) << false;
    }
    // The help window opens inside the available area, at its design size where that fits, and
    // the viewer, which scrolls the page, keeps its margins.
    void opensInsideTheScreen() {
        QFETCH(QRect, area);
        QFETCH(bool, smaller);
        wMain& w = openMainWindow();
        entry(w, QStringLiteral("HMFields"))->trigger();
        wHelp& help = *wHelp::Existing();
        // The design size is a 763 x 583 central area plus the menu bar's preferred height.
        const QSize design(763, 583 + help.menuWidget()->sizeHint().height());
        help.hide();
        // The fit is applied while the window is hidden; it is then shown and its frame checked
        // against the area.
        help.FitToScreen(area);
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        QVERIFY2(area.contains(help.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3 x %4")
                                                                     .arg(help.frameGeometry().x())
                                                                     .arg(help.frameGeometry().y())
                                                                     .arg(help.frameGeometry().width())
                                                                     .arg(help.frameGeometry().height())));
        // The window opens smaller exactly in the rows marked so.
        QCOMPARE(help.size() != design, smaller);
        QCOMPARE(help.width(), design.width()); // every row is wider than the window
        const QRect viewer = help.HTMLViewer1()->geometry();
        // The margins hold at the fitted size, top and bottom included.
        QCOMPARE(viewer.topLeft(), QPoint(20, 14));
        QCOMPARE(help.centralWidget()->height() - viewer.bottom() - 1, 20);
        QVERIFY(recorder.messages.isEmpty());
    }

    // The help window on the getting-started page, for the test artifacts: the shipped help when
    // the build has it, else the fixture.
    void screenshotGettingStarted() {
        // KESTROLANE_SOURCE_DIR comes from the build; without a help.xml there, the fixture set by
        // init is used.
        const QString shipped = QStringLiteral(KESTROLANE_SOURCE_DIR "/resources/Kestrolane_Help");
        if (QFileInfo(shipped + QStringLiteral("/help.xml")).isFile()) HelpFiles::SetFolder(shipped);
        wMain& w = openMainWindow();
        QString item;
        // The first row whose file name contains "start" in any letter case gives the entry; the
        // isEmpty check keeps later matches from replacing it.
        for (const auto& row : Globals::HelpMenuFiles)
            if (item.isEmpty() && row[1].contains(QStringLiteral("start"), Qt::CaseInsensitive))
                item = row[0];
        QVERIFY2(!item.isEmpty(), "no getting-started entry in the help index");
        entry(w, item)->trigger();
        wHelp& help = *wHelp::Existing();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        QVERIFY(!help.HTMLViewer1()->toPlainText().isEmpty());
        QVERIFY(recorder.messages.isEmpty());
        // The picture goes to TEST_OUTPUT_DIR when set, else to the current folder, created if
        // needed.
        const QString dir = qEnvironmentVariable("TEST_OUTPUT_DIR", QDir::currentPath());
        QDir().mkpath(dir);
        QVERIFY(help.grab().save(dir + QStringLiteral("/help_window_getting_started.png")));
    }
};

QTEST_MAIN(TestHelpWindow)
#include "test_help_window.moc"
