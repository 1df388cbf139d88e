#pragma once
// Where the error report goes: the maker's mail server, the sender and the recipient, the two
// ports tried in turn and the two timer lengths of the sending. The addresses and the host are
// fixed values of the program, chosen when it is built (CMake cache variables
// KESTROLANE_REPORT_MAIL_HOST, KESTROLANE_REPORT_MAIL_FROM, KESTROLANE_REPORT_MAIL_TO); there is
// no user option. Tests replace the whole set through SetForTests to reach a loopback server
// quickly.

#include <QString>

namespace kestrolane::errorreport {

struct MailSettings {
    QString host;           // the mail server's host name
    QString sender;         // the maker's general address (the mail's From and envelope sender)
    QString recipient;      // the maker's mailbox for software error reports
    int port = 25;          // first attempt
    int retryPort = 2500;   // the one retry
    int timeoutMs = 15000;  // longest wait for the server before the retry / the give-up
    int quitDelayMs = 3000; // from the outcome to the end of the program

    // The values the program was built with.
    static MailSettings Built();
    // The values in force: Built() unless a test set others.
    static const MailSettings& Current();
    static void SetForTests(const MailSettings& settings);
    static void ResetForTests();
};

} // namespace kestrolane::errorreport
