#pragma once
// Decodes outside pictures against a budget of decoded bytes. A few kilobytes of a compressed
// picture may stand for hundreds of megabytes once decoded, so a picture is charged by what it
// decodes to, not by the bytes received: its declared size and pixel format are read from its
// header first, and a picture that declares none, or whose decoded size would pass what remains
// of the budget, is never decoded. Nothing is charged for a picture that is refused.

#include <QByteArray>
#include <QImage>

namespace kestrolane::platform {

class PictureBudget {
public:
    explicit PictureBudget(qint64 bytes) : limit_(bytes) {}

    // bytes decoded as a picture and charged to the budget; a null image when they are not a
    // picture, declare no size, pass HtmlView::kMaxPicturePixels, would pass the budget or decode
    // to another size than they declare.
    QImage Decode(const QByteArray& bytes);

    // The decoded bytes charged so far, the budget, and the pictures decoded.
    qint64 Charged() const { return charged_; }
    qint64 Limit() const { return limit_; }
    int Decoded() const { return decoded_; }

    // The bytes a picture of this header would decode to at most, or -1 when it declares no size
    // (or is not a picture); reads the header only.
    static qint64 DeclaredBytes(const QByteArray& bytes);

private:
    qint64 limit_;
    qint64 charged_ = 0;
    int decoded_ = 0;
};

} // namespace kestrolane::platform
