#include "platform/core/picture_work.h"

#include <algorithm>
#include <array>
#include <zlib.h>

namespace kestrolane::platform {

namespace {

int byteAt(const QByteArray& bytes, qsizetype at) {
    return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : -1;
}

bool isRestart(int marker) {
    return marker >= 0xD0 && marker <= 0xD7;
}

bool isProgressive(int frameMarker) {
    return frameMarker == 0xC2 || frameMarker == 0xC6 || frameMarker == 0xCA || frameMarker == 0xCE;
}

bool isFrame(int marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The coefficients a decoder of several scans keeps, laid out as it lays them out: each
// component in whole blocks of 8 x 8 samples at its sampling, rounded up to whole units of its
// sampling factors, two bytes a coefficient. Nothing for factors it refuses.
qint64 coefficientBytes(const QByteArray& bytes, qsizetype frame) {
    const qint64 height = byteAt(bytes, frame + 1) << 8 | byteAt(bytes, frame + 2);
    const qint64 width = byteAt(bytes, frame + 3) << 8 | byteAt(bytes, frame + 4);
    const int components = byteAt(bytes, frame + 5);
    if (width <= 0 || height <= 0 || components <= 0) return 0;
    int maxH = 1;
    int maxV = 1;
    for (int c = 0; c < components; ++c) {
        const int factors = byteAt(bytes, frame + 6 + 3 * c + 1);
        if (factors < 0 || factors >> 4 < 1 || factors >> 4 > 4 || (factors & 15) < 1 || (factors & 15) > 4)
            return 0;
        maxH = std::max(maxH, factors >> 4);
        maxV = std::max(maxV, factors & 15);
    }
    const auto roundUp = [](qint64 value, qint64 unit) { return (value + unit - 1) / unit * unit; };
    qint64 total = 0;
    for (int c = 0; c < components; ++c) {
        const int factors = byteAt(bytes, frame + 6 + 3 * c + 1);
        const int h = factors >> 4;
        const int v = factors & 15;
        const qint64 blocksWide = (width * h + 8 * maxH - 1) / (8 * maxH);
        const qint64 blocksHigh = (height * v + 8 * maxV - 1) / (8 * maxV);
        total += roundUp(blocksWide, h) * roundUp(blocksHigh, v) * 64 * 2;
    }
    return total;
}

// Walks a JPEG's markers as the decoder does: bytes between segments are skipped up to the next
// 0xFF, a scan's coded data runs up to the next marker that is not a restart, the end marker
// ends it. Each start of scan counts. Its first frame header says whether the decoder keeps every
// coefficient (a progressive frame, or a first scan that leaves components out).
void readJpeg(const QByteArray& bytes, PictureWork& work) {
    qsizetype at = 2;
    const qsizetype size = bytes.size();
    qsizetype frame = -1; // where the first frame header's fields start
    bool everyCoefficient = false;
    while (at < size) {
        if (byteAt(bytes, at) != 0xFF) {
            ++at;
            continue;
        }
        while (byteAt(bytes, at) == 0xFF)
            ++at;
        const int marker = byteAt(bytes, at++);
        if (marker < 0 || marker == 0xD9) break;
        if (marker == 0x00 || marker == 0x01 || marker == 0xD8 || isRestart(marker)) continue;
        if (at + 2 > size) break;
        const int length = byteAt(bytes, at) << 8 | byteAt(bytes, at + 1);
        if (length < 2) break; // the decoder stops at a segment that cannot be
        if (isFrame(marker) && frame < 0) {
            frame = at + 2;
            everyCoefficient = isProgressive(marker);
        }
        if (marker == 0xDA && work.scans == 0 && frame >= 0 &&
            byteAt(bytes, at + 2) < byteAt(bytes, frame + 5))
            everyCoefficient = true;
        at += length;
        if (marker != 0xDA) continue;
        ++work.scans;
        while (at + 1 < size) {
            if (byteAt(bytes, at) == 0xFF) {
                const int next = byteAt(bytes, at + 1);
                if (next != 0x00 && !isRestart(next)) break;
            }
            ++at;
        }
    }
    if (everyCoefficient) work.bufferBytes = coefficientBytes(bytes, frame);
}

// The pixels the codes of one frame make, read as the decoder reads them: a clear code starts the
// table again, a code past the table stands for the last string and one pixel more, and every
// other code makes one new entry, one pixel longer than the last string.
qint64 frameOutput(const QByteArray& bytes, qsizetype& at, int minimumCodeSize) {
    constexpr int kMaxBits = 12;
    constexpr int kTableSize = 1 << kMaxBits;
    std::array<qint64, kTableSize> length{};
    const int clearCode = 1 << minimumCodeSize;
    const int endCode = clearCode + 1;
    int codeSize = minimumCodeSize + 1;
    int nextCode = clearCode + 2;
    int nextGrowth = 2 * clearCode;
    int previous = -1;
    bool ended = false;
    quint64 held = 0;
    int bits = 0;
    qint64 output = 0;
    for (int code = 0; code < std::min(clearCode, kTableSize); ++code)
        length[size_t(code)] = 1;
    while (at < bytes.size()) {
        const int block = byteAt(bytes, at++);
        if (block <= 0) break;
        const qsizetype end = std::min<qsizetype>(at + block, bytes.size());
        for (; at < end; ++at) {
            if (ended) continue;
            held |= quint64(byteAt(bytes, at)) << bits;
            bits += 8;
            while (bits >= codeSize && !ended) {
                const int code = int(held & ((quint64(1) << codeSize) - 1));
                held >>= codeSize;
                bits -= codeSize;
                if (code == clearCode) {
                    codeSize = minimumCodeSize + 1;
                    nextGrowth = 2 * clearCode;
                    nextCode = clearCode + 2;
                    previous = -1;
                } else if (code == endCode) {
                    ended = true;
                } else if (previous < 0) {
                    output += 1;
                    previous = code;
                } else {
                    // A code the table does not hold yet (or never will) is the last string and
                    // one pixel more; a code that names no string counts as a whole one.
                    const qint64 previousLength =
                        previous < kTableSize ? length[size_t(previous)] : kTableSize;
                    const qint64 made =
                        code < nextCode && code < kTableSize ? length[size_t(code)] : previousLength + 1;
                    output += std::clamp<qint64>(made, 1, kTableSize);
                    if (nextCode < kTableSize) {
                        length[size_t(nextCode)] = std::min<qint64>(previousLength + 1, kTableSize);
                        ++nextCode;
                        if (nextCode >= nextGrowth && nextGrowth < kTableSize) {
                            nextGrowth *= 2;
                            ++codeSize;
                        }
                    }
                    previous = code;
                }
            }
        }
        at = end;
    }
    return output;
}

int littleEndian16(const QByteArray& bytes, qsizetype at) {
    return std::max(byteAt(bytes, at), 0) | std::max(byteAt(bytes, at + 1), 0) << 8;
}

// Skips a run of data sub-blocks, the empty one that ends them included.
void skipBlocks(const QByteArray& bytes, qsizetype& at) {
    while (at < bytes.size()) {
        const int block = byteAt(bytes, at++);
        if (block <= 0) return;
        at += block;
    }
}

void readGif(const QByteArray& bytes, PictureWork& work) {
    if (bytes.size() < 13) return;
    const QSize screen(littleEndian16(bytes, 6), littleEndian16(bytes, 8));
    work.extent = screen;
    qsizetype at = 13;
    bool restores = false;
    const int flags = byteAt(bytes, 10);
    if (flags & 0x80) at += 3 * (1 << ((flags & 7) + 1));
    while (at < bytes.size()) {
        const int introducer = byteAt(bytes, at++);
        if (introducer == 0x21) {
            // A graphic control before the first frame that restores what lay under it makes the
            // decoder keep a copy of that area, four bytes a pixel.
            if (work.frames == 0 && byteAt(bytes, at) == 0xF9 && byteAt(bytes, at + 1) >= 1)
                restores = (byteAt(bytes, at + 2) >> 2 & 7) == 3;
            ++at; // the extension's label
            skipBlocks(bytes, at);
        } else if (introducer == 0x2C) {
            if (at + 9 > bytes.size()) return;
            const int left = littleEndian16(bytes, at);
            const int top = littleEndian16(bytes, at + 2);
            const int width = littleEndian16(bytes, at + 4);
            const int height = littleEndian16(bytes, at + 6);
            const int frameFlags = byteAt(bytes, at + 8);
            at += 9;
            if (frameFlags & 0x80) at += 3 * (1 << ((frameFlags & 7) + 1));
            if (++work.frames == 1) {
                // The decoder makes the screen and clips the frame to it; a side of the screen
                // given as 0 is the frame's.
                work.extent = QSize(screen.width() > 0 ? screen.width() : left + width,
                                    screen.height() > 0 ? screen.height() : top + height);
                if (restores) work.bufferBytes = 4 * qint64(width) * height;
            }
            const int minimumCodeSize = byteAt(bytes, at++);
            if (minimumCodeSize < 0 || minimumCodeSize > 12) return; // the decoder stops there
            const qint64 made = frameOutput(bytes, at, minimumCodeSize);
            work.codeExcess = std::max(work.codeExcess, made - qint64(width) * height);
        } else {
            return; // the end, or a block the decoder stops at
        }
    }
}

quint32 bigEndian32(const QByteArray& bytes, qsizetype at) {
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = value << 8 | quint32(std::max(byteAt(bytes, at + i), 0));
    return value;
}

// Inflates a zlib stream given in pieces, counting the bytes it makes and keeping none; stops
// for good once it has made more than its limit, or at the stream's end or a fault.
class InflateCount {
public:
    explicit InflateCount(qint64 limit) : limit_(limit) { ready_ = inflateInit(&stream_) == Z_OK; }
    ~InflateCount() {
        if (ready_) inflateEnd(&stream_);
    }
    InflateCount(const InflateCount&) = delete;
    InflateCount& operator=(const InflateCount&) = delete;

    void Add(const char* data, qsizetype size) {
        while (ready_ && !ended_ && size > 0) {
            const uInt piece = uInt(std::min<qsizetype>(size, 1 << 20));
            stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
            stream_.avail_in = piece;
            do {
                std::array<Bytef, 64 * 1024> out;
                stream_.next_out = out.data();
                stream_.avail_out = uInt(out.size());
                const int result = inflate(&stream_, Z_NO_FLUSH);
                made_ += qint64(out.size() - stream_.avail_out);
                if (result != Z_OK || made_ > limit_) ended_ = true;
            } while (!ended_ && stream_.avail_out == 0);
            const qsizetype used = piece - stream_.avail_in;
            data += used;
            size -= used;
            if (used == 0) break;
        }
    }
    qint64 Made() const { return made_; }

private:
    z_stream stream_{};
    qint64 limit_;
    qint64 made_ = 0;
    bool ready_ = false;
    bool ended_ = false;
};

int pngChannels(int colourType) {
    switch (colourType) {
    case 0:
    case 3:
        return 1;
    case 2:
        return 3;
    case 4:
        return 2;
    case 6:
        return 4;
    }
    return 0;
}

// Walks a PNG's chunks: its data (IDAT) are inflated up to just past what its rows hold, its
// compressed texts (zTXt, and iTXt marked compressed) up to just past the bound on texts.
void readPng(const QByteArray& bytes, PictureWork& work, PictureWork::Reading reading) {
    if (bytes.size() < 33 || bytes.mid(12, 4) != "IHDR") return;
    const qint64 width = bigEndian32(bytes, 16);
    const qint64 height = bigEndian32(bytes, 20);
    const qint64 bitsPerPixel = qint64(pngChannels(byteAt(bytes, 25))) * byteAt(bytes, 24);
    // Each side is below 2^32: their product cannot overflow once each is within the bound.
    const bool inflateData = reading == PictureWork::Reading::All &&
                             width <= PictureWork::kMaxInflatedPixels &&
                             height <= PictureWork::kMaxInflatedPixels &&
                             width * height <= PictureWork::kMaxInflatedPixels && bitsPerPixel > 0;
    const qint64 rows = inflateData ? height * (1 + (width * bitsPerPixel + 7) / 8) + 4 * height : 0;
    InflateCount data(rows + PictureWork::kMaxDataExcess);
    qint64 textLeft = PictureWork::kMaxTextBytes;
    for (qsizetype at = 8; at + 8 <= bytes.size();) {
        const qint64 length = bigEndian32(bytes, at);
        const QByteArray type = bytes.mid(at + 4, 4);
        const qsizetype start = at + 8;
        const qsizetype end = qsizetype(std::min<qint64>(start + length, bytes.size()));
        at = qsizetype(std::min<qint64>(qint64(end) + 4, bytes.size()));
        if (type == "IEND") break;
        // The data are read a piece at a time; any other chunk is set aside whole first.
        if (type != "IDAT" && start + length > bytes.size())
            work.missingBytes = std::max(work.missingBytes, start + length - qint64(bytes.size()));
        if (type == "IDAT" && inflateData) {
            data.Add(bytes.constData() + start, end - start);
            continue;
        }
        qsizetype text = -1; // where the compressed text starts
        const qsizetype keywordEnd = bytes.indexOf('\0', start);
        if (keywordEnd < 0 || keywordEnd >= end) continue;
        if (type == "zTXt") {
            text = keywordEnd + 2;
        } else if (type == "iTXt" && byteAt(bytes, keywordEnd + 1) == 1) {
            const qsizetype language = bytes.indexOf('\0', keywordEnd + 3);
            const qsizetype translated = language < 0 ? -1 : bytes.indexOf('\0', language + 1);
            if (translated >= 0 && translated < end) text = translated + 1;
        }
        if (text < 0 || text > end || textLeft < 0) continue;
        InflateCount inflated(textLeft);
        inflated.Add(bytes.constData() + text, end - text);
        textLeft -= inflated.Made();
        work.textBytes += inflated.Made();
    }
    if (inflateData) work.dataExcess = std::max<qint64>(data.Made() - rows, 0);
}

const QByteArray kPngSignature("\x89PNG\r\n\x1A\n", 8);

QSize pngSize(const QByteArray& bytes) {
    if (bytes.size() < 24 || bytes.mid(12, 4) != "IHDR") return {};
    const quint32 width = bigEndian32(bytes, 16);
    const quint32 height = bigEndian32(bytes, 20);
    if (width > 65536 || height > 65536) return {};
    return QSize(int(width), int(height));
}

// An icon's directory: its first entry names the picture the reader decodes (a side of 0 is
// 256) and where it starts. A PNG there is the picture; it must be of the size the entry declares.
void readIcon(const QByteArray& bytes, PictureWork& work, PictureWork::Reading reading) {
    constexpr qsizetype kDirectory = 6;
    if (bytes.size() < kDirectory + 16 || littleEndian16(bytes, 4) == 0) return;
    const int width = byteAt(bytes, kDirectory) == 0 ? 256 : byteAt(bytes, kDirectory);
    const int height = byteAt(bytes, kDirectory + 1) == 0 ? 256 : byteAt(bytes, kDirectory + 1);
    const quint32 offset = quint32(littleEndian16(bytes, kDirectory + 12)) |
                           quint32(littleEndian16(bytes, kDirectory + 14)) << 16;
    if (offset >= quint32(bytes.size())) return; // nothing there: the reader reads no picture
    const QByteArray held = QByteArray::fromRawData(bytes.constData() + offset, bytes.size() - offset);
    if (!held.startsWith(kPngSignature)) return;
    if (pngSize(held) != QSize(width, height)) {
        work.kind = PictureWork::Kind::Other; // decoded to another size than the icon declares
        return;
    }
    work.kind = PictureWork::Kind::Png;
    work.start = qsizetype(offset);
    readPng(held, work, reading);
}

} // namespace

PictureWork PictureWork::Of(const QByteArray& bytes, Reading reading) {
    PictureWork work;
    if (bytes.startsWith("\xFF\xD8")) {
        work.kind = Kind::Jpeg;
        work.format_ = "jpeg";
        readJpeg(bytes, work);
    } else if (bytes.startsWith("GIF8")) {
        work.kind = Kind::Gif;
        work.format_ = "gif";
        readGif(bytes, work);
    } else if (bytes.startsWith(kPngSignature)) {
        work.kind = Kind::Png;
        work.format_ = "png";
        readPng(bytes, work, reading);
    } else if (bytes.startsWith("BM")) {
        work.kind = Kind::Bmp;
        work.format_ = "bmp";
    } else if (bytes.startsWith(QByteArray("\0\0\1\0", 4)) || bytes.startsWith(QByteArray("\0\0\2\0", 4))) {
        work.kind = Kind::Icon;
        work.format_ = bytes[2] == 1 ? "ico" : "cur";
        readIcon(bytes, work, reading);
        if (work.kind == Kind::Png) work.format_ = "png";
    }
    if (work.kind == Kind::Other) work.format_.clear();
    return work;
}

QByteArray PictureWork::Picture(const QByteArray& bytes) const {
    if (start <= 0) return bytes;
    if (start >= bytes.size()) return {};
    return QByteArray::fromRawData(bytes.constData() + start, bytes.size() - start);
}

bool PictureWork::WithinBound(qint64 pixels) const {
    switch (kind) {
    case Kind::Jpeg:
        return scans <= kMaxScans && qint64(scans) * std::max<qint64>(pixels, 0) <= kMaxScanPixels;
    case Kind::Gif:
        return codeExcess <= kMaxCodeExcess;
    case Kind::Png:
        return dataExcess <= kMaxDataExcess && textBytes <= kMaxTextBytes && missingBytes == 0;
    case Kind::Bmp:
    case Kind::Icon:
        return true;
    case Kind::Other:
        break;
    }
    return false;
}

} // namespace kestrolane::platform
