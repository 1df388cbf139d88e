#include "platform/picture_budget.h"

#include "platform/html_view.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>

namespace kestrolane::platform {

namespace {
// A format the reader does not name is taken at the widest Qt decodes to (64-bit RGBA); narrower
// ones at 32 bits, as pictures are usually converted to for drawing.
constexpr int kWidestPixelBytes = 8;
constexpr int kDrawnPixelBytes = 4;
} // namespace

qint64 PictureBudget::DeclaredBytes(const QByteArray& bytes) {
    if (bytes.isEmpty()) return -1;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) return -1;
    const qint64 pixels = qint64(size.width()) * qint64(size.height());
    if (pixels > HtmlView::kMaxPicturePixels) return -1;
    const QImage::Format format = reader.imageFormat();
    const int bits = format == QImage::Format_Invalid ? 0 : QImage::toPixelFormat(format).bitsPerPixel();
    const qint64 pixelBytes = bits > 0 ? std::max((bits + 7) / 8, kDrawnPixelBytes) : kWidestPixelBytes;
    // Rows are padded to four bytes.
    const qint64 rowBytes = (qint64(size.width()) * pixelBytes + 3) / 4 * 4;
    return rowBytes * size.height();
}

QImage PictureBudget::Decode(const QByteArray& bytes) {
    const qint64 declared = DeclaredBytes(bytes);
    const qint64 left = limit_ - charged_;
    if (declared < 0 || declared > left) return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // A reader may make a larger picture than its header declared (a GIF's screen around a small
    // picture): Qt refuses to allocate past what is left, in whole megabytes (at least one; none
    // would mean no limit), and a picture of another size than it declared is refused.
    constexpr qint64 kMegabyte = 1024 * 1024;
    reader.setAllocationLimit(int(std::clamp<qint64>((left + kMegabyte - 1) / kMegabyte, 1, 1 << 20)));
    QImage picture = reader.read();
    if (picture.isNull() || picture.size() != size) return {};
    // The reader may decode to a wider format than it declared: what it made is what counts.
    const qint64 made = std::max<qint64>(declared, picture.sizeInBytes());
    if (made > left) return {};
    charged_ += made;
    ++decoded_;
    return picture;
}

} // namespace kestrolane::platform
