// The SMTP reply reader on whatever a server may write: no crash, nothing held beyond the
// bounds, and the same replies however the bytes are split into reads.
//
// Input: the first byte picks the size of the reads (1 ... 256 bytes), the second how many times
// the rest is repeated (1 ... 16: so that short inputs reach the bounds too), the rest is what the
// server wrote. While the reader has not failed its replies must be those of a plain reading of
// the complete lines: "ddd-" goes on, anything else ends the reply with its code (0 when the
// first three characters are not a number).

#include "fuzz_support.h"
#include "platform/core/smtp_reply_reader.h"

#include <QList>

using namespace kestrolane;
using platform::SmtpReply;
using platform::SmtpReplyReader;

namespace {

QByteArray Describe(const QList<SmtpReply>& replies) {
    QByteArray text;
    for (const SmtpReply& r : replies)
        text += QByteArray::number(r.code) + ' ' + r.text.toUtf8().toHex() + '\n';
    return text;
}

// The replies of the complete lines, read without bounds.
QList<SmtpReply> Plain(const QByteArray& bytes) {
    QList<SmtpReply> replies;
    QByteArray text;
    bool inReply = false;
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast(); // unfinished, or empty after the last line end
    for (QByteArray line : lines) {
        if (line.endsWith('\r')) line.chop(1);
        bool numeric = false;
        const int code = line.left(3).toInt(&numeric);
        if (inReply) text += '\n';
        text += line.mid(4);
        inReply = true;
        if (numeric && line.size() > 3 && line.at(3) == '-') continue;
        replies.append(SmtpReply{numeric ? code : 0, QString::fromUtf8(text)});
        text.clear();
        inReply = false;
    }
    return replies;
}

QList<SmtpReply> Read(SmtpReplyReader& reader, const QByteArray& bytes, qsizetype chunk) {
    QList<SmtpReply> replies;
    for (qsizetype at = 0; at < bytes.size(); at += chunk) {
        const bool took = reader.Add(bytes.mid(at, chunk));
        if (took == reader.Failed()) fuzz::Fail("Add answers other than Failed()");
        while (const auto reply = reader.Next()) {
            if (reader.Failed()) fuzz::Fail("a reply after the failure");
            if (reply->text.toUtf8().size() > SmtpReplyReader::kMaxReplyBytes)
                fuzz::Fail("a reply beyond the bound", bytes);
            if (reply->code < -99 || reply->code > 999) fuzz::Fail("a code of more than three digits", bytes);
            replies.append(*reply);
        }
        if (reader.Held() > SmtpReplyReader::kMaxLineBytes + SmtpReplyReader::kMaxReplyBytes + chunk)
            fuzz::Fail("the reader holds more than its bounds", bytes);
    }
    return replies;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const qsizetype chunk = 1 + data[0];
    const QByteArray bytes = fuzz::Bytes(data + 2, size - 2).repeated(1 + data[1] % 16);

    SmtpReplyReader whole;
    const QList<SmtpReply> atOnce = Read(whole, bytes, qMax<qsizetype>(1, bytes.size()));
    SmtpReplyReader split;
    const QList<SmtpReply> inChunks = Read(split, bytes, chunk);

    if (whole.Failed() != split.Failed())
        fuzz::Fail("the failure depends on how the bytes were split", bytes);
    if (!whole.Failed()) {
        fuzz::Same("replies read at once", Describe(atOnce), Describe(Plain(bytes)));
        fuzz::Same("replies read in chunks", Describe(inChunks), Describe(atOnce));
    } else {
        // A failure may come before replies ahead of it in the same read were taken: what was
        // read is still what a plain reading gives, in order.
        const QList<SmtpReply> plain = Plain(bytes);
        for (const QList<SmtpReply>* got : {&atOnce, &inChunks})
            if (got->size() > plain.size() || plain.mid(0, got->size()) != *got)
                fuzz::Fail("a wrong reply before the failure", Describe(*got), Describe(plain));
    }
    return 0;
}
