#pragma once
// Decodes outside pictures against a budget of decoded bytes and a bound on the decoder's work.
// A few kilobytes of a compressed picture may stand for hundreds of megabytes once decoded, so a
// picture is charged by what it decodes to, not by the bytes received: its format is found from
// its bytes (PictureWork: only the formats whose work is read or follows their size are decoded,
// each by its own reader and no other), its declared size and pixel format are read from its
// header as the decoder makes it (a GIF at its logical screen, a top-down BMP the right way up), and a
// picture that declares none, or whose decoded size with the decoder's own buffers and its
// conversion would pass what remains of the budget, is never decoded; a PNG's data are not even
// inflated then. A picture whose structure asks for more work than PictureWork allows (a JPEG's
// scans, a GIF's codes, what a PNG's data and texts inflate to) is not decoded either. Nothing is
// charged for a picture that is refused.
//
// A decoded picture is handed back in the format the viewer draws from (32-bit RGB, or
// premultiplied ARGB when it is not opaque), converted here, and charged as converted. It shows
// only pixels its reader wrote: the pixels a BMP lacks (rows past the end of its data, pixels its
// run lengths skip) are of one colour, black (transparent where it holds alpha, the first colour
// of its table where it is indexed), never what the memory held.
//
// No process-wide setting of Qt's picture readers is changed: the header and the structure bound
// what the decoder allocates and does. Decode may be called from any thread, also from several at
// once; the counters may be read from any thread.

#include <QByteArray>
#include <QImage>
#include <QMutex>

namespace kestrolane::platform {

class PictureBudget {
public:
    explicit PictureBudget(qint64 bytes) : limit_(bytes) {}

    // bytes decoded as a picture, in a drawn format, and charged to the budget; a null image when
    // they are not a picture of a format read here, declare no size, pass
    // HtmlView::kMaxPicturePixels, ask for more work than the bound, would pass the budget or
    // decode to another size than they declare.
    QImage Decode(const QByteArray& bytes);

    // The decoded bytes charged so far, the budget, and the pictures decoded.
    qint64 Charged() const;
    qint64 Limit() const { return limit_; }
    int Decoded() const;
    // The scans counted in the JPEGs given, and the pictures refused for their work.
    qint64 Scans() const;
    int RefusedForWork() const;
    // The pictures refused for their format (none read here), and the PNGs whose data were
    // inflated to read their work (those that fit what was left of the budget).
    int RefusedForFormat() const;
    int DataInflated() const;

    // The bytes a picture of this header holds at most while it is decoded (with the decoder's
    // own buffers) and converted to the drawn format, or -1 when it declares no size (or is not a
    // picture of a format read here, or its header is too much work to read); reads the header
    // and all of its work but a PNG's data.
    static qint64 DeclaredBytes(const QByteArray& bytes);
    // The size such a picture is judged at and must decode to (that of what its reader makes, not
    // always the one the reader declares); invalid where DeclaredBytes is -1.
    static QSize DeclaredSize(const QByteArray& bytes);

private:
    const qint64 limit_;
    mutable QMutex mutex_;
    qint64 charged_ = 0;
    int decoded_ = 0;
    qint64 scans_ = 0;
    int refusedForWork_ = 0;
    int refusedForFormat_ = 0;
    int dataInflated_ = 0;
};

} // namespace kestrolane::platform
