#pragma once
// What the news page takes as a page before it is rebuilt (NewsDocument): the server declares it
// HTML (text/html or application/xhtml+xml), and its text, once decoded, holds no NUL character
// (binary data is no page). Anything else shows as news that is not available.
//
// A page's bytes are decoded as browsers decode them: by a byte-order mark (UTF-8's or UTF-16's
// alone; FF FE 00 00 is UTF-16LE's mark and a NUL, not UTF-32LE's), else by the charset of
// the Content-Type header, else by the charset its first kilobyte declares (<meta charset>, or
// http-equiv Content-Type with a charset in its content, found as browsers look for it before
// parsing), else as UTF-8. A charset counts only under a label of the encodings browsers know (the
// Encoding Standard's labels; ISO-8859-1 and ASCII read as windows-1252) and only where Qt can
// decode it: any other (UTF-7, UTF-32, ...) is passed over for the next source. A charset declared
// in ASCII that does not read ASCII as ASCII (UTF-16 declared without a mark) cannot be the page's
// own: such a page is read as UTF-8. The text is decoded a piece at a time, never whole.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QStringView>

class QIODevice;

namespace kestrolane::NewsContent {

// The media type of a Content-Type header value (parameters and letter case aside) is HTML.
bool IsHtmlType(const QString& contentType);

// The decoder of a page that starts with these bytes (its first kilobyte is enough), served under
// this Content-Type header value.
QStringDecoder Decoder(QByteArrayView start, const QString& contentType = {});

// A page's text, read from its device and decoded a piece at a time.
class Text {
public:
    // Bytes read and decoded at a time.
    static constexpr int kPieceBytes = 4096;

    // body: read from where it stands to its end; contentType: the Content-Type it was served as.
    explicit Text(QIODevice& body, const QString& contentType = {});
    // The next piece of text (valid until the next call); false at the end.
    bool Next(QStringView& piece);
    // Reads what is left, only to judge it.
    void Judge();
    // No NUL character in what was read.
    bool IsText() const { return !nul_; }

private:
    QIODevice& body_;
    QStringDecoder decoder_;
    // Qt's UTF-8 decoder loses the byte that follows a sequence left incomplete at the end of one
    // piece when that sequence proves invalid: such sequences' bytes wait for the next piece.
    bool utf8_;
    qsizetype waiting_ = 0; // bytes at the start of bytes_ that waited for this piece
    QByteArray bytes_;
    QString text_;
    QChar held_; // a high surrogate waiting for its pair
    bool nul_ = false;
};

// The page may be rebuilt: an HTML type, and its text (decoded as above) holds no NUL character.
bool Acceptable(const QString& contentType, const QByteArray& body);

} // namespace kestrolane::NewsContent
