/*
 * Splits a server's bytes into SMTP replies. Add appends to one buffer and first drops the lines
 * already read. Next takes whole lines from start_ and gathers a reply's text in replyText_ until
 * a line without '-' after its code ends it. Bounds are checked in both: Add checks the unfinished
 * tail, and Next checks each line and the running reply size. Either failure clears and shrinks
 * every buffer and lasts until Clear.
 */
#include "platform/core/smtp_reply_reader.h"

namespace kestrolane::platform {

void SmtpReplyReader::Clear() {
    buffer_.clear();
    start_ = 0;
    replyText_.clear();
    replyBytes_ = 0;
    inReply_ = false;
    failed_ = false;
}

// Squeezing as well as clearing gives back the capacity a long line made, so a failed reader holds
// nothing.
void SmtpReplyReader::fail() {
    Clear();
    buffer_.squeeze();
    replyText_.squeeze();
    failed_ = true;
}

bool SmtpReplyReader::Add(const QByteArray& bytes) {
    if (failed_) return false;
    // What was read already goes before the buffer grows.
    if (start_ > 0) {
        buffer_.remove(0, start_);
        start_ = 0;
    }
    buffer_ += bytes;
    // An unfinished line already beyond the bound will not become a reply: no need to wait for
    // its end.
    const qsizetype lastEnd = buffer_.lastIndexOf('\n');
    // For the buffer "250-a\r\nxyz", lastEnd is 6 and the 3 bytes after it are counted; with no LF
    // at all, lastEnd is -1 and the whole buffer counts.
    if (buffer_.size() - (lastEnd + 1) > kMaxLineBytes) {
        fail();
        return false;
    }
    return true;
}

std::optional<SmtpReply> SmtpReplyReader::Next() {
    while (!failed_) {
        const qsizetype end = buffer_.indexOf('\n', start_);
        if (end < 0) return std::nullopt;
        const qsizetype lineBytes = end + 1 - start_;
        // A line counts with its LF and any CR, as Held() counts it.
        if (lineBytes > kMaxLineBytes || replyBytes_ + lineBytes > kMaxReplyBytes) {
            fail();
            return std::nullopt;
        }
        QByteArray line = buffer_.mid(start_, end - start_);
        start_ = end + 1;
        // A fully read buffer is emptied at once, so the next Add has nothing to move.
        if (start_ == buffer_.size()) {
            buffer_.clear();
            start_ = 0;
        }
        replyBytes_ += lineBytes;
        if (line.endsWith('\r')) line.chop(1);
        bool numeric = false;
        const int code = line.left(3).toInt(&numeric);
        const bool more = line.size() > 3 && line.at(3) == '-';
        if (inReply_) replyText_ += '\n';
        // mid(4) skips the code and its separator; a line of four or fewer characters adds
        // nothing.
        replyText_ += line.mid(4);
        inReply_ = true;
        // A '-' after a non-numeric start does not continue the reply: that line ends it with code
        // 0.
        if (more && numeric) continue;
        SmtpReply reply{numeric ? code : 0, QString::fromUtf8(replyText_)};
        replyText_.clear();
        replyBytes_ = 0;
        inReply_ = false;
        return reply;
    }
    return std::nullopt;
}

} // namespace kestrolane::platform
