#include "platform/picture_budget.h"

#include "platform/core/picture_work.h"
#include "platform/html_view.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <limits>

namespace kestrolane::platform {

namespace {
// A format the reader does not name is taken at the widest Qt decodes to (64-bit RGBA). Qt's GIF
// reader names none and makes 32-bit pictures.
constexpr int kWidestPixelBits = 64;
constexpr int kDrawnPixelBytes = 4;

qint64 imageBytes(QSize size, int bitsPerPixel) {
    // Rows are padded to four bytes.
    return (qint64(size.width()) * bitsPerPixel + 31) / 32 * 4 * size.height();
}

// Whether Qt converts a picture of format to the drawn formats in its own memory: formats of 32
// bits and more (a 64-bit picture is narrowed where it lies and its memory given back); the
// others are converted into a new picture beside them.
bool convertsInPlace(QImage::Format format) {
    switch (format) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied:
        return true;
    default:
        return false;
    }
}

struct Header {
    QSize size;        // of what the reader makes (not always what it declares)
    qint64 pixels = 0; // of that size
    qint64 bytes = -1; // held at most while it is decoded and converted; -1: no picture
    QImage::Format format = QImage::Format_Invalid; // as the reader declares it
};

bool openReader(QBuffer& buffer, QImageReader& reader, const QByteArray& bytes, const QByteArray& format) {
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return false;
    // The reader of the format read from the bytes, and no other.
    reader.setDevice(&buffer);
    reader.setFormat(format);
    reader.setAutoDetectImageFormat(false);
    return true;
}

Header readHeader(const QByteArray& bytes, const PictureWork& work) {
    Header header;
    if (bytes.isEmpty()) return header;
    QBuffer buffer;
    QImageReader reader;
    if (!openReader(buffer, reader, bytes, work.Format())) return header;
    // The size read() makes, which is not always the one the reader declares: a top-down BMP
    // declares a negative height and is made the right way up; a GIF is made at its logical
    // screen (PictureWork::extent), while the reader names its first frame's side instead of the
    // screen's once the screen's, divided by ten, passes both the frame's and 200.
    QSize declared = reader.size();
    if (work.kind == PictureWork::Kind::Bmp && declared.height() < 0 &&
        declared.height() != std::numeric_limits<int>::min())
        declared.setHeight(-declared.height());
    if (!declared.isValid() || declared.isEmpty()) return header;
    header.size = work.kind == PictureWork::Kind::Gif ? work.extent : declared;
    if (!header.size.isValid() || header.size.isEmpty()) return header;
    header.pixels = qint64(header.size.width()) * qint64(header.size.height());
    if (header.pixels > HtmlView::kMaxPicturePixels) return header;
    QImage::Format format = reader.imageFormat();
    header.format = format;
    if (format == QImage::Format_Invalid && work.kind == PictureWork::Kind::Gif)
        format = QImage::Format_ARGB32;
    const int bits =
        format == QImage::Format_Invalid ? kWidestPixelBits : QImage::toPixelFormat(format).bitsPerPixel();
    const qint64 decoded = imageBytes(header.size, bits);
    // Beside the picture: the decoder's own buffers while it decodes, then the drawn picture while
    // it is converted (none when the conversion is made in place).
    const bool inPlace = format == QImage::Format_Invalid || convertsInPlace(format);
    const qint64 converted = inPlace ? 0 : imageBytes(header.size, 8 * kDrawnPixelBytes);
    header.bytes = decoded + std::max(work.bufferBytes, converted);
    return header;
}

// What a reader leaves unwritten shows as: black, transparent where the picture holds alpha, the
// first colour of its table where it is indexed.
void fillUnwritten(QImage& picture) {
    picture.fill(picture.depth() <= 8 ? 0u : picture.hasAlphaChannel() ? qRgba(0, 0, 0, 0) : qRgb(0, 0, 0));
}

// Qt's BMP reader leaves unwritten the pixels a file lacks (the rows past the end of its data,
// wherever its data start; those its run lengths skip or never reach) and would show whatever the
// memory held. It writes into the picture it is given when that is of the size and format it
// makes: a BMP is read into one filled first. Where it makes another format than it declares (32
// bits with an alpha mask but no bit fields), the picture it makes replaces ours before a row is
// written, and is filled and read into once more.
QImage readBmp(const QByteArray& bytes, const QByteArray& format, const Header& header) {
    QImage picture(header.size, header.format);
    for (int read = 0; read < 2 && !picture.isNull(); ++read) {
        fillUnwritten(picture);
        const uchar* filled = picture.constBits();
        QBuffer buffer;
        QImageReader reader;
        if (!openReader(buffer, reader, bytes, format) || !reader.read(&picture)) return {};
        if (picture.constBits() == filled) return picture;
    }
    return {};
}

// A picture in the format the viewer draws from without converting it: 32-bit RGB, or
// premultiplied ARGB when a pixel is not opaque (as a pixmap of a screen of 24 or 32 bits holds
// it). Qt's text layout converts any other picture to a pixmap at every layout and paint.
QImage toDrawnFormat(QImage picture) {
    if (!picture.hasAlphaChannel()) {
        picture.convertTo(QImage::Format_RGB32);
        return picture;
    }
    picture.convertTo(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(row[x]) != 255) return picture;
    }
    picture.reinterpretAsFormat(QImage::Format_RGB32);
    return picture;
}
} // namespace

qint64 PictureBudget::DeclaredBytes(const QByteArray& bytes) {
    const PictureWork work = PictureWork::Of(bytes, PictureWork::Reading::BeforeData);
    return work.WithinBound(0) ? readHeader(work.Picture(bytes), work).bytes : -1;
}

QSize PictureBudget::DeclaredSize(const QByteArray& bytes) {
    const PictureWork work = PictureWork::Of(bytes, PictureWork::Reading::BeforeData);
    if (!work.WithinBound(0)) return {};
    const Header header = readHeader(work.Picture(bytes), work);
    return header.bytes < 0 ? QSize() : header.size;
}

QImage PictureBudget::Decode(const QByteArray& bytes) {
    // All of its work but a PNG's data: what is too much already is refused before the header is
    // read (a PNG's texts are read with it).
    PictureWork work = PictureWork::Of(bytes, PictureWork::Reading::BeforeData);
    if (work.kind == PictureWork::Kind::Other) {
        QMutexLocker lock(&mutex_);
        ++refusedForFormat_;
        return {};
    }
    if (!work.WithinBound(0)) {
        QMutexLocker lock(&mutex_);
        scans_ += work.scans;
        ++refusedForWork_;
        return {};
    }
    const QByteArray picture = work.Picture(bytes);
    const Header header = readHeader(picture, work);
    {
        QMutexLocker lock(&mutex_);
        scans_ += work.scans;
        if (header.bytes < 0) return {};
        // Held for this picture while its work is read and it is decoded, so that pictures
        // decoded at once cannot pass the budget together. One that cannot fit is refused before
        // its data are inflated.
        if (header.bytes > limit_ - charged_) return {};
        charged_ += header.bytes;
    }
    if (work.kind == PictureWork::Kind::Png) {
        work = PictureWork::Of(bytes);
        QMutexLocker lock(&mutex_);
        ++dataInflated_;
    }
    if (!work.WithinBound(header.pixels)) {
        QMutexLocker lock(&mutex_);
        charged_ -= header.bytes;
        ++refusedForWork_;
        return {};
    }
    QImage decoded;
    if (work.kind == PictureWork::Kind::Bmp) {
        decoded = readBmp(picture, work.Format(), header);
    } else {
        QBuffer buffer;
        QImageReader reader;
        if (openReader(buffer, reader, picture, work.Format())) decoded = reader.read();
    }
    qint64 held = 0;
    {
        QMutexLocker lock(&mutex_);
        charged_ -= header.bytes;
        // A picture of another size than judged is refused; the reader may decode to a wider
        // format than it declared: what it made is what counts.
        if (decoded.isNull() || decoded.size() != header.size) return {};
        held = decoded.sizeInBytes() +
               (convertsInPlace(decoded.format()) ? 0 : imageBytes(decoded.size(), 8 * kDrawnPixelBytes));
        if (held > limit_ - charged_) return {};
        charged_ += held;
    }
    // Converted here, on the decoder's thread, and charged as converted.
    QImage drawn = toDrawnFormat(std::move(decoded));
    QMutexLocker lock(&mutex_);
    charged_ -= held;
    charged_ += drawn.sizeInBytes();
    ++decoded_;
    return drawn;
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

int PictureBudget::RefusedForFormat() const {
    QMutexLocker lock(&mutex_);
    return refusedForFormat_;
}

int PictureBudget::DataInflated() const {
    QMutexLocker lock(&mutex_);
    return dataInflated_;
}

} // namespace kestrolane::platform
