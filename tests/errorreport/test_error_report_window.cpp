// The error-report window and its report: the text built from a recorded failure, the window's
// captions, buttons, View Report Data, modality, single instance, keys, resizing, Don't Send and
// the close box that returns to the failing method, and the save question before either button
// ends the program.

#include "../common/message_recorder.h"
#include "app/app.h"
#include "app/wmain.h"
#include "errorreport/core/error_report_text.h"
#include "errorreport/core/mail_settings.h"
#include "errorreport/werrorreporting.h"
#include "model/error_reporting.h"
#include "model/system_type.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace kestrolane;
namespace ERP = ErrorReportingProperties;

class TestErrorReportWindow : public QObject {
    Q_OBJECT
private slots:
    // Runs once before any test: every later test relies on the show hook and the counting quit
    // function installed here unless it puts them back itself.
    void initTestCase();
    void init();
    void cleanup();

    void reportText_data();
    void reportText();
    void reportOfAnEscapedFailure();
    void captionsAndButtons();
    void viewReportData();
    void modalAndSingle();
    void closeBoxReturnsToTheFailingMethod();
    void dontSendQuitsAtOnce();
    void enterAndEscapePressNothing_data();
    void enterAndEscapePressNothing();
    void resizingKeepsTheAnchors();
    void screenshot();
    void applicationShowsFailuresHere();
    void buttonsAskToSaveFirst_data();
    void buttonsAskToSaveFirst();

private:
    // Runs check on the window once the event loop runs inside the modal show, then a failure
    // through the one failure guard; answers the guard's result.
    int failWhileShowing(const std::function<void(wErrorReporting&)>& check,
                         const QString& label = "Test-Method");
    // Counts each call to the quit function installed in initTestCase. Don't Send and Send Report
    // therefore raise this number instead of ending the test process. init sets it back to 0 so
    // each test counts only its own quits.
    int quits_ = 0;
};

namespace {
// Every window test fails through here. The default answer -1 is what the tests expect back. The
// spot 4 set before the throw is read back as "ErrorLocation: 4". The third argument adds the pair
// read back as "Flow: 2.5" under Variables.
int throwIn(const QString& label, const QString& message) {
    return ERP::GuardOr(
        -1, label,
        [&](qint64& spot) -> int {
            spot = 4;
            throw OutOfBoundsException(message);
        },
        [&] { ERP::ErrorReport_Add(2.5f, QStringLiteral("Flow")); });
}

// The modal message box the window has open, if any.
QMessageBox* openBox() {
    // Answers null when nothing modal is open or the modal widget is not a message box.
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}
} // namespace

void TestErrorReportWindow::initTestCase() {
    QCoreApplication::setApplicationVersion(QString::fromLatin1(App::kVersion));
    // With this hook a failure through the guard opens the error-report window.
    // reportOfAnEscapedFailure and applicationShowsFailuresHere replace it and put it back.
    ERP::SetShowHook(&wErrorReporting::Show);
    wErrorReporting::SetQuitFunction([this] { ++quits_; });
}

void TestErrorReportWindow::init() {
    // Clears the recorded failure and its pairs, so each report holds only the current test's
    // failure.
    ERP::ResetForTests();
    quits_ = 0;
}

void TestErrorReportWindow::cleanup() {
    // Existing answers null once the window has closed and been released, and deleting null does
    // nothing. This only removes a window a failed check left behind.
    delete wErrorReporting::Existing();
}

int TestErrorReportWindow::failWhileShowing(const std::function<void(wErrorReporting&)>& check,
                                            const QString& label) {
    // The zero-delay timer fires only when an event loop runs. That first happens inside the modal
    // loop the failure opens in throwIn, so it must be posted before throwIn is called, or the
    // check would never run while the window is shown.
    QTimer::singleShot(0, this, [check] {
        // A QPointer turns null if check closes and releases the window, so the visibility test
        // below never touches a deleted object.
        QPointer<wErrorReporting> w = wErrorReporting::Existing();
        QVERIFY(w);
        check(*w);
        // A failed check must not leave the modal loop waiting for ever.
        if (w && w->isVisible()) w->close();
    });
    // Blocks in the window's modal loop until it closes, then answers the guard's result.
    return throwIn(label, QStringLiteral("Index 9 out of bounds"));
}

// ---- The report text -----------------------------------------------------------------------------

void TestErrorReportWindow::reportText_data() {
    // The lines expected after "Variables:", one per recorded pair, in the order added.
    QTest::addColumn<QStringList>("extraLines");
    QTest::newRow("no extras") << QStringList{};
    // Three added values give five lines: the number and the text give one line each, and the file
    // item gives three (its name, its full path and whether it exists). The path does not exist,
    // so the last of these reads "Project exists:: False".
    QTest::newRow("a number, a text and a file")
        << QStringList{"Flow: 12.5", "Size: 1-1/4", "Project: missing.vxi", "Project: /nowhere/missing.vxi",
                       "Project exists:: False"};
}

void TestErrorReportWindow::reportText() {
    QFETCH(QStringList, extraLines);
    try {
        throw OutOfBoundsException(QStringLiteral("Index 3 out of bounds"));
    } catch (...) {
        // The module and location given here become the "ErrorModule: Calc_HeadLoss" and
        // "ErrorLocation: 7" lines.
        ERP::Record(std::current_exception(), QStringLiteral("Calc_HeadLoss"), 7);
    }
    if (!extraLines.isEmpty()) {
        ERP::ErrorReport_Add(12.5f, QStringLiteral("Flow"));
        ERP::ErrorReport_Add(QStringLiteral("1-1/4"), QStringLiteral("Size"));
        ERP::ErrorReport_Add(ERP::FileItem{QStringLiteral("/nowhere/missing.vxi")},
                             QStringLiteral("Project"));
    }
    // The three arguments fill the AppVersion, Operating System and ProgramInstallDirectory lines.
    const QString report = errorreport::CreateReport("2.19", "Linux test", "/opt/kestrolane");
    // Lines are ended by a carriage return alone, including the last one, so splitting leaves one
    // empty trailing element that is removed next.
    QVERIFY(!report.contains(QChar(u'\n')));
    QVERIFY(report.endsWith(QChar(u'\r')));
    QStringList lines = report.split(QChar(u'\r'));
    lines.removeLast();
    const QStringList expected = QStringList{"Report Contents:",
                                             "",
                                             "Application: Kestrolane",
                                             "AppVersion: 2.19",
                                             "Operating System: Linux test",
                                             "ProgramInstallDirectory: /opt/kestrolane",
                                             "",
                                             "ErrorNumber: 0",
                                             "ErrorType: OutOfBoundsException",
                                             "ErrorMessage: Index 3 out of bounds",
                                             "ErrorModule: Calc_HeadLoss",
                                             "ErrorLocation: 7",
                                             "",
                                             "Variables:"} +
                                 extraLines;
    QCOMPARE(lines, expected);
    // Fourteen fixed lines, from "Report Contents:" to "Variables:". With the extras row that
    // makes 14 + 5 = 19.
    QCOMPARE(lines.size(), 14 + extraLines.size());
    // Built from empty each time: the same text again.
    QCOMPARE(errorreport::CreateReport("2.19", "Linux test", "/opt/kestrolane"), report);
}

void TestErrorReportWindow::reportOfAnEscapedFailure() {
    // A do-nothing hook lets the escaped failure be recorded without opening a modal window that
    // would block this test.
    ERP::SetShowHook([] {});
    App::Event_UnhandledException(std::make_exception_ptr(NilObjectException(QStringLiteral("No chart"))));
    ERP::SetShowHook(&wErrorReporting::Show);
    const QStringList lines = errorreport::CreateReport("2.19", "x", "y").split(QChar(u'\r'));
    QCOMPARE(lines.at(8), QStringLiteral("ErrorType: Unknown Exception"));
    QCOMPARE(lines.at(9), QStringLiteral("ErrorMessage: UnHandled Exception - No chart"));
    // The operating system and the folder of the running program.
    QVERIFY(errorreport::GetOSVersion().contains(QSysInfo::kernelVersion()));
    QCOMPARE(errorreport::ProgramFolderText(),
             QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
}

// ---- The window ---------------------------------------------------------------------------------------

void TestErrorReportWindow::captionsAndButtons() {
    const int answer = failWhileShowing([](wErrorReporting& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Error Reporting"));
        // 560 by 299 is the starting size that resizingKeepsTheAnchors grows from.
        QCOMPARE(w.size(), QSize(560, 299));
        QCOMPARE(w.stError1->text(),
                 QStringLiteral("Kestrolane has encountered a problem and needs to shut down.  "
                                "We are sorry for the inconvenience."));
        QCOMPARE(w.stError2->text(),
                 QStringLiteral("Kestrolane has created an error report that you can send to help us improve "
                                "Kestrolane.  This report is treated as confidential and anonymous."));
        QCOMPARE(
            w.StaticText2->text(),
            QStringLiteral("If you were in the middle of something, any unsaved changes have been lost."));
        QCOMPARE(w.StaticText3->text(),
                 QStringLiteral("Please tell Vemrix Systems, Inc. about this problem."));
        QVERIFY(w.stError1->font().bold() && w.StaticText3->font().bold());
        QCOMPARE(w.pbSend->text(), QStringLiteral("Send Report"));
        QCOMPARE(w.pbNoSend->text(), QStringLiteral("Don't Send"));
        QCOMPARE(w.pbViewData->text(), QStringLiteral("View Report Data"));
        // These starting positions, x 298 for Send and x 20 for View Report Data, are the base of
        // the offsets checked after resizing.
        QCOMPARE(w.pbSend->geometry(), QRect(298, 259, 115, 20));
        QCOMPARE(w.pbViewData->geometry(), QRect(20, 259, 151, 20));
        QCOMPARE(w.stStatus->text(), QString());
        QCOMPARE(w.stStatus->palette().color(QPalette::WindowText), QColor(12, 83, 255));
        // Before any button is pressed, no timer runs and nothing has been sent or retried.
        QVERIFY(!w.tQuitDelay->isActive() && !w.tTimeout->isActive());
        QVERIFY(!w.EmailSent && !w.EmailRetry);
        // The report describes the failure that opened the window.
        QVERIFY(w.ReportData.contains(QStringLiteral("\rErrorModule: Test-Method\rErrorLocation: 4\r")));
        QVERIFY(w.ReportData.endsWith(QStringLiteral("Variables:\rFlow: 2.5\r")));
        w.close();
    });
    QCOMPARE(answer, -1);
}

void TestErrorReportWindow::viewReportData() {
    QStringList shown;
    failWhileShowing([&shown](wErrorReporting& w) {
        for (int i = 0; i < 2; ++i) {
            // Each press opens a modal message box with its own event loop. The single-shot timer
            // posted before the click fires inside that loop, reads the box and accepts it;
            // without it the click would never return.
            QTimer::singleShot(0, [&shown] {
                QMessageBox* box = openBox();
                QVERIFY(box);
                shown << box->text();
                QCOMPARE(box->buttons().size(), 1);
                box->accept();
            });
            QTest::mouseClick(w.pbViewData, Qt::LeftButton);
            QVERIFY(w.isVisible()); // the window stays open
        }
        QString expected = w.ReportData;
        // The box shows the report with each carriage return turned into a newline.
        expected.replace(QChar(u'\r'), QChar(u'\n'));
        QCOMPARE(shown, (QStringList{expected, expected}));
        w.close();
    });
    // Checked outside the window as well, so a check that returned early still fails here when
    // fewer than two boxes appeared.
    QCOMPARE(shown.size(), 2);
}

void TestErrorReportWindow::modalAndSingle() {
    QString reportBefore;
    QPointer<wErrorReporting> first;
    int nestedAnswer = 0;
    failWhileShowing([&](wErrorReporting& w) {
        QVERIFY(w.isModal());
        QCOMPARE(QApplication::activeModalWidget(), &w);
        first = &w;
        reportBefore = w.ReportData;
        // A further failure while the window is open: same window, same report, no second loop.
        nestedAnswer = throwIn(QStringLiteral("Other-Method"), QStringLiteral("Second"));
        QCOMPARE(wErrorReporting::Existing(), &w);
        QCOMPARE(w.ReportData, reportBefore);
        int windows = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<wErrorReporting*>(top)) ++windows;
        QCOMPARE(windows, 1);
        w.close();
    });
    QCOMPARE(nestedAnswer, -1);
    // Null here shows the window was released after closing, not only hidden.
    QVERIFY(first.isNull()); // released when it closed
    QVERIFY(!reportBefore.isEmpty());
}

void TestErrorReportWindow::closeBoxReturnsToTheFailingMethod() {
    const int answer =
        failWhileShowing([](wErrorReporting& w) { w.close(); }, QStringLiteral("First-Method"));
    QCOMPARE(answer, -1); // the failing method went on with its default result
    QCOMPARE(quits_, 0);
    QVERIFY(!wErrorReporting::Existing());
    // Closing does not clear the recorded failure; only ResetForTests in init does.
    QVERIFY(ERP::ErrorReport_Err); // the failure stays recorded

    // The next failure opens a new window with a new report: its own failure, both failures' pairs.
    QString second;
    // No reset between the two failures, so the second report lists "Flow: 2.5" twice, one from
    // each throwIn.
    failWhileShowing(
        [&second](wErrorReporting& w) {
            second = w.ReportData;
            w.close();
        },
        QStringLiteral("Second-Method"));
    QVERIFY(second.contains(QStringLiteral("\rErrorModule: Second-Method\r")));
    QVERIFY(second.endsWith(QStringLiteral("Variables:\rFlow: 2.5\rFlow: 2.5\r")));
}

void TestErrorReportWindow::dontSendQuitsAtOnce() {
    int quitsSeen = -1;
    failWhileShowing([&](wErrorReporting& w) {
        QTest::mouseClick(w.pbNoSend, Qt::LeftButton);
        // Read inside the check, right after the click: a count of 1 here shows the quit ran
        // during the click itself, with no delay.
        quitsSeen = quits_;
    });
    QCOMPARE(quitsSeen, 1);
    QCOMPARE(quits_, 1);
    QVERIFY(!wErrorReporting::Existing());
}

void TestErrorReportWindow::enterAndEscapePressNothing_data() {
    // Keys are stored as int and cast back to Qt::Key when pressed.
    QTest::addColumn<int>("key");
    QTest::newRow("Escape") << int(Qt::Key_Escape);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
}

void TestErrorReportWindow::enterAndEscapePressNothing() {
    QFETCH(int, key);
    bool stayed = false;
    failWhileShowing([&](wErrorReporting& w) {
        // Each key is pressed once with focus on Send and once with focus on Don't Send, so
        // neither focused button reacts to Enter, Return or Escape.
        for (QPushButton* b : {w.pbSend, w.pbNoSend}) {
            b->setFocus();
            QTest::keyClick(&w, Qt::Key(key));
        }
        // Nothing started: the window is shown, no status text appeared and Send can still be
        // pressed.
        stayed = w.isVisible() && w.stStatus->text().isEmpty() && w.pbSend->isEnabled();
        w.close();
    });
    QVERIFY(stayed);
    QCOMPARE(quits_, 0);
}

void TestErrorReportWindow::resizingKeepsTheAnchors() {
    failWhileShowing([](wErrorReporting& w) {
        const QRect canvas = w.Canvas1->geometry();
        const QRect status = w.stStatus->geometry();
        // From 560 by 299 to 700 by 400 is 140 wider and 101 taller. Send and Don't Send move by
        // both amounts, View Report Data only moves down, and the four labels widen from 344 to
        // 484 while stError1 stays at (196, 13).
        w.resize(700, 400);
        QCOMPARE(w.pbSend->pos(), QPoint(298 + 140, 259 + 101));
        QCOMPARE(w.pbNoSend->pos(), QPoint(425 + 140, 259 + 101));
        QCOMPARE(w.pbViewData->pos(), QPoint(20, 259 + 101));
        for (QLabel* l : {w.stError1, w.StaticText2, w.StaticText3, w.stError2})
            QCOMPARE(l->width(), 344 + 140);
        QCOMPARE(w.stError1->pos(), QPoint(196, 13));
        QCOMPARE(w.Canvas1->geometry(), canvas);
        QCOMPARE(w.stStatus->geometry(), status);
        w.close();
    });
}

void TestErrorReportWindow::screenshot() {
    // TEST_OUTPUT_DIR if set, else the working directory.
    const QString dir = qEnvironmentVariable("TEST_OUTPUT_DIR", QDir::currentPath());
    QDir().mkpath(dir);
    bool saved = false;
    failWhileShowing([&](wErrorReporting& w) {
        w.stStatus->setText(QStringLiteral("Contacting server..."));
        // grab renders the shown window; save answers false if the image cannot be written.
        saved = w.grab().save(dir + QStringLiteral("/error_report_window.png"));
        w.close();
    });
    QVERIFY(saved);
}

void TestErrorReportWindow::applicationShowsFailuresHere() {
    // The program's own wiring: a failure opens this window, and Don't Send ends the program
    // through the main window's quit with exit code 0.
    QList<int> exitCodes;
    // Kept so the recording hook can be undone; the hook collects exit codes instead of ending the
    // process.
    const auto savedQuit = wMain::QuitHook;
    wMain::QuitHook = [&exitCodes](int code) { exitCodes << code; };
    InstallWindowServices();
    bool shown = false;
    failWhileShowing([&shown](wErrorReporting& w) {
        shown = w.isVisible();
        QTest::mouseClick(w.pbNoSend, Qt::LeftButton);
    });
    wMain::QuitHook = savedQuit;
    // The wiring installed above replaced the show hook and the counting quit function, so both
    // are put back for later tests.
    ERP::SetShowHook(&wErrorReporting::Show);
    wErrorReporting::SetQuitFunction([this] { ++quits_; });
    QVERIFY(shown);
    QCOMPARE(exitCodes, QList<int>{0});
}

void TestErrorReportWindow::buttonsAskToSaveFirst_data() {
    QTest::addColumn<QString>("button"); // pressed in the error-report window
    QTest::addColumn<bool>("modified");  // the project has unsaved changes
    QTest::addColumn<bool>("writable");  // its folder can be written
    QTest::addColumn<int>("answer");     // to the save question: 1 Save, 0 Cancel, 2 Don't Save
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("ends");  // the program ends (after the sending, for Send Report)
    QTest::addColumn<bool>("saved"); // the project file was written
    const QString noSend = QStringLiteral("Don't Send");
    const QString send = QStringLiteral("Send Report");
    QTest::newRow("Don't Send, unchanged") << noSend << false << true << 0 << false << true << false;
    QTest::newRow("Don't Send, Cancel") << noSend << true << true << 0 << true << false << false;
    QTest::newRow("Don't Send, Save") << noSend << true << true << 1 << true << true << true;
    QTest::newRow("Don't Send, Don't Save") << noSend << true << true << 2 << true << true << false;
    // The project path lies in a folder that does not exist, so Save fails. The program must then
    // stay open with nothing written.
    QTest::newRow("Don't Send, the save fails") << noSend << true << false << 1 << true << false << false;
    QTest::newRow("Send Report, unchanged") << send << false << true << 0 << false << true << false;
    QTest::newRow("Send Report, Cancel") << send << true << true << 0 << true << false << false;
    QTest::newRow("Send Report, Save") << send << true << true << 1 << true << true << true;
}

void TestErrorReportWindow::buttonsAskToSaveFirst() {
    QFETCH(QString, button);
    QFETCH(bool, modified);
    QFETCH(bool, writable);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, ends);
    QFETCH(bool, saved);

    // The program's own wiring, with the quit counted instead of ending the test.
    InstallWindowServices();
    // Set after InstallWindowServices, which would otherwise leave a quit that ends the test.
    wErrorReporting::SetQuitFunction([this] { ++quits_; });
    // A sending that fails at once and quits soon after, without leaving this machine.
    errorreport::MailSettings mail = errorreport::MailSettings::Built();
    // A host under .invalid never resolves, so sending fails at once without network traffic.
    mail.host = QStringLiteral("mail.vemrix.invalid");
    // A short quit delay keeps the Send Report rows well inside the 5-second wait below.
    mail.quitDelayMs = 50;
    errorreport::MailSettings::SetForTests(mail);
    testing::MessageRecorder recorder;
    recorder.install();
    const auto savedQuitHook = wMain::QuitHook;
    wMain::QuitHook = [](int) {};

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The non-writable case points into a subfolder that is never created.
    const QString path = writable ? folder.filePath(QStringLiteral("house.vxi"))
                                  : folder.filePath(QStringLiteral("missing-folder/house.vxi"));
    // The project record, as the application's opening makes it.
    Globals::SysVal = std::make_shared<SystemType>();
    QPointer<wMain> main = &wMain::Instance();
    // Drops any messages the main window's opening produced, so only the save question is counted.
    recorder.asked.clear(); // what the opening had to say
    // Reset after the main window opened, so the report holds only throwIn's failure, and the show
    // hook is put back afterwards.
    ERP::ResetForTests();
    ERP::SetShowHook(&wErrorReporting::Show);
    recorder.answer = answer;
    Globals::OpenSaveFileName = QStringLiteral("house.vxi");
    Globals::OpenSaveFilePath = path;
    Globals::WeNeedToSaveFlag = modified;

    QString report;
    bool stayed = false;
    QString status;
    failWhileShowing([&](wErrorReporting& w) {
        report = w.ReportData;
        // The button is chosen by comparing the row's caption with Send's text.
        QPushButton* pressed = button == w.pbSend->text() ? w.pbSend : w.pbNoSend;
        QTest::mouseClick(pressed, Qt::LeftButton);
        // For rows that end the program, waits up to 5 seconds: Send Report quits only after the
        // failed sending and the quit delay.
        if (ends) QTRY_COMPARE_WITH_TIMEOUT(quits_, 1, 5000);
        stayed = w.isVisible();
        status = w.stStatus->text();
        // Rows that stay close the window themselves so the modal loop returns.
        if (!ends) {
            QVERIFY(w.pbSend->isEnabled()); // nothing was sent: the user may still send
            w.close();
        }
    });
    Globals::SetMessageDialogHook(nullptr);
    errorreport::MailSettings::ResetForTests();

    QStringList questions;
    for (const auto& r : recorder.asked)
        questions << r.message + QStringLiteral(" / ") + r.explanation;
    const QString question = QStringLiteral("Do you want to save the changes to \"house.vxi\"?");
    // value(0) answers an empty string when nothing was asked, which matches the empty expectation
    // of rows without a question.
    QCOMPARE(questions.value(0).section(QStringLiteral(" / "), 0, 0), asked ? question : QString());
    QCOMPARE(quits_, ends ? 1 : 0);
    QCOMPARE(stayed, !ends);
    if (!ends) QCOMPARE(status, QString()); // Cancel: back in the window, nothing sent
    QCOMPARE(QFileInfo::exists(path), saved);
    // After Cancel or a failed save the project is still marked modified.
    if (!ends) QCOMPARE(Globals::WeNeedToSaveFlag, modified); // still offered at the next close
    // The report is the failure's, whatever was answered.
    QVERIFY(report.contains(QStringLiteral("\rErrorModule: Test-Method\rErrorLocation: 4\r")));
    QVERIFY(report.endsWith(QStringLiteral("Variables:\rFlow: 2.5\r")));

    // The main window may already be gone. Clearing the flag first means closing it asks no save
    // question.
    if (main) {
        Globals::WeNeedToSaveFlag = false;
        main->close();
    }
    // Flushes pending deletions so no window from this row survives into the next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    wMain::QuitHook = savedQuitHook;
    wErrorReporting::SetQuitFunction([this] { ++quits_; });
    wErrorReporting::SetSaveQuestion(nullptr);
}

// Creates the application object and runs every private slot in declaration order, with init and
// cleanup around each.
QTEST_MAIN(TestErrorReportWindow)
#include "test_error_report_window.moc"
