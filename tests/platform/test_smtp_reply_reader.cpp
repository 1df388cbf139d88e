// Reading a mail server's replies: lines split anywhere, continuation lines, odd line ends and
// codes, and the bounds on a line and on a reply that end the reading.

#include "platform/core/smtp_reply_reader.h"

#include <QtTest>

using kestrolane::platform::SmtpReply;
using kestrolane::platform::SmtpReplyReader;

Q_DECLARE_METATYPE(SmtpReply)

namespace {
using Replies = QList<SmtpReply>;

// Feeds bytes in chunks of `chunk` bytes (all at once when 0), taking the replies after each.
Replies readAll(SmtpReplyReader& reader, const QByteArray& bytes, qsizetype chunk) {
    Replies replies;
    const qsizetype step = chunk > 0 ? chunk : qMax<qsizetype>(1, bytes.size());
    for (qsizetype at = 0; at < bytes.size(); at += step) {
        reader.Add(bytes.mid(at, step));
        while (const auto reply = reader.Next())
            replies << *reply;
    }
    return replies;
}
} // namespace

class TestSmtpReplyReader : public QObject {
    Q_OBJECT
private slots:
    void replies_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Replies>("expected");
        QTest::addColumn<bool>("failed");
        constexpr qsizetype line = SmtpReplyReader::kMaxLineBytes;
        constexpr qsizetype reply = SmtpReplyReader::kMaxReplyBytes;
        QTest::newRow("one line") << QByteArray("220 ready\r\n") << Replies{{220, "ready"}} << false;
        QTest::newRow("LF alone, code alone")
            << QByteArray("250\n354 go on\n") << Replies{{250, ""}, {354, "go on"}} << false;
        QTest::newRow("continuation lines") << QByteArray("250-first\r\n250-\r\n250 last\r\n221 bye\r\n")
                                            << Replies{{250, "first\n\nlast"}, {221, "bye"}} << false;
        QTest::newRow("no number") << QByteArray("hello there\r\n") << Replies{{0, "o there"}} << false;
        QTest::newRow("unfinished line waits") << QByteArray("220 rea") << Replies{} << false;
        QTest::newRow("UTF-8 text") << QByteArray("550 Größe\r\n") << Replies{{550, "Größe"}} << false;
        QTest::newRow("longest line") << "220 " + QByteArray(line - 6, 'a') + "\r\n"
                                      << Replies{{220, QString(line - 6, QChar(u'a'))}} << false;
        QTest::newRow("a byte too long") << "220 " + QByteArray(line - 5, 'a') + "\r\n" << Replies{} << true;
        QTest::newRow("line without end") << "220 " + QByteArray(line + 1, 'a') << Replies{} << true;
        // Continuation lines and a last line that fill the bound to the byte, and one byte more.
        QByteArray lines;
        QStringList texts;
        while (lines.size() + 128 + 7 <= reply) {
            lines += "250-" + QByteArray(122, 'b') + "\r\n";
            texts << QString(122, QChar(u'b'));
        }
        const qsizetype last = reply - lines.size() - 6;
        QTest::newRow("longest reply")
            << lines + "250 " + QByteArray(last, 'e') + "\r\n"
            << Replies{{250, (texts + QStringList{QString(last, QChar(u'e'))}).join(u'\n')}} << false;
        QTest::newRow("reply a byte too long") << lines + "250 " + QByteArray(last + 1, 'e') + "\r\n"
                                               << Replies{} << true;
        QTest::newRow("a reply before the overlong line")
            << "220 ready\r\n" + QByteArray(line + 10, 'c') + "\r\n221 bye\r\n"
            << Replies{{220, "ready"}} << true;
    }
    void replies() {
        QFETCH(QByteArray, bytes);
        QFETCH(Replies, expected);
        QFETCH(bool, failed);
        for (const qsizetype chunk : {qsizetype(0), qsizetype(1), qsizetype(7), qsizetype(1000)}) {
            SmtpReplyReader reader;
            const Replies got = readAll(reader, bytes, chunk);
            // An overlong line may fail the reader before the replies ahead of it are taken
            // when they come in the same chunk; never a wrong reply, never one after the failure.
            if (failed && got.size() < expected.size())
                QVERIFY2(expected.mid(0, got.size()) == got, qPrintable(QString::number(chunk)));
            else
                QVERIFY2(got == expected, qPrintable(QString::number(chunk)));
            QCOMPARE(reader.Failed(), failed);
            if (failed) {
                QCOMPARE(reader.Held(), 0);
                QVERIFY(!reader.Add("220 ready\r\n"));
                QVERIFY(!reader.Next());
                reader.Clear();
                QVERIFY(reader.Add("220 again\r\n"));
                QVERIFY(reader.Next() == std::optional<SmtpReply>(SmtpReply{220, "again"}));
            }
            QVERIFY(reader.Held() <= SmtpReplyReader::kMaxLineBytes + SmtpReplyReader::kMaxReplyBytes);
        }
    }
};

QTEST_GUILESS_MAIN(TestSmtpReplyReader)
#include "test_smtp_reply_reader.moc"
