#include "platform/smtp_client.h"

#include <QDateTime>
#include <QSysInfo>
#include <QTcpSocket>
#include <QTimer>

namespace kestrolane::platform {

namespace {
// A header value on one line: a line break in it would start a header line of its own.
QString oneLine(QString text) {
    text.remove(QChar(u'\r'));
    text.remove(QChar(u'\n'));
    return text.trimmed();
}

// An address for the envelope: one line, without the angle brackets the command adds.
QByteArray envelopeAddress(const QString& address) {
    QString text = oneLine(address);
    text.remove(QChar(u'<'));
    text.remove(QChar(u'>'));
    return text.toUtf8();
}

// The subject as an encoded word when it is not plain ASCII.
QByteArray subjectText(const QString& subject) {
    const QString text = oneLine(subject);
    bool ascii = true;
    for (QChar c : text)
        if (c.unicode() > 126) ascii = false;
    if (ascii) return text.toLatin1();
    return "=?UTF-8?B?" + text.toUtf8().toBase64() + "?=";
}

// The name this machine gives in EHLO/HELO, kept to the characters a host name may hold.
QByteArray heloName() {
    QByteArray name;
    for (char c : QSysInfo::machineHostName().toLatin1())
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.')
            name += c;
    return name.isEmpty() ? QByteArrayLiteral("localhost") : name;
}

// One line of the body, quoted-printable, as lines of at most 76 characters (a "=" at the end of
// all but the last: the reader joins them again), each ended by CR LF. Printable ASCII stays as it
// is; "=", other bytes and a space or tab at the end of the line are written "=XX". A line that
// starts with a dot gets another, which the server takes off again.
QByteArray quotedPrintable(const QByteArray& line) {
    constexpr qsizetype kMaxWidth = 75; // and the "=" of a soft break
    static constexpr char kHex[] = "0123456789ABCDEF";
    QByteArray out;
    qsizetype width = 0;
    auto startLine = [&out](char first) {
        if (first == '.') out += '.';
    };
    for (qsizetype i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line.at(i));
        const bool last = i + 1 == line.size();
        char encoded[3];
        qsizetype size = 1;
        if ((c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !last)) {
            encoded[0] = static_cast<char>(c);
        } else {
            encoded[0] = '=';
            encoded[1] = kHex[c >> 4];
            encoded[2] = kHex[c & 15];
            size = 3;
        }
        if (width + size > kMaxWidth) {
            out += "=\r\n";
            width = 0;
        }
        if (width == 0) startLine(encoded[0]);
        out.append(encoded, size);
        width += size;
    }
    out += "\r\n";
    return out;
}

bool isReservedInvalid(const QString& host) {
    const QString name = host.trimmed().toLower();
    return name == QLatin1String("invalid") || name.endsWith(QLatin1String(".invalid")) ||
           name.endsWith(QLatin1String(".invalid."));
}

bool positive(int code) {
    return code >= 200 && code < 300;
}
} // namespace

SmtpClient::SmtpClient(QObject* parent) : QObject(parent) {}

SmtpClient::~SmtpClient() {
    dropSocket();
}

int SmtpClient::ErrorCodeFor(QAbstractSocket::SocketError error) {
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
    case QAbstractSocket::RemoteHostClosedError:
    case QAbstractSocket::NetworkError:
    case QAbstractSocket::SocketTimeoutError:
        return LostConnection;
    case QAbstractSocket::HostNotFoundError:
        return NameResolutionError;
    case QAbstractSocket::AddressInUseError:
        return AddressInUseError;
    case QAbstractSocket::OperationError:
        return InvalidStateError;
    case QAbstractSocket::SocketResourceError:
        return OutOfMemoryError;
    case QAbstractSocket::SocketAccessError:
    case QAbstractSocket::UnsupportedSocketOperationError:
        return OpenDriverError;
    default:
        return static_cast<int>(error); // Qt's own number: no text of ours
    }
}

QByteArray SmtpClient::DataBlock(const MailMessage& message) {
    QByteArray block;
    QStringList to;
    for (const QString& r : message.Recipients)
        to << oneLine(r);
    block += "From: " + oneLine(message.FromAddress).toUtf8() + "\r\n";
    block += "To: " + to.join(QStringLiteral(", ")).toUtf8() + "\r\n";
    block += "Subject: " + subjectText(message.Subject) + "\r\n";
    block += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    block += "MIME-Version: 1.0\r\n";
    block += "Content-Type: text/plain; charset=UTF-8\r\n";
    block += "Content-Transfer-Encoding: quoted-printable\r\n";
    block += "\r\n";

    // Every line end (CR alone, LF alone or CR LF) goes out as CR LF. Each line is quoted-printable:
    // a server refuses a line over 998 bytes, and a report line may be longer.
    QString body = message.BodyPlainText;
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    body.replace(QChar(u'\r'), QChar(u'\n'));
    QStringList lines = body.split(QChar(u'\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast(); // the final line end
    for (const QString& line : lines)
        block += quotedPrintable(line.toUtf8());
    block += ".\r\n";
    return block;
}

bool SmtpClient::IsBusy() const {
    return step_ != Step::Idle;
}

void SmtpClient::SendMail() {
    Abort();
    if (Port < 1 || Port > 65535) {
        failLater(InvalidPortError);
        return;
    }
    if (Address.trimmed().isEmpty() || isReservedInvalid(Address)) {
        failLater(NameResolutionError);
        return;
    }
    auto* socket = new QTcpSocket(this);
    socket_ = socket;
    connect(socket, &QTcpSocket::readyRead, this, &SmtpClient::onReadyRead);
    connect(socket, &QTcpSocket::errorOccurred, this, &SmtpClient::onSocketError);
    connect(socket, &QTcpSocket::bytesWritten, this, &SmtpClient::onBytesWritten);
    // Qt's own buffer would take all a server sends between two reads.
    socket->setReadBufferSize(SmtpReplyReader::kMaxReplyBytes);
    step_ = Step::Greeting;
    socket->connectToHost(Address.trimmed(), static_cast<quint16>(Port));
}

void SmtpClient::Abort() {
    ++attempt_;
    dropSocket();
    step_ = Step::Idle;
    current_.reset();
    replies_.Clear();
}

void SmtpClient::dropSocket() {
    if (!socket_) return;
    QTcpSocket* socket = socket_;
    socket_ = nullptr;
    disconnect(socket, nullptr, this, nullptr);
    socket->abort();
    socket->deleteLater();
}

void SmtpClient::failLater(int code) {
    const quint64 attempt = attempt_;
    QTimer::singleShot(0, this, [this, attempt, code] {
        if (attempt == attempt_) fail(code);
    });
}

void SmtpClient::fail(int code) {
    lastErrorCode_ = code;
    dropSocket();
    step_ = Step::Idle;
    current_.reset();
    emit Error();
}

void SmtpClient::onSocketError(QAbstractSocket::SocketError error) {
    // Once QUIT is on its way the dialogue is over: a server that just hangs up is no failure.
    if (step_ == Step::Quit || step_ == Step::Idle) {
        dropSocket();
        step_ = Step::Idle;
        return;
    }
    fail(ErrorCodeFor(error));
}

void SmtpClient::onReadyRead() {
    const quint64 attempt = attempt_;
    replies_.Add(socket_->readAll());
    while (const std::optional<SmtpReply> reply = replies_.Next()) {
        handleReply(reply->code, reply->text);
        if (attempt != attempt_ || !socket_) return; // a receiver started over or it ended
    }
    if (!replies_.Failed()) return;
    // Too long for a reply: no point in waiting for the rest of it.
    if (step_ == Step::Quit || step_ == Step::Idle) {
        dropSocket();
        step_ = Step::Idle;
        return;
    }
    fail(LostConnection);
}

void SmtpClient::onBytesWritten(qint64 bytes) {
    if (step_ != Step::Body) return;
    bodySent_ = qMin(bodyTotal_, bodySent_ + bytes);
    bool cancel = false;
    const quint64 attempt = attempt_;
    emit SendProgress(bodySent_, bodyTotal_ - bodySent_, &cancel);
    if (cancel && attempt == attempt_) Abort();
}

void SmtpClient::sendCommand(const QByteArray& line) {
    if (socket_) socket_->write(line + "\r\n");
}

void SmtpClient::sendQuit() {
    step_ = Step::Quit;
    sendCommand("QUIT");
}

void SmtpClient::startTransaction() {
    if (Messages.isEmpty()) {
        sendQuit();
        return;
    }
    current_ = Messages.first();
    step_ = Step::MailFrom;
    sendCommand("MAIL FROM:<" + envelopeAddress(current_->FromAddress) + ">");
}

void SmtpClient::refuseCurrent(int code, const QString& text) {
    const bool session = step_ == Step::Greeting || step_ == Step::Ehlo || step_ == Step::Helo;
    MailMessagePtr message = current_ ? current_ : (Messages.isEmpty() ? nullptr : Messages.first());
    current_.reset();
    if (message) Messages.removeOne(message);
    const quint64 attempt = attempt_;
    // The next step is chosen before the signal: its receiver may list the message again.
    step_ = session ? Step::Quit : Step::Rset;
    if (message) emit ServerError(code, text, message);
    if (attempt != attempt_) return;
    if (step_ == Step::Quit || Messages.isEmpty())
        sendQuit();
    else
        sendCommand("RSET");
}

void SmtpClient::handleReply(int code, const QString& text) {
    const quint64 attempt = attempt_;
    switch (step_) {
    case Step::Idle:
        return;
    case Step::Greeting:
        if (code != 220) {
            refuseCurrent(code, text);
            return;
        }
        emit ConnectionEstablished(text);
        if (attempt != attempt_) return;
        if (Messages.isEmpty()) {
            sendQuit();
            return;
        }
        step_ = Step::Ehlo;
        sendCommand("EHLO " + heloName());
        return;
    case Step::Ehlo:
        if (positive(code)) {
            startTransaction();
        } else {
            step_ = Step::Helo;
            sendCommand("HELO " + heloName());
        }
        return;
    case Step::Helo:
        if (positive(code))
            startTransaction();
        else
            refuseCurrent(code, text);
        return;
    case Step::MailFrom:
        if (!positive(code) || current_->Recipients.isEmpty()) {
            refuseCurrent(code, text);
            return;
        }
        recipientIndex_ = 0;
        step_ = Step::RcptTo;
        sendCommand("RCPT TO:<" + envelopeAddress(current_->Recipients.at(0)) + ">");
        return;
    case Step::RcptTo:
        if (!positive(code)) {
            refuseCurrent(code, text);
            return;
        }
        if (++recipientIndex_ < current_->Recipients.size()) {
            sendCommand("RCPT TO:<" + envelopeAddress(current_->Recipients.at(recipientIndex_)) + ">");
            return;
        }
        step_ = Step::Data;
        sendCommand("DATA");
        return;
    case Step::Data: {
        if (code != 354) {
            refuseCurrent(code, text);
            return;
        }
        const QByteArray block = DataBlock(*current_);
        step_ = Step::Body;
        bodyTotal_ = block.size();
        bodySent_ = 0;
        socket_->write(block);
        bool cancel = false;
        emit SendProgress(0, bodyTotal_, &cancel);
        if (cancel && attempt == attempt_) Abort();
        return;
    }
    case Step::Body: {
        if (!positive(code)) {
            refuseCurrent(code, text);
            return;
        }
        MailMessagePtr message = current_;
        current_.reset();
        Messages.removeOne(message);
        emit MessageSent(message);
        if (attempt != attempt_) return;
        if (Messages.isEmpty()) {
            sendQuit();
            emit MailSent();
        } else {
            startTransaction();
        }
        return;
    }
    case Step::Rset:
        startTransaction();
        return;
    case Step::Quit:
        dropSocket();
        step_ = Step::Idle;
        return;
    }
}

} // namespace kestrolane::platform
