#pragma once
// The error-report window: where every unexpected failure ends. It apologises, builds the plain
// text report of the recorded failure as it is made, shows the report on request, mails it to
// the maker when the user agrees, and then ends the program. Either button first asks the usual
// save question when the project has unsaved changes. Closing it with its close box lets the
// failing method go on with its default result.
//
// At most one window exists: Get() makes it on first use (building the report once) and shows it;
// Show() then runs it modally. A further Show() while it runs (a failure inside the window's own
// handlers) gets the same window and returns at once: no second window, no second report.
//
// Sending: one message, sent at most once (Send Report is disabled when pressed), port 25 first
// and the retry port once after a refusal, a socket error or a time-out. The time-out guards the
// whole attempt and the retry: it is re-armed on the greeting and on progress and stopped on
// success or final failure; a retry first drops the connection still open. The program ends
// through the quit function quitDelay after the outcome.
//
// The window's handlers catch nothing: a failure in them reaches the application's
// unhandled-exception event, which reports it through this same window.

#include "platform/smtp_client.h"

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;

namespace kestrolane {

class wErrorReporting : public QDialog {
    Q_OBJECT
public:
    // The design size of the window's client area.
    static constexpr int kWidth = 560;
    static constexpr int kHeight = 299;

    // The window: the one that exists, or a new one (built, report made, shown).
    static wErrorReporting& Get();
    // The window, or null when none exists.
    static wErrorReporting* Existing();
    // The error record's show hook: Get(), then runs the window modally until it closes, and
    // releases it. Returns at once when the window already runs modally.
    static void Show();

    // Ends the program (Don't Send, the quit delay). The application hands over its own; the
    // default ends the event loop with exit code 0. Tests replace it.
    using QuitFunction = std::function<void()>;
    static void SetQuitFunction(QuitFunction quit);
    // Asked before either button ends the program: answers whether it may end, after the
    // save-changes question when the project has unsaved changes (false on Cancel or a failed
    // save, and the window stays). The window layer installs the main window's; the default
    // answers true.
    using SaveQuestion = std::function<bool()>;
    static void SetSaveQuestion(SaveQuestion question);

    ~wErrorReporting() override;

    // ---- Controls, in design order --------------------------------------------------------------
    QLabel* stError1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QWidget* Canvas1 = nullptr;
    QLabel* StaticText3 = nullptr;
    QLabel* stError2 = nullptr;
    QPushButton* pbSend = nullptr;
    QPushButton* pbNoSend = nullptr;
    QPushButton* pbViewData = nullptr;
    platform::SmtpClient* EmailSocket = nullptr;
    QLabel* stStatus = nullptr;
    QTimer* tQuitDelay = nullptr;
    QTimer* tTimeout = nullptr;

    // ---- State ----------------------------------------------------------------------------------
    QString ReportData;      // the report, every line ended by CR; the mail body
    bool EmailSent = false;  // the server accepted the report
    bool EmailRetry = false; // the one retry has started

    // ---- Handlers -------------------------------------------------------------------------------
    void pbSend_Action();
    void pbNoSend_Action();
    void pbViewData_Action();
    void pbViewData_Open();
    void EmailSocket_ConnectionEstablished(const QString& greeting);
    bool EmailSocket_SendProgress(qint64 bytesSent, qint64 bytesLeft);
    void EmailSocket_ServerError(int code, const QString& text, platform::MailMessagePtr message);
    void EmailSocket_MailSent();
    void EmailSocket_Error();
    void tQuitDelay_Action();
    void tTimeout_Action();

    QString GetOSVersion() const;
    void CreateReport();
    void SendReport();
    static QString GetErrorText(int code);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    wErrorReporting();
    void build();
    void arm(QTimer* timer);
    void quitProgram();

    bool queued_ = false;      // the one report message has been handed to the client
    bool inModalLoop_ = false; // Show() runs this window
};

} // namespace kestrolane
