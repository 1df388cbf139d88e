#include "help/core/news_content.h"

#include <QBuffer>
#include <QIODevice>
#include <utility>

namespace kestrolane::NewsContent {

bool IsHtmlType(const QString& contentType) {
    const QString type = contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    return type == QLatin1String("text/html") || type == QLatin1String("application/xhtml+xml");
}

QStringDecoder Decoder(QByteArrayView start) {
    // A byte-order mark is trusted over any declaration.
    if (const auto marked = QStringConverter::encodingForData(start)) return QStringDecoder(*marked);
    QStringDecoder declared = QStringDecoder::decoderForHtml(start);
    if (!declared.isValid()) return QStringDecoder(QStringConverter::Utf8);
    // The declaration was read in ASCII: a charset that reads ASCII otherwise is not the page's.
    static constexpr char ascii[] = "<meta charset=";
    QStringDecoder probe(declared.name());
    if (QString(probe.decode(QByteArrayView(ascii))) != QLatin1String(ascii))
        return QStringDecoder(QStringConverter::Utf8);
    return declared;
}

Text::Text(QIODevice& body)
    : body_(body), decoder_(Decoder(body.peek(1024))), bytes_(kPieceBytes, Qt::Uninitialized) {
    text_.resize(decoder_.requiredSpace(kPieceBytes) + 1);
}

bool Text::Next(QStringView& piece) {
    QChar* const start = text_.data();
    for (;;) {
        const qint64 read = body_.read(bytes_.data(), kPieceBytes);
        if (read <= 0) return false;
        // A piece may end inside a character (or between the halves of a surrogate pair), which
        // then waits for the next.
        QChar* const from = start + (held_.isNull() ? 0 : 1);
        if (!held_.isNull()) *start = std::exchange(held_, QChar());
        QChar* end = decoder_.appendToBuffer(from, QByteArrayView(bytes_.constData(), read));
        if (end > start && end[-1].isHighSurrogate()) held_ = *--end;
        piece = QStringView(start, end);
        if (piece.contains(QChar(u'\0'))) nul_ = true;
        if (!piece.isEmpty()) return true;
    }
}

void Text::Judge() {
    QStringView piece;
    while (!nul_ && Next(piece)) {
    }
}

bool Acceptable(const QString& contentType, const QByteArray& body) {
    if (!IsHtmlType(contentType)) return false;
    QBuffer device;
    device.setData(body);
    device.open(QIODevice::ReadOnly);
    Text text(device);
    text.Judge();
    return text.IsText();
}

} // namespace kestrolane::NewsContent
