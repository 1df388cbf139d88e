#pragma once
// What decoding a picture will cost, read from its structure before a pixel is decoded, in one
// pass over its bytes. A decoder's work is not bounded by the size of what it makes:
//   a progressive JPEG is gone over block by block once for every scan it holds, so a few
//     hundred kilobytes of one refinement scan repeated make minutes of work for one picture;
//     and it keeps every coefficient of the picture while it decodes (two bytes a sample);
//     a GIF's frame that restores what lay under it is copied aside first;
//   a GIF's compressed codes may each stand for a string of up to 4,096 pixels, and the decoder
//     follows every one of them, also past the end of its frame: a megabyte of codes makes
//     billions of pixels for a picture of one;
//   a PNG's compressed data are inflated to their end, also past its last row, and its compressed
//     texts (read with its header, before its size is known) each up to 8 MB: a megabyte of
//     either inflates to gigabytes. They are inflated here only up to the bound, and no further;
//     and a chunk besides its data is set aside whole, however few of its bytes are there.
// Only the formats read here are decoded at all; the format is found from the bytes and named to
// the reader, so that no other reader is picked:
//   JPEG, GIF and PNG: their work is read as above;
//   BMP: its reader makes each pixel once, from its own bytes (plain, run-length or bit-field
//     pixels; no picture of another format inside), in time that follows its size;
//   ICO and CUR (an icon's reader decodes its first picture alone): a PNG held there is the
//     picture decoded, by the PNG reader, and its work is read as any PNG's (it must be of the
//     size the icon declares); a bitmap held there is at most 256 x 256 pixels;
//   anything else (the portable, X bitmap and X pixmap texts Qt also reads) is Kind::Other: not a
//     picture of the web, and never decoded.
// WithinBound() says whether a picture's work stays within the bounds below; nothing here throws.

#include <QByteArray>
#include <QSize>

namespace kestrolane::platform {

struct PictureWork {
    enum class Kind { Other, Jpeg, Gif, Png, Bmp, Icon };
    // Reading::BeforeData reads all but a PNG's data (dataExcess stays 0): the one part that may
    // be long to read, left until the picture is known to fit what is left of its budget.
    enum class Reading { All, BeforeData };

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
    // frame is decoded to (its logical screen; a side given as 0 is the frame's offset and side).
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
    // The bytes the decoder keeps besides the picture while it decodes: a JPEG of several scans
    // (progressive, or one whose first scan leaves components out) holds every coefficient of
    // every component, as the decoder lays them out (two bytes a sample, in whole blocks); a GIF
    // whose first frame restores what lay under it, a copy of that frame's area.
    qint64 bufferBytes = 0;
    // Where the picture decoded starts in the bytes: past the directory of an icon that holds a
    // PNG (which is decoded by the PNG reader); 0 otherwise.
    qsizetype start = 0;

    // Reads the structure of bytes; Kind::Other for a format not read here.
    static PictureWork Of(const QByteArray& bytes, Reading reading = Reading::All);

    // The name of the reader that decodes it ("jpeg", "gif", "png", "bmp", "ico", "cur"); empty
    // for Kind::Other.
    QByteArray Format() const { return format_; }
    // The bytes that reader decodes: bytes from start (not copied; they must outlive it).
    QByteArray Picture(const QByteArray& bytes) const;

    // Whether decoding it at pixels (its declared width times height) stays within the bounds.
    // With pixels 0: whether what is known before its header is read stays within them (a PNG's
    // texts are read with its header). Never for Kind::Other: its work is not read.
    bool WithinBound(qint64 pixels) const;

private:
    QByteArray format_;
};

} // namespace kestrolane::platform
