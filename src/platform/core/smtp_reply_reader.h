#pragma once
// Splits what an SMTP server writes into its replies. A reply is one or more lines "ddd-text"
// (more follow) ending with a line "ddd text" or "ddd"; lines end in LF or CR LF. A line whose
// first three characters are not a number ends its reply with the code 0.
//
// The server is outside the program's control, so what it may make the reader hold is bounded:
// a line longer than kMaxLineBytes or a reply longer than kMaxReplyBytes (each counted with its
// line ends) is no SMTP reply. The reader then fails: it answers no further reply and holds
// nothing more, whatever arrives, until Clear(). Nothing is thrown.

#include <QByteArray>
#include <QString>
#include <optional>

namespace kestrolane::platform {

struct SmtpReply {
    int code = 0; // the reply code, 0 when the last line did not start with a number
    QString text; // the text after each line's code, the lines joined by LF

    bool operator==(const SmtpReply&) const = default;
};

class SmtpReplyReader {
public:
    // A reply line is at most 512 bytes; a server's longest replies (EHLO) hold a few dozen lines.
    static constexpr qsizetype kMaxLineBytes = 4096;
    static constexpr qsizetype kMaxReplyBytes = 16384;

    // Takes what the server wrote next. Answers false once the reader has failed.
    bool Add(const QByteArray& bytes);
    // The next complete reply, or none when the rest has not arrived yet or the reader failed.
    std::optional<SmtpReply> Next();
    bool Failed() const { return failed_; }
    // The bytes held: at most kMaxReplyBytes + kMaxLineBytes beyond the last Add's own bytes.
    qsizetype Held() const { return buffer_.size() - start_ + replyBytes_; }
    // Forgets everything, a failure included.
    void Clear();

private:
    void fail();

    QByteArray buffer_;    // received bytes; those before start_ are read already
    qsizetype start_ = 0;  // where the first unread line starts
    QByteArray replyText_; // the lines read of the reply in progress, UTF-8
    qsizetype replyBytes_ = 0;
    bool inReply_ = false;
    bool failed_ = false;
};

} // namespace kestrolane::platform
