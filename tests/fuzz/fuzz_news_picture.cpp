// The news page's pictures: any bytes a server sends as a picture are decoded only within the
// page's budget of decoded bytes, judged by the size the picture declares before it is decoded.
//
// Input: the first byte picks the budget (in 256 KB steps, up to the news page's own), the rest is
// the picture. A picture that decodes has the size it declared and takes no more than was charged
// for it, within the budget; the same picture under a budget one byte short of its charge is
// refused and charges nothing.

#include "fuzz_support.h"
#include "help/news_page.h"
#include "platform/picture_budget.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <algorithm>

using namespace kestrolane;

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
    platform::PictureBudget budget(limit);
    const QImage picture = budget.Decode(bytes);
    const qint64 declared = platform::PictureBudget::DeclaredBytes(bytes);
    const QByteArray figures = "limit " + QByteArray::number(limit) + ", declared " +
                               QByteArray::number(declared) + ", charged " +
                               QByteArray::number(budget.Charged());
    if (picture.isNull()) {
        if (budget.Charged() != 0 || budget.Decoded() != 0)
            fuzz::Fail("a refused picture is charged", {}, figures);
        return 0;
    }
    if (declared < 0) fuzz::Fail("a picture that declares no size is decoded", {}, figures);
    if (budget.Charged() > limit || budget.Decoded() != 1)
        fuzz::Fail("a picture passes the budget", {}, figures);
    if (picture.sizeInBytes() > budget.Charged())
        fuzz::Fail("a picture takes more than its charge", {}, figures);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    if (QImageReader(&buffer).size() != picture.size())
        fuzz::Fail("a picture decodes to another size than it declared", {}, figures);
    platform::PictureBudget shortBudget(budget.Charged() - 1);
    if (!shortBudget.Decode(bytes).isNull() || shortBudget.Charged() != 0)
        fuzz::Fail("a picture is decoded under a budget short of its charge", {}, figures);
    return 0;
}
