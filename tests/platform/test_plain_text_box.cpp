// A text box's text replaced by the part that changed: the same document as setPlainText leaves,
// with only the changed stretch edited (and so laid out again).

#include "platform/plain_text_box.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>

using namespace kestrolane;

namespace {

// One numbered entry per message, each followed by an empty line, as the message list shows them.
QString entries(const QStringList& messages) {
    QString text;
    for (int i = 0; i < messages.size(); ++i)
        text += QStringLiteral("%1. %2\n\n").arg(i + 1).arg(messages.at(i));
    return text;
}

} // namespace

class TestPlainTextBox : public QObject {
    Q_OBJECT

private slots:
    void sameDocumentAsSetPlainText_data();
    void sameDocumentAsSetPlainText();
    void userEditsAreReplacedWhole();
    void readerKeepsTheirPlace();
};

void TestPlainTextBox::sameDocumentAsSetPlainText_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("from");    // where the one edit starts
    QTest::addColumn<int>("removed"); // characters it takes out
    QTest::addColumn<int>("added");   // and puts in
    const QString a = QStringLiteral("Caution: the transport pipe loses more than 40% of the TDH.");
    const QString b = QStringLiteral("Error: the lateral length cannot be greater than 500 feet");
    const QString c = QStringLiteral("Caution: the flow meter loses more than 10 feet.");
    // "1. " is the same; so is the empty line after the message.
    QTest::newRow("one message for another") << entries({a}) << entries({b}) << 3 << 59 << 57;
    QTest::newRow("a message added at the end") << entries({a}) << entries({a, c}) << 64 << 0 << 53;
    // "1. Caution: the " stays, "transport ... 2. Caution: the " goes.
    QTest::newRow("the first of two goes") << entries({a, c}) << entries({c}) << 16 << 64 << 0;
    QTest::newRow("one in the middle changes") << entries({a, b, c}) << entries({a, c, c}) << 67 << 57 << 48;
    QTest::newRow("all go") << entries({a, c}) << QString() << 0 << 117 << 0;
    QTest::newRow("from nothing") << QString() << entries({a}) << 0 << 0 << 62;
    QTest::newRow("no break space and tab")
        << QStringLiteral("1.\u00a0x\ty\n") << QStringLiteral("1.\u00a0z\ty\n") << 3 << 1 << 1;
}

// The box ends with the document setPlainText makes (the same characters in the same paragraphs,
// plain, no undo history, not modified), and the document reports one edit of the differing
// stretch only.
void TestPlainTextBox::sameDocumentAsSetPlainText() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, from);
    QFETCH(int, removed);
    QFETCH(int, added);
    QTextEdit box, earlier;
    platform::ShowPlainText(box, before);
    earlier.setPlainText(before);
    QCOMPARE(box.toPlainText(), earlier.toPlainText());
    QSignalSpy changes(box.document(), &QTextDocument::contentsChange);
    QSignalSpy texts(&box, &QTextEdit::textChanged);

    platform::ShowPlainText(box, after);

    QTextEdit reference;
    reference.setPlainText(after);
    QCOMPARE(box.document()->toRawText(), reference.document()->toRawText());
    QCOMPARE(box.document()->blockCount(), reference.document()->blockCount());
    QCOMPARE(box.toHtml(), reference.toHtml()); // plain: no format of its own anywhere
    QVERIFY(!box.document()->isUndoAvailable());
    QVERIFY(!box.document()->isModified());
    QCOMPARE(texts.count(), 1);
    if (!before.isEmpty()) {
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.at(0), (QVariantList{from, removed, added}));
    }

    // The same text again is no edit.
    changes.clear();
    platform::ShowPlainText(box, after);
    QCOMPARE(changes.count(), 0);
}

// Text the user typed into the box, or pasted with formats, goes whole: the box then holds only
// the program's text, plain (not in the pasted bold, as setPlainText alone would leave it), and
// nothing to undo.
void TestPlainTextBox::userEditsAreReplacedWhole() {
    QTextEdit box;
    const QString first = entries({QStringLiteral("Caution: one.")});
    platform::ShowPlainText(box, first);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.setFocus();
    box.moveCursor(QTextCursor::End);
    QTest::keyClicks(&box, QStringLiteral("typed"));
    QTextCursor cursor(box.document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertHtml(QStringLiteral("<b>bold</b>"));
    QVERIFY(box.document()->isModified());

    const QString second = entries({QStringLiteral("Caution: one."), QStringLiteral("Caution: two.")});
    platform::ShowPlainText(box, second);
    QCOMPARE(box.toPlainText(), second);
    QTextEdit reference;
    reference.setPlainText(second);
    QCOMPARE(box.toHtml(), reference.toHtml());
    QVERIFY(!box.document()->isUndoAvailable());
    QVERIFY(!box.document()->isModified());
}

// A change further down leaves the part being read where it is (setPlainText scrolls to the top).
void TestPlainTextBox::readerKeepsTheirPlace() {
    QTextEdit box;
    box.resize(300, 120);
    QStringList messages;
    for (int i = 0; i < 40; ++i)
        messages << QStringLiteral("Caution: message %1 about the design.").arg(i);
    platform::ShowPlainText(box, entries(messages));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QScrollBar& bar = *box.verticalScrollBar();
    QVERIFY(bar.maximum() > 0);
    bar.setValue(bar.maximum() / 2);
    const int place = bar.value();

    messages.last() = QStringLiteral("Error: the last message changed.");
    platform::ShowPlainText(box, entries(messages));
    QCOMPARE(box.toPlainText(), entries(messages));
    QCOMPARE(bar.value(), place);
}

QTEST_MAIN(TestPlainTextBox)
#include "test_plain_text_box.moc"
