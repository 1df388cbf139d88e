// The viewers' link policies and the news page's rebuilt document: any address or page text is
// judged without harm, and what they let through holds what they promise.
//
// Input: the first byte picks what is fuzzed, the rest is read as UTF-8:
//   0: a news link; up to a first newline the news start page, else the built-in one
//   1: a help link, with the help folder in the scratch folder
//   2: a news page's text
//
// A news link that loads is on the news host (letter case aside) with a path inside the news
// folder, and the viewer's own round trip (the address as encoded text, parsed again, as the
// viewer hands it on) gives the same answer. A help link that loads is a file inside the help
// folder. A news page is judged by the NUL characters of its decoded text and rebuilt
// (NewsDocument, from its bytes as the news page reads them) within every bound, and Qt's own text document
// of the rebuilt page, laid out at the viewer's width, has no more tables (none nested), blocks or pictures
// than the rebuilt document counts, and no longer word. A slow layout is a finding too (scripts/fuzz runs
// this harness with a time-out of a few seconds).

#include "fuzz_gui.h"
#include "help/core/help_files.h"
#include "help/core/link_policy.h"
#include "help/core/news_content.h"
#include "help/core/news_document.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>
#include <algorithm>

using namespace kestrolane;

namespace {

QString folded(const QUrl& address) {
    const QString path = address.path(QUrl::FullyDecoded);
    return QDir::cleanPath(path.isEmpty() ? QStringLiteral("/") : path);
}

void NewsLink(const QString& text) {
    QUrl news(QStringLiteral("http://News.Example:8080/directlinks/KLNews/index.html"));
    QString link = text;
    if (const qsizetype newline = text.indexOf(QLatin1Char('\n')); newline >= 0) {
        news = QUrl(text.left(newline));
        link = text.mid(newline + 1);
    }
    const QUrl address(link);
    const LinkAction action = NewsLinkPolicy(address, news);
    const QString folder = NewsFolderPath(news);
    if (!news.path().startsWith(folder))
        fuzz::Fail("the news folder is not a prefix of the news path", text.toUtf8());
    if (action != LinkAction::Load) return;
    const QString scheme = address.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        fuzz::Fail("a news link of another scheme loads", text.toUtf8());
    if (address.host().isEmpty() || address.host().compare(news.host(), Qt::CaseInsensitive) != 0)
        fuzz::Fail("a news link of another host loads", text.toUtf8());
    if (!(folded(address) + QLatin1Char('/')).startsWith(folder, Qt::CaseInsensitive))
        fuzz::Fail("a news link outside the news folder loads", text.toUtf8(), folded(address).toUtf8());
    const QString handedOn = address.toString(QUrl::FullyEncoded);
    if (NewsLinkPolicy(QUrl(handedOn), news) != LinkAction::Load)
        fuzz::Fail("a news link that loads does not load as the viewer hands it on", text.toUtf8(),
                   handedOn.toUtf8());
}

void HelpLink(const QString& text) {
    const QString folder = fuzz::CleanFolder() + QStringLiteral("/help");
    QDir().mkpath(folder);
    HelpFiles::SetFolder(folder);
    const QUrl address(text);
    if (HelpLinkPolicy(address) != LinkAction::Load) return;
    if (!address.isLocalFile()) fuzz::Fail("a help link that is no file loads", text.toUtf8());
    const QString path = QDir::cleanPath(address.toLocalFile());
    const auto inside = [&](const QString& root) {
        return path == root || path.startsWith(root + QLatin1Char('/'));
    };
    if (!inside(folder) && !inside(QFileInfo(folder).canonicalFilePath()))
        fuzz::Fail("a help link outside the help folder loads", text.toUtf8(), path.toUtf8());
}

// How deep tables nest under frame, how many there are, and how many frames of any kind (Qt makes
// one for each picture too).
void frames(const QTextFrame& frame, int depth, int& deepest, int& tables, int& all) {
    deepest = std::max(deepest, depth);
    for (const QTextFrame* child : frame.childFrames()) {
        ++all;
        const bool table = child->frameFormat().isTableFormat();
        if (table) ++tables;
        frames(*child, depth + (table ? 1 : 0), deepest, tables, all);
    }
}

// The longest run of text Qt may not break: characters between blanks and break opportunities.
int longestWord(const QString& text) {
    int longest = 0;
    int run = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u' ' || u == u'\t' || u == u'\n' || u == 0x200b || u == 0x2028 || u == 0x2029 || u == 0xfffc)
            run = 0;
        else
            longest = std::max(longest, ++run);
    }
    return longest;
}

// A text document as the news viewer has it: every picture is one (the viewer answers the missing
// picture's sign until a picture arrives, never nothing; Qt lays a picture of a width alone and no
// image out without end).
class ViewerDocument : public QTextDocument {
protected:
    QVariant loadResource(int type, const QUrl&) override {
        if (type != QTextDocument::ImageResource) return QByteArray();
        static const QImage sign = [] {
            QImage image(16, 16, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            return image;
        }();
        return sign;
    }
};

// A page is rebuilt within its bounds, and Qt's document of the rebuilt page, laid out at the
// viewer's width, holds no more tables, blocks or pictures than the rebuilt one says.
void NewsPageText(const QString& text) {
    const QByteArray body = text.toUtf8();
    if (NewsContent::Acceptable(QStringLiteral("application/octet-stream"), body))
        fuzz::Fail("a page that is not HTML is acceptable", body);
    const bool nul = QString(NewsContent::Decoder(body).decode(body)).contains(QChar(u'\0'));
    if (NewsContent::Acceptable(QStringLiteral("text/html"), body) == nul)
        fuzz::Fail("a page is judged apart from the NUL characters of its text", body);
    // Read as the news page reads a reply: a piece at a time, decoded as the page declares.
    const QUrl base(QStringLiteral("http://news.example/directlinks/KLNews/index.html"));
    QBuffer device;
    device.setData(body);
    device.open(QIODevice::ReadOnly);
    const NewsDocument page = NewsDocument::Read(device, base, base);
    if (page.IsText() == nul) fuzz::Fail("a rebuilt page is judged apart from its NUL characters", body);
    const NewsDocument::Counts& written = page.Written();
    if (written.characters > NewsDocument::kMaxCharacters || written.elements > NewsDocument::kMaxElements ||
        written.pictures > NewsDocument::kMaxPictures || written.cells > NewsDocument::kMaxCells ||
        written.longestWord > NewsDocument::kMaxWordLength ||
        written.deepestList > NewsDocument::kMaxListDepth)
        fuzz::Fail("a rebuilt page passes a bound", body, page.Html().toUtf8());

    ViewerDocument document;
    document.setHtml(page.Html());
    document.setTextWidth(350);
    (void)document.size(); // laid out as the viewer would
    int deepest = 0;
    int tables = 0;
    int all = 0;
    frames(*document.rootFrame(), 0, deepest, tables, all);
    const QString built = document.toRawText();
    const qsizetype pictures = built.count(QChar::ObjectReplacementCharacter);
    const QByteArray figures = "written: tables " + QByteArray::number(written.tables) + ", blocks " +
                               QByteArray::number(written.blocks) + ", pictures " +
                               QByteArray::number(written.pictures) + "; built: tables " +
                               QByteArray::number(tables) + " nested " + QByteArray::number(deepest) +
                               ", blocks " + QByteArray::number(document.blockCount()) + ", pictures " +
                               QByteArray::number(pictures) + "\n" + page.Html().toUtf8();
    if (tables > written.tables || deepest > 1 || all > written.tables + written.pictures)
        fuzz::Fail("Qt builds more tables than were written", body, figures);
    if (document.blockCount() > written.blocks)
        fuzz::Fail("Qt builds more blocks than were written", body, figures);
    if (pictures > written.pictures) fuzz::Fail("Qt builds more pictures than were written", body, figures);
    if (longestWord(document.toPlainText()) > NewsDocument::kMaxWordLength)
        fuzz::Fail("Qt's document holds a longer word than was written", body, figures);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Pages are laid out, or pictures decoded, with Qt's GUI classes.
    fuzz::StartGui(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const QString text = QString::fromUtf8(fuzz::Bytes(data + 1, size - 1));
    switch (data[0] % 3) {
    case 0:
        NewsLink(text);
        break;
    case 1:
        HelpLink(text);
        break;
    default:
        NewsPageText(text);
        break;
    }
    return 0;
}
