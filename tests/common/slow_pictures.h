#pragma once
// Pictures that are small and slow to decode, made in memory: the decoder's work is not bounded by
// the size of what it makes.
//   ProgressiveJpegBytes: a progressive JPEG of one colour written by Qt, its last scan (a
//     refinement scan) repeated: every scan is gone over block by block, however few its bytes;
//   GifCodeFloodBytes: a GIF whose one frame's codes first build a string of 4,090 pixels, then
//     name it again and again: each code of 12 bits makes 4,090 pixels, far past the frame;
//   PngInflateFloodBytes: a PNG whose data inflate past its rows, or whose compressed texts
//     (read with its header) inflate to megabytes each;
//   PngMissingTextBytes: a PNG of 133 bytes whose second text declares 687 MB it does not hold
//     (the decoder sets the whole chunk aside before it finds the bytes missing);
//   GifRestoringBytes: a GIF of one frame of size, all of one colour, whose frame restores what
//     lay under it when the next is drawn (the decoder keeps a copy of that area aside) or not;
//   IconBytes: an icon (ICO or CUR) whose one picture is the bytes given, as an icon may hold a
//     PNG: Qt's icon reader hands it to its PNG reader.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QSize>
#include <vector>

namespace kestrolane::testing {

// The JPEG's scans are those Qt writes (ten for a progressive one of three components) and repeats
// more.
inline QByteArray ProgressiveJpegBytes(QSize size, int repeats) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(40, 90, 160));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    if (!writer.write(image)) return {};
    // Coded data stuffs a zero after every 0xFF: the last 0xFF 0xDA is the last scan's start.
    const qsizetype lastScan = bytes.lastIndexOf("\xFF\xDA");
    const qsizetype end = bytes.size() - 2; // the end marker
    if (lastScan < 0 || !bytes.endsWith("\xFF\xD9")) return {};
    return bytes.left(end) + bytes.mid(lastScan, end - lastScan).repeated(repeats) + bytes.mid(end);
}

// A GIF's header, its screen of size with a table of two colours, the extensions given, and the
// descriptor of one frame filling the screen.
inline QByteArray GifHeadBytes(QSize size, const QByteArray& extensions = {}) {
    QByteArray bytes("GIF89a");
    const auto add16 = [&bytes](int value) {
        bytes.append(char(value & 0xFF));
        bytes.append(char(value >> 8 & 0xFF));
    };
    add16(size.width());
    add16(size.height());
    bytes.append("\x80\x00\x00", 3);             // a table of two colours
    bytes.append("\x00\x00\x00\xFF\xFF\xFF", 6); // black, white
    bytes.append(extensions);
    bytes.append(',');
    add16(0);
    add16(0);
    add16(size.width());
    add16(size.height());
    return bytes;
}

// A GIF of one frame of size, of two colours, whose codes make 1 + 2 + ... + 4,090 pixels and
// 4,090 more for each repeat.
inline QByteArray GifCodeFloodBytes(QSize size, int repeats) {
    QByteArray bytes = GifHeadBytes(size);
    bytes.append('\0');
    bytes.append('\2'); // codes start at three bits: clear 4, end 5, the table from 6
    std::vector<std::pair<int, int>> codes{{4, 3}, {0, 3}}; // code, bits
    int next = 6;
    int bits = 3;
    // Each code names the entry being made: a string one pixel longer than the last.
    while (next < 4095) {
        codes.push_back({next, bits});
        ++next;
        if (next == 1 << bits && bits < 12) ++bits;
    }
    for (int i = 0; i < repeats; ++i)
        codes.push_back({4094, 12});
    codes.push_back({5, 12});
    QByteArray data;
    quint64 held = 0;
    int count = 0;
    for (const auto& [code, width] : codes) {
        held |= quint64(code) << count;
        count += width;
        for (; count >= 8; count -= 8, held >>= 8)
            data.append(char(held & 0xFF));
    }
    if (count > 0) data.append(char(held & 0xFF));
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        bytes.append(char(block.size()));
        bytes.append(block);
    }
    bytes.append("\x00;", 2);
    return bytes;
}

// A grey PNG of size whose data inflate to its rows and extra zero bytes more, with texts
// compressed texts of textBytes letters each (before its data).
inline QByteArray PngInflateFloodBytes(QSize size, qint64 extra, int texts = 0, qint64 textBytes = 0) {
    const auto crc = [](const QByteArray& bytes) {
        quint32 value = 0xFFFFFFFFu;
        for (const char byte : bytes) {
            value ^= quint8(byte);
            for (int bit = 0; bit < 8; ++bit)
                value = (value >> 1) ^ (0xEDB88320u & (0u - (value & 1u)));
        }
        return ~value;
    };
    const auto big32 = [](quint32 value) {
        QByteArray bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[i] = char(value >> (24 - 8 * i) & 0xFF);
        return bytes;
    };
    const auto chunk = [&](const QByteArray& typeAndData) {
        return big32(quint32(typeAndData.size() - 4)) + typeAndData + big32(crc(typeAndData));
    };
    // qCompress writes the length first, then a zlib stream.
    const auto deflated = [](const QByteArray& bytes) { return qCompress(bytes, 9).mid(4); };
    QByteArray png("\x89PNG\r\n\x1A\n", 8);
    png += chunk("IHDR" + big32(quint32(size.width())) + big32(quint32(size.height())) +
                 QByteArray("\x08\x00\x00\x00\x00", 5));
    if (texts > 0) {
        const QByteArray text =
            chunk("zTXtComment" + QByteArray(2, '\0') + deflated(QByteArray(textBytes, 'a')));
        png += text.repeated(texts);
    }
    const qint64 rows = qint64(size.height()) * (1 + size.width());
    png += chunk("IDAT" + deflated(QByteArray(rows + extra, '\0')));
    png += chunk("IEND");
    return png;
}

inline QByteArray GifRestoringBytes(QSize size, bool restores) {
    // A graphic control: how the frame is disposed of.
    QByteArray bytes = GifHeadBytes(size, QByteArray("\x21\xF9\x04", 3) + char(restores ? 3 << 2 : 0) +
                                              QByteArray("\0\0\0\0", 4));
    bytes.append('\0');
    // Codes of three bits: clear (4), then end (5); the frame keeps its first colour.
    bytes.append("\x02\x01\x2C\x00;", 5);
    return bytes;
}

inline QByteArray PngMissingTextBytes() {
    return QByteArray::fromHex(
        "89504e470d0a1a0a0000000d49484452000000040000000408000000008c9ac1a2000000157a545874"
        "436f6d6d656e74000078da4b4ca43d00000e7a4725e53cb7a0290000007a54587474436f6d6d656e"
        "74000078da4b4ca43d00a0290000000b4944415478da6360c004000002000000140001ee5a690900"
        "00000049454e44ae426082");
}

// An icon of one picture, held, that declares size (sides of 256 and more are written as 0, as
// the format writes 256); type 1 is an ICO, 2 a CUR.
inline QByteArray IconBytes(const QByteArray& held, QSize size, int type = 1) {
    const auto side = [](int value) { return char(value >= 256 ? 0 : value); };
    const auto add32 = [](QByteArray& bytes, quint32 value) {
        for (int i = 0; i < 4; ++i)
            bytes.append(char(value >> (8 * i) & 0xFF));
    };
    QByteArray bytes("\0\0", 2);
    bytes.append(char(type));
    bytes.append("\0\1\0", 3); // one picture
    bytes.append(side(size.width()));
    bytes.append(side(size.height()));
    bytes.append("\0\0\1\0\x20\0", 6); // no palette, one plane, 32 bits
    add32(bytes, quint32(held.size()));
    add32(bytes, 22); // right after the directory
    return bytes + held;
}

} // namespace kestrolane::testing
