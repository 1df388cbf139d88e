#pragma once
// A small asynchronous SMTP client on QTcpSocket: plain SMTP without authentication or
// encryption (EHLO, falling back to HELO; MAIL FROM; RCPT TO; DATA; QUIT). Each message goes out
// as one plain-text part in UTF-8 with CR LF line ends, its body quoted-printable (so that no line
// sent is longer than 76 characters, however long the text's own lines) and dot-stuffed (so that
// no line of it can end the message early).
//
// SendMail returns at once; the outcome arrives as signals from the event loop:
//   ConnectionEstablished  the server's greeting has arrived
//   SendProgress           message data is going out; setting *cancel aborts the connection
//                          (the message stays listed)
//   ServerError            the server refused a step for a message; that message has already
//                          been taken off Messages
//   MessageSent            one message accepted (and taken off Messages)
//   MailSent               the last listed message has been accepted
//   Error                  the connection could not be made or broke; LastErrorCode() tells why,
//                          and the message being sent stays listed
// A reply beyond the reader's bounds (SmtpReplyReader) ends the attempt as a broken connection
// (LostConnection): a server cannot make the client hold more than a few KB.
// A new SendMail first drops any connection still open, so two attempts never overlap. Names
// under the reserved ".invalid" domain are never handed to the resolver: they fail at once with
// NameResolutionError.
//
// Header lines hold only the message's own sender, recipients and subject, with any line break
// removed from them; nothing of the body can reach the header.

#include "platform/core/smtp_reply_reader.h"

#include <QAbstractSocket>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

class QTcpSocket;

namespace kestrolane::platform {

struct MailMessage {
    QString FromAddress;
    QStringList Recipients;
    QString Subject;
    QString BodyPlainText; // lines may end in CR, LF or CR LF

    void AddRecipient(const QString& address) { Recipients.append(address); }
};
using MailMessagePtr = std::shared_ptr<MailMessage>;

class SmtpClient : public QObject {
    Q_OBJECT
public:
    // The codes LastErrorCode() answers; any other value is one of Qt's socket errors.
    enum ErrorCode {
        OpenDriverError = 100,
        LostConnection = 102,
        NameResolutionError = 103,
        AddressInUseError = 105,
        InvalidStateError = 106,
        InvalidPortError = 107,
        OutOfMemoryError = 108,
    };

    explicit SmtpClient(QObject* parent = nullptr);
    ~SmtpClient() override;

    QString Address; // host name or address of the server
    int Port = 0;    // 1 ... 65535; anything else fails with InvalidPortError
    QList<MailMessagePtr> Messages;

    // Connects to Address at Port and sends every listed message in order, then ends the
    // dialogue. Drops a connection that is still open first.
    void SendMail();
    // Drops the connection, if any, without a signal. Listed messages stay listed.
    void Abort();
    bool IsBusy() const;
    int LastErrorCode() const { return lastErrorCode_; }

    // The client's code for a Qt socket error.
    static int ErrorCodeFor(QAbstractSocket::SocketError error);
    // The DATA block of a message: header, empty line, quoted-printable and dot-stuffed body, the
    // closing ".".
    static QByteArray DataBlock(const MailMessage& message);

signals:
    void ConnectionEstablished(const QString& greeting);
    void SendProgress(qint64 bytesSent, qint64 bytesLeft, bool* cancel);
    void ServerError(int code, const QString& text, kestrolane::platform::MailMessagePtr message);
    void MessageSent(kestrolane::platform::MailMessagePtr message);
    void MailSent();
    void Error();

private:
    enum class Step { Idle, Greeting, Ehlo, Helo, MailFrom, RcptTo, Data, Body, Rset, Quit };

    void onReadyRead();
    void onSocketError(QAbstractSocket::SocketError error);
    void onBytesWritten(qint64 bytes);
    void handleReply(int code, const QString& text);
    void startTransaction();
    void refuseCurrent(int code, const QString& text);
    void sendCommand(const QByteArray& line);
    void sendQuit();
    void failLater(int code);
    void fail(int code);
    void dropSocket();

    QPointer<QTcpSocket> socket_;
    Step step_ = Step::Idle;
    SmtpReplyReader replies_;
    MailMessagePtr current_;
    qsizetype recipientIndex_ = 0;
    qint64 bodyTotal_ = 0;
    qint64 bodySent_ = 0;
    int lastErrorCode_ = 0;
    // Counts attempts: a signal's receiver may start a new attempt, after which the old one's
    // remaining work must not run.
    quint64 attempt_ = 0;
};

} // namespace kestrolane::platform
