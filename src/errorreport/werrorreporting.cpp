/*
 * A single application-modal dialog shown after a failure. Get creates it once, puts the
 * application name into the captions and builds ReportData, and Show runs its modal loop. Send
 * Report mails ReportData through the SmtpClient, with tTimeout guarding each wait. The first
 * server error, client error or timeout retries once on retryPort, and the second gives up. Either
 * outcome starts tQuitDelay, whose expiry calls quitProgram. EmailSent and EmailRetry are the
 * state that every socket handler and the timeout consult.
 */
#include "errorreport/werrorreporting.h"

#include "errorreport/core/error_report_text.h"
#include "errorreport/core/mail_settings.h"
#include "platform/window_fit.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace kestrolane {

namespace {
// A function-local QPointer goes null when the window is deleted, so the next Get builds a fresh
// window.
QPointer<wErrorReporting>& instance() {
    static QPointer<wErrorReporting> window;
    return window;
}

wErrorReporting::QuitFunction& quitFunction() {
    // Default quit ends the application's event loop with code 0; SetQuitFunction can replace it.
    static wErrorReporting::QuitFunction quit = [] { QCoreApplication::exit(0); };
    return quit;
}

wErrorReporting::SaveQuestion& saveQuestion() {
    // The default save question always answers yes, so both buttons go ahead without asking.
    static wErrorReporting::SaveQuestion question = [] { return true; };
    return question;
}

// Replaced by the application name in every caption that holds it, in pbViewData_Open.
constexpr const char* kAppPlaceholder = "<app>";

// Where a control keeps its distance when the window is resized.
enum Anchor { Fixed, WidenRight, RightBottom, LeftBottom };

// Geometry at the design size kWidth by kHeight; resizeEvent always offsets from these values, not
// from the current geometry, so repeated resizes do not add up.
struct ControlRow {
    const char* name;
    int left, top, width, height;
    Anchor anchor;
};
// The design layout, in design order.
constexpr ControlRow kLayout[] = {
    {"stError1", 196, 13, 344, 49, WidenRight},   {"StaticText2", 196, 74, 344, 41, WidenRight},
    {"Canvas1", 15, 13, 156, 218, Fixed},         {"StaticText3", 196, 125, 344, 49, WidenRight},
    {"stError2", 196, 169, 344, 41, WidenRight},  {"pbSend", 298, 259, 115, 20, RightBottom},
    {"pbNoSend", 425, 259, 115, 20, RightBottom}, {"pbViewData", 20, 259, 151, 20, LeftBottom},
    {"stStatus", 200, 227, 340, 20, Fixed},
};

// Plain text format keeps the "<app>" placeholder from being taken as markup before it is
// replaced.
QLabel* caption(QWidget* parent, const char* name, const QString& text, const QFont& font, bool wrap) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(font);
    return label;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Enter and Escape press no button of this window.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}
} // namespace

// The first call creates the window, fills it and shows it without a modal loop; every later call
// returns that same window until it is deleted.
wErrorReporting& wErrorReporting::Get() {
    if (!instance()) {
        auto* window = new wErrorReporting();
        instance() = window;
        window->pbViewData_Open();
        window->show();
    }
    return *instance();
}

wErrorReporting* wErrorReporting::Existing() {
    return instance();
}

void wErrorReporting::Show() {
    wErrorReporting& window = Get();
    // A second Show while exec is still running returns at once, so modal loops never nest.
    if (window.inModalLoop_) return; // already waiting for the user: the same window stays
    window.inModalLoop_ = true;
    // The window can be destroyed while exec runs, and the QPointer tells whether it still exists.
    QPointer<wErrorReporting> guard(&window);
    window.exec();
    if (!guard) return;
    guard->inModalLoop_ = false;
    // Closed: the window goes with its client and timers, so no sending and no quit follow.
    delete guard.data();
}

void wErrorReporting::SetQuitFunction(QuitFunction quit) {
    // An empty function restores the default, so the stored function is never empty when called.
    quitFunction() = quit ? std::move(quit) : [] { QCoreApplication::exit(0); };
}

void wErrorReporting::SetSaveQuestion(SaveQuestion question) {
    saveQuestion() = question ? std::move(question) : [] { return true; };
}

wErrorReporting::wErrorReporting() : QDialog(nullptr) {
    setObjectName(QStringLiteral("wErrorReporting"));
    build();
}

wErrorReporting::~wErrorReporting() = default;

void wErrorReporting::build() {
    setWindowTitle(QStringLiteral("Error Reporting"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setSizeGripEnabled(false);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    // Inside the available area of the screen it opens on: the design size, or smaller on a
    // smaller screen (the controls follow the window's size).
    FitFreeWindowToArea(this, QSize(kWidth, kHeight), AvailableArea(this));
    PlaceInArea(this, AvailableRect(this));

    QFont system = font();
    QFont bold = system;
    bold.setBold(true);
    QFont small = system;
    // Two points below the system font, but never below 6: a 9 pt font gives 7 pt, and 7 pt gives
    // 6.
    small.setPointSizeF(qMax(6.0, system.pointSizeF() - 2.0));

    stError1 = caption(this, "stError1",
                       QStringLiteral("<app> has encountered a problem and needs to shut down.  We are sorry "
                                      "for the inconvenience."),
                       bold, true);
    StaticText2 =
        caption(this, "StaticText2",
                QStringLiteral("If you were in the middle of something, any unsaved changes have been lost."),
                small, true);
    Canvas1 = new QWidget(this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    StaticText3 = caption(this, "StaticText3",
                          QStringLiteral("Please tell Vemrix Systems, Inc. about this problem."), bold, true);
    stError2 =
        caption(this, "stError2",
                QStringLiteral("<app> has created an error report that you can send to help us improve "
                               "<app>.  This report is treated as confidential and anonymous."),
                small, true);
    pbSend = button(this, "pbSend", QStringLiteral("Send Report"));
    pbNoSend = button(this, "pbNoSend", QStringLiteral("Don't Send"));
    pbViewData = button(this, "pbViewData", QStringLiteral("View Report Data"));
    // Parented to the dialog, so the client is deleted along with the window.
    EmailSocket = new platform::SmtpClient(this);
    EmailSocket->setObjectName(QStringLiteral("EmailSocket"));
    stStatus = caption(this, "stStatus", QString(), small, false);
    QPalette blue = stStatus->palette();
    blue.setColor(QPalette::WindowText, QColor(12, 83, 255));
    stStatus->setPalette(blue);
    tQuitDelay = new QTimer(this);
    tQuitDelay->setObjectName(QStringLiteral("tQuitDelay"));
    tQuitDelay->setSingleShot(true);
    tTimeout = new QTimer(this);
    tTimeout->setObjectName(QStringLiteral("tTimeout"));
    tTimeout->setSingleShot(true);
    // The intervals are read here and again in SendReport, so settings a test changes after
    // construction still apply to the sending.
    tTimeout->setInterval(errorreport::MailSettings::Current().timeoutMs);
    tQuitDelay->setInterval(errorreport::MailSettings::Current().quitDelayMs);

    // Looks up each control by its object name, so this must run after every control is created; a
    // name with no matching child is skipped.
    for (const ControlRow& row : kLayout)
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(row.name)))
            w->setGeometry(row.left, row.top, row.width, row.height);
    setTabOrder(pbSend, pbNoSend);
    setTabOrder(pbNoSend, pbViewData);

    connect(pbSend, &QPushButton::clicked, this, &wErrorReporting::pbSend_Action);
    connect(pbNoSend, &QPushButton::clicked, this, &wErrorReporting::pbNoSend_Action);
    connect(pbViewData, &QPushButton::clicked, this, &wErrorReporting::pbViewData_Action);
    connect(EmailSocket, &platform::SmtpClient::ConnectionEstablished, this,
            &wErrorReporting::EmailSocket_ConnectionEstablished);
    // The client passes a cancel flag by pointer, and the handler's answer, always false, is
    // written into it.
    connect(
        EmailSocket, &platform::SmtpClient::SendProgress, this,
        [this](qint64 sent, qint64 left, bool* cancel) { *cancel = EmailSocket_SendProgress(sent, left); });
    connect(EmailSocket, &platform::SmtpClient::ServerError, this, &wErrorReporting::EmailSocket_ServerError);
    connect(EmailSocket, &platform::SmtpClient::MailSent, this, &wErrorReporting::EmailSocket_MailSent);
    connect(EmailSocket, &platform::SmtpClient::Error, this, &wErrorReporting::EmailSocket_Error);
    connect(tQuitDelay, &QTimer::timeout, this, &wErrorReporting::tQuitDelay_Action);
    connect(tTimeout, &QTimer::timeout, this, &wErrorReporting::tTimeout_Action);
}

void wErrorReporting::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Offsets from the design size: a window 40 px wider makes stError1 384 wide and moves
    // pbSend's left edge to 338. On a narrower window qMax stops the width at 0.
    const int dw = width() - kWidth;
    const int dh = height() - kHeight;
    for (const ControlRow& row : kLayout) {
        auto* w = findChild<QWidget*>(QString::fromLatin1(row.name));
        if (!w) continue;
        switch (row.anchor) {
        case Fixed:
            break;
        case WidenRight:
            w->setGeometry(row.left, row.top, qMax(0, row.width + dw), row.height);
            break;
        case RightBottom:
            w->move(row.left + dw, row.top + dh);
            break;
        case LeftBottom:
            w->move(row.left, row.top + dh);
            break;
        }
    }
}

void wErrorReporting::keyPressEvent(QKeyEvent* event) {
    // QDialog closes on Escape; this window closes only by its close box or its buttons.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// start on a running single-shot timer restarts it, so each arm gives a full new interval counted
// from now.
void wErrorReporting::arm(QTimer* timer) {
    timer->start();
}

// Timers stop and the client aborts before the quit function runs, so no late handler acts once
// the program is ending.
void wErrorReporting::quitProgram() {
    tTimeout->stop();
    tQuitDelay->stop();
    EmailSocket->Abort();
    quitFunction()();
    // The program is ending; the modal loop (if any) ends with the window.
    if (isVisible()) done(QDialog::Accepted);
}

// ---- Opening and the buttons ----------------------------------------------------------------------

void wErrorReporting::pbViewData_Open() {
    const QString app = QStringLiteral("Kestrolane");
    // replace works on the copy that text returns and changes every occurrence; stError2 holds
    // two.
    stError1->setText(stError1->text().replace(QLatin1String(kAppPlaceholder), app));
    stError2->setText(stError2->text().replace(QLatin1String(kAppPlaceholder), app));
    CreateReport();
}

void wErrorReporting::pbSend_Action() {
    // Sending ends the program: unsaved work is offered for saving first; Cancel stays here.
    if (!saveQuestion()()) return;
    // One report, sent once: a second press would queue a duplicate.
    pbSend->setEnabled(false);
    SendReport();
}

void wErrorReporting::pbNoSend_Action() {
    // Don't Send quits at once, with no status message and no quit delay.
    if (!saveQuestion()()) return;
    quitProgram();
}

void wErrorReporting::tQuitDelay_Action() {
    quitProgram();
}

void wErrorReporting::pbViewData_Action() {
    // The report's lines end in CR alone, which a label does not break on.
    QString shown = ReportData;
    // Converting CR to LF makes the message box break the report into its lines.
    shown.replace(QChar(u'\r'), QChar(u'\n'));
    QMessageBox box(QMessageBox::NoIcon, windowTitle(), shown, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("ReportDataBox"));
    // Plain text keeps values from the error record from being read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// ---- The report ------------------------------------------------------------------------------------

QString wErrorReporting::GetOSVersion() const {
    return errorreport::GetOSVersion();
}

void wErrorReporting::CreateReport() {
    ReportData.clear();
    // The version is whatever the application set through QCoreApplication, and an empty string if
    // it set none.
    ReportData = errorreport::CreateReport(QCoreApplication::applicationVersion(), GetOSVersion(),
                                           errorreport::ProgramFolderText());
}

QString wErrorReporting::GetErrorText(int code) {
    return errorreport::GetErrorText(code);
}

// ---- Sending -----------------------------------------------------------------------------------------

void wErrorReporting::SendReport() {
    // Only one send per window: queued_ blocks any later call, whichever path it comes from.
    if (queued_) return;
    queued_ = true;
    const errorreport::MailSettings& settings = errorreport::MailSettings::Current();
    tTimeout->setInterval(settings.timeoutMs);
    tQuitDelay->setInterval(settings.quitDelayMs);

    // Held by shared_ptr so the client can hand the failed message back in ServerError for the
    // retry.
    auto message = std::make_shared<platform::MailMessage>();
    stStatus->setText(QStringLiteral("Contacting server..."));
    message->FromAddress = settings.sender;
    message->AddRecipient(settings.recipient);
    message->Subject = QString::fromLatin1(errorreport::kReportSubject);
    message->BodyPlainText = ReportData;
    EmailSocket->Messages.append(message);
    EmailSocket->Address = settings.host;
    EmailSocket->Port = settings.port;
    EmailSocket->SendMail();
    // Armed after SendMail, so the first wait counts from the moment the send was started.
    arm(tTimeout);
}

void wErrorReporting::EmailSocket_ConnectionEstablished(const QString&) {
    stStatus->setText(QStringLiteral("Connected"));
    // The server answered; it still has the whole dialogue to stall in.
    if (!EmailSent) arm(tTimeout);
}

// Each progress report re-arms the timeout, so a slow but moving transfer is not cut off.
bool wErrorReporting::EmailSocket_SendProgress(qint64, qint64) {
    if (!EmailSent) {
        stStatus->setText(QStringLiteral("Sending report..."));
        arm(tTimeout);
    }
    return false;
}

// The quit delay follows success: with the defaults, the program ends 3000 ms after "Report sent."
// appears.
void wErrorReporting::EmailSocket_MailSent() {
    EmailSent = true;
    stStatus->setText(QStringLiteral("Report sent."));
    tTimeout->stop();
    arm(tQuitDelay);
}

// Errors after a successful send are ignored. The first error retries on retryPort with the
// returned message queued again, but only when the client passed one back; the second error aborts
// and starts the quit delay.
void wErrorReporting::EmailSocket_ServerError(int, const QString&, platform::MailMessagePtr message) {
    if (EmailSent) return;
    if (!EmailRetry) {
        stStatus->setText(QStringLiteral("An error occured.  Retrying..."));
        EmailRetry = true;
        EmailSocket->Port = errorreport::MailSettings::Current().retryPort;
        if (message) EmailSocket->Messages.append(message);
        EmailSocket->SendMail();
        arm(tTimeout);
    } else {
        stStatus->setText(QStringLiteral("Couldn't send report."));
        tTimeout->stop();
        EmailSocket->Abort();
        arm(tQuitDelay);
    }
}

void wErrorReporting::EmailSocket_Error() {
    // The error text is taken from the client's last error code before any state is checked.
    const QString errorText = GetErrorText(EmailSocket->LastErrorCode());
    if (EmailSent) return;
    if (!EmailRetry) {
        EmailSocket->Port = errorreport::MailSettings::Current().retryPort;
        stStatus->setText(QStringLiteral("Error: ") + errorText + QStringLiteral(" Retrying..."));
        EmailRetry = true;
        EmailSocket->SendMail();
        arm(tTimeout);
    } else {
        stStatus->setText(QStringLiteral("Error: ") + errorText + QStringLiteral(" Can't send report."));
        tTimeout->stop();
        arm(tQuitDelay);
    }
}

// With the defaults and no answer at all, the retry starts at 15 s, the attempt is given up at 30
// s and the program quits at 33 s.
void wErrorReporting::tTimeout_Action() {
    if (EmailSent) return;
    if (!EmailRetry) {
        EmailRetry = true;
        EmailSocket->Port = errorreport::MailSettings::Current().retryPort;
        EmailSocket->SendMail(); // drops the first connection: the two never overlap
        stStatus->setText(QStringLiteral("Timeout, retrying..."));
        arm(tTimeout);
    } else {
        stStatus->setText(QStringLiteral("Couldn't send report."));
        // Given up: a late answer must not deliver what the user was told was not sent.
        EmailSocket->Abort();
        arm(tQuitDelay);
    }
}

} // namespace kestrolane
