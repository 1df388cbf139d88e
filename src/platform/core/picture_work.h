#pragma once
// What decoding a picture will cost, read from its structure before a pixel is decoded, in one
// pass over its bytes. A decoder's work is not bounded by the size of what it makes:
//   a progressive JPEG is gone over block by block once for every scan it holds, so a few
//     hundred kilobytes of one refinement scan repeated make minutes of work for one picture;
//   a GIF's compressed codes may each stand for a string of up to 4,096 pixels, and the decoder
//     follows every one of them, also past the end of its frame: a megabyte of codes makes
//     billions of pixels for a picture of one;
//   a PNG's compressed data are inflated to their end, also past its last row, and its compressed
//     texts (read with its header, before its size is known) each up to 8 MB: a megabyte of
//     either inflates to gigabytes. They are inflated here only up to the bound, and no further;
//     and a chunk besides its data is set aside whole, however few of its bytes are there.
// Other formats decode in time that follows their bytes and their size (bounded elsewhere).
// WithinBound() says whether a picture's work stays within the bounds below; nothing here throws.

#include <QByteArray>
#include <QSize>

namespace kestrolane::platform {

struct PictureWork {
    enum class Kind { Other, Jpeg, Gif, Png };

    // A JPEG may hold this many scans (a progressive one of three components usually has ten)...
    static constexpr int kMaxScans = 64;
    // ... and its scans times its pixels may come to this: ten scans of the largest picture shown
    // (about 2.5 ns a pixel a scan here: under half a second), forty of one of 2048 x 2048.
    static constexpr qint64 kMaxScanPixels = 10LL * 4096 * 4096;
    // A GIF frame's codes may make this many pixels more than the frame holds: one string at most.
    static constexpr qint64 kMaxCodeExcess = 4096;
    // A PNG's data may inflate to this many bytes more than its rows hold (four bytes a row
    // besides, for the filter bytes and partial bytes of interlaced passes), and its compressed
    // texts to this many bytes together.
    static constexpr qint64 kMaxDataExcess = 64 * 1024;
    static constexpr qint64 kMaxTextBytes = 1024 * 1024;
    // A PNG of more pixels than this is refused by its size: its data are not inflated here.
    static constexpr qint64 kMaxInflatedPixels = 4096LL * 4096;

    Kind kind = Kind::Other;
    // JPEG: the scans (start-of-scan markers) before its end.
    int scans = 0;
    // GIF: its frames, the most pixels the codes of one frame make past that frame's own pixels
    // (a code that names no string counts as a whole string), and the size of what its first
    // frame is decoded to (its logical screen, grown to hold the frame).
    int frames = 0;
    qint64 codeExcess = 0;
    QSize extent;
    // PNG: the bytes its data inflate to past its rows (counted up to just past the bound), and
    // the bytes its compressed texts inflate to (likewise).
    qint64 dataExcess = 0;
    qint64 textBytes = 0;
    // PNG: the most bytes a chunk other than its data declares past the end of the picture. The
    // decoder sets a whole chunk aside before it reads it: a few bytes that declare a text of
    // hundreds of megabytes make it take (and clear) that much memory.
    qint64 missingBytes = 0;

    // Reads the structure of bytes; Kind::Other for what is neither a JPEG nor a GIF.
    static PictureWork Of(const QByteArray& bytes);

    // Whether decoding it at pixels (its declared width times height) stays within the bounds.
    // With pixels 0: whether what is known before its header is read stays within them (a PNG's
    // texts are read with its header).
    bool WithinBound(qint64 pixels) const;
};

} // namespace kestrolane::platform
