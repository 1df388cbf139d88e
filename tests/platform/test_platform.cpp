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
#include "platform/system_browser.h"
#include "platform/wheel_rule.h"

#include "../common/wheel_events.h"

#include <QComboBox>
#include <QImageReader>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <functional>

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
    void picturesAreDecodedWithinTheirBudget_data();
    void picturesAreDecodedWithinTheirBudget();
    void decodingWorkIsReadBeforeDecoding_data();
    void decodingWorkIsReadBeforeDecoding();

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

int main(int argc, char** argv) {
    App app(argc, argv);
    TestPlatform test;
    return QTest::qExec(&test, argc, argv);
}

namespace {
QByteArray png(QSize size) {
    return testing::PngBytes(size, Qt::blue);
}
} // namespace

// Pictures are charged by the bytes they decode to, read from their header before they are
// decoded; what would pass the budget, or decodes to another size than it declared, is refused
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
    // A GIF of one pixel on a screen 13,415 pixels wide, which Qt decodes at the screen's size.
    QTest::newRow("GIF larger than it declares")
        << QByteArray::fromHex(
               "47494638396167340000800000ff000000000021f90401000000002c00000000010001000002024401003b")
        << 32 * mega << 1 << 0 << 0;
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

#include "test_platform.moc"
