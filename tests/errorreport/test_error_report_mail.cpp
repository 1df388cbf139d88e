// Sending the error report: the SMTP client against a real server (python3-aiosmtpd) and the
// window's whole sending state machine against that server and loopback peers that refuse, stay
// silent, stall after greeting, hang up or answer without end. Timers are shortened through the
// settings seam.

#include "errorreport/core/error_report_text.h"
#include "errorreport/core/mail_settings.h"
#include "errorreport/werrorreporting.h"
#include "mail_peers.h"
#include "model/error_reporting.h"
#include "platform/smtp_client.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace kestrolane;
using mailtest::Peer;
namespace ERP = ErrorReportingProperties;

// Tests sending the error report at two levels. First the SMTP client on its own: its static
// helpers (error texts, socket error codes, the DATA block), then real sends to the SMTP server or
// a scripted loopback peer. Then the window's sending state machine, started by a click on its
// send button and ended when the installed quit function has been called. Before every case, init
// records one exception and one extra report entry, so there is a report to send. After every
// case, cleanup deletes the window and restores the built mail settings, so the next case gets a
// new window from whatever it passes to MailSettings::SetForTests.
class TestErrorReportMail : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void builtSettings();
    void errorTexts_data();
    void errorTexts();
    void socketErrorCodes_data();
    void socketErrorCodes();
    void headerKeepsToItsOwnValues_data();
    void headerKeepsToItsOwnValues();
    void bodyArrivesUnchanged();
    void invalidPortAndReservedNameFailWithoutContact_data();
    void invalidPortAndReservedNameFailWithoutContact();
    void longLinesArriveWhole_data();
    void longLinesArriveWhole();
    void hostileReplies_data();
    void hostileReplies();

    void sending_data();
    void sending();
    void sendIsPressedOnce();
    void closeBoxStopsTheSending();

private:
    wErrorReporting& openWindow();
    // Kept across the rows of longLinesArriveWhole so the server process starts only once. Its
    // Maildir collects every row's mail, which is why each row finds its own message by Subject.
    std::unique_ptr<mailtest::SmtpServer> sharedServer_; // started by the first case that needs it
    // The successive distinct status texts seen by openWindow's listeners; cleared in init and
    // compared whole against a row's expected list.
    QStringList statuses_;
    // Counts calls of the quit function installed in initTestCase. A finished sending run must
    // leave it at exactly 1.
    int quits_ = 0;
};

namespace {
// Used for both envelope and headers. The checks compare them with From and To, and with the
// X-MailFrom and X-RcptTo headers in which the server's Maildir handler stores the envelope.
const char* kSender = "info@vemrix.example";
const char* kRecipient = "errorreports@vemrix.example";

// The send time-out: long enough for the real server's replies on a busy machine, and short where
// only the in-process peers answer (they answer at once, or never: then the time-out is waited for).
constexpr int kServerTimeoutMs = 700;
// A silent peer makes each attempt wait out the whole time-out, so a row with two silent ports
// costs about 2 × 200 ms plus the quit delay.
constexpr int kPeerTimeoutMs = 200;

// Starts from the built settings and overrides only host, addresses, both ports, the time-out and
// the quit delay. The quit delay drops from the built 3000 ms to 100 ms, and
// closeBoxStopsTheSending waits past time-out plus this delay.
errorreport::MailSettings loopback(int port, int retryPort, const QString& host = QStringLiteral("127.0.0.1"),
                                   int timeoutMs = kServerTimeoutMs) {
    errorreport::MailSettings s = errorreport::MailSettings::Built();
    s.host = host;
    s.sender = QString::fromLatin1(kSender);
    s.recipient = QString::fromLatin1(kRecipient);
    s.port = port;
    s.retryPort = retryPort;
    s.timeoutMs = timeoutMs;
    s.quitDelayMs = 100;
    return s;
}
} // namespace

void TestErrorReportMail::initTestCase() {
    ERP::SetShowHook([] {}); // the window is made by the tests themselves
    // Counts quits instead of ending the process, so a case can check that the window would have
    // quit once, and the test run goes on.
    wErrorReporting::SetQuitFunction([this] { ++quits_; });
}

void TestErrorReportMail::init() {
    // Clears the records of the previous case, so they don't show up in this case's report.
    ERP::ResetForTests();
    statuses_.clear();
    quits_ = 0;
    // Throwing and catching yields a live std::exception_ptr from std::current_exception, which is
    // what Record takes; the name and the number are passed as they stand.
    try {
        throw OutOfBoundsException(QStringLiteral("Index 7 out of bounds"));
    } catch (...) {
        ERP::Record(std::current_exception(), QStringLiteral("Chart_DrawMain"), 3);
    }
    ERP::ErrorReport_Add(QStringLiteral(".hidden"), QStringLiteral("File"));
}

void TestErrorReportMail::cleanup() {
    // Existing() can be null when a case never opened the window, and deleting null does nothing.
    // Without this, the next Get() would return a window with old statuses, timers and socket.
    delete wErrorReporting::Existing();
    // Without this, ports set by one case would reach the next one.
    errorreport::MailSettings::ResetForTests();
}

wErrorReporting& TestErrorReportMail::openWindow() {
    wErrorReporting& w = wErrorReporting::Get();
    // Every status the window shows: read after each of its own handlers has run.
    auto note = [this, &w] {
        // Only a change is recorded. A handler that leaves the text as it is adds nothing, and two
        // equal statuses in a row appear once.
        const QString text = w.stStatus->text();
        if (statuses_.isEmpty() || statuses_.last() != text) statuses_ << text;
    };
    connect(w.pbSend, &QPushButton::clicked, this, note);
    connect(w.EmailSocket, &platform::SmtpClient::ConnectionEstablished, this, note);
    connect(w.EmailSocket, &platform::SmtpClient::SendProgress, this, note);
    connect(w.EmailSocket, &platform::SmtpClient::ServerError, this, note);
    connect(w.EmailSocket, &platform::SmtpClient::MailSent, this, note);
    connect(w.EmailSocket, &platform::SmtpClient::Error, this, note);
    // The timer's signal covers rows where no socket signal comes at all, such as a silent peer.
    connect(w.tTimeout, &QTimer::timeout, this, note);
    return w;
}

void TestErrorReportMail::builtSettings() {
    const errorreport::MailSettings built = errorreport::MailSettings::Built();
    // The built values: port 25 first, retry on 2500, a 15 s time-out and a 3 s quit delay.
    QCOMPARE(built.port, 25);
    QCOMPARE(built.retryPort, 2500);
    QCOMPARE(built.timeoutMs, 15000);
    QCOMPARE(built.quitDelayMs, 3000);
    QVERIFY(!built.host.isEmpty() && built.sender.contains(QChar(u'@')) &&
            built.recipient.contains(QChar(u'@')));
    // The window reads the settings in force when the report is sent.
    errorreport::MailSettings::SetForTests(loopback(1, 2));
    // SetForTests changes what Current() returns.
    QCOMPARE(errorreport::MailSettings::Current().retryPort, 2);
    errorreport::MailSettings::ResetForTests();
    // ResetForTests brings back the built values.
    QCOMPARE(errorreport::MailSettings::Current().host, built.host);
}

// ---- The client --------------------------------------------------------------------------------

void TestErrorReportMail::errorTexts_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    // Codes 100 to 108 have texts. Gaps (101, 104) and anything outside the range, whether a
    // system number or a negative code, fall back to "Unknown Error.".
    QTest::newRow("100") << 100 << "Open Driver Error.";
    QTest::newRow("101 has no row") << 101 << "Unknown Error.";
    QTest::newRow("102") << 102 << "Lost Connection.";
    QTest::newRow("103") << 103 << "Name Resolution Error.";
    QTest::newRow("104 has no row") << 104 << "Unknown Error.";
    QTest::newRow("105") << 105 << "Address In Use Error.";
    QTest::newRow("106") << 106 << "Invalid State Error.";
    QTest::newRow("107") << 107 << "Invalid Port Error.";
    QTest::newRow("108") << 108 << "Out Of Memory Error.";
    QTest::newRow("a system number") << 13 << "Unknown Error.";
    QTest::newRow("negative") << -1 << "Unknown Error.";
}

void TestErrorReportMail::errorTexts() {
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(wErrorReporting::GetErrorText(code), text);
}

void TestErrorReportMail::socketErrorCodes_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("code");
    using S = QAbstractSocket;
    // A refused connection and one closed by the server both become 102, which the window shows as
    // "Lost Connection.", as the "nothing listening" sending row expects.
    QTest::newRow("refused") << int(S::ConnectionRefusedError) << 102;
    QTest::newRow("closed by server") << int(S::RemoteHostClosedError) << 102;
    QTest::newRow("host not found") << int(S::HostNotFoundError) << 103;
    QTest::newRow("address in use") << int(S::AddressInUseError) << 105;
    QTest::newRow("operation in wrong state") << int(S::OperationError) << 106;
    QTest::newRow("out of resources") << int(S::SocketResourceError) << 108;
    // An unknown socket error gives -1, which GetErrorText turns into "Unknown Error." by the
    // negative row above.
    QTest::newRow("unknown") << int(S::UnknownSocketError) << -1;
}

void TestErrorReportMail::socketErrorCodes() {
    QFETCH(int, error);
    QFETCH(int, code);
    QCOMPARE(platform::SmtpClient::ErrorCodeFor(QAbstractSocket::SocketError(error)), code);
}

void TestErrorReportMail::headerKeepsToItsOwnValues_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");
    // Body lines are separated by a bare CR, as in the report text. The rows put a line break into
    // the sender or the subject, and a header-like line into the body.
    QTest::newRow("plain") << "a@b.example"
                           << "Kestrolane ErrorReport"
                           << "x\r";
    QTest::newRow("break in sender") << "a@b.example\r\nBcc: spy@c.example"
                                     << "S"
                                     << "x\r";
    QTest::newRow("break in subject") << "a@b.example"
                                      << "S\nBcc: spy@c.example"
                                      << "x\r";
    QTest::newRow("header-like body") << "a@b.example"
                                      << "S"
                                      << "\rBcc: spy@c.example\r";
}

void TestErrorReportMail::headerKeepsToItsOwnValues() {
    QFETCH(QString, from);
    QFETCH(QString, subject);
    QFETCH(QString, body);
    platform::MailMessage m;
    m.FromAddress = from;
    m.AddRecipient(QStringLiteral("r@b.example"));
    m.Subject = subject;
    m.BodyPlainText = body;
    const QByteArray block = platform::SmtpClient::DataBlock(m);
    // Keeps the head up to and including the last header's CRLF. For "From: a\r\n\r\nx", indexOf
    // gives 7 and left(9) is "From: a\r\n".
    const QByteArray head = block.left(block.indexOf("\r\n\r\n") + 2);
    // Every header line is one of ours, each once; no bare CR or LF anywhere.
    QStringList names;
    // Splitting on LF leaves an empty piece after the final CRLF, which is skipped. Every other
    // piece must end in CR, so each LF in the head belongs to a CRLF.
    for (const QByteArray& line : head.split('\n')) {
        if (line.isEmpty()) continue;
        QVERIFY2(line.endsWith('\r'), line.constData());
        names << QString::fromLatin1(line.left(line.indexOf(':')));
    }
    // Exact names in exact order. A break in sender or subject that became its own line would add
    // a name (or a stray piece) here. Body text can't appear, because the head ends at the first
    // blank line.
    QCOMPARE(names, (QStringList{"From", "To", "Subject", "Date", "MIME-Version", "Content-Type",
                                 "Content-Transfer-Encoding"}));
    // The counts match only when no LF in the whole block stands without its CR.
    QCOMPARE(block.count('\n'), block.count("\r\n"));
    // The block ends with the line holding a single dot, which ends DATA.
    QVERIFY(block.endsWith("\r\n.\r\n"));
}

void TestErrorReportMail::bodyArrivesUnchanged() {
    mailtest::SmtpServer server;
    QVERIFY(server.Start());
    // Lines that SMTP dot handling must keep ("." , "..", ".leading dot"), header-like lines, an
    // empty line and a leading space, all separated by CR.
    const QString body = QStringLiteral("first\r.\r..\r.leading dot\rFrom: someone@else.example\r"
                                        "Subject: not this one\r\rafter an empty line\r ends: here\r");
    platform::SmtpClient client;
    auto m = std::make_shared<platform::MailMessage>();
    m->FromAddress = QString::fromLatin1(kSender);
    m->AddRecipient(QString::fromLatin1(kRecipient));
    m->Subject = QStringLiteral("Kestrolane ErrorReport");
    m->BodyPlainText = body;
    // Messages is the client's queue: SendMail sends what it holds, and a delivered message leaves
    // it (checked below).
    client.Messages << m;
    client.Address = QStringLiteral("127.0.0.1");
    client.Port = server.Port();
    QSignalSpy greeted(&client, &platform::SmtpClient::ConnectionEstablished);
    QSignalSpy sent(&client, &platform::SmtpClient::MailSent);
    QSignalSpy failed(&client, &platform::SmtpClient::Error);
    client.SendMail();
    // Ten seconds leaves room for the server's replies on a busy machine.
    QTRY_COMPARE_WITH_TIMEOUT(sent.size(), 1, 10000);
    QCOMPARE(greeted.size(), 1);
    QCOMPARE(failed.size(), 0);
    QVERIFY(client.Messages.isEmpty());
    // The stored file is read again until it shows up.
    QTRY_COMPARE(server.Received().size(), 1);
    const QByteArray mail = server.Received().first();
    QCOMPARE(mailtest::Header(mail, "Subject"), QByteArray("Kestrolane ErrorReport"));
    QCOMPARE(mailtest::Header(mail, "From"), QByteArray(kSender));
    QCOMPARE(mailtest::Header(mail, "To"), QByteArray(kRecipient));
    QCOMPARE(mailtest::Header(mail, "X-MailFrom"), QByteArray(kSender));
    QCOMPARE(mailtest::Header(mail, "X-RcptTo"), QByteArray(kRecipient));
    QList<QByteArray> expected;
    // Splitting the CR-terminated body leaves an empty last piece, removed so the list matches
    // BodyLines. "a\rb\r" gives ["a","b",""], then ["a","b"].
    for (const QString& line : body.split(QChar(u'\r')))
        expected << line.toUtf8();
    expected.removeLast();
    QCOMPARE(mailtest::BodyLines(mail), expected);
}

void TestErrorReportMail::invalidPortAndReservedNameFailWithoutContact_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("code");
    // Ports 0 and 70000 lie outside 1 to 65535 and give 107. A name under the reserved .invalid
    // domain never resolves, and an empty host doesn't either; both give 103.
    QTest::newRow("port 0") << "127.0.0.1" << 0 << 107;
    QTest::newRow("port too large") << "127.0.0.1" << 70000 << 107;
    QTest::newRow(".invalid name") << "mail.vemrix.invalid" << 25 << 103;
    QTest::newRow("empty host") << "" << 25 << 103;
}

void TestErrorReportMail::invalidPortAndReservedNameFailWithoutContact() {
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(int, code);
    platform::SmtpClient client;
    // An empty message is enough, because no connection is ever made.
    client.Messages << std::make_shared<platform::MailMessage>();
    client.Address = host;
    client.Port = port;
    QSignalSpy failed(&client, &platform::SmtpClient::Error);
    client.SendMail();
    QCOMPARE(failed.size(), 0); // SendMail returns first; the outcome comes from the loop
    QTRY_COMPARE(failed.size(), 1);
    QCOMPARE(client.LastErrorCode(), code);
    QCOMPARE(client.Messages.size(), 1); // still listed for a retry
}

void TestErrorReportMail::longLinesArriveWhole_data() {
    QTest::addColumn<QString>("line");
    // Holds '=', a tab, spaces, non-ASCII letters and the literal text "=3D", all of which
    // quoted-printable must encode so that the decoded line comes back exactly.
    const QString mixed = QStringLiteral("Flow = 12.5 gpm; Größe: 1-1/4 \t=3D ");
    QString long5000;
    // Repeats the pattern past 5000 characters and cuts it to exactly 5000, possibly in the middle
    // of the pattern.
    while (long5000.size() < 5000)
        long5000 += mixed;
    long5000.truncate(5000);
    QTest::newRow("5,000 letters") << QString(5000, QChar(u'x'));
    QTest::newRow("5,000 characters with '=', tabs, spaces and umlauts") << long5000;
    // 998 and 999 straddle SMTP's 998-character line limit; 76 and 75 plus a space sit at
    // quoted-printable's 76-character limit, where a trailing space must be encoded.
    QTest::newRow("998 letters") << QString(998, QChar(u'y'));
    QTest::newRow("999 letters") << QString(999, QChar(u'y'));
    QTest::newRow("76 letters") << QString(76, QChar(u'z'));
    QTest::newRow("75 letters and a space") << QString(75, QChar(u'z')) + QChar(u' ');
    // Once wrapped, the pieces of this line may begin with a dot as well.
    QTest::newRow("2,000 dots") << QString(2000, QChar(u'.'));
    QTest::newRow("trailing spaces") << QStringLiteral("ends in spaces   ");
    QTest::newRow("a line of its own: a dot") << QStringLiteral(".");
}

void TestErrorReportMail::longLinesArriveWhole() {
    QFETCH(QString, line);
    const QString body = QStringLiteral("before\r") + line + QStringLiteral("\rafter\r");
    // The row's data tag becomes the subject, so the row can find its own mail among the shared
    // server's.
    const QByteArray subject = QTest::currentDataTag();
    platform::MailMessage m;
    m.FromAddress = QString::fromLatin1(kSender);
    m.AddRecipient(QString::fromLatin1(kRecipient));
    m.Subject = QString::fromLatin1(subject);
    m.BodyPlainText = body;
    // What goes on the wire: no line over 76 characters (and the dot a leading dot gets).
    const QByteArray block = platform::SmtpClient::DataBlock(m);
    // Splitting on LF leaves each line's CR, and a leading dot gets doubled, so 76 + 1 + 1 = 78 is
    // the most allowed.
    for (const QByteArray& wire : block.split('\n'))
        QVERIFY2(wire.size() <= 78, wire.left(90).constData());

    // The server starts on the first row and is reused by later ones.
    if (!sharedServer_) {
        sharedServer_ = std::make_unique<mailtest::SmtpServer>();
        QVERIFY(sharedServer_->Start());
    }
    platform::SmtpClient client;
    client.Messages << std::make_shared<platform::MailMessage>(m);
    client.Address = QStringLiteral("127.0.0.1");
    client.Port = sharedServer_->Port();
    QSignalSpy sent(&client, &platform::SmtpClient::MailSent);
    QSignalSpy refused(&client, &platform::SmtpClient::ServerError);
    client.SendMail();
    // Either outcome ends the wait; a refusal then fails the row.
    QTRY_VERIFY_WITH_TIMEOUT(sent.size() + refused.size() > 0, 10000);
    QCOMPARE(refused.size(), 0);
    QByteArray mail;
    // Every pass scans all stored mail and keeps the last one with this subject. QTRY repeats
    // until one is found.
    QTRY_VERIFY([&] {
        for (const QByteArray& received : sharedServer_->Received())
            if (mailtest::Header(received, "Subject") == subject) mail = received;
        return !mail.isEmpty();
    }());
    QCOMPARE(mailtest::Header(mail, "Content-Transfer-Encoding"), QByteArray("quoted-printable"));
    // The long line must come back as one line once Python has undone the quoted-printable
    // encoding.
    QCOMPARE(mailtest::BodyLines(mail), (QList<QByteArray>{"before", line.toUtf8(), "after"}));
}

void TestErrorReportMail::hostileReplies_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("greeting"); // of a refusing peer
    QTest::addColumn<int>("greeted");
    QTest::addColumn<int>("error");    // LastErrorCode after Error, 0 when none came
    QTest::addColumn<int>("refusals"); // ServerError signals
    QByteArray wide;
    // 60 continuation lines of 126 bytes plus "220 ready\r\n" make 61 lines, 7571 bytes: long, but
    // with an end.
    for (int i = 0; i < 60; ++i)
        wide += "220-" + QByteArray(120, 'w') + "\r\n";
    wide += "220 ready\r\n";
    // A flood never completes the greeting, so greeted is 0, and the client gives up with 102
    // instead of reading up to 16 MiB.
    QTest::newRow("greeting line without end") << int(Peer::EndlessLine) << QByteArray() << 0 << 102 << 0;
    QTest::newRow("greeting of lines without end")
        << int(Peer::EndlessReply) << QByteArray() << 0 << 102 << 0;
    // Here the greeting is complete, so ConnectionEstablished comes once before the endless EHLO
    // answer ends in 102.
    QTest::newRow("EHLO answered by lines without end")
        << int(Peer::EndlessEhloReply) << QByteArray() << 1 << 102 << 0;
    // "220 " plus 3990 bytes plus CRLF is 3996 bytes. Read as a greeting, it lets the Refuse peer
    // go on to reject MAIL FROM: one refusal and no Error.
    QTest::newRow("a 4,000-byte greeting line is read")
        << int(Peer::Refuse) << "220 " + QByteArray(3990, 'g') + "\r\n"
        << 1 << 0 << 1;
    QTest::newRow("a greeting of 61 lines is read") << int(Peer::Refuse) << wide << 1 << 0 << 1;
}

void TestErrorReportMail::hostileReplies() {
    QFETCH(int, kind);
    QFETCH(QByteArray, greeting);
    QFETCH(int, greeted);
    QFETCH(int, error);
    QFETCH(int, refusals);
    // The peer listens on a free loopback port from its constructor on.
    Peer peer(Peer::Kind(kind), greeting);
    platform::SmtpClient client;
    auto m = std::make_shared<platform::MailMessage>();
    m->FromAddress = QString::fromLatin1(kSender);
    m->AddRecipient(QString::fromLatin1(kRecipient));
    client.Messages << m;
    client.Address = QStringLiteral("127.0.0.1");
    client.Port = peer.serverPort();
    QSignalSpy greetings(&client, &platform::SmtpClient::ConnectionEstablished);
    QSignalSpy failed(&client, &platform::SmtpClient::Error);
    QSignalSpy refused(&client, &platform::SmtpClient::ServerError);
    client.SendMail();
    // The attempt ends either way: with an error, or with the refusal and the client's QUIT.
    QTRY_VERIFY_WITH_TIMEOUT(failed.size() + refused.size() > 0, 5000);
    // Whatever the outcome, the connection must have ended rather than stay open to a peer that
    // keeps writing.
    QTRY_COMPARE(peer.closedByClient, 1);
    QCOMPARE(greetings.size(), greeted);
    QCOMPARE(failed.size(), error ? 1 : 0);
    if (error) QCOMPARE(client.LastErrorCode(), error);
    QCOMPARE(refused.size(), refusals);
    // The client is idle again after the attempt.
    QVERIFY(!client.IsBusy());
    // A message that failed with an Error stays queued.
    if (error) QCOMPARE(client.Messages.size(), 1); // still listed for a retry
}

// ---- The window's sending ------------------------------------------------------------------------

void TestErrorReportMail::sending_data() {
    QTest::addColumn<QString>("first");  // smtpd, refuse, silent, greet, drop, endless, endless EHLO,
                                         // closed, invalid
    QTest::addColumn<QString>("second"); // the same, on the retry port
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("delivered");

    const QString contacting = QStringLiteral("Contacting server...");
    // "closed" as the second kind means the retry port is never needed in this row.
    QTest::newRow("accepted at once")
        << "smtpd"
        << "closed" << QStringList{contacting, "Connected", "Sending report...", "Report sent."} << 1;
    QTest::newRow("refusal, then accepted on the retry port")
        << "refuse"
        << "smtpd" << QStringList{contacting,  "Connected",         "An error occured.  Retrying...",
                                  "Connected", "Sending report...", "Report sent."}
        << 1;
    QTest::newRow("two refusals") << "refuse"
                                  << "refuse"
                                  << QStringList{contacting, "Connected", "An error occured.  Retrying...",
                                                 "Connected", "Couldn't send report."}
                                  << 0;
    QTest::newRow("silent server") << "silent"
                                   << "silent"
                                   << QStringList{contacting, "Timeout, retrying...", "Couldn't send report."}
                                   << 0;
    QTest::newRow("stalls after its greeting")
        << "greet"
        << "greet"
        << QStringList{contacting, "Connected", "Timeout, retrying...", "Connected", "Couldn't send report."}
        << 0;
    QTest::newRow("time-out, then accepted on the retry port")
        << "silent"
        << "smtpd"
        << QStringList{contacting, "Timeout, retrying...", "Connected", "Sending report...", "Report sent."}
        << 1;
    // No "Connected" here, since the peer hangs up before any greeting.
    QTest::newRow("dropped connection") << "drop"
                                        << "drop"
                                        << QStringList{contacting, "Error: Lost Connection. Retrying...",
                                                       "Error: Lost Connection. Can't send report."}
                                        << 0;
    // A refused connection shows as Lost Connection, by the mapping tested in socketErrorCodes.
    QTest::newRow("nothing listening, then accepted")
        << "closed"
        << "smtpd"
        << QStringList{contacting, "Error: Lost Connection. Retrying...", "Connected", "Sending report...",
                       "Report sent."}
        << 1;
    QTest::newRow("greeting without end") << "endless"
                                          << "endless"
                                          << QStringList{contacting, "Error: Lost Connection. Retrying...",
                                                         "Error: Lost Connection. Can't send report."}
                                          << 0;
    QTest::newRow("EHLO reply without end, then accepted")
        << "endless EHLO"
        << "smtpd" << QStringList{contacting,  "Connected",         "Error: Lost Connection. Retrying...",
                                  "Connected", "Sending report...", "Report sent."}
        << 1;
    // Both attempts use the same host, so both fail in name resolution.
    QTest::newRow("unresolvable host") << "invalid"
                                       << "invalid"
                                       << QStringList{contacting, "Error: Name Resolution Error. Retrying...",
                                                      "Error: Name Resolution Error. Can't send report."}
                                       << 0;
}

void TestErrorReportMail::sending() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QStringList, expected);
    QFETCH(int, delivered);

    // Peers and the server live until the end of the case, after the window's last attempt.
    std::vector<std::unique_ptr<Peer>> peers;
    std::unique_ptr<mailtest::SmtpServer> server;
    QString host = QStringLiteral("127.0.0.1");
    // Gives the port for one kind, starting a server or peer as needed. "smtpd" gives 0 when the
    // server fails to start, and the check below catches that. "invalid" switches the host for
    // both attempts and returns 25, which is never reached.
    auto portFor = [&](const QString& kind) -> int {
        if (kind == "smtpd") {
            server = std::make_unique<mailtest::SmtpServer>();
            return server->Start() ? server->Port() : 0;
        }
        if (kind == "closed") return mailtest::FreePort();
        if (kind == "invalid") {
            host = QStringLiteral("mail.vemrix.invalid");
            return 25;
        }
        // Any other kind, "drop" included, becomes a peer that hangs up.
        const Peer::Kind k = kind == "refuse"         ? Peer::Refuse
                             : kind == "silent"       ? Peer::Silent
                             : kind == "greet"        ? Peer::GreetThenSilent
                             : kind == "endless"      ? Peer::EndlessReply
                             : kind == "endless EHLO" ? Peer::EndlessEhloReply
                                                      : Peer::Drop;
        peers.push_back(std::make_unique<Peer>(k));
        return peers.back()->serverPort();
    };
    const int port = portFor(first);
    const int retryPort = portFor(second);
    QVERIFY(port > 0 && retryPort > 0);
    // A real server needs the longer time-out. Rows with peers only wait out the short one.
    const bool realServer = first == "smtpd" || second == "smtpd";
    errorreport::MailSettings::SetForTests(
        loopback(port, retryPort, host, realServer ? kServerTimeoutMs : kPeerTimeoutMs));

    wErrorReporting& w = openWindow();
    // Read before sending, so the delivered body can be compared with the report as it was.
    const QString report = w.ReportData;
    QTest::mouseClick(w.pbSend, Qt::LeftButton);
    // The quit marks the end of the whole state machine, on success as on failure. 15 s allows two
    // attempts with the real server.
    QTRY_COMPARE_WITH_TIMEOUT(quits_, 1, 15000);
    QCOMPARE(statuses_, expected);
    QCOMPARE(w.stStatus->text(), expected.last());
    QVERIFY(!w.tTimeout->isActive());
    // EmailSent is true only in rows that deliver.
    QCOMPARE(w.EmailSent, delivered == 1);

    if (server) {
        QTRY_COMPARE(server->Received().size(), delivered);
        if (delivered) {
            const QByteArray mail = server->Received().first();
            QCOMPARE(mailtest::Header(mail, "Subject"), QByteArray("Kestrolane ErrorReport"));
            QCOMPARE(mailtest::Header(mail, "X-RcptTo"), QByteArray(kRecipient));
            // The report separates lines with CR and ends in one, so the last empty piece is
            // dropped as in BodyLines.
            QList<QByteArray> expectedBody = report.toUtf8().split('\r');
            expectedBody.removeLast();
            QCOMPARE(mailtest::BodyLines(mail), expectedBody);
        }
    }
    // The message was sent at most once to each peer, and a retry first dropped the old connection.
    for (const auto& peer : peers) {
        QVERIFY(peer->connections <= 1);
        // Only a Refuse peer sees MAIL FROM, once. The others never let the client get that far.
        QCOMPARE(peer->commands.count("MAIL FROM:<" + QByteArray(kSender) + ">"),
                 peer->kind() == Peer::Refuse ? 1 : 0);
        // Each connection a peer accepted has ended by now.
        QTRY_COMPARE(peer->closedByClient, peer->connections);
    }
    // Nothing happens after the end: no timer armed, no connection left to answer, so no further
    // quit and no status change.
    QVERIFY(!w.tQuitDelay->isActive());
    QVERIFY(!w.EmailSocket->IsBusy());
    // Gives queued events a chance to produce a late quit or status change.
    QCoreApplication::processEvents();
    QCOMPARE(quits_, 1);
    QCOMPARE(w.stStatus->text(), expected.last());
}

void TestErrorReportMail::sendIsPressedOnce() {
    mailtest::SmtpServer server;
    QVERIFY(server.Start());
    // Nothing listens on the retry port; it isn't needed, because the first attempt succeeds.
    errorreport::MailSettings::SetForTests(loopback(server.Port(), mailtest::FreePort()));
    wErrorReporting& w = openWindow();
    QTest::mouseClick(w.pbSend, Qt::LeftButton);
    // The button is disabled as soon as it is clicked.
    QVERIFY(!w.pbSend->isEnabled());
    QTest::mouseClick(w.pbSend, Qt::LeftButton); // disabled: ignored
    w.pbSend_Action();                           // and even a direct call queues nothing more
    // Three triggers, one queued message.
    QCOMPARE(w.EmailSocket->Messages.size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(w.stStatus->text(), QStringLiteral("Report sent."), 10000);
    // After delivery the queue is empty, and a further call adds nothing to it.
    w.pbSend_Action();
    QCOMPARE(w.EmailSocket->Messages.size(), 0);
    QTRY_COMPARE(quits_, 1);
    // The server stores a message before it accepts it: a second one would be there by now.
    QVERIFY(!w.EmailSocket->IsBusy());
    QCOMPARE(server.Received().size(), 1);
}

void TestErrorReportMail::closeBoxStopsTheSending() {
    // The peer accepts and never answers, so the window is in the middle of an attempt when it
    // closes.
    Peer silent(Peer::Silent);
    errorreport::MailSettings::SetForTests(
        loopback(silent.serverPort(), mailtest::FreePort(), QStringLiteral("127.0.0.1"), kPeerTimeoutMs));
    // QPointer goes null once the window is deleted.
    QPointer<wErrorReporting> w = &openWindow();
    QTest::mouseClick(w->pbSend, Qt::LeftButton);
    // Waits for the connection, so the window closes during an attempt rather than before it.
    QTRY_COMPARE(silent.connections, 1);
    w->close();
    delete w.data(); // what Show() does once the modal loop has ended
    // Deleting the window ends its connection, and the peer sees it close.
    QTRY_COMPARE(silent.closedByClient, 1);
    // Past the time-out and the quit delay: no retry and no quit come from a window that is gone.
    QTest::qWait(kPeerTimeoutMs + errorreport::MailSettings::Current().quitDelayMs + 200);
    // No second connection and no quit after the window is gone.
    QCOMPARE(silent.connections, 1);
    QCOMPARE(quits_, 0);
}

// QTEST_MAIN creates the application object the widgets need and runs each slot, with init and
// cleanup around every case.
QTEST_MAIN(TestErrorReportMail)
#include "test_error_report_mail.moc"
