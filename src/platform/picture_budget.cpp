#include "platform/picture_budget.h"

#include "platform/core/picture_work.h"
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

struct Header {
    QSize size;        // as the reader declares it
    qint64 pixels = 0; // of what the decoder makes (a GIF's screen may be larger)
    qint64 bytes = -1; // decoded, at most; -1: no picture
};

Header readHeader(const QByteArray& bytes, const PictureWork& work) {
    Header header;
    if (bytes.isEmpty()) return header;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    header.size = reader.size();
    if (!header.size.isValid() || header.size.isEmpty()) return header;
    QSize made = header.size;
    if (work.kind == PictureWork::Kind::Gif) made = made.expandedTo(work.extent);
    header.pixels = qint64(made.width()) * qint64(made.height());
    if (header.pixels > HtmlView::kMaxPicturePixels) return header;
    const QImage::Format format = reader.imageFormat();
    const int bits = format == QImage::Format_Invalid ? 0 : QImage::toPixelFormat(format).bitsPerPixel();
    const qint64 pixelBytes = bits > 0 ? std::max((bits + 7) / 8, kDrawnPixelBytes) : kWidestPixelBytes;
    // Rows are padded to four bytes.
    const qint64 rowBytes = (qint64(made.width()) * pixelBytes + 3) / 4 * 4;
    header.bytes = rowBytes * made.height();
    return header;
}
} // namespace

qint64 PictureBudget::DeclaredBytes(const QByteArray& bytes) {
    const PictureWork work = PictureWork::Of(bytes);
    return work.WithinBound(0) ? readHeader(bytes, work).bytes : -1;
}

QImage PictureBudget::Decode(const QByteArray& bytes) {
    const PictureWork work = PictureWork::Of(bytes);
    // What is too much work already is refused before the header is read: a PNG's texts are read
    // with it.
    if (!work.WithinBound(0)) {
        QMutexLocker lock(&mutex_);
        scans_ += work.scans;
        ++refusedForWork_;
        return {};
    }
    const Header header = readHeader(bytes, work);
    {
        QMutexLocker lock(&mutex_);
        scans_ += work.scans;
        if (header.bytes < 0) return {};
        if (!work.WithinBound(header.pixels)) {
            ++refusedForWork_;
            return {};
        }
        // Held for this picture while it is decoded, so that pictures decoded at once cannot
        // pass the budget together.
        if (header.bytes > limit_ - charged_) return {};
        charged_ += header.bytes;
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage picture = reader.read();
    QMutexLocker lock(&mutex_);
    charged_ -= header.bytes;
    // A picture of another size than it declared is refused; the reader may decode to a wider
    // format than it declared: what it made is what counts.
    if (picture.isNull() || picture.size() != header.size) return {};
    const qint64 made = std::max<qint64>(header.bytes, picture.sizeInBytes());
    if (made > limit_ - charged_) return {};
    charged_ += made;
    ++decoded_;
    return picture;
}

qint64 PictureBudget::Charged() const {
    QMutexLocker lock(&mutex_);
    return charged_;
}

int PictureBudget::Decoded() const {
    QMutexLocker lock(&mutex_);
    return decoded_;
}

qint64 PictureBudget::Scans() const {
    QMutexLocker lock(&mutex_);
    return scans_;
}

int PictureBudget::RefusedForWork() const {
    QMutexLocker lock(&mutex_);
    return refusedForWork_;
}

} // namespace kestrolane::platform
