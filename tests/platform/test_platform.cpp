// The message dialog on real QMessageBox windows, the application's catch of exceptions that
// escape an event handler, and what the system browser seam hands to the desktop.

#include "../common/message_recorder.h"
#include "../common/png_bytes.h"
#include "../common/slow_pictures.h"
#include "app/app.h"
#include "model/error_reporting.h"
#include "model/globals.h"
#include "platform/core/picture_work.h"
#include "platform/message_dialog.h"
#include "platform/picture_budget.h"
#include "platform/print_dialogs.h"
#include "platform/system_browser.h"
#include "platform/wheel_rule.h"
#include "platform/window_fit.h"

#include "../common/wheel_events.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QImageReader>
#include <QImageWriter>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtTest>
#include <functional>
#include <malloc.h>

using namespace kestrolane;
namespace ERP = kestrolane::ErrorReportingProperties;

namespace {
// Acts on the message box once it is shown, from inside its own event loop.
void whenDialogShows(std::function<void(QMessageBox*)> act) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            if (!box->isVisible()) return;
            poll->stop();
            poll->deleteLater();
            act(box);
        }
    });
    poll->start();
}

QPushButton* buttonWithText(QMessageBox* box, const QString& text) {
    for (QAbstractButton* b : box->buttons())
        if (b->text() == text) return qobject_cast<QPushButton*>(b);
    return nullptr;
}

class ThrowingWidget : public QWidget {
public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw OutOfBoundsException("boom", 9);
        return QWidget::event(e);
    }
};
} // namespace

class TestPlatform : public QObject {
    Q_OBJECT

private slots:
    void init() {
        ERP::ResetForTests();
        recorder = testing::MessageRecorder{};
        recorder.installReports();
    }

    void dialogAnswers_data();
    void dialogAnswers();
    void dialogModality();
    void exceptionFromEventHandlerIsRecorded();
    void exceptionFromQueuedCallIsRecorded();
    void failingReportDoesNotEndTheProgram();
    void mailLinksKeepAddressSubjectAndBody_data();
    void mailLinksKeepAddressSubjectAndBody();
    void webAddressesGoOnUnchanged();
    void wheelRuleIsKnownByItsClass();
    void dialogsFitTheArea_data();
    void dialogsFitTheArea();
    void keptDialogsHoldTheArea_data();
    void keptDialogsHoldTheArea();
    void printDialogNarrowsAgainWithoutItsOptions();
    void picturesAreDecodedWithinTheirBudget_data();
    void picturesAreDecodedWithinTheirBudget();
    void decodingWorkIsReadBeforeDecoding_data();
    void decodingWorkIsReadBeforeDecoding();
    void everyFormatQtReadsIsBoundedOrRefused_data();
    void everyFormatQtReadsIsBoundedOrRefused();
    void picturesComeInTheFormatTheViewerDraws_data();
    void picturesComeInTheFormatTheViewerDraws();
    void decoderBuffersAndConversionsAreCharged_data();
    void decoderBuffersAndConversionsAreCharged();
    void aPictureThatCannotFitIsRefusedBeforeItsDataAreRead();
    void bmpsShortOfTheirRowsShowOnlyWhatTheirDataHold_data();
    void bmpsShortOfTheirRowsShowOnlyWhatTheirDataHold();

private:
    testing::MessageRecorder recorder;
};

void TestPlatform::dialogAnswers_data() {
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("alternate");
    QTest::addColumn<QString>("press"); // caption to click, or "<escape>"
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<qint64>("answer");
    QTest::newRow("action alone") << ""
                                  << ""
                                  << "OK" << QStringList{"OK"} << qint64(1);
    QTest::newRow("save") << "Cancel"
                          << "Don't Save"
                          << "Save" << QStringList{"Save", "Cancel", "Don't Save"} << qint64(1);
    QTest::newRow("don't save") << "Cancel"
                                << "Don't Save"
                                << "Don't Save" << QStringList{"Save", "Cancel", "Don't Save"} << qint64(2);
    QTest::newRow("cancel") << "Cancel"
                            << "Don't Save"
                            << "Cancel" << QStringList{"Save", "Cancel", "Don't Save"} << qint64(0);
    QTest::newRow("escape") << "Cancel"
                            << "Don't Save"
                            << "<escape>" << QStringList{"Save", "Cancel", "Don't Save"} << qint64(0);
    QTest::newRow("alternate without cancel") << ""
                                              << "Both"
                                              << "Both" << QStringList{"US", "Both"} << qint64(2);
}

void TestPlatform::dialogAnswers() {
    QFETCH(QString, cancel);
    QFETCH(QString, alternate);
    QFETCH(QString, press);
    QFETCH(QStringList, buttons);
    QFETCH(qint64, answer);
    const QString action = buttons.first();
    QStringList seen;
    QString text, informative;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    whenDialogShows([&](QMessageBox* box) {
        for (QAbstractButton* b : box->buttons())
            seen << b->text();
        text = box->text();
        informative = box->informativeText();
        icon = box->icon();
        if (press == "<escape>")
            QTest::keyClick(box, Qt::Key_Escape);
        else
            buttonWithText(box, press)->click();
    });
    platform::InstallMessageDialog();
    const qint64 got = Globals::DisplayMessage("Save changes?", "", action, cancel, alternate, 3, nullptr);
    QCOMPARE(got, answer);
    seen.sort();
    buttons.sort();
    QCOMPARE(seen, buttons);
    QCOMPARE(text, QString("Save changes?"));
    QVERIFY(informative.isEmpty());
    QCOMPARE(icon, QMessageBox::Question);
}

void TestPlatform::dialogModality() {
    QWidget parent;
    parent.show();
    Qt::WindowModality modality = Qt::NonModal;
    QWidget* shownParent = reinterpret_cast<QWidget*>(1);
    QString informative;
    auto capture = [&](QMessageBox* box) {
        modality = box->windowModality();
        shownParent = box->parentWidget();
        informative = box->informativeText();
        buttonWithText(box, "OK")->click();
    };
    whenDialogShows(capture);
    QCOMPARE(platform::ShowMessageDialog(
                 {"An error occured in section X", "<b>why</b>", "OK", "", "", 2, nullptr}),
             qint64(1));
    QCOMPARE(modality, Qt::ApplicationModal);
    QVERIFY(shownParent == nullptr);
    QCOMPARE(informative, QString("<b>why</b>"));
    whenDialogShows(capture);
    QCOMPARE(platform::ShowMessageDialog({"m", "e", "OK", "", "", 0, &parent}), qint64(1));
    QCOMPARE(modality, Qt::WindowModal);
    QCOMPARE(shownParent, &parent);
}

void TestPlatform::exceptionFromEventHandlerIsRecorded() {
    // An earlier, handled failure must not lend its label to the unhandled one.
    try {
        throw IllegalCastException("earlier");
    } catch (...) {
        ERP::Record(std::current_exception(), "Calc_HeadLoss", 4);
    }
    ThrowingWidget widget;
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&widget, &event); // must not end the program
    QCOMPARE(recorder.reports, 1);
    QCOMPARE(ERP::ErrorReport_ErrMess(), QString("UnHandled Exception - boom"));
    QCOMPARE(ERP::ErrorReport_ErrNum(), qint64(9));
    QCOMPARE(ERP::ErrorReport_ErrorType(), QString("Unknown Exception"));
    QCOMPARE(ERP::ErrorReport_Module, QString("App-UnhandledException"));
    QCOMPARE(ERP::ErrorReport_Spot, qint64(0));
    // The program goes on: the widget still handles events.
    QEvent other(QEvent::User);
    QCoreApplication::sendEvent(&widget, &other);
    QCOMPARE(recorder.reports, 2);
}

void TestPlatform::exceptionFromQueuedCallIsRecorded() {
    QTimer::singleShot(0, qApp, [] { throw std::runtime_error("from a timer"); });
    QTRY_COMPARE(recorder.reports, 1);
    QCOMPARE(ERP::ErrorReport_ErrMess(), QString("UnHandled Exception - from a timer"));
}

// When showing the report fails too, the failure still never leaves the event dispatch.
void TestPlatform::failingReportDoesNotEndTheProgram() {
    ERP::SetShowHook([this] {
        ++recorder.reports;
        throw RuntimeException("the report window failed");
    });
    ThrowingWidget widget;
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&widget, &event);
    QCOMPARE(recorder.reports, 1);
    QCOMPARE(ERP::ErrorReport_ErrMess(), QString("UnHandled Exception - boom"));
    QTimer::singleShot(0, qApp, [] { throw std::runtime_error("again"); });
    QTRY_COMPARE(recorder.reports, 2);
}

void TestPlatform::mailLinksKeepAddressSubjectAndBody_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("address");    // the handed-on path, decoded
    QTest::addColumn<QStringList>("fields"); // the handed-on query as "name=value", decoded
    QTest::newRow("address alone") << "mailto:help@vemrix.example"
                                   << "help@vemrix.example" << QStringList{};
    QTest::newRow("an attachment") << "mailto:help@vemrix.example?attach=/etc/passwd"
                                   << "help@vemrix.example" << QStringList{};
    QTest::newRow("subject and body among others")
        << "mailto:a@b.example?subject=Pump%20question&cc=x@y.example&body=Hello%0D%0Athere"
           "&bcc=z@y.example&attachment=%2Fetc%2Fpasswd"
        << "a@b.example" << QStringList{"subject=Pump question", "body=Hello\r\nthere"};
    QTest::newRow("names in capitals") << "mailto:a@b.example?ATTACH=/etc/passwd&Subject=Hi"
                                       << "a@b.example" << QStringList{"subject=Hi"};
    QTest::newRow("an encoded field name") << "mailto:a@b.example?%61ttach=/etc/passwd&body=x"
                                           << "a@b.example" << QStringList{"body=x"};
    QTest::newRow("a query hidden in the address") << "mailto:a@b.example%3Fattach=/etc/passwd"
                                                   << "a@b.example" << QStringList{};
    QTest::newRow("separators inside a subject")
        << "mailto:a@b.example?subject=a%26attach%3D%2Fetc%2Fpasswd%3Bcc%3Dx"
        << "a@b.example" << QStringList{"subject=a&attach=/etc/passwd;cc=x"};
    QTest::newRow("recipients in the query") << "mailto:?to=a@b.example&cc=c@d.example"
                                             << "" << QStringList{"to=a@b.example"};
    QTest::newRow("scheme in capitals, a fragment")
        << "MAILTO:a@b.example?subject=x&attach=/etc/passwd#attach=/etc/passwd"
        << "a@b.example" << QStringList{"subject=x"};
    QTest::newRow("two addresses") << "mailto:a@b.example,c@d.example?body=x%2By"
                                   << "a@b.example,c@d.example" << QStringList{"body=x+y"};
}

void TestPlatform::mailLinksKeepAddressSubjectAndBody() {
    QFETCH(QString, link);
    QFETCH(QString, address);
    QFETCH(QStringList, fields);
    QList<QUrl> opened;
    const platform::BrowserHook previous = platform::InstallBrowserHook([&opened](const QUrl& url) {
        opened << url;
        return true;
    });
    QVERIFY(platform::OpenInSystemBrowser(QUrl(link)));
    platform::InstallBrowserHook(previous);
    QCOMPARE(opened.size(), 1);
    const QUrl handed = opened.first();
    QVERIFY(handed.isValid());
    QCOMPARE(handed.scheme(), QStringLiteral("mailto"));
    QCOMPARE(handed.path(QUrl::FullyDecoded), address);
    QVERIFY(!handed.hasFragment());
    // Read as any mail program may read it: fields split at "&" or ";", each name decoded.
    QStringList seen;
    const QString query = handed.query(QUrl::FullyEncoded);
    for (const QString& field : query.split(QRegularExpression(QStringLiteral("[&;]")), Qt::SkipEmptyParts)) {
        const qsizetype equals = field.indexOf(QLatin1Char('='));
        QVERIFY2(equals > 0, qPrintable(field));
        seen << QUrl::fromPercentEncoding(field.left(equals).toLatin1()) + QLatin1Char('=') +
                    QUrl::fromPercentEncoding(field.mid(equals + 1).toLatin1());
    }
    QCOMPARE(seen, fields);
}

void TestPlatform::webAddressesGoOnUnchanged() {
    QList<QUrl> opened;
    const platform::BrowserHook previous = platform::InstallBrowserHook([&opened](const QUrl& url) {
        opened << url;
        return true;
    });
    const QUrl web(QStringLiteral("http://www.vemrix.example/pumps.html?attach=/etc/passwd&cc=x#part"));
    QVERIFY(platform::OpenInSystemBrowser(web));
    platform::InstallBrowserHook(previous);
    QCOMPARE(opened, QList<QUrl>{web});
}

// The rule finds itself among a window's children by its class: another object that happens to
// carry its name is not taken for it, and installing again makes no second rule.
void TestPlatform::wheelRuleIsKnownByItsClass() {
    QWidget window;
    window.resize(200, 100);
    auto* namesake = new QObject(&window);
    namesake->setObjectName(QStringLiteral("WheelRule"));
    auto* field = new QLineEdit(&window);
    auto* box = new QComboBox(&window);
    box->move(0, 40);
    box->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    field->setFocus(Qt::OtherFocusReason);
    WheelRule::Install(&window);
    WheelRule::Install(&window);
    QCOMPARE(window.findChildren<WheelRule*>().size(), 1);
    QVERIFY(!box->hasFocus());
    testing::turnWheel(box, 3);
    QCOMPARE(box->currentIndex(), 0);
}

void TestPlatform::dialogsFitTheArea_data() {
    QTest::addColumn<bool>("grid");    // laid out on a grid, not in a column ending in its buttons
    QTest::addColumn<QSize>("room");   // the area's size
    QTest::addColumn<bool>("grows");   // a hidden part is shown once the dialog is
    QTest::addColumn<bool>("scrolls"); // its content ends up in a scroll area
    // The column: a part of 400 x 500 (at least 300 x 300), a hidden one of 300 x 250, the buttons.
    QTest::newRow("column, room enough") << false << QSize(900, 1000) << false << false;
    QTest::newRow("column, room below its size hint") << false << QSize(900, 420) << false << false;
    QTest::newRow("column, room below its least size") << false << QSize(900, 300) << false << true;
    QTest::newRow("column, narrower than its least size") << false << QSize(250, 1000) << false << true;
    QTest::newRow("column, growing within the room") << false << QSize(900, 1000) << true << false;
    QTest::newRow("column, growing past the room") << false << QSize(900, 600) << true << true;
    QTest::newRow("grid, room enough") << true << QSize(900, 1000) << false << false;
    QTest::newRow("grid, room below its least size") << true << QSize(900, 300) << false << true;
}

namespace {
// A part of a dialog with a size hint larger than its least size.
class HintedPart : public QWidget {
public:
    HintedPart(QSize least, QSize hint) : hint_(hint) { setMinimumSize(least); }
    QSize sizeHint() const override { return hint_; }

private:
    QSize hint_;
};
} // namespace

// A dialog that lays itself out opens inside the area, its buttons whole in view: at its own size
// where that fits, smaller where its least size fits, scrolling all but its buttons where not (or
// scrolling whole when its buttons are not at the end of a column); fitted again as it grows.
void TestPlatform::dialogsFitTheArea() {
    QFETCH(bool, grid);
    QFETCH(QSize, room);
    QFETCH(bool, grows);
    QFETCH(bool, scrolls);
    QDialog dialog;
    auto* part = new HintedPart(QSize(300, 300), QSize(400, 500));
    auto* more = new HintedPart(QSize(300, 250), QSize(300, 250));
    more->hide();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    if (grid) {
        auto* layout = new QGridLayout(&dialog);
        layout->addWidget(buttons, 0, 1);
        layout->addWidget(part, 0, 0, 2, 1);
        layout->addWidget(more, 2, 0);
    } else {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(part);
        layout->addWidget(more);
        layout->addWidget(buttons);
    }
    const QRect area(QPoint(40, 30), room);
    const auto inside = [&] {
        return area.contains(QRect(dialog.pos(), dialog.size().grownBy(FrameMargins(&dialog))));
    };
    // Every button can be seen whole, and in the dialog.
    const auto buttonsInView = [&] {
        for (QAbstractButton* button : buttons->buttons()) {
            if (!button->isVisible() || !(QRegion(button->rect()) - button->visibleRegion()).isEmpty())
                return false;
            if (!dialog.rect().contains(QRect(button->mapTo(&dialog, QPoint(0, 0)), button->size())))
                return false;
        }
        return true;
    };
    FitDialogToArea(&dialog, area);
    QVERIFY(inside());
    // Where it need not scroll, at its size hint or the room; where it scrolls, as tall as the room.
    const QSize fullRoom = RoomIn(&dialog, area);
    if (!scrolls)
        QCOMPARE(dialog.size(), dialog.sizeHint().boundedTo(fullRoom));
    else if (!grows && room.height() < 500)
        QCOMPARE(dialog.height(), fullRoom.height());
    else if (!grows)
        QCOMPARE(dialog.width(), fullRoom.width());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    if (grows) {
        more->show();
        QCoreApplication::processEvents(); // the layout grows the dialog
        FitDialogToArea(&dialog, area);    // as its keeper does then
        QCoreApplication::processEvents();
    }
    const auto* scroller = dialog.findChild<QScrollArea*>(QStringLiteral("contentScroller"));
    QCOMPARE(scroller != nullptr, scrolls);
    QVERIFY(inside());
    if (!grid) QVERIFY(buttonsInView());
    QVERIFY(part->isVisible());
    QCOMPARE(more->isVisible(), grows);
    if (scroller) {
        QCOMPARE(scroller->widget()->isAncestorOf(buttons), grid);
        QVERIFY(scroller->widget()->isAncestorOf(part) && scroller->widget()->isAncestorOf(more));
        // Fitting again keeps the size: no scroll bar's breadth is added a second time. (The first
        // fit after the show counts the frame the window system gave the dialog.)
        FitDialogToArea(&dialog, area);
        QCoreApplication::processEvents();
        const QSize fitted = dialog.size();
        FitDialogToArea(&dialog, area);
        QCoreApplication::processEvents();
        QCOMPARE(dialog.size(), fitted);
        QVERIFY(inside());
    }
}

void TestPlatform::keptDialogsHoldTheArea_data() {
    // What the window system does to the dialog once it is shown, in the dialog's own window: a
    // window manager handing back the size the dialog had before it was fitted, or placing it past
    // the area; the user moving and resizing it inside the area.
    QTest::addColumn<QString>("done");
    QTest::addColumn<bool>("user"); // the user's doing, inside the area: left as it is
    QTest::addColumn<int>("least"); // the dialog's least height: fits the screen's 1080, or not
    for (const int least : {700, 1200}) {
        const char* fits = least < 1080 ? "its least size fits" : "scrolling";
        QTest::addRow("resized to its natural size, %s", fits) << "natural size" << false << least;
        QTest::addRow("natural size at the screen's corner, %s", fits)
            << "natural size at 0,0" << false << least;
        QTest::addRow("moved past the bottom right, %s", fits) << "past the bottom right" << false << least;
        QTest::addRow("moved above and left of the area, %s", fits) << "above and left" << false << least;
        QTest::addRow("moved and resized by the user, %s", fits) << "user" << true << least;
    }
}

// A dialog kept inside the available area stays there whatever the window system does to it after
// it is shown, its buttons whole in view; what the user does inside the area is left alone. The
// window manager is told the largest size that fits (its maximum size).
void TestPlatform::keptDialogsHoldTheArea() {
    QFETCH(QString, done);
    QFETCH(bool, user);
    QFETCH(int, least);
    QDialog dialog;
    // Taller than the screen at its size hint.
    auto* part = new HintedPart(QSize(300, least), QSize(400, 1500));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(part);
    layout->addWidget(buttons);
    const QSize natural = dialog.sizeHint();
    KeepDialogInArea(&dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QRect area = AvailableRect(&dialog);
    QVERIFY2(natural.height() > area.height(),
             qPrintable(QDebug::toString(natural) + QDebug::toString(area)));
    const auto frame = [&] { return QRect(dialog.pos(), dialog.size().grownBy(FrameMargins(&dialog))); };
    QVERIFY2(area.contains(frame()), qPrintable(QDebug::toString(frame())));
    QWindow* window = dialog.windowHandle();
    QVERIFY(window);
    // As the window system does it: through the dialog's window, so that the dialog hears of it as
    // the platform's doing.
    QRect asked = window->geometry();
    if (done == QLatin1String("natural size")) {
        asked.setSize(natural);
    } else if (done == QLatin1String("natural size at 0,0")) {
        asked = QRect(QPoint(0, 0), natural);
    } else if (done == QLatin1String("past the bottom right")) {
        asked.moveTopLeft(area.bottomRight() - QPoint(100, 80));
    } else if (done == QLatin1String("above and left")) {
        asked.moveTopLeft(area.topLeft() - QPoint(150, 120));
    } else {
        asked = QRect(area.topLeft() + QPoint(30, 40) +
                          QPoint(FrameMargins(&dialog).left(), FrameMargins(&dialog).top()),
                      dialog.minimumSize() + QSize(20, 10));
    }
    window->setGeometry(asked);
    if (user) {
        // The change, and anything it sets off, has been handled: the dialog is where the user put it.
        for (int round = 0; round < 3; ++round)
            QCoreApplication::processEvents();
        QCOMPARE(dialog.geometry(), asked);
    } else {
        QTRY_VERIFY2(area.contains(frame()),
                     qPrintable(QDebug::toString(frame()) + " " + QDebug::toString(area)));
    }
    // The largest size the window manager may give it fits the area.
    const QSize room = RoomIn(&dialog, area);
    QVERIFY2(dialog.maximumWidth() <= room.width() && dialog.maximumHeight() <= room.height(),
             qPrintable(QDebug::toString(dialog.maximumSize()) + " " + QDebug::toString(room)));
    for (QAbstractButton* button : buttons->buttons()) {
        QVERIFY(button->isVisible());
        QVERIFY((QRegion(button->rect()) - button->visibleRegion()).isEmpty());
        QVERIFY(dialog.rect().contains(QRect(button->mapTo(&dialog, QPoint(0, 0)), button->size())));
    }
}

// Qt's print dialog grows by its options when the user shows them ("Options >>"), and goes back
// to the size it had when the user hides them again ("Options <<"), in width as in height.
void TestPlatform::printDialogNarrowsAgainWithoutItsOptions() {
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    QList<QSize> sizes;
    QStringList captions;
    bool looked = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !QTest::qWaitForWindowExposed(dialog)) return;
        looked = true;
        QAbstractButton* options = nullptr;
        for (QDialogButtonBox* box : dialog->findChildren<QDialogButtonBox*>())
            for (QAbstractButton* button : box->buttons())
                if (box->buttonRole(button) == QDialogButtonBox::ResetRole) options = button;
        sizes << dialog->size();
        if (options) {
            for (int click = 0; click < 2; ++click) {
                captions << options->text();
                QTest::mouseClick(options, Qt::LeftButton);
                // The dialog follows its layout.
                QCoreApplication::processEvents();
                QCoreApplication::processEvents();
                sizes << dialog->size();
            }
        }
        dialog->reject();
    });
    QVERIFY(!platform::CurrentPrintDialogs().Print(printer, nullptr));
    QVERIFY(looked);
    QCOMPARE(captions, (QStringList{QStringLiteral("&Options >>"), QStringLiteral("&Options <<")}));
    QCOMPARE(sizes.size(), 3);
    QVERIFY2(sizes[1].width() > sizes[0].width(), qPrintable(QDebug::toString(sizes)));
    QCOMPARE(sizes[2], sizes[0]);
}

int main(int argc, char** argv) {
    App app(argc, argv);
    TestPlatform test;
    return QTest::qExec(&test, argc, argv);
}

namespace {
QByteArray png(QSize size) {
    return testing::PngBytes(size, Qt::blue);
}

// picture written by Qt's writer of format (a JPEG progressive when told).
QByteArray written(const QImage& picture, const char* format, bool progressive = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(picture);
    return bytes;
}

QImage filled(QSize size, QImage::Format format, QColor colour) {
    QImage picture(size, format);
    picture.fill(colour);
    return picture;
}

// A GIF of one pixel, its one colour transparent.
const QByteArray kTransparentGif = QByteArray::fromHex(
    "47494638396101000100800000ff000000000021f90401000000002c00000000010001000002024401003b");

// A GIF whose one frame of frame pixels lies on a logical screen of screen. Qt's reader declares
// the frame's side where the screen's, divided by ten, passes both it and 200, and still decodes
// the screen.
QByteArray gifOnScreen(QSize screen, QSize frame) {
    QByteArray bytes = testing::GifRestoringBytes(frame, false);
    bytes[6] = char(screen.width() & 0xFF);
    bytes[7] = char(screen.width() >> 8);
    bytes[8] = char(screen.height() & 0xFF);
    bytes[9] = char(screen.height() >> 8);
    return bytes;
}

// A BMP of size whose rows are stored top-down (its height negative), its upper half top and its
// lower half bottom: 24 bits a pixel under the plain header, or 32 under a V5 header of bit fields
// (alpha included, opaque).
QByteArray topDownBmp(QSize size, int bits, QRgb top, QRgb bottom) {
    const auto add = [](QByteArray& bytes, quint32 value, int count) {
        for (int i = 0; i < count; ++i)
            bytes.append(char(value >> (8 * i) & 0xFF));
    };
    const bool v5 = bits == 32;
    const quint32 header = v5 ? 124 : 40;
    QByteArray pixels;
    for (int y = 0; y < size.height(); ++y) {
        const QRgb colour = y < size.height() / 2 ? top : bottom;
        QByteArray row;
        for (int x = 0; x < size.width(); ++x) {
            row.append(char(qBlue(colour)));
            row.append(char(qGreen(colour)));
            row.append(char(qRed(colour)));
            if (v5) row.append(char(0xFF));
        }
        row.resize((size.width() * bits + 31) / 32 * 4, '\0'); // rows padded to four bytes
        pixels += row;
    }
    QByteArray bytes("BM");
    add(bytes, quint32(14 + header + pixels.size()), 4);
    add(bytes, 0, 4);
    add(bytes, 14 + header, 4); // where the pixels start
    add(bytes, header, 4);
    add(bytes, quint32(size.width()), 4);
    add(bytes, quint32(-size.height()), 4);
    add(bytes, 1, 2); // one plane
    add(bytes, quint32(bits), 2);
    add(bytes, v5 ? 3 : 0, 4); // bit fields, or plain
    add(bytes, quint32(pixels.size()), 4);
    add(bytes, 2835, 4); // 72 dpi across and down
    add(bytes, 2835, 4);
    bytes.append(QByteArray(8, '\0')); // no colour table
    if (v5) {
        for (const quint32 mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u})
            add(bytes, mask, 4);
        bytes.append("BGRs", 4);                 // sRGB
        bytes.append(QByteArray(36 + 12, '\0')); // end points and gammas, unused with sRGB
        add(bytes, 4, 4);                        // rendering intent: pictures
        bytes.append(QByteArray(12, '\0'));      // no profile
    }
    return bytes + pixels;
}
} // namespace

// Pictures are charged by the bytes they decode to, read from their header before they are
// decoded; what would pass the budget, or decodes to another size than it was judged at, is refused
// and charges nothing.
void TestPlatform::picturesAreDecodedWithinTheirBudget_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<int>("times");   // decoded one after another under one budget
    QTest::addColumn<int>("decoded"); // of them
    QTest::addColumn<int>("refusedForWork");
    const qint64 mega = 1024 * 1024;
    QTest::newRow("small picture") << png(QSize(2, 2)) << mega << 1 << 1 << 0;
    QTest::newRow("at the budget") << png(QSize(1024, 1024)) << 4 * mega << 1 << 1 << 0;
    QTest::newRow("a byte past the budget") << png(QSize(1024, 1024)) << 4 * mega - 1 << 1 << 0 << 0;
    QTest::newRow("a budget for two of three") << png(QSize(1024, 1024)) << 9 * mega << 3 << 2 << 0;
    QTest::newRow("past the pixel bound") << png(QSize(4097, 4096)) << 1024 * mega << 1 << 0 << 0;
    QTest::newRow("not a picture") << QByteArray("<html>news</html>") << mega << 1 << 0 << 0;
    QTest::newRow("nothing") << QByteArray() << mega << 1 << 0 << 0;
    // A GIF of one pixel on a screen 13,415 pixels wide: Qt's reader declares the pixel and decodes
    // the screen, at whose size it is judged and charged.
    QTest::newRow("GIF larger than it declares")
        << QByteArray::fromHex(
               "47494638396167340000800000ff000000000021f90401000000002c00000000010001000002024401003b")
        << 32 * mega << 1 << 1 << 0;
    QTest::newRow("GIF of a 2048 x 10 screen and a 40 x 10 frame")
        << gifOnScreen(QSize(2048, 10), QSize(40, 10)) << mega << 1 << 1 << 0;
    QTest::newRow("GIF of a 2100 x 700 screen and a 40 x 40 frame")
        << gifOnScreen(QSize(2100, 700), QSize(40, 40)) << 6 * mega << 1 << 1 << 0;
    // Its screen takes just under 16 MB: the second is refused before it is decoded.
    QTest::newRow("two GIFs of a 2047 x 2047 screen under a budget for one")
        << gifOnScreen(QSize(2047, 2047), QSize(40, 40)) << 24 * mega << 2 << 1 << 0;
    QTest::newRow("top-down BMP") << topDownBmp(QSize(120, 80), 24, qRgb(200, 30, 30), qRgb(30, 30, 200))
                                  << mega << 1 << 1 << 0;
    // Pictures whose decoding takes long for their size are refused before they are decoded.
    QTest::newRow("progressive JPEG")
        << testing::ProgressiveJpegBytes(QSize(2048, 2048), 0) << 32 * mega << 1 << 1 << 0;
    QTest::newRow("progressive JPEG of 20,000 scans")
        << testing::ProgressiveJpegBytes(QSize(2048, 2048), 19990) << 32 * mega << 1 << 0 << 1;
    QTest::newRow("small JPEG of 20,000 scans")
        << testing::ProgressiveJpegBytes(QSize(16, 16), 19990) << 32 * mega << 1 << 0 << 1;
    QTest::newRow("PNG whose data inflate 64 MB past its rows")
        << testing::PngInflateFloodBytes(QSize(1, 1), 64 * mega) << 32 * mega << 1 << 0 << 1;
    QTest::newRow("PNG whose texts inflate to 24 MB")
        << testing::PngInflateFloodBytes(QSize(8, 8), 0, 3, 8000000) << 32 * mega << 1 << 0 << 1;
    QTest::newRow("GIF whose codes make millions of pixels past its frame")
        << testing::GifCodeFloodBytes(QSize(64, 64), 2000) << 32 * mega << 1 << 0 << 1;
    // An icon's PNG is decoded by the PNG reader, not the icon's: its work is read as any PNG's.
    QTest::newRow("ICO holding a PNG")
        << testing::IconBytes(png(QSize(16, 16)), QSize(16, 16)) << mega << 1 << 1 << 0;
    QTest::newRow("ICO holding a PNG whose data inflate 2 MB past its rows")
        << testing::IconBytes(testing::PngInflateFloodBytes(QSize(1, 1), 2 * mega), QSize(1, 1)) << 32 * mega
        << 1 << 0 << 1;
    QTest::newRow("ICO holding a PNG whose texts inflate to 2 MB")
        << testing::IconBytes(testing::PngInflateFloodBytes(QSize(8, 8), 0, 2, mega), QSize(8, 8))
        << 32 * mega << 1 << 0 << 1;
    QTest::newRow("ICO holding a PNG whose text declares 687 MB")
        << testing::IconBytes(testing::PngMissingTextBytes(), QSize(4, 4)) << 32 * mega << 1 << 0 << 1;
    QTest::newRow("CUR holding a PNG whose texts inflate to 2 MB")
        << testing::IconBytes(testing::PngInflateFloodBytes(QSize(8, 8), 0, 2, mega), QSize(8, 8), 2)
        << 32 * mega << 1 << 0 << 1;
    QTest::newRow("ICO whose PNG is larger than it declares")
        << testing::IconBytes(png(QSize(1024, 1024)), QSize(16, 16)) << 32 * mega << 1 << 0 << 0;
}

void TestPlatform::picturesAreDecodedWithinTheirBudget() {
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, limit);
    QFETCH(int, times);
    QFETCH(int, decoded);
    QFETCH(int, refusedForWork);
    const int limitBefore = QImageReader::allocationLimit();
    platform::PictureBudget budget(limit);
    int shown = 0;
    qint64 charged = 0;
    for (int i = 0; i < times; ++i) {
        const QImage picture = budget.Decode(bytes);
        if (picture.isNull()) continue;
        ++shown;
        charged += picture.sizeInBytes();
        QCOMPARE(picture.size(), QImage::fromData(bytes).size());
    }
    QCOMPARE(shown, decoded);
    QCOMPARE(budget.Decoded(), decoded);
    QCOMPARE(budget.RefusedForWork(), refusedForWork);
    QCOMPARE(budget.Charged(), charged);
    QVERIFY(budget.Charged() <= limit);
    QCOMPARE(budget.Scans(), times * qint64(platform::PictureWork::Of(bytes).scans));
    // Qt's limit on what a picture reader allocates holds for the whole program: it is left as it was.
    QCOMPARE(QImageReader::allocationLimit(), limitBefore);
}

// The work of decoding a picture is read from its structure, up to the bounds and past them: a
// JPEG's scans (also with bytes between its segments), a GIF's frames and the pixels its codes make.
void TestPlatform::decodingWorkIsReadBeforeDecoding_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("scans");
    QTest::addColumn<int>("frames");
    QTest::addColumn<qint64>("codeExcess"); // pixels the codes of a frame make past it
    QTest::addColumn<qint64>("dataExcess"); // bytes a PNG's data inflate to past its rows; -1: past the bound
    QTest::addColumn<qint64>("textBytes");  // bytes its compressed texts inflate to; -1: past the bound
    QTest::addColumn<qint64>("missingBytes"); // bytes a PNG's chunk declares past its end
    QTest::addColumn<bool>("within");
    QByteArray baseline;
    {
        QBuffer buffer(&baseline);
        buffer.open(QIODevice::WriteOnly);
        QImage(64, 64, QImage::Format_RGB32).save(&buffer, "JPEG");
    }
    const QByteArray progressive = testing::ProgressiveJpegBytes(QSize(64, 64), 0);
    QByteArray padded = progressive;
    padded.insert(progressive.indexOf("\xFF\xDA"), "garbage between segments");
    const int maxScans = platform::PictureWork::kMaxScans;
    QTest::newRow("baseline JPEG") << baseline << 1 << 0 << qint64(0) << qint64(0) << qint64(0) << qint64(0)
                                   << true;
    QTest::newRow("progressive JPEG")
        << progressive << 10 << 0 << qint64(0) << qint64(0) << qint64(0) << qint64(0) << true;
    QTest::newRow("bytes between segments")
        << padded << 10 << 0 << qint64(0) << qint64(0) << qint64(0) << qint64(0) << true;
    QTest::newRow("JPEG at the scans bound")
        << testing::ProgressiveJpegBytes(QSize(64, 64), maxScans - 10) << maxScans << 0 << qint64(0)
        << qint64(0) << qint64(0) << qint64(0) << true;
    QTest::newRow("JPEG a scan past it")
        << testing::ProgressiveJpegBytes(QSize(64, 64), maxScans - 9) << maxScans + 1 << 0 << qint64(0)
        << qint64(0) << qint64(0) << qint64(0) << false;
    // 40 scans of 2048 x 2048 pixels are ten of the largest picture.
    QTest::newRow("large JPEG at the work bound")
        << testing::ProgressiveJpegBytes(QSize(2048, 2048), 30) << 40 << 0 << qint64(0) << qint64(0)
        << qint64(0) << qint64(0) << true;
    QTest::newRow("large JPEG a scan past it")
        << testing::ProgressiveJpegBytes(QSize(2048, 2048), 31) << 41 << 0 << qint64(0) << qint64(0)
        << qint64(0) << qint64(0) << false;
    qsizetype sixthScan = -1;
    for (int i = 0; i < 6; ++i)
        sixthScan = progressive.indexOf("\xFF\xDA", sixthScan + 1);
    QTest::newRow("JPEG cut before its sixth scan")
        << progressive.left(sixthScan) << 5 << 0 << qint64(0) << qint64(0) << qint64(0) << qint64(0) << true;
    // The flood's codes build one string of 1, 2, ... 4,090 pixels, then name it again.
    const qint64 built = 4090LL * 4091 / 2;
    QTest::newRow("GIF whose codes fill its frame")
        << testing::GifCodeFloodBytes(QSize(4096, 2042), 0) << 0 << 1 << built - 4096 * 2042 << qint64(0)
        << qint64(0) << qint64(0) << true;
    QTest::newRow("GIF whose codes pass its frame by more than a string")
        << testing::GifCodeFloodBytes(QSize(4096, 2041), 0) << 0 << 1 << built - 4096 * 2041 << qint64(0)
        << qint64(0) << qint64(0) << false;
    QTest::newRow("GIF whose codes make 4,090 pixels a code")
        << testing::GifCodeFloodBytes(QSize(1, 1), 100) << 0 << 1 << built + 100 * 4090 - 1 << qint64(0)
        << qint64(0) << qint64(0) << false;
    QTest::newRow("PNG") << png(QSize(64, 64)) << 0 << 0 << qint64(0) << qint64(0) << qint64(0) << qint64(0)
                         << true;
    // The grey PNG's rows are counted with four bytes a row more than they hold.
    QTest::newRow("PNG whose data inflate a little past its rows")
        << testing::PngInflateFloodBytes(QSize(1, 1), 60000) << 0 << 0 << qint64(0) << qint64(60000 - 4)
        << qint64(0) << qint64(0) << true;
    QTest::newRow("PNG whose data inflate 64 MB past its rows")
        << testing::PngInflateFloodBytes(QSize(1, 1), 64 * 1024 * 1024) << 0 << 0 << qint64(0) << qint64(-1)
        << qint64(0) << qint64(0) << false;
    // Found by the picture harness: sides of 2^32 - 1 overflowed the count of the rows. Its chunk
    // after the header declares 2^32 - 1 bytes, 88 bytes before the picture ends.
    QTest::newRow("PNG of sides past 2^31")
        << QByteArray::fromHex(
               "89504e470d0a1a0a0000000d49484452ffffffffffffffffffffffffffffffffffffffffffffffffffff"
               "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff0000000400000004080000"
               "009aa2658cc1006e74000078da4b4ca43d0000da6360c0040000140001ee5a69090000000049454e44ae"
               "426082")
        << 0 << 0 << qint64(0) << qint64(0) << qint64(0) << qint64(0xFFFFFFFFLL - 88) << false;
    QTest::newRow("PNG of short compressed texts")
        << testing::PngInflateFloodBytes(QSize(8, 8), 0, 3, 1000) << 0 << 0 << qint64(0) << qint64(0)
        << qint64(3000) << qint64(0) << true;
    QTest::newRow("PNG of compressed texts of 8 MB")
        << testing::PngInflateFloodBytes(QSize(8, 8), 0, 3, 8000000) << 0 << 0 << qint64(0) << qint64(0)
        << qint64(-1) << qint64(0) << false;
    // Found by the picture harness: 133 bytes whose second text declares 687 MB, which the decoder
    // took and cleared before it found them missing (seconds, and the memory, for four pixels).
    QTest::newRow("PNG whose text declares 687 MB it does not hold")
        << QByteArray::fromHex(
               "89504e470d0a1a0a0000000d49484452000000040000000408000000008c9ac1a2000000157a545874"
               "436f6d6d656e74000078da4b4ca43d00000e7a4725e53cb7a0290000007a54587474436f6d6d656e"
               "74000078da4b4ca43d00a0290000000b4944415478da6360c004000002000000140001ee5a690900"
               "00000049454e44ae426082")
        << 0 << 0 << qint64(0) << qint64(0) << qint64(200) << qint64(0x4a + 0x29000000 - 132) << false;
}

void TestPlatform::decodingWorkIsReadBeforeDecoding() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, scans);
    QFETCH(int, frames);
    QFETCH(qint64, codeExcess);
    QFETCH(qint64, dataExcess);
    QFETCH(qint64, textBytes);
    QFETCH(qint64, missingBytes);
    QFETCH(bool, within);
    const platform::PictureWork work = platform::PictureWork::Of(bytes);
    QCOMPARE(work.scans, scans);
    QCOMPARE(work.frames, frames);
    QCOMPARE(work.codeExcess, codeExcess);
    if (dataExcess < 0)
        QVERIFY(work.dataExcess > platform::PictureWork::kMaxDataExcess);
    else
        QCOMPARE(work.dataExcess, dataExcess);
    if (textBytes < 0)
        QVERIFY(work.textBytes > platform::PictureWork::kMaxTextBytes);
    else
        QCOMPARE(work.textBytes, textBytes);
    QCOMPARE(work.missingBytes, missingBytes);
    const QSize size = QImage::fromData(bytes.startsWith("\xFF\xD8") ? bytes : QByteArray()).size();
    QCOMPARE(work.WithinBound(size.isValid() ? qint64(size.width()) * size.height() : 1), within);
}

// Every format Qt reads on this machine (its built-in readers and its plugins) is either decoded
// within a bound or refused before any reader sees it. A format installed later and decided
// nowhere fails here.
void TestPlatform::everyFormatQtReadsIsBoundedOrRefused_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("decided"); // 1: decoded within its bound; 0: refused; -1: not decided
    const QHash<QByteArray, int> decisions{
        {"png", 1}, {"jpeg", 1}, {"jpg", 1}, {"gif", 1}, // their work is read
        {"bmp", 1}, {"ico", 1},  {"cur", 1},             // their work follows their size
        {"pbm", 0}, {"pgm", 0},  {"ppm", 0}, {"xbm", 0}, {"xpm", 0}};
    const QImage picture = filled(QSize(40, 30), QImage::Format_RGB32, Qt::darkCyan);
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        QByteArray bytes = format == "gif" ? kTransparentGif : written(picture, format.constData());
        if (format == "cur" && bytes.size() > 2) bytes[2] = 2; // Qt writes an ICO for it
        QTest::newRow(format.constData()) << bytes << decisions.value(format, -1);
    }
}

void TestPlatform::everyFormatQtReadsIsBoundedOrRefused() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, decided);
    if (decided < 0) QFAIL("a format Qt reads here is neither bounded nor refused");
    QVERIFY(!bytes.isEmpty());
    platform::PictureBudget budget(1024 * 1024);
    const QImage picture = budget.Decode(bytes);
    QCOMPARE(!picture.isNull(), decided == 1);
    QCOMPARE(budget.Decoded(), decided);
    QCOMPARE(budget.RefusedForFormat(), 1 - decided);
    QCOMPARE(budget.Charged(), picture.sizeInBytes());
    if (decided == 1) QCOMPARE(picture.size(), QImage::fromData(bytes).size());
}

// A picture comes from the budget in the format a pixmap of the screen holds, so that the viewer
// draws it without a conversion at every layout and paint; it is charged as converted.
void TestPlatform::picturesComeInTheFormatTheViewerDraws_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("opaque");
    const QSize size(64, 48);
    const QColor translucent(200, 40, 90, 128);
    QImage indexed(size, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(10, 20, 30), qRgb(200, 100, 50)});
    indexed.fill(1);
    QTest::newRow("grey JPEG") << written(filled(size, QImage::Format_Grayscale8, Qt::gray), "jpeg") << true;
    QTest::newRow("grey progressive JPEG")
        << written(filled(size, QImage::Format_Grayscale8, Qt::gray), "jpeg", true) << true;
    QTest::newRow("16-bit PNG") << written(filled(size, QImage::Format_RGBA64, translucent), "png") << false;
    QTest::newRow("opaque 16-bit PNG")
        << written(filled(size, QImage::Format_RGBA64, Qt::darkRed), "png") << true;
    QTest::newRow("grey PNG") << written(filled(size, QImage::Format_Grayscale8, Qt::gray), "png") << true;
    QTest::newRow("indexed PNG") << written(indexed, "png") << true;
    QTest::newRow("translucent PNG") << written(filled(size, QImage::Format_ARGB32, translucent), "png")
                                     << false;
    QTest::newRow("transparent GIF") << kTransparentGif << false;
    QTest::newRow("indexed BMP") << written(indexed, "bmp") << true;
    // Stored top-down, shown right side up: its top row is not of its bottom row's colour.
    QTest::newRow("top-down BMP") << topDownBmp(QSize(120, 80), 24, qRgb(200, 30, 30), qRgb(30, 30, 200))
                                  << true;
    QTest::newRow("top-down V5 bit-field BMP")
        << topDownBmp(QSize(64, 64), 32, qRgb(30, 160, 30), qRgb(240, 200, 20)) << true;
    QTest::newRow("ICO") << written(filled(size, QImage::Format_ARGB32, translucent), "ico") << false;
}

void TestPlatform::picturesComeInTheFormatTheViewerDraws() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, opaque);
    platform::PictureBudget budget(1024 * 1024);
    const QImage picture = budget.Decode(bytes);
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.format(), opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    // A pixmap made of it shares its pixels: nothing is converted when it is drawn.
    QCOMPARE(QPixmap::fromImage(picture).toImage().constBits(), picture.constBits());
    QCOMPARE(budget.Charged(), picture.sizeInBytes());
    const QImage reference = QImage::fromData(bytes);
    QCOMPARE(picture.size(), reference.size());
    for (const QPoint at : {QPoint(0, 0), QPoint(picture.width() - 1, picture.height() - 1)}) {
        const QRgb shown = picture.pixelColor(at).rgba();
        const QRgb meant = reference.pixelColor(at).rgba();
        // A pixel wholly transparent keeps no colour once premultiplied.
        const int firstShift = qAlpha(meant) == 0 ? 24 : 0;
        for (int shift = firstShift; shift <= 24; shift += 8)
            QVERIFY2(std::abs(int(shown >> shift & 0xFF) - int(meant >> shift & 0xFF)) <= 2,
                     qPrintable(QString::number(shown, 16) + " for " + QString::number(meant, 16)));
    }
}

// What a picture holds while it is decoded is charged before it is decoded: the decoder's own
// buffers (a progressive JPEG keeps every coefficient, two bytes a sample in whole blocks) and
// the converted picture beside one that is not converted in place; once converted, what is kept.
void TestPlatform::decoderBuffersAndConversionsAreCharged_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("bufferBytes");
    QTest::addColumn<qint64>("declared"); // held at most while it is decoded
    QTest::addColumn<qint64>("kept");     // charged once decoded; -1: not a whole picture
    const qint64 mega = 1024 * 1024;
    const QSize large(2048, 2048);
    const QImage colour = filled(large, QImage::Format_RGB32, Qt::darkCyan);
    const QImage grey = filled(large, QImage::Format_Grayscale8, Qt::gray);
    QTest::newRow("baseline JPEG") << written(colour, "jpeg") << qint64(0) << 16 * mega << 16 * mega;
    // Qt writes colour at half the resolution across and down: 8 MB of brightness, 2 MB each.
    QTest::newRow("progressive JPEG") << written(colour, "jpeg", true) << 12 * mega << 28 * mega << 16 * mega;
    // 4 MB decoded, 8 MB of coefficients, then 16 MB converted beside it.
    QTest::newRow("grey progressive JPEG")
        << written(grey, "jpeg", true) << 8 * mega << 20 * mega << 16 * mega;
    QTest::newRow("grey PNG") << written(filled(QSize(1024, 1024), QImage::Format_Grayscale8, Qt::gray),
                                         "png")
                              << qint64(0) << 5 * mega << 4 * mega;
    // Narrowed where it lies.
    QTest::newRow("16-bit PNG") << written(filled(QSize(1024, 1024), QImage::Format_RGBA64, Qt::darkRed),
                                           "png")
                                << qint64(0) << 8 * mega << 4 * mega;
    // The GIF decoder copies aside the area of a frame that restores what lay under it.
    QTest::newRow("GIF") << testing::GifRestoringBytes(large, false) << qint64(0) << 16 * mega << 16 * mega;
    QTest::newRow("GIF whose frame restores what lay under it")
        << testing::GifRestoringBytes(large, true) << 16 * mega << 32 * mega << 16 * mega;
    // A GIF is decoded at its logical screen, also where Qt's reader declares its first frame.
    QTest::newRow("GIF of a 2048 x 10 screen and a 40 x 10 frame")
        << gifOnScreen(QSize(2048, 10), QSize(40, 10)) << qint64(0) << qint64(2048 * 10 * 4)
        << qint64(2048 * 10 * 4);
    QTest::newRow("GIF of a 2100 x 700 screen and a 40 x 40 frame")
        << gifOnScreen(QSize(2100, 700), QSize(40, 40)) << qint64(0) << qint64(2100 * 700 * 4)
        << qint64(2100 * 700 * 4);
    QTest::newRow("GIF of a 2047 x 2047 screen and a 40 x 40 frame")
        << gifOnScreen(QSize(2047, 2047), QSize(40, 40)) << qint64(0) << qint64(2047 * 2047 * 4)
        << qint64(2047 * 2047 * 4);
    // A frame past the screen is cut to it; a side of the screen given as 0 is the frame's.
    QTest::newRow("GIF of a 10 x 10 screen and a 20 x 20 frame")
        << gifOnScreen(QSize(10, 10), QSize(20, 20)) << qint64(0) << qint64(10 * 10 * 4)
        << qint64(10 * 10 * 4);
    QTest::newRow("GIF of a 0 x 0 screen and a 40 x 10 frame")
        << gifOnScreen(QSize(0, 0), QSize(40, 10)) << qint64(0) << qint64(40 * 10 * 4) << qint64(40 * 10 * 4);
    // A top-down BMP declares a negative height.
    QTest::newRow("top-down BMP") << topDownBmp(QSize(120, 80), 24, qRgb(200, 30, 30), qRgb(30, 30, 200))
                                  << qint64(0) << qint64(120 * 80 * 4) << qint64(120 * 80 * 4);
    QTest::newRow("top-down V5 bit-field BMP")
        << topDownBmp(QSize(64, 64), 32, qRgb(30, 160, 30), qRgb(240, 200, 20)) << qint64(0)
        << qint64(64 * 64 * 4) << qint64(64 * 64 * 4);
    // A frame header and a scan of a progressive CMYK JPEG of 2048 x 4096: 64 MB of coefficients.
    QByteArray cmyk =
        QByteArray::fromHex("ffd8ffc20014081000080004011100021100031100041100ffda0008010100000000ffd9");
    QTest::newRow("progressive CMYK JPEG") << cmyk << 64 * mega << 96 * mega << qint64(-1);
}

void TestPlatform::decoderBuffersAndConversionsAreCharged() {
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, bufferBytes);
    QFETCH(qint64, declared);
    QFETCH(qint64, kept);
    QCOMPARE(platform::PictureWork::Of(bytes).bufferBytes, bufferBytes);
    QCOMPARE(platform::PictureBudget::DeclaredBytes(bytes), declared);
    if (kept < 0) { // a structure alone: refused under the news page's budget, undecoded
        platform::PictureBudget budget(32 * 1024 * 1024);
        QVERIFY(budget.Decode(bytes).isNull());
        QCOMPARE(budget.Charged(), 0);
        return;
    }
    // Decoded when what it holds while decoded fits; refused a byte short, charging nothing.
    platform::PictureBudget atItsPeak(declared);
    const QImage picture = atItsPeak.Decode(bytes);
    QVERIFY(!picture.isNull());
    QCOMPARE(atItsPeak.Charged(), kept);
    QCOMPARE(picture.sizeInBytes(), kept);
    platform::PictureBudget aByteShort(declared - 1);
    QVERIFY(aByteShort.Decode(bytes).isNull());
    QCOMPARE(aByteShort.Charged(), 0);
}

// With the budget spent, a PNG is refused by its declared size before its data are inflated to
// read its work, whatever they hold.
void TestPlatform::aPictureThatCannotFitIsRefusedBeforeItsDataAreRead() {
    const qint64 mega = 1024 * 1024;
    platform::PictureBudget budget(4 * mega);
    QVERIFY(!budget.Decode(png(QSize(1024, 1024))).isNull());
    QCOMPARE(budget.Charged(), 4 * mega);
    QCOMPARE(budget.DataInflated(), 1);
    const QByteArray dataFlood = testing::PngInflateFloodBytes(QSize(1, 1), 2 * mega);
    for (const QByteArray& bytes :
         {png(QSize(16, 16)), dataFlood, testing::PngInflateFloodBytes(QSize(4096, 4096), 0),
          testing::IconBytes(dataFlood, QSize(1, 1))})
        QVERIFY(budget.Decode(bytes).isNull());
    QCOMPARE(budget.DataInflated(), 1);
    QCOMPARE(budget.RefusedForWork(), 0);
    QCOMPARE(budget.Charged(), 4 * mega);
    QCOMPARE(budget.Decoded(), 1);
    // A large PNG is refused unread also when the budget is whole.
    platform::PictureBudget whole(32 * mega);
    QVERIFY(whole.Decode(testing::PngInflateFloodBytes(QSize(4096, 4096), 0)).isNull());
    QCOMPARE(whole.DataInflated(), 0);
    // The flood would have been refused for its work.
    QVERIFY(whole.Decode(dataFlood).isNull());
    QCOMPARE(whole.RefusedForWork(), 1);
}

namespace {
// The side of the BMPs below, and the first colour of their tables: what an indexed BMP's pixels
// never name (but a 1-bit one's), the colour its reader leaves unwritten pixels at.
constexpr int kBmpSide = 64;
constexpr QRgb kFirstColour = 0xFF142878;

// A BMP of kBmpSide x kBmpSide pixels, its headers and its pixel data apart (to be cut), each
// pixel a colour of its place (never black): rows bottom-up, or top-down when told (its height
// negative); 1, 4 and 8 bits index a table of the bits' colours, 16 bits plain (five bits a
// channel), 24 plain, 32 plain or, with alpha (never 0), under a V5 header of masks, its pixels
// bit fields or plain. Run-length pixels (compression 1 for 8 bits, 2 for 4) are given as they are.
struct BmpParts {
    QByteArray headers;
    QByteArray pixels;
    QByteArray Whole() const { return headers + pixels; }
};

enum class Alpha { None, BitFields, Plain };

BmpParts bmpParts(int bits, bool topDown, Alpha alpha = Alpha::None, const QByteArray& runLengths = {}) {
    const auto add = [](QByteArray& bytes, quint32 value, int count) {
        for (int i = 0; i < count; ++i)
            bytes.append(char(value >> (8 * i) & 0xFF));
    };
    const int side = kBmpSide;
    const int colours = bits <= 8 ? 1 << bits : 0;
    QByteArray table;
    for (int i = 0; i < colours; ++i)
        add(table, i == 0 ? kFirstColour : qRgb(60 + i * 7 % 190, 250 - i * 3 % 200, 90 + i * 11 % 160), 4);
    BmpParts parts;
    parts.pixels = runLengths;
    for (int y = 0; runLengths.isEmpty() && y < side; ++y) {
        const int row = topDown ? y : side - 1 - y;
        QByteArray stored;
        for (int x = 0; x < side; ++x) {
            const QRgb colour = qRgba(40 + 3 * x, 40 + 3 * row, 200, 64 + 2 * x);
            if (bits == 1) {
                if (x % 8 == 0) stored.append('\0');
                if ((x + row) % 2) stored.back() = char(stored.back() | 0x80 >> x % 8);
            } else if (bits == 4) {
                const int index = 1 + (x + row) % 15;
                if (x % 2 == 0)
                    stored.append(char(index << 4));
                else
                    stored.back() = char(stored.back() | index);
            } else if (bits == 8) {
                stored.append(char(1 + (x + 2 * row) % 255));
            } else if (bits == 16) {
                add(stored, quint32(qRed(colour) >> 3 << 10 | qGreen(colour) >> 3 << 5 | qBlue(colour) >> 3),
                    2);
            } else {
                add(stored, colour & 0xFFFFFF, 3);
                if (bits == 32) stored.append(char(alpha == Alpha::None ? 0xFF : qAlpha(colour)));
            }
        }
        stored.resize((side * bits + 31) / 32 * 4, '\0'); // rows padded to four bytes
        parts.pixels += stored;
    }
    const quint32 header = alpha == Alpha::None ? 40 : 124;
    const quint32 compression = alpha == Alpha::BitFields ? 3 : runLengths.isEmpty() ? 0 : bits == 8 ? 1 : 2;
    const quint32 start = 14 + header + quint32(table.size());
    parts.headers = "BM";
    add(parts.headers, start + quint32(parts.pixels.size()), 4);
    add(parts.headers, 0, 4);
    add(parts.headers, start, 4); // where the pixels start
    add(parts.headers, header, 4);
    add(parts.headers, quint32(side), 4);
    add(parts.headers, quint32(topDown ? -side : side), 4);
    add(parts.headers, 1, 2); // one plane
    add(parts.headers, quint32(bits), 2);
    add(parts.headers, compression, 4);
    add(parts.headers, quint32(parts.pixels.size()), 4);
    add(parts.headers, 2835, 4); // 72 dpi across and down
    add(parts.headers, 2835, 4);
    parts.headers.append(QByteArray(8, '\0')); // every colour of the bits, all of them used
    if (alpha != Alpha::None) {
        for (const quint32 mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u})
            add(parts.headers, mask, 4);
        parts.headers.append("BGRs", 4);                 // sRGB
        parts.headers.append(QByteArray(36 + 12, '\0')); // end points and gammas, unused with sRGB
        add(parts.headers, 4, 4);                        // rendering intent: pictures
        parts.headers.append(QByteArray(12, '\0'));      // no profile
    }
    parts.headers += table;
    return parts;
}

// Run-length pixels of 8 bits (or 4), a run of one index (or two in turn) a row to the end of
// the picture; at skipAt, a run of 10, a jump of 20 pixels across and a run to the row's end;
// ending the picture before endAt.
QByteArray runLengths(int bits, int skipAt = -1, int endAt = kBmpSide) {
    QByteArray bytes;
    for (int row = 0; row < kBmpSide && row < endAt; ++row) {
        const char index = bits == 8 ? char(1 + row) : char((1 + row % 15) << 4 | (2 + row % 14));
        if (row == skipAt)
            bytes +=
                QByteArray("\x0A", 1) + index + QByteArray("\0\2\x14\0", 4) + char(kBmpSide - 30) + index;
        else
            bytes += QByteArray(1, char(kBmpSide)) + index;
        bytes += QByteArray("\0\0", 2); // end of the row
    }
    return bytes + QByteArray("\0\1", 2); // end of the picture
}

// An icon of one BMP cut after a quarter of its pixels: the BMP of an icon declares its height
// twice over (its mask's rows follow its own); type 1 is an ICO, 2 a CUR.
QByteArray iconOfACutBmp(int bits, int type) {
    const BmpParts bmp = bmpParts(bits, false);
    QByteArray held = bmp.headers.mid(14);
    const quint32 height = 2 * kBmpSide;
    for (int i = 0; i < 4; ++i)
        held[8 + i] = char(height >> (8 * i) & 0xFF);
    held += bmp.pixels.left(bmp.pixels.size() / 4);
    return testing::IconBytes(held, QSize(kBmpSide, kBmpSide), type);
}

QImage inColours(const QImage& picture) {
    return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
} // namespace

// Qt's BMP reader leaves the pixels a file lacks unwritten: rows past the end of its data (also
// where its data start past its headers' end), pixels its run lengths skip or never reach. A BMP
// is shown with those pixels of one colour (black, transparent where it holds alpha, the first of
// its table where it is indexed), decoded alike whatever the heap held; an icon's BMP short of its
// rows is refused by its own reader. Each is decoded under two bytes glibc fills what it hands out
// with, and held against the whole picture.
void TestPlatform::bmpsShortOfTheirRowsShowOnlyWhatTheirDataHold_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("whole"); // a BMP of the same headers whose data hold every row
    QTest::addColumn<int>("rowsHeld");     // rows its data hold whole
    QTest::addColumn<QRgb>("missing");     // what its data lack is shown as; refused when 1
    const QRgb black = qRgb(0, 0, 0);
    const QRgb transparent = qRgba(0, 0, 0, 0);
    const QRgb refused = 1;
    const int quarter = kBmpSide / 4;
    struct Kind {
        const char* name;
        int bits;
        Alpha alpha;
        QRgb missing;
    };
    // Qt's reader declares a V5 BMP of plain pixels and an alpha mask opaque, and makes it with alpha.
    for (const Kind& kind :
         {Kind{"1-bit", 1, Alpha::None, kFirstColour}, Kind{"4-bit", 4, Alpha::None, kFirstColour},
          Kind{"8-bit", 8, Alpha::None, kFirstColour}, Kind{"16-bit", 16, Alpha::None, black},
          Kind{"24-bit", 24, Alpha::None, black}, Kind{"32-bit", 32, Alpha::None, black},
          Kind{"V5 bit-field", 32, Alpha::BitFields, transparent},
          Kind{"V5 plain 32-bit", 32, Alpha::Plain, transparent}}) {
        for (const bool topDown : {false, true}) {
            const BmpParts bmp = bmpParts(kind.bits, topDown, kind.alpha);
            const QByteArray name = QByteArray(kind.name) + (topDown ? " top-down" : " bottom-up") + " BMP";
            QTest::newRow(name + " cut after a quarter of its rows")
                << bmp.headers + bmp.pixels.left(bmp.pixels.size() / 4) << bmp.Whole() << quarter
                << kind.missing;
            QTest::newRow(name + " cut after 7 bytes of pixels")
                << bmp.headers + bmp.pixels.left(7) << bmp.Whole() << 0 << kind.missing;
        }
    }
    const BmpParts plain = bmpParts(24, false);
    QTest::newRow("24-bit BMP of 120 bytes of pixels")
        << plain.headers + plain.pixels.left(120) << plain.Whole() << 0 << black;
    // Its pixels start 3,000 bytes past its headers: it holds 48 rows and a part.
    QByteArray late = plain.Whole();
    const quint32 start = quint32(plain.headers.size()) + 3000;
    for (int i = 0; i < 4; ++i)
        late[10 + i] = char(start >> (8 * i) & 0xFF);
    QTest::newRow("24-bit BMP whose pixels start past its headers")
        << late << plain.headers + plain.pixels.mid(3000) + plain.pixels.left(3000) << 48 << black;
    const BmpParts runs = bmpParts(8, false, Alpha::None, runLengths(8));
    QTest::newRow("run-length BMP whose runs skip pixels")
        << bmpParts(8, false, Alpha::None, runLengths(8, 5)).Whole() << runs.Whole() << kBmpSide - 1
        << kFirstColour;
    QTest::newRow("run-length BMP that ends after a quarter of its rows")
        << bmpParts(8, false, Alpha::None, runLengths(8, -1, quarter)).Whole() << runs.Whole() << quarter
        << kFirstColour;
    QTest::newRow("run-length BMP cut after a quarter of its rows")
        << runs.headers + runs.pixels.left(4 * quarter) << runs.Whole() << quarter << kFirstColour;
    QTest::newRow("4-bit run-length BMP that ends after a quarter of its rows")
        << bmpParts(4, false, Alpha::None, runLengths(4, -1, quarter)).Whole()
        << bmpParts(4, false, Alpha::None, runLengths(4)).Whole() << quarter << kFirstColour;
    for (const int bits : {8, 24}) {
        QTest::addRow("ICO holding a %d-bit BMP cut after a quarter of its rows", bits)
            << iconOfACutBmp(bits, 1) << QByteArray() << 0 << refused;
        QTest::addRow("CUR holding a %d-bit BMP cut after a quarter of its rows", bits)
            << iconOfACutBmp(bits, 2) << QByteArray() << 0 << refused;
    }
}

void TestPlatform::bmpsShortOfTheirRowsShowOnlyWhatTheirDataHold() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, whole);
    QFETCH(int, rowsHeld);
    QFETCH(QRgb, missing);
    QImage decoded[2];
    const int fills[] = {0x5A, 0xA5};
    for (int i = 0; i < 2; ++i) {
        // glibc hands out memory filled with the fill's complement, and fills what is freed.
        mallopt(M_PERTURB, fills[i]);
        platform::PictureBudget budget(1024 * 1024);
        decoded[i] = budget.Decode(bytes);
        mallopt(M_PERTURB, 0);
        QCOMPARE(decoded[i].isNull(), missing == 1);
        QCOMPARE(budget.Charged(), decoded[i].sizeInBytes());
    }
    if (missing == 1) return;
    QVERIFY(inColours(decoded[0]) == inColours(decoded[1]));
    // Whole pictures decode as Qt's own reader makes them.
    platform::PictureBudget budget(1024 * 1024);
    const QImage complete = budget.Decode(whole);
    QVERIFY(inColours(complete) == inColours(QImage::fromData(whole)));
    QCOMPARE(decoded[0].size(), complete.size());
    int rowsAsWhole = 0;
    int pixelsMissing = 0;
    for (int y = 0; y < complete.height(); ++y) {
        bool asWhole = true;
        for (int x = 0; x < complete.width(); ++x) {
            const QRgb shown = decoded[0].pixel(x, y);
            if (shown == complete.pixel(x, y)) continue;
            asWhole = false;
            ++pixelsMissing;
            if (shown != missing)
                QFAIL(qPrintable(QStringLiteral("%1 at %2, %3 for %4 or %5")
                                     .arg(shown, 8, 16)
                                     .arg(x)
                                     .arg(y)
                                     .arg(complete.pixel(x, y), 8, 16)
                                     .arg(missing, 8, 16)));
        }
        rowsAsWhole += asWhole;
    }
    QVERIFY2(rowsAsWhole >= rowsHeld, qPrintable(QString::number(rowsAsWhole)));
    // What the data lack is shown, of its one colour.
    QVERIFY(pixelsMissing > 0);
}

#include "test_platform.moc"
