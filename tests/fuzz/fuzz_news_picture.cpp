// The news page's pictures: any bytes a server sends as a picture go through the page's picture
// decoder, on its own thread, and are decoded only when their format is one read here (an icon's
// PNG by the PNG reader), within the page's budget of decoded bytes, judged by what the picture
// holds while it is decoded (its declared size, the decoder's own buffers and its conversion to
// the format the viewer draws) before it is decoded, and within the bound on the decoder's work
// (a JPEG's scans, a GIF's codes, what a PNG inflates to) read from its structure.
// scripts/fuzz runs this harness with a time-out of a few seconds for one input: a picture slow
// to decode is a finding.
//
// Input: the first byte picks a budget (in 256 KB steps, up to the news page's own), the rest is
// the picture. One decoder serves every input, as one serves the news page, with a new page for
// each: its thread lives as long as the run (a thread started and ended for each input races the
// leak checker's stop of the world). A picture that decodes was decoded off this thread, is within
// the work bound, comes in a format the viewer draws and takes no more than was charged for it,
// within the page's budget; under the picked budget it decodes exactly when what it holds while
// decoded fits; under a budget one byte short of that it is refused and charges nothing.
//
// The size the budget judges a picture at is held against Qt's own reader, unbudgeted, wherever
// the picture is small enough to be decoded freely: a picture decoded has the size and colours
// (alpha included) that reader makes of the same bytes, and one that reader makes within the
// budget is not refused (a picture over the work bound is not decoded freely: its refusal is the
// bound's). Where that reader writes into a picture given it, the picture it makes is read once
// more into one filled first as the decoder shows what a reader leaves unwritten, so that only the
// pixels it writes are compared, and the rest must be of that one colour, never what the memory held.

#include "fuzz_gui.h"
#include "help/news_page.h"
#include "platform/core/picture_work.h"
#include "platform/picture_budget.h"
#include "platform/picture_decoder.h"

#include <QBuffer>
#include <QEventLoop>
#include <QImageReader>
#include <QThread>
#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace kestrolane;

// The sanitizers' runtime follows each thread's dynamic TLS blocks through __tls_get_addr, and
// takes a block that starts 16 bytes into a page for one of an old glibc, reading its extent from
// the 16 bytes before it. libjpeg, loaded with Qt's JPEG plugin, has a block of its own on every
// thread that decodes a JPEG; where malloc happens to place one there, the leak check at exit walks
// a wild range and stops with a fatal error, and the run fails though nothing leaked. glibc
// allocates these blocks with malloc and the leak check reaches them through the thread's own TLS
// area, so the runtime need not follow them. Leak checking itself stays on.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

namespace {

// A picture is decoded freely, by Qt's own reader with no budget, only when it is this small. Its
// bytes bound the pixels a GIF's codes make (up to 4,096 a code, inside a frame that may be far
// larger than the screen that clips it); its size what the reader allocates for the picture and
// the work of each of a JPEG's scans (the work bound holds them to 64); and the buffers its
// decoder keeps besides (a JPEG's coefficients, the copy of a GIF frame that restores what lay
// under it, at the frame's size) are bounded on their own.
constexpr qsizetype kFreeBytes = 64 * 1024;
constexpr qint64 kFreePixels = 1024 * 1024;
constexpr qint64 kFreeBufferBytes = 64 * 1024 * 1024;

struct FreeDecode {
    bool tried = false;
    QSize declared; // as Qt's reader declares it: a top-down BMP's height is negative
    QImage picture; // what its read() makes; null when it refuses
};

// What the decoder shows where a reader writes nothing: black, transparent where the picture
// holds alpha, the first colour of its table where it is indexed.
void fillUnwritten(QImage& picture) {
    picture.fill(picture.depth() <= 8 ? 0u : picture.hasAlphaChannel() ? qRgba(0, 0, 0, 0) : qRgb(0, 0, 0));
}

int littleEndian16(const QByteArray& bytes, qsizetype at) {
    return at + 1 < bytes.size() ? int(std::uint8_t(bytes[at])) | int(std::uint8_t(bytes[at + 1])) << 8 : 0;
}

// Qt's reader of the format named over bytes, and no other, with no budget.
struct FreeReader {
    QBuffer buffer;
    QImageReader reader;
    FreeReader(const QByteArray& bytes, const QByteArray& format) {
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
        reader.setFormat(format);
        reader.setAutoDetectImageFormat(false);
    }
};

// What Qt's own reader makes of the bytes the decoder reads, by the reader of the format it
// names: tried only when they are small enough to be decoded freely, by their byte count, their
// decoder's buffers and the size their reader declares (a negative height standing for its
// length) and, for a GIF, the logical screen its reader allocates (as its bytes declare it; a side
// given as 0 is the first frame's reach, as the structure read gives it); and when their work is
// within the bound, past which the decoder refuses them by design.
FreeDecode decodeFreely(const QByteArray& bytes, const platform::PictureWork& work) {
    FreeDecode reference;
    const QByteArray picture = work.Picture(bytes);
    // Its header is not read either past the bound known before it (a PNG's texts, its chunks
    // set aside whole at their declared length).
    if (work.kind == platform::PictureWork::Kind::Other || picture.size() > kFreeBytes ||
        work.bufferBytes > kFreeBufferBytes || !work.WithinBound(0))
        return reference;
    reference.declared = FreeReader(picture, work.Format()).reader.size();
    if (reference.declared.width() <= 0 || reference.declared.height() == 0) return reference;
    qint64 pixels = qint64(reference.declared.width()) * std::abs(qint64(reference.declared.height()));
    if (work.kind == platform::PictureWork::Kind::Gif) {
        const qint64 screen = qint64(littleEndian16(picture, 6)) * littleEndian16(picture, 8);
        pixels = std::max({pixels, screen, qint64(work.extent.width()) * work.extent.height()});
    }
    if (pixels > kFreePixels || !work.WithinBound(pixels)) return reference;
    reference.tried = true;
    // A reader of its own, as the decoder reads with one other than the one it asked the size.
    reference.picture = FreeReader(picture, work.Format()).reader.read();
    if (reference.picture.isNull()) return reference;
    QImage filled(reference.picture.size(), reference.picture.format());
    fillUnwritten(filled);
    const uchar* given = filled.constBits();
    if (FreeReader(picture, work.Format()).reader.read(&filled) && filled.constBits() == given)
        reference.picture = filled;
    return reference;
}

// Whether decoded, in a drawn format, shows the colours of made, Qt's own picture, alpha
// included. made is converted as the decoder converts (32-bit RGB, or premultiplied ARGB where it
// has an alpha channel: the two differ where an index passes its table, black or transparent),
// then both are compared in one format, premultiplied ARGB (where a 32-bit RGB pixel is its word
// made opaque).
bool sameColours(QImage decoded, QImage made) {
    if (made.size() != decoded.size()) return false;
    made.convertTo(made.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    made.convertTo(QImage::Format_ARGB32_Premultiplied);
    decoded.convertTo(QImage::Format_ARGB32_Premultiplied);
    const std::size_t row = std::size_t(decoded.width()) * sizeof(QRgb);
    for (int y = 0; y < decoded.height(); ++y)
        if (std::memcmp(decoded.constScanLine(y), made.constScanLine(y), row) != 0) return false;
    return true;
}

QByteArray sizeText(QSize size) {
    return QByteArray::number(size.width()) + "x" + QByteArray::number(size.height());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Pages are laid out, or pictures decoded, with Qt's GUI classes.
    fuzz::StartGui(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const qint64 limit = std::min<qint64>(qint64(data[0]) * 256 * 1024, NewsPage::kMaxDecodedBytes);
    const QByteArray bytes = fuzz::Bytes(data + 1, size - 1);
    static platform::PictureDecoder decoder(NewsPage::kMaxDecodedBytes);
    decoder.NewPage();
    QImage picture;
    bool back = false;
    QEventLoop loop;
    const QMetaObject::Connection handedBack = QObject::connect(
        &decoder, &platform::PictureDecoder::Decoded, &loop, [&](const QUrl&, const QImage& decoded, qint64) {
            picture = decoded;
            back = true;
            loop.quit();
        });
    const int decodesHere = decoder.DecodesOn(QThread::currentThread());
    decoder.Decode(QUrl(QStringLiteral("http://127.0.0.1/p")), bytes);
    if (!back) loop.exec();
    QObject::disconnect(handedBack);
    const platform::PictureBudget& budget = decoder.Budget();
    const platform::PictureWork work = platform::PictureWork::Of(bytes);
    // The header of a picture past the work bound may itself be slow to read (a PNG's texts).
    const qint64 declared = work.WithinBound(0) ? platform::PictureBudget::DeclaredBytes(bytes) : -1;
    const FreeDecode reference = decodeFreely(bytes, work);
    const QByteArray figures =
        "limit " + QByteArray::number(limit) + ", declared " + QByteArray::number(declared) + ", charged " +
        QByteArray::number(budget.Charged()) + ", scans " + QByteArray::number(work.scans) +
        ", code excess " + QByteArray::number(work.codeExcess) + ", decoded " + sizeText(picture.size()) +
        (reference.tried ? ", Qt's reader declares " + sizeText(reference.declared) + " and makes " +
                               sizeText(reference.picture.size())
                         : QByteArray(", not decoded freely"));
    if (!back || decoder.Waiting() != 0) fuzz::Fail("a picture is not handed back", {}, figures);
    if (decoder.DecodesOn(QThread::currentThread()) != decodesHere)
        fuzz::Fail("a picture is decoded on the thread that asked", {}, figures);
    if (picture.isNull()) {
        if (budget.Charged() != 0 || budget.Decoded() != 0)
            fuzz::Fail("a refused picture is charged", {}, figures);
        // Refused by the budget, by what it holds while decoded (a GIF frame that restores what
        // lay under it may be far larger than its screen), is a refusal by design; refused for no
        // size or another size than judged, while Qt's reader makes it, is not.
        if (reference.tried && !reference.picture.isNull() && declared <= NewsPage::kMaxDecodedBytes)
            fuzz::Fail("a picture Qt's own reader makes, within the budget, is refused", {}, figures);
        return 0;
    }
    if (reference.tried && reference.picture.isNull())
        fuzz::Fail("a picture Qt's own reader refuses is decoded", {}, figures);
    if (reference.tried && reference.picture.size() != picture.size())
        fuzz::Fail("a picture decodes to another size than Qt's own reader makes", {}, figures);
    if (reference.tried && !sameColours(picture, reference.picture))
        fuzz::Fail("a picture decodes to other colours than Qt's own reader makes", {}, figures);
    if (declared < 0) fuzz::Fail("a picture that declares no size is decoded", {}, figures);
    if (budget.Charged() > NewsPage::kMaxDecodedBytes || budget.Decoded() != 1)
        fuzz::Fail("a picture passes the budget", {}, figures);
    if (picture.sizeInBytes() > budget.Charged())
        fuzz::Fail("a picture takes more than its charge", {}, figures);
    if (declared < budget.Charged()) fuzz::Fail("a picture is charged more than it declared", {}, figures);
    if (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32_Premultiplied)
        fuzz::Fail("a picture comes in a format the viewer converts", {}, figures);
    if (!work.WithinBound(qint64(picture.width()) * picture.height()))
        fuzz::Fail("a picture past the work bound is decoded", {}, figures);
    platform::PictureBudget picked(limit);
    if (picked.Decode(bytes).isNull() != (declared > limit) ||
        picked.Charged() != (declared > limit ? 0 : budget.Charged()))
        fuzz::Fail(
            "a picture is decoded under a budget short of its charge, or refused under one that holds it", {},
            figures);
    platform::PictureBudget shortBudget(declared - 1);
    if (!shortBudget.Decode(bytes).isNull() || shortBudget.Charged() != 0)
        fuzz::Fail("a picture is decoded under a budget short of its charge", {}, figures);
    return 0;
}
