#pragma once
// Mail servers on loopback for the sending tests: the real SMTP server python3-aiosmtpd storing
// what it receives in a Maildir, and small scripted peers that refuse, stay silent, greet and
// then stall, hang up, or write replies without end. Nothing here listens or connects anywhere
// but 127.0.0.1.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace mailtest {

// A port nothing listens on right now.
inline quint16 FreePort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
    return probe.serverPort();
}

// python3-aiosmtpd (Debian's, under /usr/bin/python3) with its Mailbox handler.
class SmtpServer {
public:
    bool Start() {
        if (!dir_.isValid()) return false;
        port_ = FreePort();
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral("/usr/bin/python3"),
                       {QStringLiteral("-m"), QStringLiteral("aiosmtpd"), QStringLiteral("-n"),
                        QStringLiteral("-l"), QStringLiteral("127.0.0.1:%1").arg(port_), QStringLiteral("-c"),
                        QStringLiteral("aiosmtpd.handlers.Mailbox"), MaildirPath()});
        if (!process_.waitForStarted(5000)) return false;
        // Ready once it accepts a connection (the probe's session ends unused).
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 15000) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, port_);
            if (probe.waitForConnected(200)) {
                probe.abort();
                return true;
            }
            if (process_.state() != QProcess::Running) return false;
            QTest::qWait(50);
        }
        return false;
    }
    ~SmtpServer() {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            if (!process_.waitForFinished(3000)) process_.kill();
            process_.waitForFinished(3000);
        }
    }
    quint16 Port() const { return port_; }
    QString MaildirPath() const { return dir_.filePath(QStringLiteral("maildir")); }
    // The stored messages, raw, oldest first.
    QList<QByteArray> Received() const {
        QList<QByteArray> mails;
        QDir folder(MaildirPath() + QStringLiteral("/new"));
        for (const QFileInfo& info : folder.entryInfoList(QDir::Files, QDir::Time | QDir::Reversed)) {
            QFile file(info.filePath());
            if (file.open(QIODevice::ReadOnly)) mails << file.readAll();
        }
        return mails;
    }

private:
    QTemporaryDir dir_;
    QProcess process_;
    quint16 port_ = 0;
};

// A scripted peer. Refuse: greets (with `greeting`) and accepts EHLO, refuses MAIL FROM with 550.
// Silent: accepts and never writes. GreetThenSilent: greets, then never answers. Drop: hangs up
// at once. The floods write as long as the client reads (up to kFloodBytes): EndlessLine a
// greeting line that never ends, EndlessReply a greeting of lines "220-..." that never ends,
// EndlessEhloReply a greeting and then such an answer to EHLO.
class Peer : public QTcpServer {
public:
    enum Kind { Refuse, Silent, GreetThenSilent, Drop, EndlessLine, EndlessReply, EndlessEhloReply };
    static constexpr qint64 kFloodBytes = 16LL * 1024 * 1024;
    explicit Peer(Kind kind, QByteArray greeting = QByteArrayLiteral("220 peer ready\r\n"))
        : kind_(kind), greeting_(std::move(greeting)) {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = nextPendingConnection())
                serve(s);
        });
    }
    int connections = 0;
    int closedByClient = 0;
    QList<QByteArray> commands;
    qint64 flooded = 0; // bytes of a flood handed to the system
    Kind kind() const { return kind_; }

private:
    // Keeps about a chunk waiting to go out, each time the client has taken some.
    void flood(QTcpSocket* s, const QByteArray& chunk) {
        auto more = [this, s, chunk] {
            if (s->state() != QAbstractSocket::ConnectedState) return;
            while (s->bytesToWrite() < chunk.size() && flooded < kFloodBytes) {
                s->write(chunk);
                flooded += chunk.size();
            }
        };
        connect(s, &QTcpSocket::bytesWritten, this, more);
        more();
    }
    void serve(QTcpSocket* s) {
        ++connections;
        connect(s, &QTcpSocket::disconnected, this, [this, s] {
            ++closedByClient;
            s->deleteLater();
        });
        switch (kind_) {
        case Drop:
            s->disconnectFromHost();
            return;
        case Silent:
            return;
        case GreetThenSilent:
            s->write("220 peer ready\r\n");
            return;
        case EndlessLine:
            s->write("220 ");
            flood(s, QByteArray(64 * 1024, 'x'));
            return;
        case EndlessReply: {
            QByteArray lines;
            for (int i = 0; i < 512; ++i)
                lines += "220-" + QByteArray(120, 'x') + "\r\n";
            flood(s, lines);
            return;
        }
        case EndlessEhloReply:
            s->write("220 peer ready\r\n");
            connect(s, &QTcpSocket::readyRead, this, [this, s] {
                while (s->canReadLine()) {
                    const QByteArray line = s->readLine().trimmed();
                    commands << line;
                    if (line.left(4).toUpper() != "EHLO") continue;
                    QByteArray lines;
                    for (int i = 0; i < 512; ++i)
                        lines += "250-" + QByteArray(120, 'x') + "\r\n";
                    flood(s, lines);
                }
            });
            return;
        case Refuse:
            s->write(greeting_);
            connect(s, &QTcpSocket::readyRead, this, [this, s] {
                while (s->canReadLine()) {
                    const QByteArray line = s->readLine().trimmed();
                    commands << line;
                    const QByteArray verb = line.left(4).toUpper();
                    if (verb == "EHLO" || verb == "HELO" || verb == "RSET")
                        s->write("250 ok\r\n");
                    else if (verb == "QUIT") {
                        s->write("221 bye\r\n");
                        s->disconnectFromHost();
                    } else
                        s->write("550 not here\r\n");
                }
            });
            return;
        }
    }
    Kind kind_;
    QByteArray greeting_;
};

// The header value of a stored mail ("" when absent) and its body lines.
inline QByteArray Header(const QByteArray& mail, const QByteArray& name) {
    const QByteArray head = mail.left(mail.indexOf("\n\n"));
    QByteArray found;
    int count = 0;
    for (const QByteArray& line : head.split('\n'))
        if (line.toLower().startsWith(name.toLower() + ":")) {
            found = line.mid(name.size() + 1).trimmed();
            ++count;
        }
    return count == 1 ? found : (count == 0 ? QByteArray() : QByteArray("<repeated>"));
}
// The body as the mail's own headers say to read it (its transfer encoding undone), decoded by
// Python's email package: a reader other than our own writer.
inline QByteArray DecodedBody(const QByteArray& mail) {
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import email, sys\n"
                                 "message = email.message_from_bytes(sys.stdin.buffer.read())\n"
                                 "sys.stdout.buffer.write(message.get_payload(decode=True))\n")});
    if (!python.waitForStarted(5000)) return "<python3 did not start>";
    python.write(mail);
    python.closeWriteChannel();
    if (!python.waitForFinished(10000) || python.exitCode() != 0) return "<python3 failed>";
    return python.readAllStandardOutput();
}
inline QList<QByteArray> BodyLines(const QByteArray& mail) {
    QByteArray body = DecodedBody(mail);
    body.replace("\r\n", "\n");
    QList<QByteArray> lines = body.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

} // namespace mailtest
