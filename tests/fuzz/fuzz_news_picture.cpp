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
// leak checker's stop of the world). A picture that decodes was decoded off this thread, has the
// size it declared, is within the work bound, comes in a format the viewer draws and takes no more
// than was charged for it, within the page's budget; under the picked budget it decodes exactly
// when what it holds while decoded fits; under a budget one byte short of that it is refused and
// charges nothing.

#include "fuzz_support.h"
#include "help/news_page.h"
#include "platform/core/picture_work.h"
#include "platform/picture_budget.h"
#include "platform/picture_decoder.h"

#include <QBuffer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImageReader>
#include <QThread>
#include <algorithm>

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

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    fuzz::Start(argc, argv);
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
    const QByteArray figures =
        "limit " + QByteArray::number(limit) + ", declared " + QByteArray::number(declared) + ", charged " +
        QByteArray::number(budget.Charged()) + ", scans " + QByteArray::number(work.scans) +
        ", code excess " + QByteArray::number(work.codeExcess);
    if (!back || decoder.Waiting() != 0) fuzz::Fail("a picture is not handed back", {}, figures);
    if (decoder.DecodesOn(QThread::currentThread()) != decodesHere)
        fuzz::Fail("a picture is decoded on the thread that asked", {}, figures);
    if (picture.isNull()) {
        if (budget.Charged() != 0 || budget.Decoded() != 0)
            fuzz::Fail("a refused picture is charged", {}, figures);
        return 0;
    }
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
    // The size judged before decoding is that of what its reader makes (a GIF at its logical screen,
    // a top-down BMP the right way up), not always the one the reader declares.
    if (platform::PictureBudget::DeclaredSize(bytes) != picture.size())
        fuzz::Fail("a picture decodes to another size than it declared", {}, figures);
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
